/*
 * Sends synthesized mouse, key, enter and leave events to the widgets and compares the resulting
 * text, pixels and signals with fixed expectations. Functions ending in _data fill a table, and
 * the test of the same name runs once per row. Signals are counted with spies that must exist
 * before the action they watch. Looks are checked by grabbing a widget into an image, which runs
 * its painting at once. The theme flag and the scale rate are statics shared by all tests, so a
 * test that changes them affects later ones unless they are put back.
 */
#include "baseeventargs.h"
#include "custommenu.h"
#include "doublespinbox.h"
#include "menu.h"
#include "officestyle.h"
#include "stylebutton.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The style button, the number field and the menus that the shell and the views share, driven as
// a user would.
class tst_Widgets : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so tests may leave the dark flag set, even when
    // they fail halfway. The scale rate is not reset here; a test that changes it has to restore
    // it.
    void init() { VlRibbon::OfficeStyle::s_isOffice2013Dark = false; }

    void typedValueIsCommitted_data();
    void typedValueIsCommitted();
    void arrowsStep_data();
    void arrowsStep();
    void setValueIsSilent();
    void holdingArrowRepeats();
    void holdingArrowRepeatsOnTimer();
    void arrowsHalfTheFieldHeight();

    void themedIconPath_data();
    void themedIconPath();
    void themeChangeReloadsIcon();
    void swatchAndPlainButtonKeepIcon();
    void colorSelect_data();
    void colorSelect();
    void iconPlacement_data();
    void iconPlacement();
    void printerLookNeedsBothTexts();
    void pressAndEnterSignal();

    void menuReportsPosition_data();
    void menuReportsPosition();
    void menuStaysOpenUntilPointerLeft();
    void menuReleaseOutsideEntries();
    void customMenuReportsLeave();

private:
    struct Field;
};

namespace {
// Part of the shown text but not of the committed text, so expectations add it only when they
// compare what the field displays.
const QString kSuffix = QStringLiteral(" d");

// One flat colour lets a single probed pixel tell the icon from the button around it.
QPixmap solid(const QColor &color, int w, int h)
{
    QPixmap pixmap(w, h);
    pixmap.fill(color);
    return pixmap;
}

// Clearing first removes the old number together with its unit, so the field then holds just the
// typed text. The Return key is what commits it.
void commitText(DoubleSpinBox &box, const QString &text)
{
    box.lineEdit()->clear();
    QTest::keyClicks(box.lineEdit(), text);
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
}

// Reaches the timer through the object tree. findChild returns the first match, so a second QTimer
// anywhere below the box could be picked instead.
QTimer *repeatTimer(DoubleSpinBox &box)
{
    return box.findChild<QTimer *>();
}
} // namespace

// A shown number field with a unit, as the task page uses it.
struct tst_Widgets::Field
{
    DoubleSpinBox box;
    // Has to stay declared after box: members are built in that order, and the spy connects to
    // box. It also listens before the constructor body runs, so a signal sent during setup would
    // show up in the counts.
    QSignalSpy committed{&box, &DoubleSpinBox::editChagedText};
    explicit Field(int decimals)
    {
        box.setSuffix(kSuffix);
        box.setDecimals(decimals);
        box.resize(120, 23);
        box.show();
    }
    // The first argument of the newest signal, or a null string when there was none, since last()
    // must not be called on an empty list.
    QString lastCommitted() const { return committed.isEmpty() ? QString() : committed.last().at(0).toString(); }
};

void tst_Widgets::typedValueIsCommitted_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("emitted");
    // A negative number ends as 0, the lower bound that the arrows keep as well.
    QTest::newRow("negative") << 0 << QStringLiteral("-5") << QStringLiteral("0 d") << QStringLiteral("0");
    // Typed values are not grouped; the arrows group them.
    QTest::newRow("one decimal") << 1 << QStringLiteral("1234.5") << QStringLiteral("1234.5 d")
                                 << QStringLiteral("1234.5");
    QTest::newRow("grouped input") << 1 << QStringLiteral("1,234.5") << QStringLiteral("1234.5 d")
                                   << QStringLiteral("1234.5");
    QTest::newRow("rounded") << 0 << QStringLiteral("2.6") << QStringLiteral("3 d") << QStringLiteral("3");
    QTest::newRow("with its unit") << 0 << QStringLiteral("7 d") << QStringLiteral("7 d") << QStringLiteral("7");
    // Text without a number is not ignored: it becomes 0 and is still committed once.
    QTest::newRow("no number") << 0 << QStringLiteral("abc") << QStringLiteral("0 d") << QStringLiteral("0");
}

