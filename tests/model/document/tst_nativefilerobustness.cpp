/*
 * Saves one generated 25-task plan and keeps its archive and its document.xml in memory, then
 * damages copies of them. The archive tests write altered bytes straight to disk. The document
 * tests alter the XML as text or through a DOM and pack it into a fresh archive, so the damage
 * gets past the zip layer to the document reader. Both ways end in checkLoad, which loads the file
 * into a one-task document and judges the outcome. initTestCase fills the shared byte arrays and
 * runs before the tests.
 */
#include "docinvariants.h"
#include "plangenerator.h"
#include "testsupport.h"
#include "vldocument.h"

#include <KZip>

#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace TestSupport;

// Damaged and hostile .vlpx files: each load either gives a consistent document or fails with a
// message and leaves the document as it was. Every mutation is a fixed function of its index.
class tst_NativeFileRobustness : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void flippedArchiveBytes();
    void truncatedArchive();
    void entrySizesLie_data();
    void entrySizesLie();
    void flippedDocumentBytes();
    void truncatedDocument();
    void elementMutations_data();
    void elementMutations();
    void attributeValues_data();
    void attributeValues();
    void deepNesting();
    void enormousLists();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    QString zipDocument(const QString &name, const QByteArray &documentXml);
    static QByteArray mutateDom(const QByteArray &xml, const std::function<void(QDomElement &)> &edit);
    static QDomElement taskElement(const QDomElement &root, int pos);
    void checkLoad(const QString &file, const QString &label);

    // Holds the files of all tests and is removed together with the test object. Names are reused
    // from one mutation to the next, so only the last file of each name is left.
    QTemporaryDir m_dir;
    // Neither byte array is changed after initTestCase; each mutation starts from a copy, so
    // damage does not add up.
    QByteArray m_archive;
    QByteArray m_documentXml;
};

void tst_NativeFileRobustness::initTestCase()
{
    initLibrary();
    QVERIFY(m_dir.isValid());
    VLDocument doc;
    PlanGenerator::build(doc, 25);
    const QString file = m_dir.filePath(QStringLiteral("base.vlpx"));
    QVERIFY(doc.save(file));
    // The plan itself has to be consistent, or a fault found after a damaged load would say
    // nothing about loading.
    QVERIFY(invariantFault(doc).isEmpty());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    m_archive = f.readAll();
    KZip zip(file);
    QVERIFY(zip.open(QIODevice::ReadOnly));
    const KArchiveFile *part = zip.directory()->file(QStringLiteral("document.xml"));
    QVERIFY(part);
    // The entry belongs to the open archive, so its bytes are taken out while zip is still alive.
    m_documentXml = part->data();
    VLDocument reread;
    // The undamaged file must load. Otherwise checkLoad would accept a refusal for every mutation
    // and the tests would pass without proving anything.
    QVERIFY(reread.loadFromFile(file));
    QCOMPARE(invariantFault(reread), QString());
}

// Returns an empty path when the file cannot be opened or is written short; checkLoad reports that
// as a failure instead of loading a half-written file.
QString tst_NativeFileRobustness::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

QString tst_NativeFileRobustness::zipDocument(const QString &name, const QByteArray &documentXml)
{
    const QString path = m_dir.filePath(name);
    // The same name serves many mutations, so the previous archive is deleted and each one starts
    // from nothing.
    QFile::remove(path);
    KZip zip(path);
    // The result of close counts too, because KZip writes the central directory there. The small
    // page entry stays the same for each archive, so only the document part varies.
    if (!zip.open(QIODevice::WriteOnly) || !zip.writeFile(QStringLiteral("document.xml"), documentXml)
        || !zip.writeFile(QStringLiteral("page/page.xml"), "<Page/>") || !zip.close())
        return QString();
    return path;
}

QByteArray tst_NativeFileRobustness::mutateDom(const QByteArray &xml, const std::function<void(QDomElement &)> &edit)
{
    QDomDocument dom;
    // Unparseable input gives an empty array, which elementMutations checks for before it goes on.
    if (!dom.setContent(xml))
        return QByteArray();
    // A QDomElement is a handle to shared nodes, so changes made through root show up in dom.
    QDomElement root = dom.documentElement();
    edit(root);
    // The whole document is written again, so spacing may differ from the saved file even where
    // nothing was edited.
    return dom.toByteArray(1);
}

