/*
 * Checks the hyperlink dialog from opening to OK, then what happens when a link is followed. The
 * page edits a working copy of the active task's links, and OK either refuses with a message or
 * writes the copy back as one undo step. A link to another plan makes the page read that file,
 * after a pause when the path is typed and at once when the link is already there; counters and
 * notes on the page make this visible. Hooks stand in for message boxes, progress, questions and
 * the desktop's opener. The link files are made once and shared, while the document is new for
 * every run.
 */
#include "actionmanager.h"
#include "commandmessage.h"
#include "gtreeview.h"
#include "hyperlinkopener.h"
#include "hyperlinkpage.h"
#include "rowcolumndata.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The hyperlink dialog: the working copy of the active task's links, the refusals at OK, the
// one undo step and the task sheet's "Hyperlinks" column.
class tst_HyperLinkPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void withoutActiveTaskNothingOpens();
    void newTaskOpensWithHyperlink1();
    void emptyTargetsAreRefused_data();
    void emptyTargetsAreRefused();
    void okWithoutChangeAddsNoStep();
    void editsOfSeveralLinksAreOneStep();
    void hyperlinksColumnIsShownAfterOk();
    void addressIsTrimmedAndShownRelative();
    void typedAbsolutePathStaysAbsolute_data();
    void typedAbsolutePathStaysAbsolute();
    void linkedPlanThatIsNoFileIsNotRead_data();
    void linkedPlanThatIsNoFileIsNotRead();
    void duplicateDescriptionIsIgnored();
    void rememberedAddressPerKind();
    void deleteWithoutCurrentRowRemovesTheLast();
    void placeLinkSelectsTaskByLastParentheses();
    void unreadableProjectLeavesTaskBoxEmpty_data();
    void unreadableProjectLeavesTaskBoxEmpty();
    void linkedProjectIsReadOnceTheAddressSettles();
    void linkedProjectReadShowsProgressAndCancels();
    void taskBoxTagsAreTheDocumentsTags();
    void followingALinkOpensOnlySafeTargets_data();
    void followingALinkOpensOnlySafeTargets();

private:
    void writeLinkFixture();
    // Owned by the test: made in init and deleted in cleanup, so each data row gets its own
    // document.
    VLDocument *m_doc = nullptr;
    // Holds the link files for the whole run; the folder is removed with the test object. Tests
    // share it and must leave its contents as they are.
    QTemporaryDir m_links;
    // Messages caught by the hook as "title|text", emptied before each run.
    QStringList m_messages;
};

void tst_HyperLinkPage::initTestCase()
{
    TestSupport::initLibrary();
    writeLinkFixture();
    // The hook is set once and stays for the whole run. It captures this, so the messages land in
    // m_messages, where a test can compare their exact text and number.
    CommandMessage::setHook([this](CommandMessage::Kind, const QString &title, const QString &text) {
        m_messages << title + QLatin1Char('|') + text;
        return true;
    });
}

void tst_HyperLinkPage::writeLinkFixture()
{
    QVERIFY(m_links.isValid());
    const QDir dir(m_links.path());
    QVERIFY(dir.mkdir(QStringLiteral("sub")));
    // Each entry gives a name, some content and extra permission bits. Name and execute bit vary
    // separately: "tool" has the bit but no suffix, "install.sh" the suffix but no bit, and
    // "x.pdf" a document's name with all execute bits.
    const struct {
        const char *name;
        const char *text;
        QFile::Permissions extra;
    } files[] = {
        {"notes.txt", "plain notes\n", {}},
        {"tool", "#!/bin/sh\necho started\n", QFile::ExeOwner},
        {"install.sh", "echo started\n", {}},
        {"launcher.desktop", "[Desktop Entry]\nType=Application\nExec=xterm\n", {}},
        {"x.pdf", "%PDF-1.4\n", QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther},
        {"setup.AppImage", "image", {}},
        {"tool.deb", "!<arch>\ndebian-binary", {}},
        {"setup.msi", "installer", {}},
        {"apps.flatpakrepo", "[Flatpak Repo]\nUrl=https://example.org/repo\n", {}},
        {"app.snap", "hsqs", {}},
        {"tool.rpm", "package", {}},
    };
    for (const auto &entry : files) {
        QFile file(dir.filePath(QString::fromLatin1(entry.name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(entry.text);
        file.close();
        // Sets the complete mode, so a file is executable just where its entry says so,
        // independent of the umask.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | entry.extra));
    }
    // A harmless looking name that leads to a launcher; the check has to look at the target of the
    // link, not at the name link.txt.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("launcher.desktop")), dir.filePath(QStringLiteral("link.txt"))));
    // Opening a FIFO for reading blocks until a writer appears, and there is none here. Code that
    // opened one of these two would hang the test.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.txt"))).constData(), 0600), 0);
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("x.vlpx"))).constData(), 0600), 0);
    QVERIFY(dir.mkdir(QStringLiteral("zero")));
    // /dev/zero never reaches an end, so reading it as a plan would not finish. It sits in a
    // folder of its own because the name x.vlpx is already taken by the FIFO.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero/x.vlpx"))));
}

