/*
 * Writes a plan as a .vlpx archive, reads one back, and manages the names and lifetime of autosave
 * copies. Saving builds loose XML parts in a scratch folder and zips them over the target. Loading
 * unpacks into such a folder, parses document.xml into a second VLDocument, and moves the result
 * across once the whole part has parsed, so a failed parse leaves the open plan alone. Options,
 * grid, print settings, resources and calendars pass through small DOM elements, while tasks are
 * streamed one by one. A process-wide set of backup names is shared by the live documents, and
 * setFilePath is where a successful load or normal save changes the name held there.
 */
#include "vldocument.h"

#include "quarkmanager.h"
#include "resource.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "runinglog.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vlfilepathmanager.h"
#include "vlinputfile.h"
#include "vllinksanitizer.h"
#include "vltaskgraphrepair.h"
#include "vltaskinfo.h"
#include "vlsavefile.h"
#include "vltemporarydir.h"
#include "vlxmltext.h"
#include "vlwalltime.h"
#include "vlzip.h"
#include "xmlparser.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <memory>
#include <utility>

Q_LOGGING_CATEGORY(lcNativeFile, "velmora.document.file", QtWarningMsg)

namespace {

const QString kNativeSuffix = QStringLiteral(".vlpx");
const QString kDocumentPart = QStringLiteral("document.xml");
const QString kFileVersion = QStringLiteral("1.4");

// Backup names held by live documents, so two documents never share an autosave copy.
QSet<QString> &liveBackupNames()
{
    // A function-local static is built on first use, so the set exists even if a document is
    // created while other statics are still being initialised. There is no lock around it.
    static QSet<QString> names;
    return names;
}

QString asFolder(QString path)
{
    // Callers append part names directly, so the slash has to be there. An empty path would become
    // "/", the file system root, which is why ScratchFolder tests for an empty path before calling
    // this.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// A self-removing scratch folder: QTemporaryDir in our private temporary folder, where a
// crash leaves nothing for long (see VLFilePathManager::removeStaleTemporaries), or our own
// when the platform one fails.
class ScratchFolder
{
public:
    // An empty path() means that neither kind of folder could be made, and callers must check for
    // it before use. The folder goes away with this object, so it has to stay in scope until the
    // parts in it have been zipped or parsed.
    explicit ScratchFolder(bool logIt)
        : m_qt(VLFilePathManager::scratchTemplate())
    {
        if (m_qt.isValid()) {
            m_path = asFolder(m_qt.path());
            if (logIt)
                RuningLog::log(QStringLiteral("Save QTemporaryDir information.") + m_path);
        } else {
            m_own.reset(new VLTemporaryDir);
            const QString path = m_own->path();
            m_path = path.isEmpty() ? QString() : asFolder(path);
            if (logIt)
                RuningLog::log(QStringLiteral("Save templateFolder information.") + m_path);
        }
    }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_qt;
    std::unique_ptr<VLTemporaryDir> m_own;
    QString m_path;
};

bool writeXml(const QString &path, const QDomDocument &dom, bool *noSpace)
{
    // A file that does not reach commit() counts as a failure. noSpace must not be null here, and
    // it is or-ed rather than assigned, so a full disk noticed by an earlier part is still
    // reported after a later part fails for another reason.
    VLSaveFile file(path);
    if (file.open()) {
        QTextStream out(&file);
        out.setCodec("UTF-8");
        dom.save(out, 4, QDomNode::EncodingFromDocument);
        out.flush();
        if (out.status() == QTextStream::Ok && file.commit())
            return true;
    }
    *noSpace = *noSpace || file.failure() == VLSaveFile::NoSpace;
    return false;
}

QDomDocument newXmlDocument()
{
    // The declaration is a real node because writeXml saves with EncodingFromDocument, which takes
    // the encoding from this instruction.
    QDomDocument dom;
    dom.appendChild(dom.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    return dom;
}

bool writeEmptyPart(const QString &path, const QString &rootName, bool *noSpace)
{
    QDomDocument dom = newXmlDocument();
    dom.appendChild(dom.createElement(rootName));
    return writeXml(path, dom, noSpace);
}

// --- Writing "document.xml".

void addOption(QDomElement &options, const QString &name, const QString &value)
{
    QDomElement element = options.ownerDocument().createElement(name);
    element.setAttribute(QStringLiteral("V"), value);
    options.appendChild(element);
}

QString joinDayTimes(const QList<VLDayTime *> &periods, bool starts)
{
    // Starts and finishes go out as two parallel lists that are matched by index on reading.
    // Periods of 28800 to 43200 and 46800 to 61200 give "28800;46800" for the starts and
    // "43200;61200" for the finishes.
    QStringList parts;
    for (const VLDayTime *period : periods)
        parts.append(QString::number(starts ? period->startSecs : period->finishSecs));
    return parts.join(QLatin1Char(';'));
}

void writeGanttOption(const VLDocument &doc, QDomElement &root, unsigned int flags)
{
    QDomElement options = root.ownerDocument().createElement(QStringLiteral("GanttOption"));
    // One flag per day in array order, so the default week is written as "1;1;1;1;1;0;0".
    QStringList days;
    for (bool working : doc.workDays)
        days.append(working ? QStringLiteral("1") : QStringLiteral("0"));
    addOption(options, QStringLiteral("WorkDay"), days.join(QLatin1Char(';')));
    addOption(options, QStringLiteral("MajorUnit"), QString::number(doc.majorUnit));
    addOption(options, QStringLiteral("MinorUnit"), QString::number(doc.minorUnit));
    addOption(options, QStringLiteral("ProjectUnit"), QString::number(doc.projectUnit));
    addOption(options, QStringLiteral("BaselineCost"), QString::number(doc.baselineCost, 'g', 6));
    addOption(options, QStringLiteral("StartDate"), VLWallTime::text(doc.startDate, flags));
    addOption(options, QStringLiteral("FinishDate"), VLWallTime::text(doc.finishDate, flags));
    // StartTime has to come before FinishTime: the reader creates a period for each start and then
    // fills in the finishes by index, so finishes met first would find no periods to go to.
    addOption(options, QStringLiteral("StartTime"), joinDayTimes(doc.dayTimeList, true));
    addOption(options, QStringLiteral("FinishTime"), joinDayTimes(doc.dayTimeList, false));
    addOption(options, QStringLiteral("UnitWidth"), QString::number(doc.unitWidth));
    addOption(options, QStringLiteral("AutoZoom"), doc.autoZoom ? QStringLiteral("1") : QStringLiteral("0"));
    addOption(options, QStringLiteral("Auto"), doc.autoPercent ? QStringLiteral("1") : QStringLiteral("0"));
    addOption(options, QStringLiteral("ThemeIndex"), QString::number(doc.themeIndex));
    root.appendChild(options);
}

void writeGrid(const VLDocument &doc, QDomElement &root)
{
    QDomElement grid = root.ownerDocument().createElement(QStringLiteral("RowColumn"));
    doc.rowColumnData->save(grid);
    root.appendChild(grid);
}

void writePrintConfig(const VLDocument &doc, QDomElement &root)
{
    QDomElement printCfg = root.ownerDocument().createElement(QStringLiteral("PrintCfg"));
    doc.printConfig.saveTo(printCfg);
    root.appendChild(printCfg);
}

void writeCalendars(const VLDocument &doc, QDomElement &root, unsigned int flags)
{
    // With no element written, the reader leaves its calendars flag unset, and the document that
    // loads the file keeps the calendars it already has.
    if (doc.calendarList.isEmpty())
        return;
    QDomElement list = root.ownerDocument().createElement(QStringLiteral("CdCalendarList"));
    for (VLCalendar *calendar : doc.calendarList)
        calendar->saveTo(list, flags);
    root.appendChild(list);
}

// --- Reading "document.xml".

// Values from a file are bounded so that a damaged one cannot make widths or unit sums overflow.
constexpr unsigned int kMaxTimeUnit = UnitMinute;
constexpr unsigned int kMaxUnitWidth = 10000;
constexpr unsigned int kSecsPerDay = 86400;

unsigned int readUnsigned(const QString &text)
{
    // Text that is not a plain number, is negative or does not fit gives 0: "abc", "-5" and
    // "4294967296" all do. Callers then apply their own bounds to that 0.
    bool ok = false;
    const unsigned int value = text.toUInt(&ok);
    return ok ? value : 0;
}

void readWorkDays(VLDocument &doc, const QString &text)
{
    // A short list changes the leading days and leaves the others as they were: "0;1" sets two
    // days and keeps five. Entries past the seventh are ignored, and text other than exactly "1"
    // means a day off.
    const QStringList parts = text.split(QLatin1Char(';'));
    for (int day = 0; day < 7 && day < parts.size(); ++day)
        doc.workDays[day] = parts.at(day) == QLatin1String("1");
}

void readStartTimes(VLDocument &doc, const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    // Periods are appended, so the list must be empty beforehand; prepareScratch sees to that. The
    // finish of 43200 seconds, noon, is provisional and stays when FinishTime has no entry at the
    // same index.
    for (const QString &part : parts)
        doc.dayTimeList.append(new VLDayTime(qMin(readUnsigned(part), kSecsPerDay), 43200));
}

void readFinishTimes(VLDocument &doc, const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    // Finishes without a matching start are dropped. With starts "28800;46800" and finishes
    // "43200", the second period keeps its provisional finish of 43200.
    for (int i = 0; i < parts.size() && i < doc.dayTimeList.size(); ++i)
        doc.dayTimeList[i]->finishSecs = qMin(readUnsigned(parts.at(i)), kSecsPerDay);
}

void readOption(VLDocument &doc, unsigned int id, const QString &value, unsigned int flags)
{
    // The id comes from the element's tag name, and an unknown one falls through to default, so
    // options this code does not know are skipped without failing the load.
    switch (id) {
    case QkWorkDay: readWorkDays(doc, value); break;
    case QkMajorUnit: doc.majorUnit = qMin(readUnsigned(value), kMaxTimeUnit); break;
    case QkMinorUnit: doc.minorUnit = qMin(readUnsigned(value), kMaxTimeUnit); break;
    case QkProjectUnit: doc.projectUnit = qMin(readUnsigned(value), kMaxTimeUnit); break;
    case QkBaselineCost: doc.baselineCost = value.toDouble(); break;
    case QkStartDate: doc.startDate = VLWallTime::read(value, flags); break;
    case QkFinishDate: doc.finishDate = VLWallTime::read(value, flags); break;
    case QkStartTime: readStartTimes(doc, value); break;
    case QkFinishTime: readFinishTimes(doc, value); break;
    // The lower bound of 1 also catches unreadable text, which arrives as 0, so the width cannot
    // become zero. A value of 25000 is cut to 10000.
    case QkUnitWidth: doc.unitWidth = int(qBound(1u, readUnsigned(value), kMaxUnitWidth)); break;
    case QkAutoZoom: doc.autoZoom = readUnsigned(value) != 0; break;
    case QkAuto: doc.autoPercent = readUnsigned(value) != 0; break;
    // Clamped to the last theme in the list: with three themes, a stored 7 becomes 2. An empty
    // list gives index 0 through the inner qMax.
    case QkThemeIndex: doc.themeIndex = int(qMin(readUnsigned(value), unsigned(qMax(0, doc.themeColorList.size() - 1)))); break;
    default: break;
    }
}

// The minor unit counts on from the major one; keep their sum a real time unit.
void boundMinorUnit(VLDocument &doc)
{
    // Under a non-zero major unit the effective unit is major + 1 + minor, which may not pass
    // kMaxTimeUnit. With a major two steps below that limit, minor may be at most 1, landing
    // exactly on it. A major at the limit forces minor to 0, and the test before the subtraction
    // keeps the unsigned arithmetic from wrapping. A major of 0 needs nothing more, as readOption
    // has already bounded minor.
    if (doc.majorUnit != 0)
        doc.minorUnit = qMin(doc.minorUnit, doc.majorUnit < kMaxTimeUnit ? kMaxTimeUnit - doc.majorUnit - 1 : 0u);
}

void readGanttOption(VLDocument &doc, const QDomElement &options, unsigned int flags)
{
    for (QDomElement child = options.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // An option with an empty value counts as absent, so the value copied in by prepareScratch
        // stands. A plan without working periods is written this way and reads back with an empty
        // period list.
        const QString value = child.attribute(QStringLiteral("V"));
        if (!value.isEmpty())
            readOption(doc, QuarkManager::quarkFromString(child.tagName()), value, flags);
    }
    // Done after the loop because the two units may come in either order, and the bound on the
    // minor one depends on the final major one.
    boundMinorUnit(doc);
}

void readCalendars(VLDocument &doc, const QDomElement &list, unsigned int version)
{
    // The file's calendars replace the whole list rather than being merged into it.
    for (VLCalendar *calendar : qAsConst(doc.calendarList))
        calendar->clear();
    qDeleteAll(doc.calendarList);
    doc.calendarList.clear();
    for (QDomElement child = list.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto *calendar = new VLCalendar;
        calendar->parse(child, version);
        doc.calendarList.append(calendar);
    }
    // The new list can be as long as the old one, and a change that keeps the length goes
    // unnoticed by the date index without this call.
    doc.calendarsChanged();
}

// Tells adoptScratch which parts the file held, so that a missing one leaves the document's own in
// place. Options, grid and print settings need no flag because the scratch document starts with
// copies of the current values.
struct PartsRead
{
    bool tasks = false;
    bool resources = false;
    bool calendars = false;
    bool cancelled = false;
};

// --- Streaming. A plan of 100,000 tasks is too big for one DOM tree: each part, and each task,
// is built as a small DOM element for its element reader or writer and streamed in or out.

constexpr int kMaxDepth = 64;

void writeDomNode(QXmlStreamWriter &out, const QDomNode &node)
{
    // Elements, CDATA and text are carried over, and other node types such as comments are
    // dropped. Attribute values and text both go through VLXmlText::carried on their way out. The
    // recursion is as deep as the element tree, which is small here because one part or one task
    // is written at a time.
    if (node.isElement()) {
        const QDomElement element = node.toElement();
        out.writeStartElement(element.tagName());
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            out.writeAttribute(attribute.name(), VLXmlText::carried(attribute.value()));
        }
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
            writeDomNode(out, child);
        out.writeEndElement();
    } else if (node.isCDATASection()) {
        out.writeCDATA(VLXmlText::carried(node.nodeValue()));
    } else if (node.isText()) {
        out.writeCharacters(VLXmlText::carried(node.nodeValue()));
    }
}

// Streams the holder's children out and empties it for the next part.
void flushChildren(QXmlStreamWriter &out, QDomElement &holder)
{
    // The first child is fetched afresh on each round because removing it detaches it from its
    // siblings, so stepping on from a removed node would end the loop early. Emptying the holder
    // also keeps memory from growing with the number of tasks.
    while (!holder.firstChild().isNull()) {
        const QDomNode child = holder.firstChild();
        writeDomNode(out, child);
        holder.removeChild(child);
    }
}

// Declared ahead because readContent and readElement call each other, one level deeper each time.
QDomElement readElement(QXmlStreamReader &in, QDomDocument &dom, int depth);

// Reads the children and text of the element the reader stands on into element, up to its end tag.
void readContent(QXmlStreamReader &in, QDomDocument &dom, QDomElement &element, int depth)
{
    while (!in.atEnd()) {
        // A nested element is consumed together with its own end tag, so an end tag seen in this
        // loop belongs to the element being filled. In <A><B/></A>, readElement takes both tokens
        // of B and the next end tag is that of A. Whitespace-only text is indentation and is
        // dropped. An XML error makes atEnd() true, which ends the loop as well.
        in.readNext();
        if (in.isStartElement())
            element.appendChild(readElement(in, dom, depth + 1));
        else if (in.isEndElement())
            break;
        else if (in.isCharacters() && !in.isWhitespace())
            element.appendChild(dom.createTextNode(in.text().toString()));
    }
}

// Reads the element the reader stands on, with its subtree, up to its end tag.
QDomElement readElement(QXmlStreamReader &in, QDomDocument &dom, int depth)
{
    QDomElement element = dom.createElement(in.qualifiedName().toString());
    // Raising an error on the reader puts it at its end, so the enclosing loops stop and
    // loadDocument later finds hasError(). An element at depth 64 is still read and one at depth
    // 65 fails, which bounds the recursion for a deeply nested file.
    if (depth > kMaxDepth) {
        in.raiseError(VLDocument::tr("elements nested too deeply"));
        return element;
    }
    // The attributes belong to the current token and must be taken before readContent moves the
    // reader on.
    const QXmlStreamAttributes attributes = in.attributes();
    for (const QXmlStreamAttribute &attribute : attributes)
        element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
    readContent(in, dom, element, depth);
    return element;
}

// Declared ahead for the same mutual recursion as in the reading pair.
void skipContent(QXmlStreamReader &in, int depth);

// Reads past the element the reader stands on, with the same depth bound as readElement.
void skipElement(QXmlStreamReader &in, int depth)
{
    if (depth > kMaxDepth) {
        in.raiseError(VLDocument::tr("elements nested too deeply"));
        return;
    }
    skipContent(in, depth);
}

void skipContent(QXmlStreamReader &in, int depth)
{
    // Must be called while the reader stands on a start tag, and leaves it on the matching end
    // tag, so the caller's loop carries on with the next sibling. Text inside is passed over.
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement())
            skipElement(in, depth + 1);
        else if (in.isEndElement())
            break;
    }
}

