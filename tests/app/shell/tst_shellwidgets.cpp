/*
 * Paints, hovers, drags and clicks the frameless dialog, the message box and the small widgets,
 * and reads back pixels, signals, positions and return values. The dialog tests share ShownDialog,
 * whose fixed 300 by 200 size fixes the coordinates used in them, and the helpers that send mouse
 * moves with or without a held button. Two of the message box tests answer through a hook instead
 * of a modal loop. The dark theme flag and that hook are static and outlive a test, so init() and
 * cleanup() reset them around each one.
 */
#include "flatdialog.h"
#include "line.h"
#include "linklabel.h"
#include "msgbox.h"
#include "officestyle.h"
#include "pixlabel.h"
#include "rowhoverdelegate.h"
#include "softstartlabel.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplashScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

// The frame, the message box and the small widgets, driven as a user would.
class tst_ShellWidgets : public QObject
{
    Q_OBJECT

private slots:
    // A failed check returns from its test at once, so a test cannot be relied on to put the flag
    // back itself. Resetting it here keeps a dark run from changing the colours of the next one.
    void init() { VlRibbon::OfficeStyle::s_isOffice2013Dark = false; }
    // The hook lambdas capture locals of the test by reference, so the hook must be gone before
    // another test opens a box.
    void cleanup() { MsgBox::setAnswerHook(nullptr); }

    void dialogPaintsItsFrame();
    void releaseOverCloseZoneRejectsThenSignals();
    void closeZoneEdges_data();
    void closeZoneEdges();
    void dragInBandMovesDialog();
    void dragNearCloseButtonOrFromBorderRowStays();
    void escapeRejectsWithoutCloseSignal();

    void standardButtons_data();
    void standardButtons();
    void textButtons_data();
    void textButtons();
    void escapeOnRealBox_data();
    void escapeOnRealBox();
    void darkBoxKeepsButtonColour();

    void linkLabelEmitsOnLeftClickOnly();
    void splashSurvivesClickOnAnimation();
    void pixLabelKeepsPixmapAtScaleOne();
    void thinLinesUseFirstRowOrColumn();
    void darkThemeLineColour();
    void rowHoverPaintsFilledCellsOfRow();
};

