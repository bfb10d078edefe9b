/*
 * Tests the font group of the Home tab, the font family box on its own and the Insert Hyperlink
 * command against a live MainWindow. A Window fixture adds three tasks and selects them with real
 * mouse clicks, so a font change should reach three rows. Hovering a list entry only sets a
 * preview in the tree view, while activating an entry or clicking a button writes to the tasks and
 * records an undo step. Many checks therefore look at three things together: preview mode, task
 * fonts and undo names. Signals are often emitted by hand in place of popup actions, and modal
 * dialogs are answered by timers queued before the command runs.
 */
#include "mainwindow.h"

#include "commandpress.h"
#include "gtreeview.h"
#include "hyperlinkpage.h"
#include "ribbonstyle.h"
#include "rowcolumndata.h"
#include "sizecombobox.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vlfontcombobox.h"
#include "ribbonbackstageview.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using TestSupport::addTask;

namespace {
// The main window with three top-level tasks, all three selected.
struct Window
{
    MainWindow w;
    // The window's active document, set in the constructor and not deleted by the fixture.
    VLDocument *doc = nullptr;

    // The collection is updated and the window told of the document before the clicks, since they
    // find their targets through the document's row positions.
    Window()
    {
        w.show();
        w.backstageView()->hide();
        w.newDrawing();
        doc = w.activeDocument();
        // Gives "Task 1" on 3 June 2024, "Task 2" on 4 June and "Task 3" on 5 June.
        for (int i = 0; i < 3; ++i)
            addTask(*doc, QStringLiteral("Task %1").arg(i + 1), QDateTime(QDate(2024, 6, 3 + i), QTime(0, 0)), 1);
        doc->taskCollection->updateTaskCollection();
        w.activeDocChanged(doc);
        selectAll();
    }
    // Clicks halfway down the row, 60 pixels right of the first column's left edge. A row from 30
    // to 54 is hit at y 42. No scroll offset is added here, so the row should be in view.
    void click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        GtTreeView *grid = w.treeView();
        const VLRowIndex &rows = doc->rowIndex();
        const QPoint pos(int(grid->columnX(0) + 60), int((rows.rowTop(row) + rows.rowBottom(row)) / 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, pos);
    }
    // The plain click comes first and starts a new selection at row 0; the two Ctrl clicks then
    // extend it. That order lets a test call this again when all rows are already selected.
    void selectAll()
    {
        click(0);
        click(1, Qt::ControlModifier);
        click(2, Qt::ControlModifier);
    }
    // Matches the whole text and returns null if there is none. Callers use the result unchecked,
    // so they must pass one of the texts listed in groupControls.
    QToolButton *button(const QString &text) const
    {
        for (QToolButton *b : w.fontButtons()) {
            if (b->text() == text)
                return b;
        }
        return nullptr;
    }
};

// One family name per task in list order, so a comparison checks both the values and the number of
// tasks.
QStringList families(const VLDocument *doc)
{
    QStringList names;
    for (const VLTaskInfo *task : doc->taskInfoList)
        names << task->font.family();
    return names;
}
} // namespace

// The Home tab's font group: live preview, one "Modify" step per click, guarded sizes, the
// wheel of the family box, and the Insert Hyperlink command.
class tst_FormatFont : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void groupControls();
    void hoverThenLeaveChangesNothing();
    void familyOnThreeRowsIsOneModifyStep();
    void familyWithoutSelectionRecordsNothing();
    void badSizesChangeNothing_data();
    void badSizesChangeNothing();
    void plusFromLastListedSize();
    void boldTogglesWeight();
    void wheelNeedsFocus();
    void popupReportsHoverAndLeave();
    void insertHyperlinkShowsColumn();
    void insertHyperlinkWithoutTaskShowsNothing();
};

void tst_FormatFont::initTestCase()
{
    // Installed before any window exists, so the widgets are created under the ribbon style.
    // QApplication owns it from here on.
    QApplication::setStyle(new VlRibbon::RibbonStyle);
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraProject"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    VLDocument::s_config.load(QStringLiteral("settings.xml"));
}

