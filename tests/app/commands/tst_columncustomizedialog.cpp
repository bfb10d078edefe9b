/*
 * Drives the column manager dialog as a user would, by clicks or by calling its slots, and then
 * compares the dialog's list with the columns behind it. For the task sheet, OK changes the
 * document's grid in one undo step. For the resource table it changes the view's heads and leaves
 * the document alone. The helpers write each list of columns as titles, with a hyphen before a
 * hidden one, so that the dialog, the grid and the table can be compared in the same notation.
 * Clicks need a window that is already on screen, whereas direct slot calls do not.
 */
#include "actionmanager.h"
#include "columncustomizedialog.h"
#include "customtable.h"
#include "headitem.h"
#include "resourcetableview.h"
#include "rowcolumndata.h"
#include "tablerow.h"
#include "testsupport.h"
#include "vldocument.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QtTest>

namespace {
// Reads the entries from top to bottom. A checked entry is a shown column: "Start" is shown,
// "-Start" is hidden.
QStringList rowTexts(const ColumnCustomizeDialog &dialog)
{
    QStringList texts;
    for (int row = 0; row < dialog.columnTable()->rowCount(); ++row) {
        const QTableWidgetItem *item = dialog.columnTable()->item(row, 0);
        texts.append(item->checkState() == Qt::Checked ? item->text() : QLatin1Char('-') + item->text());
    }
    return texts;
}

QStringList headTitles(const CustomTable *table)
{
    QStringList texts;
    for (const HeadItem *head : table->headItems)
        texts.append(head->hidden ? QLatin1Char('-') + head->title : head->title);
    return texts;
}

// Unlike the dialog's list, this one includes the first column, "ID", so its entries stand one
// place further down than the dialog's rows.
QStringList gridColumns(const VLDocument &doc)
{
    QStringList texts;
    for (const RowColumnData::ColumnData *column : doc.rowColumnData->columnDataList)
        texts.append(column->isHide ? QLatin1Char('-') + column->title : column->title);
    return texts;
}

// Gives -1 for a title that is not listed. Tests look rows up again by title after a move, since
// the row numbers have changed by then.
int rowOf(const ColumnCustomizeDialog &dialog, const QString &title)
{
    for (int row = 0; row < dialog.columnTable()->rowCount(); ++row) {
        if (dialog.columnTable()->item(row, 0)->text() == title)
            return row;
    }
    return -1;
}

// Where a user clicks: on an entry's text, or on its check box.
QPoint textPoint(const QTableWidget *table, int row)
{
    // The point lies 40 pixels right of the entry's middle, away from the check box at its start,
    // so the click selects the row without toggling it.
    return table->visualItemRect(table->item(row, 0)).center() + QPoint(40, 0);
}

QPoint checkPoint(QTableWidget *table, int row)
{
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.rect = table->visualItemRect(table->item(row, 0));
    // Without this flag the style assumes there is no check box and gives no usable rectangle for
    // it.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table).center();
}

void click(QTableWidget *table, const QPoint &point)
{
    // The item rectangles are in viewport coordinates, and the viewport is also the widget that
    // receives the mouse events of an item view.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, point);
}

// A plan of two tasks, its grid as a new document has it: the first eight columns shown.
void buildPlan(VLDocument &doc)
{
    TestSupport::addTask(doc, QStringLiteral("Dig"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 2);
    TestSupport::addTask(doc, QStringLiteral("Pour"), QDateTime(QDate(2024, 6, 5), QTime(0, 0)), 1);
    // Adding the tasks counts as a change. Clearing the flag lets a test see whether the dialog
    // itself modified the plan.
    doc.isModified = false;
}
} // namespace

// The column manager of the task sheet (one undo step) and of the resource table (view state).
class tst_ColumnCustomizeDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void taskSheetListsAllButFirst();
    void selectButtonsAtStart_data();
    void selectButtonsAtStart();
    void clickedRowSetsMoveButtons();
    void hideAndMoveIsOneUndoStep();
    void okWithoutChange_data();
    void okWithoutChange();
    void cancelChangesNothing();
    void withoutDocumentShowsTitleOnly();
    void resourceTableListsEveryHead();
    void resourceReorder_data();
    void resourceReorder();
    void resourceDeselectAllGivesWidthZero();
    void resourceSelectAllLaysColumnsSideBySide();
};

