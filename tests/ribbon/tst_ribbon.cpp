/*
 * Drives the ribbon widgets as a user would, with clicks, keys and moves sent by QtTest, and
 * checks signals, visibility, geometry and painted pixels. Small fixtures build the scene: a
 * window with a ribbon, the same with a backstage of nine pages, and a gallery of six items. Tests
 * fill the ribbon, show the window and only then attach most of their signal spies, so that
 * signals from the setup are not counted. Where a layout settles through the event loop, the
 * checks wait with the QTRY macros. The last part covers how captions give up words when room runs
 * short.
 */
#include "officepopupmenu.h"
#include "officestyle.h"
#include "ribbonbackstagepage.h"
#include "ribbonbackstageview.h"
#include "ribbonbar.h"
#include "ribbonbutton.h"
#include "ribbongallery.h"
#include "ribbongallerygroup.h"
#include "ribbongalleryitem.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"
#include "ribbonpalette.h"
#include "ribbonquickaccessbar.h"
#include "ribbonstyle.h"
#include "ribbonsystembutton.h"
#include "ribbontab.h"
#include "ribbontooltip.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace VlRibbon;

class tst_Ribbon : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void tabClickSwitchesPage();
    void minimizedShowsTabsOnly();
    void ribbonPressEmitsFocus();
    void backstageListsPagesInOrder();
    void backstageEntryActivatesPageBeforeSignal();
    void backstageDisabledEntryIgnoresClick();
    void backstageClosesOnEscapeAndBack();
    void systemButtonOpensBackstageAfterItsAction();
    void galleryHoverAndPress();
    void galleryRefilledOnPressEmitsNoClick();
    void popupInfoLineShowsWithText();
    void customizeMenuSignalBeforeShow();
    void quickAccessActionsShowWhenMarked();
    void quickAccessBarPosition();
    void darkFlagChangesColours();
    void grayThemeChangesColours();
    void toolTipShowsTitleShortcutAndText();
    void buttonWithoutMenuActsOverItsWidth_data();
    void buttonWithoutMenuActsOverItsWidth();
    void wholeWords_data();
    void wholeWords();
    void narrowGroupShortensCaptions();
    void captionSteps_data();
    void captionSteps();
    void narrowPageKeepsCaptionsDistinct_data();
    void narrowPageKeepsCaptionsDistinct();
    void plainText_data();
    void plainText();
};

namespace {

// A main window with an empty central widget, left hidden so that a test can add its pages and
// groups before calling show().
struct Window
{
    RibbonMainWindow window;
    RibbonBar *bar = nullptr;
    Window()
    {
        bar = window.ribbonBar();
        window.setCentralWidget(new QWidget);
        window.resize(900, 500);
    }
    bool show()
    {
        window.show();
        // False if the window does not appear in time, which is why the tests wrap show() in
        // QVERIFY: clicks and geometry mean little before that.
        return QTest::qWaitForWindowExposed(&window);
    }
};

// Colour at a position given in the widget's own coordinates. grab() paints the widget anew, so a
// changed palette shows without a repaint being asked for.
QColor pixel(QWidget *w, const QPoint &pos)
{
    const QImage image = w->grab().toImage();
    // The image is in device pixels; on a screen with ratio 2, position (10, 5) is found at (20,
    // 10).
    return image.pixelColor(pos * image.devicePixelRatio());
}

QPoint centreIn(QWidget *w, QWidget *ancestor)
{
    return w->mapTo(ancestor, w->rect().center());
}

} // namespace

void tst_Ribbon::cleanup()
{
    // Static state: a test that stops at a failed check would otherwise leave the later ones dark.
    OfficeStyle::s_isOffice2013Dark = false;
    RibbonToolTip::hideToolTip();
}

void tst_Ribbon::tabClickSwitchesPage()
{
    Window w;
    RibbonPage *home = w.bar->addPage(QStringLiteral("Home"));
    RibbonPage *view = w.bar->addPage(QStringLiteral("View"));
    home->addGroup(QStringLiteral("Clipboard"));
    view->addGroup(QStringLiteral("Zoom"));
    QVERIFY(w.show());
    // The page added first is the current one without being chosen.
    QVERIFY(home->isVisible());
    QVERIFY(!view->isVisible());
    QSignalSpy spy(w.bar, &RibbonBar::currentPageChanged);

    QTest::mouseClick(w.bar->tabFor(1), Qt::LeftButton);
    // One click gives exactly one signal, which carries the index of the new page.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QCOMPARE(w.bar->currentPageIndex(), 1);
    QVERIFY(view->isVisible());
    QVERIFY(!home->isVisible());
    QVERIFY(w.bar->tabFor(1)->isChecked());
    QVERIFY(!w.bar->tabFor(0)->isChecked());
}

