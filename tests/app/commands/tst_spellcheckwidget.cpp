/*
 * Runs the spelling panel against small dictionaries written to a temporary folder, so results
 * depend on three known words and not on what the machine has installed. A test usually builds a
 * Plan, hands its document to a panel, starts the check and steps through the rejected words,
 * reading the panel's message, buttons and current word. The dictionary folders, the language and
 * the user word files are shared by all panels. That is why init sets the first two and deletes
 * the English user list before each test and each data row.
 */
#include "actionmanager.h"
#include "rowcolumndata.h"
#include "spellcheckwidget.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vlfilepathmanager.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"
#include "vlversion.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using TestSupport::addTask;
using TestSupport::documentState;

namespace {
// Midnight on the given day of June 2024, so at(3) is 3 June.
QDateTime at(int day)
{
    return QDateTime(QDate(2024, 6, day), QTime(0, 0));
}

// QVERIFY returns only from this helper when the file can't be opened: the test is marked as
// failed, but the caller goes on. The bytes are flushed and the file closed when the local QFile
// goes out of scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A document with one task per name, in the given order, so that row 0 holds the first name. All
// the tasks start on 3 June.
struct Plan
{
    VLDocument doc;
    explicit Plan(const QStringList &names)
    {
        for (const QString &name : names)
            addTask(doc, name, at(3), 1);
        doc.taskCollection->updateTaskCollection();
        // Adding the tasks is part of the setup, so the document starts out unmodified.
        doc.isModified = false;
    }
    VLTaskInfo *task(int row) const { return doc.getTaskInfoByRow(row); }
};
} // namespace

class tst_SpellCheckWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startsIdle();
    void acceptReplacesOnlyTheWord();
    void singleLetters_data();
    void singleLetters();
    void ignoreAndIgnoreOnce();
    void addedWordSurvivesDictionarySwitch();
    void nothingRejected();
    void missingDictionaryStaysIdle();
    void userWordListMustBeARegularFile_data();
    void userWordListMustBeARegularFile();
    void collapsedSubtasksAreSkipped();
    void languagePicksDictionary();

private:
    // Holds the .aff and .dic pairs for the whole run; the folder is removed together with the
    // test object.
    QTemporaryDir m_dir;
};

void tst_SpellCheckWidget::initTestCase()
{
    TestSupport::initLibrary();
    QVERIFY(m_dir.isValid());
    const QByteArray aff = "SET UTF-8\nTRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ\n";
    // Both dictionaries get the same content. The first line of a Hunspell .dic file is its word
    // count, here 3, and the SET line of the .aff file names the encoding.
    for (const char *name : {"en_US", "en_GB"}) {
        writeFile(m_dir.filePath(QLatin1String(name) + QStringLiteral(".aff")), aff);
        writeFile(m_dir.filePath(QLatin1String(name) + QStringLiteral(".dic")), "3\ndesign\ntask\nplan\n");
    }
}

void tst_SpellCheckWidget::init()
{
    SpellCheckWidget::setDictionaryFolders({m_dir.path()});
    VLVersion::s_langID = LangEnglish;
    // A word added by an earlier test would otherwise count as known here. Removing the path also
    // clears a FIFO or link left behind by a failed test.
    QFile::remove(SpellCheckWidget::userWordFile(QStringLiteral("en_US")));
}

void tst_SpellCheckWidget::cleanup()
{
    SpellCheckWidget::setDictionaryFolders({});
}

void tst_SpellCheckWidget::startsIdle()
{
    SpellCheckWidget panel;
    QVERIFY(panel.hasEngine());
    QVERIFY(panel.button(QStringLiteral("Start"))->isEnabled());
    QVERIFY(!panel.button(QStringLiteral("Accept"))->isEnabled());
    QVERIFY(!panel.button(QStringLiteral("Stop"))->isEnabled());
    QCOMPARE(panel.title(), QStringLiteral("Spelling Check"));
}

// The name has two spaces between its words, which shows that only the misspelt word is exchanged
// and the rest of the text is kept as it is. The suggestion follows the capital of "Desgn",
// although the dictionary holds "design" in lower case.
void tst_SpellCheckWidget::acceptReplacesOnlyTheWord()
{
    Plan plan({QStringLiteral("plan"), QStringLiteral("Desgn  task")});
    const QString before = documentState(plan.doc);
    SpellCheckWidget panel;
    panel.setDocument(&plan.doc);
    QSignalSpy changed(&panel, &SpellCheckWidget::nameChanged);
    panel.startSpell();
    QCOMPARE(panel.messageText(), QStringLiteral("Not in dictionary: Desgn"));
    QVERIFY(panel.button(QStringLiteral("Accept"))->isEnabled());
    QCOMPARE(panel.suggestionList()->currentItem()->text(), QStringLiteral("Design"));
    panel.spellAccept();
    QCOMPARE(plan.task(1)->name, QStringLiteral("Design  task"));
    QCOMPARE(plan.doc.actionManager.undoActionNames(), QStringList{QStringLiteral("Spelling Check")});
    QCOMPARE(changed.count(), 1);
    // The signal's argument is 1, the same number that plan.task takes for the changed task.
    QCOMPARE(changed.at(0).at(0).toInt(), 1);
    QCOMPARE(panel.messageText(), QStringLiteral("Finished!"));
    QVERIFY(panel.button(QStringLiteral("Start"))->isEnabled());
    // One undo step has to bring back the whole state recorded before the panel was created, not
    // just the name.
    plan.doc.actionManager.undo(1);
    QCOMPARE(documentState(plan.doc), before);
}

