#ifndef TASKSPLIT_H
#define TASKSPLIT_H

#include <QObject>

class GtTreeView;
class QSplitter;

// The split between the task table and the chart. The table gets the width of its columns,
// but never more than 16 parts of 21 and never less than half while its columns would leave
// the chart narrower than that; an empty plan is split 16:5. Width the splitter gains later (a
// side panel closed, the window grown) goes to the chart; the table shrinks only as far as
// the rule asks. A split the user dragged stays as it is.
class TaskSplit : public QObject
{
    Q_OBJECT
public:
    TaskSplit(QSplitter *splitter, GtTreeView *table);

    // The table's width for a splitter of the given content width.
    static int tableWidth(int total, double columnsWidth, bool emptyPlan);

    // Splits afresh by the rule (a document shown, its columns changed); waits for a size when
    // the splitter has none yet.
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int total() const;
    int ruleWidth() const;
    void setTable(int width);
    void settle();

    QSplitter *m_splitter;
    GtTreeView *m_table;
    bool m_pending = true;
    bool m_userSplit = false;
    bool m_setting = false;
};

#endif
