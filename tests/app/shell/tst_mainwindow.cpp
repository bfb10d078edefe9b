/*
 * Builds real MainWindow objects, drives them through their views, commands, slots and keys, and
 * reads the outcome back through their accessors. The settings in VLDocument::s_config and the
 * document list are static, so they outlive a window and pass from one test function to the next.
 * For that reason initTestCase() deletes the stored settings and recent files before the first
 * window is built, and the tests that open documents close them again. Message boxes are answered
 * by a hook that a test installs and cleanup() removes.
 */
#include "mainwindow.h"

#include "actionmanager.h"
#include "exceltitles.h"
#include "xlsxdatabase.h"
#include "msgbox.h"
#include "resourceinfodata.h"
#include "ribbonbackstagepage.h"
#include "ribbonbackstageview.h"
#include "ribbonbutton.h"
#include "ribbongallerygroup.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "ribbonquickaccessbar.h"
#include "ribbonstyle.h"
#include "rowcolumndata.h"
#include "testsupport.h"
#include "translatetext.h"
#include "vldocument.h"
#include "vlfilepathmanager.h"

#include <QAction>
#include <QFile>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using BackstagePage = MainWindow::BackstagePage;

// The main window as the user first sees it, its name tables, the Print shortcut and the close.
class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds these slots by name: initTestCase() runs once before the tests, cleanup() after
    // each test function and each data row, and a slot ending in _data fills the table for its
    // namesake. The tests run in the order declared here, which matters because they share the
    // static settings.
    void initTestCase();
    void cleanup();
    void startsOnOpenPageWithWelcome();
    void ribbonTabsAndDisabledCommands();
    void quickAccessBar();
    void printWithoutDocument();
    void backstageLocksRibbonWhileOpen();
    void isCurrentBackstagePage();
    void nameTablesHoldSourceTexts();
    void autoSaveInterval_data();
    void autoSaveInterval();
    void defaultGeometryFitsScreen();
    void restoredGeometryFitsScreen_data();
    void restoredGeometryFitsScreen();
    void fitInto_data();
    void fitInto();
    void homeTabCaptionsFitAt1366();
    void openFileRefusesUnknownAndDamaged();
    void openFileKeepsDocument();
    void closeStoresWindowRectAndSettings();
    void altF5Closes();

private:
    // Saves a project with one task under the given file name and returns its full path, or an
    // empty string when saving fails.
    QString writeProject(const QString &name);
};

// The style and the application names are in place before any path is asked for or any window is
// built.
void tst_MainWindow::initTestCase()
{
    QApplication::setStyle(new VlRibbon::RibbonStyle);
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraProject"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    // Each run starts from the first-start state.
    QFile::remove(VLFilePathManager::configPath(QStringLiteral("settings.xml")));
    QFile::remove(VLFilePathManager::configPath(QStringLiteral("RecentFiles.xml")));
    // Loading comes after both files are gone, so nothing stored by an earlier run can reach the
    // static settings.
    VLDocument::s_config.load(QStringLiteral("settings.xml"));
}

// The hooks capture local variables of a test by reference. Those are gone once the test returns,
// so a hook left in place would write to dead memory at the next message box. This runs after a
// failed test too.
void tst_MainWindow::cleanup()
{
    MsgBox::setAnswerHook(nullptr);
}

