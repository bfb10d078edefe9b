/*
 * Turns a task into XML and back, and into three flat lists for undo and back. One template writes
 * the attributes through a sink, either to a DOM element or to a stream; reading has one path for
 * each source, and both set the same fields from the same names. Child elements for the font,
 * links and resources go through the DOM either way, apart from a font format that can also be
 * read from stream attributes. Undo stores ints, doubles and texts without names, so the snapshot
 * and restore functions have to visit fields in exactly the same order.
 */
#include "vltaskinfo.h"

#include "quarkmanager.h"
#include "resource.h"
#include "undoitemdata.h"
#include "unitutil.h"
#include "vlxmltext.h"
#include "vlwalltime.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSet>
#include <QStringList>
#include <QXmlStreamAttributes>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

// The XML library's form for double attributes: 16 significant digits, C "g" notation.
QString number(double value)
{
    // With 16 digits 0.1 is written as "0.1"; 17 digits would give "0.10000000000000001".
    return QString::number(value, 'g', 16);
}

// Ids 3 and 7 give "3;7". An empty list gives an empty string, which the readers treat like a
// missing attribute, so it does not clear a list that already holds ids.
QString joinIds(const QList<unsigned int> &ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (unsigned int id : ids)
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(';'));
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// On the Qt 5 weight scale Medium is 57 and does not count as bold, while DemiBold at 63 does.
// Files and snapshots keep just this yes or no, so a DemiBold font comes back as Bold.
bool isBold(const QFont &font)
{
    return font.weight() > 57;
}

// Sink: a DOM element or the stream writer, both taking (name, value) in this order.
template<typename Sink>
void saveAttributes(const VLTaskInfo &t, Sink &e, unsigned int flags)
{
    // Widths are divided by the scale here and multiplied by it on reading, so the file does not
    // depend on the scale in use. At a scale of 1.5, a width of 150 is stored as 100 and read back
    // at scale 1.0 as 100.
    const double scale = UnitUtil::dpiScale96();
    e.setAttribute(QStringLiteral("Resources"), t.resourceNames);
    e.setAttribute(QStringLiteral("Name"), t.name);
    e.setAttribute(QStringLiteral("Priority"), QString::number(t.priority));
    e.setAttribute(QStringLiteral("Progress"), QString::number(t.progress));
    e.setAttribute(QStringLiteral("Percent"), number(t.percent));
    e.setAttribute(QStringLiteral("Start"), VLWallTime::text(t.start, flags));
    e.setAttribute(QStringLiteral("Finish"), VLWallTime::text(t.finish, flags));
    e.setAttribute(QStringLiteral("LateStart"), VLWallTime::text(t.lateStart, flags));
    e.setAttribute(QStringLiteral("LateFinish"), VLWallTime::text(t.lateFinish, flags));
    e.setAttribute(QStringLiteral("BaseStart"), VLWallTime::text(t.baseStart, flags));
    e.setAttribute(QStringLiteral("BaseFinish"), VLWallTime::text(t.baseFinish, flags));
    e.setAttribute(QStringLiteral("EarlySlack"), t.earlySlack);
    e.setAttribute(QStringLiteral("LateSlack"), t.lateSlack);
    e.setAttribute(QStringLiteral("DurationSecs"), QString::number(t.durationSecs));
    e.setAttribute(QStringLiteral("DurationUnits"), QString::number(t.durationUnits));
    // The four Given attributes are written together or not at all, with a duration of 0 meaning
    // there are none. On reading, their absence leaves the task's given fields unchanged.
    if (t.givenDurationSecs > 0) {
        e.setAttribute(QStringLiteral("GivenDuration"), QString::number(t.givenDurationSecs));
        e.setAttribute(QStringLiteral("GivenStart"), VLWallTime::text(t.givenStart, flags));
        e.setAttribute(QStringLiteral("GivenFinish"), VLWallTime::text(t.givenFinish, flags));
        e.setAttribute(QStringLiteral("GivenUnits"), QString::number(t.givenUnits));
    }
    e.setAttribute(QStringLiteral("Work"), number(t.work));
    e.setAttribute(QStringLiteral("Cost"), number(t.cost));
    e.setAttribute(QStringLiteral("RemainingCost"), number(t.remainingCost));
    e.setAttribute(QStringLiteral("BaselineCost"), t.baselineCost);
    e.setAttribute(QStringLiteral("Notes"), t.notes);
    e.setAttribute(QStringLiteral("CriticalPath"), flag(t.criticalPath));
    e.setAttribute(QStringLiteral("CountWidth"), number(t.countWidth / scale));
    e.setAttribute(QStringLiteral("FirstWidth"), number(t.firstWidth / scale));
    e.setAttribute(QStringLiteral("Milestone"), flag(t.milestone));
    e.setAttribute(QStringLiteral("IsToggler"), flag(t.isToggler));
    e.setAttribute(QStringLiteral("Level"), QString::number(t.level));
    e.setAttribute(QStringLiteral("ID"), QString::number(t.id));
    e.setAttribute(QStringLiteral("ParentID"), QString::number(t.parentId));
    e.setAttribute(QStringLiteral("HideID"), QString::number(t.hideId));
    e.setAttribute(QStringLiteral("Depends"), joinIds(t.dependIds));
    e.setAttribute(QStringLiteral("Predecessors"), joinIds(t.dependOnIds));
    e.setAttribute(QStringLiteral("Childs"), joinIds(t.childIds));
    // The work an imported file gave the task's assignment to no resource, as a share of its duration.
    if (t.microUnassignedShare >= 0.0)
        e.setAttribute(QStringLiteral("UnassignedShare"), number(t.microUnassignedShare));
}

