/*
 * Drives one real MainWindow through its open and save routes with generated files, then checks
 * the open documents, message boxes, mapping dialogs, output folder and recent lists. Hooks
 * installed in initTestCase() and init() stand in for the user: they return the answers kept in
 * the members and record what was shown. A test therefore sets its answers first, gets the window
 * from window(), and only then performs the route through openThrough() or writeThrough(). Written
 * files are read back by taskNames(). The window and the static configuration outlive a data row,
 * so init() and cleanup() have to bring both back to a blank state.
 */
#include "mainwindow.h"

#include "docbtnitem.h"
#include "excelexchange.h"
#include "exceldialog.h"
#include "excelexportlayout.h"
#include "msgbox.h"
#include "officepage.h"
#include "resource.h"
#include "ribbonbackstagepage.h"
#include "ribbonbackstageview.h"
#include "shellstart.h"
#include "singleclient.h"
#include "stylebutton.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vlfileformats.h"
#include "vltaskinfo.h"
#include "xlsdataengine.h"
#include "xlsexport.h"
#include "xlsxdataengine.h"
#include "xlsxexport.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using BackstagePage = MainWindow::BackstagePage;

// Every way a file comes in or goes out takes its formats from the one table: the same
// suffix, in either case, gets the same answer on every route.
class tst_FileRoutes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row, not just once per test function;
    // initTestCase() and cleanupTestCase() run once for the whole object.
    void initTestCase();
    void init();
    void cleanup();
    void readRoutes_data();
    void readRoutes();
    void writeRoutes_data();
    void writeRoutes();
    void saveAsWorkbookHoldsThePlan_data();
    void saveAsWorkbookHoldsThePlan();
    void saveAsWorkbookOverALimitRefusedAtOnce_data();
    void saveAsWorkbookOverALimitRefusedAtOnce();
    void cancelledMappingWritesNothing_data();
    void cancelledMappingWritesNothing();
    void manyFailedDropsGiveOneMessage();
    void specialFilesRefusedAtOnce_data();
    void specialFilesRefusedAtOnce();
    void cleanupTestCase();

private:
    // The order matters: readRoutes_data() loops from OpenDialog to RecentFile and
    // writeRoutes_data() from SaveAsBrowse to ExportPage, and both turn the value into an index
    // into a list of row names.
    enum Route { OpenDialog, Drop, Socket, RecentFile, SaveAsBrowse, SaveAsFolder, ExportPage };
    QString writeFixture(const QString &suffix, bool upper);
    bool openThrough(MainWindow &w, Route route, const QString &path);
    void writeThrough(MainWindow &w, Route route);
    static QStringList taskNames(const QString &path);
    MainWindow &window();
    static void closeAll(MainWindow &w);

    // Holds "in", whose fixtures are kept and reused between rows, and "out", which init() empties
    // before each row.
    QTemporaryDir m_dir;
    std::unique_ptr<MainWindow> m_window;
    // Each message box since init(), as "title: text". Tests compare it whole, so an unexpected
    // extra box fails them too.
    QStringList m_boxes;
    // Counts mapping dialogs run for export since init(); m_importDialogs does the same for
    // import. Zero proves that a file was refused or handled before the dialog.
    int m_exportDialogs = 0;
    int m_importDialogs = 0;
    // What the hook returns for an export mapping dialog; Rejected plays a user who cancels.
    int m_exportAnswer = QDialog::Accepted;
    // The name that both the open and the save dialog hook return, read at the moment of the call.
    QString m_answerPath;
    QString m_answerFilter;
};

namespace {
// Covers the three kinds of answer the tables expect: the first four are read and written, pdf is
// only written, and txt is neither.
const QStringList kSuffixes = {QStringLiteral("vlpx"), QStringLiteral("xml"), QStringLiteral("xlsx"),
                               QStringLiteral("xls"), QStringLiteral("pdf"), QStringLiteral("txt")};
// The order counts, because the names read back from a file are compared with this list as a
// whole.
const QStringList kTasks = {QStringLiteral("Survey"), QStringLiteral("Dig"), QStringLiteral("Pour")};

void fillPlan(VLDocument &doc)
{
    // Each task starts a day after the one before: 3, 4 and 5 June 2024, at 08:00.
    for (int i = 0; i < kTasks.size(); ++i)
        TestSupport::addTask(doc, kTasks.at(i), QDateTime(QDate(2024, 6, 3 + i), QTime(8, 0)), 1);
}

// Finds the button by object name, which is built from its icon path, for example
// ":/backstage/image32/backstage/1_browser.svg-StyleButton". Renaming an icon therefore breaks the
// lookup, which then gives null.
StyleButton *buttonNamed(QWidget *page, const QString &icon)
{
    return page->findChild<StyleButton *>(QStringLiteral(":/backstage/image32/backstage/%1-StyleButton").arg(icon));
}

void clickRow(QListWidget *list, int row)
{
    // The click has to go to the widget set on the row, not to the list. A failed QVERIFY here
    // marks the test as failed but leaves only this helper, so the caller runs on.
    auto *widget = qobject_cast<DocBtnItem *>(list->itemWidget(list->item(row)));
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}
} // namespace