// Only "design", "task" and "plan" are in the dictionary, so "b", "B" and "A" pass as single
// letters without an entry, while "e" is rejected. "task\r\n" passes because the line break is
// dropped before the lookup.
void tst_SpellCheckWidget::singleLetters_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("known");
    QTest::newRow("consonant") << "b" << true;
    QTest::newRow("upper consonant") << "B" << true;
    QTest::newRow("upper vowel") << "A" << true;
    QTest::newRow("lower vowel not in dictionary") << "e" << false;
    QTest::newRow("line breaks removed") << "task\r\n" << true;
    QTest::newRow("one space") << " " << true;
    QTest::newRow("capitalised") << "Design" << true;
    QTest::newRow("unknown") << "Desgn" << false;
}

void tst_SpellCheckWidget::singleLetters()
{
    QFETCH(QString, word);
    QFETCH(bool, known);
    SpellCheckWidget panel;
    QCOMPARE(panel.checkWord(word), known);
}

// Both rows hold "foo bar". The order is foo in row 0, bar in row 0, then foo in row 1; the second
// bar is never offered because ignore() covered it. Neither way of ignoring leaves an undo step.
void tst_SpellCheckWidget::ignoreAndIgnoreOnce()
{
    Plan plan({QStringLiteral("foo bar"), QStringLiteral("foo bar")});
    SpellCheckWidget panel;
    panel.setDocument(&plan.doc);
    panel.startSpell();
    QCOMPARE(panel.currentWord(), QStringLiteral("foo"));
    panel.ignoreOnce();
    QCOMPARE(panel.currentWord(), QStringLiteral("bar"));
    panel.ignore();
    QCOMPARE(panel.currentWord(), QStringLiteral("foo")); // ignored once only
    panel.ignoreOnce();
    QCOMPARE(panel.messageText(), QStringLiteral("Finished!")); // "bar" is known for the session
    QVERIFY(panel.checkWord(QStringLiteral("bar")));
    QVERIFY(plan.doc.actionManager.undoActionNames().isEmpty());
}

void tst_SpellCheckWidget::addedWordSurvivesDictionarySwitch()
{
    Plan plan({QStringLiteral("Zorblax")});
    const QString file = SpellCheckWidget::userWordFile(QStringLiteral("en_US"));
    {
        SpellCheckWidget panel;
        panel.setDocument(&plan.doc);
        panel.startSpell();
        QCOMPARE(panel.currentWord(), QStringLiteral("Zorblax"));
        panel.addToDictionary();
        // The added word belongs to the dictionary that was selected at the time: the second entry
        // rejects it, and going back to the first finds it again.
        panel.dictionaryBox()->setCurrentIndex(1);
        QVERIFY(!panel.checkWord(QStringLiteral("Zorblax")));
        panel.dictionaryBox()->setCurrentIndex(0);
        QVERIFY(panel.checkWord(QStringLiteral("Zorblax")));
    }
    QFile saved(file);
    // Opened after the inner block, so the panel has been destroyed by the time its word list is
    // read.
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("1\nZorblax\n"));
    // A word with non-ASCII letters is stored in the dictionary's encoding, once.
    {
        Plan other({QStringLiteral("Müller")});
        SpellCheckWidget panel;
        panel.setDocument(&other.doc);
        panel.startSpell();
        panel.addToDictionary();
    }
    // The file was closed and is opened again, so that reading starts at the beginning of the
    // rewritten list.
    saved.close();
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The first line is the number of words, now 2. The ü takes two bytes because the dictionary
    // is in UTF-8, and the word from the earlier panel is kept.
    QCOMPARE(saved.readAll(), QByteArray("2\nM\xc3\xbcller\nZorblax\n"));
    SpellCheckWidget reloaded;
    QVERIFY(reloaded.checkWord(QStringLiteral("Müller")));
}

