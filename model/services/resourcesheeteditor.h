#ifndef RESOURCESHEETEDITOR_H
#define RESOURCESHEETEDITOR_H

#include "vlganttmodule_export.h"

#include <QCoreApplication>
#include <QString>

class ResourceInfo;
class ResourceInfoData;
class UndoStep;
class VLDocument;

// The editing rules of the resource sheet, free of widgets. Rows are positions in the sheet.
// Every change is one undo step that records the whole sheet and the assignments and totals of
// every task, since renames, retypes and new rates are copied into the tasks that carry the
// resource and deleting it removes their assignments; undo must bring all of that back.
class VLGANTTMODULE_EXPORT ResourceSheetEditor
{
    Q_DECLARE_TR_FUNCTIONS(ResourceSheetEditor)

public:
    enum Rate { StandardRate, OvertimeRate };
    enum TextField { Group, Email, Notes };

    explicit ResourceSheetEditor(VLDocument *document);

    VLDocument *document() const { return m_document; }
    ResourceInfoData *sheet() const;
    ResourceInfo *resourceAt(int row) const;
    int count() const;

    // Appends a work resource named "resource<n>" after the largest id in use; nullptr
    // without a sheet.
    ResourceInfo *addResource();
    bool deleteResource(int row);
    // Refuses an empty or repeated name (both after trimming); errorString() says which.
    [[nodiscard]] bool rename(int row, const QString &text);
    bool setMaxUnits(int row, double percent);
    bool setType(int row, int type);
    // Reads the number in the text with two decimals ("12/d" is 12); a negative rate is 0.
    bool setRate(int row, Rate which, const QString &text);
    bool setRateUnit(int row, Rate which, int unit);
    // Refuses a negative amount; the old one stays.
    [[nodiscard]] bool setCostPer(int row, const QString &text);
    bool setText(int row, TextField field, const QString &text);

    QString errorString() const { return m_error; }

    // Texts of the sheet's cells in the current currency.
    static QString currencySign();
    static QString amountText(double value);
    static QString maxUnitsText(const ResourceInfo &resource);
    // Work resources carry the suffix of the rate's time unit; others show no overtime.
    static QString rateText(const ResourceInfo &resource, Rate which);
    static QString costPerText(const ResourceInfo &resource);
    static double amountFromText(const QString &text);

private:
    // Opens a step that records the whole sheet.
    UndoStep beginStep();

    VLDocument *m_document = nullptr;
    int m_counter = 0;
    QString m_error;
};

#endif