// Passes values to the element unaltered. It holds a reference, so the element must outlive the
// sink.
struct DomSink
{
    QDomElement &e;
    void setAttribute(const QString &name, const QString &value) { e.setAttribute(name, value); }
};

// The stream accepts attributes just after a start tag, before any content, so the caller must
// have written the start element first.
struct StreamSink
{
    QXmlStreamWriter &out;
    // Names and notes may hold what XML cannot carry; the file still gets written.
    void setAttribute(const QString &name, const QString &value) { out.writeAttribute(name, VLXmlText::carried(value)); }
};

// Any style other than normal is stored as italic, so an oblique font reads back as italic. A font
// sized in pixels reports a point size of -1, which is written as it is and skipped by
// parseFormat.
void saveFormat(const QFont &font, QDomElement &task)
{
    QDomElement e = task.ownerDocument().createElement(QStringLiteral("Format"));
    e.setAttribute(QStringLiteral("Family"), font.family());
    e.setAttribute(QStringLiteral("PointSize"), QString::number(font.pointSize()));
    e.setAttribute(QStringLiteral("Bold"), flag(isBold(font)));
    e.setAttribute(QStringLiteral("Italic"), flag(font.style() != QFont::StyleNormal));
    e.setAttribute(QStringLiteral("Underline"), flag(font.underline()));
    e.setAttribute(QStringLiteral("StrikeOut"), flag(font.strikeOut()));
    task.appendChild(e);
}

// Without resources no ResourceList element is written, and parseChildren then leaves the task's
// resource list untouched.
void saveResources(const QList<Resource *> &resources, QDomElement &task)
{
    if (resources.isEmpty())
        return;
    QDomElement list = task.ownerDocument().createElement(QStringLiteral("ResourceList"));
    for (const Resource *resource : resources)
        resource->save(list);
    task.appendChild(list);
}

// Reads one attribute; a missing or empty attribute keeps the field as it is.
template<typename Source>
class AttributeReader
{
public:
    // Keeps a reference to the source, which must stay alive as long as the reader is used.
    explicit AttributeReader(const Source &e) : m_e(e) {}

