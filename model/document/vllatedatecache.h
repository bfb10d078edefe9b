#ifndef VLLATEDATECACHE_H
#define VLLATEDATECACHE_H

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

class VLDocument;
class VLTaskInfo;

// Late dates, slack texts and critical flags of a whole document, kept between passes. Each
// pass compares every task with what its results were computed from (dates, progress, id,
// successor ids) and with the results it was given, and the working time, slack unit and
// project finish with the ones of the last pass, all by value: only tasks whose inputs, or
// whose successors' chains, differ are worked out again. The results are those of
// VLLateDateWalk over the whole list. Internal.
class VLLateDateCache
{
public:
    void update(VLDocument *doc);
    // Forgets everything; the next pass works every task out.
    void clear();

private:
    struct Period {
        unsigned int start;
        unsigned int finish;
        bool present;
        bool operator==(const Period &o) const
        {
            return start == o.start && finish == o.finish && present == o.present;
        }
    };
    struct Exception {
        qint64 first;
        qint64 last;
        bool present;
        bool isException;
        bool isWork;
        QVector<Period> periods;
        bool operator==(const Exception &o) const
        {
            return first == o.first && last == o.last && present == o.present
                && isException == o.isException && isWork == o.isWork && periods == o.periods;
        }
    };
    // What every duration and date move of a pass depends on besides the task.
    struct Inputs {
        bool valid = false;
        unsigned int unit = 0;
        QString unitName;
        quint64 zone = 0;
        bool hasCollection = false;
        bool week[7] = {};
        QVector<Period> periods;
        QVector<Exception> exceptions;
        bool operator==(const Inputs &o) const;
    };
    struct Record {
        unsigned int id = 0;
        unsigned int start = 0;
        unsigned int finish = 0;
        QList<unsigned int> successors;
        int firstId = 0;    // the same ids in m_ids, read without touching the task's list
        int idCount = 0;
        double own = 0;     // the task's duration in the slack unit
        double chain = 0;   // longest sum of successor durations after it
        bool known = false; // own is that of start and finish
        bool linked = false; // successors are the task's
        bool applied = false; // the results below are those of the values above
        bool begun = false;  // progress above 0
        bool stale = false;  // the task's results differ from these
        bool critical = false;
        unsigned int lateStart = 0;
        unsigned int lateFinish = 0;
        QString earlySlack;
        QString lateSlack;
    };

    static Inputs inputsOf(const VLDocument *doc);
    bool takeTasks(VLDocument *doc, bool *structural, bool *durations, unsigned int *projectFinish);
    Record *recordFor(int row, int rows, unsigned int id, bool *moved);
    void keepSuccessors(Record &r);
    void compactIds();
    void buildGraph();
    void orderRows();
    void chainOf(int row);
    void chainsFromGraph();
    void chainsFromWalk(VLDocument *doc);
    void setChain(Record &r, double chain);
    // Works the record's results out; true when they differ from the ones it had.
    bool work(VLDocument *doc, Record &r, unsigned int projectFinish);
    static bool sameResults(VLTaskInfo *task, const Record &r);
    static bool sameText(QString &text, const QString &kept);

    double ownDuration(VLDocument *doc, unsigned int start, unsigned int finish);
    double workingValue(VLDocument *doc, unsigned int from, unsigned int to);
    unsigned int before(VLDocument *doc, unsigned int from, double amount);
    QString slackText(VLDocument *doc, double value);
    void trimMemos(int tasks);

    Inputs m_inputs;
    unsigned int m_projectFinish = 0;
    QVector<Record> m_records;
    QVector<Record> m_previous; // the last pass's records while they are matched to the rows
    int m_next = 0;             // the first unmatched record of m_previous
    bool m_realigning = false;

    // Successors by row, and the rows with every successor before its predecessors. Irregular:
    // repeated ids or a loop of links, where the results depend on the walk's order.
    bool m_graphValid = false;
    bool m_irregular = false;
    bool m_downward = false; // every successor lies below its task: no order is needed
    QVector<unsigned int> m_ids;
    QVector<int> m_firstEdge;
    QVector<int> m_edges;
    QVector<int> m_order;

    QHash<quint64, double> m_durations;
    QHash<quint64, double> m_slacks;
    QHash<QPair<unsigned int, quint64>, unsigned int> m_moves;
    QHash<quint64, QString> m_texts;
};

#endif
