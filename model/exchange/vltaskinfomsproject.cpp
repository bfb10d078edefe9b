#include "vltaskinfo.h"

#include "msprojectsink.h"
#include "msprojecttext.h"
#include "vldocument.h"
#include "vllocalclock.h"
#include "vlworkcalendar.h"

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QXmlStreamReader>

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

// The element names as texts, made once: a large file writes each of them many times.
const QVector<QString> &slotNames()
{
    static const QVector<QString> names = [] {
        QVector<QString> list(VLTaskInfo::MsSlotCount);
        for (int slot = VLTaskInfo::MsType; slot <= VLTaskInfo::MsBookingType; ++slot)
            list[slot] = QString::fromLatin1(kSlotElements[slot - VLTaskInfo::MsType]);
        return list;
    }();
    return names;
}

// Whether a slot's text is what our reader keeps when the element is missing (the texts of
// a new task, which it starts each task from) and also what any reader of the schema takes:
// zero work, cost, time or a flag that is off.
bool atAbsentValue(int slot, const QString &text)
{
    static const QVector<QString> absent = [] {
        VLTaskInfo added;
        added.initMicroAttr(true);
        return added.microAttrs;
    }();
    return (text == QLatin1String("0") || text == QLatin1String("PT0H0M0S")) && absent.at(slot) == text;
}

// Element names as texts, made once for each name in the code.
const QString &nameOf(const char *name)
{
    thread_local QHash<const char *, QString> names;
    auto it = names.constFind(name);
    if (it == names.constEnd())
        it = names.insert(name, QString::fromLatin1(name));
    return it.value();
}