void tst_FormatFont::groupControls()
{
    Window win;
    QStringList texts;
    QStringList tips;
    for (QToolButton *b : win.w.fontButtons()) {
        texts << b->text();
        tips << b->toolTip();
        // Expected to be enabled because the fixture has already selected the tasks.
        QVERIFY(b->isEnabled());
    }
    // The order matters too: index 4 below relies on Underline being the fifth button.
    QCOMPARE(texts, QStringList({"Plus", "Minus", "Bold", "Italic", "Underline", "Strikethrough"}));
    QCOMPARE(tips.at(4), QStringLiteral("Underline the selected text."));
    QCOMPARE(win.w.fontFamilyBox()->size(), QSize(100, 23));
    QVERIFY(win.w.fontSizeBox()->isEditable());
    QCOMPARE(win.w.fontSizeBox()->itemText(0), QString::number(QFontDatabase::standardSizes().first()));
}

// Walks from a size preview to a family preview and then to none, checking that only the drawing
// changes on the way.
void tst_FormatFont::hoverThenLeaveChangesNothing()
{
    Window win;
    QCOMPARE(win.w.treeView()->selectedRows().size(), 3);
    const QString before = TestSupport::documentState(*win.doc);
    const QStringList undo = win.doc->actionManager.undoActionNames();
    // A pixel copy of the grid without a preview. It must differ while the size is previewed and
    // match exactly after the leave signal.
    const QImage plain = win.w.treeView()->viewport()->grab().toImage();
    const int big = win.w.fontSizeBox()->findText(QStringLiteral("36"));
    QVERIFY(big >= 0);
    // Emitted by hand, so the popup need not be open. Preview mode is 2 for a size, 1 for a family
    // and 0 for none.
    emit win.w.fontSizeBox()->itemHovered(big);
    QCOMPARE(win.w.treeView()->previewMode(), 2);
    QVERIFY(win.w.treeView()->viewport()->grab().toImage() != plain);
    // Replaces the size preview without a leave signal in between, so the mode goes straight from
    // 2 to 1. The last family in the list is used.
    emit win.w.fontFamilyBox()->itemHovered(win.w.fontFamilyBox()->count() - 1);
    QCOMPARE(win.w.treeView()->previewMode(), 1);
    QCOMPARE(win.w.treeView()->previewFont().family(),
             win.w.fontFamilyBox()->itemText(win.w.fontFamilyBox()->count() - 1));
    emit win.w.fontFamilyBox()->leavePupop();
    QCOMPARE(win.w.treeView()->previewMode(), 0);
    QCOMPARE(win.w.treeView()->viewport()->grab().toImage(), plain);
    QCOMPARE(TestSupport::documentState(*win.doc), before);
    QCOMPARE(win.doc->actionManager.undoActionNames(), undo);
}

void tst_FormatFont::familyOnThreeRowsIsOneModifyStep()
{
    Window win;
    QCOMPARE(win.w.treeView()->selectedRows().size(), 3);
    const QString family = QStringLiteral("DejaVu Serif");
    // findText gives -1 for a missing entry, so the test stops here if the font is not installed.
    QVERIFY(win.w.fontFamilyBox()->findText(family) >= 0);
    // Leaves a size preview active on purpose: activating a family must end it as well as apply
    // the font.
    emit win.w.fontSizeBox()->itemHovered(0);
    emit win.w.fontFamilyBox()->textActivated(family);
    QCOMPARE(win.w.treeView()->previewMode(), 0);
    QCOMPARE(families(win.doc), QStringList({family, family, family}));
    QCOMPARE(win.doc->actionManager.undoActionNames(), QStringList{"Modify"});
    win.doc->actionManager.undo(1);
    // After the undo the family must be gone from all rows, unless it is also the application's
    // default font, in which case the restored fonts may rightly carry the same name.
    QVERIFY(!families(win.doc).contains(family) || QFont().family() == family);
}

// With no rows selected there is nothing to change, so choosing a family must not leave an empty
// step in the undo list.
void tst_FormatFont::familyWithoutSelectionRecordsNothing()
{
    Window win;
    win.w.treeView()->setSelectedRows({});
    emit win.w.fontFamilyBox()->textActivated(win.w.fontFamilyBox()->itemText(0));
    QVERIFY(win.doc->actionManager.undoActionNames().isEmpty());
}