// Every child element of the list is one assignment, as for the element reader.
void streamResources(VLTaskInfo &task, QXmlStreamReader &in)
{
    // Cleared first, so if a task holds two resource lists, the later one replaces the earlier
    // instead of adding to it.
    task.clearResources();
    while (!in.atEnd()) {
        in.readNext();
        // This is the list's own end tag, since skipContent below has consumed that of each
        // assignment.
        if (in.isEndElement())
            break;
        if (!in.isStartElement())
            continue;
        auto *resource = new Resource;
        resource->parse(in.attributes());
        // The element's name is not checked. The attributes are parsed before skipContent, because
        // they are gone once the reader moves on.
        task.resourceList.append(resource);
        skipContent(in, 3);
    }
}

// Nearly every task repeats the format of the one before: the font read last is reused when
// both the font it started from and the attributes are the same.
class FormatMemo
{
public:
    void apply(VLTaskInfo &task, const QXmlStreamAttributes &format)
    {
        // QFont equality does not cover the resolve mask, which records the properties that were
        // set explicitly, so the mask is compared separately. On a match only the font is copied
        // over, so the shortcut relies on parseFormat changing nothing else in the task; a format
        // attribute kept outside the font would need to be remembered here as well.
        if (m_valid && task.font == m_before && task.font.resolve() == m_before.resolve() && sameAttributes(format)) {
            task.font = m_after;
            return;
        }
        m_before = task.font;
        task.parseFormat(format);
        m_after = task.font;
        // Names and values are stored as strings of their own, because the stream's attributes
        // refer to text that does not outlive the reader's position.
        m_attributes.clear();
        for (const QXmlStreamAttribute &attribute : format)
            m_attributes.append(qMakePair(attribute.qualifiedName().toString(), attribute.value().toString()));
        m_valid = true;
    }

private:
    bool sameAttributes(const QXmlStreamAttributes &format) const
    {
        // The comparison follows the order of the attributes. The same set in another order counts
        // as different, which costs one more parse but gives the same font.
        if (format.size() != m_attributes.size())
            return false;
        for (int i = 0; i < format.size(); ++i) {
            if (format.at(i).qualifiedName() != m_attributes.at(i).first
                || format.at(i).value() != m_attributes.at(i).second)
                return false;
        }
        return true;
    }

