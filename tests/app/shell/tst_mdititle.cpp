/*
 * Tests the strip of document tabs inside a real MainWindow: which tab is checked, where the check
 * goes when tabs close, and how captions follow file names. The Window helper opens named
 * documents and marks them as modified, so closing one raises the save question. An answer hook
 * replies to it, and a second hook stands in for the file name dialog of Save As. The strip, the
 * window's active document and the static document list must agree after each step, so the tests
 * compare them side by side.
 */
#include "mainwindow.h"

#include "mdibutton.h"
#include "mdititle.h"
#include "msgbox.h"
#include "ribbonbackstageview.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vlrecentfilemanager.h"
#include "vltaskinfo.h"

#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// The save question's buttons: Don't Save and Cancel.
constexpr int kDontSave = QMessageBox::NoToAll;
constexpr int kCancel = QMessageBox::Cancel;

// Gives each test a shown window with the backstage out of the way. The window is a member, so it
// goes with the helper at the end of the test.
struct Window
{
    MainWindow w;
    Window()
    {
        w.show();
        w.backstageView()->hide();
    }
    // A new document becomes the active one, so the calls after newDrawing() reach it. The name is
    // set only after its tab exists, so the tab has to be told through setTitleName(), and in this
    // order.
    VLDocument *open(const QString &name)
    {
        w.newDrawing();
        w.activeDocument()->setFileName(name);
        w.activeDocument()->isModified = true;
        w.mdiTitle()->setTitleName(w.activeDocument());
        return w.activeDocument();
    }
    MdiTitle *strip() const { return w.mdiTitle(); }
    // Tabs stand in the order of opening. at() does not accept an index past the end, so a test
    // must know how many tabs are open.
    MdiButton *tab(int i) const { return strip()->tabs().at(i); }
};
} // namespace

class tst_MdiTitle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initLibrary(); }
    // Both hooks may hold references to a test's local variables, so neither may outlive the test.
    void cleanup() { MsgBox::setAnswerHook(nullptr); MainWindow::setSaveNameHook(nullptr); }
    void tabsFollowDocuments();
    void pressingATabSwitches();
    void closingMovesLeft();
    void closingLastHidesLine();
    void closeAllStopsAtCancel();
    void captions_data();
    void captions();
    void saveAsRenamesTab();
};

void tst_MdiTitle::tabsFollowDocuments()
{
    Window t;
    VLDocument *a = t.open(QStringLiteral("Alpha"));
    VLDocument *b = t.open(QStringLiteral("Beta"));
    QCOMPARE(t.strip()->tabs().size(), 2);
    QCOMPARE(t.tab(0)->caption(), QStringLiteral("Alpha"));
    // The document opened last is the checked one, until activeDocChanged() moves the check from
    // code.
    QCOMPARE(t.strip()->checkedIndex(), 1);
    QVERIFY(t.tab(1)->isChecked());
    QVERIFY(!t.tab(0)->isChecked());
    t.w.activeDocChanged(a);
    QCOMPARE(t.strip()->checkedIndex(), 0);
    QCOMPARE(t.w.activeDocument(), a);
    Q_UNUSED(b);
}

void tst_MdiTitle::pressingATabSwitches()
{
    Window t;
    VLDocument *a = t.open(QStringLiteral("Alpha"));
    t.open(QStringLiteral("Beta"));
    QList<VLDocument *> announced;
    connect(t.strip(), &MdiTitle::docChanged, this, [&](VLDocument *doc) { announced << doc; });
    QTest::mouseClick(t.tab(0), Qt::LeftButton);
    QCOMPARE(t.w.activeDocument(), a);
    // One press must give one announcement, with the document that was pressed. Pressing the same
    // tab again leaves the count at 1.
    QCOMPARE(announced, QList<VLDocument *>{a});
    QVERIFY(t.tab(0)->isChecked() && !t.tab(1)->isChecked());
    // The checked tab only repaints.
    QTest::mouseClick(t.tab(0), Qt::LeftButton);
    QCOMPARE(announced.size(), 1);
}

void tst_MdiTitle::closingMovesLeft()
{
    MsgBox::setAnswerHook([](MsgBox *) { return kDontSave; });
    Window t;
    VLDocument *a = t.open(QStringLiteral("Alpha"));
    t.open(QStringLiteral("Beta"));
    VLDocument *c = t.open(QStringLiteral("Gamma"));
    // The middle tab is made active so that it has a neighbour on both sides: with Beta closed,
    // Alpha on the left must take over and not Gamma.
    t.w.activeDocChanged(t.tab(1)->document());
    t.tab(1)->closeButton()->click();
    QCOMPARE(t.strip()->tabs().size(), 2);
    QCOMPARE(t.w.activeDocument(), a);
    QCOMPARE(t.strip()->checkedIndex(), 0);
    QCOMPARE(MainWindow::documents(), (QList<VLDocument *>{a, c}));
    // The checked first tab hands over to the next one.
    t.tab(0)->closeButton()->click();
    QCOMPARE(t.w.activeDocument(), c);
    // The index is 0 again but stands for another document: Gamma has moved up into Alpha's place.
    QCOMPARE(t.strip()->checkedIndex(), 0);
    // A null document with true closes all that are left.
    t.strip()->closeDoc(nullptr, true);
}

