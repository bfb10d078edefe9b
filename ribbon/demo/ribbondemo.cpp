// A window to look at the ribbon by eye: ribbondemo [--backstage] [--view] [--dark] [--gray]
// [--popup] [--undo] [--minimized] [--below]
#include "officepopupmenu.h"
#include "officestyle.h"
#include "ribbonbackstagepage.h"
#include "ribbonbackstageview.h"
#include "ribbonbar.h"
#include "ribbongallery.h"
#include "ribbongallerygroup.h"
#include "ribbongalleryitem.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"
#include "ribbonquickaccessbar.h"
#include "ribbonstyle.h"
#include "ribbonsystembutton.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

using namespace VlRibbon;

namespace {

// Flat pictures drawn at both sizes so they stay sharp.
QIcon demoIcon(const QColor &colour, int shape)
{
    // The icon holds a 16-pixel and a 32-pixel picture, so small and large buttons each find one
    // drawn at their size.
    QIcon icon;
    for (int side : {16, 32}) {
        QPixmap pix(side, side);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        // Shapes are laid out on a grid of 16 units. At 32 pixels u is 2, so the square at 2 with
        // side 12 is drawn at 4 with side 24.
        const qreal u = side / 16.0;
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // The remainder keeps larger shape numbers within the four pictures; 3 falls to the
        // default branch, the diamond.
        switch (shape % 4) {
        case 0:
            p.drawRoundedRect(QRectF(2 * u, 2 * u, 12 * u, 12 * u), 2 * u, 2 * u);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(5 * u, 5 * u, 6 * u, 1.2 * u));
            p.drawRect(QRectF(5 * u, 8 * u, 6 * u, 1.2 * u));
            p.drawRect(QRectF(5 * u, 11 * u, 4 * u, 1.2 * u));
            break;
        case 1:
            p.drawEllipse(QRectF(2 * u, 2 * u, 12 * u, 12 * u));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(7.4 * u, 4.5 * u, 1.2 * u, 7 * u));
            p.drawRect(QRectF(4.5 * u, 7.4 * u, 7 * u, 1.2 * u));
            break;
        case 2:
            p.drawRect(QRectF(1.5 * u, 4 * u, 9 * u, 2 * u));
            p.drawRect(QRectF(4 * u, 8 * u, 10 * u, 2 * u));
            p.drawRect(QRectF(2.5 * u, 12 * u, 6 * u, 2 * u));
            break;
        default: {
            const QPointF pts[] = {QPointF(8 * u, 1.5 * u), QPointF(14.5 * u, 8 * u), QPointF(8 * u, 14.5 * u),
                                   QPointF(1.5 * u, 8 * u)};
            p.drawPolygon(pts, 4);
            break;
        }
        }
        icon.addPixmap(pix);
    }
    return icon;
}

// The parent owns the action, so callers need not delete it. With an empty tip the tooltip is left
// unset, and Qt then shows one made from the text.
QAction *act(QObject *parent, const QString &text, const QColor &colour, int shape, const QString &tip = QString())
{
    auto *a = new QAction(demoIcon(colour, shape), text, parent);
    if (!tip.isEmpty())
        a->setToolTip(tip);
    return a;
}

// Colours can be built before main() runs, unlike pixmaps and icons, which need the application
// object first.
const QColor blue("#3f6fb5"), green("#3c8d5a"), orange("#d9822b"), red("#c0504d"), grey("#6b7280");