    // Keeps the first format from matching the default-constructed fonts and the empty attribute
    // list.
    bool m_valid = false;
    QFont m_before;
    QFont m_after;
    QVector<QPair<QString, QString>> m_attributes;
};

// Reads the children of the task the reader stands on. The format, on nearly every task, is
// read from the stream; the rarer children are put under a small DOM element for their readers.
QDomElement streamTaskChildren(VLTaskInfo &task, QXmlStreamReader &in, QDomDocument &dom, FormatMemo &memo)
{
    // Stays null when the task has no children beyond its format and resources, which tells the
    // caller to skip the second parse. Creating the element on demand spares an allocation for the
    // common task.
    QDomElement others;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isEndElement())
            break;
        if (!in.isStartElement())
            continue;
        if (in.qualifiedName() == QLatin1String("Format")) {
            memo.apply(task, in.attributes());
            // Moves past the end tag of Format; otherwise the loop would take it for the end of
            // the task and stop there.
            skipContent(in, 2);
            continue;
        }
        if (in.qualifiedName() == QLatin1String("ResourceList")) {
            streamResources(task, in);
            continue;
        }
        if (others.isNull())
            others = dom.createElement(QStringLiteral("Task"));
        others.appendChild(readElement(in, dom, 2));
    }
    return others;
}