void tst_HyperLinkPage::init()
{
    m_messages.clear();
    m_doc = new VLDocument;
    // Two tasks with the tags 1 and 2. The second name has parentheses of its own, which makes
    // "Pour (wet) (2)" a test for finding the tag.
    TestSupport::addTask(*m_doc, QStringLiteral("Dig"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 2);
    TestSupport::addTask(*m_doc, QStringLiteral("Pour (wet)"), QDateTime(QDate(2024, 6, 5), QTime(0, 0)), 1);
    m_doc->taskCollection->activeTask = m_doc->taskInfoList.first();
    // Cleared after the tasks are added, so that a later true comes from the dialog.
    m_doc->isModified = false;
}

void tst_HyperLinkPage::cleanup()
{
    delete m_doc;
    m_doc = nullptr;
}

void tst_HyperLinkPage::withoutActiveTaskNothingOpens()
{
    HyperLinkPage page;
    m_doc->taskCollection->activeTask = nullptr;
    // The page needs a document and an active task. Without one of them updateHyperPage returns
    // false, and the caller must not show the dialog.
    QVERIFY(!page.updateHyperPage(m_doc, nullptr));
    QVERIFY(!page.isEnabled());
    QVERIFY(!page.updateHyperPage(nullptr, nullptr));
}

void tst_HyperLinkPage::newTaskOpensWithHyperlink1()
{
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    // A task without links gets one prepared entry, a place in this document named Hyperlink1. It
    // exists in the working copy; the task's own sheet stays empty until OK.
    QCOMPARE(page.linkTable()->rowCount(), 1);
    QCOMPARE(page.linkTable()->item(0, 0)->text(), QStringLiteral("Hyperlink1"));
    QCOMPARE(page.descriptionEdit()->text(), QStringLiteral("Hyperlink1"));
    QCOMPARE(page.workingCopy().at(0)->type, int(VLHyperlink::PlaceInDocument));
    // "None" takes index 0, so the tasks begin at index 1 and the second task is at index 2.
    QCOMPARE(page.taskBox()->itemText(0), QStringLiteral("None"));
    QCOMPARE(page.taskBox()->itemText(2), QStringLiteral("Pour (wet) (2)"));
}

void tst_HyperLinkPage::emptyTargetsAreRefused_data()
{
    // Row in the page's list of kinds: 0 is a place in the document, 1 a file, 2 a web page and 3
    // a folder. These are not the type numbers stored in a link.
    QTest::addColumn<int>("kindRow");
    QTest::addColumn<QString>("message");
    QTest::newRow("place") << 0 << QStringLiteral("Hyperlink|The Hyperlink1 no task");
    QTest::newRow("web") << 2 << QStringLiteral("Hyperlink|The Hyperlink1 address is empty");
    QTest::newRow("folder") << 3 << QStringLiteral("Hyperlink|The Hyperlink1 address is empty");
}

void tst_HyperLinkPage::emptyTargetsAreRefused()
{
    QFETCH(int, kindRow);
    QFETCH(QString, message);
    HyperLinkPage page;
    // Shown first because the test later checks that the page is still visible after the refusal.
    page.show();
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    page.kindList()->setCurrentCell(kindRow, 0);
    // OK checks the targets before it writes anything. A refusal gives one message, keeps the
    // dialog open on the faulty link and leaves both the undo list and the task untouched.
    page.okButton()->click();
    QCOMPARE(m_messages, QStringList{message});
    QVERIFY(page.isVisible());
    QCOMPARE(page.linkTable()->currentRow(), 0);
    QVERIFY(m_doc->actionManager.undoActionNames().isEmpty());
    QCOMPARE(m_doc->taskInfoList.first()->hyperlinkSheet.count(), 0);
}

void tst_HyperLinkPage::okWithoutChangeAddsNoStep()
{
    // The link is put into the task directly, past the dialog, so no undo step and no modified
    // flag come from the preparation.
    VLHyperlink *link = m_doc->taskInfoList.first()->hyperlinkSheet.autoAddHyperlink();
    link->type = VLHyperlink::WebPage;
    link->address = QStringLiteral("example.org");
    link->description = QStringLiteral("Site");
    HyperLinkPage page;
    page.show();
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    QCOMPARE(page.addressEdit()->text(), QStringLiteral("example.org"));
    // The working copy equals the task's links, so OK closes the dialog as accepted but records no
    // step and does not mark the document as changed.
    page.okButton()->click();
    QVERIFY(!page.isVisible());
    QCOMPARE(page.result(), int(QDialog::Accepted));
    QVERIFY(m_doc->actionManager.undoActionNames().isEmpty());
    QVERIFY(!m_doc->isModified);
}

void tst_HyperLinkPage::editsOfSeveralLinksAreOneStep()
{
    // Showing the column after OK is view state outside the step.
    m_doc->rowColumnData->getColumnDataByName(QStringLiteral("Hyperlinks"))->isHide = false;
    // Taken after the column is shown, so the comparison at the end covers the links and not the
    // view.
    const QString before = TestSupport::documentState(*m_doc);
    HyperLinkPage page;
    page.show();
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    page.kindList()->setCurrentCell(2, 0);
    page.addressEdit()->setText(QStringLiteral("example.org"));
    // Adds a second link and makes it the current one; the kind and the task chosen next belong to
    // it, while the first keeps its web address.
    page.newHyperLink();
    QCOMPARE(page.linkTable()->item(1, 0)->text(), QStringLiteral("Hyperlink2"));
    page.kindList()->setCurrentCell(0, 0);
    page.taskBox()->setCurrentIndex(2);
    // Called by hand with the chosen index, in place of a user's pick in the task box.
    page.shapeChanged(2);
    page.okButton()->click();
    QVERIFY(m_messages.isEmpty());
    const VLHyperlinkSheet &links = m_doc->taskInfoList.first()->hyperlinkSheet;
    QCOMPARE(links.count(), 2);
    QCOMPARE(links.at(0)->address, QStringLiteral("example.org"));
    QCOMPARE(links.at(1)->subAddress, QStringLiteral("Pour (wet) (2)"));
    // Two links were added and filled in, yet the list holds a single step, and one undo removes
    // both.
    QCOMPARE(m_doc->actionManager.undoActionNames(), QStringList{"Edit Hyperlink"});
    QVERIFY(m_doc->isModified);
    m_doc->actionManager.undo(1);
    QCOMPARE(m_doc->taskInfoList.first()->hyperlinkSheet.count(), 0);
    QCOMPARE(TestSupport::documentState(*m_doc), before);
}

void tst_HyperLinkPage::hyperlinksColumnIsShownAfterOk()
{
    const QString title = RowColumnData::s_columnNames.value(RowColumnData::ColHyperlinks);
    QCOMPARE(title, QStringLiteral("Hyperlinks"));
    RowColumnData::ColumnData *column = m_doc->rowColumnData->getColumnDataByName(title);
    QVERIFY(column);
    // Hidden on purpose, so that the visible state after OK must come from the dialog.
    column->isHide = true;
    GtTreeView view;
    // A narrow view makes it likely that the column lies outside the visible part, so that showing
    // it also needs scrolling.
    view.resize(300, 200);
    view.setDocument(m_doc);
    view.show();
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, &view));
    page.kindList()->setCurrentCell(2, 0);
    page.addressEdit()->setText(QStringLiteral("https://example.org"));
    page.okButton()->click();
    QVERIFY(!column->isHide);
    const int pos = m_doc->rowColumnData->getColumnByName(title);
    // The left edge below is read from the column before this one, so the position must not be 0.
    QVERIFY(pos > 0);
    const int left = int(view.columnX(pos - 1));
    const int value = view.horizontalScrollBar()->value();
    // The column must lie within the scrolled range, with 5 pixels of tolerance on the right. At a
    // scroll value of 200 and a width of 300, it may start at 200 or later and must end by 505.
    QVERIFY(value <= left);
    QVERIFY(left + view.columnWidth(pos) <= value + view.width() + 5);
}