void tst_MainWindow::startsOnOpenPageWithWelcome()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Velmora Project"));
    QVERIFY(w.backstageView()->isVisible());
    // QCOMPARE needs the same type on both sides, hence the cast of the page to QWidget.
    QCOMPARE(w.backstageView()->getActivePage(), static_cast<QWidget *>(w.backstagePage(BackstagePage::Open)));
    QCOMPARE(w.welcomeLabel()->text(), QStringLiteral("Welcome to Velmora Project"));
    // isHidden() looks only at the label's own flag, so it can be checked while the backstage is
    // still open; isVisible() is checked further down, after the backstage has gone.
    QVERIFY(!w.welcomeLabel()->isHidden());
    QVERIFY(w.taskSplitter()->isHidden());
    QVERIFY(w.resourceSplitter()->isHidden());
    QVERIFY(w.activeDocument() == nullptr);
    QVERIFY(MainWindow::documents().isEmpty());
    QStringList entries;
    QList<bool> enabled;
    // Texts and states are gathered in one pass, so position i in both lists belongs to the same
    // entry and a wrong order fails as well as a wrong name.
    for (QAction *a : w.backstageView()->actions()) {
        entries << a->text();
        enabled << a->isEnabled();
    }
    QCOMPARE(entries, QStringList({"Open", "New", "Save", "Save As", "Print", "Export", "Close", "Options", "Exit"}));
    // Without a document Print, Export, Close, Options and Exit wait; Save and Save As keep their state.
    QCOMPARE(enabled, QList<bool>({true, true, true, true, false, false, false, false, false}));
    w.backstageView()->hide();
    QTRY_VERIFY(w.welcomeLabel()->isVisible());
}

void tst_MainWindow::ribbonTabsAndDisabledCommands()
{
    MainWindow w;
    VlRibbon::RibbonBar *bar = w.ribbonBar();
    QStringList tabs;
    for (int i = 0; i < bar->getPageCount(); ++i)
        tabs << bar->getPage(i)->title();
    QCOMPARE(tabs, QStringList({"Home", "View", "Reports", "Help"}));
    QStringList homeGroups;
    for (int i = 0; i < w.homePage()->groupCount(); ++i)
        homeGroups << w.homePage()->getGroup(i)->title();
    QCOMPARE(homeGroups, QStringList({"Gantt Chart", "Clipboard", "Format Font", "General", "Move", "Link",
                                      "Milestone", "Working Hours", "Scroll To", "Editing"}));
    QStringList viewGroups;
    for (int i = 0; i < w.viewPage()->groupCount(); ++i)
        viewGroups << w.viewPage()->getGroup(i)->title();
    QCOMPARE(viewGroups, QStringList({"Zoom", "Expand", "Columns", "Panels", "Themes"}));
    // Counts and order are compared exactly on purpose: adding, removing or moving a tab, group,
    // report or theme needs the matching change here.
    QCOMPARE(w.reportActions().size(), 10);
    QCOMPARE(w.reportActions().first()->text(), QStringLiteral("Task Visible Columns"));
    QCOMPARE(w.themeGalleryGroup()->getItemCount(), 8);
    // Without a document only the commands that need none can be pressed.
    for (const CommandRow &row : CommandTable::rows()) {
        // The rule is a set of bits, and only the Document bit is tested. A command that needs a
        // document and something else besides is covered too; one without the bit is passed over.
        if (row.rule & CommandNeed::Document)
            QVERIFY2(!w.command(row.id)->isEnabled(), row.key);
    }
    // The help pages beside the program open, Contact Us's too; About always works.
    for (CommandId id : {CommandId::Tutorial, CommandId::Faq, CommandId::ShortcutKeys, CommandId::HomePage,
                         CommandId::ContactUs, CommandId::About})
        QVERIFY2(w.command(id)->isEnabled(), CommandTable::row(id).key);
    // Index 3 is "General" in the list of Home groups compared above, so moving that group means
    // changing this index. The button is checked apart from its action, to show that the disabled
    // state reaches the ribbon.
    VlRibbon::RibbonButton *addTask = w.homePage()->getGroup(3)->buttonFor(w.command(CommandId::AddTask));
    QVERIFY(addTask);
    QVERIFY(!addTask->isEnabled());
}

