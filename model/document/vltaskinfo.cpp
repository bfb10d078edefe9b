/*
 * Holds the state of one task and the operations on it: copying, clearing, editing its id lists,
 * turning values into text and hiding its subtree. A table of text slots starts out as one shared
 * default list and gets its own buffer only when written, which copying and resetting use as a
 * shortcut. Id 0 means none throughout, for a lookup that fails as well as for a task that nobody
 * hides. The list edits touch this task alone, while methods that need positions or other tasks
 * take the document.
 */
#include "vltaskinfo.h"

#include "resource.h"
#include "vldocument.h"
#include "vlrollupsupport.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QSet>
#include <QVector>
#include <QStringList>


namespace {

// Construction defaults of the task texts, slots 5 to 65.
const char *const kMicroTaskDefaults[] = {
    "0", "0", "", "1", "1", "1", "500", "PT8H0M0S", "39", "PT0H0M0S",              // 5-14
    "0", "1", "0", "0", "1", "0", "0", "0", "0", "0",                               // 15-24
    "0", "0", "0", "16800", "16800", "0", "3", "0", "0", "0",                       // 25-34
    "0", "PT0H0M0S", "PT0H0M0S", "0", "0", "PT0H0M0S", "PT0H0M0S", "PT0H0M0S",      // 35-42
    "PT8H0M0S", "0", "PT0H0M0S", "0", "PT0H0M0S", "0", "0", "0", "-1", "",          // 43-52
    "1", "1", "0", "8", "0", "0", "0", "0", "0", "0", "0", "PT0H0M0S", "PT0H0M0S",  // 53-65
};
// Entries are found by slot minus MsType, so a missing text would shift every default after it.
// Slot 12, for example, reads entry 7, "PT8H0M0S".
static_assert(sizeof(kMicroTaskDefaults) / sizeof(kMicroTaskDefaults[0]) == 61, "slots 5 to 65");

// Assignment texts a newly added task starts with, slots 66 to 79.
const char *const kMicroAssignmentOnAdd[] = {
    "-65535", "0", "0", "0", "0", "1", "0", "0", "0", "1", "0", "0", "0", "0",
};
// initMicroAttr() reads these by slot minus MsResourceUID, so the first entry belongs to that slot
// and the last to MsBookingType.
static_assert(sizeof(kMicroAssignmentOnAdd) / sizeof(kMicroAssignmentOnAdd[0]) == 14, "slots 66 to 79");

// Every slot as a new task holds it: the task defaults in slots 5 to 65, the rest empty. One
// list shared by every task until a slot is written.
const QVector<QString> &defaultMicroSlots()
{
    // Tasks copy this vector and share its buffer until they write to it. Equal constData()
    // pointers therefore tell copyFrom() and resetMicroTaskSlots() that there is nothing to do.
    static const QVector<QString> defaults = [] {
        QVector<QString> texts(VLTaskInfo::MsSlotCount);
        for (int slot = VLTaskInfo::MsType; slot <= VLTaskInfo::MsActualOvertimeWorkProtected; ++slot)
            texts[slot] = QString::fromLatin1(kMicroTaskDefaults[slot - VLTaskInfo::MsType]);
        return texts;
    }();
    return defaults;
}

const QVector<QString> &assignmentSlotsOnAdd()
{
    static const QVector<QString> texts = [] {
        QVector<QString> out;
        for (const char *text : kMicroAssignmentOnAdd)
            out.append(QString::fromLatin1(text));
        return out;
    }();
    return texts;
}

} // namespace

VLTaskInfo::VLTaskInfo()
    : font(QGuiApplication::font()), microAttrs(defaultMicroSlots())
{
}

VLTaskInfo::~VLTaskInfo() = default;

// Sets the members up as for a new task, then lets operator= copy over them. The font is not among
// the copied fields, so the copy starts with the application font.
VLTaskInfo::VLTaskInfo(const VLTaskInfo &other)
    : font(QGuiApplication::font()), microAttrs(defaultMicroSlots())
{
    *this = other;
}

VLTaskInfo &VLTaskInfo::operator=(const VLTaskInfo &other)
{
    if (this != &other)
        copyFrom(other, true);
    return *this;
}