void tst_HyperLinkPage::addressIsTrimmedAndShownRelative()
{
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    page.kindList()->setCurrentCell(1, 0);
    // The page is never shown in this test, so isVisible would be false for every child.
    // isVisibleTo tells whether the row would appear together with the page.
    QVERIFY(page.pathRow()->isVisibleTo(&page));
    QVERIFY(page.relativeButton()->isChecked());
    // The trailing space is cut from the stored address but stays in the field, since changing the
    // field during typing would disturb the input.
    page.addressEdit()->setText(QStringLiteral("/data/plan.vlp "));
    QCOMPARE(page.workingCopy().at(0)->address, QStringLiteral("/data/plan.vlp"));
    // A document without a file has no folder to be relative to: the path stays as typed.
    QCOMPARE(page.addressEdit()->text(), QStringLiteral("/data/plan.vlp "));
    QVERIFY(page.workingCopy().at(0)->relatAddress.isEmpty());
    // Switching the path style fills the field again from the stored link, and so the space
    // disappears.
    page.absoluteButton()->click();
    QCOMPARE(page.addressEdit()->text(), QStringLiteral("/data/plan.vlp"));
    QVERIFY(page.workingCopy().at(0)->relatAddress.isEmpty());
}

// A full path typed under "Relative Path" stays what was typed, key by key; the link is made
// relative to the document's folder only where the path lies inside it.
void tst_HyperLinkPage::typedAbsolutePathStaysAbsolute_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("relative");
    QTest::newRow("outside the folder") << "/data/notes.txt" << "";
    // The relative path is counted from the plan file itself, not from its folder. From
    // @/plan.vlpx the first ".." drops the file name, which makes @/notes.txt "../notes.txt".
    QTest::newRow("beside the plan") << "@/notes.txt" << "../notes.txt";
    QTest::newRow("below the plan") << "@/sub/notes.txt" << "../sub/notes.txt";
    // The path climbs out of the plan's folder, so no relative form is stored and the absolute
    // address stands alone.
    QTest::newRow("above the plan") << "@/../notes.txt" << "";
}

