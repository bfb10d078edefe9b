/*
 * Drives the main window's dock by its title bar pin and its page buttons, and checks that width,
 * title, tooltip and current page agree. Each test builds its own window, with the backstage
 * hidden and one new drawing open. The panel slides between 348 and 30 pixels over time, so the
 * tests poll for the end state before they compare the rest.
 */
#include "mainwindow.h"

#include "docktitlebar.h"
#include "dockwidget.h"
#include "ribbonbackstageview.h"
#include "testsupport.h"

#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {
struct Window
{
    MainWindow w;
    Window()
    {
        w.resize(1400, 800);
        w.show();
        w.backstageView()->hide();
        w.newDrawing();
    }
    void pressPin()
    {
        DockTitleBar *bar = w.dockTitleBar();
        // Measured from the right edge of the bar's current width, so the same press works on the
        // wide and on the shut panel.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() - 12, 12));
    }
};
} // namespace

class tst_DockPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initLibrary(); }
    void pinShutsPanel();
    void pageButtonOpensShutPanel();
    void wideningIsKeptOnPageChange();
};

void tst_DockPanel::pinShutsPanel()
{
    Window t;
    QCOMPARE(t.w.dockWidget()->width(), 348);
    QCOMPARE(t.w.dockTitleBar()->m_title, QStringLiteral("Task"));
    QCOMPARE(t.w.dockTitleBar()->pinToolTip(), QStringLiteral("Hide Pannel"));
    t.pressPin();
    // Holds during the slide and also after a slide that has already ended.
    QVERIFY(!t.w.isDockIdle() || t.w.isDockCollapsed());
    // A page button during the slide is ignored.
    t.w.dockButtons().at(2)->click();
    QTRY_COMPARE(t.w.dockWidget()->width(), 30);
    QTRY_VERIFY(t.w.isDockIdle());
    QVERIFY(t.w.isDockCollapsed());
    QVERIFY(t.w.dockPageStack()->isHidden());
    QVERIFY(t.w.dockTitleBar()->m_title.isEmpty());
    QCOMPARE(t.w.dockTitleBar()->pinToolTip(), QStringLiteral("Show Pannel"));
    QCOMPARE(t.w.dockPageStack()->currentIndex(), 0);
    // The pin opens it again.
    t.pressPin();
    QTRY_COMPARE(t.w.dockWidget()->width(), 348);
    QTRY_VERIFY(t.w.isDockIdle());
    QVERIFY(!t.w.isDockCollapsed());
}

void tst_DockPanel::pageButtonOpensShutPanel()
{
    Window t;
    t.pressPin();
    // All three are polled together, because a page button clicked during the slide would be
    // ignored and the wait below would time out.
    QTRY_VERIFY(t.w.isDockCollapsed() && t.w.isDockIdle() && t.w.dockWidget()->width() == 30);
    t.w.dockButtons().at(1)->click();
    QTRY_COMPARE(t.w.dockWidget()->width(), 348);
    QTRY_VERIFY(t.w.isDockIdle());
    QCOMPARE(t.w.dockPageStack()->currentIndex(), 1);
    QVERIFY(t.w.dockPageStack()->isVisible());
    QCOMPARE(t.w.dockTitleBar()->m_title, QStringLiteral("Project"));
    QVERIFY(t.w.dockButtons().at(1)->isChecked());
    QVERIFY(!t.w.dockButtons().at(0)->isChecked() && !t.w.dockButtons().at(2)->isChecked());
}

void tst_DockPanel::wideningIsKeptOnPageChange()
{
    Window t;
    t.w.resizeDocks({t.w.dockWidget()}, {600}, Qt::Horizontal);
    QTRY_COMPARE(t.w.dockWidget()->width(), 600);
    t.w.dockButtons().at(2)->click();
    QCOMPARE(t.w.dockWidget()->width(), 600);
    // The minimum stays at 348, so the panel can still be narrowed after the page change.
    QCOMPARE(t.w.dockWidget()->minimumWidth(), 348);
    QCOMPARE(t.w.dockPageStack()->currentIndex(), 2);
}

QTEST_MAIN(tst_DockPanel)
#include "tst_dockpanel.moc"