void tst_FileRoutes::initTestCase()
{
    TestSupport::startShell();
    TestSupport::initLibrary();
    QVERIFY(m_dir.isValid());
    // Both folders must exist before any test, since fixtures and expected outputs are written
    // straight into them.
    for (const char *name : {"in", "out"})
        QVERIFY(QDir(m_dir.path()).mkdir(QString::fromLatin1(name)));
    // The lambdas capture this and read the members when called, so they are installed once and
    // still follow the answers each row sets later.
    MsgBox::setAnswerHook([this](MsgBox *box) {
        m_boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
        return int(QMessageBox::Ok);
    });
    MainWindow::setOpenNameHook([this](const QString &, const QString &, const QString &) { return m_answerPath; });
    // The chosen filter goes back through the pointer, as with Qt's own save dialog; a caller that
    // passes null wants no filter.
    MainWindow::setSaveNameHook([this](const QString &, const QString &, const QString &, QString *selected) {
        if (selected)
            *selected = m_answerFilter;
        return m_answerPath;
    });
    // Reports success without opening anything, so no outside program starts during the tests.
    MainWindow::setUrlOpener([](const QUrl &) { return true; });
}

void tst_FileRoutes::init()
{
    m_boxes.clear();
    m_exportDialogs = m_importDialogs = 0;
    m_exportAnswer = QDialog::Accepted;
    m_answerPath.clear();
    m_answerFilter.clear();
    // The configuration is static and shared with the window, so entries from an earlier row would
    // otherwise show up in the recent-list checks.
    VLDocument::s_config.recentFileManager.recentFiles.clear();
    VLDocument::s_config.recentFileManager.recentFolders.clear();
    VLDocument::s_config.recentFileManager.recentFileFolder.clear();
    // An export dialog is answered with m_exportAnswer and left untouched. An import dialog is
    // accepted through its own onOk(), so the import goes on with the mapping the dialog came up
    // with.
    ExcelExchange::setDialogHook([this](ExcelDialog &dialog) {
        if (dialog.isExport()) {
            ++m_exportDialogs;
            return m_exportAnswer;
        }
        ++m_importDialogs;
        dialog.onOk();
        return dialog.result();
    });
    // The write tests compare the full listing of "out", so a file left by the previous row would
    // fail the next one.
    QDir out(m_dir.filePath(QStringLiteral("out")));
    for (const QString &old : out.entryList(QDir::Files))
        out.remove(old);
}

void tst_FileRoutes::cleanup()
{
    ExcelExchange::setDialogHook(nullptr);
    // The window is still null when a row failed before calling window(), for example on a fixture
    // that could not be written.
    if (m_window)
        closeAll(*m_window);
}

// A file of each suffix that holds the plan where the format can hold one.
QString tst_FileRoutes::writeFixture(const QString &suffix, bool upper)
{
    // Gives names such as "in/plan-xlsx-up.XLSX". The "lo" or "up" part keeps the two variants
    // apart even on a file system that ignores case.
    const QString path = m_dir.filePath(QStringLiteral("in/plan-%1-%2.%3")
                                            .arg(suffix, upper ? QStringLiteral("up") : QStringLiteral("lo"),
                                                 upper ? suffix.toUpper() : suffix));
    // The four read routes share a fixture, so it is written by the first row that needs it and
    // reused after that.
    if (QFileInfo::exists(path))
        return path;
    VLDocument doc;
    fillPlan(doc);
    // The layout is taken from the document, so the plan has to be filled in before this point.
    const ExcelExportLayout layout = ExcelExportLayout::fromDocument(&doc);
    bool written = false;
    if (suffix == QLatin1String("vlpx"))
        written = doc.saveTo(path, false, true);
    else if (suffix == QLatin1String("xml"))
        written = doc.saveXml(path, false, true);
    else if (suffix == QLatin1String("xlsx"))
        written = XlsxExport(&doc, layout).exportFile(path);
    else if (suffix == QLatin1String("xls"))
        written = XlsExport(&doc, layout).exportFile(path);
    else {
        // For pdf and txt a line of text is enough, because the read tests expect both to be
        // refused. The file is flushed and closed when it goes out of scope.
        QFile file(path);
        written = file.open(QIODevice::WriteOnly) && file.write(suffix == QLatin1String("pdf") ? "%PDF-1.4\n" : "text\n") > 0;
    }
    // An empty path reports failure, which readRoutes() checks before it goes on.
    return written ? path : QString();
}