void tst_ColumnCustomizeDialog::initTestCase()
{
    // Runs once before all cases, because they create documents and read the static names of the
    // resource columns.
    TestSupport::initLibrary();
    ResourceTableView::initNames();
}

void tst_ColumnCustomizeDialog::taskSheetListsAllButFirst()
{
    VLDocument doc;
    ColumnCustomizeDialog dialog(ColumnCustomizeDialog::TaskColumns, &doc, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Manage Column"));
    QCOMPARE(dialog.height(), 400);
    // The first column cannot be managed, so the dialog has one row less than the grid has columns
    // and "ID" is not found in it.
    QCOMPARE(dialog.columnTable()->rowCount(), doc.rowColumnData->columnDataList.size() - 1);
    // Of the eight columns a new grid shows, the dialog lists seven, since "ID" is left out.
    // "Hyperlinks" is thus the first unchecked entry.
    QCOMPARE(rowTexts(dialog).mid(0, 8),
             (QStringList{"Task", "Start", "Finish", "Duration", "Progress", "Priority", "Resources", "-Hyperlinks"}));
    QCOMPARE(rowOf(dialog, "ID"), -1);
    // No row is current yet, so there is nothing to move in either direction.
    QVERIFY(!dialog.moveUpButton()->isEnabled());
    QVERIFY(!dialog.moveDownButton()->isEnabled());
    // -1 stands for no change so far.
    QCOMPARE(dialog.undoKind(), -1);
}

void tst_ColumnCustomizeDialog::selectButtonsAtStart_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<bool>("deselectAll");
    // The counts include the "ID" column that the dialog does not list. With 24 shown every entry
    // is checked, with 1 none is, and with 8 seven are, so both buttons have something to do.
    QTest::newRow("all shown") << 24 << false << true;
    QTest::newRow("only the first") << 1 << true << false;
    QTest::newRow("some") << 8 << true << true;
}

void tst_ColumnCustomizeDialog::selectButtonsAtStart()
{
    QFETCH(int, shown);
    QFETCH(bool, selectAll);
    QFETCH(bool, deselectAll);
    VLDocument doc;
    // Shows the first columns up to the row's count and hides the rest. This has to come before
    // the dialog is built, because the dialog reads the states when it opens.
    for (int i = 0; i < doc.rowColumnData->columnDataList.size(); ++i)
        doc.rowColumnData->columnDataList.at(i)->isHide = i >= shown;
    ColumnCustomizeDialog dialog(ColumnCustomizeDialog::TaskColumns, &doc, nullptr);
    QCOMPARE(dialog.selectAllButton()->isEnabled(), selectAll);
    QCOMPARE(dialog.deselectAllButton()->isEnabled(), deselectAll);
}

void tst_ColumnCustomizeDialog::clickedRowSetsMoveButtons()
{
    VLDocument doc;
    ColumnCustomizeDialog dialog(ColumnCustomizeDialog::TaskColumns, &doc, nullptr);
    dialog.show();
    // Row positions are reliable, and clicks reach the table, only after the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget *table = dialog.columnTable();
    click(table, textPoint(table, 0));
    QCOMPARE(table->currentRow(), 0);
    QVERIFY(!dialog.moveUpButton()->isEnabled());
    QVERIFY(dialog.moveDownButton()->isEnabled());
    const int last = table->rowCount() - 1;
    // The last row may lie below the visible part, and a click there would miss the viewport. The
    // point is computed after scrolling, because the item rectangles move with it.
    table->scrollToBottom();
    click(table, textPoint(table, last));
    QCOMPARE(table->currentRow(), last);
    QVERIFY(dialog.moveUpButton()->isEnabled());
    QVERIFY(!dialog.moveDownButton()->isEnabled());
    // Moving down onto the last row disables Move Down and leaves Move Up on.
    click(table, textPoint(table, last - 1));
    QTest::mouseClick(dialog.moveDownButton(), Qt::LeftButton);
    // The selection follows the moved entry, so another click on the button would move the same
    // entry again.
    QCOMPARE(table->currentRow(), last);
    QVERIFY(!dialog.moveDownButton()->isEnabled());
    QVERIFY(dialog.moveUpButton()->isEnabled());
}