// Unlike operator=, this leaves the task's own points, widths and isActive as they are.
void VLTaskInfo::assign(const VLTaskInfo &other)
{
    if (this != &other)
        copyFrom(other, false);
}

// Copies field by field, so a member added to the class has to be added here too, or copies will
// not carry it.
void VLTaskInfo::copyFrom(const VLTaskInfo &o, bool withGeometry)
{
    priority = o.priority;
    progress = o.progress;
    percent = o.percent;
    start = o.start;
    finish = o.finish;
    lateStart = o.lateStart;
    lateFinish = o.lateFinish;
    earlySlack = o.earlySlack;
    lateSlack = o.lateSlack;
    durationSecs = o.durationSecs;
    durationUnits = o.durationUnits;
    givenDurationSecs = o.givenDurationSecs;
    givenStart = o.givenStart;
    givenFinish = o.givenFinish;
    givenUnits = o.givenUnits;
    milestone = o.milestone;
    id = o.id;
    parentId = o.parentId;
    hideId = o.hideId;
    isToggler = o.isToggler;
    resourceNames = o.resourceNames;
    name = o.name;
    level = o.level;
    if (withGeometry) {
        beginPoint = o.beginPoint;
        endPoint = o.endPoint;
        countWidth = o.countWidth;
        firstWidth = o.firstWidth;
        isActive = o.isActive;
    }
    childIds = o.childIds;
    dependIds = o.dependIds;
    dependOnIds = o.dependOnIds;
    hyperlinkSheet.assign(o.hyperlinkSheet);
    resourceList = o.resourceList;
    cost = o.cost;
    work = o.work;
    remainingCost = o.remainingCost;
    baselineCost = o.baselineCost;
    notes = o.notes;
    baseStart = o.baseStart;
    baseFinish = o.baseFinish;
    criticalPath = o.criticalPath;
    microSpare = o.microSpare;
    microResume = o.microResume;
    microUid = o.microUid;
    microUnassignedShare = o.microUnassignedShare;
    // The same buffer on both sides means equal texts, and writing through operator[] would only
    // detach it. Otherwise just the task slots 5 to 65 are copied; the others keep this task's
    // texts.
    if (microAttrs.constData() == o.microAttrs.constData())
        return;
    for (int slot = MsType; slot <= MsActualOvertimeWorkProtected; ++slot)
        microAttrs[slot] = o.microAttrs.at(slot);
}

// Resets identity, schedule, outline, links and the task slots. Costs, notes, resources,
// hyperlinks, font and drawing fields keep their values.
void VLTaskInfo::clear()
{
    resourceNames.clear();
    name.clear();
    earlySlack.clear();
    lateSlack.clear();
    priority = 0;
    progress = 0;
    percent = 0.0;
    start = finish = lateStart = lateFinish = baseStart = baseFinish = 0;
    durationSecs = 0;
    givenDurationSecs = givenStart = givenFinish = 0;
    givenUnits = UnitDay;
    id = parentId = hideId = 0;
    microSpare = microResume = microUid = 0;
    microUnassignedShare = -1.0;
    durationUnits = UnitDay;
    milestone = false;
    isToggler = false;
    level = 0;
    childIds.clear();
    dependIds.clear();
    dependOnIds.clear();
    resetMicroTaskSlots();
}

void VLTaskInfo::resetMicroTaskSlots()
{
    const QVector<QString> &defaults = defaultMicroSlots();
    if (microAttrs.constData() == defaults.constData())
        return;
    // Only the task slots go back to their defaults; texts in slots outside this range survive a
    // reset.
    for (int slot = MsType; slot <= MsActualOvertimeWorkProtected; ++slot)
        microAttrs[slot] = defaults.at(slot);
}

// Slots outside 5 to 65 give a null string, even those that initMicroAttr() fills with assignment
// texts.
QString VLTaskInfo::defaultMicroAttr(int slot)
{
    if (slot >= MsType && slot <= MsActualOvertimeWorkProtected)
        return QString::fromLatin1(kMicroTaskDefaults[slot - MsType]);
    return QString();
}