// One window for all the cases: building one takes long, and every case starts with no
// document and an empty recent list.
MainWindow &tst_FileRoutes::window()
{
    if (!m_window) {
        m_window.reset(new MainWindow);
        m_window->show();
        // The routes send real mouse clicks, so the window should be on screen before the first
        // one.
        QTest::qWaitForWindowExposed(m_window.get());
    }
    // Cleared here as well as in init(), so that the lists are empty even if building the window
    // put something in them.
    VLDocument::s_config.recentFileManager.recentFiles.clear();
    VLDocument::s_config.recentFileManager.recentFolders.clear();
    return *m_window;
}

void tst_FileRoutes::closeAll(MainWindow &w)
{
    while (!MainWindow::documents().isEmpty()) {
        // The flag is dropped first so that closing does not turn on unsaved changes. If
        // closeDocument() still refuses, QVERIFY returns, which keeps the loop from running
        // forever.
        MainWindow::documents().last()->isModified = false;
        QVERIFY(w.closeDocument(MainWindow::documents().last()));
    }
    // The backstage's visibility is state too: later tests check whether a route closed it or left
    // it open.
    w.backstageView()->hide();
}

// The task names a written file holds, read back with the library's own readers.
QStringList tst_FileRoutes::taskNames(const QString &path)
{
    VLDocument doc;
    const VLFileFormats::Format *format = VLFileFormats::ofPath(path);
    bool read = false;
    // A suffix missing from the format table gives an empty list, which can equal neither kTasks
    // nor the PDF marker.
    if (!format)
        return {};
    switch (format->reader) {
    case VLFileFormats::NativeReader: read = doc.loadFromVLGT(path); break;
    case VLFileFormats::MsProjectReader: read = doc.loadFromXml(path); break;
    case VLFileFormats::XlsxReader: {
        XLSXDataEngine engine(&doc);
        // The titles have to be read before the rows; if that fails, importData() is not called at
        // all.
        read = engine.initExcelTitles(path) && engine.importData(path);
        break;
    }
    case VLFileFormats::XlsReader: {
        XLSDataEngine engine(&doc);
        read = engine.initExcelTitles(path) && engine.importData(path);
        break;
    }
    // A format without a reader is checked only by its first five bytes. The one-entry list "pdf"
    // is a marker that writeRoutes() expects in place of task names.
    case VLFileFormats::NoReader: {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-" ? QStringList{QStringLiteral("pdf")}
                                                                         : QStringList();
    }
    }
    QStringList names;
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList))
        names << task->name;
    // A failed read gives an empty list even if some tasks were loaded, so half a plan cannot pass
    // as a result.
    return read ? names : QStringList();
}

// False means that the route could not be carried out or, for the socket, that its two answers
// disagree. A refused file still gives true; the caller judges that by the open documents. The
// bool is needed because QVERIFY expands to a plain return, which only a void function allows.
bool tst_FileRoutes::openThrough(MainWindow &w, Route route, const QString &path)
{
    switch (route) {
    case OpenDialog: {
        // Set before the click, because the hook reads it while the click is being handled.
        m_answerPath = path;
        StyleButton *browse = buttonNamed(w.backstagePage(BackstagePage::Open), QStringLiteral("1_browser.svg"));
        if (!browse)
            return false;
        QTest::mouseClick(browse, Qt::LeftButton);
        break;
    }
    case Drop: {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        w.drop(&data);
        break;
    }
    case Socket: {
        // The acceptance check for a message and the window's own decision must agree. For a .txt
        // both say no: accepted is false and no document opens. This relies on no document being
        // open beforehand, which cleanup() sees to.
        const bool accepted = SingleClient::isAcceptedMessage(path);
        w.otherClientOpen(path);
        if (accepted != !MainWindow::documents().isEmpty())
            return false;
        break;
    }
    case RecentFile:
        // window() emptied the recent list, so the entry added here is row 0 once the list has
        // been rebuilt.
        VLDocument::s_config.recentFileManager.addOpenFileInfo(path, 1, QString());
        w.updateOpenRecentFileList();
        clickRow(w.recentFileList(), 0);
        break;
    default:
        return false;
    }
    return true;
}