// Texts that give no usable point size: not a number, zero, below zero and nothing at all.
void tst_FormatFont::badSizesChangeNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("word") << QStringLiteral("big");
    QTest::newRow("zero") << QStringLiteral("0");
    QTest::newRow("negative") << QStringLiteral("-4");
    QTest::newRow("empty") << QString();
}

void tst_FormatFont::badSizesChangeNothing()
{
    QFETCH(QString, typed);
    Window win;
    const QString before = TestSupport::documentState(*win.doc);
    // setCurrentText does not emit textActivated, so the signal is sent separately to stand for
    // the user confirming the entry.
    win.w.fontSizeBox()->setCurrentText(typed);
    emit win.w.fontSizeBox()->textActivated(typed);
    QCOMPARE(TestSupport::documentState(*win.doc), before);
    QVERIFY(win.doc->actionManager.undoActionNames().isEmpty());
    // Minus from 1 writes 0 into the box and applies nothing.
    win.w.fontSizeBox()->setCurrentText(QStringLiteral("1"));
    win.button(QStringLiteral("Minus"))->click();
    // The box shows the computed 1 - 1 = 0, but zero is refused as a size, so no undo step
    // appears.
    QCOMPARE(win.w.fontSizeBox()->currentText(), QStringLiteral("0"));
    QVERIFY(win.doc->actionManager.undoActionNames().isEmpty());
}

void tst_FormatFont::plusFromLastListedSize()
{
    Window win;
    win.w.fontSizeBox()->setCurrentText(QStringLiteral("72"));
    win.button(QStringLiteral("Plus"))->click();
    // Plus adds one to the number in the box and does not pick from the list: 72 becomes 73.
    QCOMPARE(win.w.fontSizeBox()->currentText(), QStringLiteral("73"));
    // The new size is shown as edited text only; it must not be added as a list entry.
    QCOMPARE(win.w.fontSizeBox()->findText(QStringLiteral("73")), -1);
    // Row 1 stands for the whole selection; the single "Modify" entry below covers all three rows.
    QCOMPARE(win.doc->taskInfoList.at(1)->font.pointSize(), 73);
    QCOMPARE(win.doc->actionManager.undoActionNames(), QStringList{"Modify"});
}

void tst_FormatFont::boldTogglesWeight()
{
    Window win;
    QToolButton *bold = win.button(QStringLiteral("Bold"));
    bold->click();
    // 75 and 50 are the values of QFont::Bold and QFont::Normal on Qt's 0 to 99 weight scale.
    QCOMPARE(win.doc->taskInfoList.at(2)->font.weight(), 75);
    // Selecting again must set the button from the tasks' fonts. It has to show as checked, so
    // that the next click takes bold off.
    win.selectAll();
    QVERIFY(bold->isChecked());
    bold->click();
    QCOMPARE(win.doc->taskInfoList.at(2)->font.weight(), 50);
    // Each click is a step of its own, so on and off give two entries and do not cancel out.
    QCOMPARE(win.doc->actionManager.undoActionNames().size(), 2);
}

void tst_FormatFont::wheelNeedsFocus()
{
    VLFontComboBox box;
    // The wheel step from index 0 to 1 needs at least two families.
    QVERIFY(box.count() > 1);
    box.setCurrentIndex(0);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Showing the window gave it the focus; the pointer passing by takes it away.
    QEvent passed(QEvent::Leave);
    // sendEvent delivers at once, so the effect can be checked on the next line and the event may
    // live on the stack.
    QApplication::sendEvent(&box, &passed);
    QVERIFY(!box.isWheelAllowed());
    // One wheel notch towards the user: an angle delta of -120, which moves a combo box to the
    // next entry.
    auto wheel = [&box] {
        QWheelEvent event(QPointF(10, 10), box.mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&box, &event);
    };
    // Without focus the notch must be ignored, so that scrolling past the box does not change the
    // font.
    wheel();
    QCOMPARE(box.currentIndex(), 0);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(&box, &focusIn);
    QVERIFY(box.isWheelAllowed());
    wheel();
    QCOMPARE(box.currentIndex(), 1);
    // Leaving takes the permission away again even though no FocusOut was sent, so the last notch
    // keeps index 1.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&box, &leave);
    QVERIFY(!box.isWheelAllowed());
    wheel();
    QCOMPARE(box.currentIndex(), 1);
}