// The tasks read between two reports of the reader's place in the part.
constexpr int kTasksPerReport = 2000;

// The share of the part read, in thousandths; false when the reader was told to stop.
bool reportProgress(const VLDocument &progressOf, QXmlStreamReader &in)
{
    // Without a callback there is nobody to cancel the read, so it goes on.
    if (!progressOf.readProgress)
        return true;
    const QIODevice *device = in.device();
    const qint64 size = device ? device->size() : 0;
    // The device position includes what the reader has buffered ahead, so the share is
    // approximate: 3,000,000 of 8,000,000 bytes gives 375. It is capped at 999 because
    // loadDocument reports 1000 itself after the whole part has been read. An unknown or zero size
    // gives 0.
    const int permille = size > 0 ? int(qBound<qint64>(0, device->pos() * 1000 / size, 999)) : 0;
    return progressOf.readProgress(permille);
}

// False when the read was cancelled.
bool streamTaskList(VLDocument &doc, const VLDocument &progressOf, QXmlStreamReader &in, QDomDocument &dom,
                    unsigned int version)
{
    doc.clearTaskInfoList();
    FormatMemo memo;
    int sinceReport = 0;
    // Stops at the list's end tag and equally on an XML error. The two are told apart later by
    // hasError() in loadDocument.
    while (in.readNextStartElement()) {
        // Fires on reaching tasks 2000, 4000 and so on, before that task is built. Progress goes
        // to progressOf, the document being loaded into, since the scratch document has no
        // callback of its own.
        if (++sinceReport == kTasksPerReport) {
            sinceReport = 0;
            if (!reportProgress(progressOf, in))
                return false;
        }
        auto *task = new VLTaskInfo;
        // Read before the children: a copy of the attributes still held when the reader moves
        // on would make it copy all of them again.
        task->parse(in.attributes(), QDomElement(), version);
        // Attributes and child elements are parsed in two calls. The second gets an empty
        // attribute list, so the rarer children are added to a task whose attributes have already
        // been read.
        const QDomElement others = streamTaskChildren(*task, in, dom, memo);
        if (!others.isNull())
            task->parse(QXmlStreamAttributes(), others, version);
        doc.taskInfoList.append(task);
    }
    return true;
}

PartsRead streamRootChildren(VLDocument &doc, const VLDocument &progressOf, QXmlStreamReader &in,
                             unsigned int version)
{
    PartsRead seen;
    QDomDocument dom;
    while (in.readNextStartElement()) {
        const unsigned int id = QuarkManager::quarkFromString(in.qualifiedName().toString());
        // The task list is caught before readElement, which would otherwise build the whole list
        // as one DOM tree.
        if (id == QkTaskList) {
            seen.tasks = true;
            if (!streamTaskList(doc, progressOf, in, dom, version)) {
                seen.cancelled = true;
                return seen;
            }
            continue;
        }
        // Read even when its name is unknown, because the reader has to get past the subtree to
        // reach the next part.
        const QDomElement child = readElement(in, dom, 1);
        switch (id) {
        case QkGanttOption: readGanttOption(doc, child, version); break;
        case QkResourceInfo: doc.resourceInfoData->parse(child); seen.resources = true; break;
        case QkRowColumn: doc.rowColumnData->parse(child, false); break;
        case QkPrintCfg: doc.printConfig.parse(child); break;
        case QkCdCalendarList: readCalendars(doc, child, version); seen.calendars = true; break;
        default: break;
        }
    }
    // May be incomplete after an XML error, so the caller has to check the reader before it adopts
    // anything.
    return seen;
}

// What a missing element leaves alone must survive the scratch read too.
void prepareScratch(VLDocument &scratch, const VLDocument &doc)
{
    std::copy(std::begin(doc.workDays), std::end(doc.workDays), std::begin(scratch.workDays));
    scratch.majorUnit = doc.majorUnit;
    scratch.minorUnit = doc.minorUnit;
    scratch.projectUnit = doc.projectUnit;
    scratch.baselineCost = doc.baselineCost;
    scratch.startDate = doc.startDate;
    scratch.finishDate = doc.finishDate;
    scratch.unitWidth = doc.unitWidth;
    scratch.autoZoom = doc.autoZoom;
    scratch.autoPercent = doc.autoPercent;
    scratch.themeIndex = doc.themeIndex;
    scratch.docGuid = doc.docGuid;
    scratch.printConfig = doc.printConfig;
    // Working periods are not copied, since readStartTimes appends and copied ones would be
    // doubled.
    scratch.clearDayTimes();
    RowColumnData *grid = scratch.rowColumnData;
    grid->rowHeightList = doc.rowColumnData->rowHeightList;
    grid->clearColDataList();
    // The columns are cloned, not shared: adoptScratch swaps the two grid objects, and the old one
    // goes with the scratch document, so shared pointers would end up owned twice.
    for (const RowColumnData::ColumnData *column : qAsConst(doc.rowColumnData->columnDataList)) {
        auto *copy = new RowColumnData::ColumnData;
        RowColumnData::oldToNewColValue(column, copy);
        grid->columnDataList.append(copy);
    }
}

