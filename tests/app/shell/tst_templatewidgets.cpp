/*
 * Drives the template and start-page widgets through Qt Test with synthetic mouse and key events,
 * then compares their geometry, text, signals and check states with fixed expected values. Two
 * fixtures, one for the item list and one for the template list, fill a list and wait until it is
 * exposed, so the tests that use them can aim at real row and tile positions. Signals are read
 * back through QSignalSpy. The dark-mode flag is static state shared by the tests, so it is reset
 * before each one, and the closing screenshot test also replaces the application style.
 */
#include "initsizewidget.h"
#include "itemlistwidget.h"
#include "mainwindow.h"
#include "officestyle.h"
#include "ribbonstyle.h"
#include "preview.h"
#include "refreshwidget.h"
#include "startpagearea.h"
#include "templateitem.h"
#include "templatelistwidget.h"
#include "testsupport.h"
#include "vlversion.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

// Both declarations have to stay at global scope. They let the types travel inside a QVariant: the
// modifiers as a test-data column, the item pointer as a recorded signal argument read back with
// value<>().
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)
Q_DECLARE_METATYPE(QListWidgetItem *)

namespace {

// Long enough to overflow two lines of a tile, which the cutting test relies on: it needs at least
// one dropped word to measure.
const QString kLongTitle =
    QStringLiteral("Quarterly construction schedule for the new regional distribution centre and its access roads");

// The diagonals run from corner to corner, so a cropped or distorted picture shows at once in a
// saved grab. A QPixmap needs a running application, so call this from tests and not from static
// initialisers.
QPixmap picture(int width, int height, const QColor &colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawLine(0, 0, width, height);
    painter.drawLine(0, height, width, 0);
    return pixmap;
}

// Counts laid-out lines, not paragraphs: one block wrapped once gives 2. A block that has not been
// laid out yet reports 0 lines, so the document must already have its layout.
int lineCount(const QTextDocument &doc)
{
    int lines = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    return lines;
}

// The grab itself is checked on every run; a file is written only when VL_GRAB_DIR is set. The
// folder must already exist, since saving a pixmap does not create directories. A failing QVERIFY
// returns from this helper only, and the calling test carries on, marked as failed.
void saveGrab(QWidget *widget, const QString &name)
{
    const QPixmap pixmap = widget->grab();
    QVERIFY(!pixmap.isNull());
    const QString folder = qEnvironmentVariable("VL_GRAB_DIR");
    if (!folder.isEmpty())
        QVERIFY(pixmap.save(QDir(folder).filePath(name)));
}

// Mouse events with the button state a real drag has (QTest's moves carry no buttons).
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The position is local to the target and the global one is derived from it, so the two agree.
    // Here button is the one that changed and buttons are those held after the event: a move
    // passes NoButton with LeftButton held, a release passes LeftButton with none held.
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, which is why the event may live on
    // the stack and the spies can be read straight afterwards.
    QApplication::sendEvent(target, &event);
}

// A shown list in row mode with two names that have an extension and two that have none. Tests
// address the rows by number: 0 is plan.vlpx, 1 Archive, 2 notes.pdf and 3 Drafts, so changing the
// order or the count breaks their expectations.
struct ShownItemList
{
    ItemListWidget list;
    ShownItemList()
    {
        list.setListMode(ItemListWidget::ListItems);
        for (const char *name : {"plan.vlpx", "Archive", "notes.pdf", "Drafts"})
            list.addItem(QString::fromLatin1(name));
        list.resize(300, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
    }
    // The result is in viewport coordinates, so mouse events using it must go to list.viewport()
    // and not to the list itself.
    QPoint centre(int row) { return list.visualItemRect(list.item(row)).center(); }
};

} // namespace