// The window w is the parent of the actions and menus here, so they live as long as it does. No
// action is connected to a slot: a click changes nothing but the check mark of Milestone.
void buildHome(RibbonPage *page, QWidget *w)
{
    RibbonGroup *clip = page->addGroup(QObject::tr("Clipboard"));
    auto *pasteMenu = new QMenu(w);
    pasteMenu->addAction(QObject::tr("Paste Special..."));
    clip->addAction(act(w, QObject::tr("Paste"), blue, 0, QObject::tr("Paste the clipboard.")),
                    Qt::ToolButtonTextUnderIcon, pasteMenu);
    clip->setControlsGrouping(true);
    clip->setControlsCentering(true);
    clip->addAction(act(w, QObject::tr("Cut"), red, 3), Qt::ToolButtonIconOnly);
    clip->addAction(act(w, QObject::tr("Copy"), grey, 0), Qt::ToolButtonIconOnly);

    RibbonGroup *tasks = page->addGroup(QObject::tr("General"));
    QAction *add = act(w, QObject::tr("Add Task"), green, 1, QObject::tr("Add a task at the end."));
    add->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    tasks->addAction(add, Qt::ToolButtonTextUnderIcon);
    tasks->addAction(act(w, QObject::tr("Insert Task"), green, 2), Qt::ToolButtonTextUnderIcon);
    tasks->addAction(act(w, QObject::tr("Remove Task"), red, 3), Qt::ToolButtonTextUnderIcon);
    tasks->addSeparator();
    tasks->addAction(act(w, QObject::tr("Outdent Task"), blue, 2), Qt::ToolButtonTextBesideIcon);
    tasks->addAction(act(w, QObject::tr("Indent Task"), blue, 2), Qt::ToolButtonTextBesideIcon);
    QAction *milestone = act(w, QObject::tr("Milestone"), orange, 3);
    // Only a checkable action can show as checked, so this comes before setChecked.
    milestone->setCheckable(true);
    milestone->setChecked(true);
    tasks->addAction(milestone, Qt::ToolButtonTextBesideIcon);
    tasks->addAction(act(w, QObject::tr("Link"), grey, 1), Qt::ToolButtonTextBesideIcon);
    tasks->addAction(act(w, QObject::tr("Unlink"), grey, 1), Qt::ToolButtonTextBesideIcon);
    QAction *hyper = act(w, QObject::tr("Insert Hyperlink"), blue, 0);
    hyper->setEnabled(false);
    tasks->addAction(hyper, Qt::ToolButtonTextBesideIcon);

    RibbonGroup *font = page->addGroup(QObject::tr("Format Font"));
    font->setControlsCentering(true);
    auto *row1 = new QWidget;
    auto *l1 = new QHBoxLayout(row1);
    // Zero margins replace the style's defaults, which would make the row taller than its combo
    // boxes.
    l1->setContentsMargins(0, 0, 0, 0);
    l1->setSpacing(2);
    auto *family = new QComboBox;
    family->addItem(QStringLiteral("Sans Serif"));
    family->setMinimumWidth(130);
    auto *size = new QComboBox;
    size->addItems({QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("12")});
    // Adding to the layout makes row1 the parent of the combo box, which was created without one.
    l1->addWidget(family);
    l1->addWidget(size);
    font->addWidget(row1);
    auto *row2 = new QWidget;
    auto *l2 = new QHBoxLayout(row2);
    l2->setContentsMargins(0, 0, 0, 0);
    l2->setSpacing(0);
    font->addWidget(row2);

    RibbonGroup *edit = page->addGroup(QObject::tr("Editing"));
    edit->setControlsCentering(true);
    auto *findMenu = new QMenu(w);
    findMenu->addAction(QObject::tr("Find"));
    findMenu->addAction(QObject::tr("Replace"));
    // InstantPopup opens the menu as soon as the button is pressed, so the button's own action is
    // not triggered; the choice is made in the menu.
    edit->addAction(act(w, QObject::tr("Find &&& Replace"), grey, 1), Qt::ToolButtonTextUnderIcon, findMenu,
                    QToolButton::InstantPopup);
}