void tst_Ribbon::minimizedShowsTabsOnly()
{
    Window w;
    w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Clipboard"));
    QVERIFY(w.show());
    // Measured with the page area open; the end of the test expects precisely this height again.
    const int fullHeight = w.bar->height();
    QSignalSpy spy(w.bar, &RibbonBar::minimizationChanged);

    w.bar->setMinimized(true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QVERIFY(!w.bar->pageArea()->isVisible());
    // The height follows once the layout has run. The margin of 40 pixels makes sure that the page
    // area has gone and not merely a border.
    QTRY_VERIFY(w.bar->height() < fullHeight - 40);
    QVERIFY(w.bar->tabFor(0)->isVisible());

    w.bar->setMinimized(true); // no change, no signal
    QCOMPARE(spy.count(), 1);

    // A double click on a tab is the toggle back.
    QTest::mouseDClick(w.bar->tabFor(0), Qt::LeftButton);
    // The count rises by one, so the single presses that make up a double click must not switch
    // the state as well.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QVERIFY(w.bar->pageArea()->isVisible());
    QTRY_COMPARE(w.bar->height(), fullHeight);
}

void tst_Ribbon::ribbonPressEmitsFocus()
{
    Window w;
    RibbonGroup *group = w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("General"));
    auto *add = new QAction(QStringLiteral("Add Task"), &w.window);
    group->addAction(add, Qt::ToolButtonTextUnderIcon);
    QVERIFY(w.show());
    QSignalSpy spy(w.bar, &RibbonBar::ribbonFocus);
    // The press lands on a button inside a group, not on the bar itself, and still has to be
    // reported by the bar.
    QTest::mouseClick(group->buttonFor(add), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    // A press in the document area leaves the count as it was.
    QTest::mouseClick(w.window.centralWidget(), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
}

namespace {

// The order matters: tests address pages by index, such as 0 for Open, 3 for Save As and 5 for
// Export.
const QStringList pageTitles = {"Open", "New", "Save", "Save As", "Print", "Export", "Close", "Options", "Exit"};

// The ribbon window plus a backstage view, with pages, actions and entry buttons in the order of
// pageTitles, so that one index fits all of them.
struct Backstage
{
    Window w;
    RibbonBackstageView *view = nullptr;
    QList<RibbonBackstagePage *> pages;
    Backstage()
    {
        w.bar->addPage(QStringLiteral("Home"));
        view = new RibbonBackstageView(w.bar);
        for (const QString &title : pageTitles) {
            auto *page = new RibbonBackstagePage(&w.window);
            page->setWindowTitle(title);
            // Only these two pages get a layout with content; the others are plain commands. That
            // difference decides which page shows on opening.
            if (title == QLatin1String("Open") || title == QLatin1String("Save As"))
                (new QVBoxLayout(page))->addWidget(new QLabel(title));
            view->addPage(page);
            pages.append(page);
        }
    }
};

} // namespace

void tst_Ribbon::backstageListsPagesInOrder()
{
    Backstage b;
    QVERIFY(b.w.show());
    QSignalSpy shown(b.view, &RibbonBackstageView::aboutToShow);
    b.view->open();
    QCOMPARE(shown.count(), 1);
    QVERIFY(b.view->isVisible());
    // It covers the whole window, ribbon included.
    QCOMPARE(b.view->geometry(), b.w.window.rect());
    QCOMPARE(b.view->actions().size(), 9);

    QList<QToolButton *> buttons = b.view->entryButtons();
    // Sorted by position on screen, so that the comparison checks what the user sees and not the
    // order in which the buttons were made.
    std::sort(buttons.begin(), buttons.end(), [](QToolButton *a, QToolButton *c) { return a->y() < c->y(); });
    QStringList shownTitles;
    for (QToolButton *button : buttons) {
        QVERIFY(button->isVisible());
        shownTitles << button->text();
    }
    QCOMPARE(shownTitles, pageTitles);
    // Opened without an active page, the first page with content shows.
    QCOMPARE(b.view->getActivePage(), b.pages.at(0));
    QVERIFY(b.pages.at(0)->isVisible());
}

void tst_Ribbon::backstageEntryActivatesPageBeforeSignal()
{
    Backstage b;
    QVERIFY(b.w.show());
    b.view->open();
    // The active page is noted inside the handler. Looked at after the click, it would be right
    // even if the page had changed too late for the receivers of the signal.
    QWidget *activeAtSignal = nullptr;
    QAction *clicked = nullptr;
    connect(b.view, &RibbonBackstageView::actionClicked, this, [&](QAction *action) {
        activeAtSignal = b.view->getActivePage();
        clicked = action;
    });
    QTest::mouseClick(b.view->entryButtons().at(3), Qt::LeftButton);
    QCOMPARE(activeAtSignal, b.pages.at(3));
    QCOMPARE(clicked, b.view->actions().at(3));
    QVERIFY(b.pages.at(3)->isVisible());
    QVERIFY(!b.pages.at(0)->isVisible());
}

void tst_Ribbon::backstageDisabledEntryIgnoresClick()
{
    Backstage b;
    QVERIFY(b.w.show());
    // Disables Print to Exit, indexes 4 to 8, through their actions; the buttons have to follow.
    for (int i = 4; i < 9; ++i)
        b.view->actions().at(i)->setEnabled(false);
    b.view->open();
    QSignalSpy spy(b.view, &RibbonBackstageView::actionClicked);
    QVERIFY(!b.view->entryButtons().at(5)->isEnabled());
    QTest::mouseClick(b.view->entryButtons().at(5), Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
    // The refused click also leaves the active page at Open.
    QCOMPARE(b.view->getActivePage(), b.pages.at(0));

    // Enabled again while the view is open, the same button works at once.
    b.view->actions().at(5)->setEnabled(true);
    QTest::mouseClick(b.view->entryButtons().at(5), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    // Export has no content, yet clicking its entry makes it the active page.
    QCOMPARE(b.view->getActivePage(), b.pages.at(5));
}

void tst_Ribbon::backstageClosesOnEscapeAndBack()
{
    Backstage b;
    QVERIFY(b.w.show());
    QSignalSpy hidden(b.view, &RibbonBackstageView::aboutToHide);
    b.view->open();
    QTest::keyClick(b.view, Qt::Key_Escape);
    QVERIFY(!b.view->isVisible());
    QCOMPARE(hidden.count(), 1);
    b.view->setVisible(false); // already hidden: nothing to announce
    QCOMPARE(hidden.count(), 1);

    // Opened a second time, to show that closing with Escape leaves the view usable and that the
    // back button announces its own hiding.
    b.view->open();
    QTest::mouseClick(b.view->backButton(), Qt::LeftButton);
    QVERIFY(!b.view->isVisible());
    QCOMPARE(hidden.count(), 2);
}

void tst_Ribbon::systemButtonOpensBackstageAfterItsAction()
{
    Backstage b;
    QAction *file = b.w.bar->addSystemButton(QStringLiteral("&File"));
    QVERIFY(file);
    // From here on, a click on the button triggers its action and then opens this view.
    b.w.bar->getSystemButton()->setBackstage(b.view);
    QVERIFY(b.w.show());
    // Starts as false, so the test also fails if the handler never runs.
    bool hiddenWhenTriggered = false;
    connect(file, &QAction::triggered, this, [&] {
        hiddenWhenTriggered = !b.view->isVisible();
        // Chosen while the view is still hidden; the checks below expect the view to open on this
        // page and not on the first one with content.
        b.view->setActivePage(b.pages.at(3));
    });
    QTest::mouseClick(b.w.bar->getSystemButton(), Qt::LeftButton);
    QVERIFY(hiddenWhenTriggered);
    QVERIFY(b.view->isVisible());
    QVERIFY(b.pages.at(3)->isVisible());
    // The File button sits at the left of the tab row.
    QVERIFY(b.w.bar->getSystemButton()->x() < b.w.bar->tabFor(0)->x());
}

namespace {

struct GalleryFixture
{
    QWidget host;
    RibbonGalleryGroup *group = nullptr;
    RibbonGallery *gallery = nullptr;
    GalleryFixture()
    {
        group = RibbonGalleryGroup::createGalleryGroup(&host);
        // Cells of 50 by 30 in a gallery of 150 by 60 make the grid of three columns and two rows
        // that the hover test counts on.
        group->setSize(QSize(50, 30));
        for (int i = 0; i < 6; ++i)
            group->addItem(QStringLiteral("Item %1").arg(i));
        gallery = new RibbonGallery(&host);
        gallery->setGalleryGroup(group);
        gallery->setGeometry(0, 0, 150, 60); // three columns, two rows
        host.resize(200, 100);
    }
};

} // namespace

void tst_Ribbon::galleryHoverAndPress()
{
    GalleryFixture f;
    f.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.host));
    QSignalSpy hover(f.gallery, &RibbonGallery::itemMoveHover);
    QSignalSpy pressed(f.gallery, &RibbonGallery::itemPressed);
    QSignalSpy clicked(f.gallery, &RibbonGallery::itemClicked);
    QSignalSpy left(f.gallery, &RibbonGallery::leaveGallery);
    // Index 4 is the middle cell of the second row: 1 * 3 + 1. It tells rows from columns, which
    // index 0 could not.
    const QPoint item4 = f.gallery->itemRect(4).center();
    QCOMPARE(f.gallery->itemAt(item4), 4);
    // Ten pixels below the centre is still inside a cell 30 high, but off its middle. The colour
    // is taken before the pointer arrives.
    const QColor before = pixel(f.gallery, item4 + QPoint(0, 10));

    QTest::mouseMove(f.gallery, item4);
    QTRY_COMPARE(hover.count(), 1);
    QCOMPARE(hover.at(0).at(0).value<RibbonGalleryItem *>()->getIndex(), 4);
    // Selected here means the item under the pointer; the checked item is a separate state, tested
    // at the end.
    QCOMPARE(f.gallery->getSelectedItem(), 4);
    QVERIFY(f.gallery->isItemSelected());
    // The hovered cell is highlighted.
    QCOMPARE(pixel(f.gallery, item4 + QPoint(0, 10)), RibbonPalette::current().hover);
    // Shows that the highlight came with the pointer and was not the colour of the cell all along.
    QVERIFY(before != RibbonPalette::current().hover);

    QTest::mousePress(f.gallery, Qt::LeftButton, {}, item4);
    // The press is reported at once, while the click waits for the release over the same item.
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(0).value<RibbonGalleryItem *>()->getIndex(), 4);
    QCOMPARE(clicked.count(), 0);
    QTest::mouseRelease(f.gallery, Qt::LeftButton, {}, item4);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).value<RibbonGalleryItem *>()->caption(), QStringLiteral("Item 4"));

    // Sent by hand, so the test does not depend on where the real pointer goes.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.gallery, &leave);
    QCOMPARE(left.count(), 1);
    QVERIFY(!f.gallery->isItemSelected());

    f.gallery->setCheckedIndex(1);
    QCOMPARE(f.gallery->checkedItem(), f.group->getItem(1));
    // The hover has ended by now, so the colour seen comes from the checked state.
    QCOMPARE(pixel(f.gallery, f.gallery->itemRect(1).center() + QPoint(0, 10)), RibbonPalette::current().checked);
    // An index past the six items is not stored: there is then no checked item, and the index
    // reads as -1.
    f.gallery->setCheckedIndex(17);
    QCOMPARE(f.gallery->checkedItem(), nullptr);
    QCOMPARE(f.gallery->checkedIndex(), -1);
}