void tst_MainWindow::quickAccessBar()
{
    MainWindow w;
    VlRibbon::RibbonQuickAccessBar *bar = w.ribbonBar()->getQuickAccessBar();
    QCOMPARE(bar->actionCustomizeButton()->toolTip(), QStringLiteral("Customize quick access toolbar."));
    // Being on the bar and being enabled are separate matters: Undo is shown yet disabled, while
    // Print is neither shown nor enabled.
    for (CommandId id : {CommandId::Undo, CommandId::Redo, CommandId::New, CommandId::Open, CommandId::Save})
        QVERIFY(bar->isActionVisible(w.command(id)));
    QVERIFY(!bar->isActionVisible(w.command(CommandId::Print)));
    QVERIFY(w.command(CommandId::Open)->isEnabled());
    // Nothing to print without a document.
    QVERIFY(!w.command(CommandId::Print)->isEnabled());
    QVERIFY(!w.command(CommandId::Undo)->isEnabled());
    QCOMPARE(w.command(CommandId::Redo)->toolTip(), QStringLiteral("Redo the previously undone action."));
}

void tst_MainWindow::printWithoutDocument()
{
    MainWindow w;
    w.show();
    // The backstage is hidden first, so that the last check can tell whether the refused print
    // opened it again.
    w.backstageView()->hide();
    QString title, text;
    // The hook stands in for the user: it notes what the box says and returns the button to press,
    // so the test doesn't wait for a click.
    MsgBox::setAnswerHook([&](MsgBox *box) {
        title = box->windowTitle();
        text = box->text();
        return int(QMessageBox::Ok);
    });
    // The command is off without a document; its slot still answers when run some other way.
    QVERIFY(!w.command(CommandId::Print)->isEnabled());
    // Calling the slot directly goes round the disabled action, which would not trigger it.
    w.jumpToBackstagePrint();
    QCOMPARE(title, QStringLiteral("Print"));
    QCOMPARE(text, QStringLiteral("No document!"));
    QVERIFY(!w.backstageView()->isVisible());
}

// A new window opens with the backstage showing, so the locked state is checked first. The checks
// after hide() don't wait or poll, so the unlocking has to happen within the hide itself and not
// in a later event.
void tst_MainWindow::backstageLocksRibbonWhileOpen()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!w.ribbonBar()->getQuickAccessBar()->isEnabled());
    QVERIFY(!w.minimizeAction()->isEnabled());
    w.backstageView()->hide();
    QVERIFY(w.ribbonBar()->getQuickAccessBar()->isEnabled());
    QVERIFY(w.minimizeAction()->isEnabled());
    QVERIFY(w.optionsMenu()->isEnabled());
}

// The window is never shown here, so the Open page must already be the current one when the
// constructor ends. A null page is answered with false.
void tst_MainWindow::isCurrentBackstagePage()
{
    MainWindow w;
    QVERIFY(w.isCurrentBackstagePage(w.backstagePage(BackstagePage::Open)));
    QVERIFY(!w.isCurrentBackstagePage(w.backstagePage(BackstagePage::Exit)));
    QVERIFY(!w.isCurrentBackstagePage(nullptr));
}

