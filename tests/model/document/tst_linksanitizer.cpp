/*
 * Builds a five-task plan, writes successor links into it by hand and checks how many of them
 * VLLinkSanitizer::removeRefusedLinks takes out and which ones stay. The table gives links as
 * "from>to" pairs of task ids, and links() turns the result back into the same notation, so
 * expected and actual compare as plain text. A last test closes a chain of 5000 tasks into a loop.
 */
#include "testsupport.h"
#include "vldocument.h"
#include "vllinksanitizer.h"
#include "vltaskinfo.h"

#include <QtTest>

using namespace TestSupport;

class tst_LinkSanitizer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initLibrary(); }
    void refusedLinksGo_data();
    void refusedLinksGo();
    void longChainLoopEnds();

private:
    // Positions: 1 "Phase" with 2 "A" and 3 "B" inside, 4 "C", 5 "D".
    static void build(VLDocument &doc);
    static QString links(const VLDocument &doc);
};

void tst_LinkSanitizer::build(VLDocument &doc)
{
    const QDateTime day(QDate(2024, 6, 3), QTime(0, 0));
    VLTaskInfo *phase = addTask(doc, "Phase", day, 2);
    addTask(doc, "A", day, 1, phase->id);
    addTask(doc, "B", day.addDays(1), 1, phase->id);
    addTask(doc, "C", day.addDays(2), 1);
    addTask(doc, "D", day.addDays(3), 1);
}

// "from>to" for every successor link, and the mirrored predecessor lists must agree.
QString tst_LinkSanitizer::links(const VLDocument &doc)
{
    QStringList out;
    for (const VLTaskInfo *task : doc.taskInfoList) {
        for (unsigned int to : task->dependIds) {
            out << QStringLiteral("%1>%2").arg(task->id).arg(to);
            // The lookup result is used without a null check, so links() is for plans whose links
            // to unknown ids have already been dropped.
            if (!doc.getTaskInfoByID(to)->dependOnIds.contains(task->id))
                out << QStringLiteral("unmirrored");
        }
        // The loop above starts from successor entries and cannot see a predecessor entry that
        // stands alone. Either extra word makes the text differ from the expected links.
        for (unsigned int from : task->dependOnIds) {
            if (!doc.getTaskInfoByID(from)->dependIds.contains(task->id))
                out << QStringLiteral("orphan");
        }
    }
    return out.join(' ');
}

void tst_LinkSanitizer::refusedLinksGo_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("dropped");
    QTest::newRow("valid chain") << "2>3 3>4 4>5" << "2>3 3>4 4>5" << 0;
    QTest::newRow("summary to own task") << "1>2 2>3" << "2>3" << 1;
    QTest::newRow("task to own summary") << "3>1 1>4" << "1>4" << 1;
    QTest::newRow("self") << "4>4 4>5" << "4>5" << 1;
    QTest::newRow("loop") << "4>5 5>4" << "4>5" << 1;
    // 2>4 and 4>5 have to stay; 5>2, the link that closes the circle, is the one to go.
    QTest::newRow("longer loop") << "2>4 4>5 5>2" << "2>4 4>5" << 1;
    QTest::newRow("dangling") << "4>99 4>5" << "4>5" << 1;
    QTest::newRow("summary to outside") << "1>4 3>5" << "1>4 3>5" << 0;
}

void tst_LinkSanitizer::refusedLinksGo()
{
    QFETCH(QString, given);
    QFETCH(QString, kept);
    QFETCH(int, dropped);
    VLDocument doc;
    build(doc);
    for (const QString &pair : given.split(' ')) {
        const unsigned int from = pair.section('>', 0, 0).toUInt();
        const unsigned int to = pair.section('>', 1, 1).toUInt();
        doc.getTaskInfoByID(from)->dependIds.append(to);
        // Id 99 has no task, so the dangling link is written on its source side only.
        if (VLTaskInfo *target = doc.getTaskInfoByID(to))
            target->dependOnIds.append(from);
    }
    QCOMPARE(VLLinkSanitizer::removeRefusedLinks(&doc), dropped);
    QCOMPARE(links(doc), kept);
    // A second run must find nothing more to drop.
    QCOMPARE(VLLinkSanitizer::removeRefusedLinks(&doc), 0);
}

void tst_LinkSanitizer::longChainLoopEnds()
{
    VLDocument doc;
    const QDateTime day(QDate(2024, 6, 3), QTime(0, 0));
    for (int i = 0; i < 5000; ++i)
        addTask(doc, QString::number(i), day, 1);
    for (unsigned int id = 1; id < 5000; ++id)
        link(doc, id, id + 1);
    // Ids run from 1 to 5000 while the names start at 0. The 4999 chain links are valid, and this
    // one, leading back to the start, has to be the single link dropped.
    link(doc, 5000, 1);
    QCOMPARE(VLLinkSanitizer::removeRefusedLinks(&doc), 1);
    QVERIFY(doc.getTaskInfoByID(5000)->dependIds.isEmpty());
    QVERIFY(doc.getTaskInfoByID(1)->dependOnIds.isEmpty());
}

QTEST_MAIN(tst_LinkSanitizer)
#include "tst_linksanitizer.moc"