// The template tiles, their list, the preview, the document-and-folder list and the small
// start-page widgets, headless.
class tst_TemplateWidgets : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. The pointer type is registered here so that QSignalSpy can
    // record it as a signal argument.
    void initTestCase()
    {
        TestSupport::initLibrary();
        qRegisterMetaType<QListWidgetItem *>();
    }
    // Runs before each test and each data row. Tests that loop over light and dark end with the
    // flag set to true, and without this reset the next test would start in dark mode.
    void init() { VlRibbon::OfficeStyle::s_isOffice2013Dark = false; }

    void tileIsCheckableAndSized();
    void shortTitleStaysWhole();
    void longTitleCutToTwoLinesAt164();
    void firstWordAlwaysStays();
    void iconPlacement_data();
    void iconPlacement();
    void tileDoubleClickSignals();
    void listChecksOneTileAtATime();
    void listDoubleClickKeepsTile();
    void listRightReleaseAsksForMenu();
    void listInsertDeleteClear();
    void previewScalesAndFrames();
    void itemListKeyCodes_data();
    void itemListKeyCodes();
    void itemListOwnKeys();
    void dragThresholdIsFivePixels();
    void dragPictureByKind();
    void pressWhileEditingClosesEditor();
    void listModes();
    void refreshPanel();
    void startPageAreaInMainWindow();
    void initSizeHint();
    void screenshots();
};

// These are the values of a tile without text or picture. The icon position changes once a picture
// is set, as the placement test shows.
void tst_TemplateWidgets::tileIsCheckableAndSized()
{
    TemplateItem tile;
    QCOMPARE(tile.size(), QSize(180, 180));
    QVERIFY(tile.isCheckable());
    QVERIFY(tile.autoRaise());
    QCOMPARE(tile.iconPos(), QPoint(10, 20));
    QCOMPARE(tile.textPos(), QPoint(5, 113));
}

void tst_TemplateWidgets::shortTitleStaysWhole()
{
    TemplateItem tile;
    tile.setItemText(QStringLiteral("Blank project"));
    QCOMPARE(tile.shownText(), QStringLiteral("Blank project"));
    // The 170 equals the tile width of 180 less the text offset of 5 on both sides.
    QCOMPARE(tile.titleDocument().textWidth(), 170.0);
    QCOMPARE(lineCount(tile.titleDocument()), 1);
}

// Checks the cut title twice: against the static twoLineTitle() with the tile's own font, and by
// recounting the word widths here. The recount does not depend on a particular font, because it
// measures with the same metrics as the tile.
void tst_TemplateWidgets::longTitleCutToTwoLinesAt164()
{
    TemplateItem tile;
    tile.setItemText(kLongTitle);
    QCOMPARE(tile.itemText(), kLongTitle);
    const QString shown = tile.shownText();
    QVERIFY2(shown.size() < kLongTitle.size(), qPrintable(shown));
    // The ending: whole words, joined by single blanks, the rest dropped without a mark.
    QVERIFY(kLongTitle.startsWith(shown + QLatin1Char(' ')));
    QVERIFY(!shown.endsWith(QStringLiteral("...")) && !shown.endsWith(QChar(0x2026)));
    QCOMPARE(shown, TemplateItem::twoLineTitle(kLongTitle, tile.fontMetrics(), 164));
    QVERIFY(lineCount(tile.titleDocument()) <= 2);

    // Counted so: the first line while the running width stays below 164, the
    // second likewise, and the next word would not have fitted on the second.
    const QFontMetrics metrics = tile.fontMetrics();
    // Each word is measured with a trailing blank, including the last one on a line, so a line can
    // be refused although its visible text alone would just fit.
    auto width = [&](const QString &word) { return metrics.horizontalAdvance(word + QLatin1Char(' ')); };
    const QStringList all = kLongTitle.split(QLatin1Char(' '));
    const QStringList kept = shown.split(QLatin1Char(' '));
    // Refills the first line greedily. With widths 80, 60 and 30 the sum goes from 80 to 140, and
    // the third word would make 170, which is not below 164, so it opens the second line. The loop
    // leaves i at that word.
    int first = width(kept.at(0));
    int i = 1;
    while (i < kept.size() && first + width(kept.at(i)) < 164)
        first += width(kept.at(i++));
    QVERIFY2(i < kept.size(), "the title needs its second line");
    QVERIFY(first + width(kept.at(i)) >= 164);
    int second = 0;
    for (; i < kept.size(); ++i)
        second += width(kept.at(i));
    QVERIFY(second < 164);
    // The word at index kept.size() is the first one dropped. It exists because the shown text was
    // already found to be a shorter, whole-word start of the full title.
    QVERIFY(second + width(all.at(kept.size())) >= 164);
}