void tst_FileRoutes::readRoutes_data()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<bool>("accepted");
    const QStringList names = {"open dialog", "drop", "socket", "recent file"};
    const QStringList read = {"vlpx", "xml", "xlsx", "xls"};
    // 4 routes, 6 suffixes and 2 cases give 48 rows, named like "drop, XLSX". The route indexes
    // names directly because OpenDialog is 0.
    for (int route = OpenDialog; route <= RecentFile; ++route) {
        for (const QString &suffix : kSuffixes) {
            for (bool upper : {false, true}) {
                const QString row = names.at(route) + QStringLiteral(", ") + (upper ? suffix.toUpper() : suffix);
                // The expected answer is looked up with the lower-case suffix, so the upper-case
                // row must behave exactly like its twin.
                QTest::newRow(qPrintable(row)) << route << suffix << upper << read.contains(suffix);
            }
        }
    }
}

void tst_FileRoutes::readRoutes()
{
    QFETCH(int, route);
    QFETCH(QString, suffix);
    QFETCH(bool, upper);
    QFETCH(bool, accepted);
    const QString path = writeFixture(suffix, upper);
    QVERIFY(!path.isEmpty());
    MainWindow &w = window();
    w.open();
    QVERIFY(openThrough(w, Route(route), path));
    // For a refused file this is the whole check; whether a message came up is not compared here.
    QCOMPARE(MainWindow::documents().size(), accepted ? 1 : 0);
    if (accepted) {
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
        QCOMPARE(w.activeDocument()->taskInfoList.size(), kTasks.size());
        QCOMPARE(w.activeDocument()->taskInfoList.first()->name, kTasks.first());
        // The expected count comes from the format table: the dialog runs once for a format that
        // needs mapping and not at all for the others.
        QCOMPARE(m_importDialogs, VLFileFormats::ofSuffix(suffix)->needsMapping ? 1 : 0);
        QCOMPARE(VLDocument::s_config.recentFileManager.recentFiles.first().path, path);
    }
}

// Returns no result, so callers look at the files, boxes and counters. m_answerPath and
// m_answerFilter must be set before the call, since the hooks use them during the click.
void tst_FileRoutes::writeThrough(MainWindow &w, Route route)
{
    switch (route) {
    case SaveAsBrowse:
        QTest::mouseClick(buttonNamed(w.backstagePage(BackstagePage::SaveAs), QStringLiteral("1_browser.svg")),
                          Qt::LeftButton);
        break;
    case SaveAsFolder:
        // Records a save to "out/x.vlpx", a file that is never created, only to get a row for that
        // folder. The entry stays in the recent data, and later checks have to allow for it.
        VLDocument::s_config.recentFileManager.addSaveFileInfo(m_dir.filePath(QStringLiteral("out/x.vlpx")), 1,
                                                                QString());
        w.updateSaveRecentFolderList();
        clickRow(w.saveFolderList(), 0);
        break;
    case ExportPage:
        QTest::mouseClick(buttonNamed(w.backstagePage(BackstagePage::Export), QStringLiteral("4_excel.svg")),
                          Qt::LeftButton);
        break;
    default:
        break;
    }
}

void tst_FileRoutes::writeRoutes_data()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<bool>("accepted");
    const QStringList written = {"vlpx", "xml", "xlsx", "xls", "pdf"};
    const QStringList workbooks = {"xlsx", "xls"};
    const QStringList names = {"Save As browse", "Save As recent folder", "Export page"};
    for (int route = SaveAsBrowse; route <= ExportPage; ++route) {
        for (const QString &suffix : kSuffixes) {
            for (bool upper : {false, true}) {
                // SaveAsBrowse is 4, so it is subtracted to index names: ExportPage, 6, becomes 2.
                const QString row = names.at(route - SaveAsBrowse) + QStringLiteral(", ")
                                    + (upper ? suffix.toUpper() : suffix);
                // The Export page takes only the workbook suffixes, so a typed "plan.pdf" counts
                // as accepted on the Save As routes but not there.
                QTest::newRow(qPrintable(row)) << route << suffix << upper
                                               << (route == ExportPage ? workbooks : written).contains(suffix);
            }
        }
    }
}

