#include "vltaskinfo.h"

#include "msprojecttext.h"
#include "vldocument.h"

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QHash>

#include <cmath>

namespace {

// Element names of the text slots 5 to 79, in slot order.
const char *const kSlotElements[] = {
    "Type", "IsNull", "CreateDate", "WBS", "OutlineNumber", "OutlineLevel", "Priority", "Duration",
    "DurationFormat", "Work", "ResumeValid", "EffortDriven", "Recurring", "OverAllocated", "Estimated",
    "Summary", "Critical", "IsSubproject", "IsSubprojectReadOnly", "ExternalTask", "StartVariance",
    "FinishVariance", "WorkVariance", "FreeSlack", "TotalSlack", "FixedCost", "FixedCostAccrual",
    "PercentComplete", "PercentWorkComplete", "Cost", "OvertimeCost", "OvertimeWork", "ActualDuration",
    "ActualCost", "ActualOvertimeCost", "ActualWork", "ActualOvertimeWork", "RegularWork",
    "RemainingDuration", "RemainingCost", "RemainingWork", "RemainingOvertimeCost", "RemainingOvertimeWork",
    "ACWP", "CV", "ConstraintType", "CalendarUID", "ConstraintDate", "LevelAssignments", "LevelingCanSplit",
    "LevelingDelay", "LevelingDelayFormat", "IgnoreResourceCalendar", "HideBar", "Rollup", "BCWS", "BCWP",
    "PhysicalPercentComplete", "EarnedValueMethod", "ActualWorkProtected", "ActualOvertimeWorkProtected",
    "ResourceUID", "Confirmed", "CostRateTable", "CostVariance", "Delay", "HasFixedRateUnits",
    "FixedMaterial", "LinkedFields", "ResponsePending", "Units", "UpdateNeeded", "VAC", "WorkContour",
    "BookingType",
};
static_assert(sizeof(kSlotElements) / sizeof(kSlotElements[0]) == 75, "slots 5 to 79");

const QHash<QString, int> &slotOfElement()
{
    static const QHash<QString, int> table = [] {
        QHash<QString, int> map;
        for (int slot = VLTaskInfo::MsType; slot <= VLTaskInfo::MsBookingType; ++slot)
            map.insert(QString::fromLatin1(kSlotElements[slot - VLTaskInfo::MsType]), slot);
        return map;
    }();
    return table;
}

bool isAssignmentSlot(int slot)
{
    return slot >= VLTaskInfo::MsResourceUID && slot <= VLTaskInfo::MsBookingType;
}

unsigned int readUnsigned(const QString &text)
{
    bool ok = false;
    const unsigned int value = text.trimmed().toUInt(&ok);
    return ok ? value : 0;
}

// Duration formats of the file: minutes 3, hours 5, days 7, weeks 9, months 11; elapsed forms
// one more, estimated forms 32 more.
unsigned int unitOfFormat(const QString &text)
{
    int format = text.trimmed().toInt();
    if (format >= 35)
        format -= 32;
    switch (format) {
    case 3: case 4: return UnitMinute;
    case 5: case 6: return UnitHour;
    case 9: case 10: return UnitWeek;
    case 11: case 12: return UnitMonth;
    default: return UnitDay;
    }
}

QString formatOfUnit(unsigned int unit)
{
    switch (unit) {
    case UnitMinute: return QStringLiteral("3");
    case UnitHour: return QStringLiteral("5");
    case UnitWeek: return QStringLiteral("9");
    case UnitDay: return QStringLiteral("7");
    default: return QStringLiteral("11");
    }
}

class ElementWriter
{
public:
    ElementWriter(QDomElement &parent, QDomDocument &doc) : m_parent(parent), m_doc(doc) {}
    // Empty texts are left out: the schema gives every element it knows a typed value.
    void add(const char *name, const QString &text)
    {
        if (text.isEmpty())
            return;
        QDomElement element = m_doc.createElement(QString::fromLatin1(name));
        element.appendChild(m_doc.createTextNode(text));
        m_parent.appendChild(element);
    }
    QDomElement child(const char *name)
    {
        QDomElement element = m_doc.createElement(QString::fromLatin1(name));
        m_parent.appendChild(element);
        return element;
    }

private:
    QDomElement &m_parent;
    QDomDocument &m_doc;
};

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString VLTaskInfo::microElementName(int slot)
{
    if (slot < MsType || slot > MsBookingType)
        return QString();
    return QString::fromLatin1(kSlotElements[slot - MsType]);
}

int VLTaskInfo::microSlotOfElement(const QString &name)
{
    return slotOfElement().value(name, -1);
}

bool VLTaskInfo::parseXml(const QDomElement &task, const MsProjectText &text, QString *error)
{
    auto fail = [error](const QString &what, const QDomElement &element) {
        if (error)
            *error = QStringLiteral("%1 \"%2\" at line %3 cannot be read")
                         .arg(what, element.text().left(40)).arg(element.lineNumber());
        return false;
    };
    QString startText;
    QString finishText;
    QString lateStartText;
    QString lateFinishText;
    for (QDomElement child = task.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        const QString value = child.text();
        if (tag == QLatin1String("Name")) {
            name = value;
        } else if (tag == QLatin1String("ID")) {
            id = readUnsigned(value);
        } else if (tag == QLatin1String("UID")) {
            microUid = readUnsigned(value);
        } else if (tag == QLatin1String("Start")) {
            if (!text.readStart(value, start))
                return fail(QStringLiteral("The start"), child);
            startText = value;
        } else if (tag == QLatin1String("Finish")) {
            if (!text.readFinish(value, finish))
                return fail(QStringLiteral("The finish"), child);
            finishText = value;
        } else if (tag == QLatin1String("Duration")) {
            if (!text.readDuration(value, durationSecs))
                return fail(QStringLiteral("The duration"), child);
            microAttrs[MsDuration] = value;
        } else if (tag == QLatin1String("LateStart")) {
            if (text.readStart(value, lateStart))
                lateStartText = value;
        } else if (tag == QLatin1String("LateFinish")) {
            if (text.readFinish(value, lateFinish))
                lateFinishText = value;
        } else if (tag == QLatin1String("Stop")) {
            // Kept for reference only: the finish of a split task is already the file's Finish.
            text.readFinish(value, microSpare);
        } else if (tag == QLatin1String("Resume")) {
            text.readStart(value, microResume);
        } else if (tag == QLatin1String("Milestone")) {
            milestone = value.trimmed().toInt() != 0;
        } else if (tag == QLatin1String("PercentComplete")) {
            percent = MsProjectText::readPercent(value);
            microAttrs[MsPercentComplete] = value;
        } else if (tag == QLatin1String("Notes")) {
            notes = value;
        } else {
            const int slot = microSlotOfElement(tag);
            if (slot > 0 && !isAssignmentSlot(slot))
                microAttrs[slot] = value;
            if (slot == MsDurationFormat)
                durationUnits = unitOfFormat(value);
        }
    }
    if (MsProjectText::isZeroLength(startText, finishText))
        finish = start;
    if (MsProjectText::isZeroLength(lateStartText, lateFinishText))
        lateFinish = lateStart;
    return true;
}

void VLTaskInfo::saveXml(QDomElement &task, QDomDocument &doc, const MsProjectText &text, const MsPlace &place) const
{
    ElementWriter w(task, doc);
    const QString startText = text.startText(start);
    // A finish on the start (a milestone) stays on it rather than on the day before.
    const QString finishText = finish > start ? text.finishText(finish) : startText;
    const double done = qBound(0.0, std::isfinite(percent) ? percent : 0.0, 1.0);
    const unsigned int doneSecs = unsigned(std::llround(double(durationSecs) * done));
    const QString *t = microAttrs.constData();
    w.add("UID", QString::number(microUid));
    w.add("ID", QString::number(place.fileId));
    w.add("Name", name);
    w.add("Type", t[MsType]);
    w.add("IsNull", QStringLiteral("0"));
    w.add("CreateDate", t[MsCreateDate]);
    w.add("WBS", place.outlineNumber);
    w.add("OutlineNumber", place.outlineNumber);
    w.add("OutlineLevel", QString::number(place.outlineLevel));
    w.add("Priority", t[MsPriority]);
    w.add("Start", startText);
    w.add("Finish", finishText);
    w.add("Duration", text.durationText(durationSecs));
    w.add("DurationFormat", unitOfFormat(t[MsDurationFormat]) == durationUnits && !t[MsDurationFormat].isEmpty()
                                ? t[MsDurationFormat] : formatOfUnit(durationUnits));
    w.add("Work", t[MsWork]);
    w.add("ResumeValid", t[MsResumeValid]);
    w.add("EffortDriven", t[MsEffortDriven]);
    w.add("Recurring", t[MsRecurring]);
    w.add("OverAllocated", t[MsOverAllocated]);
    w.add("Estimated", t[MsEstimated]);
    w.add("Milestone", flag(milestone));
    w.add("Summary", flag(place.summary));
    w.add("Critical", flag(criticalPath));
    w.add("IsSubproject", t[MsIsSubproject]);
    w.add("IsSubprojectReadOnly", t[MsIsSubprojectReadOnly]);
    w.add("ExternalTask", t[MsExternalTask]);
    w.add("EarlyStart", startText);
    w.add("EarlyFinish", finishText);
    w.add("LateStart", lateStart ? text.startText(lateStart) : startText);
    w.add("LateFinish", lateFinish == 0 ? finishText
                        : lateFinish > lateStart ? text.finishText(lateFinish) : text.startText(lateFinish));
    for (int slot = MsStartVariance; slot <= MsFixedCostAccrual; ++slot)
        w.add(kSlotElements[slot - MsType], t[slot]);
    w.add("PercentComplete", MsProjectText::percentText(done));
    w.add("PercentWorkComplete", MsProjectText::percentText(done));
    w.add("Cost", t[MsCost]);
    w.add("OvertimeCost", t[MsOvertimeCost]);
    w.add("OvertimeWork", t[MsOvertimeWork]);
    if (done > 0.0)
        w.add("ActualStart", startText);
    if (done >= 1.0)
        w.add("ActualFinish", finishText);
    w.add("ActualDuration", text.durationText(doneSecs));
    for (int slot = MsActualCost; slot <= MsRegularWork; ++slot)
        w.add(kSlotElements[slot - MsType], t[slot]);
    w.add("RemainingDuration", text.durationText(durationSecs - qMin(durationSecs, doneSecs)));
    for (int slot = MsRemainingCost; slot <= MsCalendarUID; ++slot)
        w.add(kSlotElements[slot - MsType], t[slot]);
    // As soon as possible (0) and as late as possible (1) take no date.
    const int constraint = t[MsConstraintType].toInt();
    if (constraint > 1)
        w.add("ConstraintDate", t[MsConstraintDate].isEmpty() ? startText : t[MsConstraintDate]);
    for (int slot = MsLevelAssignments; slot <= MsIgnoreResourceCalendar; ++slot)
        w.add(kSlotElements[slot - MsType], t[slot]);
    w.add("Notes", notes);
    for (int slot = MsHideBar; slot <= MsEarnedValueMethod; ++slot)
        w.add(kSlotElements[slot - MsType], t[slot]);
    for (unsigned int uid : place.predecessorUids) {
        QDomElement link = w.child("PredecessorLink");
        ElementWriter l(link, doc);
        l.add("PredecessorUID", QString::number(uid));
        l.add("Type", QStringLiteral("1"));
        l.add("CrossProject", QStringLiteral("0"));
        l.add("LinkLag", QStringLiteral("0"));
        l.add("LagFormat", QStringLiteral("7"));
    }
    w.add("ActualWorkProtected", t[MsActualWorkProtected]);
    w.add("ActualOvertimeWorkProtected", t[MsActualOvertimeWorkProtected]);
}

void VLTaskInfo::parseAssign(const QDomElement &assignment)
{
    for (QDomElement child = assignment.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const int slot = microSlotOfElement(child.tagName());
        if (isAssignmentSlot(slot))
            microAttrs[slot] = child.text();
    }
}

namespace {

struct WorkPiece
{
    unsigned int from = 0;
    unsigned int to = 0;
    unsigned int daySecs = 0; // working time of the piece on the day scale
};

// Longer spans are written without a day-by-day breakdown; the schema makes it optional.
constexpr int kMaxPhasedDays = 3660;

QList<WorkPiece> workingDayPieces(VLDocument *document, unsigned int start, unsigned int finish)
{
    QList<WorkPiece> pieces;
    if (finish <= start)
        return pieces;
    QDate day = QDateTime::fromSecsSinceEpoch(start).date();
    for (int n = 0; n < kMaxPhasedDays; ++n, day = day.addDays(1)) {
        const qint64 midnight = day.startOfDay().toSecsSinceEpoch();
        if (midnight >= qint64(finish))
            return pieces;
        const qint64 next = day.addDays(1).startOfDay().toSecsSinceEpoch();
        if (document && VLTaskInfo::isWorkday(document, day.startOfDay()) == 0)
            continue;
        WorkPiece piece;
        piece.from = unsigned(qMax<qint64>(midnight, start));
        piece.to = unsigned(qMin<qint64>(next, finish));
        piece.daySecs = unsigned(std::llround(double(piece.to - piece.from) * 86400.0 / double(qMax<qint64>(1, next - midnight))));
        pieces.append(piece);
    }
    pieces.clear();
    return pieces;
}

void addPhased(QDomElement &assignment, QDomDocument &doc, const MsProjectText &text, const char *type,
               unsigned int uid, unsigned int from, unsigned int to, double work)
{
    QDomElement phased = doc.createElement(QStringLiteral("TimephasedData"));
    ElementWriter w(phased, doc);
    w.add("Type", QString::fromLatin1(type));
    w.add("UID", QString::number(uid));
    w.add("Start", text.startText(from));
    w.add("Finish", text.finishText(to));
    w.add("Unit", QStringLiteral("2"));
    w.add("Value", text.durationText(unsigned(std::llround(work))));
    assignment.appendChild(phased);
}

} // namespace

void VLTaskInfo::saveAssign(QDomElement &assignment, QDomDocument &doc, VLDocument *document, const MsProjectText &text,
                            unsigned int assignmentUid, const QString &resourceUid, double units,
                            unsigned int workSecs) const
{
    if (!std::isfinite(units) || units < 0.0)
        units = 0.0;
    const double done = qBound(0.0, std::isfinite(percent) ? percent : 0.0, 1.0);
    const QString startText = text.startText(start);
    const QString finishText = finish > start ? text.finishText(finish) : startText;
    const double work = workSecs;
    ElementWriter w(assignment, doc);
    w.add("UID", QString::number(assignmentUid));
    w.add("TaskUID", QString::number(microUid));
    w.add("ResourceUID", resourceUid);
    w.add("PercentWorkComplete", MsProjectText::percentText(done));
    w.add("Finish", finishText);
    w.add("Milestone", flag(milestone));
    w.add("RemainingWork", text.durationText(unsigned(std::llround(work * (1.0 - done)))));
    w.add("Start", startText);
    w.add("Units", QString::number(units, 'g', 6));
    w.add("Work", text.durationText(workSecs));
    // The work spread over the working days of the task in proportion to their working time,
    // completed work (type 2) first, then remaining work (type 1), split inside the day where
    // the completed part ends.
    const QList<WorkPiece> pieces = workingDayPieces(document, start, finish);
    double span = 0.0;
    for (const WorkPiece &piece : pieces)
        span += piece.daySecs;
    if (span <= 0.0)
        return;
    const double perDaySec = work / span;
    double doneLeft = span * done;
    for (const WorkPiece &piece : pieces) {
        if (doneLeft <= 0.0 || piece.daySecs == 0) {
            addPhased(assignment, doc, text, "1", assignmentUid, piece.from, piece.to, piece.daySecs * perDaySec);
            continue;
        }
        if (doneLeft >= piece.daySecs) {
            addPhased(assignment, doc, text, "2", assignmentUid, piece.from, piece.to, piece.daySecs * perDaySec);
            doneLeft -= piece.daySecs;
            continue;
        }
        const unsigned int split = piece.from + unsigned(std::llround(double(piece.to - piece.from) * doneLeft / piece.daySecs));
        addPhased(assignment, doc, text, "2", assignmentUid, piece.from, split, doneLeft * perDaySec);
        addPhased(assignment, doc, text, "1", assignmentUid, split, piece.to, (piece.daySecs - doneLeft) * perDaySec);
        doneLeft = 0.0;
    }
}
