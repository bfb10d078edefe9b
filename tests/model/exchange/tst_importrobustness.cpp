/*
 * Feeds damaged project and workbook files to the importers and checks how each import ends. Most
 * tests take a sample from the data directory, change it in a repeatable way, write the result
 * into one shared temporary directory and hand the path to checkLoad. That function imports into a
 * fresh document and requires either sound invariants or an error message with an untouched
 * document. The workbook part tests first rebuild the archive around one altered part. The
 * shared-string index test differs: it unpacks the workbook, calls the sheet parser directly and
 * compares the text and the error message exactly.
 */
#include "docinvariants.h"
#include "testsupport.h"
#include "vldocument.h"
#include "xlsdataengine.h"
#include "xlsxdataengine.h"

#include <KZip>

#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace TestSupport;

// Damaged and hostile Microsoft Project XML files and Excel workbooks: each import either gives a
// consistent document or fails with a message and leaves the document as it was. Every mutation
// is a fixed function of its index.
class tst_ImportRobustness : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest runs a slot ending in _data first and then calls the slot of the same name once for
    // each row it added, so the two names must stay in step.
    void xmlFlippedBytes_data();
    void xmlFlippedBytes();
    void xmlTruncated();
    void xmlElementMutations_data();
    void xmlElementMutations();
    void xmlHostileValues_data();
    void xmlHostileValues();
    void xmlDeepNestingAndManyTasks();
    void xlsxArchiveDamage();
    void xlsxPartMutations_data();
    void xlsxPartMutations();
    void sharedStringIndexForms_data();
    void sharedStringIndexForms();
    void xlsDamage();

private:
    // Selects the importer in load(). Values other than Xml and Xlsx fall through to the xls
    // engine there, so a new value needs a branch of its own.
    enum class Reader { Xml, Xlsx, Xls };
    QString writeFile(const QString &name, const QByteArray &bytes);
    static QByteArray readData(const QString &name);
    static bool load(VLDocument &doc, Reader reader, const QString &file, QString &error);
    void checkLoad(Reader reader, const QString &file, const QString &label);
    QString rezip(const QString &name, const QString &part, const QByteArray &bytes);

    // Shared by all tests and removed with the test object. File names such as flip.xml are
    // reused, so a written file is valid just until the next mutation replaces it.
    QTemporaryDir m_dir;
};

using Edit = std::function<void(QDomElement &)>;
// Lets a std::function travel through a test table; addColumn and QFETCH need the type known to
// Qt's meta-type system, so this stands before their first use.
Q_DECLARE_METATYPE(Edit)

void tst_ImportRobustness::initTestCase()
{
    initLibrary();
    // A failure in initTestCase makes QtTest skip the test functions, so none of them runs without
    // a usable directory.
    QVERIFY(m_dir.isValid());
}

QString tst_ImportRobustness::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    // A short write counts as a failure and gives an empty path, which checkLoad reports as a
    // failed test rather than as a refused import.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return QString();
    // The QFile goes out of scope on return, which flushes and closes it before the caller's
    // importer opens the path.
    return path;
}

