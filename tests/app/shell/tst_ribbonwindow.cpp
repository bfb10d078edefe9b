/*
 * Triggers the ribbon window's own actions and checks the theme, ribbon font, DPI awareness,
 * quick-access bar position and minimised state that follow. Results are read back from the
 * window, its ribbon bar or the application style. Apart from the screen rule, which is a static
 * call, the tests build a fresh RibbonWindow. The application style and the static OfficeStyle
 * flag outlive those windows, so a change to them carries over into later tests.
 */
#include "ribbonwindow.h"

#include "officestyle.h"
#include "ribbonbar.h"
#include "ribbonbutton.h"
#include "ribbonquickaccessbar.h"
#include "ribbonstyle.h"
#include "ribbonsystembutton.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

// The ribbon frame's Options menu, minimise command and quick-access customise menu.
class tst_RibbonWindow : public QObject
{
    Q_OBJECT

private slots:
    // QApplication takes ownership of the style. dpiAwareSwitchesFontEntries casts it to
    // OfficeStyle and uses the result unchecked, so the style set here must derive from that
    // class.
    void initTestCase() { QApplication::setStyle(new VlRibbon::RibbonStyle); }
    void screenRule_data();
    void screenRule();
    void optionsMenuEntries();
    void lightGrayTheme();
    void fontEntriesSetRibbonFont_data();
    void fontEntriesSetRibbonFont();
    void dpiAwareSwitchesFontEntries();
    void quickAccessPositionEntry();
    void ctrlF1TogglesMinimisedRibbon();
    void systemButtonStyleFollowsTheme();

private:
    // Returns null when no theme action has that object name; the callers use the result directly,
    // so a renamed action crashes the test instead of failing it.
    QAction *themeEntry(RibbonWindow &w, const char *name)
    {
        for (QAction *a : w.themeGroup()->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    }
};

void tst_RibbonWindow::screenRule_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("normal");
    QTest::newRow("1366x768") << QSize(1366, 768) << 1.0 << true;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.0 << false;
    // The ratio matters: 2880x1800 at 2 is 1440x900 in logical pixels and counts as small, while
    // 1920x1080 at 1 does not.
    QTest::newRow("2880x1800 at 2") << QSize(2880, 1800) << 2.0 << true;
    // Width alone cannot decide: 1080 is narrower than the 1366 that passes, yet this portrait
    // screen is not small.
    QTest::newRow("portrait 1080x1920") << QSize(1080, 1920) << 1.0 << false;
}

void tst_RibbonWindow::screenRule()
{
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    QFETCH(bool, normal);
    QCOMPARE(RibbonWindow::smallScreen(size, ratio), normal);
}

void tst_RibbonWindow::optionsMenuEntries()
{
    RibbonWindow w;
    QStringList texts;
    // Separators are left out here, so the expected list holds only the named entries.
    for (QAction *a : w.optionsMenu()->actions())
        if (!a->isSeparator())
            texts << a->text();
    QCOMPARE(texts, QStringList({QStringLiteral("White"), QStringLiteral("Light Gray"), QStringLiteral("Animation"),
                                 QStringLiteral("Font")}));
    QVERIFY(themeEntry(w, "Office2013White")->isChecked());
    QVERIFY(!themeEntry(w, "Office2013Gray")->isChecked());
    QVERIFY(w.animationAction()->isChecked());
    QCOMPARE(w.defaultFontSize(), 10);
    // The offscreen screen is 800 x 600, so the "Normal" entry applies.
    QCOMPARE(w.ribbonBar()->font().pointSize(), 9);
    QVERIFY(w.fontActions().at(1)->isChecked());
}

void tst_RibbonWindow::lightGrayTheme()
{
    RibbonWindow w;
    // Set after the window is built, so finding it false at the end shows that the trigger cleared
    // it.
    VlRibbon::OfficeStyle::s_isOffice2013Dark = true;
    QSignalSpy spy(&w, &RibbonWindow::themeChanged);
    themeEntry(w, "Office2013Gray")->trigger();
    QCOMPARE(w.theme(), int(VlRibbon::OfficeStyle::Office2013Gray));
    QVERIFY(themeEntry(w, "Office2013Gray")->isChecked());
    QVERIFY(!themeEntry(w, "Office2013White")->isChecked());
    // Choosing the gray theme also moves the font choice: a new window on this screen has entry 1
    // checked, and now entry 0 is.
    QVERIFY(w.fontActions().at(0)->isChecked()); // "System Default"
    QVERIFY(!VlRibbon::OfficeStyle::s_isOffice2013Dark);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 9);
    themeEntry(w, "Office2013White")->trigger();
    QCOMPARE(w.theme(), int(VlRibbon::OfficeStyle::Office2013White));
}