// Positions count from 0, while the edits below treat the task at position n as the one with id n
// + 1. Past the last task the result is a null element, on which setAttribute does nothing.
QDomElement tst_NativeFileRobustness::taskElement(const QDomElement &root, int pos)
{
    QDomElement task = root.firstChildElement(QStringLiteral("TaskList")).firstChildElement(QStringLiteral("Task"));
    for (int i = 0; i < pos && !task.isNull(); ++i)
        task = task.nextSiblingElement(QStringLiteral("Task"));
    return task;
}

// The fixture document holds one task of its own; a failed load must leave exactly that.
void tst_NativeFileRobustness::checkLoad(const QString &file, const QString &label)
{
    // An empty path means that a helper could not produce the file.
    QVERIFY2(!file.isEmpty(), qPrintable(label));
    VLDocument doc;
    addTask(doc, QStringLiteral("Mine"), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 2);
    // Taken before the load, so that a reader which fills the document first and then finds an
    // error is caught by the comparison.
    const QString before = documentState(doc);
    // Both outcomes are accepted, since some damage is harmless or can be repaired. What is
    // refused is a loaded document with a broken rule, a failure without a message or a failure
    // that changed something.
    if (doc.loadFromFile(file)) {
        const QString fault = invariantFault(doc);
        QVERIFY2(fault.isEmpty(), qPrintable(label + QStringLiteral(": ") + fault));
    } else {
        QVERIFY2(!doc.errorString().isEmpty(), qPrintable(label));
        QVERIFY2(documentState(doc) == before, qPrintable(label + QStringLiteral(": document changed")));
    }
}

void tst_NativeFileRobustness::flippedArchiveBytes()
{
    // Gives about 70 positions whatever the size: 14000 bytes make a step of 200. The lower bound
    // of 1 keeps the loop moving for an archive shorter than 70 bytes.
    const int step = qMax(1, m_archive.size() / 70);
    for (int pos = 0; pos < m_archive.size(); pos += step) {
        QByteArray bytes = m_archive;
        // One bit is inverted, chosen by position: byte 203 gets bit 3, a mask of 8. Exclusive or
        // ensures that the byte really changes.
        bytes[pos] = char(bytes.at(pos) ^ (1 << (pos % 8)));
        checkLoad(writeFile(QStringLiteral("flip.vlpx"), bytes), QStringLiteral("archive byte %1").arg(pos));
    }
}

void tst_NativeFileRobustness::truncatedArchive()
{
    const int step = qMax(1, m_archive.size() / 30);
    // Starts with an empty file and stops short of the full size, so each file here is truly cut.
    for (int size = 0; size < m_archive.size(); size += step)
        checkLoad(writeFile(QStringLiteral("cut.vlpx"), m_archive.left(size)), QStringLiteral("archive cut at %1").arg(size));
}

void tst_NativeFileRobustness::entrySizesLie_data()
{
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<int>("offset");
    QTest::addColumn<quint32>("value");
    const QByteArray local("PK\x03\x04", 4);
    const QByteArray central("PK\x01\x02", 4);
    // Local header: compressed size at 18, size at 22; central record: at 20 and 24.
    const quint32 values[] = {0u, 1u, 7u, 0x7fffffffu, 0xffffffffu};
    for (quint32 v : values) {
        QTest::addRow("local packed %u", v) << local << 18 << v;
        QTest::addRow("local size %u", v) << local << 22 << v;
        QTest::addRow("central packed %u", v) << central << 20 << v;
        QTest::addRow("central size %u", v) << central << 24 << v;
        // The name length has two bytes, so the value is reduced to 16 bits: both 0x7fffffff and
        // 0xffffffff become 65535.
        QTest::addRow("central name length %u", v) << central << 28 << (v & 0xffffu);
        // At 42 the central record holds the offset of the local header, so the reader is sent to
        // the wrong place for the entry's data.
        QTest::addRow("central offset %u", v) << central << 42 << v;
    }
}

void tst_NativeFileRobustness::entrySizesLie()
{
    QFETCH(QByteArray, signature);
    QFETCH(int, offset);
    QFETCH(quint32, value);
    // The offset alone tells the width: of the offsets in the table, 28 is the one with a two-byte
    // field.
    const bool twoBytes = offset == 28;
    // Each match of the signature is damaged in a copy of its own, so one wrong record at a time
    // is tested. The search goes on four bytes later, behind the signature just found.
    for (int at = m_archive.indexOf(signature), n = 0; at >= 0; at = m_archive.indexOf(signature, at + 4), ++n) {
        QByteArray bytes = m_archive;
        const int width = twoBytes ? 2 : 4;
        // ZIP numbers are little-endian, so 0x7fffffff is written as ff ff ff 7f. The size check
        // covers a signature found close to the end of the archive.
        for (int i = 0; i < width && at + offset + i < bytes.size(); ++i)
            bytes[at + offset + i] = char((value >> (8 * i)) & 0xff);
        checkLoad(writeFile(QStringLiteral("sizes.vlpx"), bytes), QStringLiteral("record %1").arg(n));
    }
}