void tst_Widgets::typedValueIsCommitted()
{
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, emitted);
    Field f(decimals);
    commitText(f.box, typed);
    QCOMPARE(f.box.text(), shown);
    // Clearing and every key stroke change the text too, yet only Return may send the signal.
    QCOMPARE(f.committed.count(), 1);
    QCOMPARE(f.lastCommitted(), emitted);
}

void tst_Widgets::arrowsStep_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("result");
    QTest::newRow("up groups digits") << 1 << 1.0 << QStringLiteral("1234.5") << true << QStringLiteral("1,235.5");
    // 0.5 - 1 would be -0.5 and is held at 0, shown as "0" and not "0.0" although one decimal is
    // set.
    QTest::newRow("down to zero") << 1 << 1.0 << QStringLiteral("0.5") << false << QStringLiteral("0");
    // The value does not change here, but the test still expects one commit for the click.
    QTest::newRow("never below zero") << 0 << 1.0 << QStringLiteral("0") << false << QStringLiteral("0");
    QTest::newRow("no upper bound") << 0 << 1000.0 << QStringLiteral("999999") << true
                                    << QStringLiteral("1,000,999");
    QTest::newRow("half steps") << 1 << 0.5 << QStringLiteral("2") << true << QStringLiteral("2.5");
}

void tst_Widgets::arrowsStep()
{
    QFETCH(int, decimals);
    QFETCH(double, step);
    QFETCH(QString, start);
    QFETCH(bool, up);
    QFETCH(QString, result);
    Field f(decimals);
    f.box.setSingleStep(step);
    // Set without the unit and without grouping; the step starts from this text. The count of 1
    // below covers this call too, so it must not commit anything itself.
    f.box.setText(start);
    QTest::mouseClick(up ? f.box.upButton() : f.box.downButton(), Qt::LeftButton);
    QCOMPARE(f.box.text(), result + kSuffix);
    QCOMPARE(f.committed.count(), 1);
    QCOMPARE(f.lastCommitted(), result);
    // The field is ready for typing over.
    QCOMPARE(f.box.lineEdit()->selectedText(), result + kSuffix);
}

void tst_Widgets::setValueIsSilent()
{
    Field f(2);
    f.box.setValue(2.50);
    QCOMPARE(f.box.text(), QStringLiteral("2.5 d"));
    QCOMPARE(f.box.value(), 2.5);
    // Rounded to two decimals and grouped, unlike typed input. value() gives the rounded 12345.68
    // back, not the number passed in.
    f.box.setValue(12345.678);
    QCOMPARE(f.box.text(), QStringLiteral("12,345.68 d"));
    QCOMPARE(f.box.value(), 12345.68);
    QCOMPARE(f.committed.count(), 0);
}