// Builds one set of eight items, which buildView hands to both the gallery in the ribbon and the
// one in its popup.
RibbonGalleryGroup *themeItems(QObject *owner)
{
    auto *group = RibbonGalleryGroup::createGalleryGroup(owner);
    // The item is 20 wider and 12 higher than the 80 by 60 picture, which leaves space around it.
    group->setSize(QSize(100, 72));
    const QColor bars[] = {blue, green, orange, red, grey, QColor("#7b5ea7"), QColor("#2a9d8f"), QColor("#b5838d")};
    // The bound must match the number of colours in bars, because i indexes that array.
    for (int i = 0; i < 8; ++i) {
        QPixmap pix(80, 60);
        pix.fill(Qt::white);
        QPainter p(&pix);
        p.setPen(QColor("#d0d0d0"));
        // A rectangle outlined with a one-pixel pen covers one pixel more than its width and
        // height, so 79 by 59 reaches the last column and row of the 80 by 60 picture.
        p.drawRect(0, 0, 79, 59);
        // Three bars, 16 pixels apart, come from a single colour: as it is, 30 percent lighter,
        // and with its brightness divided by 1.2.
        p.fillRect(6, 10, 40, 8, bars[i]);
        p.fillRect(22, 26, 44, 8, bars[i].lighter(130));
        p.fillRect(14, 42, 30, 8, bars[i].darker(120));
        // Painting has to be finished before the pixmap is passed on below.
        p.end();
        // Index 0 is the default, so the numbered captions run from "Theme 1" to "Theme 7".
        const QString caption = i == 0 ? QObject::tr("Default theme") : QObject::tr("Theme %1").arg(i);
        group->addItemFromMap(caption, i, pix, QSize(80, 60), QColor(), RibbonGalleryItem::PictureStyle, 0, QString());
    }
    return group;
}

void buildView(RibbonPage *page, QWidget *w, bool openPopup)
{
    RibbonGroup *zoom = page->addGroup(QObject::tr("Zoom"));
    zoom->addAction(act(w, QObject::tr("Out"), blue, 1), Qt::ToolButtonTextUnderIcon);
    zoom->addAction(act(w, QObject::tr("In"), blue, 1), Qt::ToolButtonTextUnderIcon);
    zoom->addAction(act(w, QObject::tr("Auto Zoom"), green, 3), Qt::ToolButtonTextUnderIcon);

    RibbonGroup *themes = page->addGroup(QObject::tr("Themes"));
    themes->setControlsCentering(true);
    RibbonGalleryGroup *items = themeItems(w);
    auto *gallery = new RibbonGallery;
    // The width may vary by one pixel only, from 418 to 419, and the height is fixed at 74.
    gallery->setMinimumSize(418, 74);
    gallery->setMaximumSize(419, 74);
    gallery->setContentsMargins(0, 1, 0, 1);
    gallery->setGalleryGroup(items);
    gallery->setCheckedIndex(0);
    OfficePopupMenu *popup = OfficePopupMenu::createPopupMenu(w);
    auto *popupGallery = new RibbonGallery;
    popupGallery->setGalleryGroup(items);
    // As wide as the ribbon gallery's upper limit and about twice its height, 149 against 74, so
    // that more of the eight items show at once.
    popupGallery->setBaseSize(419, 149);
    popupGallery->setScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Set to the same index as the ribbon gallery, so both start on the default theme.
    popupGallery->setCheckedIndex(0);
    popup->addWidget(popupGallery);
    gallery->setPopupMenu(popup);
    themes->addWidget(gallery);
    // main() shows the window only after this function returns, and the popup's place is taken
    // from the gallery's position on screen. The delay lets the window appear first. Passing
    // gallery as the context cancels the call if the gallery is destroyed before then.
    if (openPopup)
        QTimer::singleShot(300, gallery, [gallery] {
            gallery->popupMenu()->popup(gallery->mapToGlobal(QPoint(0, 0)));
        });
}