void tst_ColumnCustomizeDialog::hideAndMoveIsOneUndoStep()
{
    VLDocument doc;
    buildPlan(doc);
    // The whole state is recorded as text so that undo can be checked against everything in the
    // document, not just the columns.
    const QString before = TestSupport::documentState(doc);
    const QStringList columnsBefore = gridColumns(doc);
    const int steps = doc.actionManager.m_undoActions.size();
    {
        ColumnCustomizeDialog dialog(ColumnCustomizeDialog::TaskColumns, &doc, nullptr);
        QSignalSpy applied(&dialog, &ColumnCustomizeDialog::columnsApplied);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTableWidget *table = dialog.columnTable();
        // Uncheck Start by its box, then move Duration up past Finish.
        click(table, checkPoint(table, rowOf(dialog, "Start")));
        QCOMPARE(table->item(rowOf(dialog, "Start"), 0)->checkState(), Qt::Unchecked);
        // Hiding alone gives kind 19. Once an entry has moved as well, the kind becomes 20, so the
        // move names the step that holds both changes.
        QCOMPARE(dialog.undoKind(), 19);
        click(table, textPoint(table, rowOf(dialog, "Duration")));
        QTest::mouseClick(dialog.moveUpButton(), Qt::LeftButton);
        QCOMPARE(dialog.undoKind(), 20);
        // Start keeps its place although it is hidden. Duration has changed places with Finish.
        QCOMPARE(rowTexts(dialog).mid(0, 4), (QStringList{"Task", "-Start", "Duration", "Finish"}));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Both edits are announced together, by one signal on OK.
        QCOMPARE(applied.count(), 1);
    }
    // The document holds the dialog's records after the dialog is gone.
    QCOMPARE(gridColumns(doc).mid(0, 5), (QStringList{"ID", "Task", "-Start", "Duration", "Finish"}));
    QVERIFY(doc.isModified);
    // One step for hiding and moving together, so a single undo takes both back.
    QCOMPARE(doc.actionManager.m_undoActions.size(), steps + 1);
    QCOMPARE(doc.actionManager.undoActionNames().first(), QStringLiteral("Column Move"));
    doc.actionManager.undo(1);
    QCOMPARE(gridColumns(doc), columnsBefore);
    QCOMPARE(TestSupport::documentState(doc), before);
    // Redo has to bring back the hidden state and the order alike, after the dialog that made them
    // is gone.
    doc.actionManager.redo();
    QCOMPARE(gridColumns(doc).mid(0, 5), (QStringList{"ID", "Task", "-Start", "Duration", "Finish"}));
}

void tst_ColumnCustomizeDialog::okWithoutChange_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("untouched") << "untouched";
    QTest::newRow("entry clicked") << "clicked";
    // These two rows do change the list but bring it back to where it began. OK must compare the
    // result with the start, since a flag set by any edit would report a change here.
    QTest::newRow("unchecked and checked again") << "twice";
    QTest::newRow("moved down and up again") << "moved";
}

void tst_ColumnCustomizeDialog::okWithoutChange()
{
    QFETCH(QString, how);
    VLDocument doc;
    buildPlan(doc);
    const QString before = TestSupport::documentState(doc);
    ColumnCustomizeDialog dialog(ColumnCustomizeDialog::TaskColumns, &doc, nullptr);
    QSignalSpy applied(&dialog, &ColumnCustomizeDialog::columnsApplied);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget *table = dialog.columnTable();
    if (how == QLatin1String("clicked")) {
        // Row 2 is "Finish". A click on its text selects it and leaves its check box alone.
        click(table, textPoint(table, 2));
    } else if (how == QLatin1String("twice")) {
        click(table, checkPoint(table, 2));
        click(table, checkPoint(table, 2));
    } else if (how == QLatin1String("moved")) {
        click(table, textPoint(table, 2));
        // The selection moves along to row 3, so the move up that follows takes the same entry
        // back to row 2.
        dialog.onMoveDown();
        dialog.onMoveUp();
    }
    dialog.onOk();
    // The dialog closes as accepted even though nothing had to be applied.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!doc.isModified);
    // An undo step that changes nothing would puzzle the user, so none is recorded and no signal
    // is sent.
    QVERIFY(doc.actionManager.m_undoActions.isEmpty());
    QCOMPARE(applied.count(), 0);
    QCOMPARE(TestSupport::documentState(doc), before);
}