void tst_Widgets::holdingArrowRepeats()
{
    // The timer's ticks stand in for the clock: one second held is the tick at 300 ms and seven more.
    Field f(0);
    f.box.setValue(0);
    QTimer *timer = repeatTimer(f.box);
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    QTest::mousePress(f.box.upButton(), Qt::LeftButton);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), DoubleSpinBox::kRepeatDelayMs);
    // Emits the signal through the meta object, so the box's handler runs right here without
    // waiting. The first tick switches the timer from the long delay to the short interval.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCOMPARE(timer->interval(), DoubleSpinBox::kRepeatIntervalMs);
    for (int i = 0; i < 7; ++i)
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    // One tick plus seven make 8, so the press alone adds nothing.
    QCOMPARE(f.box.value(), 8.0);
    QTest::mouseRelease(f.box.upButton(), Qt::LeftButton);
    QVERIFY(!timer->isActive());
    QCOMPARE(f.box.value(), 9.0); // the click of the release adds one more
    // Eight ticks and one click, each committed once; setValue(0) added none.
    QCOMPARE(f.committed.count(), 9);

    // Holding the lower arrow starts over with the long delay and stops at 0.
    QTest::mousePress(f.box.downButton(), Qt::LeftButton);
    QCOMPARE(timer->interval(), DoubleSpinBox::kRepeatDelayMs);
    // Nine ticks bring 9 down to 0. The other three and the click of the release must leave it
    // there.
    for (int i = 0; i < 12; ++i)
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QTest::mouseRelease(f.box.downButton(), Qt::LeftButton);
    QCOMPARE(f.box.text(), QStringLiteral("0 d"));
}

void tst_Widgets::holdingArrowRepeatsOnTimer()
{
    Field f(0);
    f.box.setValue(0);
    QTest::mousePress(f.box.upButton(), Qt::LeftButton);
    // Runs the event loop until the condition holds, so here the real timer does the stepping. The
    // check is >= because a further tick may come before the value is read.
    QTRY_VERIFY(f.box.value() >= 3);
    QTest::mouseRelease(f.box.upButton(), Qt::LeftButton);
    QVERIFY(!repeatTimer(f.box)->isActive());
    // The number of ticks varies, so the commit is compared with the value reached, not with a
    // constant.
    QCOMPARE(f.lastCommitted(), QString::number(f.box.value()));
}

void tst_Widgets::arrowsHalfTheFieldHeight()
{
    DoubleSpinBox box;
    QCOMPARE(box.lineEdit()->height(), 23);
    // Half of 23 rounded down is 11; the later heights 31 and 27 give 15 and 13 in the same way.
    QCOMPARE(box.upButton()->size(), QSize(14, 11));
    QCOMPARE(box.downButton()->size(), QSize(14, 11));
    // The box is never shown, and Qt holds back resize events from hidden widgets, so the parts
    // must have their new sizes as soon as this call returns.
    box.setFixedSize(100, 31);
    QCOMPARE(box.lineEdit()->size(), QSize(100 - 14 - 1, 31));
    QCOMPARE(box.upButton()->size(), QSize(14, 15));
    box.setFixedHeight(27);
    QCOMPARE(box.lineEdit()->height(), 27);
    QCOMPARE(box.downButton()->height(), 13);
    QVERIFY(!box.upButton()->pixmap().isNull());
}

void tst_Widgets::themedIconPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("path");
    // The object name is the picture's path plus a "-StyleButton" tail. The tail is cut off, dark
    // turns image32 into wimage32, and a rate other than 1.0 drops the 32, giving image or wimage.
    // The second "backstage" folder stays as it is.
    const QString name = QStringLiteral(":/backstage/image32/backstage/1_browser.png-StyleButton");
    QTest::newRow("light") << name << false << 1.0 << QStringLiteral(":/backstage/image32/backstage/1_browser.png");
    QTest::newRow("dark") << name << true << 1.0 << QStringLiteral(":/backstage/wimage32/backstage/1_browser.png");
    QTest::newRow("light, other scale") << name << false << 1.5
                                        << QStringLiteral(":/backstage/image/backstage/1_browser.png");
    QTest::newRow("dark, other scale") << name << true << 1.5
                                       << QStringLiteral(":/backstage/wimage/backstage/1_browser.png");
    QTest::newRow("our svg set") << QStringLiteral(":/dock/image32/dock/top.svg-StyleButton") << true << 1.0
                                 << QStringLiteral(":/dock/wimage32/dock/top.svg");
    // This row and the next two have no usable picture path, for lack of a name, a path or a
    // picture ending. Each must give an empty result, not a guess.
    QTest::newRow("no name") << QString() << true << 1.0 << QString();
    QTest::newRow("plain name") << QStringLiteral("okButton") << true << 1.0 << QString();
    QTest::newRow("not a picture") << QStringLiteral(":/dock/image32/dock/notes.txt-StyleButton") << true << 1.0
                                   << QString();
}

