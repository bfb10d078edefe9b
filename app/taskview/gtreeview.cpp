/*
 * Paints the task table straight onto the viewport and keeps its selection, active cell and scroll
 * offsets. Column edges come from a GtColumnLayout built when needed and row edges from the
 * document's row index; both are scene coordinates, turned into viewport ones by subtracting
 * m_hOffset and m_vOffset. The scroll bars feed those offsets through their slots. Clicks change
 * m_selectedRows, which must stay in ascending order because painting searches it, and
 * setClickMutiRowActive then copies the selection into the tasks' isActive flags. Most methods
 * return early until hasLayout() holds.
 */
#include "gtreeview.h"

#include "celldatetimeedit.h"
#include "custommenu.h"
#include "doublespinbox.h"
#include "menu.h"
#include "gtcelltext.h"
#include "gtcolumnlayout.h"
#include "officestyle.h"
#include "rowcolumndata.h"
#include "stepnotifier.h"
#include "roweditor.h"
#include "translatetext.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vlrowindex.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHelpEvent>
#include <QImageReader>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>
#include <QToolTip>

#include <algorithm>

// The grid's icons live in the task views' own resource file, linked into a static library.
static void initTaskViewResources()
{
    // This macro must be used outside any namespace, which is why the function stands apart from
    // the helpers below.
    Q_INIT_RESOURCE(taskview);
}

namespace {

// Cuts to whole pixels, so sizes round down: with a factor of 1.25, 14 becomes 17, not 17.5.
// Drawing and hit tests must both scale the same base numbers to agree.
double scaled(double pixels)
{
    return int(pixels * UnitUtil::dpiScale96());
}

double headerHeight()
{
    return scaled(40);
}

bool isDarkTheme()
{
    return VlRibbon::OfficeStyle::s_isOffice2013Dark;
}
} // namespace

// The fills and pens of one paint. They are built by colours() each time, so a change of theme
// needs only a repaint.
struct GtTreeView::Colours
{
    QColor selectionFill;
    QPen selectionPen;
    QColor gridColour;
    QPen gridPen;
    QPen textPen;
    QColor headerFill;
};

GtTreeView::GtTreeView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    initTaskViewResources();
    // The paths are kept in priority order, so priority p is found at index p - 1. The pictures
    // themselves are loaded at the first use.
    for (int priority = 1; priority <= 8; ++priority)
        m_priorityIcons.append(QStringLiteral(":/marks/image32/marks/%1.svg").arg(priority));
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setAcceptDrops(true);
    // The chart's vertical scroll bar drives this hidden one; the columns scroll on their own.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(int(scaled(20)));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &GtTreeView::horizontalBarSlot);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &GtTreeView::verticalBarSlot);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    createEditors();
    m_hyperlinkMenu = new CustomMenu(this);
    connect(m_hyperlinkMenu, &QMenu::triggered, this, &GtTreeView::hyperlinkMenu);
    connect(m_hyperlinkMenu, &QMenu::aboutToHide, this, &GtTreeView::hideMenu);
    connect(m_hyperlinkMenu, &QMenu::aboutToShow, this, [this]() { emit viewPortUpdateRequested(false); });
    createHeaderMenu();
}

GtTreeView::~GtTreeView()
{
    // Editors losing the focus while they are destroyed must not commit into a half-gone grid.
    m_edit = EditTarget();
    const QList<QWidget *> editors{m_dateTimeEdit, m_valueBox, m_priorityBox, m_textEdit, m_baselineEdit, m_calendar};
    for (QWidget *editor : editors)
        editor->disconnect(this);
    delete m_resourcesMenu;
}

// Setting the same document again renews the connection and the scroll range but keeps the
// selection, the active cell and the scroll position. Only a different pointer resets them.
void GtTreeView::setDocument(VLDocument *document)
{
    const bool changed = document != m_document;
    if (changed) {
        // An edit in progress belongs to the document it was opened on: it is dropped.
        m_edit = EditTarget();
        showOnlyOne(0);
    }
    m_document = document;
    // The document may be a new one at an old one's address: connected every time.
    disconnect(m_stepConnection);
    if (document)
        m_stepConnection = connect(document->actionManager.notifier(), &StepNotifier::stepApplied, this,
                                   [this](UndoKind, const QList<unsigned int> &, StepNotifier::Direction how) {
                                       // A freshly committed step leaves the editor open; the
                                       // other directions may have moved its task. Either way the
                                       // view is repainted.
                                       if (how != StepNotifier::Committed)
                                           dropStrandedEditor();
                                       viewport()->update();
                                   });
    if (changed) {
        // The marks hold IDs and positions of the former document. With the flag cleared, the next
        // setClickMutiRowActive resets every task of the new one.
        m_activeMarks.clear();
        m_activeMarksKnown = false;
        // This must come before clearSelMutiData, which reselects m_activeRow when it is not
        // negative and would carry the old document's row over.
        clearInterface();
        m_activeCellRect = QRectF();
        clearSelMutiData();
        horizontalScrollBar()->setValue(0);
    }
    // Needs m_document in place already, since the scroll range is measured from the new
    // document's columns.
    updateSceneWidth();
    viewport()->update();
}

