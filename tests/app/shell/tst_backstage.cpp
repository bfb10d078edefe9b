/*
 * Drives a MainWindow through its backstage with Qt Test and checks the widgets, the program's
 * state and the files on disk. Hooks set once stand in for message boxes, the open and save
 * dialogs and the opening of URLs: they record what was asked and return what a test has stored
 * beforehand. Ahead of each test the records and the static configuration are reset, and a fixture
 * of projects and recent entries is written again to one temporary folder. A test then builds a
 * window, clicks rows or calls slots, and compares. As configuration and open documents are
 * static, set options before building the window, or refresh it afterwards.
 */
#include "mainwindow.h"

#include "aboutvelmoradialog.h"
#include "docbtnitem.h"
#include "excelexchange.h"
#include "filerecoverydialog.h"
#include "msgbox.h"
#include "tablewidget.h"
#include "officepage.h"
#include "optionspage.h"
#include "recoveryitem.h"
#include "ribbonbackstagepage.h"
#include "ribbonbackstageview.h"
#include "ribbonbar.h"
#include "ribbonsystembutton.h"
#include "ribbonstyle.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vlfilepathmanager.h"
#include "vlversion.h"
#include "dataformat.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

using BackstagePage = MainWindow::BackstagePage;

// The backstage pages: recent rows, Save As into a folder, export, options, recovery and About.
class tst_Backstage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these three by name: initTestCase() once before the first test, init() and
    // cleanup() around each test and each of its data rows. A slot ending in _data supplies the
    // rows for the test of the same name.
    void initTestCase();
    void init();
    void cleanup();

    void recentFixtureFillsLists();
    void refusedRecentFile_data();
    void refusedRecentFile();
    void recentFileOpens();
    void recentFileInCapitalsOpens();
    void folderPickRecordedOnlyAfterOpen_data();
    void folderPickRecordedOnlyAfterOpen();
    void fileButtonShowsFoldersOfOpenedFiles();
    void topAndCloseButtons();
    void deletedRowGivesBackSharedButtons();
    void saveNeverSavedStaysOnSaveAs();
    void saveIntoRecentFolder_data();
    void saveIntoRecentFolder();
    void failedSaveIntoFolderRecordsNothing();
    void undoLevelReachesSettingsFile();
    void optionsShowStoredValues();
    void recoveryOffersEveryCopyAtStartUp();
    void twoCrashedPlansAreBothOfferedAgain();
    void recoveredCopySavesThroughSaveAs();
    void recoveryDeleteKeepsNeighbourCurrent();
    void threeCrashRecoveryCyclesKeepOneCopy();
    void changedOptionsActAndAreWrittenAtOnce();
    void exportExcelOpensWrittenFile();
    void failedExportOpensNothing();
    void helpCommandsOpenConfiguredAddressesOnly_data();
    void helpCommandsOpenConfiguredAddressesOnly();
    void contactUsOpensItsPageOrTheAddress();
    void aboutShowsVersion();
    void aboutShowsOnlySetAddresses();
    void everyPagePaints();

private:
    QString writeProject(const QString &name);
    void writeRecentFixture();
    QListWidget *list(MainWindow &w, int which);
    void clickRow(QListWidget *list, int row);
    QString autosaveCopy(const QString &name, const QDateTime &time);

    // One folder for the whole run: what a test writes here is still present in the next, unless
    // init() overwrites it or the test removes it.
    QTemporaryDir m_dir;
    // Each message box answered so far, as "title: text". An empty list means that nothing was
    // reported.
    QStringList m_boxes;
    // Each file dialog asked for, as "caption | proposed name" when saving and "caption | folder"
    // when opening.
    QStringList m_proposals;
    // URLs the program asked to have opened, in order; nothing is really launched.
    QList<QUrl> m_opened;
    // The path both file dialogs hand back. Left empty, the dialog yields no path.
    QString m_answerPath;
    // The name filter the save dialog reports as selected; the tests pair it with the typed name
    // to choose the format written.
    QString m_answerFilter;
};

