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
// is trusted to have been reported: fields are public and written from many places.
//
// The one exception is a row command that names what it changed (Branches): while the figures
// are known to be what a full pass gives (a full pass at the start of a row command, kept by
// row commands and by the undo and redo of their steps), such a pass sums again only the
// summaries above the named tasks. Any other undo step, and any full pass outside a row command
// (an open, an import, a view's refresh), ends that knowledge. Internal.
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

    static constexpr int AllParts = SummaryFigures | SummaryNames | LeafNames;

    // Brings the parts of every task up to date, as re-deriving each from scratch would. Inside
    // Branches, only the branches of the named tasks when that is known to give the same.
    void update(VLDocument *doc, int parts);

    // A row command's own passes: the tasks it added, changed or moved, and the parents of those
    // it removed. Every pass while it lasts is the command's, after all its writes.
    class Branches
    {
    public:
        Branches(VLDocument *doc, const QList<unsigned int> &taskIds);
        ~Branches();
        Branches(const Branches &) = delete;
        Branches &operator=(const Branches &) = delete;

    private:
        VLSummaryRollup &m_rollup;
    };

    // Before a row command opens its step: a full pass unless the figures are known to hold.
    void settle(VLDocument *doc);
    // The undo step's record opens, is committed (what was known before and after it, in
    // which epoch) or dropped, and is undone or redone.
    void stepOpened();
    void stepCommitted(int *partsBefore, int *partsAfter, quint64 *epoch);
    void stepDropped();
    void stepExchanged(quint64 epoch, int parts);
    // Parts known to be what a full pass gives.
    int trustedParts() const { return m_trustedParts; }

private:
    struct Summary;
    void fullPass(VLDocument *doc, int parts);
    bool boundedPass(VLDocument *doc, int parts);
    void verifyFullPass(VLDocument *doc, int parts);
    void computeFrom(VLDocument *doc, const VLTaskInfo *top, Summary &summary);
    void writeSummary(VLTaskInfo *task, const Summary &summary, int parts);
    void writeText(VLTaskInfo *task, QString &field, QString &value, const char *name);
    static QString ownNamesText(const VLTaskInfo *task);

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
    std::vector<unsigned int> m_parentIdAt;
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

    // Set by the last full pass: each summary's children follow it in childIds order with
    // their subtrees, and each child's parentId names it, so the summaries a task counts in
    // are its parent and theirs.
    bool m_soundOutline = false;
    int m_trustedParts = 0;
    int m_stepTrusted = 0;
    bool m_inStep = false;
    bool m_branchStep = false;   // a row command's pass ran in the open step
    quint64 m_epoch = 1;
    const QList<unsigned int> *m_branchIds = nullptr;
    bool m_verifying = false;
};

#endif
