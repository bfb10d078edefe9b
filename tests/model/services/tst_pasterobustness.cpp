/*
 * Copies two rows of a generated plan into one payload before the first test, then pastes damaged
 * variants of it. Byte changes and cuts work on the raw text and mostly test the parser. The
 * element edits parse the payload, alter the tree and write it out again, so they stay well-formed
 * and reach the code that interprets the values. All variants end in checkPaste, which builds a
 * new document for each, so one paste cannot spoil the next.
 */
#include "actionmanager.h"
#include "clipbdmanager.h"
#include "docinvariants.h"
#include "plangenerator.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QDomDocument>
#include <QtTest>

#include <functional>

using namespace TestSupport;

// Damaged and hostile clipboard payloads: each paste either gives a consistent document or is
// refused and changes nothing. Every mutation is a fixed function of its index.
class tst_PasteRobustness : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Undo actions are cleared by a static call, so they are not tied to the local documents,
    // which are gone when a test function ends.
    void cleanup() { ActionManager::clearUndoAction(); }
    void flippedBytes();
    void truncated();
    void elementMutations_data();
    void elementMutations();
    void deepNesting();

private:
    void checkPaste(const QByteArray &payload, const QString &label);

    QByteArray m_payload;
};

using Edit = std::function<void(QDomElement &)>;
// Lets a test column hold an Edit and QFETCH read it back.
Q_DECLARE_METATYPE(Edit)

void tst_PasteRobustness::initTestCase()
{
    initLibrary();
    VLDocument doc;
    PlanGenerator::build(doc, 25);
    QList<int> rows{0, 21};
    QList<unsigned int> ids;
    m_payload = doc.clipbdManager.buildPayload(ids, rows);
    // With an empty payload the loops over bytes and cuts would run zero times and pass without a
    // single paste.
    QVERIFY(!m_payload.isEmpty());
}

void tst_PasteRobustness::checkPaste(const QByteArray &payload, const QString &label)
{
    VLDocument doc;
    PlanGenerator::build(doc, 8);
    // The document is small but not empty, so a refused paste has something it could damage.
    const QString before = documentState(doc);
    if (doc.clipbdManager.pastePayload(payload, 3)) {
        const QString fault = invariantFault(doc);
        QVERIFY2(fault.isEmpty(), qPrintable(label + QStringLiteral(": ") + fault));
    } else {
        QVERIFY2(documentState(doc) == before, qPrintable(label + QStringLiteral(": document changed")));
    }
}

void tst_PasteRobustness::flippedBytes()
{
    // About 80 positions spread over the payload: with 8000 bytes the step is 100 and the
    // positions are 50, 150 and so on to 7950. A payload under 80 bytes has each byte changed in
    // turn.
    const int step = qMax(1, m_payload.size() / 80);
    for (int pos = step / 2; pos < m_payload.size(); pos += step) {
        QByteArray copy = m_payload;
        // The position picks one of ten characters: 57 % 10 is 7, which gives "-". Most have a
        // meaning in XML or in number lists, and the last is a byte that is not valid in UTF-8.
        copy[pos] = "<>\"/=;0-9\xff"[pos % 10];
        checkPaste(copy, QStringLiteral("byte %1").arg(pos));
    }
}

void tst_PasteRobustness::truncated()
{
    const int step = qMax(1, m_payload.size() / 25);
    // Begins with an empty payload and stops short of the full length, so each variant has lost
    // something.
    for (int size = 0; size < m_payload.size(); size += step)
        checkPaste(m_payload.left(size), QStringLiteral("cut at %1").arg(size));
}

static QList<QDomElement> taskElements(const QDomElement &root)
{
    // A QDomNodeList follows changes to the tree. Copying the elements into a plain list keeps the
    // set fixed while an edit adds nodes.
    QList<QDomElement> tasks;
    const QDomNodeList nodes = root.elementsByTagName(QStringLiteral("Task"));
    for (int i = 0; i < nodes.count(); ++i)
        tasks.append(nodes.at(i).toElement());
    return tasks;
}