// Runs once. The hooks capture this object and stay installed for all tests, so they keep no state
// of their own and work on members that init() clears.
void tst_Backstage::initTestCase()
{
    QApplication::setStyle(new VlRibbon::RibbonStyle);
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraProject"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
    TestSupport::initLibrary();
    // Without this hook a message box would wait for a user and the run would stand still.
    MsgBox::setAnswerHook([this](MsgBox *box) {
        m_boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
        // A box that offers Yes is a question and gets Yes; any other gets Ok. The confirmation in
        // deleteRecovery() is therefore accepted, and the deletion goes ahead.
        return box->standardButtons() & QMessageBox::Yes ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
    });
    // The proposed name is recorded before the answer is given, so a test can check what the
    // dialog would have shown even where it returns no path.
    MainWindow::setSaveNameHook([this](const QString &caption, const QString &proposed, const QString &,
                                       QString *selected) {
        m_proposals << caption + QStringLiteral(" | ") + proposed;
        // The caller may pass no place for the selected filter, hence the check.
        if (selected)
            *selected = m_answerFilter;
        return m_answerPath;
    });
    MainWindow::setOpenNameHook([this](const QString &caption, const QString &folder, const QString &) {
        m_proposals << caption + QStringLiteral(" | ") + folder;
        return m_answerPath;
    });
    // Returning true tells the program that the URL was opened, so it goes on as after a success.
    MainWindow::setUrlOpener([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
}

// Gives each test and data row the same start. The order counts: the recent lists are emptied
// first, and writeRecentFixture() comes last because it fills them again from disk.
void tst_Backstage::init()
{
    m_boxes.clear();
    m_proposals.clear();
    m_opened.clear();
    m_answerPath.clear();
    m_answerFilter.clear();
    // The configuration is static and outlives every window, so an option changed by one test
    // would otherwise reach the next.
    VLDocument::s_config = VLConfig();
    VLDocument::s_config.recentFileManager.recentFiles.clear();
    VLDocument::s_config.recentFileManager.recentFolders.clear();
    VLDocument::s_config.recentFileManager.recentFileFolder.clear();
    // Undoes the clock that recoveryOffersEveryCopyAtStartUp() fixes, which is static as well.
    FileRecoveryDialog::s_fixedNow = 0;
    // Copies left by an earlier test would be offered by the recovery dialog and upset the row
    // counts.
    QDir(VLDocument::autosaveFolder()).removeRecursively();
    writeRecentFixture();
}

// The export tests install a hook that answers the column mapping dialog. It is taken off here and
// not at the end of those tests, because a failing QCOMPARE returns from the test early while
// cleanup() still runs.
void tst_Backstage::cleanup()
{
    ExcelExchange::setDialogHook(nullptr);
}

// Saves a project with a single task, "Design", below the temporary folder and returns its full
// path, or an empty string when saving fails. The document name is the base name, so
// "fresh/gamma.vlpx" is named "gamma". The tests that count tasks rely on there being exactly one.
QString tst_Backstage::writeProject(const QString &name)
{
    VLDocument doc;
    doc.setFileName(QFileInfo(name).completeBaseName());
    TestSupport::addTask(doc, QStringLiteral("Design"), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 3);
    const QString path = m_dir.filePath(name);
    return doc.save(path) ? path : QString();
}

// Writes the recent list and the files it refers to, then loads the list into the static
// configuration. The tests depend on the row order: file row 0 is alpha.vlpx, row 1 a file that
// does not exist, row 2 one with a foreign suffix and row 3 beta.vlpx; folder row 0 is the
// temporary folder and row 1 its "sub".
void tst_Backstage::writeRecentFixture()
{
    QFile fixture(QFINDTESTDATA("data/RecentFiles.xml"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    // The temporary folder has a new name in each run, so the test data holds the marker @DIR@
    // where the real path belongs.
    const QByteArray text = fixture.readAll().replace("@DIR@", m_dir.path().toUtf8());
    QFile out(VLFilePathManager::configPath(QStringLiteral("RecentFiles.xml")));
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text);
    // Closed before load() below, so that the buffered text is on disk when the list is read.
    out.close();
    QVERIFY(!writeProject(QStringLiteral("alpha.vlpx")).isEmpty());
    QVERIFY(!writeProject(QStringLiteral("beta.vlpx")).isEmpty());
    // Opening it for writing is enough to create it. The file exists, so a refusal has to come
    // from its suffix and not from its absence.
    QFile notes(m_dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    VLDocument::s_config.recentFileManager.load();
}

QListWidget *tst_Backstage::list(MainWindow &w, int which)
{
    return which == 0 ? w.recentFileList() : which == 1 ? w.recentFolderList() : w.saveFolderList();
}

// Clicks the widget laid over the row, not the list's own viewport, since the DocBtnItem is what
// receives the mouse. A row that carries another kind of widget fails the test.
void tst_Backstage::clickRow(QListWidget *list, int row)
{
    auto *widget = qobject_cast<DocBtnItem *>(list->itemWidget(list->item(row)));
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Puts a copy of alpha.vlpx into the autosave folder under the given name, dated as asked, and
// returns its path, or an empty string on failure. QFile::copy() does not overwrite, so a name can
// be used once per test. The copy holds alpha's one task and no record of a crashed document.
QString tst_Backstage::autosaveCopy(const QString &name, const QDateTime &time)
{
    const QString path = VLDocument::autosaveFolder() + QLatin1Char('/') + name;
    if (!QFile::copy(m_dir.filePath(QStringLiteral("alpha.vlpx")), path))
        return QString();
    // setFileTime() needs an open file. The date matters because the recovery dialog lists the
    // newest copy first.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(time, QFileDevice::FileModificationTime))
        return QString();
    return path;
}

// Four files, two folders on Open and the same two on Save As make 8 entries in docItems(), which
// covers all three lists. The object name tells a row on Open from one on Save As.
void tst_Backstage::recentFixtureFillsLists()
{
    MainWindow w;
    QCOMPARE(w.recentFileList()->count(), 4);
    QCOMPARE(w.recentFolderList()->count(), 2);
    QCOMPARE(w.saveFolderList()->count(), 2);
    QCOMPARE(w.docItems().size(), 8);
    auto *first = qobject_cast<DocBtnItem *>(w.recentFileList()->itemWidget(w.recentFileList()->item(0)));
    QCOMPARE(first->m_name, QStringLiteral("alpha.vlpx"));
    QCOMPARE(first->toolTip(), m_dir.filePath(QStringLiteral("alpha.vlpx")));
    QCOMPARE(first->objectName(), QStringLiteral("Open_File_List"));
    auto *folder = qobject_cast<DocBtnItem *>(w.saveFolderList()->itemWidget(w.saveFolderList()->item(1)));
    QCOMPARE(folder->toolTip(), m_dir.filePath(QStringLiteral("sub")));
    QCOMPARE(folder->objectName(), QStringLiteral("Save_Folder_List"));
    QVERIFY(w.backstageView()->getActivePage() == w.backstagePage(BackstagePage::Open));
}

// The numbers are rows of the fixture's recent file list.
void tst_Backstage::refusedRecentFile_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("box");
    QTest::newRow("missing") << 1 << QStringLiteral("Velmora Project File: This document doesn't exist.");
    QTest::newRow("foreign suffix") << 2 << QStringLiteral("Velmora Project File: This file has format error.");
}

// A refused entry is reported once and then dropped from the list on screen, from docItems() and
// from the manager, with the other three left alone. docItems() goes from 8 to 7 since the folder
// rows are not touched.
void tst_Backstage::refusedRecentFile()
{
    QFETCH(int, row);
    QFETCH(QString, box);
    MainWindow w;
    // Read before the click, which removes the row and its tooltip with it.
    const QString refused = w.recentFileList()->itemWidget(w.recentFileList()->item(row))->toolTip();
    clickRow(w.recentFileList(), row);
    QCOMPARE(m_boxes, QStringList({box}));
    QCOMPARE(w.recentFileList()->count(), 3);
    QCOMPARE(w.docItems().size(), 7);
    QCOMPARE(VLDocument::s_config.recentFileManager.recentFiles.size(), 3);
    // qAsConst keeps the range-for from detaching the shared Qt list.
    for (const VLRecentFileManager::RecFile &entry : qAsConst(VLDocument::s_config.recentFileManager.recentFiles))
        QVERIFY(entry.path != refused);
    QVERIFY(MainWindow::documents().isEmpty());
}

// Opens the last row and expects its entry to move to the front, in memory as well as in the saved
// list.
void tst_Backstage::recentFileOpens()
{
    MainWindow w;
    w.backstageView()->open();
    clickRow(w.recentFileList(), 3);
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(w.activeDocument());
    QCOMPARE(w.activeDocument()->fileName, QStringLiteral("beta"));
    QCOMPARE(VLDocument::s_config.recentFileManager.recentFiles.first().path, m_dir.filePath("beta.vlpx"));
    QVERIFY(!w.backstageView()->isVisible());
    // On disk at once, as a kill would find it.
    VLRecentFileManager onDisk;
    // A second manager reads the file itself, so the entry held in s_config cannot make this check
    // pass.
    onDisk.load();
    QVERIFY(!onDisk.recentFiles.isEmpty());
    QCOMPARE(onDisk.recentFiles.first().path, m_dir.filePath("beta.vlpx"));
}

// The suffix is matched whatever its case, as on every other way in.
void tst_Backstage::recentFileInCapitalsOpens()
{
    VLDocument doc;
    TestSupport::addTask(doc, QStringLiteral("Design"), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 3);
    const QString path = m_dir.filePath(QStringLiteral("CAPS.VLPX"));
    QVERIFY(doc.saveTo(path, false, true));
    MainWindow w;
    VLDocument::s_config.recentFileManager.addOpenFileInfo(path, 1, QString());
    // The window was built before the entry was added, so its list has to be filled again before
    // row 0 shows the new path.
    w.updateOpenRecentFileList();
    QCOMPARE(w.recentFileList()->itemWidget(w.recentFileList()->item(0))->toolTip(), path);
    clickRow(w.recentFileList(), 0);
    // Any box text is printed on failure, which tells why the file was refused.
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
    QVERIFY(w.activeDocument());
    QCOMPARE(w.activeDocument()->filePath, path);
    QCOMPARE(w.activeDocument()->taskInfoList.size(), 1);
}

// "recorded" serves as the expected count too: 1 recent file and 1 open document, or 0 of both.
void tst_Backstage::folderPickRecordedOnlyAfterOpen_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("opens") << QStringLiteral("alpha.vlpx") << true;
    QTest::newRow("damaged") << QStringLiteral("broken.vlpx") << false;
}

// Clicking a folder row starts the open dialog in that folder; the file picked there becomes a
// recent file once it has been opened, not when it is picked.
void tst_Backstage::folderPickRecordedOnlyAfterOpen()
{
    QFETCH(QString, file);
    QFETCH(bool, recorded);
    // Its suffix is accepted, so the failure comes from reading the contents, later than the check
    // refusedRecentFile() covers.
    QFile damaged(m_dir.filePath(QStringLiteral("broken.vlpx")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a zip");
    damaged.close();
    MainWindow w;
    // Emptied so that the count below is due to this pick alone; the fixture would already list
    // alpha.vlpx.
    VLDocument::s_config.recentFileManager.recentFiles.clear();
    m_answerPath = m_dir.filePath(file);
    // Row 1 is "sub", so the dialog has to start there. The answer lies one level higher, which
    // shows that the picked path is used and not the folder clicked.
    clickRow(w.recentFolderList(), 1);
    QCOMPARE(m_proposals, QStringList({QStringLiteral("Open File | ") + m_dir.filePath(QStringLiteral("sub"))}));
    QCOMPARE(VLDocument::s_config.recentFileManager.recentFiles.size(), recorded ? 1 : 0);
    QCOMPARE(MainWindow::documents().size(), recorded ? 1 : 0);
}

// A file opened after the backstage was built (here from the command line) puts its folder
// first on the Computer pane of the Open page, as on the Save As page.
void tst_Backstage::fileButtonShowsFoldersOfOpenedFiles()
{
    MainWindow w;
    // The window has to be really on screen: the test clicks through it and checks visibility and
    // row heights, which a hidden window would not give.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // writeProject() saves to the path as given, so the folder is made first.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("fresh")));
    const QString path = writeProject(QStringLiteral("fresh/gamma.vlpx"));
    QVERIFY(!path.isEmpty());
    // Stands in for the path a second start of the program hands over, and takes the same way in.
    w.otherClientOpen(path);
    QTRY_VERIFY(!w.backstageView()->isVisible());

    QTest::mouseClick(w.ribbonBar()->getSystemButton(), Qt::LeftButton);
    QTRY_VERIFY(w.backstagePage(BackstagePage::Open)->isVisible());
    TableWidget *side = w.openSideList();
    // Row 1 of the side list is the Computer pane. Cells are painted on the viewport, so the click
    // goes there, at the centre of the cell.
    QTest::mouseClick(side->viewport(), Qt::LeftButton, {}, side->visualItemRect(side->item(1, 0)).center());
    QTRY_VERIFY(w.recentFolderList()->isVisible());

    QStringList shown;
    for (int row = 0; row < w.recentFolderList()->count(); ++row) {
        auto *item = qobject_cast<DocBtnItem *>(w.recentFolderList()->itemWidget(w.recentFolderList()->item(row)));
        QVERIFY(item);
        // A row can exist in the list and still have no height until layout has run, so the check
        // is repeated until it passes or times out.
        QTRY_VERIFY(item->isVisible() && item->height() > 0);
        shown << item->m_name + QLatin1Char(' ') + item->toolTip();
    }
    // The new folder comes first and the fixture's two keep their order behind it. Each entry is
    // the name shown, a space and the full path from the tooltip.
    const QStringList expected = {QStringLiteral("fresh ") + m_dir.filePath(QStringLiteral("fresh")),
                                  QFileInfo(m_dir.path()).fileName() + QLatin1Char(' ') + m_dir.path(),
                                  QStringLiteral("sub ") + m_dir.filePath(QStringLiteral("sub"))};
    QCOMPARE(shown, expected);
    // The 3 are the folder rows on Open just compared. Rows replaced by the refresh must be gone
    // from docItems(), or the sum would be too high.
    QCOMPARE(w.docItems().size(), w.recentFileList()->count() + 3 + w.saveFolderList()->count());
}

// The top and close buttons exist once for all rows and move to the row the mouse enters. Top puts
// the entry first; close removes it.
void tst_Backstage::topAndCloseButtons()
{
    MainWindow w;
    w.resize(1200, 800);
    VLRecentFileManager &recent = VLDocument::s_config.recentFileManager;
    // Kept as a copy, because the click below reorders the list it comes from.
    const QString third = recent.recentFiles.at(2).path;
    QWidget *row = w.recentFileList()->itemWidget(w.recentFileList()->item(2));
    QEvent enter(QEvent::Enter);
    // The enter event is sent directly, so the test does not depend on where the mouse pointer is.
    QApplication::sendEvent(row, &enter);
    QCOMPARE(DocBtnItem::s_topBtn->parentWidget(), row);
    DocBtnItem::s_topBtn->click();
    QCOMPARE(recent.recentFiles.first().path, third);
    QCOMPARE(qobject_cast<DocBtnItem *>(w.recentFileList()->itemWidget(w.recentFileList()->item(0)))->toolTip(), third);
    // Carries out deletions put off with deleteLater() now, without an event loop. A QObject
    // deletes its children, so the replaced row must have released the shared button before this
    // point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(DocBtnItem::s_topBtn->parentWidget(), nullptr);

    // Close on the Open page's second folder: gone there and in the manager, still on Save As.
    QWidget *folderRow = w.recentFolderList()->itemWidget(w.recentFolderList()->item(1));
    // The shared buttons move on to the folder row, so close now acts on that entry and not on a
    // file.
    QApplication::sendEvent(folderRow, &enter);
    DocBtnItem::s_closeBtn->click();
    QCOMPARE(w.recentFolderList()->count(), 1);
    QCOMPARE(recent.recentFolders.size(), 1);
    QCOMPARE(w.saveFolderList()->count(), 2);
    QVERIFY(DocBtnItem::s_closeBtn);
}

// Rebuilding the list while the mouse is over a row deletes the row that holds both shared
// buttons. They have to survive it without a parent, ready for the next row.
void tst_Backstage::deletedRowGivesBackSharedButtons()
{
    MainWindow w;
    QWidget *row = w.recentFileList()->itemWidget(w.recentFileList()->item(0));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(row, &enter);
    QCOMPARE(DocBtnItem::s_closeBtn->parentWidget(), row);
    w.updateOpenRecentFileList();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(DocBtnItem::s_closeBtn->parentWidget(), nullptr);
    QCOMPARE(DocBtnItem::s_topBtn->parentWidget(), nullptr);
}

// A new document has no file to save to, so choosing Save leads to the Save As page. The backstage
// stays open and no file dialog appears yet; the user picks a folder first.
void tst_Backstage::saveNeverSavedStaysOnSaveAs()
{
    MainWindow w;
    w.show();
    w.newDrawing();
    w.backstageView()->open();
    w.backstageView()->setActivePage(w.backstagePage(BackstagePage::Save));
    w.changePageActive();
    QVERIFY(w.backstageView()->getActivePage() == w.backstagePage(BackstagePage::SaveAs));
    QVERIFY(w.backstageView()->isVisible());
    QVERIFY(m_proposals.isEmpty());
}

// The filter decides the suffix when none is typed, and a suffix already there is not doubled:
// "plan" and "plan.vlpx" both give "plan.vlpx".
void tst_Backstage::saveIntoRecentFolder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::newRow("native, suffix added") << "plan" << "Velmora Project XML Files (*.vlpx)" << "plan.vlpx";
    QTest::newRow("native, suffix kept") << "plan.vlpx" << "Velmora Project XML Files (*.vlpx)" << "plan.vlpx";
    QTest::newRow("ms project xml") << "plan" << "Microsoft Project XML Files (*.xml)" << "plan.xml";
    QTest::newRow("pdf export") << "plan.pdf" << "Adobe PDF(*.pdf)" << "plan.pdf";
}

// Saves a new document through a folder row on Save As, then checks the dialog, the single file
// written, the recent list and the document's own name and path.
void tst_Backstage::saveIntoRecentFolder()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    MainWindow w;
    w.newDrawing();
    TestSupport::addTask(*w.activeDocument(), QStringLiteral("Build"), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 2);
    QDir sub(m_dir.filePath(QStringLiteral("sub")));
    // All data rows share "sub". Without this, the plan.vlpx of the first row would still be there
    // when the third checks that plan.xml is the one file.
    for (const QString &old : sub.entryList(QDir::Files))
        sub.remove(old);
    m_answerPath = sub.filePath(typed);
    m_answerFilter = filter;
    clickRow(w.saveFolderList(), 1);
    // The dialog starts in the clicked folder with the new document's name, Project1, and no
    // suffix.
    QCOMPARE(m_proposals, QStringList({QStringLiteral("Save As | ") + sub.filePath(QStringLiteral("Project1"))}));
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
    QCOMPARE(sub.entryList(QDir::Files), QStringList({written}));
    const QList<VLRecentFileManager::RecFile> &recent = VLDocument::s_config.recentFileManager.recentFiles;
    if (filter.contains(QLatin1String("pdf"))) {
        // Open cannot read a PDF back: it is no recent document.
        for (const VLRecentFileManager::RecFile &entry : recent)
            QVERIFY2(entry.path != sub.filePath(written), qPrintable(entry.path));
        // An export leaves the document as it was, so it keeps its name and does not become
        // "plan".
        QCOMPARE(w.activeDocument()->fileName, QStringLiteral("Project1"));
    } else {
        QCOMPARE(recent.first().path, sub.filePath(written));
        QCOMPARE(w.activeDocument()->filePath, sub.filePath(written));
        QCOMPARE(w.activeDocument()->fileName, QStringLiteral("plan"));
        QCOMPARE(w.activeDocument()->savedName, QStringLiteral("plan"));
        VLDocument reread;
        // The file is read back with the loader for its format. The one task expected is the one
        // added above, since a new document starts with none.
        QVERIFY(written.endsWith(".xml") ? reread.loadFromXml(sub.filePath(written))
                                         : reread.loadFromFile(sub.filePath(written)));
        QCOMPARE(reread.taskInfoList.size(), 1);
    }
}

// A save that fails is reported once and leaves no trace: no recent entry, and the document still
// has no path, so the next save will ask again.
void tst_Backstage::failedSaveIntoFolderRecordsNothing()
{
    MainWindow w;
    w.newDrawing();
    VLDocument::s_config.recentFileManager.recentFiles.clear();
    // The parent folders do not exist, which makes the write fail although the row clicked is a
    // valid folder.
    m_answerPath = m_dir.filePath(QStringLiteral("no/such/folder/plan"));
    m_answerFilter = QStringLiteral("Microsoft Project XML Files (*.xml)");
    clickRow(w.saveFolderList(), 0);
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.first().startsWith(QStringLiteral("Save As: Save failed.")));
    QVERIFY(VLDocument::s_config.recentFileManager.recentFiles.isEmpty());
    QVERIFY(w.activeDocument()->filePath.isEmpty());
}

// Follows an undo level from the spin box to the configuration, the file's text and a fresh
// configuration loaded from it.
void tst_Backstage::undoLevelReachesSettingsFile()
{
    {
        MainWindow w;
        auto *undo = w.backstagePage(BackstagePage::Options)->findChild<QSpinBox *>(QStringLiteral("undoLevelBox"));
        QVERIFY(undo);
        undo->setValue(5);
        QCOMPARE(VLDocument::s_config.undoLevel, 5);
        // The window is closed and destroyed before the file is read, so the check covers what is
        // left after a normal exit.
        QVERIFY(w.close());
    }
    QFile file(VLFilePathManager::configPath(QStringLiteral("settings.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("<UndoLevel V=\"5\"/>"));
    VLConfig reread;
    QVERIFY(reread.load(QStringLiteral("settings.xml")));
    QCOMPARE(reread.undoLevel, 5);
}

// Checks both directions: stored values appear on the page, and changes on the page reach the
// configuration.
void tst_Backstage::optionsShowStoredValues()
{
    // The configuration counts seconds and the box whole minutes, rounded down: 599 / 60 gives 9.
    // Setting the box to 2 stores 120. The value is set before the window is built so that the
    // page starts from it.
    VLDocument::s_config.autoSaveElapse = 599;
    MainWindow w;
    QCOMPARE(w.backstagePage(BackstagePage::Options)->findChild<QSpinBox *>(QStringLiteral("autoSaveBox"))->value(), 9);
    // Without the user's mark the stored date format is the language's default.
    QCOMPARE(VLDocument::s_config.dateFormat, DataFormat::s_dateFormats.value(DataFormat::s_deftDateFmt));
    w.backstagePage(BackstagePage::Options)->findChild<QSpinBox *>(QStringLiteral("autoSaveBox"))->setValue(2);
    QCOMPARE(VLDocument::s_config.autoSaveElapse, 120u);
    // Index 1 is chosen next, so the list needs at least two formats.
    QVERIFY(w.optionsPage()->dateFormatCombo()->count() > 1);
    w.optionsPage()->generalDefDataFmtChanged(1);
    QCOMPARE(VLDocument::s_config.dateFormat, DataFormat::s_dateFormats.at(1));
    // The mark records that the user chose the format; it is what keeps the choice from being
    // treated as the language's default.
    QVERIFY(VLDocument::s_config.formatMarks & VLConfig::MarkDateFormat);
    QCOMPARE(DataFormat::s_deftDateFmt, 1);
    // A new language is announced with a box, because it applies from the next start.
    w.optionsPage()->defautLanguageComboChanged(1);
    QCOMPARE(m_boxes.last(), QStringLiteral("Change Language: The language will take effect when you reopen the software."));
}

// At start-up every copy is offered, whenever it was written and whatever the last check's
// time; a copy an open document holds is not.
void tst_Backstage::recoveryOffersEveryCopyAtStartUp()
{
    const QDateTime crash(QDate(2024, 6, 3), QTime(12, 0));
    // One copy is dated a minute before this time and one a minute after, so a filter on it would
    // lose the older one.
    VLDocument::s_config.lastCrashTime = unsigned(crash.toSecsSinceEpoch());
    QVERIFY(!autosaveCopy(QStringLiteral("old_backup_ab12.vlpx"), crash.addSecs(-60)).isEmpty());
    QVERIFY(!autosaveCopy(QStringLiteral("plan_backup_cd34.vlpx"), crash.addSecs(60)).isEmpty());
    // A save of a copy that is still being written is no copy.
    QVERIFY(!autosaveCopy(QStringLiteral("plan_backup_cd34.vlpx.VelmoraProject-1-AbC123"), crash).isEmpty());
    FileRecoveryDialog::s_fixedNow = unsigned(crash.addDays(1).toSecsSinceEpoch());
    MainWindow w;
    {
        // The second argument is true for the dialog at start-up and false for the one called by
        // command. The first leaves out copies that open documents hold; the second lists them
        // too.
        FileRecoveryDialog startup(&w, true);
        QCOMPARE(startup.fileList()->count(), 2);
        QVERIFY(startup.currentRecoveryItem());
        // The newest copy is current when the dialog opens, here the one from 12:01.
        QVERIFY(startup.currentRecoveryItem()->text().startsWith(QStringLiteral("plan_backup_cd34\n")));
        startup.fileList()->item(0)->setSelected(true);
        startup.accept();
        QCOMPARE(MainWindow::documents().size(), 1);
    }
    {
        FileRecoveryDialog startup(&w, true);
        // The window still holds the document recovered from the plan copy, so only the older copy
        // is left to offer.
        QCOMPARE(startup.fileList()->count(), 1);
        QVERIFY(startup.currentRecoveryItem()->text().startsWith(QStringLiteral("old_backup_ab12\n")));
    }
    FileRecoveryDialog command(&w, false);
    QCOMPARE(command.fileList()->count(), 2);
    // Delete All also removes what the list does not show.
    command.deleteAllRecovery();
    QCOMPARE(command.fileList()->count(), 0);
    QVERIFY(QDir(VLDocument::autosaveFolder()).entryList(QDir::Files).isEmpty());
}

// Two plans crash; the first is recovered and killed again before its next copy. The next start
// offers both, each picked row opens, and each plan stands for its own file again.
void tst_Backstage::twoCrashedPlansAreBothOfferedAgain()
{
    const QStringList files = {writeProject(QStringLiteral("first.vlpx")), writeProject(QStringLiteral("second.vlpx"))};
    // Imitates a killed process inside the test. A document that no longer owns its copy leaves it
    // on disk when the window is destroyed, as a crash would. It has to run before the window's
    // scope ends.
    auto kill = [](MainWindow &w) {
        for (VLDocument *doc : MainWindow::documents())
            doc->ownsBackupCopy = false; // a killed process cleans nothing up
        Q_UNUSED(w);
    };
    {
        MainWindow w;
        for (const QString &file : files) {
            QVERIFY(w.openFile(file, QString()));
            TestSupport::addTask(*w.activeDocument(), QStringLiteral("Crash edit"), QDateTime(QDate(2024, 6, 4), QTime(8, 0)), 1);
            // The task goes straight into the document and not through a command, so the change is
            // flagged by hand before the autosave.
            w.activeDocument()->isModified = true;
        }
        w.autoSaveDocuments();
        kill(w);
    }
    {
        MainWindow w;
        FileRecoveryDialog startup(&w, true);
        QCOMPARE(startup.fileList()->count(), 2);
        // Both copies come from one autosave pass and may carry the same time, so the row is found
        // by its text and not by its position. A value of -1 means it was not listed.
        int first = -1;
        for (int row = 0; row < 2; ++row) {
            auto *item = qobject_cast<RecoveryItem *>(startup.fileList()->itemWidget(startup.fileList()->item(row)));
            if (item->text().startsWith(QStringLiteral("first_backup_")))
                first = row;
        }
        QVERIFY(first >= 0);
        // A real click, not setSelected(), so that the row widget's own handling of the mouse is
        // tested: a plain click must leave just one row selected.
        QTest::mouseClick(startup.fileList()->itemWidget(startup.fileList()->item(first)), Qt::LeftButton);
        QCOMPARE(startup.fileList()->selectedItems().size(), 1);
        startup.accept();
        QCOMPARE(MainWindow::documents().size(), 1);
        kill(w);
    }
    MainWindow w;
    FileRecoveryDialog startup(&w, true);
    // Recovering the first plan did not remove its copy, so it is offered again beside the second,
    // which was never opened.
    QCOMPARE(startup.fileList()->count(), 2);
    QTest::mouseClick(startup.fileList()->itemWidget(startup.fileList()->item(0)), Qt::LeftButton);
    // With Ctrl the click adds the row to the selection and does not replace it.
    QTest::mouseClick(startup.fileList()->itemWidget(startup.fileList()->item(1)), Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(startup.fileList()->selectedItems().size(), 2);
    startup.accept();
    QCOMPARE(MainWindow::documents().size(), 2);
    QStringList paths;
    for (VLDocument *doc : MainWindow::documents()) {
        paths << doc->filePath;
        QCOMPARE(doc->fileName, QFileInfo(doc->filePath).completeBaseName());
        // The "Design" task from the file plus the "Crash edit" known only to the copy.
        QCOMPARE(doc->taskInfoList.size(), 2);
        QVERIFY(doc->isModified);
    }
    // The order in which the plans open is not part of the check, so both lists are sorted.
    paths.sort();
    QStringList expected = files;
    expected.sort();
    QCOMPARE(paths, expected);
}

// The recovered document takes its name from the copy, "plan" out of "plan_backup_cd34", and
// counts as modified. Saving it therefore asks for a place and proposes plan.vlpx, not the backup
// name.
void tst_Backstage::recoveredCopySavesThroughSaveAs()
{
    const QString copy = autosaveCopy(QStringLiteral("plan_backup_cd34.vlpx"), QDateTime::currentDateTime());
    QVERIFY(!copy.isEmpty());
    MainWindow w;
    FileRecoveryDialog dialog(&w, false);
    dialog.fileList()->item(0)->setSelected(true);
    dialog.accept();
    QVERIFY(w.activeDocument());
    QCOMPARE(w.activeDocument()->fileName, QStringLiteral("plan"));
    // A copy of an older run names no file of its own.
    QVERIFY(w.activeDocument()->filePath.isEmpty());
    QVERIFY(w.activeDocument()->isModified);
    QCOMPARE(w.activeDocument()->taskInfoList.size(), 1);
    // The copy stays on disk after recovery, since the document has not been saved anywhere else
    // yet.
    QVERIFY(QFileInfo::exists(copy));
    m_answerPath.clear();
    w.save();
    QCOMPARE(m_proposals.size(), 1);
    QVERIFY(m_proposals.first().startsWith(QStringLiteral("Save As | ")));
    QVERIFY(m_proposals.first().endsWith(QStringLiteral("/plan.vlpx")));
}

// The copies are dated 12:00, 12:01 and 12:02, so p2 is listed first. Once it is deleted, row 0
// holds p1 and stays current, so the dialog keeps a selected copy to act on. The file itself has
// to go as well, which leaves two in the folder.
void tst_Backstage::recoveryDeleteKeepsNeighbourCurrent()
{
    const QDateTime base(QDate(2024, 6, 3), QTime(12, 0));
    for (int i = 0; i < 3; ++i)
        QVERIFY(!autosaveCopy(QStringLiteral("p%1_backup_x.vlpx").arg(i), base.addSecs(i * 60)).isEmpty());
    MainWindow w;
    FileRecoveryDialog dialog(&w, false);
    QCOMPARE(dialog.fileList()->count(), 3);
    QVERIFY(dialog.currentRecoveryItem()->text().startsWith(QStringLiteral("p2_backup_x")));
    dialog.deleteRecovery();
    QCOMPARE(m_boxes.last(), QStringLiteral("Delete Recovery Files: Are you sure you want to delete the file?"));
    QCOMPARE(dialog.fileList()->count(), 2);
    QCOMPARE(dialog.fileList()->currentRow(), 0);
    QVERIFY(dialog.currentRecoveryItem()->text().startsWith(QStringLiteral("p1_backup_x")));
    QCOMPARE(QDir(VLDocument::autosaveFolder()).entryList(QDir::Files).size(), 2);
}

// Copy, crash, recover, copy again, three times over: the document stays "plan" and the folder
// holds one copy, the one the dialog offers.
void tst_Backstage::threeCrashRecoveryCyclesKeepOneCopy()
{
    const QString file = writeProject(QStringLiteral("plan.vlpx"));
    QVERIFY(!file.isEmpty());
    const QDir autosave(VLDocument::autosaveFolder());
    {
        MainWindow w;
        QVERIFY(w.openFile(file, QString()));
        TestSupport::addTask(*w.activeDocument(), QStringLiteral("Edit 0"),
                             QDateTime(QDate(2024, 6, 4), QTime(8, 0)), 1);
        w.activeDocument()->isModified = true;
        w.autoSaveDocuments();
        QCOMPARE(autosave.entryList(QDir::Files).size(), 1);
        // Cleared after the autosave and before the window goes, so that the copy is still there
        // for the first cycle.
        w.activeDocument()->ownsBackupCopy = false; // the process is killed: nothing is cleaned up
    }
    // Each pass is one program run: start, recover, edit, autosave, crash. The copy written at the
    // end of one pass is the input of the next.
    for (int cycle = 1; cycle <= 3; ++cycle) {
        MainWindow w;
        FileRecoveryDialog dialog(&w, true);
        QCOMPARE(dialog.fileList()->count(), 1);
        QVERIFY(dialog.currentRecoveryItem()->text().startsWith(QStringLiteral("plan_backup_")));
        dialog.fileList()->item(0)->setSelected(true);
        dialog.accept();
        QVERIFY(w.activeDocument());
        QCOMPARE(w.activeDocument()->fileName, QStringLiteral("plan"));
        // A copy written by autosave leads back to its file, unlike the one made by autosaveCopy()
        // in recoveredCopySavesThroughSaveAs().
        QCOMPARE(w.activeDocument()->filePath, file);
        QCOMPARE(w.windowTitle(), QStringLiteral("plan - Velmora Project"));
        // Every edit so far has to survive: in cycle 1 these are "Design" and "Edit 0", 2 tasks;
        // in cycle 3 "Design" and "Edit 0" to "Edit 2", 4 tasks.
        QCOMPARE(w.activeDocument()->taskInfoList.size(), 1 + cycle);
        TestSupport::addTask(*w.activeDocument(), QStringLiteral("Edit %1").arg(cycle),
                             QDateTime(QDate(2024, 6, 4), QTime(8, 0)), 1);
        w.autoSaveDocuments();
        const QStringList copies = autosave.entryList(QDir::Files);
        // The new copy has to take the place of the recovered one. Were it added beside it, the
        // folder would grow with each crash and the next start would offer two.
        QCOMPARE(copies.size(), 1);
        // The name must not pile up backup marks over the cycles; it still leads back to "plan".
        QCOMPARE(VLDocument::originalNameOfCopy(copies.first()), QStringLiteral("plan"));
        w.activeDocument()->ownsBackupCopy = false;
    }
    MainWindow w;
    FileRecoveryDialog command(&w, false);
    QCOMPARE(command.fileList()->count(), 1);
    command.fileList()->item(0)->setSelected(true);
    command.accept();
    m_answerPath.clear();
    // Saving a recovered plan asks for the name first, with plan.vlpx proposed, and does not write
    // without asking.
    w.save();
    QCOMPARE(m_proposals.size(), 1);
    QVERIFY(m_proposals.first().endsWith(QStringLiteral("/plan.vlpx")));
}

// An option acts on the running program and reaches the settings file as it changes, so that a
// crash does not take it back.
void tst_Backstage::changedOptionsActAndAreWrittenAtOnce()
{
    const QString settings = VLFilePathManager::configPath(QStringLiteral("settings.xml"));
    // With an old settings file out of the way, the load below can succeed only on a file written
    // by this test.
    QFile::remove(settings);
    MainWindow w;
    // The option is in seconds and the timer in milliseconds, so the default of 600 gives 600000.
    // One minute in the box gives 60000 here and 60 in the file.
    QCOMPARE(w.autoSaveTimer()->interval(), 600 * 1000);
    auto *autoSave = w.backstagePage(BackstagePage::Options)->findChild<QSpinBox *>(QStringLiteral("autoSaveBox"));
    auto *undo = w.backstagePage(BackstagePage::Options)->findChild<QSpinBox *>(QStringLiteral("undoLevelBox"));
    auto *recent = w.backstagePage(BackstagePage::Options)->findChild<QSpinBox *>(QStringLiteral("recentFileBox"));
    QVERIFY(autoSave && undo && recent);
    autoSave->setValue(1);
    QCOMPARE(w.autoSaveTimer()->interval(), 60 * 1000);
    QVERIFY(w.autoSaveTimer()->isActive());
    undo->setValue(7);
    recent->setValue(3);
    // The running recent list takes over the new limit at once; the same number is checked in the
    // file as recentFileNum.
    QCOMPARE(VLDocument::s_config.recentFileManager.recentLimit, 3);
    // Loaded while the window is still open, so the values cannot come from saving at exit.
    VLConfig written;
    QVERIFY(written.load(QStringLiteral("settings.xml")));
    QCOMPARE(written.autoSaveElapse, 60u);
    QCOMPARE(written.undoLevel, 7);
    QCOMPARE(written.recentFileNum, 3);
    QFile::remove(settings);
}

void tst_Backstage::exportExcelOpensWrittenFile()
{
    MainWindow w;
    w.newDrawing();
    TestSupport::addTask(*w.activeDocument(), QStringLiteral("Build"), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 2);
    // The export dialog starts in this folder; init() leaves it to the fixture otherwise.
    VLDocument::s_config.recentFileManager.recentFileFolder = m_dir.path();
    m_answerPath = m_dir.filePath(QStringLiteral("tasks"));
    m_answerFilter = QStringLiteral("Excel Format(*.xlsx)");
    auto *office = qobject_cast<OfficePage *>(w.exportPaneStack()->widget(1));
    QVERIFY(office);
    // Accepts the mapping dialog with the settings it comes up with, so that the export runs on
    // without a user.
    ExcelExchange::setDialogHook([](ExcelDialog &) { return int(QDialog::Accepted); });
    office->exportExcel();
    QCOMPARE(m_proposals, QStringList({QStringLiteral("Export | ") + m_dir.filePath(QStringLiteral("Project1.xlsx"))}));
    const QString written = m_dir.filePath(QStringLiteral("tasks.xlsx"));
    // The size is 0 for a missing file too, so this covers both no file and an empty one.
    QVERIFY2(QFileInfo(written).size() > 0, qPrintable(m_boxes.join('\n')));
    QCOMPARE(m_opened, QList<QUrl>({QUrl::fromLocalFile(written)}));
}

// Covers the two ways an export can end without a file: the target cannot be written, which is
// reported, and the user rejects the mapping. In neither case may anything be opened.
void tst_Backstage::failedExportOpensNothing()
{
    MainWindow w;
    w.newDrawing();
    m_answerPath = m_dir.filePath(QStringLiteral("no/such/folder/tasks.xlsx"));
    m_answerFilter = QStringLiteral("Excel Format(*.xlsx)");
    auto *office = qobject_cast<OfficePage *>(w.exportPaneStack()->widget(1));
    ExcelExchange::setDialogHook([](ExcelDialog &) { return int(QDialog::Accepted); });
    office->exportExcel();
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.first().startsWith(QStringLiteral("Export: Export failed.")));
    // A cancelled mapping writes nothing either.
    m_boxes.clear();
    m_answerPath = m_dir.filePath(QStringLiteral("cancelled.xlsx"));
    ExcelExchange::setDialogHook([](ExcelDialog &) { return int(QDialog::Rejected); });
    office->exportExcel();
    QVERIFY(m_opened.isEmpty());
    QVERIFY(!QFileInfo::exists(m_answerPath));
}

// In these rows web and mail addresses are accepted, and a file address when it names an existing
// help page. The page's path is built from helpFolder() because it depends on where the program is
// installed.
void tst_Backstage::helpCommandsOpenConfiguredAddressesOnly_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    // None set: the tutorial installed beside the program.
    QTest::newRow("none") << QString() << true;
    QTest::newRow("https") << QStringLiteral("https://example.org/tutorial") << true;
    QTest::newRow("http") << QStringLiteral("http://example.org/tutorial") << true;
    QTest::newRow("mailto") << QStringLiteral("mailto:help@example.org") << true;
    QTest::newRow("a local page") << QUrl::fromLocalFile(MainWindow::helpFolder() + "/faq.html").toString() << true;
    QTest::newRow("a local program") << QStringLiteral("file:///bin/sh") << false;
    QTest::newRow("a missing page") << QStringLiteral("file:///nowhere/tutorial.html") << false;
    QTest::newRow("program") << QStringLiteral("/usr/bin/xterm") << false;
    QTest::newRow("other scheme") << QStringLiteral("ftp://example.org/tutorial.html") << false;
}

// For an address that is not accepted the command is disabled, and calling its slot does nothing
// either.
void tst_Backstage::helpCommandsOpenConfiguredAddressesOnly()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    // Entry 0 is the tutorial's address. It is set before the window is built, which is when the
    // command gets its first enabled state.
    VLDocument::s_config.helpAddresses = QStringList({address});
    MainWindow w;
    QAction *tutorial = w.command(CommandId::Tutorial);
    QCOMPARE(tutorial->text(), QStringLiteral("Tutorial"));
    QCOMPARE(tutorial->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(tutorial->isEnabled(), opened);
    // Called directly, past the command, so that the slot's own check is tested even where the
    // command is disabled.
    w.onlineTutorial();
    const QUrl expected = address.isEmpty() ? QUrl::fromLocalFile(MainWindow::helpFolder() + "/tutorial.html")
                                            : QUrl(address);
    QCOMPARE(m_opened, opened ? QList<QUrl>({expected}) : QList<QUrl>());
}

// Goes through three states in one window: no address, one that can be opened and one that cannot.
void tst_Backstage::contactUsOpensItsPageOrTheAddress()
{
    MainWindow w;
    // Without an address, the program's own contact page.
    QVERIFY(w.command(CommandId::ContactUs)->isEnabled());
    w.contactVelmoraProjectSupport();
    QCOMPARE(m_opened, QList<QUrl>({QUrl::fromLocalFile(MainWindow::helpFolder() + "/contact.html")}));
    m_opened.clear();
    // Entry 4 is the support address, so four empty ones stand before it.
    VLDocument::s_config.helpAddresses = QStringList({QString(), QString(), QString(), QString(),
                                                      QStringLiteral("mailto:support@example.org")});
    // Changing the configuration does not touch the commands by itself; this works out their
    // enabled state again.
    w.updateUIBtnStatus(UiAll);
    QVERIFY(w.command(CommandId::ContactUs)->isEnabled());
    w.contactVelmoraProjectSupport();
    QCOMPARE(m_opened, QList<QUrl>({QUrl(QStringLiteral("mailto:support@example.org"))}));
    // An address the program does not open turns it off.
    VLDocument::s_config.helpAddresses[4] = QStringLiteral("ftp://example.org/support");
    w.updateUIBtnStatus(UiAll);
    QVERIFY(!w.command(CommandId::ContactUs)->isEnabled());
}

// With no address set, the link labels must not be created at all, so findChild() has to return
// null for both.
void tst_Backstage::aboutShowsVersion()
{
    MainWindow w;
    AboutVelmoraDialog about(&w);
    QCOMPARE(about.title(), QStringLiteral("About Velmora Project"));
    QCOMPARE(about.versionLabel()->text(),
             QStringLiteral("Version: %1 Release Date: Nov 19, 2019").arg(VLVersion().toString()));
    QCOMPARE(about.size(), QSize(562, 408));
    // No address set: no address lines at all, not blank ones.
    QVERIFY(!about.findChild<QLabel *>(QStringLiteral("LinkLabel")));
    QVERIFY(!about.findChild<QLabel *>(QStringLiteral("SupportLabel")));
    // Looks through every label, whatever its name, for a placeholder text or a heading left
    // without its address.
    for (const QLabel *label : about.findChildren<QLabel *>())
        QVERIFY2(!label->text().contains(QLatin1String("Not configured")) && label->text() != QLatin1String("Product Home:"),
                 qPrintable(label->text()));
}

// Each address line depends on its own entry: 3 for the home page and 4 for support. Setting one
// must not bring up the other.
void tst_Backstage::aboutShowsOnlySetAddresses()
{
    VLDocument::s_config.helpAddresses = QStringList({QString(), QString(), QString(), QString(),
                                                      QStringLiteral("mailto:support@example.org")});
    MainWindow w;
    AboutVelmoraDialog about(&w);
    QVERIFY(!about.findChild<QLabel *>(QStringLiteral("LinkLabel")));
    const QLabel *support = about.findChild<QLabel *>(QStringLiteral("SupportLabel"));
    QVERIFY(support);
    // The visible text of the link is the bare address, without the "mailto:" in front.
    QVERIFY(support->text().contains(QLatin1String(">support@example.org</a>")));
    VLDocument::s_config.helpAddresses[3] = QStringLiteral("https://example.org/");
    // A second dialog is needed, as the first was built while no home address was set.
    AboutVelmoraDialog withHome(&w);
    const QLabel *home = withHome.findChild<QLabel *>(QStringLiteral("LinkLabel"));
    QVERIFY(home);
    QVERIFY(home->text().contains(QLatin1String("https://example.org/")));
}

// Each page shows its own content, not a blank area; VL_SHOT_DIR keeps the pictures for a look.
void tst_Backstage::everyPagePaints()
{
    MainWindow w;
    w.resize(1300, 800);
    w.show();
    w.newDrawing();
    w.backstageView()->open();
    // Empty when the variable is not set; the checks run all the same and no picture is written.
    const QString shots = qEnvironmentVariable("VL_SHOT_DIR");
    const QList<QWidget *> pages = {w.backstagePage(BackstagePage::Open), w.backstagePage(BackstagePage::SaveAs),
                                    w.backstagePage(BackstagePage::Export), w.backstagePage(BackstagePage::Options)};
    for (QWidget *page : pages) {
        w.backstageView()->setActivePage(page);
        QTRY_VERIFY(page->isVisible());
        const QImage image = page->grab().toImage();
        QSet<QRgb> colours;
        // Every seventh pixel in both directions is enough to tell content from a blank area and
        // keeps the loop short: 1300 by 800 pixels would give 186 by 115 samples. A blank page has
        // a colour or two, so more than 3 are asked for.
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 3, qPrintable(page->windowTitle()));
        if (!shots.isEmpty())
            w.grab().save(shots + QLatin1Char('/') + page->windowTitle() + QStringLiteral(".png"));
    }
    QVERIFY(w.openSideList()->currentRow() == 0);
    // Choosing row 1 in the side list has to bring up pane 1 beside it, the Computer pane.
    w.openSideList()->setCurrentCell(1, 0);
    QCOMPARE(w.openPaneStack()->currentIndex(), 1);
    if (!shots.isEmpty()) {
        w.backstageView()->setActivePage(w.backstagePage(BackstagePage::Open));
        w.grab().save(shots + QStringLiteral("/Open-Computer.png"));
        w.backstageView()->setActivePage(w.backstagePage(BackstagePage::Export));
        w.exportSideList()->setCurrentCell(1, 0);
        w.grab().save(shots + QStringLiteral("/Export-Office.png"));
        w.backstageView()->setActivePage(w.backstagePage(BackstagePage::Options));
        w.optionsPage()->optionsSideList()->setCurrentCell(1, 0);
        w.grab().save(shots + QStringLiteral("/Options-Language.png"));
        AboutVelmoraDialog about(&w);
        // show() returns at once, where exec() would wait for the user to close the dialog.
        about.show();
        about.grab().save(shots + QStringLiteral("/About.png"));
        // The recovery dialog needs a copy to list, or its picture would show no rows.
        QVERIFY(!autosaveCopy(QStringLiteral("plan_backup_cd34.vlpx"), QDateTime::currentDateTime()).isEmpty());
        FileRecoveryDialog recovery(&w, true);
        recovery.show();
        recovery.grab().save(shots + QStringLiteral("/Recovery.png"));
    }
}

// Supplies main() with a QApplication, which the widgets need. The class is declared in a source
// file, so its moc output has to be included below.
QTEST_MAIN(tst_Backstage)

#include "tst_backstage.moc"