    // Returns true when a non-empty value was found, and touches out in that case alone. The typed
    // readers below build on this to leave their target as it was.
    bool text(const char *name, QString &out) const
    {
        const QString value = valueOf(m_e, name);
        if (value.isEmpty())
            return false;
        out = value;
        return true;
    }
    void string(const char *name, QString &target) const { text(name, target); }
    // Text that is present but is no number makes toInt give 0, so "abc" sets the field to 0 and
    // does not keep the old value.
    void integer(const char *name, int &target) const
    {
        QString v;
        if (text(name, v))
            target = v.toInt();
    }
    void unsignedInt(const char *name, unsigned int &target) const
    {
        QString v;
        if (text(name, v))
            target = v.toUInt();
    }
    void time(const char *name, unsigned int &target, unsigned int flags) const
    {
        QString v;
        if (text(name, v))
            target = VLWallTime::read(v, flags);
    }
    // The factor lets stored widths be scaled to the screen in the same step; other values use
    // 1.0.
    void real(const char *name, double &target, double factor = 1.0) const
    {
        QString v;
        if (text(name, v))
            target = v.toDouble() * factor;
    }
    // Any non-zero integer means true. The word "true" is no integer, converts to 0 and therefore
    // reads as false.
    void boolean(const char *name, bool &target) const
    {
        QString v;
        if (text(name, v))
            target = v.toInt() != 0;
    }
    // Empty parts read as 0; repeated ids are dropped so a damaged file cannot list a
    // child or a link twice.
    void ids(const char *name, QList<unsigned int> &target) const
    {
        QString v;
        if (!text(name, v))
            return;
        // The set starts with the ids already in the target, because reading adds to the list and
        // does not replace it. With 3 in the target, "3;5;5" leaves 3 and 5, in that order.
        QSet<unsigned int> seen(target.cbegin(), target.cend());
        for (const QString &part : v.split(QLatin1Char(';'), Qt::KeepEmptyParts)) {
            const unsigned int id = part.toUInt();
            if (!seen.contains(id)) {
                seen.insert(id);
                target.append(id);
            }
        }
    }

private:
    static QString valueOf(const QDomElement &e, const char *name) { return e.attribute(QLatin1String(name)); }
    static QString valueOf(const QXmlStreamAttributes &a, const char *name)
    {
        return a.value(QLatin1String(name)).toString();
    }

    const Source &m_e;
};

// Names of the task attributes, in the order the stream reader looks them up.
enum TaskAttribute {
    // The values index kTaskAttributeNames, so a new entry needs its name at the same position
    // there and a case in readTaskAttribute. AtCount must stay last, since it sizes the arrays and
    // ends the loops.
    AtResources, AtName, AtPriority, AtProgress, AtPercent, AtStart, AtFinish, AtLateStart, AtLateFinish,
    AtBaseStart, AtBaseFinish, AtEarlySlack, AtLateSlack, AtDurationSecs, AtDurationUnits, AtWork, AtCost,
    AtRemainingCost, AtBaselineCost, AtNotes, AtCriticalPath, AtCountWidth, AtFirstWidth, AtMilestone,
    AtIsToggler, AtLevel, AtID, AtParentID, AtHideID, AtDepends, AtPredecessors, AtChilds, AtUnassignedShare,
    AtGivenDuration, AtGivenStart, AtGivenFinish, AtGivenUnits, AtCount
};

// Entry i is the XML name for enum value i. Swapping two names would silently load values into the
// wrong fields.
const char *const kTaskAttributeNames[AtCount] = {
    "Resources", "Name", "Priority", "Progress", "Percent", "Start", "Finish", "LateStart", "LateFinish",
    "BaseStart", "BaseFinish", "EarlySlack", "LateSlack", "DurationSecs", "DurationUnits", "Work", "Cost",
    "RemainingCost", "BaselineCost", "Notes", "CriticalPath", "CountWidth", "FirstWidth", "Milestone",
    "IsToggler", "Level", "ID", "ParentID", "HideID", "Depends", "Predecessors", "Childs", "UnassignedShare",
    "GivenDuration", "GivenStart", "GivenFinish", "GivenUnits"};

// The attribute's index, or -1; tries `hint` (the one after the last match) first.
int taskAttributeIndex(const QStringRef &name, int hint)
{
    // When attributes arrive in table order, each is found with one comparison. The writer puts
    // the Given group after DurationUnits, so GivenDuration misses hint 15 and is found by the
    // scan at 33; the next three then match their hints.
    if (hint >= 0 && hint < AtCount && name == QLatin1String(kTaskAttributeNames[hint]))
        return hint;
    for (int i = 0; i < AtCount; ++i) {
        if (name == QLatin1String(kTaskAttributeNames[i]))
            return i;
    }
    // Unknown names end up here, and the caller skips them, so extra attributes in a file do no
    // harm to the known ones.
    return -1;
}

