#include "timetable.h"

#include "unitutil.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTime>
#include <QToolTip>

namespace {
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}

// Without a frame the first column would have no left edge and look cut off: the first header
// section and the cells (paintEvent) get the header's line there, and the text keeps off it.
const char kTableStyle[] =
    "QTableWidget{border:none;}"
    "QTableWidget::item{border-left:1px solid transparent;border-top:1px solid transparent;padding-left:3px;}"
    "QTableWidget::item:hover{background:#d8e1f2;color:#3c3c3c;}"
    "QTableWidget::item:selected{background:#bdc1cc;color:#3c3c3c;}"
    "QHeaderView::section{background:rgb(241,241,241);border:1px solid #bebebe;"
    "border-left:1px solid transparent;}"
    "QHeaderView::section:first{border-left:1px solid #bebebe;}";
} // namespace

TimeTable::TimeTable(QWidget *parent)
    : QTableWidget(parent)
{
    horizontalHeader()->setFixedHeight(px(25));
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(px(23));
    verticalHeader()->setMinimumSectionSize(px(23));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setStyleSheet(QLatin1String(kTableStyle));
}

QString TimeTable::toolTipAt(const QPoint &pos) const
{
    // The position counts the header in; the row found there is one below the one meant.
    QTableWidgetItem *cell = itemAt(pos);
    if (!cell)
        return QString();
    QTableWidgetItem *meant = item(cell->row() - 1, cell->column());
    if (!meant)
        return QString();
    const QVariant value = meant->data(Qt::DisplayRole);
    const QTime time = value.toTime();
    if (time.isValid())
        return time.toString(QStringLiteral("hh:mm"));
    return value.toString();
}

bool TimeTable::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QString text = toolTipAt(help->pos());
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
}

void TimeTable::keyPressEvent(QKeyEvent *event)
{
    const int row = currentRow();
    const int column = currentColumn();
    switch (event->key()) {
    case Qt::Key_Up:
        if (row > 0)
            setCurrentCell(row - 1, column);
        break;
    case Qt::Key_Down:
        if (row >= 0 && row < rowCount() - 1)
            setCurrentCell(row + 1, column);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The Return that confirms a cell editor comes on here; it adds no row.
        if (state() != QAbstractItemView::EditingState)
            emit addRow();
        break;
    case Qt::Key_Delete:
        if (row >= 0)
            emit deleteRow();
        break;
    default:
        break;
    }
}

void TimeTable::paintEvent(QPaintEvent *event)
{
    QTableWidget::paintEvent(event);
    if (horizontalScrollBar()->value() != 0)
        return;
    QPainter painter(viewport());
    painter.setPen(QColor(0xbe, 0xbe, 0xbe));
    painter.drawLine(0, 0, 0, viewport()->height());
}