// A typed suffix of a format the dialog offers picks that format, whatever filter is selected;
// any other name gets the filter's suffix. Either way the file holds the plan, and is recorded
// when Open reads it back.
void tst_FileRoutes::writeRoutes()
{
    QFETCH(int, route);
    QFETCH(QString, suffix);
    QFETCH(bool, upper);
    QFETCH(bool, accepted);
    const bool exportPage = route == ExportPage;
    // The selected filter is never the typed format's own.
    const QString other = exportPage ? (suffix == QLatin1String("xlsx") ? "xls" : "xlsx")
                                     : (suffix == QLatin1String("vlpx") ? "xml" : "vlpx");
    // With the vlpx filter on a Save As route, "plan.XLSX" keeps its name and case, while
    // "plan.txt" becomes "plan.txt.vlpx". On the Export page "plan.pdf" becomes "plan.pdf.xlsx".
    m_answerFilter = VLFileFormats::ofSuffix(other)->filterText();
    const QString typed = m_dir.filePath(QStringLiteral("out/plan.") + (upper ? suffix.toUpper() : suffix));
    m_answerPath = typed;
    MainWindow &w = window();
    w.newDrawing();
    fillPlan(*w.activeDocument());
    writeThrough(w, Route(route));
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
    const QString expected = accepted ? typed : typed + QLatin1Char('.') + other;
    // Comparing the whole listing also shows that no second file, such as one under the typed
    // name, was left behind.
    QCOMPARE(QDir(m_dir.filePath(QStringLiteral("out"))).entryList(QDir::Files),
             QStringList{QFileInfo(expected).fileName()});
    const VLFileFormats::Format *format = VLFileFormats::ofPath(expected);
    QCOMPARE(taskNames(expected), format->canRead() ? kTasks : QStringList{QStringLiteral("pdf")});
    QCOMPARE(m_exportDialogs, format->needsMapping ? 1 : 0);
    // Only a file that Open reads back goes to the recent lists: never a PDF.
    const VLRecentFileManager &recent = VLDocument::s_config.recentFileManager;
    if (format->canRead()) {
        QCOMPARE(recent.recentFiles.first().path, expected);
    } else {
        for (const QList<VLRecentFileManager::RecFile> *list : {&recent.recentFiles, &recent.recentFolders}) {
            for (const VLRecentFileManager::RecFile &entry : *list)
                QVERIFY2(entry.path != expected, qPrintable(entry.path));
        }
        // The folder route put x.vlpx into the recent files itself, so a list that is empty here
        // would mean the loop above had nothing to compare.
        QVERIFY(!recent.recentFiles.isEmpty() || route != SaveAsFolder);
    }
    // Only the formats that keep the document make it stand for the file.
    QCOMPARE(w.activeDocument()->filePath, format->keepsDocument ? expected : QString());
}

void tst_FileRoutes::saveAsWorkbookHoldsThePlan_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << "Excel Format(*.xlsx)" << "plan.xlsx";
    QTest::newRow("xls") << "Excel Format(*.xls)" << "plan.xls";
}

// Save As into a recent folder as a workbook runs the mapping dialog and writes the rows.
void tst_FileRoutes::saveAsWorkbookHoldsThePlan()
{
    QFETCH(QString, filter);
    QFETCH(QString, file);
    // The name has no suffix, so the selected filter alone decides between .xlsx and .xls.
    m_answerPath = m_dir.filePath(QStringLiteral("out/plan"));
    m_answerFilter = filter;
    MainWindow &w = window();
    w.newDrawing();
    fillPlan(*w.activeDocument());
    // The backstage is opened first so that the last check means something: a successful save must
    // close it.
    w.backstageView()->open();
    w.backstageView()->setActivePage(w.backstagePage(BackstagePage::SaveAs));
    writeThrough(w, SaveAsFolder);
    QCOMPARE(m_exportDialogs, 1);
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
    QCOMPARE(taskNames(m_dir.filePath(QStringLiteral("out/") + file)), kTasks);
    QVERIFY(!w.backstageView()->isVisible());
}