// As AttributeReader::ids, without a copy of the text.
void readIds(const QStringRef &text, QList<unsigned int> &target)
{
    const QVector<QStringRef> parts = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    // Short lists, nearly all of them, are checked in place rather than through a set.
    if (target.size() + parts.size() <= 16) {
        for (const QStringRef &part : parts) {
            const unsigned int id = part.toUInt();
            if (!target.contains(id))
                target.append(id);
        }
        return;
    }
    QSet<unsigned int> seen(target.cbegin(), target.cend());
    for (const QStringRef &part : parts) {
        const unsigned int id = part.toUInt();
        if (!seen.contains(id)) {
            seen.insert(id);
            target.append(id);
        }
    }
}

// A share that is no finite number from 0 up keeps the field as it was.
void readShare(const QString &text, double &share)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok && std::isfinite(value) && value >= 0.0)
        share = value;
}

// Expects a non-empty value, which parseAttributes checks first. Each conversion has to match the
// one in the template parseAttributes, or the same task would load differently from a stream and
// from a DOM element.
void readTaskAttribute(VLTaskInfo &t, int which, const QStringRef &v, double scale, unsigned int flags)
{
    switch (which) {
    case AtResources: t.resourceNames = v.toString(); break;
    case AtName: t.name = v.toString(); break;
    case AtPriority: t.priority = v.toInt(); break;
    case AtProgress: t.progress = v.toInt(); break;
    case AtPercent: t.percent = v.toDouble(); break;
    case AtStart: t.start = VLWallTime::read(v, flags); break;
    case AtFinish: t.finish = VLWallTime::read(v, flags); break;
    case AtLateStart: t.lateStart = VLWallTime::read(v, flags); break;
    case AtLateFinish: t.lateFinish = VLWallTime::read(v, flags); break;
    case AtBaseStart: t.baseStart = VLWallTime::read(v, flags); break;
    case AtBaseFinish: t.baseFinish = VLWallTime::read(v, flags); break;
    case AtEarlySlack: t.earlySlack = v.toString(); break;
    case AtLateSlack: t.lateSlack = v.toString(); break;
    case AtDurationSecs: t.durationSecs = v.toUInt(); break;
    case AtDurationUnits: t.durationUnits = v.toUInt(); break;
    case AtWork: t.work = v.toDouble(); break;
    case AtCost: t.cost = v.toDouble(); break;
    case AtRemainingCost: t.remainingCost = v.toDouble(); break;
    case AtBaselineCost: t.baselineCost = v.toString(); break;
    case AtNotes: t.notes = v.toString(); break;
    case AtCriticalPath: t.criticalPath = v.toInt() != 0; break;
    case AtCountWidth: t.countWidth = v.toDouble() * scale; break;
    case AtFirstWidth: t.firstWidth = v.toDouble() * scale; break;
    case AtMilestone: t.milestone = v.toInt() != 0; break;
    case AtIsToggler: t.isToggler = v.toInt() != 0; break;
    case AtLevel: t.level = v.toInt(); break;
    case AtID: t.id = v.toUInt(); break;
    case AtParentID: t.parentId = v.toUInt(); break;
    case AtHideID: t.hideId = v.toUInt(); break;
    case AtDepends: readIds(v, t.dependIds); break;
    case AtPredecessors: readIds(v, t.dependOnIds); break;
    case AtChilds: readIds(v, t.childIds); break;
    case AtUnassignedShare: readShare(v.toString(), t.microUnassignedShare); break;
    case AtGivenDuration: t.givenDurationSecs = v.toUInt(); break;
    case AtGivenStart: t.givenStart = VLWallTime::read(v, flags); break;
    case AtGivenFinish: t.givenFinish = VLWallTime::read(v, flags); break;
    case AtGivenUnits: t.givenUnits = v.toUInt(); break;
    default: break;
    }
}