void tst_FormatFont::popupReportsHoverAndLeave()
{
    VLFontComboBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy hovered(&box, &VLFontComboBox::itemHovered);
    QSignalSpy left(&box, &VLFontComboBox::leavePupop);
    box.showPopup();
    QAbstractItemView *list = box.view();
    // The popup may appear with a delay, so its visibility is polled before any row position is
    // read.
    QTRY_VERIFY(list->isVisible());
    // Brings rows 0 and 1 into view, so that their rectangles lie inside the viewport and the
    // mouse moves hit them.
    list->scrollToTop();
    for (int row = 0; row < 2; ++row) {
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // Item views take mouse events on their viewport, not on the view itself, so the moves are
        // sent there in viewport coordinates.
        QApplication::sendEvent(list->viewport(), &move);
    }
    QTRY_COMPARE(hovered.count(), 2);
    // The second signal must carry the row under the second mouse position, which is looked up
    // again from the same point.
    QCOMPARE(hovered.at(1).at(0).toInt(), list->indexAt(list->visualRect(list->model()->index(1, 0)).center()).row());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list, &leave);
    QCOMPARE(left.count(), 1);
    box.hidePopup();
}

void tst_FormatFont::insertHyperlinkShowsColumn()
{
    Window win;
    RowColumnData::ColumnData *column = win.doc->rowColumnData->getColumnDataByName(QStringLiteral("Hyperlinks"));
    QVERIFY(column);
    // Hidden first, so that the later check proves the command brought the column back.
    column->isHide = true;
    // The key below reaches the window only when it is active; waiting for that runs the event
    // loop, so it comes before the timer that answers the dialog.
    QApplication::setActiveWindow(&win.w);
    QVERIFY(QTest::qWaitForWindowActive(&win.w));
    // The fixture's clicks have made a task active; the command needs one, as the last test shows.
    QVERIFY(win.doc->taskCollection->activeTask);
    QString title;
    // The dialog blocks the key press until it closes, so the answer is queued beforehand and runs
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [&title] {
        auto *page = qobject_cast<HyperLinkPage *>(QApplication::activeModalWidget());
        // With no such dialog open, title stays empty and the comparison with "Hyperlink" below
        // fails.
        if (!page)
            return;
        title = page->title();
        page->kindList()->setCurrentCell(2, 0);
        page->addressEdit()->setText(QStringLiteral("https://example.org"));
        page->okButton()->click();
    });
    QCOMPARE(TestSupport::pressCommand(win.w, CommandId::InsertHyperlink, TestSupport::Press::Key), QString());
    QCOMPARE(title, QStringLiteral("Hyperlink"));
    QVERIFY(!column->isHide);
    QCOMPARE(win.doc->actionManager.undoActionNames().first(), QStringLiteral("Edit Hyperlink"));
    QCOMPARE(win.doc->taskCollection->activeTask->hyperlinkSheet.count(), 1);
}

// Clears the active task while the rows remain selected, so it is the missing task and not an
// empty selection that must keep the dialog away.
void tst_FormatFont::insertHyperlinkWithoutTaskShowsNothing()
{
    Window win;
    win.doc->taskCollection->activeTask = nullptr;
    bool shown = false;
    // Closes whatever modal window it finds, so an unexpected dialog fails the test and does not
    // hang it.
    QTimer::singleShot(0, [&shown] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    win.w.insertHyperlink();
    // If no dialog ran an event loop, the timer is still waiting. It has to fire here, both to
    // make the check meaningful and because it refers to a local variable.
    QCoreApplication::processEvents();
    QVERIFY(!shown);
}

QTEST_MAIN(tst_FormatFont)
#include "tst_formatfont.moc"