void tst_Ribbon::galleryRefilledOnPressEmitsNoClick()
{
    GalleryFixture f;
    f.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.host));
    // The undo list refills its group from the press handler; the pressed item is deleted then.
    connect(f.gallery, &RibbonGallery::itemPressed, this, [&] {
        f.group->clear();
        // The new item lies in the cell that was pressed, so the release happens over a valid
        // item, but not the one the press began on.
        f.group->addItem(QStringLiteral("Other"));
    });
    QSignalSpy clicked(f.gallery, &RibbonGallery::itemClicked);
    const QPoint item0 = f.gallery->itemRect(0).center();
    QTest::mouseClick(f.gallery, Qt::LeftButton, {}, item0);
    QCOMPARE(clicked.count(), 0);
    // Confirms that the handler ran: of the six items, one new one is left.
    QCOMPARE(f.group->getItemCount(), 1);
}

void tst_Ribbon::popupInfoLineShowsWithText()
{
    QWidget owner;
    OfficePopupMenu *menu = OfficePopupMenu::createPopupMenu(&owner);
    auto *group = RibbonGalleryGroup::createGalleryGroup(&owner);
    group->addItem(QStringLiteral("Modify"));
    // Made without a parent; addWidget() has to take it over, as the check on its parent shows.
    auto *gallery = new RibbonGallery;
    gallery->setGalleryGroup(group);
    gallery->setBaseSize(120, 40);
    menu->addWidget(gallery);
    QVERIFY(menu->infoLine());
    QCOMPARE(gallery->parentWidget(), menu);
    menu->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QVERIFY(gallery->isVisible());
    QVERIFY(!menu->infoLine()->isVisible());
    // Taken while the info line is hidden, as the base for the growth expected below.
    const int emptyHeight = menu->height();

    menu->infoLine()->setText(QStringLiteral("Undo 1 Actions"));
    // The text alone is not relied on; this call shows the line and lets the open menu grow to fit
    // it.
    menu->updateInfoLine();
    QTRY_VERIFY(menu->infoLine()->isVisible());
    QTRY_VERIFY(menu->height() > emptyHeight);
    menu->close();
}