class ElementWriter
{
public:
    explicit ElementWriter(MsProjectSink &sink) : m_sink(sink) {}
    void add(const char *name, const QString &text) { m_sink.add(nameOf(name), text); }
    void add(const QString &name, const QString &text) { m_sink.add(name, text); }
    // A slot's text under its own element name, left out at the value a missing element reads as.
    void slot(int slot, const QString &text)
    {
        if (!atAbsentValue(slot, text))
            m_sink.add(slotNames().at(slot), text);
    }
    // A flag that reads false when missing.
    void flagOn(const char *name, bool on)
    {
        if (on)
            m_sink.add(nameOf(name), QStringLiteral("1"));
    }
    void begin(const char *name) { m_sink.begin(nameOf(name)); }
    void end() { m_sink.end(); }

private:
    MsProjectSink &m_sink;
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

namespace {
// The texts of one task element that decide things once all its children are read.
struct TaskTexts
{
    QString start;
    QString finish;
    QString lateStart;
    QString lateFinish;
};

// The elements of a task that the reader acts on, besides the text slots (which keep their
// slot numbers): one look-up tells what an element is.
enum TaskField {
    FieldName = -1, FieldId = -2, FieldUid = -3, FieldStart = -4, FieldFinish = -5, FieldDuration = -6,
    FieldLateStart = -7, FieldLateFinish = -8, FieldStop = -9, FieldResume = -10, FieldMilestone = -11,
    FieldPercent = -12, FieldNotes = -13, FieldLink = -14, FieldNone = 0
};

int taskFieldOf(const QString &tag)
{
    static const QHash<QString, int> fields = [] {
        QHash<QString, int> map = slotOfElement();
        // Slots the reader does not take as plain texts.
        for (int slot = VLTaskInfo::MsResourceUID; slot <= VLTaskInfo::MsBookingType; ++slot)
            map.remove(QString::fromLatin1(kSlotElements[slot - VLTaskInfo::MsType]));
        const std::pair<const char *, int> own[] = {
            {"Name", FieldName}, {"ID", FieldId}, {"UID", FieldUid}, {"Start", FieldStart},
            {"Finish", FieldFinish}, {"Duration", FieldDuration}, {"LateStart", FieldLateStart},
            {"LateFinish", FieldLateFinish}, {"Stop", FieldStop}, {"Resume", FieldResume},
            {"Milestone", FieldMilestone}, {"PercentComplete", FieldPercent}, {"Notes", FieldNotes},
            {"PredecessorLink", FieldLink}};
        for (const auto &entry : own)
            map.insert(QString::fromLatin1(entry.first), entry.second);
        return map;
    }();
    return fields.value(tag, FieldNone);
}

// A task starts from the texts every new task shares; a text equal to the one in the slot
// leaves the shared texts shared, and one equal to a text the task already holds (an outline
// number repeating the WBS, a constraint date on the start) shares that one.
void setSlotText(VLTaskInfo &t, int slot, const QString &value, const TaskTexts &texts)
{
    if (t.microAttrs.at(slot) == value)
        return;
    QString text = value;
    for (const QString *held : {&texts.start, &texts.finish, &t.microAttrs.at(VLTaskInfo::MsWBS)}) {
        if (!held->isEmpty() && *held == value) {
            text = *held;
            break;
        }
    }
    t.microAttrs[slot] = text;
}

// One child element of a task: false, with error filled, for a date or duration that cannot
// be read.
bool readTaskField(VLTaskInfo &t, int field, const QString &value, const MsProjectText &text, TaskTexts &texts,
                   QString *error, qint64 line)
{
    auto fail = [&](const QString &what) {
        if (error)
            *error = VLTaskInfo::tr("%1 \"%2\" at line %3 cannot be read").arg(what, value.left(40)).arg(line);
        return false;
    };
    switch (field) {
    case FieldName:
        t.name = value;
        break;
    case FieldId:
        t.id = readUnsigned(value);
        break;
    case FieldUid:
        t.microUid = readUnsigned(value);
        break;
    case FieldStart:
        if (!text.readStart(value, t.start))
            return fail(VLTaskInfo::tr("The start"));
        texts.start = value;
        break;
    case FieldFinish:
        if (!text.readFinish(value, t.finish))
            return fail(VLTaskInfo::tr("The finish"));
        texts.finish = value;
        break;
    case FieldDuration:
        if (!text.readDuration(value, t.durationSecs))
            return fail(VLTaskInfo::tr("The duration"));
        setSlotText(t, VLTaskInfo::MsDuration, value, texts);
        break;
    case FieldLateStart:
        if (text.readStart(value, t.lateStart))
            texts.lateStart = value;
        break;
    case FieldLateFinish:
        if (text.readFinish(value, t.lateFinish))
            texts.lateFinish = value;
        break;
    case FieldStop:
        // Kept for reference only: the finish of a split task is already the file's Finish.
        text.readFinish(value, t.microSpare);
        break;
    case FieldResume:
        text.readStart(value, t.microResume);
        break;
    case FieldMilestone:
        t.milestone = value.trimmed().toInt() != 0;
        break;
    case FieldPercent:
        t.percent = MsProjectText::readPercent(value);
        setSlotText(t, VLTaskInfo::MsPercentComplete, value, texts);
        break;
    case FieldNotes:
        t.notes = value;
        break;
    default:
        if (field > 0) {
            setSlotText(t, field, value, texts);
            if (field == VLTaskInfo::MsDurationFormat)
                t.durationUnits = unitOfFormat(value);
        }
        break;
    }
    return true;
}

void finishTaskRead(VLTaskInfo &t, const TaskTexts &texts)
{
    if (MsProjectText::isZeroLength(texts.start, texts.finish))
        t.finish = t.start;
    if (MsProjectText::isZeroLength(texts.lateStart, texts.lateFinish))
        t.lateFinish = t.lateStart;
    // The file's own critical path, as the native file keeps it.
    const QString critical = t.microAttrs.value(VLTaskInfo::MsCritical).trimmed();
    t.criticalPath = critical == QLatin1String("1") || critical.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// The text of the element the stream is in, up to its end; an element with children of its
// own reads as the text of them all, as a DOM element's text does. Nesting deeper than
// maxNesting below it raises an error on the stream.
// A text equal to like is shared with it: most fields repeat from task to task.
QString elementText(QXmlStreamReader &xml, int maxNesting, const QString *like = nullptr)
{
    QString text;
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            // Mostly the one piece of text of a leaf: taken whole.
            if (text.isEmpty())
                text = like && !like->isEmpty() && xml.text() == *like ? *like : MsProjectText::ownText(xml.text());
            else
                text += xml.text();
            break;
        case QXmlStreamReader::StartElement:
            if (++depth > maxNesting) {
                xml.raiseError(QStringLiteral("nesting"));
                return QString();
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == 0)
                return text;
            break;
        default:
            break;
        }
    }
    return text;
}

// Reads past the element the stream is in, as elementText does, keeping nothing.
void skipText(QXmlStreamReader &xml, int maxNesting)
{
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maxNesting) {
                xml.raiseError(QStringLiteral("nesting"));
                return;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == 0)
                return;
            break;
        default:
            break;
        }
    }
}

