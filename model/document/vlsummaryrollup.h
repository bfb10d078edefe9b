#ifndef VLSUMMARYROLLUP_H
#define VLSUMMARYROLLUP_H

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

#include <vector>

class VLDocument;
struct Resource;
class VLTaskInfo;

// The document-wide summary roll-up (cost, work, remaining cost, resource names, baseline cost
// and dates of every summary from its leaves) that remembers what each result was computed
// from. A pass compares every leaf's inputs with the remembered ones and the sequence of leaves
// under each summary with the one its result came from; only summaries whose sequence or
// inputs differ are summed again, and a field is written only when its value differs. Nothing
// is trusted to have been reported: fields are public and written from many places. Internal.
class VLSummaryRollup
{
public:
    enum Part {
        SummaryFigures = 0x1,   // cost, work, remaining cost, baseline cost and dates
        SummaryNames = 0x2,     // resource names (and no assignments) of summaries
        LeafNames = 0x4         // a leaf's names text from its own assignments
    };

    // The roll-up kept with the document, made on first use.
    static VLSummaryRollup &of(VLDocument *doc);

    // Brings the parts of every task up to date, as re-deriving each from scratch would.
    void update(VLDocument *doc, int parts);

private:
    // What a pass compares of one leaf, one cache line each: the pass reads them for every leaf.
    struct alignas(64) Leaf
    {
        double cost = 0;
        double work = 0;
        double remaining = 0;
        QString baselineCost;
        QString firstName;            // of the first assignment that is not null
        unsigned int units = 0;
        unsigned int baseStart = 0;
        unsigned int baseFinish = 0;
        int assignments = 0;          // null entries included
        int named = 0;                // entries that are not null
    };
    // The leaf's assignment list as the pass saw it: while the leaf's list still shares its
    // data, the pointers are those seen, so only the names behind them need reading.
    struct LeafList
    {
        QList<Resource *> list;
        const Resource *first = nullptr;   // the first that is not null
    };
    // The rest, read when a summary above the leaf is summed again.
    struct LeafExtra
    {
        QVector<QString> moreNames;   // of the later assignments
        double hours = 0;
        double baseline = 0;
        QString ownText;
        bool ownTextValid = false;
    };

    struct Summary
    {
        bool valid = false;
        std::vector<quint64> signature;   // serials of the leaves below, depth first
        double cost = 0;
        double work = 0;
        double remaining = 0;
        QString names;
        QString baselineCost;
        unsigned int baseStart = 0;
        unsigned int baseFinish = 0;
    };

    // Id -> list position (the first one when ids repeat), -1 for none.
    struct IdIndex
    {
        bool dense = true;
        unsigned int first = 0;
        std::vector<int> positions;
        QHash<unsigned int, int> sparse;

        void build(const std::vector<unsigned int> &ids);
        int position(unsigned int id) const
        {
            if (dense) {
                const quint64 slot = quint64(id) - first;
                return id >= first && slot < positions.size() ? positions[size_t(slot)] : -1;
            }
            return sparse.value(id, -1);
        }
    };

    bool sameInputs(int slot, const VLTaskInfo *task) const;
    void fill(VLDocument *doc, int slot, const VLTaskInfo *task);
    int takeLeafSlot();
    void prefetchAssignment(const VLTaskInfo *task) const;
    void matchLeaves(VLDocument *doc, bool calendarChanged);
    bool orderedLeaves();
    void searchedLeaves();
    bool sameSignature(const Summary &summary, const int *leaves, int count) const;
    void compute(Summary &summary, const int *leaves, int count);
    void matchSummaries();
    void write(int parts);
    QString &ownText(int slot);

    const QList<VLTaskInfo *> *m_tasks = nullptr;
    quint64 m_nextSerial = 1;
    int m_hoursPerDay = -1;
    int m_weekDays = -1;
    quint32 m_pass = 0;

    // Leaves by slot. A leaf's serial changes whenever its inputs do, so equal serials mean
    // equal inputs.
    std::vector<Leaf> m_leaves;
    std::vector<LeafList> m_leafLists;
    std::vector<LeafExtra> m_leafExtras;
    std::vector<quint64> m_leafSerials;
    std::vector<quint32> m_leafPass;   // pass that last used a slot, 0 for a free one
    std::vector<int> m_freeLeaves;
    std::vector<Summary> m_summaries;
    std::vector<quint32> m_summaryPass;
    std::vector<int> m_freeSummaries;

    // Per list position, as of the last pass (m_*) and the current one (the others).
    IdIndex m_index;
    IdIndex m_newIndex;
    std::vector<int> m_leafAt;
    std::vector<int> m_newLeafAt;
    std::vector<int> m_summaryAt;
    std::vector<int> m_newSummaryAt;

    // Leaves below each summary position: `m_leafBegin[pos]`, `m_leafCount[pos]` into
    // m_leafOrder (list order when the outline is in order) or m_searched.
    std::vector<int> m_leafOrder;
    std::vector<int> m_leavesBefore;
    std::vector<int> m_leafBegin;
    std::vector<int> m_leafCount;
    std::vector<int> m_searched;
    const int *m_leafBase = nullptr;
    std::vector<unsigned int> m_idAt;  // per position, this pass
    std::vector<char> m_isParent;      // per position, this pass
    std::vector<quint64> m_serialAt;   // serial of the leaf at each position, this pass
    std::vector<QString> m_handled;
    // A summary whose children the scan of orderedLeaves() is going through.
    struct Frame
    {
        int pos;
        int nextPos;   // position of the next child, -1 when none is left
        QList<unsigned int>::const_iterator next;
        QList<unsigned int>::const_iterator end;
    };
    std::vector<Frame> m_frames;    // names known to be in the text being folded
};

#endif