void tst_MdiTitle::closingLastHidesLine()
{
    MsgBox::setAnswerHook([](MsgBox *) { return kDontSave; });
    Window t;
    VLDocument *a = t.open(QStringLiteral("Alpha"));
    QVERIFY(t.strip()->isLineShown());
    QList<VLDocument *> announced;
    connect(t.strip(), &MdiTitle::docChanged, this, [&](VLDocument *doc) { announced << doc; });
    QVERIFY(t.strip()->closeDoc(a));
    // The list must hold exactly one entry, a null pointer: closing the last document is announced
    // once, as "no document".
    QCOMPARE(announced, QList<VLDocument *>{nullptr});
    QVERIFY(!t.strip()->isLineShown());
    QVERIFY(!t.w.activeDocument());
    QVERIFY(MainWindow::documents().isEmpty());
}

void tst_MdiTitle::closeAllStopsAtCancel()
{
    Window t;
    VLDocument *a = t.open(QStringLiteral("Alpha"));
    t.open(QStringLiteral("Beta"));
    t.open(QStringLiteral("Gamma"));
    QStringList asked;
    MsgBox::setAnswerHook([&](MsgBox *box) {
        asked << box->text();
        // The question is added to the list before its size is read, so the first one gets Don't
        // Save and the second one Cancel.
        return asked.size() == 2 ? kCancel : kDontSave;
    });
    QVERIFY(!t.strip()->closeDoc(nullptr, true));
    QCOMPARE(asked.size(), 2);
    // Closing starts with Gamma, the last tab. It is gone when the second question is cancelled,
    // so Alpha and Beta remain and closeDoc() returns false.
    QVERIFY(asked.at(0).contains(QStringLiteral("Gamma")));
    QCOMPARE(MainWindow::documents().size(), 2);
    QCOMPARE(MainWindow::documents().first(), a);
    QCOMPARE(t.strip()->tabs().size(), 2);
    MsgBox::setAnswerHook([](MsgBox *) { return kDontSave; });
    QVERIFY(t.strip()->closeDoc(nullptr, true));
}

void tst_MdiTitle::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    // A name of 22 characters is the longest shown in full. With 23 it is cut to its first 18 plus
    // three dots. The tooltip is the path, or the name when the path is empty.
    QTest::newRow("22 in full") << QStringLiteral("abcdefghijklmnopqrstuv") << QString()
                                << QStringLiteral("abcdefghijklmnopqrstuv") << QStringLiteral("abcdefghijklmnopqrstuv");
    QTest::newRow("23 shortened") << QStringLiteral("abcdefghijklmnopqrstuvw") << QStringLiteral("/tmp/x.vlpx")
                                  << QStringLiteral("abcdefghijklmnopqr...") << QStringLiteral("/tmp/x.vlpx");
}

void tst_MdiTitle::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    VLDocument doc;
    // The document is declared before the tab that points to it, so it is destroyed after it.
    MdiButton tab(&doc);
    tab.setText(name, path);
    QTEST(tab.caption(), "caption");
    QTEST(tab.toolTip(), "tooltip");
}

void tst_MdiTitle::saveAsRenamesTab()
{
    // Declared before the window, so the folder is deleted only after the window has gone.
    QTemporaryDir dir;
    Window t;
    VLDocument *doc = t.open(QStringLiteral("Project1"));
    TestSupport::addTask(*doc, QStringLiteral("Design"), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 2);
    const QString base = dir.filePath(QStringLiteral("plan"));
    // The name comes back without an extension; the chosen filter is what leads to ".vlpx" on the
    // written file.
    MainWindow::setSaveNameHook([&](const QString &, const QString &, const QString &, QString *selected) {
        *selected = QStringLiteral("Velmora Project XML Files (*.vlpx)");
        return base;
    });
    t.w.saveAs();
    const QString written = base + QStringLiteral(".vlpx");
    QVERIFY(QFile::exists(written));
    QCOMPARE(doc->filePath, written);
    QCOMPARE(t.tab(0)->caption(), QStringLiteral("plan"));
    QCOMPARE(t.tab(0)->toolTip(), written);
    QVector<VLRecentFileManager::RecFileInfo> recent;
    VLDocument::s_config.recentFileManager.getRecentFiles(recent);
    QVERIFY(std::any_of(recent.cbegin(), recent.cend(), [&](const auto &r) { return r.path == written; }));
    // Reopened, it holds the same task.
    MsgBox::setAnswerHook([](MsgBox *) { return kDontSave; });
    // The document must be closed first: openFile() switches to a file that is already open, and
    // the saved content would not be read back.
    t.strip()->closeDoc(nullptr, true);
    QVERIFY(t.w.openFile(written, QString()));
    QCOMPARE(t.w.activeDocument()->taskInfoList.size(), 1);
    QCOMPARE(t.w.activeDocument()->taskInfoList.first()->name, QStringLiteral("Design"));
    QCOMPARE(t.tab(0)->caption(), QStringLiteral("plan"));
    t.strip()->closeDoc(nullptr, true);
}

QTEST_MAIN(tst_MdiTitle)
#include "tst_mdititle.moc"