// Call it once the task has its id, since microUid and the WBS text are derived from it. A nowSecs
// of 0 takes the current time, and any other value fixes the creation date, which makes the result
// repeatable. The reset flag has no effect and the result is true in every case.
bool VLTaskInfo::initMicroAttr(bool reset, unsigned int nowSecs)
{
    Q_UNUSED(reset)
    microUid = id;
    // Duration, PercentComplete, RemainingDuration and ConstraintDate come from the task's own
    // schedule when it is written, so adding a task leaves them alone.
    const QVector<QString> &defaults = defaultMicroSlots();
    for (int slot = MsType; slot <= MsActualOvertimeWorkProtected; ++slot) {
        if (slot != MsDuration && slot != MsPercentComplete && slot != MsRemainingDuration
            && slot != MsConstraintDate)
            microAttrs[slot] = defaults.at(slot);
    }
    // These texts are set after the loop so that a default cannot overwrite them.
    microAttrs[MsStartClock] = microAttrs[MsLateStartClock] = QStringLiteral("08:00:00");
    microAttrs[MsFinishClock] = microAttrs[MsLateFinishClock] = QStringLiteral("17:00:00");
    // Numeric whatever the interface language.
    const QDateTime now = nowSecs != 0 ? QDateTime::fromSecsSinceEpoch(qint64(nowSecs)) : QDateTime::currentDateTime();
    // The date is in local time, and the text carries no offset to say so.
    microAttrs[MsCreateDate] = QLocale::c().toString(now, QStringLiteral("yyyy-MM-ddThh:mm:ss"));
    // Uid 7 gives "8". Widening to 64 bits before adding keeps the highest 32-bit uid from
    // wrapping to 0.
    microAttrs[MsWBS] = QString::number(quint64(microUid) + 1);
    microAttrs[MsCritical] = QStringLiteral("1");
    microAttrs[MsConstraintType] = QStringLiteral("4");
    for (int slot = MsResourceUID; slot <= MsBookingType; ++slot)
        microAttrs[slot] = assignmentSlotsOnAdd().at(slot - MsResourceUID);
    return true;
}

namespace {
// An index out of range yields 0, so callers can pass one without checking, but must treat 0 as no
// id.
unsigned int idAt(const QList<unsigned int> &list, int i)
{
    return i >= 0 && i < list.size() ? list.at(i) : 0;
}

// An id already in the list keeps its place even if pos differs. Otherwise pos is clamped: in a
// list of three, -1 inserts at the front and 99 appends.
void insertUnique(QList<unsigned int> &list, int pos, unsigned int id)
{
    if (list.contains(id))
        return;
    list.insert(qBound(0, pos, list.size()), id);
}

void replaceAt(QList<unsigned int> &list, int i, unsigned int id)
{
    if (i >= 0 && i < list.size())
        list[i] = id;
}
} // namespace

unsigned int VLTaskInfo::getTaskChildIDAt(int i) const { return idAt(childIds, i); }
// Works as a membership test: gives back the id itself when it is a child, else 0.
unsigned int VLTaskInfo::getTaskChildIDByID(unsigned int id) const { return childIds.contains(id) ? id : 0; }
void VLTaskInfo::insertTaskChildID(int pos, unsigned int id) { insertUnique(childIds, pos, id); }
void VLTaskInfo::removeTaskChildIDByID(unsigned int id) { childIds.removeOne(id); }
void VLTaskInfo::replaceChlidIDAt(int i, unsigned int id) { replaceAt(childIds, i, id); }

void VLTaskInfo::removeTaskChildIDAt(int i)
{
    if (i >= 0 && i < childIds.size())
        childIds.removeAt(i);
}

// An unknown old id changes nothing; otherwise the new one takes over its place, so the order of
// the children holds.
void VLTaskInfo::replaceChlidIDByID(unsigned int oldId, unsigned int newId)
{
    const int i = childIds.indexOf(oldId);
    if (i >= 0)
        childIds[i] = newId;
}