void tst_HyperLinkPage::typedAbsolutePathStaysAbsolute()
{
    QFETCH(QString, typed);
    QFETCH(QString, relative);
    typed.replace(QLatin1Char('@'), m_links.path());
    // The document needs a file path, because a relative link is worked out from it. The file
    // itself is not created.
    m_doc->filePath = m_links.filePath(QStringLiteral("plan.vlpx"));
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    page.kindList()->setCurrentCell(1, 0);
    QVERIFY(page.relativeButton()->isChecked());
    // Keys arrive one at a time and the page reacts to each. If it rewrote the field in between,
    // the later keys would be added to the rewritten text.
    QTest::keyClicks(page.addressEdit(), typed);
    QCOMPARE(page.addressEdit()->text(), typed);
    const VLHyperlink *link = page.workingCopy().at(0);
    QCOMPARE(link->address, typed);
    QCOMPARE(link->relatAddress, relative);
    QVERIFY(!link->address.endsWith(QLatin1String("txts")));
}

// A FIFO or a device named like a plan is never read, whether typed or already the task's link:
// the dialog returns at once and says why.
void tst_HyperLinkPage::linkedPlanThatIsNoFileIsNotRead_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("fifo") << "@/x.vlpx";
    QTest::newRow("/dev/zero") << "@/zero/x.vlpx";
}

void tst_HyperLinkPage::linkedPlanThatIsNoFileIsNotRead()
{
    QFETCH(QString, path);
    path.replace(QLatin1Char('@'), m_links.path());
    {
        // The first page covers a typed path. It ends with this block, before the same path is
        // stored in the task for the second page.
        HyperLinkPage page;
        QVERIFY(page.updateHyperPage(m_doc, nullptr));
        page.kindList()->setCurrentCell(1, 0);
        page.absoluteButton()->setChecked(true);
        QTest::keyClicks(page.addressEdit(), path);
        // Reading waits for a timer after the last key, so the count is polled. A refused file
        // counts as a read too, which is why 1 is expected although nothing was listed.
        QTRY_COMPARE(page.projectReads(), 1);
        QCOMPARE(page.taskBox()->count(), 0);
        QVERIFY2(page.projectNote().contains(QStringLiteral("is not a regular file")), qPrintable(page.projectNote()));
    }
    VLHyperlink *link = m_doc->taskInfoList.first()->hyperlinkSheet.autoAddHyperlink();
    link->type = VLHyperlink::File;
    link->address = path;
    HyperLinkPage page;
    // With the link already in the task, the read happens inside updateHyperPage; the count is
    // compared directly, without waiting for the timer.
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    QCOMPARE(page.projectReads(), 1);
    QVERIFY2(page.projectNote().contains(QStringLiteral("is not a regular file")), qPrintable(page.projectNote()));
}