namespace {
struct ShownDialog
{
    FlatDialog dialog;
    ShownDialog()
    {
        dialog.setWindowTitle(QStringLiteral("Working Hours"));
        dialog.resize(300, 200);
        dialog.move(100, 100);
        dialog.show();
    }
};

// Moves with the button held: QTest::mouseMove carries no buttons, so send the event directly.
void dragTo(QWidget *w, const QPoint &pos)
{
    // A move event names no button as its cause; the held one goes into the buttons argument,
    // which is what tells a drag from a hover.
    QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void hover(QWidget *w, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Counts the move events of a widget: moving a shown window sends one at once.
class MoveCounter : public QObject
{
public:
    // Install it after the window is shown, so that the moves of showing are not counted. It is
    // declared after the dialog and so dies first; Qt then drops the filter by itself.
    explicit MoveCounter(QWidget *w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move)
            ++count;
        return false;
    }
};

QColor pixel(QWidget *w, int x, int y)
{
    // grab() paints the widget anew, so a changed flag or hover state shows here without waiting
    // for a repaint on screen.
    return w->grab().toImage().pixelColor(x, y);
}
} // namespace

void tst_ShellWidgets::dialogPaintsItsFrame()
{
    ShownDialog d;
    QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
    QVERIFY(d.dialog.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Working Hours"));
    QCOMPARE(pixel(&d.dialog, 0, 100), QColor("#bebebe"));   // border
    QCOMPARE(pixel(&d.dialog, 250, 12), QColor("#5b6379"));  // title band, right of the text box
    QCOMPARE(pixel(&d.dialog, 150, 100), QColor("#ffffff")); // body
    // The dialog is the same one as before, so the flag has to be read while painting and not when
    // the dialog is made.
    VlRibbon::OfficeStyle::s_isOffice2013Dark = true;
    QCOMPARE(pixel(&d.dialog, 250, 12), QColor("#4f4d4d"));
    QCOMPARE(pixel(&d.dialog, 150, 100), QColor("#5f5f5f"));
}

void tst_ShellWidgets::releaseOverCloseZoneRejectsThenSignals()
{
    ShownDialog d;
    QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
    // One list takes both signals, since two separate spies would show the counts but not which
    // signal came first.
    QStringList order;
    connect(&d.dialog, &QDialog::rejected, this, [&] { order << QStringLiteral("rejected"); });
    connect(&d.dialog, &FlatDialog::closeClicked, this, [&] { order << QStringLiteral("closeClicked"); });
    const QPoint close(300 - 15, 12);
    hover(&d.dialog, close);
    QVERIFY(d.dialog.isCloseHovered());
    QCOMPARE(pixel(&d.dialog, 300 - 35, 3), QColor("#d8e1f2")); // the highlight
    // The press began elsewhere; the release over the button still closes.
    QTest::mouseRelease(&d.dialog, Qt::RightButton, {}, close);
    QCOMPARE(order, QStringList({QStringLiteral("rejected"), QStringLiteral("closeClicked")}));
    QVERIFY(!d.dialog.isVisible());
}

void tst_ShellWidgets::closeZoneEdges_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("inside");
    // Width 300: the zone is x 267..298, y 3..21.
    QTest::newRow("left edge") << QPoint(267, 10) << true;
    QTest::newRow("left of it") << QPoint(266, 10) << false;
    QTest::newRow("right edge") << QPoint(298, 10) << true;
    QTest::newRow("border column") << QPoint(299, 10) << false;
    QTest::newRow("top edge") << QPoint(280, 3) << true;
    QTest::newRow("above it") << QPoint(280, 2) << false;
    QTest::newRow("bottom edge") << QPoint(280, 21) << true;
    QTest::newRow("below it") << QPoint(280, 22) << false;
}

void tst_ShellWidgets::closeZoneEdges()
{
    QFETCH(QPoint, pos);
    QFETCH(bool, inside);
    ShownDialog d;
    QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
    hover(&d.dialog, pos);
    QCOMPARE(d.dialog.isCloseHovered(), inside);
    // A release inside closes the dialog and one outside leaves it open, so each edge is checked
    // twice, by hover and by release.
    QTest::mouseRelease(&d.dialog, Qt::LeftButton, {}, pos);
    QCOMPARE(d.dialog.isVisible(), !inside);
}

void tst_ShellWidgets::dragInBandMovesDialog()
{
    ShownDialog d;
    QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
    // Read back rather than assumed, since a window manager may place the window elsewhere than at
    // (100, 100).
    const QPoint start = d.dialog.pos();
    MoveCounter moves(&d.dialog);
    QTest::mousePress(&d.dialog, Qt::LeftButton, {}, QPoint(100, 10));
    dragTo(&d.dialog, QPoint(140, 30));
    // The move event comes at once, but the window system may settle the position later, so the
    // count is checked directly and the position with retries. The pointer went from (100, 10) to
    // (140, 30), hence the shift of (40, 20).
    QVERIFY(moves.count > 0);
    QTRY_COMPARE(d.dialog.pos(), start + QPoint(40, 20));
    QTest::mouseRelease(&d.dialog, Qt::LeftButton, {}, QPoint(100, 10));
    QVERIFY(d.dialog.isVisible());
}

void tst_ShellWidgets::dragNearCloseButtonOrFromBorderRowStays()
{
    ShownDialog d;
    QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
    const QPoint start = d.dialog.pos();
    MoveCounter moves(&d.dialog);
    // Pressed in the band but moving in the rightmost 35 pixels.
    QTest::mousePress(&d.dialog, Qt::LeftButton, {}, QPoint(270, 10));
    dragTo(&d.dialog, QPoint(280, 15));
    // The position alone could miss a move there and back, so the count must be zero too.
    QCOMPARE(moves.count, 0);
    QCOMPARE(d.dialog.pos(), start);
    // Released in the body, clear of the close zone; a release at (280, 15) would close the dialog
    // and spoil the steps that follow.
    QTest::mouseRelease(&d.dialog, Qt::LeftButton, {}, QPoint(200, 100));
    // Pressed in the border row.
    QTest::mousePress(&d.dialog, Qt::LeftButton, {}, QPoint(100, 0));
    dragTo(&d.dialog, QPoint(150, 40));
    QCOMPARE(moves.count, 0);
    QCOMPARE(d.dialog.pos(), start);
    // Pressed in the body.
    QTest::mouseRelease(&d.dialog, Qt::LeftButton, {}, QPoint(200, 100));
    QTest::mousePress(&d.dialog, Qt::LeftButton, {}, QPoint(100, 100));
    dragTo(&d.dialog, QPoint(150, 140));
    QCOMPARE(moves.count, 0);
    QCOMPARE(d.dialog.pos(), start);
}

void tst_ShellWidgets::escapeRejectsWithoutCloseSignal()
{
    ShownDialog d;
    QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
    QSignalSpy closeSpy(&d.dialog, &FlatDialog::closeClicked);
    QSignalSpy rejectSpy(&d.dialog, &QDialog::rejected);
    // Escape takes the plain dialog way out: rejected is sent, but closeClicked belongs to the
    // close button, so a receiver can tell the two apart.
    QTest::keyClick(&d.dialog, Qt::Key_Escape);
    QCOMPARE(rejectSpy.count(), 1);
    QCOMPARE(closeSpy.count(), 0);
    QVERIFY(!d.dialog.isVisible());
}

void tst_ShellWidgets::standardButtons_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("shownCount");
    QTest::newRow("none gives Ok") << 0 << int(QMessageBox::Ok) << 1;
    QTest::newRow("Ok and Close") << int(QMessageBox::Ok | QMessageBox::Close) << int(QMessageBox::Close) << 2;
    QTest::newRow("Yes and No") << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No) << 2;
}