void tst_MainWindow::nameTablesHoldSourceTexts()
{
    // Earlier windows have already filled these static tables. Emptied here, they can only reach
    // the counts below if the constructor fills them again.
    ActionManager::s_undoString.clear();
    RowColumnData::s_columnNames.clear();
    MainWindow w;
    QCOMPARE(ActionManager::s_undoString.size(), 38);
    // value() gives an empty string for a missing entry, so a gap in the table fails the
    // comparison instead of crashing the test.
    QCOMPARE(ActionManager::s_undoString.value(0), QStringLiteral("Unknow"));
    QCOMPARE(ActionManager::s_undoString.value(9), QStringLiteral("Mileston"));
    QCOMPARE(ActionManager::s_undoString.value(28), QStringLiteral("Option"));
    QCOMPARE(ActionManager::s_undoString.value(29), QStringLiteral("Rename"));
    QCOMPARE(ActionManager::s_undoString.value(37), QStringLiteral("Change Baseline"));
    QCOMPARE(RowColumnData::s_columnNames.size(), 25);
    QCOMPARE(RowColumnData::s_columnNames.value(2), QStringLiteral("Start"));
    QCOMPARE(RowColumnData::s_columnNames.value(24), QStringLiteral("Successors"));
    QCOMPARE(ResourceInfoData::s_typeItems.value(4), QStringLiteral("Company"));
    QCOMPARE(TranslateText::s_translateText.value(0), QStringLiteral("None"));
    QCOMPARE(TranslateText::s_translateText.value(1), QStringLiteral("Yes"));
    QCOMPARE(ExcelTitles::s_projectTaskTitles.size(), 25);
    // Right after the fill each record still has to hold -1 as its position.
    for (const ExcelData *record : ExcelTitles::s_projectTaskTitles)
        QCOMPARE(record->pos, -1);
    QCOMPARE(ExcelTitles::s_strResourceList.size(), 10);
    QCOMPARE(ExcelTitles::s_resourcNames.value(2), QStringLiteral("Max Units"));
    QCOMPARE(XLSXDataBase::s_xmlNameList,
             QStringList({QStringLiteral("Task"), QStringLiteral("Resource"), QStringLiteral("Assignments")}));
    // A second window (a second fill) does not double the lists.
    MainWindow again;
    QCOMPARE(ExcelTitles::s_projectTaskTitles.size(), 25);
    QCOMPARE(XLSXDataBase::s_xmlNameList.size(), 3);
}

// The interval has a floor of one minute: 30 s would be 30000 ms and is raised to 60000, and -5 s
// ends at the same floor. Above it the seconds are just multiplied, so 600 s gives 600000 ms.
void tst_MainWindow::autoSaveInterval_data()
{
    // The column type must be the very type that QFETCH names, so qint64 here and in the test
    // change together.
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("ms");
    QTest::newRow("30 s") << qint64(30) << 60000;
    QTest::newRow("negative") << qint64(-5) << 60000;
    QTest::newRow("600 s") << qint64(600) << 600000;
}

void tst_MainWindow::autoSaveInterval()
{
    QFETCH(qint64, seconds);
    QFETCH(int, ms);
    QCOMPARE(MainWindow::autoSaveInterval(seconds), ms);
}

void tst_MainWindow::defaultGeometryFitsScreen()
{
    // The offscreen screen (800 x 600) cannot hold 1670 x 840 at 140, 120.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(MainWindow::defaultGeometry(), available);
    // These corners give a rectangle of width 0 and height 0, since QRect counts both corner
    // pixels (-1 - 0 + 1 = 0). With no usable stored position the window takes the default
    // geometry.
    VLDocument::s_config.windowPos = QRect(QPoint(0, 0), QPoint(-1, -1));
    MainWindow w;
    QCOMPARE(w.geometry(), available);
    // The timer gets its interval through autoSaveInterval(), so the one-minute floor holds for
    // the running window as well.
    QCOMPARE(w.autoSaveTimer()->interval(), MainWindow::autoSaveInterval(VLDocument::s_config.autoSaveElapse));
    QVERIFY(w.autoSaveTimer()->isActive());
}

// What settings.xml holds, from a larger screen or from a hand, comes back on this one.
void tst_MainWindow::restoredGeometryFitsScreen_data()
{
    // Each row is the attribute text of one WindowPos element, which the test pastes into a
    // settings file, so the values go through the real XML reading.
    QTest::addColumn<QByteArray>("windowPos");
    QTest::newRow("saved at 1920 x 1080") << QByteArray(R"(X="140" Y="120" Width="1670" Height="840")");
    QTest::newRow("far right and down") << QByteArray(R"(X="5000" Y="5000" Width="600" Height="400")");
    QTest::newRow("huge") << QByteArray(R"(X="0" Y="0" Width="100000" Height="100000")");
    QTest::newRow("far off and huge") << QByteArray(R"(X="5000" Y="5000" Width="100000" Height="100000")");
    // On a screen of 800 x 600 this one ends at 650 across and 460 down, so it has to come back
    // unchanged. The rows above each reach past an edge.
    QTest::newRow("fits") << QByteArray(R"(X="50" Y="60" Width="600" Height="400")");
}