void tst_HyperLinkPage::duplicateDescriptionIsIgnored()
{
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    page.newHyperLink();
    // Another link already has this name, so the table and the working copy keep Hyperlink2. The
    // unused name "Plans" is accepted next.
    page.descriptionEdit()->setText(QStringLiteral("Hyperlink1"));
    QCOMPARE(page.linkTable()->item(1, 0)->text(), QStringLiteral("Hyperlink2"));
    QCOMPARE(page.workingCopy().at(1)->description, QStringLiteral("Hyperlink2"));
    page.descriptionEdit()->setText(QStringLiteral("Plans"));
    QCOMPARE(page.linkTable()->item(1, 0)->text(), QStringLiteral("Plans"));
}

void tst_HyperLinkPage::rememberedAddressPerKind()
{
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    page.kindList()->setCurrentCell(2, 0);
    page.addressEdit()->setText(QStringLiteral("example.org"));
    page.kindList()->setCurrentCell(3, 0);
    // Each kind remembers its own address: the folder starts empty, and returning to the web page
    // brings back example.org.
    QCOMPARE(page.addressEdit()->text(), QString());
    page.addressEdit()->setText(QStringLiteral("/tmp"));
    page.kindList()->setCurrentCell(2, 0);
    QCOMPARE(page.addressEdit()->text(), QStringLiteral("example.org"));
    page.newHyperLink();
    page.linkTable()->setCurrentCell(0, 0);
    page.kindList()->setCurrentCell(3, 0);
    // The memory ends when another link is selected. After a switch to the new link and back, the
    // folder kind no longer offers /tmp.
    QCOMPARE(page.workingCopy().at(0)->address, QString());
}

void tst_HyperLinkPage::deleteWithoutCurrentRowRemovesTheLast()
{
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    page.newHyperLink();
    page.newHyperLink();
    // Clears the current cell, so that deleting has no selected row and falls back to the last of
    // the three links. The new last row then becomes current.
    page.linkTable()->setCurrentItem(nullptr);
    page.deleteHyperLink();
    QCOMPARE(page.workingCopy().count(), 2);
    QCOMPARE(page.workingCopy().at(1)->description, QStringLiteral("Hyperlink2"));
    QCOMPARE(page.linkTable()->currentRow(), 1);
}

void tst_HyperLinkPage::placeLinkSelectsTaskByLastParentheses()
{
    VLHyperlink *link = m_doc->taskInfoList.first()->hyperlinkSheet.autoAddHyperlink();
    // The name itself contains parentheses, so the tag has to be read from the last pair: "(2)"
    // gives task 2, while the first pair would give "wet".
    link->subAddress = QStringLiteral("Pour (wet) (2)");
    link->description = QStringLiteral("Next");
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    QCOMPARE(page.taskBox()->currentText(), QStringLiteral("Pour (wet) (2)"));
}

void tst_HyperLinkPage::unreadableProjectLeavesTaskBoxEmpty_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not a zip") << QByteArray("plain text, no archive");
    // Read here while the rows are made, so the test itself receives plain bytes for both cases.
    QFile escaping(TestSupport::dataPath(QStringLiteral("zip/parent_entry.zip")));
    QVERIFY(escaping.open(QIODevice::ReadOnly));
    QTest::newRow("entry leaving the folder") << escaping.readAll();
}

void tst_HyperLinkPage::unreadableProjectLeavesTaskBoxEmpty()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The plan lies one folder down, so an archive entry that steps up a level would land in dir,
    // where the listing below would reveal it.
    QDir(dir.path()).mkpath(QStringLiteral("in"));
    const QString path = dir.filePath(QStringLiteral("in/linked.vlpx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    page.kindList()->setCurrentCell(1, 0);
    page.addressEdit()->setText(path);
    // Polls until the pause after the address change is over; the read count is meaningful only
    // then.
    QTRY_VERIFY(!page.projectTimer()->isActive());
    QCOMPARE(page.projectReads(), 1);
    QCOMPARE(page.taskBox()->count(), 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"in"});
    // Reading the linked file must not add its tasks to the open document, which still has the two
    // from init.
    QCOMPARE(m_doc->taskInfoList.size(), 2);
}