// An undo or redo may take the open editor's task off its row (or out of the plan): the
// editor closes rather than stay on a row that shows another task.
void GtTreeView::dropStrandedEditor()
{
    if (m_edit.taskId == 0 || !isHaveBtnShow() || !m_document)
        return;
    // The row may still exist but show another task, so the comparison is by ID. A row without a
    // task closes the editor as well.
    const VLTaskInfo *shown = m_document->getTaskInfoByRow(m_activeRow);
    if (shown && shown->id == m_edit.taskId)
        return;
    // The target is cleared before the editor closes, so that losing the focus leaves it no task
    // to commit to.
    m_edit = EditTarget();
    showOnlyOne(0);
}

// The condition for touching rowColumnData: there may be a document that has no column layout.
bool GtTreeView::hasLayout() const
{
    return m_document && m_document->rowColumnData;
}

int GtTreeView::columnCount() const
{
    return hasLayout() ? m_document->rowColumnData->columnCount() : 0;
}

int GtTreeView::rowCount() const
{
    return hasLayout() ? m_document->rowIndex().rowCount() : 0;
}

// Gives the right edge of the column, not its left one, in scene coordinates without the scroll
// offset. An unknown index gives 0.
double GtTreeView::columnX(int i) const
{
    if (!hasLayout())
        return 0;
    const GtColumnLayout columns(m_document->rowColumnData);
    return columns.isValid(i) ? columns.at(i).right : 0;
}

double GtTreeView::columnWidth(int i) const
{
    if (!hasLayout())
        return 0;
    const GtColumnLayout columns(m_document->rowColumnData);
    return columns.isValid(i) ? columns.at(i).width() : 0;
}

// Takes a viewport x. With edge set it finds the column whose right border is within 2 pixels,
// otherwise the column under the position. For columns 0 to 40 and 40 to 140 without scrolling, x
// = 41 gives column 0 in both modes; x = 43 gives column 1 without edge and -1 with it. The first
// 2 pixels of the scene belong to no column.
int GtTreeView::columnFromPos(double x, bool edge) const
{
    if (!hasLayout() || x + m_hOffset <= 2)
        return -1;
    const GtColumnLayout columns(m_document->rowColumnData);
    for (int i = 0; i < columns.count(); ++i) {
        const double left = columns.at(i).left - m_hOffset;
        const double right = columns.at(i).right - m_hOffset;
        if (edge ? (right - 2 < x && x < right + 2) : (left + 2 < x && x <= right + 2))
            return i;
    }
    return -1;
}

// Changes the width in the document's own column record, and only ever upwards: a wider column set
// by the user is kept.
void GtTreeView::fitIdColumn()
{
    if (!hasLayout())
        return;
    RowColumnData::ColumnData *record = m_document->rowColumnData->columnOfKind(RowColumnData::ColId);
    if (!record)
        return;
    // The largest ID is the task count; the widest of the grid's and the cells' fonts measures it.
    const QString largest = QString::number(qMax(1, m_document->taskInfoList.size()));
    // Both fonts are measured in case the cells use a larger one than the grid. The last task's
    // font stands for the cells, so the other tasks' fonts are not looked at.
    int advance = fontMetrics().horizontalAdvance(largest);
    if (!m_document->taskInfoList.isEmpty())
        advance = qMax(advance, QFontMetrics(m_document->taskInfoList.last()->font).horizontalAdvance(largest));
    const double needed = advance + scaled(12);
    if (record->width < needed)
        record->width = needed;
}

// The ID column is fitted first because its width counts in the scene width.
void GtTreeView::updateSceneWidth()
{
    fitIdColumn();
    const int viewWidth = viewport()->width();
    int sceneWidth = viewWidth;
    if (hasLayout())
        sceneWidth = qMax(int(GtColumnLayout(m_document->rowColumnData).right() + scaled(30)), viewWidth);
    horizontalScrollBar()->setPageStep(viewWidth);
    // With columns ending at 800, a margin of 30 and a view of 500, the range is 0 to 330. When
    // everything fits, both ends are 0. Shrinking the range can lower the bar's value, which
    // reaches m_hOffset through horizontalBarSlot.
    horizontalScrollBar()->setRange(0, sceneWidth - viewWidth);
}