void tst_TemplateWidgets::firstWordAlwaysStays()
{
    const QFontMetrics metrics(QFont{});
    const QString huge = QString(60, QLatin1Char('W'));
    // Too wide for a line, it stays all the same; the next word starts the second line, and a
    // second line that is too wide on its own is dropped.
    QCOMPARE(TemplateItem::twoLineTitle(huge + QStringLiteral(" tail"), metrics, 164), huge + QStringLiteral(" tail"));
    QCOMPARE(TemplateItem::twoLineTitle(huge + QLatin1Char(' ') + huge, metrics, 164), huge);
    // Leading, trailing and repeated blanks vanish, because the words are joined again by single
    // ones; an empty title gives an empty result.
    QCOMPARE(TemplateItem::twoLineTitle(QStringLiteral("  two   blanks  "), metrics, 164),
             QStringLiteral("two blanks"));
    QVERIFY(TemplateItem::twoLineTitle(QString(), metrics, 164).isEmpty());
}

// Pictures are scaled to fit 130 x 130 with their proportions kept, small ones being enlarged, and
// centred in that box, whose corner is at (25, 10). For 260 x 130 the result is 130 x 65, and the
// top is 10 + (130 - 65) / 2 = 42 in whole pixels. For the tall one the left is 25 + 32 = 57.
void tst_TemplateWidgets::iconPlacement_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QPoint>("pos");
    QTest::newRow("wide") << QSize(260, 130) << QSize(130, 65) << QPoint(25, 42);
    QTest::newRow("tall") << QSize(100, 200) << QSize(65, 130) << QPoint(57, 10);
    QTest::newRow("square, small") << QSize(40, 40) << QSize(130, 130) << QPoint(25, 10);
}

void tst_TemplateWidgets::iconPlacement()
{
    QFETCH(QSize, source);
    QFETCH(QSize, shown);
    QFETCH(QPoint, pos);
    TemplateItem tile;
    tile.setItemIcon(picture(source.width(), source.height(), Qt::darkCyan));
    QCOMPARE(tile.itemIcon().size(), shown);
    QCOMPARE(tile.iconPos(), pos);
}

void tst_TemplateWidgets::tileDoubleClickSignals()
{
    TemplateItem tile;
    QSignalSpy doubled(&tile, &TemplateItem::doubleClicked);
    QTest::mouseDClick(&tile, Qt::RightButton);
    QCOMPARE(doubled.count(), 0);
    QTest::mouseDClick(&tile, Qt::LeftButton);
    QCOMPARE(doubled.count(), 1);
}

namespace {
// Three tiles in a shown list. The tiles list keeps plain pointers in insertion order, so its
// index matches the index the list reports in its signals; checks() returns the check states in
// that same order.
struct ShownTemplates
{
    TemplateListWidget list;
    QList<TemplateItem *> tiles;
    ShownTemplates()
    {
        for (const char *name : {"Blank project", "Software release", "Office move"}) {
            auto *tile = new TemplateItem;
            tile->setItemText(QString::fromLatin1(name));
            tile->setItemIcon(picture(160, 90, QColor(70, 100, 200)));
            list.addTemplateItem(tile);
            tiles << tile;
        }
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
    }
    QList<bool> checks() const
    {
        QList<bool> states;
        for (TemplateItem *tile : tiles)
            states << tile->isChecked();
        return states;
    }
};
} // namespace