void tst_Ribbon::customizeMenuSignalBeforeShow()
{
    Window w;
    w.bar->addPage(QStringLiteral("Home"));
    RibbonQuickAccessBar *qa = w.bar->getQuickAccessBar();
    auto *undo = new QAction(QStringLiteral("Undo"), &w.window);
    auto *print = new QAction(QStringLiteral("Print"), &w.window);
    qa->addAction(undo);
    qa->addAction(print);
    // Adding an action to the bar does not show it there; it has to be marked as well. Print stays
    // unmarked.
    qa->setActionVisible(undo, true);
    QVERIFY(w.show());
    // Starts as true, so a signal that never arrives fails the test.
    bool visibleAtSignal = true;
    QStringList entries;
    connect(qa, &RibbonQuickAccessBar::showCustomizeMenu, this, [&](QMenu *menu) {
        visibleAtSignal = menu->isVisible();
        // Collected before the handler adds its own entries, so the list holds what the bar itself
        // put in.
        for (QAction *a : menu->actions())
            entries << a->text();
        menu->addSeparator();
        menu->addAction(QStringLiteral("Show Below the Ribbon"));
    });
    QTest::mouseClick(qa->customizeButton(), Qt::LeftButton);
    // The test goes on after the click with the menu still open, so the menu must not run a
    // blocking loop of its own.
    QVERIFY(!visibleAtSignal);
    // The first entry is left out of the comparison, which puts Undo at index 1 and Print at index
    // 2 in the checks below.
    QCOMPARE(entries.mid(1), QStringList({"Undo", "Print"}));
    QMenu *menu = qa->customizeMenu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions().last()->text(), QStringLiteral("Show Below the Ribbon"));
    // The check marks follow what the bar shows.
    QVERIFY(menu->actions().at(1)->isChecked());
    QVERIFY(!menu->actions().at(2)->isChecked());
    // Choosing an unmarked entry has to show its button at once, without the menu being built
    // again.
    menu->actions().at(2)->trigger();
    QVERIFY(qa->buttonFor(print)->isVisible());
    menu->close();
}