void tst_ShellWidgets::standardButtons()
{
    QFETCH(int, buttons);
    QFETCH(int, press);
    QFETCH(int, shownCount);
    QString seenTitle;
    int seenButtons = -1;
    // The hook stands in for the user: it sees the finished box and its return value becomes the
    // answer, without a modal loop.
    MsgBox::setAnswerHook([&](MsgBox *box) {
        seenTitle = box->windowTitle();
        seenButtons = box->buttons().size();
        return press;
    });
    QCOMPARE(MsgBox::information(nullptr, QStringLiteral("Print"), QStringLiteral("No document!"), buttons), press);
    QCOMPARE(seenTitle, QStringLiteral("Print"));
    QCOMPARE(seenButtons, shownCount);
}

void tst_ShellWidgets::textButtons_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("captions");
    const QStringList three{QStringLiteral("Save"), QStringLiteral("Don't Save"), QStringLiteral("Cancel")};
    // The press is the standard button behind a caption and the result is its place: Ok gives 0,
    // NoToAll 1 and Cancel 2.
    QTest::newRow("first of three") << three << int(QMessageBox::Ok) << 0 << three;
    QTest::newRow("second of three") << three << int(QMessageBox::NoToAll) << 1 << three;
    QTest::newRow("third of three") << three << int(QMessageBox::Cancel) << 2 << three;
    const QStringList two{QStringLiteral("Retry"), QStringLiteral("Stop"), QString()};
    // With two texts the second one sits on Cancel, not NoToAll, so it gives 2 and not 1. Callers
    // that pass two texts have to compare with 2. The empty third text adds no button.
    QTest::newRow("second of two") << two << int(QMessageBox::Cancel) << 2
                                   << QStringList({QStringLiteral("Retry"), QStringLiteral("Stop")});
    const QStringList one{QStringLiteral("Got it"), QString(), QString()};
    QTest::newRow("only one") << one << int(QMessageBox::Ok) << 0 << QStringList({QStringLiteral("Got it")});
}