// Moves what was read into doc; the scratch document then owns, and deletes, the old parts.
void adoptScratch(VLDocument &doc, VLDocument &scratch, const PartsRead &seen)
{
    std::copy(std::begin(scratch.workDays), std::end(scratch.workDays), std::begin(doc.workDays));
    doc.majorUnit = scratch.majorUnit;
    doc.minorUnit = scratch.minorUnit;
    doc.projectUnit = scratch.projectUnit;
    doc.baselineCost = scratch.baselineCost;
    doc.startDate = scratch.startDate;
    doc.finishDate = scratch.finishDate;
    doc.unitWidth = scratch.unitWidth;
    doc.autoZoom = scratch.autoZoom;
    doc.autoPercent = scratch.autoPercent;
    doc.themeIndex = scratch.themeIndex;
    doc.docGuid = scratch.docGuid;
    doc.printConfig = scratch.printConfig;
    doc.dayTimeList.swap(scratch.dayTimeList);
    std::swap(doc.rowColumnData, scratch.rowColumnData);
    // The grids have changed owners, so both back pointers must follow. Left alone, the adopted
    // grid would point at the scratch document, which is destroyed when loadDocument returns.
    doc.rowColumnData->document = &doc;
    scratch.rowColumnData->document = &scratch;
    // A file without a task list leaves the document's current tasks in place.
    if (seen.tasks)
        doc.taskInfoList.swap(scratch.taskInfoList);
    // Done whether or not tasks were read, because the swapped grid brings its own row heights and
    // the index depends on those too.
    doc.invalidateRowIndex();
    if (seen.resources) {
        std::swap(doc.resourceInfoData, scratch.resourceInfoData);
        doc.resourceInfoData->document = &doc;
        scratch.resourceInfoData->document = &scratch;
    }
    // The swap may keep the list's length, so the date index has to be told explicitly.
    if (seen.calendars) {
        doc.calendarList.swap(scratch.calendarList);
        doc.calendarsChanged();
    }
}

// The parts the readers use; media and relationships are left packed.
VLZip::Rules nativeParts()
{
    // The page part is unpacked because loadStructure and loadStructureFromVLDX require it, though
    // its content is not used for the plan. The size limit is left to the caller.
    VLZip::Rules rules;
    rules.parts = QStringList{kDocumentPart, QStringLiteral("page/page.xml")};
    return rules;
}

bool hasNativeSuffix(const QString &path)
{
    // The comparison is case-sensitive, so "plan.VLPX" does not count as a native file.
    return path.endsWith(kNativeSuffix);
}

} // namespace

bool VLDocument::save(const QString &path)
{
    // The suffix picks the format. A document without a file, saved with an empty path, has an
    // empty target, matches neither suffix and ends in the error below.
    const QString target = path.isEmpty() ? filePath : path;
    if (hasNativeSuffix(target))
        return saveTo(target, false, true);
    if (target.endsWith(QLatin1String(".xml")))
        return saveXml(target, false, true);
    fileError = tr("Cannot save \"%1\": only .vlpx and .xml files can be written.").arg(target);
    return false;
}

bool VLDocument::saveToVLGT(const QString &path, bool isBackup, bool setPath)
{
    return saveTo(path.isEmpty() ? filePath : path, isBackup, setPath);
}

bool VLDocument::saveTo(const QString &path, bool isBackup, bool setPath)
{
    // A target that cannot be replaced is refused before any work is done.
    const QString refusal = VLSaveFile::checkTarget(path);
    if (!refusal.isEmpty()) {
        fileError = refusal;
        return false;
    }
    // Lives until the function returns, so the parts are still there when VLZip reads them, and
    // they are removed on the failure paths too.
    const ScratchFolder scratch(true);
    const QString folder = scratch.path();
    if (folder.isEmpty()) {
        fileError = tr("Cannot save \"%1\": no temporary folder could be made.").arg(path);
        return false;
    }
    QDir dir(folder);
    // A failure to make the media folder is only logged, as nothing is written into it here. If
    // page or rels is missing, writing the part inside it fails below and stops the save.
    if (!dir.mkdir(QStringLiteral("media")))
        RuningLog::log(QStringLiteral("Create Folder Failed.") + folder + QStringLiteral("media"));
    dir.mkdir(QStringLiteral("page"));
    dir.mkdir(QStringLiteral("rels"));
    bool noSpace = false;
    // Cleared so that a reason found after a failed part comes from this save and not from an
    // earlier one.
    fileError.clear();
    // The parts are written in turn and the first failure stops the rest. A backup passes filePath
    // along, so the copy records which file it belongs to; an ordinary save passes an empty string
    // and the attribute is left out.
    if (!writeEmptyPart(folder + QStringLiteral("page/page.xml"), QStringLiteral("Page"), &noSpace)
        || !writeEmptyPart(folder + QStringLiteral("rels/page_rels.xml"), QStringLiteral("Relationships"), &noSpace)
        || !saveDocument(folder, &noSpace, isBackup ? filePath : QString())) {
        // The part that failed says why; without its reason the message would name none.
        const QString why = fileError;
        // A full disk takes precedence, since the user can act on it. Next comes the reason given
        // by saveDocument, and a general message is the last resort.
        fileError = noSpace
                        ? tr("Cannot save \"%1\": there is no space left in the temporary folder \"%2\".").arg(path, folder)
                    : why.isEmpty() ? tr("Cannot save \"%1\": the temporary parts could not be written.").arg(path)
                                    : tr("Cannot save \"%1\": the temporary parts could not be written: %2").arg(path, why);
        return false;
    }
    QString zipError;
    if (!VLZip::zip(path, dir, &zipError)) {
        fileError = zipError;
        qCWarning(lcNativeFile) << "zip failed" << path << zipError;
        return false;
    }
    // A backup leaves path, name and modified flag alone: the user's file is still out of date and
    // later autosaves must go on. After an ordinary save, setFilePath also drops the autosave copy
    // this document owns, which is why it waits until the archive has been written.
    if (!isBackup) {
        if (setPath)
            setFilePath(path, QString());
        isModified = false;
    }
    fileError.clear();
    return true;
}