void tst_Widgets::themedIconPath()
{
    QFETCH(QString, name);
    QFETCH(bool, dark);
    QFETCH(double, rate);
    QFETCH(QString, path);
    VlRibbon::OfficeStyle::s_isOffice2013Dark = dark;
    VlRibbon::BaseEventArgs::s_dpiRate = rate;
    const QString result = StyleButton::themedIconPath(name);
    // Restored before the comparison because a failing QCOMPARE returns from the function at once
    // and would leave the rate set for later tests.
    VlRibbon::BaseEventArgs::s_dpiRate = 1.0;
    QCOMPARE(result, path);
}

void tst_Widgets::themeChangeReloadsIcon()
{
    // Our icon set has no white variant of this arrow, so the dark reload shows as an empty pixmap.
    StyleButton button;
    button.setObjectName(QStringLiteral(":/dock/image32/dock/top.svg-StyleButton"));
    button.resize(30, 20);
    const QPixmap first = solid(Qt::red, 4, 4);
    button.setIcon(first, true);
    // Painting is where the button notices a theme change. This first grab happens under the
    // unchanged theme and must keep the icon that was set; an equal cacheKey means it is still the
    // same pixmap.
    button.grab();
    QCOMPARE(button.pixmap().cacheKey(), first.cacheKey());
    VlRibbon::OfficeStyle::s_isOffice2013Dark = true;
    button.grab();
    QVERIFY(button.pixmap().isNull());
    VlRibbon::OfficeStyle::s_isOffice2013Dark = false;
    button.grab();
    QCOMPARE(button.pixmap().size(), QPixmap(QStringLiteral(":/dock/image32/dock/top.svg")).size());
    // Without this check the size comparison would also pass if the resource could not be loaded,
    // as two null pixmaps have equal sizes.
    QVERIFY(!button.pixmap().isNull());
}

// Two reasons not to reload: the swatch has a themed name but a look that is left out, and the
// plain button has no object name to derive a path from.
void tst_Widgets::swatchAndPlainButtonKeepIcon()
{
    const QPixmap icon = solid(Qt::red, 4, 4);
    StyleButton swatch;
    swatch.setObjectName(QStringLiteral(":/dock/image32/dock/top.svg-StyleButton"));
    swatch.setStyleType(StyleButton::Swatch);
    swatch.setIcon(icon, true);
    StyleButton plain;
    plain.setIcon(icon, true);
    VlRibbon::OfficeStyle::s_isOffice2013Dark = true;
    swatch.grab();
    plain.grab();
    QCOMPARE(swatch.pixmap().cacheKey(), icon.cacheKey());
    QCOMPARE(plain.pixmap().cacheKey(), icon.cacheKey());
}

void tst_Widgets::colorSelect_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("after");
    // Only the two icon looks turn into a swatch when a colour is chosen; the bar looks already
    // show the colour and keep their type.
    QTest::newRow("icon becomes swatch") << int(StyleButton::Icon) << int(StyleButton::Swatch);
    QTest::newRow("export becomes swatch") << int(StyleButton::IconTwoLines) << int(StyleButton::Swatch);
    QTest::newRow("wide bar stays") << int(StyleButton::IconWideBar) << int(StyleButton::IconWideBar);
    QTest::newRow("bar stays") << int(StyleButton::IconBar) << int(StyleButton::IconBar);
}

void tst_Widgets::colorSelect()
{
    QFETCH(int, look);
    QFETCH(int, after);
    StyleButton button;
    button.setStyleType(StyleButton::ButtonStyle(look));
    // The probe points depend on this size. The swatch covers x 6 to 48 and y 5 to 24, and the bar
    // starts at (18, 21).
    button.resize(60, 30);
    button.updateColorSelect(QBrush(QColor(0, 128, 0, 100)));
    QCOMPARE(int(button.styleType()), after);
    // The brush goes in with alpha 100. QColor compares alpha as well, so this fails unless the
    // stored colour has alpha 255.
    QCOMPARE(button.colorBrush().color(), QColor(0, 128, 0)); // shown opaque
    const QImage image = button.grab().toImage();
    // The swatch (6, 5, w - 17, h - 10) and the bar (0.3w.., 0.7h..) both cover this point.
    const QPoint probe = after == StyleButton::Swatch ? QPoint(20, 15) : QPoint(25, 23);
    QCOMPARE(image.pixelColor(probe), QColor(0, 128, 0));
}