// One pass over the stream's attributes in place of a lookup per field; the first of a
// repeated name wins and an empty value keeps the field, as with the lookups. The fields are
// set in the lookup order so that the id lists fill the same way.
void parseAttributes(VLTaskInfo &t, const QXmlStreamAttributes &a, unsigned int flags)
{
    // These are views into the attributes' own text, not copies, so they are valid just while the
    // attribute list lives.
    QStringRef values[AtCount];
    bool seen[AtCount] = {};
    int hint = 0;
    for (const QXmlStreamAttribute &attribute : a) {
        const int which = taskAttributeIndex(attribute.qualifiedName(), hint);
        if (which < 0)
            continue;
        // After the last table entry the hint equals AtCount, which taskAttributeIndex rejects
        // before indexing and answers with a full scan.
        hint = which + 1;
        // The first occurrence counts even when its value is empty; a later one with text is then
        // ignored and the field keeps its value.
        if (!seen[which]) {
            seen[which] = true;
            values[which] = attribute.value();
        }
    }
    const double scale = UnitUtil::dpiScale96();
    // Walks the table and not the file, so the order of attributes in the file has no effect on
    // the order in which fields are set.
    for (int which = 0; which < AtCount; ++which) {
        if (!values[which].isEmpty())
            readTaskAttribute(t, which, values[which], scale, flags);
    }
}

// Serves the DOM element. For stream attributes the compiler prefers the plain function above, so
// a new attribute must be added to both.
template<typename Source>
void parseAttributes(VLTaskInfo &t, const Source &e, unsigned int flags)
{
    const AttributeReader<Source> r(e);
    const double scale = UnitUtil::dpiScale96();
    r.string("Resources", t.resourceNames);
    r.string("Name", t.name);
    r.integer("Priority", t.priority);
    r.integer("Progress", t.progress);
    r.real("Percent", t.percent);
    r.time("Start", t.start, flags);
    r.time("Finish", t.finish, flags);
    r.time("LateStart", t.lateStart, flags);
    r.time("LateFinish", t.lateFinish, flags);
    r.time("BaseStart", t.baseStart, flags);
    r.time("BaseFinish", t.baseFinish, flags);
    r.string("EarlySlack", t.earlySlack);
    r.string("LateSlack", t.lateSlack);
    r.unsignedInt("DurationSecs", t.durationSecs);
    r.unsignedInt("DurationUnits", t.durationUnits);
    r.real("Work", t.work);
    r.real("Cost", t.cost);
    r.real("RemainingCost", t.remainingCost);
    r.string("BaselineCost", t.baselineCost);
    r.string("Notes", t.notes);
    r.boolean("CriticalPath", t.criticalPath);
    r.real("CountWidth", t.countWidth, scale);
    r.real("FirstWidth", t.firstWidth, scale);
    r.boolean("Milestone", t.milestone);
    r.boolean("IsToggler", t.isToggler);
    r.integer("Level", t.level);
    r.unsignedInt("ID", t.id);
    r.unsignedInt("ParentID", t.parentId);
    r.unsignedInt("HideID", t.hideId);
    r.ids("Depends", t.dependIds);
    r.ids("Predecessors", t.dependOnIds);
    r.ids("Childs", t.childIds);
    // The share goes through text first, because the plain real reader would accept negative or
    // non-finite numbers that readShare turns away.
    QString share;
    if (r.text("UnassignedShare", share))
        readShare(share, t.microUnassignedShare);
    r.unsignedInt("GivenDuration", t.givenDurationSecs);
    r.time("GivenStart", t.givenStart, flags);
    r.time("GivenFinish", t.givenFinish, flags);
    r.unsignedInt("GivenUnits", t.givenUnits);
}

// Changes just the font properties whose attributes are present, so the caller's font supplies the
// rest.
template<typename Source>
void parseFormat(QFont &font, const Source &e)
{
    const AttributeReader<Source> r(e);
    QString v;
    if (r.text("Family", v))
        font.setFamily(v);
    // Qt does not accept point sizes of 0 or less, so such a size, or one that is no number,
    // leaves the font's size alone.
    if (r.text("PointSize", v) && v.toInt() > 0)
        font.setPointSize(v.toInt());
    if (r.text("Bold", v))
        font.setWeight(v.toInt() != 0 ? QFont::Bold : QFont::Normal);
    if (r.text("Italic", v))
        font.setItalic(v.toInt() != 0);
    if (r.text("Underline", v))
        font.setUnderline(v.toInt() != 0);
    if (r.text("StrikeOut", v))
        font.setStrikeOut(v.toInt() != 0);
}

// Replaces the task's resources with those in the list. Each child element becomes a resource
// whatever its tag, and the list holds the new objects as raw pointers.
void parseResources(VLTaskInfo &t, const QDomElement &list)
{
    t.clearResources();
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        auto *resource = new Resource;
        resource->parse(e);
        t.resourceList.append(resource);
    }
}

} // namespace