void tst_Ribbon::quickAccessActionsShowWhenMarked()
{
    Window w;
    w.bar->addPage(QStringLiteral("Home"));
    RibbonQuickAccessBar *qa = w.bar->getQuickAccessBar();
    auto *save = new QAction(QStringLiteral("Save"), &w.window);
    auto *print = new QAction(QStringLiteral("Print"), &w.window);
    qa->addAction(save);
    qa->addAction(print);
    qa->setActionVisible(save, true);
    QVERIFY(w.show());
    QVERIFY(qa->buttonFor(save)->isVisible());
    // The button exists although it is hidden: buttonFor() finds it for an unmarked action too.
    QVERIFY(!qa->buttonFor(print)->isVisible());
    QSignalSpy triggered(save, &QAction::triggered);
    // The button runs the same action that was added, so its own triggered signal is enough to
    // watch.
    QTest::mouseClick(qa->buttonFor(save), Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);
    save->setEnabled(false);
    QVERIFY(!qa->buttonFor(save)->isEnabled());
    qa->setEnabled(false);
    QVERIFY(!qa->buttonFor(save)->isEnabled());
}

void tst_Ribbon::quickAccessBarPosition()
{
    Window w;
    w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Clipboard"));
    QVERIFY(w.show());
    RibbonQuickAccessBar *qa = w.bar->getQuickAccessBar();
    const int tabY = w.bar->tabRow()->y();
    // Both heights are in the coordinates of the ribbon bar, which makes them comparable wherever
    // the quick access bar sits.
    QVERIFY(qa->mapTo(w.bar, QPoint(0, 0)).y() < tabY);

    w.bar->setQuickAccessBarPosition(1);
    QCOMPARE(w.bar->quickAccessBarPosition(), 1);
    // The move goes through the layout, so both checks wait for it.
    QTRY_VERIFY(qa->isVisible());
    QTRY_VERIFY(qa->mapTo(w.bar, QPoint(0, 0)).y() > w.bar->pageArea()->geometry().bottom());

    w.bar->setQuickAccessBarPosition(7); // anything else means above
    QCOMPARE(w.bar->quickAccessBarPosition(), 0);
    // The tab row is asked again, since its place depends on whether the quick access bar stands
    // above it.
    QTRY_VERIFY(qa->mapTo(w.bar, QPoint(0, 0)).y() < w.bar->tabRow()->y());
}

void tst_Ribbon::darkFlagChangesColours()
{
    Window w;
    w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Clipboard"));
    QVERIFY(w.show());
    // Five pixels in from the corner of the page area, far from the single group at its left.
    const QPoint inPageArea = w.bar->pageArea()->geometry().bottomRight() - QPoint(5, 5);
    const QColor light = pixel(w.bar, inPageArea);
    // Lightness runs from 0 to 255. The wide gap between 200 here and 80 below leaves room for
    // changes to the exact shades.
    QVERIFY(light.lightness() > 200);
    // Setting the flag is all that is done; the palette has to be looked up at painting time for
    // the next grab to differ.
    OfficeStyle::s_isOffice2013Dark = true;
    const QColor dark = pixel(w.bar, inPageArea);
    QVERIFY2(dark.lightness() < 80, qPrintable(dark.name()));
    QCOMPARE(dark, RibbonPalette::current().pageBackground);
}