// With content false the page carries just a title, as for entries that act as plain commands,
// such as New or Save. Otherwise it gets a heading and a sample list.
RibbonBackstagePage *page(QWidget *w, const QString &title, bool content)
{
    auto *p = new RibbonBackstagePage(w);
    // The title is more than a caption: the handler in buildBackstage reads it back to tell which
    // entry was clicked.
    p->setWindowTitle(title);
    if (!content)
        return p;
    // Given the page as parent, the layout installs itself there, and widgets added to it become
    // the page's children.
    auto *layout = new QVBoxLayout(p);
    layout->setContentsMargins(40, 30, 40, 30);
    auto *heading = new QLabel(title);
    // A copy of the label's font is changed and set back, which keeps the family and weight and
    // alters the size only.
    QFont f = heading->font();
    f.setPointSize(20);
    heading->setFont(f);
    layout->addWidget(heading);
    auto *list = new QListWidget;
    list->setFrameShape(QFrame::NoFrame);
    for (const char *name : {"Office move.vlpx", "Bridge repair.vlpx", "Release 1.4.vlpx"})
        list->addItem(QString::fromLatin1(name));
    // The stretch of 1 gives the list all the height the heading leaves over.
    layout->addWidget(list, 1);
    return p;
}

void buildBackstage(RibbonBar *bar, QWidget *w, bool open)
{
    QAction *file = bar->addSystemButton(QObject::tr("&File"));
    file->setToolTip(QObject::tr("Everything you can do with your document"));
    auto *view = new RibbonBackstageView(bar);
    // Kept in a variable because it is made the active page further down when the view is to open
    // at the start.
    RibbonBackstagePage *openPage = page(w, QObject::tr("Open"), true);
    view->addPage(openPage);
    view->addPage(page(w, QObject::tr("New"), false));
    view->addPage(page(w, QObject::tr("Save"), false));
    view->addPage(page(w, QObject::tr("Save As"), true));
    view->addPage(page(w, QObject::tr("Print"), true));
    view->addPage(page(w, QObject::tr("Export"), true));
    view->addPage(page(w, QObject::tr("Close"), false));
    view->addPage(page(w, QObject::tr("Options"), true));
    view->addPage(page(w, QObject::tr("Exit"), false));
    // Counted from 0 in the order added, 4 to 8 are Print, Export, Close, Options and Exit.
    // Inserting a page before them shifts which entries are disabled, so these bounds have to
    // change with the list above.
    for (int i = 4; i < 9; ++i)
        view->actions().at(i)->setEnabled(false);
    bar->getSystemButton()->setBackstage(view);
    // Titles are compared through tr() because the pages were named through it too; a plain
    // English text would fail to match under a translation. For Save and the pages with content
    // this handler leaves the view open.
    QObject::connect(view, &RibbonBackstageView::actionClicked, view, [view] {
        const QString title = view->getActivePage()->windowTitle();
        if (title == QObject::tr("New") || title == QObject::tr("Close") || title == QObject::tr("Exit"))
            view->setVisible(false);
    });
    if (open) {
        view->setActivePage(openPage);
        // A zero timer runs once the event loop has started, after main() has shown the window.
        // Calling open() directly would come before that.
        QTimer::singleShot(0, view, &RibbonBackstageView::open);
    }
}

// Undo gets a popup listing sample steps; the other entries are plain actions. With openUndo the
// popup opens by itself shortly after the start.
void buildQuickAccess(RibbonBar *bar, QWidget *w, bool openUndo)
{
    RibbonQuickAccessBar *qa = bar->getQuickAccessBar();
    QAction *undo = act(w, QObject::tr("Undo"), blue, 2);
    OfficePopupMenu *undoMenu = OfficePopupMenu::createPopupMenu(w);
    auto *steps = RibbonGalleryGroup::createGalleryGroup(w);
    steps->setSize(QSize(0, 20));
    for (const char *name : {"Modify", "Add Task", "Indent Task", "Link"})
        steps->addItem(QString::fromLatin1(name));
    auto *undoGallery = new RibbonGallery;
    undoGallery->setGalleryGroup(steps);
    // Four steps of 20 pixels each fill the height of 80 exactly.
    undoGallery->setBaseSize(160, 80);
    undoMenu->addWidget(undoGallery);
    QObject::connect(undoGallery, &RibbonGallery::itemMoveHover, undoMenu, [undoMenu](RibbonGalleryItem *item) {
        // Indexes start at 0, while the text counts the steps up to and including the hovered one:
        // "Indent Task", at index 2, gives "Undo 3 Actions".
        undoMenu->infoLine()->setText(QObject::tr("Undo %1 Actions").arg(item->getIndex() + 1));
        undoMenu->updateInfoLine();
    });
    // An action does not take ownership of its menu. The menu was created with the window w, like
    // the action itself.
    undo->setMenu(undoMenu);
    QAction *redo = act(w, QObject::tr("Redo"), blue, 2, QObject::tr("Redo the previously undone action."));
    QAction *save = act(w, QObject::tr("Save"), green, 0, QObject::tr("Save the active document."));
    QAction *print = act(w, QObject::tr("Print"), grey, 0);
    for (QAction *a : {undo, redo, save, print})
        qa->addAction(a);
    // Print is added above but left out here, so it keeps whatever visibility the bar gives a new
    // action.
    for (QAction *a : {undo, redo, save})
        qa->setActionVisible(a, true);
    // Delayed like the theme popup, so the bar has its place on screen. The point (0, height) puts
    // the menu at the bar's lower left corner.
    if (openUndo)
        QTimer::singleShot(300, qa, [qa, undo, undoMenu] {
            undoMenu->popup(qa->mapToGlobal(QPoint(0, qa->height())));
        });
}

} // namespace