// Link types and lags are mostly "1" and "0": those are kept as one shared text each, so the
// links of a large file, held until every task is read, cost their predecessor's UID alone.
QString commonLinkText(const QString &text)
{
    static const QString one = QStringLiteral("1");
    static const QString zero = QStringLiteral("0");
    return text == one ? one : text == zero ? zero : text;
}

void readLink(QXmlStreamReader &xml, VLTaskInfo::MsTaskRead::Link &link, int maxNesting)
{
    while (xml.readNextStartElement()) {
        const QStringRef tag = xml.name();
        QString *target = tag == QLatin1String("PredecessorUID") ? &link.predecessorUid
                          : tag == QLatin1String("Type")         ? &link.type
                          : tag == QLatin1String("LinkLag")      ? &link.lag
                                                                 : nullptr;
        const QString value = elementText(xml, maxNesting - 1).trimmed();
        if (target && target->isEmpty())
            *target = target == &link.predecessorUid ? value : commonLinkText(value);
    }
}
} // namespace

bool VLTaskInfo::parseXml(const QDomElement &task, const MsProjectText &text, QString *error)
{
    TaskTexts texts;
    for (QDomElement child = task.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (!readTaskField(*this, taskFieldOf(child.tagName()), child.text(), text, texts, error, child.lineNumber()))
            return false;
    }
    finishTaskRead(*this, texts);
    return true;
}

bool VLTaskInfo::parseXml(QXmlStreamReader &xml, const MsProjectText &text, QString *error, MsTaskRead &found,
                          int maxNesting)
{
    TaskTexts texts;
    bool failed = false;
    while (xml.readNextStartElement()) {
        if (maxNesting < 1) {
            xml.raiseError(QStringLiteral("nesting"));
            return false;
        }
        // The name is looked up where the stream holds it, without a copy.
        const QStringRef name = xml.name();
        const int field = taskFieldOf(QString::fromRawData(name.unicode(), name.size()));
        if (field == FieldLink) {
            MsTaskRead::Link link;
            readLink(xml, link, maxNesting - 1);
            found.links.append(link);
            continue;
        }
        if (field == FieldNone) {
            if (name == QLatin1String("Baseline"))
                found.hasBaseline = true;
            else if (name == QLatin1String("ExtendedAttribute"))
                found.hasExtendedAttribute = true;
            else if (name == QLatin1String("TimephasedData"))
                found.hasTimephasedData = true;
            else if (found.unkept && !found.unkept->contains(QString::fromRawData(name.unicode(), name.size())))
                found.unkept->insert(name.toString());
            skipText(xml, maxNesting - 1);
            if (xml.hasError())
                return false;
            continue;
        }
        bool identity = false;
        QString *slot = nullptr;
        if (field == FieldUid) {
            slot = &found.uid;
        } else if (field == FieldId) {
            slot = &found.fileId;
        } else if (field == VLTaskInfo::MsOutlineLevel) {
            slot = &found.outlineLevel;
        } else if (field == VLTaskInfo::MsIsNull) {
            slot = &found.isNull;
        }
        identity = slot && slot->isEmpty();
        const qint64 line = xml.lineNumber();
        const QString *like = found.previous && field > 0 ? &found.previous->microAttrs.at(field) : nullptr;
        const QString value = elementText(xml, maxNesting - 1, like);
        if (xml.hasError())
            return false;
        if (identity)
            *slot = value.trimmed();
        switch (field) {
        case FieldStart: found.hasStart = true; break;
        case FieldFinish: found.hasFinish = true; break;
        case FieldLateStart: found.hasLateStart = true; break;
        case FieldLateFinish: found.hasLateFinish = true; break;
        case FieldDuration: found.hasDuration = true; break;
        default: break;
        }
        // A field that cannot be read fails the task, but the element is still read to its end.
        if (!failed && !readTaskField(*this, field, value, text, texts, error, line))
            failed = true;
    }
    if (failed || xml.hasError())
        return false;
    finishTaskRead(*this, texts);
    return true;
}

void VLTaskInfo::saveXml(QDomElement &task, QDomDocument &doc, const MsProjectText &text, const MsPlace &place) const
{
    MsProjectSink sink(task, doc);
    saveXml(sink, text, place);
}