namespace {
// The resources an imported file assigned to its project summary, each as "=" and its
// percent-encoded name ("=" alone for none), joined by commas.
QString summaryAssignmentsText(const QStringList &names)
{
    // Two assignments, one empty and one to "Crew A", become "=,=Crew%20A". The leading "=" keeps
    // an empty name from vanishing when the reader skips empty parts, and encoding turns a comma
    // inside a name into %2C, so it cannot be mistaken for a separator.
    QStringList parts;
    for (const QString &name : names)
        parts.append(QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(VLXmlText::carried(name))));
    return parts.join(QLatin1Char(','));
}

QStringList readSummaryAssignments(const QString &text)
{
    // Reverses summaryAssignmentsText: "=,=Crew%20A" gives an empty name and "Crew A". Parts
    // without the leading "=" are ignored, and a missing attribute gives an empty list.
    QStringList names;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (part.startsWith(QLatin1Char('=')))
            names.append(VLXmlText::carried(QUrl::fromPercentEncoding(part.mid(1).toLatin1())));
    }
    return names;
}
// The stream writer encodes and hands on every name and value by itself; writing into a string
// and encoding it in large chunks makes saving several times faster.
constexpr int kWriteChunk = 1 << 19;

bool drainText(QString &text, VLSaveFile &file, int atLeast)
{
    // Below the threshold the text is left to grow and the call succeeds. A threshold of 0 writes
    // whatever is there, which is how the last piece gets out.
    if (text.size() < atLeast)
        return true;
    const QByteArray bytes = text.toUtf8();
    // Emptied in place, because the stream writer goes on appending to this same string. A write
    // that takes fewer bytes than it was given counts as a failure.
    text.resize(0);
    return file.write(bytes) == bytes.size();
}
} // namespace

bool VLDocument::saveDocument(const QString &folder, bool *noSpace, const QString &sourcePath)
{
    // Nothing has to be cleaned up by the caller on failure: the part is either committed at the
    // end or cancelled. fileError holds just the reason, which saveTo wraps in a message naming
    // the target.
    VLSaveFile file(asFolder(folder) + kDocumentPart);
    if (!file.open()) {
        fileError = file.errorString();
        if (noSpace)
            *noSpace = *noSpace || file.failure() == VLSaveFile::NoSpace;
        return false;
    }
    // Written by hand: the stream writer would spell the encoding in capitals.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    QXmlStreamWriter out(&text);
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(4);
    out.writeStartElement(QStringLiteral("Document"));
    out.writeAttribute(QStringLiteral("DocGuid"), docGuid);
    out.writeAttribute(QStringLiteral("Version"), kFileVersion);
    if (!sourcePath.isEmpty())
        out.writeAttribute(QStringLiteral("SourcePath"), sourcePath);
    if (!microSummaryAssignments.isEmpty())
        out.writeAttribute(QStringLiteral("SummaryAssignments"), summaryAssignmentsText(microSummaryAssignments));
    // Zero means the plan has no such figure, and leaving the attribute out reads back as 0.
    if (microMinutesPerDay)
        out.writeAttribute(QStringLiteral("FileMinutesPerDay"), QString::number(microMinutesPerDay));
    // Times are written zone-free, so the plan reads the same on a machine in another zone.
    const unsigned int flags = VLWallTime::kFlag;
    out.writeAttribute(VLWallTime::attributeName(), VLWallTime::attributeValue());
    QDomDocument dom;
    // A staging element that is never written itself. The part writers add their elements to it,
    // and flushChildren moves these into the stream, under the root element opened above.
    QDomElement holder = dom.createElement(QStringLiteral("Document"));
    dom.appendChild(holder);
    writeGanttOption(*this, holder, flags);
    flushChildren(out, holder);
    bool written = true;
    if (!taskInfoList.isEmpty()) {
        out.writeStartElement(QStringLiteral("TaskList"));
        for (const VLTaskInfo *task : qAsConst(taskInfoList)) {
            // A true result means saveStart has opened the task's element and may have left child
            // elements in the holder, so these are flushed and the element is closed here. On
            // false there is nothing to close.
            if (task->saveStart(out, holder, flags)) {
                flushChildren(out, holder);
                out.writeEndElement();
            }
            // After the first failed write the && keeps further chunks from being sent, so a gap
            // in the middle cannot be followed by later text.
            written = written && drainText(text, file, kWriteChunk);
        }
        out.writeEndElement();
    }
    resourceInfoData->save(holder);
    writeGrid(*this, holder);
    writePrintConfig(*this, holder);
    writeCalendars(*this, holder, flags);
    flushChildren(out, holder);
    out.writeEndElement();
    out.writeEndDocument();
    written = written && drainText(text, file, 0);
    // A writer error while the file itself is healthy points to the plan's text, so it gets its
    // own message. The file's errorString() would have nothing to say in this case.
    if (out.hasError() && written && file.failure() == VLSaveFile::NoFailure) {
        fileError = tr("a text of the plan could not be written as XML.");
        file.cancel();
        return false;
    }
    // commit() comes last in the condition and is reached only when the writer and the writes have
    // succeeded, so an incomplete part is not put in place. The reason is read from the file
    // before cancel().
    if (out.hasError() || !written || !file.commit()) {
        fileError = file.errorString();
        if (noSpace)
            *noSpace = *noSpace || file.failure() == VLSaveFile::NoSpace;
        file.cancel();
        return false;
    }
    return true;
}

bool VLDocument::saveBackup()
{
    if (backupName.isEmpty()) {
        fileError = tr("Cannot write an autosave copy: the document has no name.");
        return false;
    }
    // Nothing to protect, so this counts as success and no file is written. An existing copy stays
    // as it is.
    if (!isModified)
        return true;
    const QString folder = autosaveFolder();
    if (folder.isEmpty()) {
        fileError = tr("Cannot write an autosave copy: the autosave folder could not be made.");
        return false;
    }
    // With the backup flag set, saveTo ignores setPath, so filePath keeps naming the user's own
    // file.
    if (!saveToVLGT(folder + QLatin1Char('/') + backupName + kNativeSuffix, true, true))
        return false;
    // Set after a successful write, which gives removeBackupFile the right to delete the file.
    // After a failed one the previous ownership stands.
    ownsBackupCopy = true;
    return true;
}

bool VLDocument::loadFromFile(const QString &path)
{
    if (!hasNativeSuffix(path)) {
        fileError = tr("Cannot open \"%1\": it is not a .vlpx file.").arg(path);
        return false;
    }
    return loadFromVLGT(path);
}