void tst_Widgets::iconPlacement_data()
{
    QTest::addColumn<int>("popupMode");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    // 44 x 24 button, 4 x 4 icon.
    QTest::newRow("instant popup") << int(QToolButton::InstantPopup) << QPoint(12, 10) << QPoint(25, 12);
    // Without a popup the icon sits 5 px right of the middle and 2 px low.
    QTest::newRow("delayed popup") << int(QToolButton::DelayedPopup) << QPoint(26, 13) << QPoint(12, 10);
}

void tst_Widgets::iconPlacement()
{
    QFETCH(int, popupMode);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    StyleButton button;
    button.resize(44, 24);
    button.setPopupMode(QToolButton::ToolButtonPopupMode(popupMode));
    button.setIcon(solid(Qt::red, 4, 4), true);
    const QImage image = button.grab().toImage();
    QCOMPARE(image.pixelColor(inside), QColor(Qt::red));
    QVERIFY(image.pixelColor(outside) != QColor(Qt::red));
}

void tst_Widgets::printerLookNeedsBothTexts()
{
    // Builds a fresh button for each call, so two images can differ only through the texts.
    auto picture = [](const QString &head, const QString &detail) {
        StyleButton button;
        button.setStyleType(StyleButton::IconHeadDetail);
        button.resize(230, 45);
        button.setIcon(solid(Qt::blue, 16, 16), true);
        button.m_headText = head;
        button.m_detailText = detail;
        return button.grab().toImage();
    };
    const QImage bare = picture(QString(), QString());
    // int(0.16 * 45) is 7, and 8 more reaches the middle of the 16 px icon at x = 15; 22 is half
    // the height. This proves the icon is painted, so the comparisons below are not between blank
    // images.
    QCOMPARE(bare.pixelColor(int(0.16 * 45) + 8, 22), QColor(Qt::blue));
    QCOMPARE(picture(QStringLiteral("Office Printer"), QString()), bare);
    QVERIFY(picture(QStringLiteral("Office Printer"), QStringLiteral("Ready")) != bare);
}

void tst_Widgets::pressAndEnterSignal()
{
    StyleButton button;
    button.resize(30, 20);
    button.show();
    QSignalSpy pressed(&button, &StyleButton::mousePress);
    QSignalSpy entered(&button, &StyleButton::enterButton);
    QSignalSpy clicked(&button, &StyleButton::clicked);
    // Sent by hand, since the test does not move the real pointer onto the button.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(clicked.count(), 1);
}

void tst_Widgets::menuReportsPosition_data()
{
    QTest::addColumn<QStringList>("entries"); // "-" is a separator
    QTest::addColumn<int>("released");
    QTest::addColumn<int>("totalIdx");
    QTest::addColumn<int>("idx");
    const QStringList withSeparator{QStringLiteral("Anna"), QStringLiteral("-"), QStringLiteral("Ben")};
    QTest::newRow("first entry") << withSeparator << 0 << 0 << 0;
    // The first number is the position among all entries, the second leaves separators out: "Ben"
    // is third in the menu, at 2, but the second real entry, at 1.
    QTest::newRow("after a separator") << withSeparator << 2 << 2 << 1;
    // A separator reports the index of the last real entry before it, here 0 for "Anna". With none
    // before it, as in the next row, that is -1.
    QTest::newRow("on the separator") << withSeparator << 1 << 1 << 0;
    QTest::newRow("leading separator") << QStringList{QStringLiteral("-"), QStringLiteral("Anna")} << 0 << 0 << -1;
}