void tst_MainWindow::restoredGeometryFitsScreen()
{
    QFETCH(QByteArray, windowPos);
    const QString settings = VLFilePathManager::configPath(QStringLiteral("settings.xml"));
    QFile file(settings);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config>\n <WindowPos " + windowPos + "/>\n</Config>\n");
    file.close();
    // load() overwrites the static settings, so the old rectangle is kept here and put back for
    // the tests that follow.
    const QRect before = VLDocument::s_config.windowPos;
    VLDocument::s_config.load(QStringLiteral("settings.xml"));
    const QRect stored = VLDocument::s_config.windowPos;
    // The file has done its work once it is loaded; deleted at once, it can't be read by a later
    // test even if a check below fails.
    QFile::remove(settings);
    // The window must be built between the load and the restoring of the old rectangle, because it
    // takes its geometry from the settings while it is constructed.
    MainWindow w;
    VLDocument::s_config.windowPos = before;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(available.contains(w.geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                             .arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())));
    // A rectangle that fits stays where it was.
    if (available.contains(stored))
        QCOMPARE(w.geometry(), stored);
}

// The wanted size is first cut to the available one, then the rectangle is moved just far enough
// to lie inside. For the first row 1670 x 840 becomes 1366 x 740, which leaves no room for an
// offset, so 140, 120 becomes 0, 0.
void tst_MainWindow::fitInto_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("fitted");
    const QRect small(0, 0, 1366, 740);
    QTest::newRow("from 1920 x 1080") << QRect(140, 120, 1670, 840) << small << QRect(0, 0, 1366, 740);
    QTest::newRow("fits") << QRect(100, 50, 800, 600) << small << QRect(100, 50, 800, 600);
    // The right edge would be at 1800, so x drops to 1366 - 800 = 566 while y and the size stay.
    QTest::newRow("sticks out right") << QRect(1000, 100, 800, 600) << small << QRect(566, 100, 800, 600);
    QTest::newRow("left of the screen") << QRect(-500, -40, 800, 600) << small << QRect(0, 0, 800, 600);
    // Both axes are pulled back: x to 1366 - 800 = 566 and y to 740 - 600 = 140.
    QTest::newRow("far off") << QRect(5000, 5000, 800, 600) << small << QRect(566, 140, 800, 600);
    QTest::newRow("huge") << QRect(0, 0, 100000, 100000) << small << QRect(0, 0, 1366, 740);
    // The available area need not start at 0, 0. Here x rises from 1900 to 1920 and y from 0 to
    // 28, and the size is kept.
    QTest::newRow("second screen, panel on top") << QRect(1900, 0, 1000, 500) << QRect(1920, 28, 1366, 740)
                                                 << QRect(1920, 28, 1000, 500);
}

void tst_MainWindow::fitInto()
{
    QFETCH(QRect, wanted);
    QFETCH(QRect, available);
    QFETCH(QRect, fitted);
    QCOMPARE(MainWindow::fitInto(wanted, available), fitted);
}