bool VLDocument::loadFromVLGT(const QString &path, qint64 maxUnpackedBytes, bool needsPage)
{
    // A FIFO or a device is said to be one rather than missing, and is never opened.
    const QString refusal = VLInputFile::refusal(path);
    if (!refusal.isEmpty()) {
        fileError = refusal;
        return false;
    }
    const ScratchFolder scratch(false);
    QString folder = scratch.path();
    if (folder.isEmpty()) {
        fileError = tr("Cannot open \"%1\": no temporary folder could be made.").arg(path);
        return false;
    }
    // Gives the callback a chance to cancel before the archive is unpacked; the next report comes
    // while the tasks are read.
    if (readProgress && !readProgress(0)) {
        fileError = tr("Cannot open \"%1\": the reading was cancelled.").arg(path);
        return false;
    }
    VLZip::Report report;
    VLZip::Rules rules = nativeParts();
    rules.maxUnpackedBytes = maxUnpackedBytes;
    if (!VLZip::unZip(path, folder, rules, &report)) {
        // A file that is no archive at all gets a plain message, and other failures, such as
        // exceeding the size limit, are described from the report.
        fileError = report.failure == VLZip::NotAnArchive
                        ? tr("Cannot open \"%1\": it is not a project file, or it is damaged.").arg(path)
                        : VLZip::describe(report, path);
        return false;
    }
    if (needsPage && !QFileInfo(folder + QStringLiteral("page/page.xml")).isFile()) {
        fileError = tr("Cannot open \"%1\": the part \"page/page.xml\" is missing.").arg(path);
        return false;
    }
    // loadDocument leaves a bare reason in fileError, and this puts the archive's path in front of
    // it.
    if (!loadDocument(folder, 0)) {
        fileError = tr("Cannot open \"%1\": %2").arg(path, fileError);
        return false;
    }
    // Reached only after a successful load, as it replaces the path and releases the autosave name
    // held for the previous file.
    setFilePath(path, QString());
    return true;
}

bool VLDocument::loadDocument(const QString &folder, unsigned int version)
{
    const QString partPath = asFolder(folder) + kDocumentPart;
    if (!QFileInfo(partPath).isFile()) {
        fileError = tr("the project part \"document.xml\" is missing.");
        return false;
    }
    QFile file(partPath);
    if (!file.open(QIODevice::ReadOnly)) {
        fileError = tr("the project part \"document.xml\" cannot be read.");
        return false;
    }
    QXmlStreamReader in(&file);
    // Prefixes are taken as part of the name and need no declaration, which is why names are
    // compared through qualifiedName() throughout.
    in.setNamespaceProcessing(false);
    if (!in.readNextStartElement()) {
        fileError = tr("the project part \"document.xml\" is not well-formed XML.");
        return false;
    }
    if (in.qualifiedName() != QLatin1String("Document")) {
        fileError = tr("\"document.xml\" holds \"%1\" rather than a project document.").arg(in.qualifiedName().toString());
        return false;
    }
    // The plan is read into this second document, so returning early from here on discards it and
    // leaves the current one as it was. After adoptScratch it holds the replaced parts and takes
    // them with it.
    VLDocument scratch;
    prepareScratch(scratch, *this);
    // The root's attributes must be collected before streaming starts, since the reader keeps them
    // only for the current token. A file without a DocGuid keeps the one prepareScratch copied
    // over.
    const QString guid = in.attributes().value(QStringLiteral("DocGuid")).toString();
    if (!guid.isEmpty())
        scratch.docGuid = guid;
    const QString sourcePath = in.attributes().value(QStringLiteral("SourcePath")).toString();
    const QStringList summaryAssignments =
        readSummaryAssignments(in.attributes().value(QStringLiteral("SummaryAssignments")).toString());
    const unsigned int fileMinutes = in.attributes().value(QStringLiteral("FileMinutesPerDay")).toUInt();
    // Files of earlier versions hold local Unix seconds and read as they always have.
    if (in.attributes().value(VLWallTime::attributeName()) == VLWallTime::attributeValue())
        version |= VLWallTime::kFlag;
    const PartsRead seen = streamRootChildren(scratch, *this, in, version);
    if (seen.cancelled) {
        fileError = tr("the reading was cancelled.");
        return false;
    }
    // Reads on past the root element, so that stray content after it is reported as an error
    // instead of being accepted.
    while (!in.atEnd())
        in.readNext();
    if (in.hasError()) {
        fileError = tr("the project part \"document.xml\" is not well-formed XML (line %1: %2).")
                        .arg(in.lineNumber())
                        .arg(in.errorString());
        return false;
    }
    // The last chance to cancel: below this the document is changed.
    if (readProgress && !readProgress(1000)) {
        fileError = tr("the reading was cancelled.");
        return false;
    }
    adoptScratch(*this, scratch, seen);
    copySourcePath = sourcePath;
    microSummaryAssignments = summaryAssignments;
    // A working day cannot exceed 24 * 60 = 1440 minutes. A value of 480 is kept, while 2000 is
    // treated as absent and becomes 0.
    microMinutesPerDay = fileMinutes <= 24 * 60 ? fileMinutes : 0;
    // A damaged file may still parse; its ids, outline, links and numbers are mended here.
    VLTaskGraphRepair::repair(*this);
    // Links the chart would refuse (a summary to a task inside it) go as well.
    VLLinkSanitizer::removeRefusedLinks(this);
    fileError.clear();
    return true;
}

bool VLDocument::loadStructure(const QString &path, qint64 maxUnpackedBytes)
{
    if (!hasNativeSuffix(path)) {
        fileError = tr("Cannot open \"%1\": it is not a .vlpx file.").arg(path);
        return false;
    }
    // The last argument makes a missing page part an error, which loadFromFile does not. On
    // success the document takes over the plan and the path like any other load.
    return loadFromVLGT(path, maxUnpackedBytes, true);
}

bool VLDocument::loadStructureFromVLDX(const QString &path)
{
    const ScratchFolder scratch(false);
    QString folder = scratch.path();
    if (folder.isEmpty() || !VLZip::unZip(path, folder, nativeParts(), nullptr))
        return false;
    // Both trees are dropped on return: this tells whether the two parts unpack and parse, and
    // takes nothing from them into the document.
    QDomDocument document;
    QDomDocument page;
    return VLFilePathManager::loadXmlFile(document, folder + kDocumentPart)
        && VLFilePathManager::loadXmlFile(page, folder + QStringLiteral("page/page.xml"));
}