void tst_ColumnCustomizeDialog::cancelChangesNothing()
{
    VLDocument doc;
    buildPlan(doc);
    const QStringList columns = gridColumns(doc);
    ColumnCustomizeDialog dialog(ColumnCustomizeDialog::TaskColumns, &doc, nullptr);
    // Hides and moves entries in the dialog before it is cancelled. The grid stays as it was,
    // because edits reach the document only through OK.
    dialog.onDeselectAll();
    dialog.columnTable()->setCurrentCell(3, 0);
    dialog.onMoveUp();
    dialog.onCancel();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(gridColumns(doc), columns);
    QVERIFY(!doc.isModified);
    QVERIFY(doc.actionManager.m_undoActions.isEmpty());
}

void tst_ColumnCustomizeDialog::withoutDocumentShowsTitleOnly()
{
    ColumnCustomizeDialog tasks(ColumnCustomizeDialog::TaskColumns, nullptr, nullptr);
    QCOMPARE(tasks.windowTitle(), QStringLiteral("Manage Column"));
    // Without a document there is nothing to list, so the table and the buttons are not created.
    // Code that uses these accessors has to expect null here.
    QVERIFY(!tasks.columnTable());
    QVERIFY(!tasks.okButton());
    // OK can still be called as a slot. Without a table it neither fails nor accepts the dialog.
    tasks.onOk();
    QCOMPARE(tasks.result(), int(QDialog::Rejected));
    ColumnCustomizeDialog resources(ColumnCustomizeDialog::ResourceColumns, nullptr, nullptr);
    // For resource columns it is the view that is required; a missing view has the same effect as
    // a missing document above.
    QVERIFY(!resources.columnTable());
}

void tst_ColumnCustomizeDialog::resourceTableListsEveryHead()
{
    ResourceTableView view;
    // The document may be null here, because the columns come from the view.
    ColumnCustomizeDialog dialog(ColumnCustomizeDialog::ResourceColumns, nullptr, &view);
    // Unlike the task sheet, no column is left out: the first head is listed in row 0.
    QCOMPARE(dialog.columnTable()->rowCount(), int(ResourceTableView::ColCount));
    int checked = 0;
    for (int row = 0; row < dialog.columnTable()->rowCount(); ++row)
        checked += dialog.columnTable()->item(row, 0)->checkState() == Qt::Checked;
    QCOMPARE(checked, 6);
    QVERIFY(dialog.selectAllButton()->isEnabled());
    QVERIFY(dialog.deselectAllButton()->isEnabled());
    QCOMPARE(dialog.columnTable()->item(0, 0)->text(), ResourceTableView::s_leftResViewNames.value(0));
}

void tst_ColumnCustomizeDialog::resourceReorder_data()
{
    QTest::addColumn<QStringList>("heads");
    // Each step: the row to pick, then "up" or "down".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("order");
    // From A, -B, C the step "2 up" gives A, C, -B and "1 up" then gives C, A, -B. The hidden
    // state travels with its column.
    QTest::newRow("C, A, B") << QStringList{"A", "-B", "C"} << QStringList{"2 up", "1 up"}
                             << QStringList{"C", "A", "-B"};
    // Three steps carry A to the end (B, -C, D, A), two carry B behind D (-C, D, B, A), and the
    // last one swaps -C and D.
    QTest::newRow("reversed") << QStringList{"A", "B", "-C", "D"}
                              << QStringList{"0 down", "1 down", "2 down", "0 down", "1 down", "0 down"}
                              << QStringList{"D", "-C", "B", "A"};
    QTest::newRow("there and back") << QStringList{"A", "B", "C"} << QStringList{"0 down", "1 up"}
                                    << QStringList{"A", "B", "C"};
}

