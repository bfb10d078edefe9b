#ifndef ROWCOLUMNDATA_H
#define ROWCOLUMNDATA_H

#include "vlganttmodule_export.h"

#include <QList>
#include <QMap>
#include <QString>

class VLDocument;

// The task grid's columns and the height of each task row.
class VLGANTTMODULE_EXPORT RowColumnData
{
public:
    struct VLGANTTMODULE_EXPORT ColumnData
    {
        bool isHide = false;
        QString title;
        double width = 0.0;
    };

    explicit RowColumnData(VLDocument *doc);
    ~RowColumnData();
    RowColumnData(const RowColumnData &) = delete;
    RowColumnData &operator=(const RowColumnData &) = delete;

    void initColumnDataList();
    void clearColDataList();

    int rowCount() const;
    int columnCount() const;
    double getRowHeightByPos(int pos, bool scaled) const;
    double getRowHeightByRow(int row) const;

    VLDocument *document = nullptr;
    QList<double> rowHeightList;
    QList<ColumnData *> columnDataList;

    // Column titles by column id 0 to 24, filled at start-up.
    static QMap<int, QString> s_columnNames;
};

#endif