int main(int argc, char **argv)
{
    // Must come first: the icons drawn below are pixmaps, which need the application object.
    QApplication app(argc, argv);
    auto *style = new RibbonStyle;
    // The application takes ownership of the style. The pointer stays valid for the theme call
    // that follows.
    QApplication::setStyle(style);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--gray")))
        style->setTheme(OfficeStyle::Office2013Gray);
    // This flag and the theme are settled before the first widget is made, so the window is built
    // with them in place. The two switches are independent and may be combined.
    OfficeStyle::s_isOffice2013Dark = args.contains(QStringLiteral("--dark"));

    // Declared after app and therefore destroyed before it, together with the actions and menus
    // that have it as parent.
    RibbonMainWindow window;
    window.setWindowTitle(QStringLiteral("Velmora Project"));
    RibbonBar *bar = window.ribbonBar();
    buildBackstage(bar, &window, args.contains(QStringLiteral("--backstage")));
    buildHome(bar->addPage(QObject::tr("Home")), &window);
    buildView(bar->addPage(QObject::tr("View")), &window, args.contains(QStringLiteral("--popup")));
    bar->addPage(QObject::tr("Reports"));
    buildQuickAccess(bar, &window, args.contains(QStringLiteral("--undo")));
    QMenu *options = bar->addMenu(demoIcon(grey, 1), QObject::tr("Options"));
    options->addAction(QObject::tr("White"));
    options->addAction(QObject::tr("Light Gray"));
    QAction *minimize = bar->addAction(demoIcon(grey, 2), QObject::tr("Minimize the Ribbon"), Qt::ToolButtonIconOnly);
    // Reads the present state on each click, so the button also works correctly after a start with
    // --minimized.
    QObject::connect(minimize, &QAction::triggered, bar, [bar] { bar->setMinimized(!bar->isMinimized()); });
    // Pages are Home, View and Reports in the order added, so 1 is View. --popup selects it as
    // well, because its popup opens over the gallery on that page.
    if (args.contains(QStringLiteral("--view")) || args.contains(QStringLiteral("--popup")))
        bar->setCurrentPage(1);
    if (args.contains(QStringLiteral("--minimized")))
        bar->setMinimized(true);
    if (args.contains(QStringLiteral("--below")))
        bar->setQuickAccessBarPosition(1);

    auto *central = new QLabel(QObject::tr("Welcome to Velmora Project"));
    central->setAlignment(Qt::AlignCenter);
    central->setStyleSheet(QStringLiteral("color: rgb(180, 180, 180); font-size: 28pt; background: white;"));
    window.setCentralWidget(central);
    window.setGeometry(0, 0, 1180, 640);
    // Shown only when everything is built. The timers set by the builders fire after this, once
    // exec() runs the event loop.
    window.show();
    return app.exec();
}