// Decides whether a task gets saved at all. Dates, costs, notes and the parent id are not looked
// at, so a task with nothing but notes counts as empty, while a non-zero id is enough to make it
// count as filled.
bool VLTaskInfo::isEmpty() const
{
    return priority == 0 && progress == 0 && durationSecs == 0 && resourceNames.isEmpty() && name.isEmpty()
           && !milestone && !isToggler && childIds.isEmpty() && dependIds.isEmpty() && dependOnIds.isEmpty()
           && level <= 0 && id == 0;
}

// An empty task adds nothing to the parent. The element is attached last, once its attributes and
// children are complete.
void VLTaskInfo::saveTo(QDomElement &parent, unsigned int version) const
{
    if (isEmpty())
        return;
    QDomElement e = parent.ownerDocument().createElement(QStringLiteral("Task"));
    DomSink sink{e};
    saveAttributes(*this, sink, version);
    saveChildren(e, version);
    parent.appendChild(e);
}

// Leaves the Task element open on the stream, so after true the caller still has to write the
// child elements and the end tag. The children are collected in the given DOM element, not
// streamed here. After false nothing was written, and an end tag would close the wrong element.
bool VLTaskInfo::saveStart(QXmlStreamWriter &out, QDomElement &children, unsigned int version) const
{
    if (isEmpty())
        return false;
    out.writeStartElement(QStringLiteral("Task"));
    StreamSink sink{out};
    saveAttributes(*this, sink, version);
    saveChildren(children, version);
    return true;
}

// Used by both ways of saving, so a task has the same child elements in either. Reading goes by
// tag name and does not rely on this order.
void VLTaskInfo::saveChildren(QDomElement &e, unsigned int version) const
{
    saveFormat(font, e);
    hyperlinkSheet.saveTo(e, version);
    saveResources(resourceList, e);
}

// Fields without an attribute keep their values and ids are added to the existing lists, so a
// freshly made task is the natural target. The result is true whatever was found.
bool VLTaskInfo::parse(const QDomElement &task, unsigned int version)
{
    parseAttributes(*this, task, version);
    parseChildren(task, version);
    return true;
}

// Counterpart of saveStart: the attributes come from the stream and the child elements from a
// separate DOM element.
bool VLTaskInfo::parse(const QXmlStreamAttributes &attributes, const QDomElement &children, unsigned int version)
{
    parseAttributes(*this, attributes, version);
    parseChildren(children, version);
    return true;
}

// Reads a Format element straight from the stream, with no DOM element built for it. The leading
// :: is needed because this method's name hides the free function.
void VLTaskInfo::parseFormat(const QXmlStreamAttributes &format)
{
    ::parseFormat(font, format);
}

// Tags are turned into integer quarks so that a switch can pick the handler. Unknown tags are
// skipped, and a missing child element leaves its part of the task unchanged.
void VLTaskInfo::parseChildren(const QDomElement &task, unsigned int version)
{
    for (QDomElement child = task.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        switch (QuarkManager::quarkFromString(child.tagName())) {
        case QkFormat:
            ::parseFormat(font, child);
            break;
        case QkHyperlinks:
            // Cleared first so that the links in the file replace those already held.
            hyperlinkSheet.clear();
            hyperlinkSheet.parse(child, version);
            break;
        case QkResourceList:
            parseResources(*this, child);
            break;
        default:
            break;
        }
    }
}