// Repaints one task's row only. The ID leads to a list position and that to a row; a task without
// a visible row needs no repaint.
void GtTreeView::updateViewRow(VLTaskInfo *task)
{
    if (!task || !hasLayout())
        return;
    const VLRowIndex &rows = m_document->rowIndex();
    const int row = rows.rowOfPos(rows.posOfId(task->id));
    if (row < 0)
        return;
    const double right = GtColumnLayout(m_document->rowColumnData).right() - m_hOffset;
    // The rectangle reaches one pixel above and below the row to take in its border lines, and is
    // rounded outwards to whole pixels.
    viewport()->update(QRectF(-3, rows.rowTop(row) - m_vOffset - 1, right + 3, rows.rowHeight(row) + 2).toAlignedRect());
}

QString GtTreeView::getElidedText(const QString &text, int width) const
{
    return elided(text, width, fontMetrics());
}

// Keeps a margin of 12 scaled pixels in the width. The metrics should be those of the font the
// text is drawn in, or the cut falls in the wrong place.
QString GtTreeView::elided(const QString &text, int width, const QFontMetrics &metrics) const
{
    const int room = width - int(scaled(12));
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    return metrics.elidedText(text, Qt::ElideRight, room);
}

// At scale 1 a top-level task of level 1 is indented by 18 and a child of level 2 by 28. Painting
// and pressParentToggler both use this, so the box is hit where it is drawn.
double GtTreeView::taskIndent(const VLTaskInfo *task)
{
    if (!task)
        return 0;
    return task->level * scaled(task->parentId == 0 ? 18 : 14);
}

void GtTreeView::setPrintMode(bool printing, int deviceRatio)
{
    m_printing = printing;
    // At least 1, because printFont divides by it.
    m_printDevice = qMax(1, deviceRatio);
}

// Works on a copy, so the task's own font is unchanged. A 12 point font at a ratio of 4 becomes 3
// points; a font sized in pixels reports a point size of -1 and is left alone.
QFont GtTreeView::printFont(QFont font) const
{
    if (m_printing && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() / m_printDevice);
    return font;
}

// Reads the document's theme colours outside the dark theme, so it may be called only while a
// document is set.
GtTreeView::Colours GtTreeView::colours() const
{
    const bool dark = isDarkTheme();
    Colours c;
    c.selectionFill = dark ? QColor(60, 60, 60) : m_document->themeColor(VLDocument::SelectRowColor);
    c.selectionPen = QPen(dark ? QColor(Qt::white) : m_document->themeColor(VLDocument::SelectLineColor),
                          scaled(2), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    c.gridColour = dark ? QColor(190, 190, 190) : QColor(25, 50, 76);
    const double gridWidth = dark || m_printing ? 1.0 : 0.3;
    c.gridPen = QPen(c.gridColour, gridWidth, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    c.textPen = QPen(dark ? QColor(228, 228, 228) : QColor(30, 30, 30));
    c.headerFill = dark ? QColor(72, 70, 70) : QColor(241, 241, 241);
    return c;
}

void GtTreeView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QAbstractScrollArea::palette().color(QPalette::Base));
    if (m_document)
        drawTreeView(painter);
}

// The order is the stacking order. Selection fills go first so that lines and text stay readable
// on them; the header comes after the body to cover rows scrolled under it, and the guide line
// comes last so that it crosses the header too.
void GtTreeView::drawTreeView(QPainter &painter)
{
    if (!hasLayout())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const Colours colors = colours();
    const GtColumnLayout columns(m_document->rowColumnData);
    drawSelecRow(painter, colors, columns);
    drawSelecMutilRow(painter, colors);
    drawMoveSelecMutilRow(m_bandPressPos, m_bandCurrentPos, painter);
    drawBodyVerLine(painter, colors, columns);
    drawBodyHorLineAndColumnInfo(painter, colors, columns);
    drawSelectControlLine(painter, colors);
    drawHead(painter, colors, columns);
    drawChangeHeadSizeLine(painter);
    painter.restore();
}

// The first row that shows below the header: rows are found through the row index, so a
// paint costs the rows on view, not the rows of the plan.
int GtTreeView::firstPaintedRow() const
{
    const VLRowIndex &rows = m_document->rowIndex();
    if (m_printing)
        return 0;
    // The half pixel puts the lookup just below the header line, so a row ending exactly there is
    // not taken. When no row is found the result is the row count, which makes the painting loops
    // end at once.
    const int row = rows.rowAtY(m_vOffset + headerHeight() + 0.5, false);
    return row < 0 ? rows.rowCount() : row;
}