void tst_FileRoutes::saveAsWorkbookOverALimitRefusedAtOnce_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("chain");
    QTest::addColumn<int>("resources");
    QTest::addColumn<QString>("reason");
    // 257 tasks times 256 resources make 65,792 rows, above the 65,535 left in an .xls sheet of
    // 65,536 rows once the title row is taken off.
    QTest::newRow("xls") << "Excel Format(*.xls)" << "plan.xls" << 257 << 256
                         << "it has 65,792 assignments, and an .xls worksheet holds at most 65,535 rows below its "
                            "titles. Nothing was written; export to .xlsx, which holds 1,048,575.";
    // 1,025 times 1,024 make 1,049,600 rows, against 1,048,576 less the title row. The message
    // offers no other format here, unlike the .xls one.
    QTest::newRow("xlsx") << "Excel Format(*.xlsx)" << "plan.xlsx" << 1025 << 1024
                          << "it has 1,049,600 assignments, and a worksheet holds at most 1,048,575 rows below its "
                             "titles. Nothing was written.";
}

// A plan whose assignment sheet outgrows a worksheet is refused before the mapping dialog,
// with the limit and the plan's count; nothing is written.
void tst_FileRoutes::saveAsWorkbookOverALimitRefusedAtOnce()
{
    QFETCH(QString, filter);
    QFETCH(QString, file);
    QFETCH(int, chain);
    QFETCH(int, resources);
    QFETCH(QString, reason);
    m_answerPath = m_dir.filePath(QStringLiteral("out/plan"));
    m_answerFilter = filter;
    MainWindow &w = window();
    w.newDrawing();
    VLDocument &doc = *w.activeDocument();
    // Each summary is the parent of the next; the last task's assignments count once under
    // it and once under every summary above it.
    unsigned int parent = 0;
    VLTaskInfo *task = nullptr;
    for (int i = 0; i < chain; ++i) {
        task = TestSupport::addTask(doc, QStringLiteral("C%1").arg(i + 1), QDateTime(QDate(2024, 6, 3), QTime(8, 0)),
                                    1, parent);
        parent = task->id;
    }
    // After the loop, task is the deepest one in the chain. Giving resources to it alone reaches
    // the row count with few objects: a chain of 3 with 2 resources would already count as 6.
    for (int r = 0; r < resources; ++r) {
        auto *assignment = new Resource;
        assignment->name = QStringLiteral("R%1").arg(r + 1);
        task->resourceList.append(assignment);
    }
    w.backstageView()->open();
    w.backstageView()->setActivePage(w.backstagePage(BackstagePage::SaveAs));
    writeThrough(w, SaveAsFolder);
    QCOMPARE(m_exportDialogs, 0);
    const QString path = m_dir.filePath(QStringLiteral("out/") + file);
    // Passing both values to one arg() call fills the places in a single pass, so a percent sign
    // in the path could not be taken for a placeholder.
    QCOMPARE(m_boxes, QStringList{QStringLiteral("Export: Export failed.\nCannot export \"%1\": %2").arg(path, reason)});
    QVERIFY(QDir(m_dir.filePath(QStringLiteral("out"))).entryList(QDir::Files).isEmpty());
}

void tst_FileRoutes::cancelledMappingWritesNothing_data()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("filter");
    // The cast is needed because the column is declared as int, and Qt Test checks the type of the
    // value streamed into it.
    QTest::newRow("Save As recent folder, xlsx") << int(SaveAsFolder) << "Excel Format(*.xlsx)";
    QTest::newRow("Save As recent folder, xls") << int(SaveAsFolder) << "Excel Format(*.xls)";
    QTest::newRow("Save As browse, xlsx") << int(SaveAsBrowse) << "Excel Format(*.xlsx)";
    QTest::newRow("Export page, xls") << int(ExportPage) << "Excel Format(*.xls)";
}