// Typing the path of a linked project reads it once, after the last keystroke, not per key.
void tst_HyperLinkPage::linkedProjectIsReadOnceTheAddressSettles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("linked.vlpx"));
    VLDocument linked;
    for (const char *name : {"Survey", "Dig", "Pour"})
        TestSupport::addTask(linked, QString::fromLatin1(name), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 1);
    QVERIFY(linked.saveTo(path, false, true));
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    page.kindList()->setCurrentCell(1, 0);
    // The absolute style is chosen before typing, so the stored address is expected to be the full
    // path.
    page.absoluteButton()->setChecked(true);
    // No plan named yet: nothing to choose from.
    QVERIFY(!page.taskBox()->isVisibleTo(&page));
    QTest::keyClicks(page.addressEdit(), path);
    // Right after the last key nothing has been read, but the timer runs. Without the delay every
    // key that left a plan's path could start a read.
    QCOMPARE(page.projectReads(), 0);
    QVERIFY(page.projectTimer()->isActive());
    QTRY_COMPARE(page.projectReads(), 1);
    // "None" and the three tasks of the linked plan.
    QCOMPARE(page.taskBox()->count(), 4);
    QCOMPARE(page.taskBox()->itemText(3), QStringLiteral("Pour (3)"));
    // Choosing the link again reads it at once, once.
    page.typeChanged(1);
    QCOMPARE(page.projectReads(), 2);
    QVERIFY(!page.projectTimer()->isActive());
    // The tasks are there to be chosen: the task row shows beside the path row, and the
    // chosen task is the link's target.
    QVERIFY(page.taskBox()->isVisibleTo(&page));
    QVERIFY(page.pathRow()->isVisibleTo(&page));
    QVERIFY(page.taskBox()->isEnabled());
    // A real key press moves to the last entry and counts as the user's choice, so the page takes
    // over the task without a direct call.
    QTest::keyClick(page.taskBox(), Qt::Key_End);
    QCOMPARE(page.taskBox()->currentText(), QStringLiteral("Pour (3)"));
    page.okButton()->click();
    const VLTaskInfo *task = m_doc->taskCollection->activeTask;
    QVERIFY(task);
    QCOMPARE(task->hyperlinkSheet.count(), 1);
    // OK stores the pair of file and task: the address names the plan, the sub-address the task
    // inside it.
    QCOMPARE(task->hyperlinkSheet.at(0)->address, path);
    QCOMPARE(task->hyperlinkSheet.at(0)->subAddress, QStringLiteral("Pour (3)"));
}

// A long read of a linked plan tells how far it is; cancelling it lists nothing and says so,
// and the next read (no cancel) lists every task.
void tst_HyperLinkPage::linkedProjectReadShowsProgressAndCancels()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("big.vlpx"));
    VLDocument linked;
    // Enough tasks for several progress reports during one read; with a handful the cancel could
    // not fall in the middle.
    for (int i = 0; i < 5000; ++i)
        TestSupport::addTask(linked, QStringLiteral("T%1").arg(i), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 1);
    QVERIFY(linked.saveTo(path, false, true));
    VLHyperlink *link = m_doc->taskInfoList.first()->hyperlinkSheet.autoAddHyperlink();
    link->type = VLHyperlink::File;
    link->address = path;

    QList<int> seen;
    // The hook receives the progress in thousandths and returns whether to go on. This one lets
    // the opening report of 0 pass and stops at the next.
    HyperLinkPage::setReadHook([&seen](int permille) {
        seen << permille;
        return permille == 0;
    });
    {
        HyperLinkPage page;
        QVERIFY(page.updateHyperPage(m_doc, nullptr));
        QCOMPARE(page.projectReads(), 1);
        // Not even "None" is listed after a cancel, so a partly read plan cannot be mistaken for a
        // complete one.
        QCOMPARE(page.taskBox()->count(), 0);
        QVERIFY2(page.projectNote().contains(QStringLiteral("cancelled")), qPrintable(page.projectNote()));
        // Stopped at the first report among the tasks.
        QCOMPARE(seen.size(), 2);
        QVERIFY(seen.at(1) > 0 && seen.at(1) < 1000);
    }
    // Emptied for the second read, since both hooks write to the same list.
    seen.clear();
    HyperLinkPage::setReadHook([&seen](int permille) {
        seen << permille;
        return true;
    });
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    // The hook is static and refers to the local list, so it must be removed before that list goes
    // out of scope.
    HyperLinkPage::setReadHook(nullptr);
    // "None" plus 5000 tasks, which shows that the cancelled read left nothing behind that
    // shortens this one.
    QCOMPARE(page.taskBox()->count(), 5001);
    QVERIFY(page.projectNote().isEmpty());
    QCOMPARE(seen.first(), 0);
    QCOMPARE(seen.last(), 1000);
    QVERIFY(seen.size() > 3);
    // Progress must not run backwards. It starts at 0, ends at 1000 and may repeat a value on the
    // way.
    QVERIFY(std::is_sorted(seen.cbegin(), seen.cend()));
}