// On screen a row is painted while any part of it is inside the view, the last one too when
// it shows only in part.
bool GtTreeView::isRowPainted(int row) const
{
    if (m_printing)
        return true;
    const VLRowIndex &rows = m_document->rowIndex();
    // Both comparisons are strict: a row that merely touches the header's lower edge or the bottom
    // of the view is not painted.
    return rows.rowTop(row) - m_vOffset < viewport()->height() && rows.rowBottom(row) - m_vOffset > headerHeight();
}

// The row index's y values are used with only the scroll offset subtracted; the header height must
// not be added again.
QRectF GtTreeView::rowRect(int row, double width) const
{
    const VLRowIndex &rows = m_document->rowIndex();
    return QRectF(0, rows.rowTop(row) - m_vOffset, width, rows.rowHeight(row));
}

void GtTreeView::drawSelecRow(QPainter &painter, const Colours &colors, const GtColumnLayout &columns)
{
    const int count = rowCount();
    const double width = columns.right() - m_hOffset;
    // The selection is ascending: start at the first row on view, stop below the view.
    auto it = std::lower_bound(m_selectedRows.cbegin(), m_selectedRows.cend(), firstPaintedRow());
    for (; it != m_selectedRows.cend() && *it < count; ++it) {
        if (!isRowPainted(*it)) {
            if (m_printing)
                continue;
            break;
        }
        const QRectF rect = rowRect(*it, width);
        painter.fillRect(rect, colors.selectionFill);
        // The whole row is outlined only when no single cell is active; otherwise
        // drawSelectControlLine frames that cell.
        if (m_activeColumn < 0) {
            painter.setPen(colors.selectionPen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
        }
    }
}

// m_bandRect is kept in scene coordinates, so it moves with the rows when the view scrolls.
void GtTreeView::drawSelecMutilRow(QPainter &painter, const Colours &colors)
{
    if (m_bandRect.height() <= 0)
        return;
    const QRectF rect = m_bandRect.translated(-m_hOffset, -m_vOffset);
    painter.fillRect(rect, colors.selectionFill);
    painter.setPen(colors.selectionPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}

// Fills the area of a drag in progress. The press point's y is a scene value and the current
// point's is a viewport one, hence the offset on one side only. A cleared press point has y = 0,
// which is above the header line and so draws nothing.
void GtTreeView::drawMoveSelecMutilRow(QPoint press, QPoint current, QPainter &painter)
{
    if (!hasLayout() || press.y() <= headerHeight())
        return;
    const QPointF from(press.x(), press.y() - m_vOffset);
    const QPointF to(current.x(), qMax<double>(current.y(), headerHeight()));
    // Dragging upwards or to the left gives negative sizes, which normalized() turns round.
    painter.fillRect(QRectF(from, to).normalized(), colours().selectionFill);
}

void GtTreeView::drawBodyVerLine(QPainter &painter, const Colours &colors, const GtColumnLayout &columns)
{
    const VLRowIndex &rows = m_document->rowIndex();
    const double top = headerHeight();
    // The lines end at the last row, not at the bottom of the view, and never run up into the
    // header when the rows are scrolled above it.
    const double bottom = qMax(top, rows.rowBottom(rows.rowCount() - 1) - m_vOffset);
    painter.setPen(colors.gridPen);
    for (int i = 0; i < columns.count(); ++i) {
        const double x = columns.at(i).right - m_hOffset;
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    }
}

void GtTreeView::drawBodyHorLineAndColumnInfo(QPainter &painter, const Colours &colors,
                                              const GtColumnLayout &columns)
{
    const VLRowIndex &rows = m_document->rowIndex();
    const QFontMetrics elideMetrics = fontMetrics();
    const double right = columns.right() - m_hOffset;
    // The loop ends at the first row outside the view, which is right because rows lie in
    // ascending y order.
    for (int row = firstPaintedRow(); row < rows.rowCount() && isRowPainted(row); ++row) {
        const double y = rows.rowBottom(row) - m_vOffset;
        painter.setPen(colors.gridPen);
        painter.drawLine(QPointF(0, y), QPointF(right, y));
        painter.setPen(colors.textPen);
        if (m_printing)
            painter.save();
        drawColumnInfo(row, m_document->getTaskInfoAt(rows.posOfRow(row)), painter, colors, columns, elideMetrics);
        if (m_printing)
            painter.restore();
    }
}

void GtTreeView::drawColumnInfo(int row, VLTaskInfo *task, QPainter &painter, const Colours &colors,
                                const GtColumnLayout &columns, const QFontMetrics &elideMetrics)
{
    const VLRowIndex &rows = m_document->rowIndex();
    if (!task || row < 0 || row >= rows.rowCount())
        return;
    QFont font = task->font;
    // A font preview changes only the selected rows and only this copy of the font: mode 1 takes
    // the family, mode 2 the size. The search needs m_selectedRows sorted.
    if (m_previewMode > 0 && std::binary_search(m_selectedRows.cbegin(), m_selectedRows.cend(), row)) {
        if (m_previewMode == 1)
            font.setFamily(m_previewFont.family());
        else if (m_previewMode == 2 && m_previewFont.pointSizeF() > 0)
            font.setPointSizeF(m_previewFont.pointSizeF());
    }
    painter.setFont(printFont(font));
    const double top = rows.rowTop(row) - m_vOffset;
    const double height = rows.rowHeight(row);
    const int viewWidth = viewport()->width();
    for (int i = 0; i < columns.count(); ++i) {
        const GtColumnLayout::Column &column = columns.at(i);
        // A column is skipped only when no part of it is on view.
        if (!m_printing && (column.right - m_hOffset < 0 || column.left - m_hOffset > viewWidth))
            continue;
        const QRectF cell(column.left - m_hOffset, top, column.width(), height);
        // An open editor shows the cell's value itself; nothing of the old text shows beside it.
        const bool underEditor = !m_printing && row == m_activeRow && i == m_activeColumn && isHaveBtnShow();
        // The task column goes on even under an editor, because its collapse box must stay
        // visible; drawTaskCell is told to leave out the name.
        if (underEditor && column.kind != RowColumnData::ColTask)
            continue;
        switch (column.kind) {
        case RowColumnData::ColTask:
            drawTaskCell(row, task, painter, colors, cell, column.left, elideMetrics, !underEditor);
            break;
        case RowColumnData::ColPriority:
            if (task->priority >= 1 && task->priority <= 8)
                drawIcon(painter, priorityIcon(task->priority), cell);
            else if (task->priority == 0)
                painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, TranslateText::s_translateText.value(0));
            break;
        case RowColumnData::ColHyperlinks:
            if (task->hyperlinkSheet.count() > 0)
                drawIcon(painter, hyperlinkIcon(), cell);
            break;
        default: {
            QString text = GtCellText::cellText(m_document, row, task, column.kind);
            if (text.isEmpty())
                break;
            if (GtCellText::isElided(column.kind))
                text = elided(text, int(column.width()), elideMetrics);
            painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, text);
            break;
        }
        }
    }
}