namespace {

// Reads a snapshot list front to back; reading past the end gives a default value, so a
// short (damaged) snapshot cannot read out of bounds.
template<typename T>
class SnapshotReader
{
public:
    explicit SnapshotReader(const QVector<T> &values) : m_values(values) {}
    // The position moves on even past the end, so position() tells how many values were asked for,
    // not how many existed.
    T next() { return m_pos < m_values.size() ? m_values.at(m_pos++) : (++m_pos, T()); }
    // A count taken from the snapshot, bounded by what is left in it.
    int count()
    {
        const int n = int(next());
        // With 10 values, 4 of them read including the count itself, a stored count of 50 becomes
        // 6 and a negative one becomes 0. This keeps a damaged count from driving a huge loop.
        return qBound(0, n, qMax(0, int(m_values.size()) - m_pos));
    }
    int position() const { return m_pos; }

private:
    // A reference, so the list must not go away or change while it is being read.
    const QVector<T> &m_values;
    int m_pos = 0;
};

// Writes the length before the ids, so 4 and 9 become 2, 4, 9 and the restore knows where the list
// ends. Ids too large for an int turn negative here and get their old value back through the cast
// to unsigned.
void appendIds(QVector<int> &ints, const QList<unsigned int> &ids)
{
    ints.append(ids.size());
    for (unsigned int id : ids)
        ints.append(int(id));
}

// One count, then five ints for each resource. The doubles and texts of the resources carry no
// count of their own and rely on this one.
void snapshotResourceInts(QVector<int> &ints, const QList<Resource *> &resources)
{
    ints.append(resources.size());
    for (const Resource *r : resources)
        ints << r->id << r->type << r->costUnit << r->overtimeUnit << int(r->workSecs);
}

// Layout: seven font and flag values, three id lists, the resources, then 18 scalars. A task
// without links or resources takes 7 + 4 + 18 = 29 ints, the 4 being zero counts; one resource
// makes it 34. Any change here needs the same change in the restore functions.
void snapshotInts(const VLTaskInfo &t, QVector<int> &ints)
{
    ints << t.font.pointSize() << (isBold(t.font) ? 1 : 0) << (t.font.style() != QFont::StyleNormal ? 1 : 0)
         << (t.font.underline() ? 1 : 0) << (t.font.strikeOut() ? 1 : 0) << (t.milestone ? 1 : 0)
         << (t.isToggler ? 1 : 0);
    appendIds(ints, t.dependIds);
    appendIds(ints, t.dependOnIds);
    appendIds(ints, t.childIds);
    snapshotResourceInts(ints, t.resourceList);
    ints << int(t.start) << int(t.finish) << int(t.lateStart) << int(t.lateFinish) << int(t.baseStart)
         << int(t.baseFinish) << int(t.durationSecs) << int(t.durationUnits) << t.priority << t.progress
         << int(t.id) << t.level << int(t.parentId) << int(t.hideId) << int(t.givenDurationSecs)
         << int(t.givenStart) << int(t.givenFinish) << int(t.givenUnits);
}

// Four values for each resource come first, then ten for the task. Widths are stored as they are,
// without the scaling used in the XML.
void snapshotDoubles(const VLTaskInfo &t, QVector<double> &doubles)
{
    for (const Resource *r : t.resourceList)
        doubles << r->units << r->cost << r->overtimeCost << r->costPer;
    doubles << t.percent << t.beginPoint.x() << t.beginPoint.y() << t.endPoint.x() << t.endPoint.y()
            << t.countWidth << t.firstWidth << t.cost << t.work << t.remainingCost;
}

// The font family has to come first, because setUndoVal takes it before anything else; resource
// names follow, and the task's own six texts close the list.
void snapshotTexts(const VLTaskInfo &t, QVector<QString> &texts)
{
    texts << t.font.family();
    for (const Resource *r : t.resourceList)
        texts << r->name;
    texts << t.earlySlack << t.lateSlack << t.resourceNames << t.baselineCost << t.notes << t.name;
}

void restoreFont(QFont &font, SnapshotReader<int> &ints, const QString &family)
{
    font.setFamily(family);
    // Read before it is tested, so the reader moves on even when the size is not usable and the
    // values after it stay aligned.
    const int size = ints.next();
    if (size > 0)
        font.setPointSize(size);
    font.setWeight(ints.next() != 0 ? QFont::Bold : QFont::Normal);
    font.setItalic(ints.next() != 0);
    font.setUnderline(ints.next() != 0);
    font.setStrikeOut(ints.next() != 0);
}

// The lists are emptied first and each id goes in at the current end, which keeps the stored
// order. Each loop takes its count once, then that many ids.
void restoreLinks(VLTaskInfo &t, SnapshotReader<int> &ints)
{
    t.dependIds.clear();
    for (int n = ints.count(); n > 0; --n)
        t.insertDependID(t.dependIds.size(), unsigned(ints.next()));
    t.dependOnIds.clear();
    for (int n = ints.count(); n > 0; --n)
        t.dependOnIds.append(unsigned(ints.next()));
    t.childIds.clear();
    for (int n = ints.count(); n > 0; --n)
        t.insertTaskChildID(t.childIds.size(), unsigned(ints.next()));
}

// All three readers advance together: two resources use up 10 ints, 8 doubles and 2 texts after
// the count. Reading one value too few would shift everything restored after it.
void restoreResources(VLTaskInfo &t, SnapshotReader<int> &ints, SnapshotReader<double> &doubles,
                      SnapshotReader<QString> &texts)
{
    t.clearResources();
    for (int n = ints.count(); n > 0; --n) {
        auto *r = new Resource;
        r->id = ints.next();
        r->type = ints.next();
        r->costUnit = ints.next();
        r->overtimeUnit = ints.next();
        r->workSecs = unsigned(ints.next());
        r->units = doubles.next();
        r->cost = doubles.next();
        r->overtimeCost = doubles.next();
        r->costPer = doubles.next();
        r->name = texts.next();
        t.resourceList.append(r);
    }
}

// Must run after restoreResources, since the task's own numbers and texts lie behind those of the
// resources in all three lists.
void restoreScalars(VLTaskInfo &t, SnapshotReader<int> &ints, SnapshotReader<double> &doubles,
                    SnapshotReader<QString> &texts)
{
    t.start = unsigned(ints.next());
    t.finish = unsigned(ints.next());
    t.lateStart = unsigned(ints.next());
    t.lateFinish = unsigned(ints.next());
    t.baseStart = unsigned(ints.next());
    t.baseFinish = unsigned(ints.next());
    t.durationSecs = unsigned(ints.next());
    t.durationUnits = unsigned(ints.next());
    t.priority = ints.next();
    t.progress = ints.next();
    t.id = unsigned(ints.next());
    t.level = ints.next();
    t.parentId = unsigned(ints.next());
    t.hideId = unsigned(ints.next());
    t.givenDurationSecs = unsigned(ints.next());
    t.givenStart = unsigned(ints.next());
    t.givenFinish = unsigned(ints.next());
    t.givenUnits = unsigned(ints.next());

    t.setPercent(doubles.next());
    // The coordinates are read into variables first because C++ does not fix the order in which
    // arguments are evaluated; two next() calls inside QPointF could swap x and y.
    const double bx = doubles.next();
    const double by = doubles.next();
    t.beginPoint = QPointF(bx, by);
    const double ex = doubles.next();
    const double ey = doubles.next();
    t.endPoint = QPointF(ex, ey);
    t.countWidth = doubles.next();
    t.firstWidth = doubles.next();
    t.cost = doubles.next();
    t.work = doubles.next();
    t.remainingCost = doubles.next();

    t.earlySlack = texts.next();
    t.lateSlack = texts.next();
    t.resourceNames = texts.next();
    t.baselineCost = texts.next();
    t.notes = texts.next();
    t.name = texts.next();
}

} // namespace