// The task box lists each task with the tag the document gives it, hidden tasks included.
void tst_HyperLinkPage::taskBoxTagsAreTheDocumentsTags()
{
    for (int i = 0; i < 4; ++i)
        TestSupport::addTask(*m_doc, QStringLiteral("T%1").arg(i), QDateTime(QDate(2024, 6, 10), QTime(8, 0)), 1);
    // Collapsed rows: the first, the second and the last two tasks are hidden.
    for (int pos : {0, 1, 4, 5})
        m_doc->taskInfoList.at(pos)->hideId = 1;
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    QCOMPARE(page.taskBox()->count(), m_doc->taskInfoList.size() + 1);
    for (int pos = 0; pos < m_doc->taskInfoList.size(); ++pos) {
        const VLTaskInfo *task = m_doc->taskInfoList.at(pos);
        // "None" shifts the entries by one. The expected tag comes from the document and not from
        // the loop counter.
        QCOMPARE(page.taskBox()->itemText(pos + 1),
                 QStringLiteral("%1 (%2)").arg(task->name).arg(m_doc->getTagByTaskID(task->id)));
    }
}

void tst_HyperLinkPage::followingALinkOpensOnlySafeTargets_data()
{
    // Type number stored in the link: 2 is a file, 3 a web or mail address, 4 a folder. 7 stands
    // for a kind the program does not know.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("address");
    // The reply given to a question. Refused local targets use true, which shows that they stay
    // closed even for a user who would say yes.
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("opened");
    // Part of the expected notice; empty means that no notice may appear. The refusals differ in
    // their wording, so this also tells which check stopped the link.
    QTest::addColumn<QString>("told");
    // "@" is the folder of the fixture files.
    QTest::newRow("web") << 3 << "example.org/a" << false << "" << "http://example.org/a" << "";
    QTest::newRow("https") << 3 << "https://example.org" << false << "" << "https://example.org" << "";
    QTest::newRow("mail") << 3 << "mailto:team@example.org" << false << "" << "mailto:team@example.org" << "";
    // Fields that could attach local files are dropped, whatever their case, and the rest of the
    // mail link is kept.
    QTest::newRow("mail loses its attachments")
        << 3 << "mailto:team@example.org?subject=Plan&attach=/etc/passwd&Attachment=%2Fetc%2Fshadow" << false << ""
        << "mailto:team@example.org?subject=Plan" << "";
    QTest::newRow("mail keeps to, cc, bcc, subject, body")
        << 3 << "mailto:a@example.org?insert=/etc/passwd&subject=Plan&cc=c@example.org&bcc=d@example.org&body=Hi&x=1"
        << false << "" << "mailto:a@example.org?subject=Plan&cc=c@example.org&bcc=d@example.org&body=Hi" << "";
    QTest::newRow("ftp refused") << 3 << "ftp://example.org/x" << false << "" << "" << "is not a web or mail address";
    QTest::newRow("unknown scheme named") << 3 << "smb://host/share" << false << "" << "" << "\"smb:\"";
    QTest::newRow("scheme without slashes named") << 3 << "javascript:alert(1)" << false << "" << ""
                                                   << "\"javascript:\"";
    QTest::newRow("host and port") << 3 << "example.org:8080/a" << false << "" << "http://example.org:8080/a" << "";
    // 1 << 20 is 1048576 letters after the 12 characters of the host part. The link is refused
    // with a notice and does not reach the opener.
    QTest::newRow("1 MB web link") << 3 << QStringLiteral("example.org/") + QString(1 << 20, QLatin1Char('a')) << false
                                   << "" << "" << "too long to open";
    QTest::newRow(".deb") << 2 << "@/tool.deb" << true << "" << "" << "is a program or a launcher";
    QTest::newRow(".rpm") << 2 << "@/tool.rpm" << true << "" << "" << "is a program or a launcher";
    QTest::newRow(".msi") << 2 << "@/setup.msi" << true << "" << "" << "is a program or a launcher";
    QTest::newRow(".flatpakrepo") << 2 << "@/apps.flatpakrepo" << true << "" << "" << "is a program or a launcher";
    QTest::newRow(".snap") << 2 << "@/app.snap" << true << "" << "" << "is a program or a launcher";
    // A file URL with the host localhost is reduced to its local path and goes through the same
    // checks as a plain path.
    QTest::newRow("file://localhost program") << 2 << "file://localhost/bin/sh" << true << "" << ""
                                              << "\"/bin/sh\" is a program";
    QTest::newRow("file://localhost file") << 2 << "file://localhost@/notes.txt" << true << "Open @/notes.txt?"
                                           << "file://@/notes.txt" << "";
    QTest::newRow("file, answered yes") << 2 << "@/notes.txt" << true << "Open @/notes.txt?"
                                        << "file://@/notes.txt" << "";
    QTest::newRow("file, answered no") << 2 << "@/notes.txt" << false << "Open @/notes.txt?" << "" << "";
    QTest::newRow("file url, answered yes") << 2 << "file://@/notes.txt" << true << "Open @/notes.txt?"
                                            << "file://@/notes.txt" << "";
    QTest::newRow("/bin/sh") << 2 << "/bin/sh" << true << "" << "" << "is a program or a launcher";
    QTest::newRow("executable script") << 2 << "@/tool" << true << "" << "" << "is a program or a launcher";
    QTest::newRow("shell script") << 2 << "@/install.sh" << true << "" << "" << "is a program or a launcher";
    QTest::newRow("desktop launcher") << 2 << "@/launcher.desktop" << true << "" << "" << "is a program or a launcher";
    // The execute bit decides here, although the suffix is that of a document.
    QTest::newRow("pdf with the execute bit") << 2 << "@/x.pdf" << true << "" << "" << "is a program or a launcher";
    QTest::newRow("AppImage") << 2 << "@/setup.AppImage" << true << "" << "" << "is a program or a launcher";
    QTest::newRow("text name linked to a launcher") << 2 << "@/link.txt" << true << "" << ""
                                                    << "is a program or a launcher";
    QTest::newRow("missing file") << 2 << "@/gone.txt" << true << "" << "" << "does not exist";
    QTest::newRow("missing project") << 2 << "/data/plan.vlpx" << true << "" << "" << "does not exist";
    QTest::newRow("folder given as a file") << 2 << "@/sub" << true << "" << "" << "is a folder, not a file";
    QTest::newRow("fifo") << 2 << "@/pipe.txt" << true << "" << "" << "is not a regular file";
    QTest::newRow("folder, answered yes") << 4 << "@/sub" << true << "Open @/sub?" << "file://@/sub" << "";
    QTest::newRow("missing folder") << 4 << "@/nowhere" << true << "" << "" << "does not exist";
    QTest::newRow("file given as a folder") << 4 << "@/notes.txt" << true << "" << "" << "is not a folder";
    // The file exists and would open as type 2; the unknown type alone leads to the refusal.
    QTest::newRow("unknown kind") << 7 << "@/notes.txt" << true << "" << "" << "unknown kind";
    // An empty address ends quietly: no question, no notice and nothing opened.
    QTest::newRow("empty file refused") << 2 << "" << true << "" << "" << "";
}