void tst_ShellWidgets::textButtons()
{
    QFETCH(QStringList, texts);
    QFETCH(int, press);
    QFETCH(int, result);
    QFETCH(QStringList, captions);
    QStringList shown;
    MsgBox::setAnswerHook([&](MsgBox *box) {
        for (QAbstractButton *b : box->buttons())
            shown << b->text();
        return press;
    });
    QCOMPARE(MsgBox::question(nullptr, QStringLiteral("Close"), QStringLiteral("Save changes?"), texts.at(0),
                              texts.at(1), texts.at(2)),
             result);
    // The order of buttons in the box depends on the platform's style, so both lists are sorted
    // before they are compared.
    std::sort(shown.begin(), shown.end());
    std::sort(captions.begin(), captions.end());
    QCOMPARE(shown, captions);
}

void tst_ShellWidgets::escapeOnRealBox_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("result");
    // Escape picks Cancel when there are three texts, which gives 2; a single button is itself the
    // way out and gives 0.
    QTest::newRow("three texts") << QStringList({QStringLiteral("Save"), QStringLiteral("Don't Save"), QStringLiteral("Cancel")}) << 2;
    QTest::newRow("one text") << QStringList({QStringLiteral("Ok"), QString(), QString()}) << 0;
}

void tst_ShellWidgets::escapeOnRealBox()
{
    QFETCH(QStringList, texts);
    QFETCH(int, result);
    // No hook: the box really runs and the user presses Escape.
    QTimer::singleShot(50, this, [] {
        // Runs inside the modal loop that information() starts below, so the box is found as the
        // active modal widget; the call returns once the key has closed it.
        if (QWidget *box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(MsgBox::information(nullptr, QStringLiteral("Title"), QStringLiteral("Text"), texts.at(0), texts.at(1),
                                 texts.at(2)),
             result);
}

void tst_ShellWidgets::darkBoxKeepsButtonColour()
{
    VlRibbon::OfficeStyle::s_isOffice2013Dark = true;
    MsgBox box(nullptr, QStringLiteral("Title"), QStringLiteral("Text"));
    MsgBox::setMsgBtnText(&box, QStringLiteral("Save"), QString(), QString());
    box.resize(300, 150);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.grab().toImage().pixelColor(2, 2), QColor("#4f4d4d"));
    QPushButton *save = qobject_cast<QPushButton *>(box.button(QMessageBox::Ok));
    QVERIFY(save);
    QCOMPARE(save->palette().color(QPalette::ButtonText), QColor("#3c3c3c"));
}

void tst_ShellWidgets::linkLabelEmitsOnLeftClickOnly()
{
    LinkLabel label;
    label.setText(QStringLiteral("Print to File"));
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QSignalSpy spy(&label, &LinkLabel::released);
    QTest::mouseClick(&label, Qt::RightButton);
    QCOMPARE(spy.count(), 0);
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&label, &enter);
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
}

void tst_ShellWidgets::splashSurvivesClickOnAnimation()
{
    QPixmap pix(200, 100);
    pix.fill(Qt::darkBlue);
    QSplashScreen splash(pix);
    auto *label = new SoftStartLabel(&splash);
    label->setGeometry(0, 0, 200, 100);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    // QSplashScreen hides itself on a mouse press, and a press that a child ignores goes on to its
    // parent. The label covers the whole splash, so it has to keep the press for itself.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(splash.isVisible());
}

void tst_ShellWidgets::pixLabelKeepsPixmapAtScaleOne()
{
    PixLabel label;
    QPixmap pix(64, 48);
    pix.fill(Qt::red);
    label.setPixmap(pix, 20, 10);
    QCOMPARE(pix.size(), QSize(64, 48));
    QCOMPARE(label.pixmap()->size(), QSize(64, 48));
}

void tst_ShellWidgets::thinLinesUseFirstRowOrColumn()
{
    Line horizontal;
    horizontal.m_lineStyle = Line::HorizontalSolid;
    horizontal.m_color = QColor(255, 0, 0);
    horizontal.resize(40, 1);
    // At height 1 the thick line's formula gives 0.5 * 1 + 1 = 1.5, past the sole row 0, so a thin
    // line has to be drawn in row 0 instead. Width 1 is the same case for columns.
    QCOMPARE(horizontal.grab().toImage().pixelColor(10, 0), QColor(255, 0, 0));
    Line vertical;
    vertical.m_lineStyle = Line::VerticalSolid;
    vertical.m_color = QColor(0, 0, 255);
    vertical.resize(1, 40);
    QCOMPARE(vertical.grab().toImage().pixelColor(0, 10), QColor(0, 0, 255));
    Line thick;
    thick.m_lineStyle = Line::HorizontalSolid;
    thick.m_color = QColor(0, 128, 0);
    thick.resize(40, 10);
    QCOMPARE(thick.grab().toImage().pixelColor(10, 6), QColor(0, 128, 0)); // 0.5 * 10 + 1
}

void tst_ShellWidgets::darkThemeLineColour()
{
    VlRibbon::OfficeStyle::s_isOffice2013Dark = true;
    for (int style : {int(Line::HorizontalSolid), int(Line::HorizontalDashed)}) {
        Line line;
        line.m_lineStyle = style;
        line.m_color = QColor(230, 230, 230);
        line.resize(40, 1);
        // x 1 lies in the first dash, so the dashed line can be read at the same point as the
        // solid one. The light grey set above must give way to darkColor().
        QCOMPARE(line.grab().toImage().pixelColor(1, 0), Line::darkColor());
    }
}

void tst_ShellWidgets::rowHoverPaintsFilledCellsOfRow()
{
    QTableWidget table(2, 3);
    table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("Anna")));
    table.setItem(0, 2, new QTableWidgetItem(QStringLiteral("Work")));
    table.setItem(1, 0, new QTableWidgetItem(QStringLiteral("Ben")));
    table.setStyleSheet(QStringLiteral("QTableWidget::item:hover{background:#d8e1f2;}"));
    table.setItemDelegate(new RowHoverDelegate(&table, &table));
    table.resize(400, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const QRect first = table.visualItemRect(table.item(0, 0));
    // Paint the first cell as hovered, the way the view does while the pointer is on it.
    QImage image(table.viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.initFrom(table.viewport());
    option.rect = first;
    option.state |= QStyle::State_MouseOver | QStyle::State_Enabled;
    option.widget = &table;
    // One paint call for column 0 has to fill column 2 as well, so the delegate must paint beyond
    // option.rect.
    table.itemDelegate()->paint(&painter, option, table.model()->index(0, 0));
    painter.end();
    const QRect third = table.visualItemRect(table.item(0, 2));
    const QRect empty = table.visualRect(table.model()->index(0, 1));
    // Read near the right edge, clear of the short text at the left, so that no glyph pixel is
    // hit.
    QCOMPARE(image.pixelColor(third.right() - 2, third.center().y()), QColor("#d8e1f2"));
    QCOMPARE(image.pixelColor(empty.center()), QColor(Qt::white));
    const QRect other = table.visualItemRect(table.item(1, 0));
    // This cell has an item like the painted ones, so it is white because of its row and not
    // because it is empty.
    QCOMPARE(image.pixelColor(other.right() - 2, other.center().y()), QColor(Qt::white));
}

QTEST_MAIN(tst_ShellWidgets)
#include "tst_shellwidgets.moc"