QByteArray tst_ImportRobustness::readData(const QString &name)
{
    QFile f(dataPath(name));
    // An unreadable sample gives an empty array. The callers that test for it do so because their
    // loops would otherwise run no turn and pass without testing anything.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs one import and hands back its result together with the importer's message. The message is
// fetched on success as well, but checkLoad looks at it just after a failure.
bool tst_ImportRobustness::load(VLDocument &doc, Reader reader, const QString &file, QString &error)
{
    if (reader == Reader::Xml) {
        const bool ok = doc.loadFromXml(file);
        error = doc.errorString();
        return ok;
    }
    if (reader == Reader::Xlsx) {
        XLSXDataEngine engine(&doc);
        // Both steps use the same engine, and the import starts only if reading the titles
        // succeeded. After a failure of either step the message comes from that engine, so it must
        // be read before the engine goes out of scope.
        const bool ok = engine.initExcelTitles(file) && engine.importData(file);
        error = engine.errorString();
        return ok;
    }
    XLSDataEngine engine(&doc);
    const bool ok = engine.initExcelTitles(file) && engine.importData(file);
    error = engine.errorString();
    return ok;
}

// The fixture document holds one task of its own; a failed import must leave exactly that.
void tst_ImportRobustness::checkLoad(Reader reader, const QString &file, const QString &label)
{
    // An empty path means that writeFile or rezip failed. Without this check an importer refusing
    // a missing file would look like a passed test.
    QVERIFY2(!file.isEmpty(), qPrintable(label));
    VLDocument doc;
    addTask(doc, QStringLiteral("Mine"), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 2);
    // Taken after the task is added and before the import, so that the comparison below covers the
    // task as well as the rest of the recorded state.
    const QString before = documentState(doc);
    QString error;
    if (load(doc, reader, file, error)) {
        // An empty string means that no invariant is broken. What was imported is not compared
        // with the sample, since damaged input may still load in part.
        const QString fault = invariantFault(doc);
        QVERIFY2(fault.isEmpty(), qPrintable(label + QStringLiteral(": ") + fault));
    } else {
        // QVERIFY2 returns from this helper alone: the test is marked as failed, but a caller's
        // loop goes on to its next mutation. The label is therefore what tells the mutations
        // apart.
        QVERIFY2(!error.isEmpty(), qPrintable(label + QStringLiteral(": no message")));
        QVERIFY2(documentState(doc) == before, qPrintable(label + QStringLiteral(": document changed")));
    }
}

// Copies the sample workbook part by part into a new archive and puts the given bytes in place of
// one part. An empty path reports a failure at any step.
QString tst_ImportRobustness::rezip(const QString &name, const QString &part, const QByteArray &bytes)
{
    KZip source(dataPath(QStringLiteral("excel/aspose-java-project-export.xlsx")));
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    const QString path = m_dir.filePath(name);
    // The name is reused from row to row, so the previous archive is removed before the new one is
    // written.
    QFile::remove(path);
    KZip target(path);
    if (!target.open(QIODevice::WriteOnly))
        return QString();
    // Parts are copied from this list alone. A part to be mutated must be named here, or the
    // archive would be written without the change and the test would prove nothing.
    const QStringList parts{"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                            "xl/sharedStrings.xml", "xl/styles.xml", "xl/worksheets/sheet1.xml",
                            "xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml"};
    for (const QString &name : parts) {
        const KArchiveFile *file = source.directory()->file(name);
        if (!file)
            return QString();
        if (!target.writeFile(name, name == part ? bytes : file->data()))
            return QString();
    }
    // Closing writes the zip directory, so the path is handed out only once that has succeeded.
    return target.close() ? path : QString();
}

// --- Microsoft Project XML.

void tst_ImportRobustness::xmlFlippedBytes_data()
{
    QTest::addColumn<QString>("sample");
    QTest::newRow("null tasks") << "mspdi/mpxj-project2007-null-tasks.xml";
    QTest::newRow("links and lags") << "mspdi/mpxj-project2003-task-links-lags.xml";
    QTest::newRow("calendar only") << "mspdi/ganttproject-issue1520-calendar-only.xml";
}

void tst_ImportRobustness::xmlFlippedBytes()
{
    QFETCH(QString, sample);
    const QByteArray bytes = readData(sample);
    QVERIFY(!bytes.isEmpty());
    // Spreads about 30 positions over the file, whatever its size. With 3070 bytes the step is 102
    // and the positions are 51, 153, 255 and so on, 30 in all; qMax keeps the step from being 0
    // for a tiny file.
    const int step = qMax(1, bytes.size() / 30);
    for (int pos = step / 2; pos < bytes.size(); pos += step) {
        QByteArray copy = bytes;
        // The position picks one of ten characters that matter to XML markup, numbers or UTF-8:
        // position 51 gives index 1, a closing angle bracket, and position 153 gives index 3, a
        // slash. The change is made in a copy, so damage does not add up between turns.
        copy[pos] = "<>\"/=-9x\xc3&"[pos % 10];
        checkLoad(Reader::Xml, writeFile(QStringLiteral("flip.xml"), copy), QStringLiteral("byte %1").arg(pos));
    }
}

void tst_ImportRobustness::xmlTruncated()
{
    const QByteArray bytes = readData(QStringLiteral("mspdi/mpxj-project2003-task-links-lags.xml"));
    const int step = qMax(1, bytes.size() / 20);
    // Starts with an empty file and stops short of the full one. With 2050 bytes the step is 102
    // and the sizes run 0, 102, 204 up to 2040.
    for (int size = 0; size < bytes.size(); size += step)
        checkLoad(Reader::Xml, writeFile(QStringLiteral("cut.xml"), bytes.left(size)), QStringLiteral("cut at %1").arg(size));
}

// Counts from 0, so n = 3 gives the fourth Task element. This is a position in the file, not a
// UID. If there are fewer tasks the result is a null element.
static QDomElement nthTask(const QDomElement &root, int n)
{
    QDomElement task = root.firstChildElement(QStringLiteral("Tasks")).firstChildElement(QStringLiteral("Task"));
    for (int i = 0; i < n && !task.isNull(); ++i)
        task = task.nextSiblingElement(QStringLiteral("Task"));
    return task;
}

// Makes value the whole content of the first child called name, creating that child if it is
// absent. The parent is passed by value, yet the change reaches the caller's tree because
// QDomElement copies refer to the same node.
static void setChild(QDomElement parent, const QString &name, const QString &value)
{
    QDomElement child = parent.firstChildElement(name);
    if (child.isNull()) {
        child = parent.ownerDocument().createElement(name);
        parent.appendChild(child);
    }
    // Old content has to go first, or the new text would be joined to what was there: 10 followed
    // by 3 would read as 103.
    while (!child.firstChild().isNull())
        child.removeChild(child.firstChild());
    child.appendChild(parent.ownerDocument().createTextNode(value));
}

// Appends a further link and leaves existing ones in place, so repeated calls give one task
// several predecessors.
static void addLink(QDomElement task, const QString &predUid)
{
    QDomElement link = task.ownerDocument().createElement(QStringLiteral("PredecessorLink"));
    setChild(link, QStringLiteral("PredecessorUID"), predUid);
    task.appendChild(link);
}

void tst_ImportRobustness::xmlElementMutations_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::newRow("task repeated") << Edit([](QDomElement &root) {
        const QDomElement task = nthTask(root, 3);
        // The deep clone carries the UID and all other children along, so two neighbouring tasks
        // are identical.
        task.parentNode().insertAfter(task.cloneNode(true), task);
    });
    QTest::newRow("tasks removed") << Edit([](QDomElement &root) {
        root.removeChild(root.firstChildElement(QStringLiteral("Tasks")));
    });
    QTest::newRow("uids repeated") << Edit([](QDomElement &root) {
        // The tasks at positions 1 to 7 all end up with UID 3, so a reference to that UID no
        // longer names a single task.
        for (int i = 1; i < 8; ++i)
            setChild(nthTask(root, i), QStringLiteral("UID"), QStringLiteral("3"));
    });
    QTest::newRow("link loop") << Edit([](QDomElement &root) {
        // The remainder closes the ring: positions 1, 2, 3, 4 and 5 get predecessors 2, 3, 4, 5
        // and 1. Tasks are found by position but linked by UID, so the ring depends on the two
        // agreeing in the sample.
        for (int i = 1; i < 6; ++i)
            addLink(nthTask(root, i), QStringLiteral("%1").arg(i % 5 + 1));
    });
    QTest::newRow("links to self and nowhere") << Edit([](QDomElement &root) {
        addLink(nthTask(root, 2), QStringLiteral("2"));
        addLink(nthTask(root, 2), QStringLiteral("999999"));
        addLink(nthTask(root, 2), QStringLiteral("-1"));
    });
    QTest::newRow("outline levels wild") << Edit([](QDomElement &root) {
        // One entry for each of positions 1 to 7, read as levels[i - 1]; array and loop bounds
        // must change together. The values include a negative, a non-number, the largest 32-bit
        // int and a number beyond it.
        const char *levels[] = {"5", "-3", "2147483647", "0", "x", "1", "99999999999"};
        for (int i = 1; i < 8; ++i)
            setChild(nthTask(root, i), QStringLiteral("OutlineLevel"), QLatin1String(levels[i - 1]));
    });
    QTest::newRow("resources and assignments repeated") << Edit([](QDomElement &root) {
        for (const char *name : {"Resources", "Assignments"}) {
            QDomElement list = root.firstChildElement(QLatin1String(name));
            // Null if the list is missing or empty, in which case nothing is added. Otherwise five
            // clones leave the first entry in the list six times.
            const QDomElement first = list.firstChildElement();
            for (int i = 0; i < 5 && !first.isNull(); ++i)
                list.appendChild(first.cloneNode(true));
        }
    });
}