// At 1366 px the Home tab's groups fit side by side and every caption shows in whole words: no
// button is narrower than its shortest caption.
void tst_MainWindow::homeTabCaptionsFitAt1366()
{
    // The desktop's font, as the program gets it on a desktop (the offscreen default differs).
    const QFont before = QApplication::font();
    // The font is set before the window is built, so the ribbon is measured with it from the
    // start.
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
    MainWindow w;
    w.show();
    // A maximized window would not keep the size asked for in the next line.
    w.showNormal();
    w.resize(1366, 740);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.newDrawing();
    w.backstageView()->hide();
    w.ribbonBar()->setCurrentPage(0);
    // A resize may take effect only after some events, so the width is polled before anything is
    // measured.
    QTRY_COMPARE(w.width(), 1366);
    VlRibbon::RibbonPage *home = w.ribbonBar()->getPage(0);
    QTRY_VERIFY(home->isVisible());
    // The last group reaches furthest right, so its edge speaks for the whole row. right() is the
    // last pixel inside the group, which makes "less than the width" the exact limit.
    QVERIFY(home->getGroup(home->groupCount() - 1)->geometry().right() < home->width());
    for (int g = 0; g < home->groupCount(); ++g) {
        VlRibbon::RibbonGroup *group = home->getGroup(g);
        QVERIFY2(group->width() >= group->minimumSizeHint().width(), qPrintable(group->title()));
        for (VlRibbon::RibbonButton *button : group->findChildren<VlRibbon::RibbonButton *>()) {
            if (!button->isVisible())
                continue;
            QVERIFY2(button->width() >= button->minimumSizeHint().width(), qPrintable(button->text()));
            // A button's own position counts from its parent, which may be a widget inside the
            // group, so it is mapped to the group before the two rectangles are compared.
            QVERIFY2(group->rect().contains(QRect(button->mapTo(group, QPoint(0, 0)), button->size())),
                     qPrintable(button->text()));
        }
    }
    // What each button shows: whole words of its name, no caption twice on the tab.
    QStringList captions;
    for (VlRibbon::RibbonButton *button : home->findChildren<VlRibbon::RibbonButton *>()) {
        // Small buttons that show no caption beside the picture have nothing to check here.
        if (!button->isVisible() || (!button->isLarge() && !button->showsCaptionBeside()))
            continue;
        const QString whole = VlRibbon::RibbonButton::plainText(button->text());
        const QString caption = button->visibleCaption();
        QVERIFY2(!caption.isEmpty(), qPrintable(whole));
        // Only a small button has to hold its caption on one line beside the picture; large ones
        // are left out of this measure.
        QVERIFY2(button->isLarge() || button->fontMetrics().horizontalAdvance(caption) < button->width(),
                 qPrintable(whole));
        // A space is put round both texts so that only whole words match: " Move " is found in "
        // Move Up ", but " Mov " is not.
        QVERIFY2((QLatin1Char(' ') + whole + QLatin1Char(' ')).contains(QLatin1Char(' ') + caption + QLatin1Char(' ')),
                 qPrintable(whole + QStringLiteral(" shows ") + caption));
        // Two buttons shortened to the same word could not be told apart, so each caption may
        // appear once only.
        QVERIFY2(!captions.contains(caption), qPrintable(caption));
        captions << caption;
    }
    // These two must keep both words, since the list is searched for the exact text and not for a
    // part of it.
    for (const char *kept : {"Move Up", "Move Down"})
        QVERIFY2(captions.contains(QLatin1String(kept)), qPrintable(captions.join(QLatin1Char('|'))));
    // A modified document would bring up the save question on closing, and no hook is set here to
    // answer it.
    MainWindow::documents().first()->isModified = false;
    w.closeDocument(MainWindow::documents().first());
    // The font belongs to the whole application, so it is put back for the tests that follow.
    QApplication::setFont(before);
}

// QVERIFY returns without a value and so can't be used in a function that returns a string. A
// failed save is reported by the empty string, which the caller must check.
QString tst_MainWindow::writeProject(const QString &name)
{
    VLDocument doc;
    TestSupport::addTask(doc, QStringLiteral("Design"), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 2, 0);
    const QString path = VLFilePathManager::configDir(QStringLiteral("projects")) + QLatin1Char('/') + name;
    if (!doc.saveTo(path, false, true))
        return QString();
    return path;
}