// Draws the name and, for a summary, the collapse box. The cell is in viewport coordinates, while
// left is the column's scene edge and still needs the scroll offset.
void GtTreeView::drawTaskCell(int row, VLTaskInfo *task, QPainter &painter, const Colours &colors,
                              const QRectF &cell, double left, const QFontMetrics &elideMetrics, bool withText)
{
    const double indent = taskIndent(task);
    // A task of level 0 gets no name drawn.
    if (task->level > 0 && withText) {
        // The name starts after the indent and the collapse box, at its own start edge: the
        // right one for a right-to-left name, which is elided at its end, on the left.
        const QRectF text(cell.x() + indent, cell.y(), cell.width() - indent, cell.height());
        const bool rtl = task->name.isRightToLeft();
        QTextOption option(Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft));
        option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        option.setWrapMode(QTextOption::NoWrap);
        // Measured in the font it is drawn in: a summary's bold name is wider than the grid's font says.
        Q_UNUSED(elideMetrics)
        painter.drawText(text, elided(task->name, int(text.width()), painter.fontMetrics()), option);
    }
    if (!task->isParent())
        return;
    const double box = scaled(12);
    // At scale 1 a top-level summary has an indent of 18, so its box covers x 4 to 16 and the name
    // starts at 18. pressParentToggler repeats this sum and must change with it.
    const int bx = int(left + indent - scaled(14) - m_hOffset);
    const int by = int(m_document->rowIndex().barTop(row) - m_vOffset + 1);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(bx, by, box, box));
    painter.setPen(QPen(colors.gridColour, 1, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    // In a box of 12 the strokes cross at 6 and run from 3 to 9.
    const double mid = box / 2;
    // A collapsed summary shows a plus sign, an expanded one a minus sign.
    if (task->isToggler)
        painter.drawLine(QPointF(bx + mid, by + box / 4), QPointF(bx + mid, by + box * 3 / 4));
    painter.drawLine(QPointF(bx + box / 4, by + mid), QPointF(bx + box * 3 / 4, by + mid));
    // The cells that follow in this row are written with the painter's current pen, so the text
    // pen is put back.
    painter.setPen(colors.textPen);
}

void GtTreeView::drawIcon(QPainter &painter, const QPixmap &icon, const QRectF &cell)
{
    const double side = scaled(20);
    // An icon wider than its cell starts at the cell's left edge instead of being centred, which
    // would push it into the column before.
    const double x = cell.x() + (cell.width() > side ? int((cell.width() - side) / 2) : 0);
    const double y = cell.y() + int((cell.height() - side) / 2);
    painter.drawPixmap(QPointF(x, y), icon);
}

// The active cell's rectangle is stored in scene coordinates and needs both offsets. Without an
// active row and column there is no frame.
void GtTreeView::drawSelectControlLine(QPainter &painter, const Colours &colors)
{
    if (m_activeColumn < 0 || m_activeRow < 0)
        return;
    const QRectF rect(m_activeCellRect.x() - m_hOffset, m_activeCellRect.y() - m_vOffset,
                      int(m_activeCellRect.width()), int(m_activeCellRect.height()));
    painter.setPen(colors.selectionPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}

void GtTreeView::drawHead(QPainter &painter, const Colours &colors, const GtColumnLayout &columns)
{
    if (m_printing)
        painter.save();
    painter.setFont(printFont(QFont()));
    const double height = headerHeight();
    // On screen the header fills the whole view, past the last column; in print it ends with the
    // columns.
    const double width = m_printing ? columns.right() : viewport()->width();
    painter.fillRect(QRectF(0, 0, width, height), colors.headerFill);
    painter.setPen(colors.gridPen);
    painter.drawLine(QPointF(0, height), QPointF(width, height));
    // Titles wrap between words where they can and anywhere else where they must.
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (int i = 0; i < columns.count(); ++i) {
        const GtColumnLayout::Column &column = columns.at(i);
        const double x = column.left - m_hOffset;
        painter.setPen(colors.textPen);
        painter.drawText(QRectF(x, 0, column.width(), height), column.data->title, option);
        painter.setPen(colors.gridPen);
        painter.drawLine(QPointF(x + column.width(), 0), QPointF(x + column.width(), height));
    }
    if (m_printing)
        painter.restore();
}

// A guide at x = 0 means that there is none. Moving a column shows a grey line with a short bar at
// each end of the header; otherwise the line is orange, without bars.
void GtTreeView::drawChangeHeadSizeLine(QPainter &painter)
{
    if (m_guideX == 0)
        return;
    const double bottom = viewport()->height();
    const double width = scaled(2);
    if (m_moveColumnMode) {
        const QColor colour(100, 100, 100);
        painter.setPen(QPen(colour, width, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawLine(QPointF(m_guideX, 0), QPointF(m_guideX, bottom));
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const double tick = scaled(5);
        for (double y : {0.0, headerHeight()})
            painter.drawLine(QPointF(m_guideX - tick, y), QPointF(m_guideX + tick, y));
    } else {
        painter.setPen(QPen(QColor(255, 172, 38), width, Qt::DashLine));
        painter.drawLine(QPointF(m_guideX, 0), QPointF(m_guideX, bottom));
    }
}

QPixmap GtTreeView::loadIcon(const QString &path)
{
    // Drawn at 20 x 20, keeping the picture's proportions; vector pictures render at that size.
    QImageReader reader(path);
    const QSize side(int(scaled(20)), int(scaled(20)));
    // A picture of 40 x 20 becomes 20 x 10 at scale 1. When the reader cannot tell the size in
    // advance, the full square is used.
    const QSize size = reader.size().isValid() ? reader.size().scaled(side, Qt::KeepAspectRatio) : side;
    reader.setScaledSize(size);
    return QPixmap::fromImage(reader.read());
}

// Expects 1 to 8, as drawColumnInfo checks before the call. The first use loads all the icons at
// once, and the reference stays good while the list is unchanged.
const QPixmap &GtTreeView::priorityIcon(int priority)
{
    if (m_priorityPixmaps.isEmpty()) {
        for (const QString &path : qAsConst(m_priorityIcons))
            m_priorityPixmaps.append(loadIcon(path));
    }
    return m_priorityPixmaps.at(priority - 1);
}

const QPixmap &GtTreeView::hyperlinkIcon()
{
    // The picture is loaded once and kept; if loading fails the pixmap stays null and the next
    // call tries again.
    if (m_hyperlinkPixmap.isNull())
        m_hyperlinkPixmap = loadIcon(QStringLiteral(":/marks/image32/marks/hyperlink.svg"));
    return m_hyperlinkPixmap;
}

// The offset is stored before the repaint, which reads it. An open editor is closed by the same
// call that dropStrandedEditor uses.
void GtTreeView::horizontalBarSlot(int value)
{
    m_hOffset = value;
    showOnlyOne(0);
    viewport()->update();
}

void GtTreeView::verticalBarSlot(int value)
{
    m_vOffset = value;
    showOnlyOne(0);
    viewport()->update();
}

void GtTreeView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The page step and the scroll range both depend on the width of the view.
    updateSceneWidth();
}

// Changes the row selection only; the tasks' marks follow in setClickMutiRowActive. A negative row
// empties the selection, a plain click leaves just the row, and multi with toggle flips it. Multi
// without toggle keeps the rows as they are.
void GtTreeView::clickMutiRow(bool multi, bool toggle, int row)
{
    if (row < 0) {
        m_selectedRows.clear();
        return;
    }
    if (!multi) {
        m_selectedRows = {row};
    } else if (toggle) {
        if (!m_selectedRows.removeOne(row))
            m_selectedRows.append(row);
        // Switching off the last selected row also drops the active cell, so no frame stays
        // behind.
        if (m_selectedRows.isEmpty())
            clearInterface();
    }
    // A toggled row is appended at the end, so {2, 5} with 3 added is {2, 5, 3} until this
    // restores the order that the searches in painting need.
    std::sort(m_selectedRows.begin(), m_selectedRows.end());
}

void GtTreeView::setClickMutiRowActive()
{
    if (!hasLayout())
        return;
    // Marks follow the selection exactly, so the chart never shows a bar selected that the
    // table does not. Only this view marks tasks, so clearing its last marks clears them all.
    const VLRowIndex &rows = m_document->rowIndex();
    // For a document not seen before, any task may carry a mark, so all are cleared once. After
    // that only the marks recorded here need clearing, which spares a walk through the whole plan.
    if (!m_activeMarksKnown) {
        for (VLTaskInfo *task : qAsConst(m_document->taskInfoList))
            task->isActive = false;
        m_activeMarksKnown = true;
    } else {
        // Each mark holds an ID and the position it had. The position is tried first; if another
        // task is there now, the ID is looked up instead, and a task that has left the plan is
        // skipped.
        for (const auto &mark : qAsConst(m_activeMarks)) {
            VLTaskInfo *task = m_document->getTaskInfoAt(mark.second);
            if (!task || task->id != mark.first)
                task = m_document->getTaskInfoAt(rows.posOfId(mark.first));
            if (task)
                task->isActive = false;
        }
    }
    m_activeMarks.clear();
    for (int row : qAsConst(m_selectedRows)) {
        const int pos = rows.posOfRow(row);
        if (VLTaskInfo *task = m_document->getTaskInfoAt(pos)) {
            task->isActive = true;
            m_activeMarks.append({task->id, pos});
        }
    }
    outRowSetLastRow();
    // Comes after outRowSetLastRow, which may have moved m_activeRow.
    setActiveTaskInfoByRow(m_activeRow);
}

void GtTreeView::markActive(VLTaskInfo *task)
{
    if (!task || !m_document)
        return;
    task->isActive = true;
    // The mark is recorded too, so that the next setClickMutiRowActive can clear it.
    m_activeMarks.append({task->id, m_document->rowIndex().posOfId(task->id)});
}

// Brings the selection, the band and the active row back inside the rows that exist, for instance
// after rows were removed or collapsed.
void GtTreeView::outRowSetLastRow()
{
    if (!hasLayout())
        return;
    const VLRowIndex &rows = m_document->rowIndex();
    const int last = rows.rowCount() - 1;
    if (last < 0) {
        // No rows left to select.
        m_selectedRows.clear();
        m_bandRect = QRectF();
        m_activeRow = -1;
        return;
    }
    const int before = m_selectedRows.size();
    m_selectedRows.erase(std::remove_if(m_selectedRows.begin(), m_selectedRows.end(),
                                        [last](int row) { return row > last; }),
                         m_selectedRows.end());
    // If rows were cut off, the last row takes their place: {3, 9} with a last row of 7 becomes
    // {3, 7}. What remains is smaller than the last row, so appending keeps the order.
    if (m_selectedRows.size() != before && !m_selectedRows.contains(last))
        m_selectedRows.append(last);
    if (m_bandRect.width() > 0 && m_bandRect.height() > 0) {
        // A band that starts above the end of the rows gets the summed height of the selected
        // rows; one that starts below them is dropped.
        if (rows.rowBottom(last) > m_bandRect.top()) {
            double height = 0;
            for (int row : qAsConst(m_selectedRows))
                height += rows.rowHeight(row);
            m_bandRect.setHeight(height);
        } else {
            m_bandRect = QRectF();
        }
    }
    if (m_selectedRows.isEmpty()) {
        m_activeRow = -1;
    } else if (!m_selectedRows.contains(m_activeRow)) {
        m_activeRow = last;
        m_activeColumn = -1;
    }
}

void GtTreeView::oneRow()
{
    m_selectedRows.clear();
    if (m_activeRow >= 0)
        m_selectedRows.append(m_activeRow);
}

// Null points end a drag, since drawMoveSelecMutilRow draws nothing for them. The selection then
// shrinks to the active row, or to nothing without one.
void GtTreeView::clearSelMutiData()
{
    m_bandPressPos = QPoint();
    m_bandCurrentPos = QPoint();
    m_bandRect = QRectF();
    oneRow();
}

// Leaves m_selectedRows alone; a caller that wants the selection gone must clear it as well.
void GtTreeView::clearInterface()
{
    m_activeColumn = -1;
    m_activeRow = -1;
    m_anchorRow = -1;
    showOnlyOne(0);
}

void GtTreeView::setActiveTaskInfoByRow(int row)
{
    if (!m_document || !m_document->taskCollection)
        return;
    m_document->taskCollection->setTaskInfoActive(m_document->getTaskInfoAt(m_document->rowIndex().posOfRow(row)));
}

// Follows a press in the chart. Column -1 means that the whole row is active rather than a cell,
// and m_selectedRows is not changed here.
void GtTreeView::pressGanttViewSelectTreeView(int row)
{
    m_activeRow = row;
    m_activeColumn = -1;
    showOnlyOne(0);
    viewport()->update();
}

// Tests the press against the collapse box of the active cell, so m_activeRow and m_activeColumn
// must already be those of the pressed task. Returns true when the press was on the box, even if
// toggling committed no step.
bool GtTreeView::pressParentToggler(VLDocument *document, VLTaskInfo *task, QPoint pos)
{
    if (!document || !task || document != m_document || !hasLayout())
        return false;
    const GtColumnLayout columns(document->rowColumnData);
    const double left = columns.isValid(m_activeColumn) ? columns.at(m_activeColumn).left : 0;
    const int bx = int(taskIndent(task) + left - scaled(14) - m_hOffset);
    const int by = int(document->rowIndex().barTop(m_activeRow) - m_vOffset + 1);
    const int d = int(scaled(2));
    // The target is a little larger than the box: at scale 1 a box at x 4 to 16 is hit from x 2
    // on, over a width of 17.
    if (!QRect(bx - d, by - d, int(scaled(17)), int(scaled(17))).contains(pos))
        return false;
    if (RowEditor(document).toggleSummary(task))
        emit undoStepCommitted();
    // Forgetting the drag points keeps a press on the box from also being drawn as a drag
    // selection.
    m_bandPressPos = QPoint();
    m_bandCurrentPos = QPoint();
    return true;
}

// Handles tooltips only and leaves other events to the base class. Returning true means that the
// event is finished, also when there was nothing to show.
bool GtTreeView::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !m_document)
        return QAbstractScrollArea::viewportEvent(event);
    if (!hasLayout())
        return true;
    auto *help = static_cast<QHelpEvent *>(event);
    const GtColumnLayout columns(m_document->rowColumnData);
    const int column = columnFromPos(help->pos().x(), false);
    // Over the header or outside the columns, a tooltip left from another cell is hidden.
    if (!columns.isValid(column) || help->pos().y() <= headerHeight()) {
        QToolTip::hideText();
        return true;
    }
    // The row index works in scene coordinates, so the vertical offset is added to the mouse
    // position; columnFromPos adds the horizontal one itself.
    const int row = m_document->rowIndex().rowAtY(help->pos().y() + m_vOffset, false);
    VLTaskInfo *task = m_document->getTaskInfoAt(m_document->rowIndex().posOfRow(row));
    if (!task)
        return QAbstractScrollArea::viewportEvent(event);
    const QString text = GtCellText::toolTipText(m_document, row, task, columns.at(column).kind).trimmed();
    // Names and notes come from files: shown as the plain text they are, never as markup.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal), viewport());
    return true;
}