// Follows the check mark, the current index and the signal argument together: they must agree
// after each click, with -1 standing for no tile. takeFirst() empties the spy between clicks, so
// each read sees the newest signal.
void tst_TemplateWidgets::listChecksOneTileAtATime()
{
    ShownTemplates t;
    QCOMPARE(t.list.size(), QSize(983, 165));
    QCOMPARE(t.list.iconSize(), QSize(180, 180));
    QSignalSpy clicked(&t.list, &TemplateListWidget::templateItemClicked);
    QTest::mouseClick(t.tiles.at(1), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.takeFirst().at(0).toInt(), 1);
    QCOMPARE(t.checks(), (QList<bool>{false, true, false}));
    QCOMPARE(t.list.currentIndex(), 1);
    QTest::mouseClick(t.tiles.at(2), Qt::LeftButton);
    QCOMPARE(clicked.takeFirst().at(0).toInt(), 2);
    QCOMPARE(t.checks(), (QList<bool>{false, false, true}));
    // A click on the same tile again keeps it checked.
    QTest::mouseClick(t.tiles.at(2), Qt::LeftButton);
    QCOMPARE(t.checks(), (QList<bool>{false, false, true}));
    // A left release on empty space unchecks all.
    QTest::mouseClick(t.list.viewport(), Qt::LeftButton, {}, QPoint(900, 80));
    // last() is used because the repeated click on tile 2 was not taken out of the spy and may
    // have left an entry of its own.
    QCOMPARE(clicked.last().at(0).toInt(), -1);
    QCOMPARE(t.checks(), (QList<bool>{false, false, false}));
    QCOMPARE(t.list.currentIndex(), -1);
}

// The single clicked signal comes from the first click. The double click and the release after it
// must neither add a second one nor toggle the checkable tile off again.
void tst_TemplateWidgets::listDoubleClickKeepsTile()
{
    ShownTemplates t;
    QSignalSpy clicked(&t.list, &TemplateListWidget::templateItemClicked);
    QSignalSpy doubled(&t.list, &TemplateListWidget::templateItemDoubleClicked);
    TemplateItem *tile = t.tiles.at(0);
    QTest::mouseClick(tile, Qt::LeftButton);
    QTest::mouseDClick(tile, Qt::LeftButton);
    QTest::mouseRelease(tile, Qt::LeftButton);
    QCOMPARE(doubled.count(), 1);
    QCOMPARE(doubled.first().at(0).toInt(), 0);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(tile->isChecked());
}

// A right click selects as well as asking for the menu: the tile under the pointer becomes current
// and checked before the signal is examined. On empty space the menu is still requested, with
// index -1, and the check marks are cleared.
void tst_TemplateWidgets::listRightReleaseAsksForMenu()
{
    ShownTemplates t;
    QSignalSpy menu(&t.list, &TemplateListWidget::templateMenuRequested);
    QTest::mouseClick(t.tiles.at(2), Qt::RightButton);
    QCOMPARE(menu.count(), 1);
    QCOMPARE(menu.takeFirst().at(0).toInt(), 2);
    QCOMPARE(t.list.currentIndex(), 2);
    QCOMPARE(t.checks(), (QList<bool>{false, false, true}));
    QTest::mouseClick(t.list.viewport(), Qt::RightButton, {}, QPoint(900, 80));
    QCOMPARE(menu.takeFirst().at(0).toInt(), -1);
    QCOMPARE(t.checks(), (QList<bool>{false, false, false}));
}