void tst_Ribbon::grayThemeChangesColours()
{
    auto *style = new RibbonStyle;
    // The application takes ownership of the style.
    QApplication::setStyle(style);
    Window w;
    w.bar->addPage(QStringLiteral("Home"));
    QVERIFY(w.show());
    // Well to the right of the centre, away from the one tab, so that the background of the row is
    // sampled.
    const QPoint inTabRow = w.bar->tabRow()->geometry().center() + QPoint(200, 0);
    const QColor white = pixel(w.bar, inTabRow);
    QSignalSpy spy(style, &OfficeStyle::themeChanged);
    style->setTheme(OfficeStyle::Office2013Gray);
    // The change of theme is announced once.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(style->getTheme(), OfficeStyle::Office2013Gray);
    const QColor gray = pixel(w.bar, inTabRow);
    QVERIFY(gray.lightness() < white.lightness());
    style->setAnimationEnabled(false);
    QVERIFY(!style->isAnimationEnabled());
    // Replacing the style deletes the one made above, so this has to stay last: neither style nor
    // its spy's source exists afterwards.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void tst_Ribbon::toolTipShowsTitleShortcutAndText()
{
    Window w;
    RibbonGroup *group = w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("General"));
    auto *add = new QAction(QStringLiteral("Add Task"), &w.window);
    // The shortcut is not part of the action's text; the tip has to put it after the title in
    // brackets.
    add->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    add->setToolTip(QStringLiteral("Add a task at the end."));
    group->addAction(add, Qt::ToolButtonTextUnderIcon);
    QVERIFY(w.show());
    RibbonButton *button = group->buttonFor(add);
    // The event is built by hand to avoid waiting for the hover delay; it needs the position in
    // both widget and screen coordinates.
    QHelpEvent help(QEvent::ToolTip, button->rect().center(), button->mapToGlobal(button->rect().center()));
    QApplication::sendEvent(button, &help);
    RibbonToolTip *tip = RibbonToolTip::instance();
    QVERIFY(tip);
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->title(), QStringLiteral("Add Task (Ctrl+N)"));
    QCOMPARE(tip->text(), QStringLiteral("Add a task at the end."));
    QTest::mousePress(button, Qt::LeftButton);
    // A press does away with the tip altogether: instance() gives null and not a hidden widget.
    QVERIFY(!RibbonToolTip::instance());
    // Ends the press, so that the button is not left held down when the window is destroyed.
    QTest::mouseRelease(button, Qt::LeftButton);
}

// A button without a menu runs its action wherever it is clicked, whatever mode it was given;
// only a button with a menu keeps a part that opens it.
void tst_Ribbon::buttonWithoutMenuActsOverItsWidth_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("mode");
    const QList<QPair<Qt::ToolButtonStyle, QString>> styles{
        {Qt::ToolButtonTextUnderIcon, "large"}, {Qt::ToolButtonTextBesideIcon, "small"}, {Qt::ToolButtonIconOnly, "icon"}};
    const QList<QPair<QToolButton::ToolButtonPopupMode, QString>> modes{
        {QToolButton::MenuButtonPopup, "menu-button mode"}, {QToolButton::DelayedPopup, "delayed mode"}};
    // Three styles times two modes make six rows, with names such as large, menu-button mode.
    for (const auto &style : styles) {
        for (const auto &mode : modes)
            QTest::newRow(qPrintable(style.second + QStringLiteral(", ") + mode.second)) << int(style.first) << int(mode.first);
    }
}

void tst_Ribbon::buttonWithoutMenuActsOverItsWidth()
{
    QFETCH(int, style);
    QFETCH(int, mode);
    Window w;
    RibbonGroup *group = w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Clipboard"));
    auto *cut = new QAction(QStringLiteral("Cut"), &w.window);
    group->addAction(cut, Qt::ToolButtonStyle(style), nullptr, QToolButton::ToolButtonPopupMode(mode));
    QVERIFY(w.show());
    RibbonButton *button = group->buttonFor(cut);
    // Even in menu-button mode no separate part is set aside, because there is no menu to open.
    QVERIFY(!button->isSplit());
    QSignalSpy spy(cut, &QAction::triggered);
    const int y = button->height() / 2;
    // Just inside the left edge, the middle and just inside the right edge, where a split button
    // could keep its arrow. Three clicks must give three triggers.
    for (int x : {1, button->width() / 2, button->width() - 2})
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(x, y));
    QCOMPARE(spy.count(), 3);
}

void tst_Ribbon::wholeWords_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("room");  // the caption whose width is the room
    QTest::addColumn<int>("more");      // pixels beyond it
    QTest::addColumn<QString>("shown");
    // Room of exactly the caption's own width is enough; the next row takes away one pixel and
    // loses the whole last word.
    QTest::newRow("fits") << "Outdent Task" << "Outdent Task" << 0 << "Outdent Task";
    QTest::newRow("one pixel short") << "Outdent Task" << "Outdent Task" << -1 << "Outdent";
    // There is room for the first letter of Task, but part of a word is not shown, so the caption
    // ends at Sub.
    QTest::newRow("two words of three") << "Add Sub Task" << "Add Sub T" << 0 << "Add Sub";
    QTest::newRow("first word only") << "Insert Hyperlink" << "Insert Hyperl" << 0 << "Insert";
    QTest::newRow("not even the first word") << "Insert Hyperlink" << "Inser" << 0 << "";
    // A single word that does not fit gives an empty text, since there is no earlier word to fall
    // back on.
    QTest::newRow("one word") << "Selected" << "Select" << 0 << "";
}