void VLTaskInfo::saveXml(MsProjectSink &sink, const MsProjectText &text, const MsPlace &place) const
{
    ElementWriter w(sink);
    const QString startText = text.startText(start);
    // A finish on the start (a milestone) stays on it rather than on the day before.
    const QString finishText = finish > start ? text.finishText(finish) : startText;
    const double done = qBound(0.0, std::isfinite(percent) ? percent : 0.0, 1.0);
    // The file counts durations in working time whatever unit shows them.
    const unsigned int daySecs = place.document ? dayScaleFromUnitSecs(place.document, durationSecs) : durationSecs;
    const unsigned int doneSecs = unsigned(std::llround(double(daySecs) * done));
    const QString *t = microAttrs.constData();
    const QVector<QString> &names = slotNames();
    w.add("UID", QString::number(microUid));
    w.add("ID", QString::number(place.fileId));
    w.add("Name", name);
    w.slot(MsType, t[MsType]);
    w.add("CreateDate", t[MsCreateDate]);
    w.add("WBS", place.outlineNumber);
    w.add("OutlineNumber", place.outlineNumber);
    w.add("OutlineLevel", QString::number(place.outlineLevel));
    w.add("Priority", t[MsPriority]);
    w.add("Start", startText);
    w.add("Finish", finishText);
    w.add("Duration", text.durationText(daySecs));
    w.add("DurationFormat", unitOfFormat(t[MsDurationFormat]) == durationUnits && !t[MsDurationFormat].isEmpty()
                                ? t[MsDurationFormat] : formatOfUnit(durationUnits));
    for (int slot : {MsWork, MsResumeValid, MsEffortDriven, MsRecurring, MsOverAllocated, MsEstimated})
        w.slot(slot, t[slot]);
    w.flagOn("Milestone", milestone);
    w.flagOn("Summary", place.summary);
    w.add("Critical", flag(criticalPath));
    for (int slot : {MsIsSubproject, MsIsSubprojectReadOnly, MsExternalTask})
        w.slot(slot, t[slot]);
    w.add("EarlyStart", startText);
    w.add("EarlyFinish", finishText);
    w.add("LateStart", lateStart ? text.startText(lateStart) : startText);
    w.add("LateFinish", lateFinish == 0 ? finishText
                        : lateFinish > lateStart ? text.finishText(lateFinish) : text.startText(lateStart));
    for (int slot = MsStartVariance; slot <= MsFixedCostAccrual; ++slot)
        w.slot(slot, t[slot]);
    if (done > 0.0) {
        w.add(names.at(MsPercentComplete), MsProjectText::percentText(done));
        w.add(names.at(MsPercentWorkComplete), MsProjectText::percentText(done));
    }
    for (int slot : {MsCost, MsOvertimeCost, MsOvertimeWork})
        w.slot(slot, t[slot]);
    if (done > 0.0)
        w.add("ActualStart", startText);
    if (done >= 1.0)
        w.add("ActualFinish", finishText);
    if (doneSecs > 0)
        w.add(names.at(MsActualDuration), text.durationText(doneSecs));
    for (int slot = MsActualCost; slot <= MsRegularWork; ++slot)
        w.slot(slot, t[slot]);
    w.add(names.at(MsRemainingDuration), text.durationText(daySecs - qMin(daySecs, doneSecs)));
    for (int slot = MsRemainingCost; slot <= MsCalendarUID; ++slot)
        w.slot(slot, t[slot]);
    // As soon as possible (0) and as late as possible (1) take no date.
    const int constraint = t[MsConstraintType].toInt();
    if (constraint > 1)
        w.add("ConstraintDate", t[MsConstraintDate].isEmpty() ? startText : t[MsConstraintDate]);
    for (int slot = MsLevelAssignments; slot <= MsIgnoreResourceCalendar; ++slot)
        w.slot(slot, t[slot]);
    w.add("Notes", notes);
    for (int slot = MsHideBar; slot <= MsEarnedValueMethod; ++slot)
        w.slot(slot, t[slot]);
    for (unsigned int uid : place.predecessorUids) {
        w.begin("PredecessorLink");
        w.add("PredecessorUID", QString::number(uid));
        w.add("Type", QStringLiteral("1"));
        w.add("CrossProject", QStringLiteral("0"));
        w.add("LinkLag", QStringLiteral("0"));
        w.add("LagFormat", QStringLiteral("7"));
        w.end();
    }
    w.slot(MsActualWorkProtected, t[MsActualWorkProtected]);
    w.slot(MsActualOvertimeWorkProtected, t[MsActualOvertimeWorkProtected]);
}