void tst_NativeFileRobustness::flippedDocumentBytes()
{
    const int step = qMax(1, m_documentXml.size() / 60);
    for (int pos = 0; pos < m_documentXml.size(); pos += step) {
        QByteArray xml = m_documentXml;
        // The string has ten characters to match the remainder: markup, list separators, digits,
        // and 0xff, which cannot occur in UTF-8. Position 203, for example, gets a slash.
        xml[pos] = "<>\"/=;0-9\xff"[pos % 10];
        checkLoad(zipDocument(QStringLiteral("docflip.vlpx"), xml), QStringLiteral("document byte %1").arg(pos));
    }
}

void tst_NativeFileRobustness::truncatedDocument()
{
    const int step = qMax(1, m_documentXml.size() / 20);
    // The first round packs an empty document.xml into an otherwise valid archive.
    for (int size = 0; size < m_documentXml.size(); size += step)
        checkLoad(zipDocument(QStringLiteral("doccut.vlpx"), m_documentXml.left(size)),
                  QStringLiteral("document cut at %1").arg(size));
}

using Edit = std::function<void(QDomElement &)>;
// QTest keeps column values as meta types, so std::function has to be declared before a column can
// hold it.
Q_DECLARE_METATYPE(Edit)

void tst_NativeFileRobustness::elementMutations_data()
{
    QTest::addColumn<Edit>("edit");
    // Captures by copy because the returned edit runs after this function has ended. The name is
    // kept as a pointer, which is fine for the string literals passed here.
    auto set = [](int pos, const char *name, const QString &value) {
        return Edit([=](QDomElement &root) { taskElement(root, pos).setAttribute(QLatin1String(name), value); });
    };
    // The deep copy carries the same ID, links and children as the task it follows.
    QTest::newRow("task repeated") << Edit([](QDomElement &root) {
        const QDomElement task = taskElement(root, 3);
        task.parentNode().insertAfter(task.cloneNode(true), task);
    });
    // Other tasks may still name the removed one in their links, parent or child lists.
    QTest::newRow("task removed") << Edit([](QDomElement &root) {
        const QDomElement task = taskElement(root, 3);
        task.parentNode().removeChild(task);
    });
    QTest::newRow("summary removed") << Edit([](QDomElement &root) {
        const QDomElement task = taskElement(root, 0);
        task.parentNode().removeChild(task);
    });
    QTest::newRow("tasks reversed") << Edit([](QDomElement &root) {
        QDomElement list = root.firstChildElement(QStringLiteral("TaskList"));
        // Moves each node to the end, starting from the last but one: 1 2 3 becomes 1 3 2 and then
        // 3 2 1. The previous sibling is read first, since appendChild takes the node out of its
        // old place.
        for (QDomNode n = list.lastChild().previousSibling(); !n.isNull();) {
            const QDomNode prev = n.previousSibling();
            list.appendChild(n);
            n = prev;
        }
    });
    QTest::newRow("task list twice") << Edit([](QDomElement &root) {
        root.appendChild(root.firstChildElement(QStringLiteral("TaskList")).cloneNode(true));
    });
    // Task 1 gets task 2 as its parent and task 2 lists task 1 as its child, so a walk up the
    // parents can go round.
    QTest::newRow("parent loop") << Edit([](QDomElement &root) {
        taskElement(root, 0).setAttribute(QStringLiteral("ParentID"), QStringLiteral("2"));
        taskElement(root, 1).setAttribute(QStringLiteral("Childs"), QStringLiteral("1"));
    });
    QTest::newRow("own parent") << set(2, "ParentID", QStringLiteral("3"));
    QTest::newRow("parent not listing") << set(2, "ParentID", QStringLiteral("25"));
    QTest::newRow("child of another") << set(0, "Childs", QStringLiteral("2;3;22;23"));
    QTest::newRow("own child") << set(0, "Childs", QStringLiteral("1;2;3"));
    QTest::newRow("child unknown") << set(0, "Childs", QStringLiteral("2;99999;3"));
    QTest::newRow("level wrong") << set(3, "Level", QStringLiteral("7"));
    QTest::newRow("level negative") << set(3, "Level", QStringLiteral("-3"));
    QTest::newRow("id zero") << set(4, "ID", QStringLiteral("0"));
    QTest::newRow("id repeated") << set(4, "ID", QStringLiteral("3"));
    // The largest 32-bit unsigned value: an id counted one further would wrap to 0.
    QTest::newRow("id huge") << set(4, "ID", QStringLiteral("4294967295"));
    QTest::newRow("self link") << Edit([](QDomElement &root) {
        taskElement(root, 2).setAttribute(QStringLiteral("Depends"), QStringLiteral("3"));
        taskElement(root, 2).setAttribute(QStringLiteral("Predecessors"), QStringLiteral("3"));
    });
    QTest::newRow("link one-sided") << set(5, "Depends", QStringLiteral("9"));
    QTest::newRow("predecessor one-sided") << set(5, "Predecessors", QStringLiteral("12"));
    // Writes 8>9 and 9>6 with both sides filled in, so the lists agree with each other and only a
    // search along the links can find a circle.
    QTest::newRow("link loop") << Edit([](QDomElement &root) {
        taskElement(root, 5).setAttribute(QStringLiteral("Predecessors"), QStringLiteral("9"));
        taskElement(root, 8).setAttribute(QStringLiteral("Depends"), QStringLiteral("6"));
        taskElement(root, 8).setAttribute(QStringLiteral("Predecessors"), QStringLiteral("8"));
        taskElement(root, 7).setAttribute(QStringLiteral("Depends"), QStringLiteral("9"));
    });
    QTest::newRow("task empty") << Edit([](QDomElement &root) {
        QDomElement list = root.firstChildElement(QStringLiteral("TaskList"));
        list.insertBefore(root.ownerDocument().createElement(QStringLiteral("Task")), list.firstChild());
    });
    QTest::newRow("foreign element in list") << Edit([](QDomElement &root) {
        root.firstChildElement(QStringLiteral("TaskList")).appendChild(root.ownerDocument().createElement(QStringLiteral("Row")));
    });
    QTest::newRow("working times reversed") << Edit([](QDomElement &root) {
        QDomElement options = root.firstChildElement(QStringLiteral("GanttOption"));
        // Three starts, 17:00, 8:00 and 0:00, meet two finishes, 12:00 and 5:33:20, so the lists
        // differ in length and the first period ends before it begins.
        options.firstChildElement(QStringLiteral("StartTime")).setAttribute(QStringLiteral("V"), QStringLiteral("61200;28800;0"));
        options.firstChildElement(QStringLiteral("FinishTime")).setAttribute(QStringLiteral("V"), QStringLiteral("43200;20000"));
    });
    QTest::newRow("no working time") << Edit([](QDomElement &root) {
        QDomElement options = root.firstChildElement(QStringLiteral("GanttOption"));
        options.firstChildElement(QStringLiteral("StartTime")).setAttribute(QStringLiteral("V"), QStringLiteral(";"));
    });
    QTest::newRow("baseline cost nan") << Edit([](QDomElement &root) {
        root.firstChildElement(QStringLiteral("GanttOption")).firstChildElement(QStringLiteral("BaselineCost"))
            .setAttribute(QStringLiteral("V"), QStringLiteral("nan"));
    });
    QTest::newRow("row heights") << Edit([](QDomElement &root) {
        QDomElement grid = root.firstChildElement(QStringLiteral("RowColumn"));
        QDomElement rows = root.ownerDocument().createElement(QStringLiteral("RowList"));
        // Five heights for a plan of 25 tasks, so the count is wrong as well as the values.
        for (const char *h : {"nan", "-4", "1e308", "inf", "0"}) {
            QDomElement row = root.ownerDocument().createElement(QStringLiteral("Row"));
            row.setAttribute(QStringLiteral("Height"), QLatin1String(h));
            rows.appendChild(row);
        }
        grid.appendChild(rows);
    });
}