void tst_TemplateWidgets::listInsertDeleteClear()
{
    TemplateListWidget list;
    auto *a = new TemplateItem;
    auto *b = new TemplateItem;
    auto *c = new TemplateItem;
    list.addTemplateItem(a);
    list.addTemplateItem(c);
    // Inserting at 1 puts b between a and c. Deleting row 0 later moves b down to index 0, so
    // indices are positions and not lasting identifiers.
    list.insertTemplateItem(1, b);
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.templateItem(1), b);
    QCOMPARE(list.item(1)->sizeHint(), QSize(180, 180));
    QCOMPARE(list.itemWidget(list.item(1)), b);
    // Valid indices run from 0 to count - 1: with three tiles both 3 and -1 give null, and
    // deleting row 7 further down changes nothing.
    QVERIFY(!list.templateItem(3));
    QVERIFY(!list.templateItem(-1));
    list.deleteItem(0);
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.templateItem(0), b);
    list.deleteItem(7);
    QCOMPARE(list.count(), 2);
    list.clearItem();
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.templateCount(), 0);
    QCOMPARE(list.currentIndex(), -1);
}

void tst_TemplateWidgets::previewScalesAndFrames()
{
    Preview preview;
    QCOMPARE(Preview::examplePreviewSize(), QSize(182, 267));
    QCOMPARE(preview.label()->geometry(), QRect(12, 12, 182, 267));
    // The picture is fitted into the 182 x 267 label with its proportions kept: 364 x 400 is
    // halved to 182 x 200, the width being the limiting side.
    preview.setImagePreview(picture(364, 400, Qt::darkGreen));
    QCOMPARE(preview.label()->pixmap(Qt::ReturnByValue).size(), QSize(182, 200));
    // A null pixmap leaves the earlier picture in place, hence the unchanged size.
    preview.setImagePreview(QPixmap());
    QCOMPARE(preview.label()->pixmap(Qt::ReturnByValue).size(), QSize(182, 200));
    preview.setTextPreview(QStringLiteral("<b>not bold</b>"));
    QCOMPARE(preview.label()->text(), QStringLiteral("<b>not bold</b>"));
    QCOMPARE(preview.label()->textFormat(), Qt::PlainText);
    QVERIFY(preview.label()->alignment() & Qt::AlignTop);
    // QRect built from two points includes both corners, so this frame is 196 wide and 281 high.
    // Its left edge is at x = 5, which is where the pixel below is sampled.
    QCOMPARE(preview.frameRect(), QRect(QPoint(5, 5), QPoint(200, 285)));

    for (bool dark : {false, true}) {
        // The same widget is grabbed again after the flag changes. The frame colour therefore has
        // to be chosen while painting and not stored when the preview is created.
        VlRibbon::OfficeStyle::s_isOffice2013Dark = dark;
        const QImage image = preview.grab().toImage();
        QCOMPARE(image.pixelColor(5, 100), QColor(dark ? QStringLiteral("#605f5f") : QStringLiteral("#bebebe")));
    }
}

// Modifiers must match exactly: Ctrl+X gives 0, but Ctrl+Shift+X gives -1, which stands for no
// command. The keypad Enter is the exception among these rows, giving 10 like Return although it
// carries KeypadModifier.
void tst_TemplateWidgets::itemListKeyCodes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("code");
    // Row values must have exactly the type of their column, so the modifiers are kept as
    // Qt::KeyboardModifiers and the keys below are cast to int.
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << 0;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << 1;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << 2;
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << ctrl << 3;
    QTest::newRow("Ctrl+Shift+Up") << int(Qt::Key_Up) << ctrlShift << 11;
    QTest::newRow("Ctrl+Shift+Down") << int(Qt::Key_Down) << ctrlShift << 12;
    QTest::newRow("F5") << int(Qt::Key_F5) << Qt::KeyboardModifiers() << 8;
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 10;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 10;
    QTest::newRow("F2") << int(Qt::Key_F2) << Qt::KeyboardModifiers() << 9;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers() << 13;
    QTest::newRow("X alone") << int(Qt::Key_X) << Qt::KeyboardModifiers() << -1;
    QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << ctrl << -1;
    QTest::newRow("Up") << int(Qt::Key_Up) << Qt::KeyboardModifiers() << -1;
    QTest::newRow("Ctrl+Shift+X") << int(Qt::Key_X) << ctrlShift << -1;
}