void tst_ImportRobustness::xmlElementMutations()
{
    QFETCH(Edit, edit);
    QDomDocument dom;
    // Parsing also fails on empty data, so a missing sample is caught here.
    QVERIFY(dom.setContent(readData(QStringLiteral("mspdi/mpxj-project2003-task-links-lags.xml"))));
    QDomElement root = dom.documentElement();
    // The edit works on the tree that dom owns, so writing out dom afterwards includes it.
    edit(root);
    checkLoad(Reader::Xml, writeFile(QStringLiteral("edit.xml"), dom.toByteArray(1)),
              QString::fromLatin1(QTest::currentDataTag()));
}

void tst_ImportRobustness::xmlHostileValues_data()
{
    QTest::addColumn<QString>("element");
    for (const char *name : {"Start", "Finish", "Duration", "PercentComplete", "Cost", "Work", "Priority",
                             "ActualStart", "Milestone", "Summary"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Every task gets the same hostile value in turn; so do resource and assignment numbers.
void tst_ImportRobustness::xmlHostileValues()
{
    QFETCH(QString, element);
    QDomDocument dom;
    QVERIFY(dom.setContent(readData(QStringLiteral("mspdi/mpxj-project2003-task-links-lags.xml"))));
    // The values are used regardless of the element's type, so a date may land in PercentComplete
    // and a number in Start. 1e308 is still a finite double, but doubling it overflows to
    // infinity.
    for (const char *value : {"nan", "1e308", "-1", "9999-12-31T23:59:59", "PT99999999999H0M0S", "PT-5H"}) {
        // Plain assignment would share the tree, and edits would then reach the parsed original;
        // the deep clone gives each value an unedited copy.
        QDomDocument copy = dom.cloneNode(true).toDocument();
        QDomElement root = copy.documentElement();
        // Covers up to twelve tasks by position, starting at 0, and passes over positions the
        // sample does not have.
        for (int i = 0; i < 12; ++i) {
            const QDomElement task = nthTask(root, i);
            if (!task.isNull())
                setChild(task, element, QLatin1String(value));
        }
        setChild(root, QStringLiteral("MinutesPerDay"), QLatin1String(value));
        // Just the first resource and the first assignment are changed; the others keep their
        // numbers, so odd and ordinary values meet in one import.
        const QDomElement resource = root.firstChildElement(QStringLiteral("Resources")).firstChildElement();
        setChild(resource, QStringLiteral("MaxUnits"), QLatin1String(value));
        const QDomElement assignment = root.firstChildElement(QStringLiteral("Assignments")).firstChildElement();
        setChild(assignment, QStringLiteral("Units"), QLatin1String(value));
        checkLoad(Reader::Xml, writeFile(QStringLiteral("value.xml"), copy.toByteArray(1)),
                  element + QLatin1Char('=') + QLatin1String(value));
    }
}

void tst_ImportRobustness::xmlDeepNestingAndManyTasks()
{
    // The 100000 opening tags are matched by as many closing ones, so the XML is well formed and
    // depth alone is what strains the importer.
    QByteArray deep = "<?xml version=\"1.0\"?><Project><Tasks><Task><UID>1</UID><Name>";
    for (int i = 0; i < 100000; ++i)
        deep += "<b>";
    for (int i = 0; i < 100000; ++i)
        deep += "</b>";
    deep += "</Name></Task></Tasks></Project>";
    checkLoad(Reader::Xml, writeFile(QStringLiteral("deep.xml"), deep), QStringLiteral("deep name"));
    QByteArray many = "<?xml version=\"1.0\"?><Project><Tasks>";
    // UIDs repeat every 1000 tasks, so each one occurs three times, and levels cycle through 0 to
    // 8. The links tangle: task 500 has UID 500 and predecessor 3500 % 1000 = 500, itself, while
    // UIDs 1, 7, 49, 343 and on lead back to 1 through 143, as 143 * 7 % 1000 = 1.
    for (int i = 1; i <= 3000; ++i)
        many += "<Task><UID>" + QByteArray::number(i % 1000) + "</UID><OutlineLevel>" + QByteArray::number(i % 9)
                + "</OutlineLevel><PredecessorLink><PredecessorUID>" + QByteArray::number((i * 7) % 1000)
                + "</PredecessorUID></PredecessorLink></Task>";
    many += "</Tasks></Project>";
    checkLoad(Reader::Xml, writeFile(QStringLiteral("many.xml"), many), QStringLiteral("many tangled tasks"));
}

// --- Excel workbooks.

void tst_ImportRobustness::xlsxArchiveDamage()
{
    const QByteArray bytes = readData(QStringLiteral("excel/aspose-java-project-export.xlsx"));
    QVERIFY(!bytes.isEmpty());
    const int step = qMax(1, bytes.size() / 50);
    for (int pos = step / 3; pos < bytes.size(); pos += step) {
        QByteArray copy = bytes;
        // XOR with a non-zero value changes the byte whatever it was, for example 0x50 to 0x0a, so
        // no turn tests an undamaged archive.
        copy[pos] = char(copy.at(pos) ^ 0x5a);
        checkLoad(Reader::Xlsx, writeFile(QStringLiteral("flip.xlsx"), copy), QStringLiteral("byte %1").arg(pos));
    }
    // A zip archive keeps its directory at the end, so each cut loses at least part of it; size 0
    // is the empty file.
    for (int size = 0; size < bytes.size(); size += bytes.size() / 15)
        checkLoad(Reader::Xlsx, writeFile(QStringLiteral("cut.xlsx"), bytes.left(size)), QStringLiteral("cut at %1").arg(size));
}

void tst_ImportRobustness::xlsxPartMutations_data()
{
    QTest::addColumn<QString>("part");
    // The test replaces each occurrence of from, not just the first, so a short pattern changes
    // the whole part. The patterns copy the sample's own spelling, including blanks such as the
    // one before the equals sign in the row number.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    const QByteArray sheet1 = "xl/worksheets/sheet1.xml";
    QTest::newRow("shared string index huge") << QString(sheet1) << QByteArray("<v>1</v>") << QByteArray("<v>2147483647</v>");
    QTest::newRow("shared string index negative") << QString(sheet1) << QByteArray("<v>1</v>") << QByteArray("<v>-7</v>");
    // The last cell an xlsx sheet can have: column 16384, row 1048576. Storage sized by the
    // highest row and column would become enormous.
    QTest::newRow("cell far away") << QString(sheet1) << QByteArray("r=\"B2\"") << QByteArray("r=\"XFD1048576\"");
    QTest::newRow("cell reference absurd") << QString(sheet1) << QByteArray("r=\"B2\"") << QByteArray("r=\"ZZZZZZZZ99999999999\"");
    // This is 2 to the power of 32, which becomes 0 if cut down to 32 bits.
    QTest::newRow("row number absurd") << QString(sheet1) << QByteArray("r =\"2\"") << QByteArray("r =\"4294967296\"");
    // Without the type mark the cells are no longer shared strings, and their indexes stand as
    // plain numbers.
    QTest::newRow("numbers nan") << QString(sheet1) << QByteArray("t=\"s\"") << QByteArray("");
    QTest::newRow("resource numbers nan") << QStringLiteral("xl/worksheets/sheet2.xml") << QByteArray("<v>")
                                          << QByteArray("<v>nan");
    // The prefix joins the digits already there: a value of 5 becomes 1e3085, beyond the range of
    // a double.
    QTest::newRow("assignment numbers huge") << QStringLiteral("xl/worksheets/sheet3.xml") << QByteArray("<v>")
                                             << QByteArray("<v>1e308");
    // The nest is balanced, so inserting it leaves the part well formed.
    const QByteArray deep = QByteArray("<x>").repeated(20000) + QByteArray("</x>").repeated(20000);
    // Deep enough to run a recursive DOM parser out of stack.
    const QByteArray deeper = QByteArray("<x>").repeated(100000) + QByteArray("</x>").repeated(100000);
    QTest::newRow("deep sheet") << QString(sheet1) << QByteArray("<sheetData>") << QByteArray("<sheetData>" + deep);
    QTest::newRow("deep strings") << QStringLiteral("xl/sharedStrings.xml") << QByteArray("<si>") << QByteArray("<si>" + deep);
    QTest::newRow("deep workbook") << QStringLiteral("xl/workbook.xml") << QByteArray("<sheets >") << QByteArray("<sheets >" + deep);
    // The pattern is an unfinished tag, so the nest goes in front of it; placed after it, the nest
    // would land inside the tag.
    QTest::newRow("deep styles") << QStringLiteral("xl/styles.xml") << QByteArray("<fonts") << QByteArray(deeper + "<fonts");
    // Only the opening tags change. The closing ones stay as they were and no longer match, so the
    // part is not well-formed XML.
    QTest::newRow("no shared strings") << QStringLiteral("xl/sharedStrings.xml") << QByteArray("<si>") << QByteArray("<x>");
    QTest::newRow("styles broken") << QStringLiteral("xl/styles.xml") << QByteArray("<") << QByteArray("&");
    QTest::newRow("number formats wild") << QStringLiteral("xl/styles.xml") << QByteArray("numFmtId=\"")
                                         << QByteArray("numFmtId=\"-99999999999");
    QTest::newRow("workbook foreign") << QStringLiteral("xl/workbook.xml") << QByteArray("sheet") << QByteArray("tabelle");
    // A target such as worksheets/sheet1.xml becomes ../../../../etc/sheet1.xml, which climbs out
    // of the workbook's own folder.
    QTest::newRow("relation outside") << QStringLiteral("xl/_rels/workbook.xml.rels") << QByteArray("worksheets/")
                                      << QByteArray("../../../../etc/");
}

void tst_ImportRobustness::xlsxPartMutations()
{
    QFETCH(QString, part);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    KZip source(dataPath(QStringLiteral("excel/aspose-java-project-export.xlsx")));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const KArchiveFile *file = source.directory()->file(part);
    QVERIFY(file);
    QByteArray bytes = file->data();
    // Guards the table: if the sample no longer holds the pattern, the replacement would do
    // nothing and the row would test an unchanged workbook.
    QVERIFY2(bytes.contains(from), from.constData());
    bytes.replace(from, to);
    checkLoad(Reader::Xlsx, rezip(QStringLiteral("part.xlsx"), part, bytes), QString::fromLatin1(QTest::currentDataTag()));
}

void tst_ImportRobustness::sharedStringIndexForms_data()
{
    QTest::addColumn<QByteArray>("value");
    // Tells whether the sheet must be accepted. The accepted forms all amount to index 2, so the
    // test can expect the same title from each.
    QTest::addColumn<bool>("read");
    QTest::newRow("plain") << QByteArray("<v>2</v>") << true;
    QTest::newRow("blanks about it") << QByteArray("<v> 2\n</v>") << true;
    QTest::newRow("leading zeros and a plus") << QByteArray("<v>+002</v>") << true;
    QTest::newRow("in a character section") << QByteArray("<v><![CDATA[2]]></v>") << true;
    QTest::newRow("two numbers") << QByteArray("<v>2 2</v>") << false;
    QTest::newRow("a blank after the plus") << QByteArray("<v>+ 2</v>") << false;
    QTest::newRow("negative") << QByteArray("<v>-2</v>") << false;
    QTest::newRow("past the table") << QByteArray("<v>99999</v>") << false;
    // This is 2 to the power of 32 plus 1. Cut down to 32 bits it would be 1, and the cell would
    // quietly show a wrong string instead of being refused.
    QTest::newRow("beyond an int") << QByteArray("<v>4294967297</v>") << false;
    QTest::newRow("a letter") << QByteArray("<v>2a</v>") << false;
    QTest::newRow("other digits") << QByteArray("<v>\xd9\xa1</v>") << false;
    QTest::newRow("an element inside") << QByteArray("<v><b/>2</v>") << false;
    QTest::newRow("empty") << QByteArray("<v></v>") << false;
}

// A shared-string cell's index is read as a whole number with blanks about it; any other
// value refuses the sheet with the cell's reference, as before.
void tst_ImportRobustness::sharedStringIndexForms()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, read);
    KZip source(dataPath(QStringLiteral("excel/aspose-java-project-export.xlsx")));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QTemporaryDir folder;
    // The sheet parser works on an unpacked folder, so the archive is extracted; each row gets a
    // folder of its own and starts from the unchanged sheet.
    QVERIFY(source.directory()->copyTo(folder.path()));
    const QString sheetPath = folder.filePath(QStringLiteral("xl/worksheets/sheet1.xml"));
    QFile sheetFile(sheetPath);
    QVERIFY(sheetFile.open(QIODevice::ReadOnly));
    QByteArray bytes = sheetFile.readAll();
    sheetFile.close();
    // The title cell C1 names shared string 2; its content is replaced.
    const QByteArray cell = "<c r=\"C1\" t=\"s\" s=\"2\">";
    const int start = bytes.indexOf(cell);
    const int end = bytes.indexOf("</c>", start);
    QVERIFY(start >= 0 && end > start);
    // Confirms that the cell holds index 2 before it is replaced, ignoring blanks and line breaks
    // around the element. The accepted rows rely on this.
    QCOMPARE(bytes.mid(start + cell.size(), end - start - cell.size()).simplified(), QByteArray("<v>2</v>"));
    VLDocument doc;
    XLSXDataEngine engine(&doc);
    QVector<ExcelSheet> sheets;
    // The first pass reads the unchanged sheet. It supplies the title to compare with and shows
    // that a later refusal comes from the replaced value.
    QVERIFY(engine.praserSheetXml(folder.path() + QLatin1Char('/'), QStringList(), sheets));
    // Columns count from 0, so 2 is column C. value(0) gives an empty default when there is no
    // sheet or row, and the search then ends in the marker text instead of reading out of range.
    const auto titleOf = [](const QVector<ExcelSheet> &read) {
        for (const ExcelCell &c : read.value(0).rows.value(0)) {
            if (c.column == 2)
                return c.text;
        }
        return QStringLiteral("<none>");
    };
    const QString title = titleOf(sheets);
    // The leading blank belongs to the stored string and has to survive the import.
    QCOMPARE(title, QStringLiteral(" Task Name"));
    // The offsets were taken from these same bytes, so the replacement must come before anything
    // else alters them.
    bytes.replace(start + cell.size(), end - start - cell.size(), value);
    QVERIFY(sheetFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    sheetFile.write(bytes);
    // Closing flushes the new content to disk before the parser opens the file by its path.
    sheetFile.close();
    // Drops the first pass's result, so the title checked below can come only from the second.
    sheets.clear();
    const bool ok = engine.praserSheetXml(folder.path() + QLatin1Char('/'), QStringList(), sheets);
    QCOMPARE(ok, read);
    if (!read) {
        QCOMPARE(engine.errorString(), QStringLiteral("The cell C1 cannot be read (sheet1.xml)"));
        return;
    }
    QCOMPARE(titleOf(sheets), title);
}

void tst_ImportRobustness::xlsDamage()
{
    const QByteArray bytes = readData(QStringLiteral("excel/ganttproject-issue2519-pt-biff8.xls"));
    QVERIFY(!bytes.isEmpty());
    const int step = qMax(1, bytes.size() / 40);
    for (int pos = step / 2; pos < bytes.size(); pos += step) {
        QByteArray copy = bytes;
        // Writes 0xff, 0xfe or 0xfd according to the position. With 4000 bytes the step is 100, so
        // positions 50, 150 and 250 receive 0xfd, 0xff and 0xfe.
        copy[pos] = char(0xff - (pos % 3));
        checkLoad(Reader::Xls, writeFile(QStringLiteral("flip.xls"), copy), QStringLiteral("byte %1").arg(pos));
    }
    for (int size = 0; size < bytes.size(); size += bytes.size() / 20)
        checkLoad(Reader::Xls, writeFile(QStringLiteral("cut.xls"), bytes.left(size)), QStringLiteral("cut at %1").arg(size));
}

// Supplies main() with an application object. The moc file is included after it because the
// Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(tst_ImportRobustness)
#include "tst_importrobustness.moc"