// Short of room a caption gives up whole words from its end, never part of one.
void tst_Ribbon::wholeWords()
{
    QFETCH(QString, caption);
    QFETCH(QString, room);
    QFETCH(int, more);
    QFETCH(QString, shown);
    const QFontMetrics fm(QApplication::font());
    // The room is measured with the same metrics that are passed in, so the rows hold for whatever
    // font the machine has.
    QCOMPARE(RibbonButton::wholeWords(caption, fm, fm.horizontalAdvance(room) + more), shown);
}

// A group given less than its buttons want narrows them to no less than their first words, and
// is never narrower than its title.
void tst_Ribbon::narrowGroupShortensCaptions()
{
    // The window is not shown here: size hints can be asked for without it.
    Window w;
    RibbonPage *page = w.bar->addPage(QStringLiteral("Home"));
    RibbonGroup *group = page->addGroup(QStringLiteral("Move"));
    QList<QAction *> actions;
    for (const char *text : {"Outdent Task", "Indent Task", "Move Up", "Move Down"}) {
        actions << new QAction(QString::fromLatin1(text), &w.window);
        group->addAction(actions.last(), Qt::ToolButtonTextBesideIcon, nullptr, QToolButton::DelayedPopup);
    }
    const QFontMetrics fm = group->fontMetrics();
    for (QAction *action : qAsConst(actions)) {
        RibbonButton *button = group->buttonFor(action);
        const QString first = action->text().section(QLatin1Char(' '), 0, 0);
        QVERIFY(button->minimumSizeHint().width() < button->sizeHint().width());
        // The two widths differ by the dropped words alone. For Outdent Task that is the space and
        // Task; whatever else makes up the button's width stays the same.
        QCOMPARE(button->sizeHint().width() - button->minimumSizeHint().width(),
                 fm.horizontalAdvance(action->text()) - fm.horizontalAdvance(first));
    }
    QVERIFY(group->minimumSizeHint().width() < group->sizeHint().width());
    // The title sets a floor with 16 pixels to spare, which matters when the first words are
    // shorter than it.
    QVERIFY(group->minimumSizeHint().width() >= fm.horizontalAdvance(group->title()) + 16);
    // A large button keeps its width: its caption already wraps.
    auto *large = new QAction(QStringLiteral("Working Hours"), &w.window);
    group->addAction(large, Qt::ToolButtonTextUnderIcon);
    QCOMPARE(group->buttonFor(large)->minimumSizeHint(), group->buttonFor(large)->sizeHint());
}

void tst_Ribbon::captionSteps_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("steps"); // "index caption", in the order tried
    // Five captions end with Task and lose it from the last one backwards, 4 to 0. Then shared
    // first words go, again from the end: Insert is now caption 0 as well as the start of 10, and
    // Move starts both 6 and 5. Link, Today and the other single words give no step.
    QTest::newRow("shared last word first, then shared first word")
        << QStringList({"Insert Task", "Add Sub Task", "Remove Task", "Outdent Task", "Indent Task", "Move Up",
                        "Move Down", "Link", "Unlink", "Milestone", "Insert Hyperlink", "Today"})
        << QStringList({"4 Indent", "3 Outdent", "2 Remove", "1 Add Sub", "0 Insert", "10 Hyperlink", "6 Down",
                        "5 Up"});
    // No word is shared at either end, so shortening would not be guided by anything and no step
    // is offered.
    QTest::newRow("nothing shared") << QStringList({"Scroll Left", "Fit Page", "Today"}) << QStringList();
    // Task ends all three captions, but two of them consist of nothing else; the expected list has
    // no step, not even for Sub Task.
    QTest::newRow("one word stays") << QStringList({"Task", "Sub Task", "Task"}) << QStringList();
}

// Shortening drops first the word several captions end with, so what tells them apart stays.
void tst_Ribbon::captionSteps()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, steps);
    QStringList got;
    // Each step is a pair of the caption's index and its new text; both go into one string, so
    // order and content are compared together.
    for (const auto &step : RibbonPage::captionSteps(captions))
        got << QStringLiteral("%1 %2").arg(step.first).arg(step.second);
    QCOMPARE(got, steps);
}

void tst_Ribbon::narrowPageKeepsCaptionsDistinct_data()
{
    QTest::addColumn<int>("less"); // pixels less than whole captions want; -1: one less than with narrow margins
    QTest::addColumn<QStringList>("shown"); // empty: only distinct whole words asked for
    QTest::newRow("room enough") << 0
        << QStringList({"Insert Task", "Add Sub Task", "Remove Task", "Outdent Task", "Indent Task", "Move Up",
                        "Move Down", "Milestone", "Insert Hyperlink"});
    // One pixel short is made up by the margins, so all captions stay whole.
    QTest::newRow("narrower margins first") << 1
        << QStringList({"Insert Task", "Add Sub Task", "Remove Task", "Outdent Task", "Indent Task", "Move Up",
                        "Move Down", "Milestone", "Insert Hyperlink"});
    // One pixel below what narrow margins can save. Indent and then Outdent lose Task, in the
    // order of captionSteps(), and the captions before them can stay whole.
    QTest::newRow("then the shared last word") << -1
        << QStringList({"Insert Task", "Add Sub Task", "Remove Task", "Outdent", "Indent", "Move Up", "Move Down",
                        "Milestone", "Insert Hyperlink"});
    // No list is given for these: how many words go depends on the font, so the test checks the
    // rules and not the wording.
    for (int less : {60, 100, 140})
        QTest::newRow(qPrintable(QStringLiteral("%1 short").arg(less))) << less << QStringList();
}