// The task must already stand in the document's list, because its position there decides where the
// id goes. Without a document or a position nothing is added.
void VLTaskInfo::addTaskInfoChildID(VLDocument *doc, unsigned int id)
{
    if (!doc)
        return;
    const int pos = VLRollupSupport::positionById(doc, id);
    if (pos < 0)
        return;
    // Keep the list in outline order: the new id goes after the last child that comes before
    // it. Walking from the end makes the usual append a single lookup.
    for (int i = childIds.size() - 1; i >= 0; --i) {
        // With children at positions 3, 5 and 9 and the new task at 7, the walk passes 9, stops at
        // 5 and inserts at index 2. This relies on the list already being in outline order.
        if (VLRollupSupport::positionById(doc, childIds.at(i)) < pos) {
            insertTaskChildID(i + 1, id);
            return;
        }
    }
    insertTaskChildID(0, id);
}

unsigned int VLTaskInfo::getDependIDAt(int i) const { return idAt(dependIds, i); }
unsigned int VLTaskInfo::getDependOnIDAt(int i) const { return idAt(dependOnIds, i); }
// Changes this task's side of the link only. The task at the other end needs the matching
// insertDependOnID() for the link to stay mirrored.
void VLTaskInfo::insertDependID(int pos, unsigned int id) { insertUnique(dependIds, pos, id); }
void VLTaskInfo::insertDependOnID(int pos, unsigned int id) { insertUnique(dependOnIds, pos, id); }
void VLTaskInfo::removeDependIDByID(unsigned int id) { dependIds.removeOne(id); }
void VLTaskInfo::removeDependOnIDByID(unsigned int id) { dependOnIds.removeOne(id); }
void VLTaskInfo::replaceDependIDAt(int i, unsigned int id) { replaceAt(dependIds, i, id); }
void VLTaskInfo::replaceDependOnIDAt(int i, unsigned int id) { replaceAt(dependOnIds, i, id); }

// Gives 1 for not started up to 9 for complete. The negated comparison also catches NaN, which
// would pass a plain test for below zero.
unsigned int VLTaskInfo::indexFromPercent(double fraction)
{
    // Eight equal steps of 12.5 %; below zero and above one count as not started.
    if (!(fraction >= 0.0) || fraction > 1.0)
        return 1;
    if (fraction >= 1.0)
        return 9;
    // Adding 0.5 rounds to the nearest step: 0.3 gives 2.9, cut to 2, so index 3, and 0.95 already
    // gives 9.
    const unsigned int index = unsigned(fraction / 0.125 + 0.5) + 1;
    return qBound(1u, index, 9u);
}

// Numbers here lie one below those of indexFromPercent(): 0.5 is index 4 here and 5 there.
// Anything outside 1 to 8 gives 0.
double VLTaskInfo::percentOfIndex(int index)
{
    return index >= 1 && index <= 8 ? index * 0.125 : 0.0;
}

// A label's place in the list times 0.125 is its value, so the order must not change: "37.5%" is
// at 3 and gives 0.375. "nostart" and unknown labels both give 0.
double VLTaskInfo::percentOfIndex(const QString &label)
{
    static const QStringList labels{QStringLiteral("nostart"), QStringLiteral("12.5%"), QStringLiteral("25%"),
                                    QStringLiteral("37.5%"), QStringLiteral("50%"), QStringLiteral("62.5%"),
                                    QStringLiteral("75%"), QStringLiteral("87.5%"), QStringLiteral("100%")};
    if (label == QLatin1String("finished"))
        return 1.0;
    const int i = labels.indexOf(label);
    return i > 0 ? i * 0.125 : 0.0;
}

// Exact comparison works because multiples of 0.125 have an exact binary form. Values such as 0.3,
// or any outside 0 to 1, give false.
bool VLTaskInfo::isPercentOfIndex(double fraction)
{
    for (int i = 0; i <= 8; ++i) {
        if (fraction == i * 0.125)
            return true;
    }
    return false;
}

// The words stand in the order of the unit numbers, with UnitMinute as the last index. A larger
// number falls back to "day".
QString VLTaskInfo::unitString(unsigned int unit)
{
    static const char *const words[] = {"year", "quarter", "month", "week", "day", "hour", "minute"};
    return QString::fromLatin1(unit <= UnitMinute ? words[unit] : "day");
}