void tst_NativeFileRobustness::elementMutations()
{
    QFETCH(Edit, edit);
    const QByteArray xml = mutateDom(m_documentXml, edit);
    QVERIFY(!xml.isEmpty());
    checkLoad(zipDocument(QStringLiteral("edit.vlpx"), xml), QString::fromLatin1(QTest::currentDataTag()));
}

void tst_NativeFileRobustness::attributeValues_data()
{
    QTest::addColumn<QString>("attribute");
    for (const char *name : {"Percent", "Work", "Cost", "RemainingCost", "CountWidth", "FirstWidth", "Finish",
                             "DurationSecs", "DurationUnits", "Level"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Every task gets the same hostile value in turn; numbers must stay finite and lists consistent.
void tst_NativeFileRobustness::attributeValues()
{
    QFETCH(QString, attribute);
    // nan and -inf can parse as doubles, 1e308 is finite but overflows when multiplied, and the
    // last value is too large for 64 bits.
    const QStringList values{QStringLiteral("nan"), QStringLiteral("-inf"), QStringLiteral("1e308"),
                             QStringLiteral("-1"), QStringLiteral("99999999999999999999")};
    for (const QString &value : values) {
        const QByteArray xml = mutateDom(m_documentXml, [&](QDomElement &root) {
            // The bound matches the 25 tasks built in initTestCase.
            for (int pos = 0; pos < 25; ++pos)
                taskElement(root, pos).setAttribute(attribute, value);
            // Stays null when the second task has no resource, and the attributes below are then
            // not set.
            QDomElement resource = taskElement(root, 1).firstChildElement(QStringLiteral("ResourceList")).firstChildElement();
            for (const char *name : {"Percent", "Cost", "CostPer", "OvertimeCost", "WorkSecs"})
                resource.setAttribute(QLatin1String(name), value);
        });
        checkLoad(zipDocument(QStringLiteral("value.vlpx"), xml), attribute + QLatin1Char('=') + value);
    }
}

void tst_NativeFileRobustness::deepNesting()
{
    // At the largest depth, a reader that calls itself for each element would need 100000 nested
    // calls.
    for (int depth : {60, 70, 100000}) {
        QByteArray open;
        QByteArray close;
        for (int i = 0; i < depth; ++i) {
            open += "<Format>";
            close += "</Format>";
        }
        QByteArray inTask = m_documentXml;
        // Replaces every closing Task tag, so each such task gets a full chain of its own, about
        // 1.7 MB at the largest depth.
        inTask.replace("</Task>", open + close + "</Task>");
        checkLoad(zipDocument(QStringLiteral("deep1.vlpx"), inTask), QStringLiteral("in task %1").arg(depth));
        QByteArray atRoot = m_documentXml;
        atRoot.replace("</Document>", "<RowColumn>" + open + close + "</RowColumn></Document>");
        checkLoad(zipDocument(QStringLiteral("deep2.vlpx"), atRoot), QStringLiteral("at root %1").arg(depth));
    }
}

void tst_NativeFileRobustness::enormousLists()
{
    QByteArray many;
    // Lists the ids 0 to 19999 three times over: zero, unknown ids and repeats in one attribute.
    // Work that grows with the square of the length would show here.
    for (int i = 0; i < 60000; ++i)
        many += QByteArray::number(i % 20000) + ';';
    const QByteArray xml = mutateDom(m_documentXml, [&](QDomElement &root) {
        taskElement(root, 0).setAttribute(QStringLiteral("Childs"), QString::fromLatin1(many));
        taskElement(root, 1).setAttribute(QStringLiteral("Depends"), QString::fromLatin1(many));
        taskElement(root, 2).setAttribute(QStringLiteral("Predecessors"), QString::fromLatin1(many));
    });
    checkLoad(zipDocument(QStringLiteral("lists.vlpx"), xml), QStringLiteral("long id lists"));
    QByteArray tasks = "<?xml version=\"1.0\"?><Document><TaskList>";
    // Ids repeat three times each and the relations follow unrelated remainders. Number 14, for
    // example, has ID 15, parent 1, child 98 and successor 16.
    for (int i = 1; i <= 3000; ++i)
        tasks += "<Task ID=\"" + QByteArray::number(i % 1000 + 1) + "\" ParentID=\"" + QByteArray::number(i % 13)
                 + "\" Childs=\"" + QByteArray::number((i * 7) % 1000) + "\" Depends=\"" + QByteArray::number(i % 999 + 2)
                 + "\"/>";
    tasks += "</TaskList></Document>";
    checkLoad(zipDocument(QStringLiteral("tasks.vlpx"), tasks), QStringLiteral("many tangled tasks"));
}

QTEST_MAIN(tst_NativeFileRobustness)

#include "tst_nativefilerobustness.moc"