void VLDocument::setFilePath(const QString &path, const QString &templatePath)
{
    filePath = path;
    this->templatePath = templatePath;
    // With a template, filePath ends up as the template's path and the path argument is not used.
    // Only the last suffix is cut from the name, so "plan.v2.vlpx" gives "plan.v2".
    if (!templatePath.isEmpty()) {
        fileName = QFileInfo(templatePath).completeBaseName();
        filePath = templatePath;
    } else {
        fileName = QFileInfo(path).completeBaseName();
    }
    // One copy per document: the copy under the old name would only mislead recovery.
    releaseBackupName();
    // filePath must be set and the old backup name released before this call, because setFileName
    // derives the new name from the path and picks none while one is still held.
    setFileName(fileName);
}

void VLDocument::setFileName(const QString &name)
{
    fileName = name;
    // A document that already holds a backup name keeps it through a change of name, so its
    // existing copy can still be found and replaced.
    if (!backupName.isEmpty())
        return;
    const QString folder = autosaveFolder();
    // A document with a file names its copies after the file's path; a new document draws a
    // random name. A copy left by a crash is never replaced by another document's: it goes only
    // when the document recovered from it is saved or the user deletes it.
    const bool ofFile = !filePath.isEmpty();
    // A file "plan.vlpx" whose path tag is 03a1f2 gives "plan_backup_03a1f2". If that is taken,
    // the loop below tries "plan_backup_03a1f2_2", then "_3" and so on.
    const QString stem = name + QStringLiteral("_backup_") + (ofFile ? pathTag(filePath) : VLFilePathManager::shortRandName());
    QString candidate = stem;
    // Count on until no live document, nor a copy left on disk, holds the name.
    for (int n = 2; liveBackupNames().contains(candidate)
                    || (!folder.isEmpty() && QFileInfo::exists(folder + QLatin1Char('/') + candidate + kNativeSuffix));
         ++n)
        candidate = stem + QLatin1Char('_') + QString::number(n);
    backupName = candidate;
    // The name is reserved but nothing has been written under it, so there is no copy this
    // document may delete yet.
    ownsBackupCopy = false;
    liveBackupNames().insert(backupName);
}

QString VLDocument::pathTag(const QString &path)
{
    // Made absolute first, so a relative and a full spelling of the same path get the same tag;
    // symbolic links are not resolved. Six hex digits are 24 bits, so two paths may share a tag,
    // and setFileName then tells the names apart by counting on.
    const QByteArray absolute = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    return QString::fromLatin1(QCryptographicHash::hash(absolute, QCryptographicHash::Sha1).toHex().left(6));
}

bool VLDocument::adoptBackupCopy(const QString &copyPath)
{
    const QString name = QFileInfo(copyPath).completeBaseName();
    // The document already holds this name, so it just takes ownership; the assignment also
    // supplies the result, true.
    if (name == backupName)
        return ownsBackupCopy = true;
    // The copy must lie directly in the autosave folder, because backupFilePath() rebuilds its
    // location from that folder and the name. From elsewhere, later saves and removals would act
    // on a different file.
    if (name.isEmpty() || liveBackupNames().contains(name) || QFileInfo(copyPath).absolutePath() != QFileInfo(autosaveFolder()).absoluteFilePath())
        return false;
    // Deletes the copy this document owned under its former name, if there was one, and frees that
    // name before the new one is registered.
    releaseBackupName();
    backupName = name;
    ownsBackupCopy = true;
    liveBackupNames().insert(backupName);
    return true;
}

bool VLDocument::copyInUse(const QString &copyPath)
{
    // Compares the name without its folder, so a file of the same name in another folder also
    // counts as in use.
    return liveBackupNames().contains(QFileInfo(copyPath).completeBaseName());
}

QString VLDocument::originalNameOfCopy(const QString &copyPath)
{
    // Copies are named "<original>_backup_<id>[_<n>]"; copies of recovered documents used to
    // add one such suffix per crash. Past the first, only suffixes whose id is one of ours
    // (day and hour, then a byte in hex; or six hex digits of the path) are taken away, so that
    // a file whose own name holds "_backup_" keeps it.
    static const QRegularExpression anySuffix(QStringLiteral("_backup_[^_]*(_\\d+)?$"));
    static const QRegularExpression ourSuffix(QStringLiteral("_backup_([0-9]{4}[0-9a-f]{1,2}|[0-9a-f]{6})(_\\d+)?$"));
    QString name = QFileInfo(copyPath).completeBaseName();
    // "plan_backup_0312a_backup_0415b" loses its last suffix here and the remaining one in the
    // loop, leaving "plan". "plan_backup_final_backup_0312a" stops at "plan_backup_final", because
    // "final" does not have the form of an id.
    name.remove(anySuffix);
    // The start must be above 0 so that a name made up of nothing but a suffix is not cut down to
    // an empty string.
    for (QRegularExpressionMatch match = ourSuffix.match(name); match.hasMatch() && match.capturedStart() > 0;
         match = ourSuffix.match(name))
        name.truncate(match.capturedStart());
    return name;
}

QString VLDocument::fileSaveName() const
{
    return QFileInfo(filePath).fileName();
}

QString VLDocument::autosaveFolder()
{
    return VLFilePathManager::configDir(QStringLiteral("autosave"));
}

QString VLDocument::backupFilePath() const
{
    // An empty result means there is no name or no folder. A non-empty one says where the copy
    // belongs, not that it exists.
    if (backupName.isEmpty())
        return QString();
    const QString folder = autosaveFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + backupName + kNativeSuffix;
}

void VLDocument::removeBackupFile()
{
    // A copy this document neither wrote nor adopted may be the remains of a crash and is left for
    // recovery.
    if (!ownsBackupCopy)
        return;
    ownsBackupCopy = false;
    const QString path = backupFilePath();
    // A failed removal is logged and not passed on, so saving or closing a document does not fail
    // because of a leftover copy.
    if (!path.isEmpty() && QFileInfo::exists(path) && !QFile::remove(path))
        qCWarning(lcNativeFile) << "cannot remove autosave copy" << path;
}

void VLDocument::releaseBackupName()
{
    // The file goes first, since its path is built from backupName, which is cleared below.
    // Calling this without a name does nothing harmful, as removing an absent entry from the set
    // has no effect.
    removeBackupFile();
    liveBackupNames().remove(backupName);
    backupName.clear();
}