void tst_PasteRobustness::elementMutations_data()
{
    QTest::addColumn<Edit>("edit");
    auto setAll = [](const char *name, const char *value) {
        return Edit([=](QDomElement &root) {
            // The loop variable is a copy, but QDomElement copies share one node, so the attribute
            // changes in the tree.
            for (QDomElement task : taskElements(root))
                task.setAttribute(QLatin1String(name), QLatin1String(value));
        });
    };
    QTest::newRow("task repeated") << Edit([](QDomElement &root) {
        // The deep clone keeps its ID, so the payload holds the same id twice.
        const QDomElement task = taskElements(root).value(2);
        task.parentNode().insertAfter(task.cloneNode(true), task);
    });
    QTest::newRow("all ids one") << setAll("ID", "1");
    QTest::newRow("all ids zero") << setAll("ID", "0");
    QTest::newRow("parent loop") << Edit([](QDomElement &root) {
        const QList<QDomElement> tasks = taskElements(root);
        for (int i = 0; i < tasks.size(); ++i) {
            QDomElement task = tasks.at(i);
            // Makes a ring in which parents and children agree. With tasks A, B and C, A's parent
            // is B, B's is C and C's is A, while A lists C as its child; no single pair looks
            // wrong.
            task.setAttribute(QStringLiteral("ParentID"), tasks.at((i + 1) % tasks.size()).attribute(QStringLiteral("ID")));
            task.setAttribute(QStringLiteral("Childs"), tasks.at((i + tasks.size() - 1) % tasks.size()).attribute(QStringLiteral("ID")));
        }
    });
    QTest::newRow("link loop") << Edit([](QDomElement &root) {
        const QList<QDomElement> tasks = taskElements(root);
        for (int i = 0; i < tasks.size(); ++i) {
            QDomElement task = tasks.at(i);
            // The same ring through the links, with both directions again in agreement.
            task.setAttribute(QStringLiteral("Depends"), tasks.at((i + 1) % tasks.size()).attribute(QStringLiteral("ID")));
            task.setAttribute(QStringLiteral("Predecessors"), tasks.at((i + tasks.size() - 1) % tasks.size()).attribute(QStringLiteral("ID")));
        }
    });
    QTest::newRow("levels wild") << setAll("Level", "-7");
    QTest::newRow("percent nan") << setAll("Percent", "nan");
    QTest::newRow("cost inf") << setAll("Cost", "inf");
    QTest::newRow("work huge") << setAll("Work", "1e308");
    QTest::newRow("widths nan") << setAll("CountWidth", "nan");
    // The largest value of 32 unsigned bits; adding even one second to it wraps round to 0.
    QTest::newRow("dates huge") << setAll("Finish", "4294967295");
    QTest::newRow("duration huge") << setAll("DurationSecs", "4294967295");
    QTest::newRow("long child list") << Edit([](QDomElement &root) {
        QString many;
        // The ids 0 to 29 repeat more than 1600 times each, so the list is long, full of
        // duplicates and may name tasks the payload lacks.
        for (int i = 0; i < 50000; ++i)
            many += QString::number(i % 30) + QLatin1Char(';');
        taskElements(root).value(0).setAttribute(QStringLiteral("Childs"), many);
    });
}

void tst_PasteRobustness::elementMutations()
{
    QFETCH(Edit, edit);
    QDomDocument dom;
    // The payload must parse before it is edited, or the edit would work on an empty tree.
    QVERIFY(dom.setContent(m_payload));
    QDomElement root = dom.documentElement();
    edit(root);
    checkPaste(dom.toByteArray(1), QString::fromLatin1(QTest::currentDataTag()));
}

void tst_PasteRobustness::deepNesting()
{
    QByteArray deep = m_payload;
    const int at = deep.indexOf("</Task>");
    QVERIFY(at > 0);
    // Goes in before the first closing tag, so it lies inside a task. Openings and closings
    // balance, which leaves the depth of 100000 levels as the only thing unusual.
    deep.insert(at, QByteArray("<Format>").repeated(100000) + QByteArray("</Format>").repeated(100000));
    checkPaste(deep, QStringLiteral("deep task"));
}

QTEST_MAIN(tst_PasteRobustness)
#include "tst_pasterobustness.moc"