// Tests each row twice: through the static keyCommand() mapping and through a real key press on a
// shown list. A code of -1 means the signal must not be sent at all, so it is never compared with
// the unsigned argument.
void tst_TemplateWidgets::itemListKeyCodes()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, code);
    QCOMPARE(ItemListWidget::keyCommand(key, modifiers), code);
    ShownItemList s;
    s.list.setCurrentRow(1);
    QSignalSpy pressed(&s.list, &ItemListWidget::keyPress);
    QTest::keyClick(&s.list, Qt::Key(key), modifiers);
    if (code < 0) {
        QCOMPARE(pressed.count(), 0);
    } else {
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed.first().at(0).toUInt(), unsigned(code));
    }
}

void tst_TemplateWidgets::itemListOwnKeys()
{
    ShownItemList s;
    // With no current row, Up goes to the last row and Right to the first. From there the movement
    // stops at both ends instead of wrapping: Down on row 3 stays at 3 and Left on row 0 stays at
    // 0.
    s.list.setCurrentRow(-1);
    QTest::keyClick(&s.list, Qt::Key_Up);
    QCOMPARE(s.list.currentRow(), 3);
    s.list.setCurrentRow(-1);
    QTest::keyClick(&s.list, Qt::Key_Right);
    QCOMPARE(s.list.currentRow(), 0);
    QTest::keyClick(&s.list, Qt::Key_Down);
    QCOMPARE(s.list.currentRow(), 1);
    QTest::keyClick(&s.list, Qt::Key_End);
    QCOMPARE(s.list.currentRow(), 3);
    QTest::keyClick(&s.list, Qt::Key_Down);
    QCOMPARE(s.list.currentRow(), 3);
    QTest::keyClick(&s.list, Qt::Key_Home);
    QCOMPARE(s.list.currentRow(), 0);
    QTest::keyClick(&s.list, Qt::Key_Left);
    QCOMPARE(s.list.currentRow(), 0);

    QSignalSpy deleted(&s.list, &ItemListWidget::deleteItem);
    QTest::keyClick(&s.list, Qt::Key_Delete);
    QCOMPARE(deleted.count(), 1);
    // Without a current row Delete sends no deleteItem, so the count stays at 1.
    s.list.setCurrentRow(-1);
    QTest::keyClick(&s.list, Qt::Key_Delete);
    QCOMPARE(deleted.count(), 1);

    QSignalSpy closed(&s.list, &ItemListWidget::closeItemEdit);
    // While an item is being edited, Return ends the edit: the signal carries the edited item and
    // editItem() is null afterwards.
    s.list.setEditItem(s.list.item(2));
    QTest::keyClick(&s.list, Qt::Key_Return);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().at(0).value<QListWidgetItem *>(), s.list.item(2));
    QVERIFY(!s.list.editItem());
}