void tst_MainWindow::openFileRefusesUnknownAndDamaged()
{
    MainWindow w;
    int boxes = 0;
    QString text;
    MsgBox::setAnswerHook([&](MsgBox *box) {
        ++boxes;
        text = box->text();
        return int(QMessageBox::Ok);
    });
    // An unknown extension is refused without a box, which is why the count is still 0 afterwards.
    QVERIFY(!w.openFile(QStringLiteral("/tmp/plan.txt"), QString()));
    QCOMPARE(boxes, 0);
    const QString damaged = VLFilePathManager::configDir(QStringLiteral("projects")) + QStringLiteral("/damaged.vlpx");
    QFile f(damaged);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a project");
    // Closing the file writes out the buffered bytes, so openFile() finds the damaged content and
    // not an empty file.
    f.close();
    QVERIFY(!w.openFile(damaged, QString()));
    // The count shows that the damaged file brought up one box and the unknown extension none.
    QCOMPARE(boxes, 1);
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("Open file failed!"));
    // The second line says which file and why.
    QCOMPARE(text.section(QLatin1Char('\n'), 1),
             QStringLiteral("Cannot open \"%1\": it is not a project file, or it is damaged.").arg(damaged));
    QVERIFY(MainWindow::documents().isEmpty());
    QVERIFY(w.activeDocument() == nullptr);
}

// Follows one file through its life in the window: opened, listed as recent, opened again and
// closed with the window.
void tst_MainWindow::openFileKeepsDocument()
{
    const QString path = writeProject(QStringLiteral("plan.vlpx"));
    QVERIFY(!path.isEmpty());
    MainWindow w;
    w.show();
    // Opening this way must do all that the user sees: hide the welcome text, leave the backstage
    // and put the name without its extension in the title.
    w.otherClientOpen(path);
    QCOMPARE(MainWindow::documents().size(), 1);
    QVERIFY(w.activeDocument());
    QCOMPARE(w.activeDocument()->taskInfoList.size(), 1);
    QVERIFY(w.welcomeLabel()->isHidden());
    QVERIFY(!w.backstageView()->isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral("plan - Velmora Project"));
    QVector<VLRecentFileManager::RecFileInfo> recent;
    VLDocument::s_config.recentFileManager.getRecentFiles(recent);
    QVERIFY(!recent.isEmpty());
    // The newest file comes first in the recent list.
    QCOMPARE(recent.first().path, path);
    const int entries = VLDocument::s_config.recentFileManager.recentFiles.size();
    MainWindow second; // a second window of the same run does not read the list again
    QCOMPARE(VLDocument::s_config.recentFileManager.recentFiles.size(), entries);
    // The same file again switches to it rather than opening a second copy.
    QVERIFY(w.openFile(path, QString()));
    QCOMPARE(MainWindow::documents().size(), 1);
    // The document is unchanged since it was read, so the window closes without a question and
    // empties the shared list, though the second window still exists.
    w.close();
    QVERIFY(MainWindow::documents().isEmpty());
}

void tst_MainWindow::closeStoresWindowRectAndSettings()
{
    const QString settings = VLFilePathManager::configPath(QStringLiteral("settings.xml"));
    // With the old file gone, the one read below can only have been written by this close.
    QFile::remove(settings);
    MainWindow w;
    w.show();
    w.showNormal();
    w.setGeometry(50, 60, 720, 500);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The window system may change the size that was asked for, so the real size is taken once the
    // window is exposed and used for both comparisons.
    const QSize size = w.size();
    QVERIFY(w.close());
    const QRect stored = VLDocument::s_config.windowPos;
    QCOMPARE(stored.size(), size);
    QFile file(settings);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    QVERIFY(xml.contains("<WindowPos"));
    // The raw text is searched, so the attribute must be written in this form; a width of 720 has
    // to appear as Width="720".
    QVERIFY(xml.contains("Width=\"" + QByteArray::number(size.width()) + "\""));
}

void tst_MainWindow::altF5Closes()
{
    MainWindow w;
    w.show();
    // Qt delivers shortcuts only in the active window, so being exposed is not enough before the
    // key press.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.backstageView()->hide();
    QTest::keyClick(&w, Qt::Key_F5, Qt::AltModifier);
    // The window may close a few events after the key press, so its state is polled.
    QTRY_VERIFY(!w.isVisible());
}

// Supplies main() with a QApplication. The .moc file after it is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