// A page short of room shortens captions to whole words no two buttons share.
void tst_Ribbon::narrowPageKeepsCaptionsDistinct()
{
    QFETCH(int, less);
    QFETCH(QStringList, shown);
    Window w;
    RibbonPage *page = w.bar->addPage(QStringLiteral("Home"));
    const QList<QPair<QString, QStringList>> groups = {
        {QStringLiteral("General"), {"Insert Task", "Add Sub Task", "Remove Task"}},
        {QStringLiteral("Move"), {"Outdent Task", "Indent Task", "Move Up", "Move Down"}},
        {QStringLiteral("Milestone"), {"Milestone", "Insert Hyperlink"}}};
    QList<RibbonButton *> buttons;
    for (const auto &g : groups) {
        RibbonGroup *group = page->addGroup(g.first);
        for (const QString &text : g.second) {
            auto *action = new QAction(text, &w.window);
            group->addAction(action, Qt::ToolButtonTextBesideIcon, nullptr, QToolButton::DelayedPopup);
            // Collected in the order of the captions above, which is the order the shown column
            // uses.
            buttons << group->buttonFor(action);
        }
    }
    // Wide enough for all captions, so that the layout's wish can be measured before anything is
    // shortened.
    w.window.resize(2000, 500);
    QVERIFY(w.show());
    QTRY_VERIFY(page->width() > page->layout()->sizeHint().width());
    const int full = page->layout()->sizeHint().width();
    for (int g = 0; g < page->groupCount(); ++g) {
        // The compact state is set by hand to learn how wide the page wants to be with narrow
        // margins and whole captions.
        page->getGroup(g)->setCompact(true);
        page->getGroup(g)->refreshSizes();
    }
    // Drops the cached hint; without this the old width could be returned.
    page->layout()->invalidate();
    const int compact = page->layout()->sizeHint().width();
    QVERIFY(compact < full);
    // What the window needs around the page. Adding it to the target gives the page exactly the
    // width wanted.
    const int outside = w.window.width() - page->width();
    // With full at 900 and compact at 860, a row of 60 aims at 840 and the row of -1 at 859.
    const int target = less < 0 ? compact - 1 : full - less;
    w.window.resize(target + outside, 500);
    QTRY_COMPARE(page->width(), target);
    // The last group has to end inside the page, unless the page was made narrower than its own
    // minimum.
    QTRY_VERIFY(page->getGroup(2)->geometry().right() < page->width() || target < page->minimumSizeHint().width());
    QStringList got;
    for (RibbonButton *button : qAsConst(buttons)) {
        // text() keeps the full caption, while visibleCaption() is what is left of it on the
        // button.
        const QString whole = button->text();
        const QString caption = button->visibleCaption();
        QVERIFY2(!caption.isEmpty(), qPrintable(whole));
        // The spaces added at both ends make this a match of whole words: Task is found in Insert
        // Task, but Tas would not be.
        QVERIFY2((QLatin1Char(' ') + whole + QLatin1Char(' ')).contains(QLatin1Char(' ') + caption + QLatin1Char(' ')),
                 qPrintable(caption));
        // got holds the captions of the buttons before this one, so any repeat on the page is
        // caught.
        QVERIFY2(!got.contains(caption), qPrintable(caption));
        // The tool tip still gives the whole caption, so a shortened button can be identified.
        QCOMPARE(RibbonButton::toolTipTitle(button->defaultAction()), whole);
        got << caption;
    }
    if (!shown.isEmpty())
        QCOMPARE(got, shown);
}

void tst_Ribbon::plainText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("mnemonic") << "&File" << "File";
    // The first two ampersands stand for one literal sign; the third marks the space after it as
    // mnemonic and disappears.
    QTest::newRow("escaped ampersand before mnemonic") << "Find &&& Replace" << "Find & Replace";
    QTest::newRow("plain") << "Paste" << "Paste";
    // With no character after it the ampersand marks nothing, and it is dropped all the same.
    QTest::newRow("trailing ampersand") << "Cut&" << "Cut";
}

void tst_Ribbon::plainText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(RibbonButton::plainText(text), shown);
}

// Widgets need a full QApplication, which this macro creates; the variant without a GUI would not
// do here.
QTEST_MAIN(tst_Ribbon)
#include "tst_ribbon.moc"