void tst_Widgets::menuReportsPosition()
{
    QFETCH(QStringList, entries);
    QFETCH(int, released);
    QFETCH(int, totalIdx);
    QFETCH(int, idx);
    Menu menu;
    menu.setSeparatorsCollapsible(false); // else a leading separator is not shown at all
    for (const QString &entry : qAsConst(entries)) {
        if (entry == QLatin1String("-"))
            menu.addSeparator();
        else
            menu.addAction(entry);
    }
    menu.popup(QPoint(10, 10));
    QTRY_VERIFY(menu.isVisible());
    QSignalSpy spy(&menu, &Menu::triggered);
    // A release without a press is enough to be reported. The menu has to be visible by now so
    // that its entries have been laid out.
    QTest::mouseRelease(&menu, Qt::LeftButton, {}, menu.actionGeometry(menu.actions().at(released)).center());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), totalIdx);
    QCOMPARE(spy.at(0).at(1).toInt(), idx);
}

void tst_Widgets::menuStaysOpenUntilPointerLeft()
{
    Menu menu;
    QAction *anna = menu.addAction(QStringLiteral("Anna"));
    anna->setCheckable(true);
    menu.popup(QPoint(10, 10));
    QTRY_VERIFY(menu.isVisible());
    // Watches the action's own signal, which shows whether the normal menu activation ran.
    QSignalSpy activated(anna, &QAction::triggered);
    QSignalSpy left(&menu, &Menu::leavePupop);
    const QPoint onAnna = menu.actionGeometry(anna).center();
    QTest::mouseClick(&menu, Qt::LeftButton, {}, onAnna);
    // Inside: the owner ticks the entry itself and the menu stays for the next one.
    QVERIFY(menu.isVisible());
    QCOMPARE(activated.count(), 0);
    QVERIFY(!anna->isChecked());

    // The second click hits the same point as the first; only this leave event differs. It sets
    // pointerLeft(), after which a click activates, ticks and closes as in an ordinary menu.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&menu, &leave);
    QCOMPARE(left.count(), 1);
    QVERIFY(menu.pointerLeft());
    QTest::mouseClick(&menu, Qt::LeftButton, {}, onAnna);
    QCOMPARE(activated.count(), 1);
    QVERIFY(anna->isChecked());
    QTRY_VERIFY(!menu.isVisible());

    // Entering resets the flag even though the menu is hidden by now, so it does not carry over to
    // the next opening.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&menu, &enter);
    QVERIFY(!menu.pointerLeft());
}

void tst_Widgets::menuReleaseOutsideEntries()
{
    Menu menu;
    menu.addAction(QStringLiteral("Anna"));
    menu.popup(QPoint(10, 10));
    QTRY_VERIFY(menu.isVisible());
    QSignalSpy spy(&menu, &Menu::triggered);
    // Half the width across but 20 px below the lower edge, so no entry is hit. Nothing may be
    // sent then, unlike a leading separator, which is reported with -1.
    QTest::mouseRelease(&menu, Qt::LeftButton, {}, QPoint(menu.width() / 2, menu.height() + 20));
    QCOMPARE(spy.count(), 0);
}

void tst_Widgets::customMenuReportsLeave()
{
    CustomMenu menu(QStringLiteral("Columns"));
    QCOMPARE(menu.title(), QStringLiteral("Columns"));
    QAction *entry = menu.addAction(QStringLiteral("Start"));
    menu.popup(QPoint(10, 10));
    QTRY_VERIFY(menu.isVisible());
    // Highlights an entry first, because the check after the leave event would prove nothing
    // without one.
    menu.setActiveAction(entry);
    QSignalSpy left(&menu, &CustomMenu::leavePupop);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&menu, &leave);
    QCOMPARE(left.count(), 1);
    // The highlighted entry stays: the base leave handling is not run.
    QCOMPARE(menu.activeAction(), entry);
    menu.close();
}

// Generates main() with the QApplication that widgets need and runs the private slots as tests.
// The moc include after it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_Widgets)
#include "tst_widgets.moc"
