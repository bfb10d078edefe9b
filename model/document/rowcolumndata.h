#ifndef ROWCOLUMNDATA_H
#define ROWCOLUMNDATA_H

#include "vlganttmodule_export.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class QDomElement;
class VLDocument;
class VLTaskInfo;
struct UndoColData;
struct UndoItemData;

// The task grid's columns and the height of each task row.
class VLGANTTMODULE_EXPORT RowColumnData
{
public:
    // Keys of s_columnNames and the "Key" attribute of a saved column.
    enum TaskColumnId {
        ColId = 0, ColTask, ColStart, ColFinish, ColDuration, ColProgress, ColPriority, ColResources,
        ColHyperlinks, ColCost, ColWork, ColRemainingCost, ColEarlyStart, ColEarlyFinish,
        ColLateStart, ColLateFinish, ColEarlySlack, ColLateSlack, ColCriticalPath, ColNotes,
        ColBaselineStart, ColBaselineFinish, ColBaselineCost, ColOutlineLevel, ColSuccessors,
        ColCount
    };

    struct VLGANTTMODULE_EXPORT ColumnData
    {
        ColumnData() = default;

        void columnDataSave(QDomElement &list) const;
        void columnDataParse(const QDomElement &element);
        void getUndoColVal(UndoColData *data) const;
        void setUndoColVal(const UndoColData *data);

        bool isHide = false;
        // What the column holds, a TaskColumnId (-1 for none we know); the title is only
        // what the header shows.
        int kind = -1;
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

    ColumnData *getColumnDataByPos(int pos) const;
    ColumnData *getColumnDataByName(const QString &title) const;
    ColumnData *getColumnDataByColumn(int col) const;
    int getColumnByName(const QString &title) const;
    int getPosByName(const QString &title) const;
    static int columnIdOfTitle(const QString &title);
    // The first column of a kind: its record, its place among the shown columns (-1 when
    // hidden or absent) and its place in the list.
    ColumnData *columnOfKind(int kind) const;
    int shownColumnOfKind(int kind) const;
    int posOfKind(int kind) const;

    static void oldToNewColValue(const ColumnData *from, ColumnData *to);
    void moveColumnDataList(int from, int to);
    void setAllColDataHide();

    void insertRowHeightByRow(int row, double height);
    void insertRowHeightByPos(int pos, double height);
    void replaceRowHeight(int pos, double height);
    void replaceRowHeightByRow(int row, double height);
    void removeRowHeightAt(int pos);
    // Pads with the default height or cuts so there is one height per task.
    void fitRowHeightsToTasks();

    QString itemText(int row, int col) const;
    bool isReplaceColumn(int col) const;

    void save(QDomElement &parent) const;
    void parse(const QDomElement &parent, bool keepRowHeights);

    void getUndoRowVal(UndoItemData *data) const;
    void setUndoRowVal(const UndoItemData *data);

    static constexpr double kDefaultRowHeight = 30.0;

    VLDocument *document = nullptr;
    QList<double> rowHeightList;
    QList<ColumnData *> columnDataList;

    // Column titles by column id 0 to 24, filled at start-up.
    static QMap<int, QString> s_columnNames;

private:
    // The first column that matches: its place among the shown columns, its place in the list.
    int shownColumnWhere(const std::function<bool(const ColumnData *)> &matches) const;
    int posWhere(const std::function<bool(const ColumnData *)> &matches) const;
    // Row heights place the rows: the document's row index is rebuilt after a change.
    void rowHeightsChanged() const;
    QString taskCellText(const VLTaskInfo *task, int columnId) const;
    void parseRowHeights(const QDomElement &element);
    void parseColumns(const QDomElement &element);
};

#endif