int VLTaskInfo::assignmentSlotOfElement(const QString &name)
{
    const int slot = microSlotOfElement(name);
    return isAssignmentSlot(slot) ? slot : -1;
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

// Local midnights by Julian day: every assignment asks for the days of its task.
qint64 midnightOf(const QDate &day)
{
    thread_local QHash<qint64, qint64> midnights;
    thread_local quint64 zone = 0;
    const quint64 now = VLLocalClock::zoneStamp();
    if (zone != now || midnights.size() > 100000) {
        midnights.clear();
        zone = now;
    }
    const qint64 jd = day.toJulianDay();
    auto it = midnights.constFind(jd);
    if (it != midnights.constEnd())
        return it.value();
    const qint64 secs = day.startOfDay().toSecsSinceEpoch();
    midnights.insert(jd, secs);
    return secs;
}

QList<WorkPiece> workingDayPieces(VLDocument *document, unsigned int start, unsigned int finish)
{
    QList<WorkPiece> pieces;
    if (finish <= start)
        return pieces;
    const auto calendar = document ? VLWorkCalendar::of(document) : nullptr;
    QDate day = QDateTime::fromSecsSinceEpoch(start).date();
    for (int n = 0; n < kMaxPhasedDays; ++n, day = day.addDays(1)) {
        const qint64 midnight = midnightOf(day);
        if (midnight >= qint64(finish))
            return pieces;
        const qint64 next = midnightOf(day.addDays(1));
        if (calendar && calendar->isWorkday(day) == 0)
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

void addPhased(ElementWriter &w, const MsProjectText &text, const char *type, unsigned int uid, unsigned int from,
               unsigned int to, double work)
{
    w.begin("TimephasedData");
    w.add("Type", QString::fromLatin1(type));
    w.add("UID", QString::number(uid));
    w.add("Start", text.startText(from));
    w.add("Finish", text.finishText(to));
    w.add("Unit", QStringLiteral("2"));
    w.add("Value", text.durationText(unsigned(std::llround(work))));
    w.end();
}

} // namespace

void VLTaskInfo::saveAssign(QDomElement &assignment, QDomDocument &doc, VLDocument *document, const MsProjectText &text,
                            unsigned int assignmentUid, const QString &resourceUid, double units,
                            unsigned int workSecs) const
{
    MsProjectSink sink(assignment, doc);
    saveAssign(sink, document, text, assignmentUid, resourceUid, units, workSecs);
}

void VLTaskInfo::saveAssign(MsProjectSink &sink, VLDocument *document, const MsProjectText &text,
                            unsigned int assignmentUid, const QString &resourceUid, double units,
                            unsigned int workSecs) const
{
    if (!std::isfinite(units) || units < 0.0)
        units = 0.0;
    // Work is written as working time; the task keeps it in the scale of its unit.
    workSecs = dayScaleFromUnitSecs(document, workSecs);
    const double done = qBound(0.0, std::isfinite(percent) ? percent : 0.0, 1.0);
    const QString startText = text.startText(start);
    const QString finishText = finish > start ? text.finishText(finish) : startText;
    const double work = workSecs;
    ElementWriter w(sink);
    w.add("UID", QString::number(assignmentUid));
    w.add("TaskUID", QString::number(microUid));
    w.add("ResourceUID", resourceUid);
    if (done > 0.0)
        w.add("PercentWorkComplete", MsProjectText::percentText(done));
    w.add("Finish", finishText);
    w.flagOn("Milestone", milestone);
    const unsigned int remaining = unsigned(std::llround(work * (1.0 - done)));
    if (remaining > 0)
        w.add("RemainingWork", text.durationText(remaining));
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
            addPhased(w, text, "1", assignmentUid, piece.from, piece.to, piece.daySecs * perDaySec);
            continue;
        }
        if (doneLeft >= piece.daySecs) {
            addPhased(w, text, "2", assignmentUid, piece.from, piece.to, piece.daySecs * perDaySec);
            doneLeft -= piece.daySecs;
            continue;
        }
        const unsigned int split = piece.from + unsigned(std::llround(double(piece.to - piece.from) * doneLeft / piece.daySecs));
        addPhased(w, text, "2", assignmentUid, piece.from, split, doneLeft * perDaySec);
        addPhased(w, text, "1", assignmentUid, split, piece.to, (piece.daySecs - doneLeft) * perDaySec);
        doneLeft = 0.0;
    }
}
