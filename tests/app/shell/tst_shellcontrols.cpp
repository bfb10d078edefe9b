/*
 * Drives the popup table, the size combo box, the scroll area, the tree item and the list style
 * sheet through real Qt objects and checks what a user or a connected slot would notice. Hover and
 * leave events are made by hand and sent straight to the widget, which handles them before the
 * call returns, so signal counts can be read at once. Where a result depends on real layout, the
 * window is shown and waited for first.
 */
#include "mainwindow.h"
#include "resourceitem.h"
#include "scrollarea.h"
#include "sizecombobox.h"
#include "tableview.h"
#include "vlversion.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

// The popup lists, the scroll area and the list style sheet, driven as a user would.
class tst_ShellControls : public QObject
{
    Q_OBJECT

private slots:
    void tableViewLooks_data();
    void tableViewLooks();
    void sizeBoxReportsHoverAndLeave();
    void scrollAreaSignals();
    void resourceItemStartsUnset();
    void listStyleSheet();
};

void tst_ShellControls::tableViewLooks_data()
{
    QTest::addColumn<bool>("big");
    QTest::addColumn<int>("rowHeight");
    QTest::newRow("big") << true << 23;
    QTest::newRow("small") << false << 20;
}

void tst_ShellControls::tableViewLooks()
{
    QFETCH(bool, big);
    QFETCH(int, rowHeight);
    TableView view(big);
    QCOMPARE(view.verticalHeader()->defaultSectionSize(), rowHeight);
    QVERIFY(view.horizontalHeader()->isHidden());
    QVERIFY(view.verticalHeader()->isHidden());
    QVERIFY(view.horizontalHeader()->stretchLastSection());
    QVERIFY(!view.horizontalHeader()->sectionsClickable());
    QCOMPARE(view.gridStyle(), Qt::NoPen);
    QSignalSpy left(&view, &TableView::leaveView);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    QCOMPARE(left.count(), 1);
}

void tst_ShellControls::sizeBoxReportsHoverAndLeave()
{
    SizeComboBox box;
    box.addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11")});
    box.resize(50, 23);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The cast gives null unless the box has put a TableView in as its popup view, and the rows
    // and the leave event below go through that view.
    auto *list = qobject_cast<TableView *>(box.view());
    QVERIFY(list);
    QSignalSpy hovered(&box, &SizeComboBox::itemHovered);
    QSignalSpy left(&box, &SizeComboBox::leavePupop);
    box.showPopup();
    // Row rectangles count only once the popup is on screen and laid out, so wait for it before
    // asking for them.
    QTRY_VERIFY(list->isVisible());
    for (int row = 0; row < box.count(); ++row) {
        // visualRect answers in viewport coordinates, so the move goes to the viewport and not to
        // the list itself.
        const QPoint pos = list->visualRect(list->model()->index(row, 0)).center();
        QMouseEvent move(QEvent::MouseMove, pos, list->viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
    }
    QCOMPARE(hovered.count(), 4);
    // The signal carries the row number, so the four moves must report 0, 1, 2, 3 in that order.
    for (int row = 0; row < 4; ++row)
        QCOMPARE(hovered.at(row).at(0).toInt(), row);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list, &leave);
    QCOMPARE(left.count(), 1);
    box.hidePopup();
}

namespace {
// Counts the mouse releases that reach the parent, which shows whether the area keeps the event or
// lets it through.
struct ReleaseCounter : QWidget
{
    int releases = 0;
    void mouseReleaseEvent(QMouseEvent *) override { ++releases; }
};
} // namespace

void tst_ShellControls::scrollAreaSignals()
{
    ReleaseCounter parent;
    auto *area = new ScrollArea(&parent);
    QCOMPARE(area->frameShape(), QFrame::NoFrame);
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    auto *content = new QLabel(QStringLiteral("Task"));
    // 50 by 20 fits into the 150 by 150 area, so no scroll bar is needed and scrollVisible carries
    // false.
    content->setFixedSize(50, 20);
    area->setWidget(content);
    parent.resize(200, 200);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // The spy starts after the first show, so the layout work of showing is not counted and the
    // resize alone must give one signal.
    QSignalSpy visible(area, &ScrollArea::scrollVisible);
    area->resize(150, 150);
    QCOMPARE(visible.count(), 1);
    QCOMPARE(visible.at(0).at(0).toBool(), false);

    QSignalSpy focus(area, &ScrollArea::areaFocus);
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(focus.count(), 1);
    QCOMPARE(parent.releases, 1); // the parent gets it too
}

void tst_ShellControls::resourceItemStartsUnset()
{
    QTreeWidget tree;
    auto *group = new ResourceItem(&tree, QTreeWidgetItem::UserType);
    auto *row = new ResourceItem(group, QTreeWidgetItem::UserType + 1);
    QCOMPARE(group->m_index, -1);
    QCOMPARE(group->m_kind, -1);
    QCOMPARE(row->type(), int(QTreeWidgetItem::UserType + 1));
    QCOMPARE(row->parent(), static_cast<QTreeWidgetItem *>(group));
    QCOMPARE(tree.topLevelItemCount(), 1);
}

void tst_ShellControls::listStyleSheet()
{
    const QString font = VLVersion::s_font.family();
    // The text is compared character for character, so the order of the rules and their spaces
    // count as well. The family comes from the shared font at run time, whatever fonts are
    // installed.
    const QString expected =
        QStringLiteral("QToolTip{font-family: ") + font + QStringLiteral("; color: #3c3c3c;}")
        + QStringLiteral("QHeaderView::section {color: #3c3c3c;}")
        + QStringLiteral("QListView{background-color:#ffffff; font-family: ") + font
        + QStringLiteral("; color: #3c3c3c;border-width: 1px; border-style: solid; border-color: #bebebe;}")
        + QStringLiteral("QListView:disabled{background-color:#ffffff; font-family: ") + font
        + QStringLiteral("; color: #3c3c3c;border-width: 1px; border-style: solid; border-color: #bebebe;}")
        + QStringLiteral("QListView::item{ background: #ffffff;color: #3c3c3c;}")
        + QStringLiteral("QListView::item:selected:active{ background: #afbedf;color: #3c3c3c;}")
        + QStringLiteral("QListView::item:selected:!active { background: #afbedf;color: #3c3c3c;}")
        + QStringLiteral("QListView::item:hover { background: #d8e1f2;color: #3c3c3c;}")
        + QStringLiteral("QListView::item:disabled { background: #ffffff;color: #565656;}");
    QCOMPARE(MainWindow::getStyleSheet(QStringLiteral("QListView"), QStringLiteral("1")), expected);
}

QTEST_MAIN(tst_ShellControls)
#include "tst_shellcontrols.moc"