// A cancelled mapping is said so; nothing is written and nothing recorded, the backstage stays.
void tst_FileRoutes::cancelledMappingWritesNothing()
{
    QFETCH(int, route);
    QFETCH(QString, filter);
    m_exportAnswer = QDialog::Rejected;
    m_answerPath = m_dir.filePath(QStringLiteral("out/plan"));
    m_answerFilter = filter;
    MainWindow &w = window();
    w.newDrawing();
    fillPlan(*w.activeDocument());
    w.backstageView()->open();
    w.backstageView()->setActivePage(route == ExportPage ? w.backstagePage(BackstagePage::Export)
                                                         : w.backstagePage(BackstagePage::SaveAs));
    writeThrough(w, Route(route));
    QCOMPARE(m_exportDialogs, 1);
    QVERIFY(QDir(m_dir.filePath(QStringLiteral("out"))).entryList(QDir::Files).isEmpty());
    // The list need not be empty, since the folder route adds x.vlpx. Only entries that begin with
    // "out/plan" would come from the cancelled export.
    for (const VLRecentFileManager::RecFile &entry : qAsConst(VLDocument::s_config.recentFileManager.recentFiles))
        QVERIFY2(!entry.path.startsWith(m_answerPath), qPrintable(entry.path));
    QCOMPARE(m_boxes, QStringList{QStringLiteral("Export: Nothing was exported: the column mapping was cancelled.")});
    QVERIFY(w.backstageView()->isVisible());
}

void tst_FileRoutes::manyFailedDropsGiveOneMessage()
{
    const int count = 10000;
    QList<QUrl> urls;
    // The folder "gone" is never created, so each of these paths is missing.
    for (int i = 0; i < count; ++i)
        urls << QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("gone/plan%1.vlpx").arg(i)));
    QMimeData data;
    data.setUrls(urls);
    MainWindow &w = window();
    QVERIFY(!w.drop(&data));
    QCOMPARE(m_boxes.size(), 1);
    const QStringList lines = m_boxes.first().split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("Open File: 10000 files could not be opened:"));
    QCOMPARE(lines.at(1), QStringLiteral("File \"%1\" does not exist.").arg(urls.first().toLocalFile()));
    // The message lists 15 files and sums up the rest: 10,000 less 15 is 9,985.
    QCOMPARE(lines.last(), QStringLiteral("... and 9985 more."));
    QVERIFY(MainWindow::documents().isEmpty());
}

void tst_FileRoutes::specialFilesRefusedAtOnce_data()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fifo");
    // Each name has a suffix that Open reads, so the refusal can only come from the kind of file
    // and not from its format.
    QTest::newRow("FIFO dropped as .xls") << int(Drop) << "pipe.xls" << true;
    QTest::newRow("/dev/zero dropped as .xls") << int(Drop) << "zero.xls" << false;
    QTest::newRow("FIFO opened as .vlpx") << int(OpenDialog) << "pipe.vlpx" << true;
    QTest::newRow("/dev/zero opened as .vlpx") << int(OpenDialog) << "zero.vlpx" << false;
    QTest::newRow("FIFO from the socket") << int(Socket) << "pipe.xml" << true;
    QTest::newRow("FIFO as a recent file") << int(RecentFile) << "pipe.xlsx" << true;
}

// A FIFO would block the window for good and a device would be read without end: each is
// refused before any reader or the mapping dialog sees it, with what it is.
void tst_FileRoutes::specialFilesRefusedAtOnce()
{
    QFETCH(int, route);
    QFETCH(QString, name);
    QFETCH(bool, fifo);
    const QString path = m_dir.filePath(QStringLiteral("in/") + name);
    // exists() follows a link while isSymLink() looks at the link itself. Both are asked because
    // mkfifo() and link() fail on a name that is already taken.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
        if (fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    }
    MainWindow &w = window();
    w.open();
    // For the socket row this also demands that isAcceptedMessage() turns the FIFO down, since no
    // document opens.
    QVERIFY(openThrough(w, Route(route), path));
    QVERIFY(MainWindow::documents().isEmpty());
    QCOMPARE(m_importDialogs, 0);
    QCOMPARE(m_boxes.size(), 1);
    // Only the end is compared, so the text in front of it may differ from route to route.
    QVERIFY2(m_boxes.first().endsWith(QStringLiteral("\"%1\" is not a regular file.").arg(path)),
             qPrintable(m_boxes.first()));
}

void tst_FileRoutes::cleanupTestCase()
{
    if (m_window)
        m_window->close();
    // Destroys the window while the application object still exists, which Qt widgets need.
    m_window.reset();
}

// Creates the QApplication and runs the slots. The moc include has to follow the class, because
// Q_OBJECT is used in a source file here and the generated code needs the full definition.
QTEST_MAIN(tst_FileRoutes)
#include "tst_fileroutes.moc"