// Values are appended and the lists are not cleared here, while setUndoVal reads from the front,
// so the item should come with empty lists. The critical path flag, the hyperlinks and the
// unassigned share are not part of the snapshot.
void VLTaskInfo::getUndoVal(UndoItemData *item) const
{
    if (!item)
        return;
    item->id = id;
    snapshotTexts(*this, item->stringValues);
    snapshotInts(*this, item->intValues);
    snapshotDoubles(*this, item->doubleValues);
}

// Returns the number of ints asked for, or -1 without an item. For the 29-int task above that is
// 29; a result larger than the list's size means the list was too short and defaults filled the
// gap.
int VLTaskInfo::setUndoVal(UndoItemData *item)
{
    if (!item)
        return -1;
    SnapshotReader<int> ints(item->intValues);
    SnapshotReader<double> doubles(item->doubleValues);
    SnapshotReader<QString> texts(item->stringValues);
    // The calls from here on follow the snapshot's layout and cannot be reordered, because each
    // one starts where the previous one left the shared readers.
    restoreFont(font, ints, texts.next());
    milestone = ints.next() == 1;
    isToggler = ints.next() == 1;
    restoreLinks(*this, ints);
    restoreResources(*this, ints, doubles, texts);
    restoreScalars(*this, ints, doubles, texts);
    return ints.position();
}