// Plays one complete drag from row 0 to row 3, then two cases that must not report a move.
// Distance is the sum of the horizontal and vertical offsets from the press, and reaching 5 is
// enough. firstMoved comes once per drag, movedItem only on a release over another item.
void tst_TemplateWidgets::dragThresholdIsFivePixels()
{
    QCOMPARE(ItemListWidget::dragThreshold(), 5);
    ShownItemList s;
    QSignalSpy first(&s.list, &ItemListWidget::firstMoved);
    QSignalSpy moved(&s.list, &ItemListWidget::movedItem);
    QWidget *viewport = s.list.viewport();
    const QPoint start = s.centre(0);
    sendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // 3 across and 1 down: 4 pixels, no drag.
    sendMouse(viewport, QEvent::MouseMove, start + QPoint(3, 1), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(first.count(), 0);
    QVERIFY(!s.list.isDragging());
    // 3 across and 2 down: 5 pixels, the drag starts, once.
    sendMouse(viewport, QEvent::MouseMove, start + QPoint(3, 2), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(first.count(), 1);
    QVERIFY(s.list.isDragging());
    sendMouse(viewport, QEvent::MouseMove, s.centre(3), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(first.count(), 1);
    sendMouse(viewport, QEvent::MouseButtonRelease, s.centre(3), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.first().at(0).value<QListWidgetItem *>(), s.list.item(0));
    QCOMPARE(moved.first().at(1).value<QListWidgetItem *>(), s.list.item(3));
    QVERIFY(!s.list.isDragging());

    // Without the button held nothing drags; a release on empty space leaves no current row.
    sendMouse(viewport, QEvent::MouseMove, start + QPoint(20, 0), Qt::NoButton, Qt::NoButton);
    QCOMPARE(first.count(), 1);
    sendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // The four rows take up only the top of the 300 pixel high list, so y = 280 is empty space.
    // The move count stays at 1 from the first drag.
    sendMouse(viewport, QEvent::MouseMove, QPoint(150, 280), Qt::NoButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, QPoint(150, 280), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(s.list.currentRow(), -1);
}

// Equal cache keys show that the very same pixmap is returned, not merely one that looks alike. A
// name with one of the tested extensions gets the document picture, also when the extension is in
// capitals; a name without one gets the folder picture.
void tst_TemplateWidgets::dragPictureByKind()
{
    ItemListWidget list;
    QVERIFY(!list.documentPixmap().isNull());
    QVERIFY(!list.folderPixmap().isNull());
    QListWidgetItem document(QStringLiteral("report.PDF"));
    QListWidgetItem plan(QStringLiteral("plan.vlpx"));
    QListWidgetItem folder(QStringLiteral("Archive"));
    QCOMPARE(list.dragPixmap(&document).cacheKey(), list.documentPixmap().cacheKey());
    QCOMPARE(list.dragPixmap(&plan).cacheKey(), list.documentPixmap().cacheKey());
    QCOMPARE(list.dragPixmap(&folder).cacheKey(), list.folderPixmap().cacheKey());
}

void tst_TemplateWidgets::pressWhileEditingClosesEditor()
{
    ShownItemList s;
    QSignalSpy closed(&s.list, &ItemListWidget::closeItemEdit);
    s.list.setCurrentRow(0);
    s.list.setEditItem(s.list.item(1));
    // The click lands on row 2, neither the current row 0 nor the edited row 1, so the result
    // tells the three apart.
    QTest::mouseClick(s.list.viewport(), Qt::RightButton, {}, s.centre(2));
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().at(0).value<QListWidgetItem *>(), s.list.item(1));
    // The press went to the editor, not to the list.
    QCOMPARE(s.list.currentRow(), 0);
}

// Switches icon mode to rows and back, since each mode has to restore its own spacing and view
// mode rather than keep what the other one set.
void tst_TemplateWidgets::listModes()
{
    ItemListWidget list;
    QCOMPARE(list.viewMode(), QListView::IconMode);
    QCOMPARE(list.iconSize(), QSize(80, 60));
    QCOMPARE(list.dragDropMode(), QAbstractItemView::DropOnly);
    QCOMPARE(list.contextMenuPolicy(), Qt::CustomContextMenu);
    list.setListMode(ItemListWidget::ListItems);
    QCOMPARE(list.viewMode(), QListView::ListMode);
    QCOMPARE(list.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(list.iconSize(), QSize(16, 16));
    QCOMPARE(list.spacing(), 1);
    list.setListMode(ItemListWidget::IconItems);
    QCOMPARE(list.viewMode(), QListView::IconMode);
    QCOMPARE(list.spacing(), 2);
    list.appendWidgetItems({new TemplateItem, new TemplateItem});
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.item(0)->sizeHint(), QSize(180, 180));
    QVERIFY(qobject_cast<TemplateItem *>(list.itemWidget(list.item(1))));
    list.setCurrentRowSend(1, true);
    QCOMPARE(list.currentRow(), 1);
    list.setCurrentItemSend(list.item(0), false);
    QCOMPARE(list.currentRow(), 0);
}

void tst_TemplateWidgets::refreshPanel()
{
    RefreshWidget panel;
    QCOMPARE(panel.size(), QSize(160, 80));
    QCOMPARE(panel.messageLabel()->text(), QStringLiteral("Can not connect!"));
    QCOMPARE(panel.refreshButton()->text(), QStringLiteral("Refresh"));
    QSignalSpy clicked(&panel, &RefreshWidget::clicked);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QTest::mouseClick(panel.refreshButton(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    panel.setErrorDisplay(QStringLiteral("No"));
    QCOMPARE(panel.size(), QSize(160, 80));
    const QString longText = QStringLiteral("The document service did not answer within the time allowed");
    panel.setErrorDisplay(longText);
    // The width is recomputed with the panel's font at 11 points plus 10 pixels. The short text
    // "No" keeps the panel at 160, so that is the lower limit, and only the width grows while the
    // height stays at 80.
    QFont font = VLVersion::s_font;
    font.setPointSize(11);
    QCOMPARE(panel.width(), QFontMetrics(font).horizontalAdvance(longText) + 10);
    QCOMPARE(panel.height(), 80);
    QCOMPARE(panel.messageLabel()->text(), longText);
}

// The scroll bar policy depends on the parent: under a plain widget the horizontal bar appears
// when needed, under a MainWindow it is switched off. The second area is a child of the window and
// is deleted with it.
void tst_TemplateWidgets::startPageAreaInMainWindow()
{
    QWidget plain;
    StartPageArea elsewhere(&plain);
    QCOMPARE(elsewhere.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    MainWindow window;
    auto *area = new StartPageArea(&window);
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(area->verticalScrollBar()->singleStep(), 20);
}

void tst_TemplateWidgets::initSizeHint()
{
    InitSizeWidget widget;
    QCOMPARE(widget.sizeHint(), QSize(249, 500));
}

// The application takes ownership of the style and keeps it after this test. Being the last slot
// matters, as slots run in declaration order and the earlier size and pixel checks run without
// this style.
void tst_TemplateWidgets::screenshots()
{
    // In the program's own style, as a user would see them.
    QApplication::setStyle(new VlRibbon::RibbonStyle);
    for (bool dark : {false, true}) {
        // Set before the widgets are built, so both their construction and their painting see the
        // chosen mode.
        VlRibbon::OfficeStyle::s_isOffice2013Dark = dark;
        const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral(".png");
        QWidget back;
        back.setAutoFillBackground(true);
        QPalette palette = back.palette();
        palette.setColor(QPalette::Window, dark ? QColor(60, 60, 60) : QColor(Qt::white));
        back.setPalette(palette);
        back.resize(400, 200);
        auto *wide = new TemplateItem(&back);
        wide->setItemText(kLongTitle);
        wide->setItemIcon(picture(160, 90, QColor(70, 100, 200)));
        auto *tall = new TemplateItem(&back);
        // Placed 10 pixels to the right of the first 180 wide tile; it ends at 370, inside the 400
        // wide background.
        tall->move(190, 0);
        tall->setItemText(QStringLiteral("Blank project"));
        tall->setItemIcon(picture(90, 160, QColor(200, 120, 40)));
        tall->setChecked(true);
        back.show();
        QVERIFY(QTest::qWaitForWindowExposed(&back));
        saveGrab(&back, QStringLiteral("template-tiles") + suffix);

        ShownTemplates t;
        QTest::mouseClick(t.tiles.at(1), Qt::LeftButton);
        saveGrab(&t.list, QStringLiteral("template-list") + suffix);

        Preview preview;
        preview.setImagePreview(picture(300, 420, QColor(90, 140, 90)));
        preview.show();
        saveGrab(&preview, QStringLiteral("preview") + suffix);

        RefreshWidget panel;
        panel.show();
        saveGrab(&panel, QStringLiteral("refresh") + suffix);
    }
}

// Creates the QApplication and runs the slots. The moc file has to be included after it because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_TemplateWidgets)
#include "tst_templatewidgets.moc"