// Joins the link targets with semicolons. Without fullPath only the part after the last slash
// remains, so "a/b/plan" becomes "plan". Empty texts at the start add no separator.
QString VLTaskInfo::getHyperlinksContent(bool fullPath) const
{
    QString result;
    for (const VLHyperlink *link : hyperlinkSheet.m_links) {
        QString text = link->type == VLHyperlink::PlaceInDocument ? link->subAddress : link->address;
        if (!fullPath && text.contains(QLatin1Char('/')))
            text = text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
        if (result.isEmpty())
            result = text;
        else
            result += QLatin1Char(';') + text;
    }
    return result;
}

// Lists the tags of the predecessors from dependOnIds, or of the successors from dependIds, as in
// "3; 5". Linked tasks whose tag is 0 are left out.
QString VLTaskInfo::getDependOnListTagContent(VLDocument *doc, bool predecessors) const
{
    if (!doc)
        return QString();
    QStringList tags;
    for (unsigned int linked : predecessors ? dependOnIds : dependIds) {
        const unsigned int tag = doc->getTagByTaskID(linked);
        if (tag > 0)
            tags.append(QString::number(tag));
    }
    return tags.join(QStringLiteral("; "));
}

// The input counts a day as 24 hours and the text as 8, hence the division by 3; 10800 is three
// hours in seconds. 86400 gives PT8H0M0S and 45000 gives PT4H10M0S.
QString VLTaskInfo::durTomicroFormat(unsigned int daySecs)
{
    const unsigned int real = daySecs / 3;
    return QStringLiteral("PT%1H%2M%3S").arg(daySecs / 10800).arg((real % 3600) / 60).arg(real % 60);
}

// "08:30:00" gives 30600. Text without exactly three parts gives 0, and a part that is not a
// number counts as 0.
unsigned int VLTaskInfo::stringTimeToUint(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return 0;
    return parts.at(0).toUInt() * 3600 + parts.at(1).toUInt() * 60 + parts.at(2).toUInt();
}

// Takes only the family from the application font. The weight follows isParent() at the time of
// the call, so it has to run again when that changes.
void VLTaskInfo::initFont()
{
    QFont f(QGuiApplication::font().family());
    f.setPointSize(9);
    f.setWeight(isParent() ? QFont::Bold : QFont::Normal);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    font = f;
}

namespace {
// hideId names the collapsed task that hid a row, and each row has one such owner. If 5 has hidden
// 6 and then 2 collapses above them, 5 gets hideId 2 while 6 keeps 5. Expanding 2 frees 5 only, so
// the inner collapse survives.
bool showOrHide(VLDocument *doc, VLTaskInfo *collapsed, VLTaskInfo *node, bool hide, QSet<unsigned int> &seen,
                QVector<const VLTaskInfo *> *written)
{
    bool found = false;
    for (unsigned int childId : node->childIds) {
        VLTaskInfo *child = VLRollupSupport::taskById(doc, childId);
        if (!child || seen.contains(child->id))
            continue;
        seen.insert(child->id);
        found = true;
        const unsigned int hideId = child->hideId;
        if (hide && child->hideId == 0)
            child->hideId = collapsed->id;
        else if (!hide && child->hideId == collapsed->id)
            child->hideId = 0;
        // Only tasks whose hideId really changed are reported, not all that were visited.
        if (written && child->hideId != hideId)
            written->append(child);
        showOrHide(doc, collapsed, child, hide, seen, written);
    }
    return found;
}
} // namespace

// True means at least one child was found in the document, even if no hideId changed.
bool VLTaskInfo::recurveShowOrHide(VLDocument *doc, VLTaskInfo *collapsed, VLTaskInfo *node, bool hide,
                                   QVector<const VLTaskInfo *> *written)
{
    if (!doc || !collapsed || !node || node->childIds.isEmpty())
        return false;
    // With a written list the row index is left alone, and the caller learns from the list which
    // tasks changed.
    if (!written)
        doc->invalidateRowIndex();
    // Each task is visited once, so child lists that loop back (a damaged file) still end.
    QSet<unsigned int> seen{node->id};
    return showOrHide(doc, collapsed, node, hide, seen, written);
}