// A received plan cannot start a program: every local target is asked about or refused, and
// nothing reaches the desktop's opener before the question is answered yes.
void tst_HyperLinkPage::followingALinkOpensOnlySafeTargets()
{
    QFETCH(int, type);
    QFETCH(QString, address);
    QFETCH(bool, answer);
    QFETCH(QString, asked);
    QFETCH(QString, opened);
    QFETCH(QString, told);
    const QString folder = m_links.path();
    // The folder is known only at run time, so the placeholder is filled in here. The expected
    // notices contain none.
    for (QString *text : {&address, &asked, &opened})
        text->replace(QLatin1Char('@'), folder);
    QStringList urls;
    // Takes the place of the desktop's opener and records the URL, so nothing is really started
    // during the test.
    GtTreeView::setUrlOpener([&urls](const QUrl &url) {
        urls << url.toString();
        return true;
    });
    QStringList questions;
    QStringList notices;
    // One callback serves both uses. Questions receive the row's answer, notices always get false,
    // and each text goes to its own list.
    HyperlinkOpener::setAsker([&](const QString &, const QString &text, bool question) {
        (question ? questions : notices) << text;
        return question && answer;
    });
    GtTreeView view;
    view.setDocument(m_doc);
    VLHyperlink link;
    link.type = type;
    link.address = address;
    // True means that a URL was handed to the opener; a refusal and a question answered no both
    // give false.
    QCOMPARE(view.openHyperlink(&link), !opened.isEmpty());
    QCOMPARE(urls, opened.isEmpty() ? QStringList() : QStringList{opened});
    QCOMPARE(questions, asked.isEmpty() ? QStringList() : QStringList{asked});
    // At most one notice per link, so a refused target is not reported twice.
    QCOMPARE(notices.size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty())
        QVERIFY2(notices.first().contains(told), qPrintable(notices.first()));
    // Both hooks are static and refer to local lists of this function, so they are taken out
    // before it returns.
    GtTreeView::setUrlOpener(nullptr);
    HyperlinkOpener::setAsker(nullptr);
}

QTEST_MAIN(tst_HyperLinkPage)
#include "tst_hyperlinkpage.moc"