void tst_SpellCheckWidget::nothingRejected()
{
    Plan plan({QStringLiteral("Design task"), QStringLiteral("plan")});
    SpellCheckWidget panel;
    panel.setDocument(&plan.doc);
    QSignalSpy box(&panel, &SpellCheckWidget::finishedMessage);
    panel.startSpell();
    QCOMPARE(panel.messageText(), QStringLiteral("Finished, nothing suspicious found."));
    QVERIFY(panel.button(QStringLiteral("Start"))->isEnabled());
    // QTRY_COMPARE keeps the event loop running while it waits, so the signal may also arrive
    // after startSpell() has returned.
    QTRY_COMPARE(box.count(), 1);
    QCOMPARE(box.at(0).at(0).toString(), QStringLiteral("Spelling Check"));
    QCOMPARE(box.at(0).at(1).toString(), QStringLiteral("Finished, nothing suspicious found."));
}

void tst_SpellCheckWidget::missingDictionaryStaysIdle()
{
    // This folder is never created. cleanup() resets the folders afterwards, also when a check
    // here fails.
    SpellCheckWidget::setDictionaryFolders({m_dir.filePath(QStringLiteral("none"))});
    Plan plan({QStringLiteral("Design")});
    SpellCheckWidget panel;
    panel.setDocument(&plan.doc);
    QVERIFY(!panel.hasEngine());
    QCOMPARE(panel.messageText(), QStringLiteral("The dictionary en_US was not found."));
    // Starting without an engine must change nothing: the message stays, Accept stays disabled and
    // no user word list is created.
    panel.startSpell();
    QVERIFY(!panel.button(QStringLiteral("Accept"))->isEnabled());
    QCOMPARE(panel.messageText(), QStringLiteral("The dictionary en_US was not found."));
    QVERIFY(!QFile::exists(SpellCheckWidget::userWordFile(QStringLiteral("en_US"))));
}

// The hidden subtask is named "Qwzx", which would be reported if the check reached it. A clean
// finish therefore shows that only the visible summary row was read.
void tst_SpellCheckWidget::collapsedSubtasksAreSkipped()
{
    VLDocument doc;
    VLTaskInfo *summary = addTask(doc, QStringLiteral("plan"), at(3), 2);
    addTask(doc, QStringLiteral("Qwzx"), at(3), 1, summary->id);
    TestSupport::collapse(doc, summary->id);
    doc.taskCollection->updateTaskCollection();
    SpellCheckWidget panel;
    panel.setDocument(&doc);
    panel.startSpell();
    QCOMPARE(panel.messageText(), QStringLiteral("Finished, nothing suspicious found."));
}

// The language is read when a panel is constructed, so it has to be set before each one. German
// selects entry 3, while Japanese falls back to entry 0. init() restores English for the next
// test.
void tst_SpellCheckWidget::languagePicksDictionary()
{
    VLVersion::s_langID = LangGerman;
    SpellCheckWidget german;
    QCOMPARE(german.dictionaryBox()->currentIndex(), 3);
    VLVersion::s_langID = LangJapanese;
    SpellCheckWidget japanese;
    QCOMPARE(japanese.dictionaryBox()->currentIndex(), 0);
}

void tst_SpellCheckWidget::userWordListMustBeARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("device through a link") << "device";
}

// A FIFO as the user's word list would block the panel for good, /dev/zero would fill the
// memory: both are refused at once, with a message, and never read or written; the words
// added go to a spare list beside it, which the message names.
void tst_SpellCheckWidget::userWordListMustBeARegularFile()
{
    QFETCH(QString, kind);
    const QString path = SpellCheckWidget::userWordFile(QStringLiteral("en_US"));
    const QString spare = SpellCheckWidget::spareWordFile(QStringLiteral("en_US"));
    // init() clears only the main list, so a spare list left by an interrupted run is removed
    // here.
    QFile::remove(spare);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // Both mkfifo and QFile::link fail if the path already exists, so this relies on init() having
    // removed it. Mode 0600 lets only the owner read and write.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    {
        SpellCheckWidget panel;
        QVERIFY(panel.hasEngine());
        const QString refusal = QStringLiteral("\"%1\" is not a regular file.").arg(path);
        QCOMPARE(panel.userWordFileRefusal(), refusal);
        QCOMPARE(panel.messageText(), refusal + QStringLiteral(" Words you add are kept in \"%1\".").arg(spare));
        QCOMPARE(panel.userWordFileInUse(), spare);
        // A word added now is not written over it when the panel closes, but kept in the spare list.
        Plan plan({QStringLiteral("Desgn")});
        panel.setDocument(&plan.doc);
        panel.startSpell();
        panel.addToDictionary();
    }
    // isFile() follows links, so it is false for the FIFO and for the link to the device. It would
    // be true if the panel had replaced either with an ordinary word list.
    const QFileInfo after(path);
    QVERIFY(!after.isFile());
    QFile kept(spare);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("1\nDesgn\n"));
    {
        // A new panel has to load the spare list again, otherwise the added word would be lost
        // with the first panel.
        SpellCheckWidget panel;
        QVERIFY(panel.checkWord(QStringLiteral("Desgn")));
    }
    // Removing a link deletes the link itself and leaves its target alone.
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::remove(spare));
}

QTEST_MAIN(tst_SpellCheckWidget)
#include "tst_spellcheckwidget.moc"