void tst_ColumnCustomizeDialog::resourceReorder()
{
    QFETCH(QStringList, heads);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, order);
    ResourceTableView view;
    QStringList names;
    for (const QString &head : heads)
        names.append(head.startsWith(QLatin1Char('-')) ? head.mid(1) : head);
    // Replaces the view's usual heads by the few of this row, so that the expected order stays
    // short.
    view.setDescribeAndNameList(QStringLiteral("Resources"), names);
    for (int i = 0; i < heads.size(); ++i)
        view.table()->headItems.at(i)->hidden = heads.at(i).startsWith(QLatin1Char('-'));
    // The dialog does not need a document for resource columns. One is passed here so that the end
    // of the test can show that it stays untouched.
    VLDocument doc;
    ColumnCustomizeDialog dialog(ColumnCustomizeDialog::ResourceColumns, &doc, &view);
    for (const QString &step : steps) {
        const QStringList parts = step.split(QLatin1Char(' '));
        // Each step picks its row afresh, so the numbers refer to the list as the earlier steps
        // have left it.
        dialog.columnTable()->setCurrentCell(parts.at(0).toInt(), 0);
        if (parts.at(1) == QLatin1String("up"))
            dialog.onMoveUp();
        else
            dialog.onMoveDown();
    }
    // The order is first checked in the dialog and then in the table, which tells a wrong move
    // from a wrong transfer on OK.
    QCOMPARE(rowTexts(dialog), order);
    dialog.onOk();
    QCOMPARE(headTitles(view.table()), order);
    // The shown heads lie side by side from 0; a head stands at its place in the list.
    double x = 0;
    for (int i = 0; i < view.table()->headItems.size(); ++i) {
        const HeadItem *head = view.table()->headItems.at(i);
        // Hidden heads are numbered as well. They take up no width, though, so the next shown head
        // starts where the last shown one ended.
        QCOMPARE(head->columnIndex, i);
        if (head->hidden)
            continue;
        QCOMPARE(head->x, x);
        x += head->width;
    }
    // The table is exactly as wide as its shown heads together.
    QCOMPARE(view.table()->width, x);
    // View state only: the document knows nothing of it.
    QVERIFY(!doc.isModified);
    QVERIFY(doc.actionManager.m_undoActions.isEmpty());
}

void tst_ColumnCustomizeDialog::resourceDeselectAllGivesWidthZero()
{
    VLDocument doc;
    buildPlan(doc);
    ResourceTableView view;
    view.setDocument(&doc);
    // Fills the table from the plan. The rows are needed because their widths have to follow the
    // heads too.
    view.updateResourceTableView();
    // Without any rows the last loop would check nothing and still pass.
    QVERIFY(!view.table()->rows.isEmpty());
    ColumnCustomizeDialog dialog(ColumnCustomizeDialog::ResourceColumns, nullptr, &view);
    dialog.onDeselectAll();
    // With nothing checked, only selecting is still possible.
    QVERIFY(dialog.selectAllButton()->isEnabled());
    QVERIFY(!dialog.deselectAllButton()->isEnabled());
    dialog.onOk();
    for (const HeadItem *head : view.table()->headItems)
        QVERIFY(head->hidden);
    // Hiding every column is allowed, and the table and its rows then shrink to nothing.
    QCOMPARE(view.table()->width, 0.0);
    for (const TableRow *row : view.table()->rows)
        QCOMPARE(row->width, 0.0);
}

void tst_ColumnCustomizeDialog::resourceSelectAllLaysColumnsSideBySide()
{
    ResourceTableView view;
    ColumnCustomizeDialog dialog(ColumnCustomizeDialog::ResourceColumns, nullptr, &view);
    // The list still has its first order, so the column's constant is also its row number.
    dialog.columnTable()->setCurrentCell(ResourceTableView::ColNotes, 0);
    dialog.onMoveUp();
    // Selecting all comes after the move on purpose: it must check the entries without putting
    // them back in their first order.
    dialog.onSelectAll();
    dialog.onOk();
    QCOMPARE(view.table()->headItems.size(), int(ResourceTableView::ColCount));
    // The notes column has gone up one place, so its title now stands at the index before its
    // constant.
    QCOMPARE(view.table()->headItems.at(ResourceTableView::ColNotes - 1)->title,
             ResourceTableView::s_leftResViewNames.value(ResourceTableView::ColNotes));
    double x = 0;
    for (const HeadItem *head : view.table()->headItems) {
        // No head is skipped this time, so each one starts where the one before it ends, and the
        // sum is the table's full width.
        QVERIFY(!head->hidden);
        QCOMPARE(head->x, x);
        x += head->width;
    }
    QCOMPARE(view.table()->width, x);
}

// Widgets need a QApplication, which this macro creates; the GUI-less variant would not be enough
// here.
QTEST_MAIN(tst_ColumnCustomizeDialog)
#include "tst_columncustomizedialog.moc"