void tst_RibbonWindow::fontEntriesSetRibbonFont_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("points");
    // The sizes are absolute and rest on the default of 10 points: the entries give 10, 10 - 1, 10
    // + 1 and 10 + 3.
    QTest::newRow("System Default") << 0 << 10;
    QTest::newRow("Normal") << 1 << 9;
    QTest::newRow("Large") << 2 << 11;
    QTest::newRow("Extra Large") << 3 << 13;
}

void tst_RibbonWindow::fontEntriesSetRibbonFont()
{
    QFETCH(int, entry);
    QFETCH(int, points);
    RibbonWindow w;
    w.fontActions().at(entry)->trigger();
    QCOMPARE(w.ribbonBar()->font().pointSize(), points);
    QVERIFY(w.fontActions().at(entry)->isChecked());
}

void tst_RibbonWindow::dpiAwareSwitchesFontEntries()
{
    RibbonWindow w;
    // The action starts checked, so the first trigger switches DPI awareness off and the second
    // puts the shared style back as it was.
    w.dpiAction()->trigger();
    QVERIFY(!w.dpiAction()->isChecked());
    for (QAction *a : w.fontActions())
        QVERIFY(!a->isEnabled());
    auto *style = qobject_cast<VlRibbon::OfficeStyle *>(QApplication::style());
    QVERIFY(!style->isDPIAware());
    w.dpiAction()->trigger();
    for (QAction *a : w.fontActions())
        QVERIFY(a->isEnabled());
    QVERIFY(style->isDPIAware());
}

void tst_RibbonWindow::quickAccessPositionEntry()
{
    RibbonWindow w;
    // The local menu is destroyed on return, and a QMenu deletes the actions it owns, so the
    // returned pointers are usable only for actions with another owner.
    auto entries = [&] {
        QMenu menu;
        w.showQuickAccessCustomizeMenu(&menu);
        QStringList texts;
        for (QAction *a : menu.actions())
            texts << a->text();
        return std::make_pair(texts, menu.actions());
    };
    auto first = entries();
    // Separators are kept in this list and show up as the empty string.
    QCOMPARE(first.first, QStringList({QStringLiteral("Common Customization"), QStringLiteral("Show Below the Ribbon"),
                                       QString(), QStringLiteral("Minimize the Ribbon")}));
    first.second.at(1)->trigger();
    QCOMPARE(w.ribbonBar()->quickAccessBarPosition(), 1);
    QCOMPARE(entries().first.at(1), QStringLiteral("Show Above the Ribbon"));
}

void tst_RibbonWindow::ctrlF1TogglesMinimisedRibbon()
{
    RibbonWindow w;
    w.show();
    // Qt matches a window's shortcuts only while that window is active.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // QIcon has no equality operator, so the icon is compared as rendered pixels.
    const QImage before = w.minimizeAction()->icon().pixmap(16, 16).toImage();
    QTest::keyClick(&w, Qt::Key_F1, Qt::ControlModifier);
    QVERIFY(w.ribbonBar()->isMinimized());
    QVERIFY(w.minimizeMenuAction()->isChecked());
    QVERIFY(w.minimizeAction()->icon().pixmap(16, 16).toImage() != before);
    QTest::keyClick(&w, Qt::Key_F1, Qt::ControlModifier);
    QVERIFY(!w.ribbonBar()->isMinimized());
    QVERIFY(!w.minimizeMenuAction()->isChecked());
    QCOMPARE(w.minimizeAction()->icon().pixmap(16, 16).toImage(), before);
}

void tst_RibbonWindow::systemButtonStyleFollowsTheme()
{
    RibbonWindow w;
    w.ribbonBar()->addSystemButton(QStringLiteral("&File"));
    QCoreApplication::processEvents(); // the posted style event
    auto *button = w.ribbonBar()->getSystemButton();
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
    // The button follows this change at once, with no further event processing.
    w.setButtonStyleTheme(2);
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonFollowStyle);
}

// The Q_OBJECT class is defined in a source file, so its moc output has to be included after the
// class.
QTEST_MAIN(tst_RibbonWindow)
#include "tst_ribbonwindow.moc"
