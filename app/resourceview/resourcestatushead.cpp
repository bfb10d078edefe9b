// The usage grid's two-tier time header and the shading of non-working periods.
#include "resourcestatusview.h"

#include "customtable.h"
#include "dataformat.h"
#include "headitem.h"
#include "majorheaditem.h"
#include "vldocument.h"
#include "vltaskinfo.h"
#include "vlversion.h"

#include <QPainter>

namespace {
// Height of one header tier before px() scaling. drawHead uses it for the line between the tiers
// and for the height of the title and label boxes in both.
const double kTier = 20;
// Wider than a 100-unit period column, so a major label may run on over the columns to its right.
const double kMajorWidth = 140;

qint64 secsOf(const QDateTime &t)
{
    return t.toSecsSinceEpoch();
}
} // namespace

// Only this exact format in an English locale is shortened; any other format or language gets the
// current date format unchanged.
QString ResourceStatusView::labelDateFormat()
{
    const QString format = DataFormat::currentDateFormat();
    // Spelt-out names do not fit a 100-pixel column.
    if (format == QLatin1String("dddd,MMMM dd,yyyy") && VLVersion::s_locale.language() == QLocale::English)
        return QStringLiteral("ddd,MMM dd,yyyy");
    return format;
}

// The list owns its items, so they are deleted before it is emptied. initHeadItem calls this ahead
// of each rebuild, and setDocument and the destructor call it too.
void ResourceStatusView::clearMajorHeads()
{
    qDeleteAll(m_majorHeads);
    m_majorHeads.clear();
}

// Returns the first label registered for the column. Null is an ordinary result: at most zooms
// only some columns begin a larger period.
MajorHeadItem *ResourceStatusView::getMajorHeadItemBycolumn(int column) const
{
    for (MajorHeadItem *item : m_majorHeads) {
        if (item->column == column)
            return item;
    }
    return nullptr;
}

void ResourceStatusView::addMajor(const QString &text, int column, double x)
{
    auto *item = new MajorHeadItem;
    item->text = text;
    item->column = column;
    item->x = x;
    m_majorHeads.append(item);
}

// Adds at most one month label per week column. monthIndex is a cursor into the month list that
// the caller keeps between calls, so weeks must be passed in ascending order; a month skipped or
// used is not looked at again.
void ResourceStatusView::addWeekMajor(int index, double columnX, double firstWidth, int *monthIndex)
{
    // The start of a month falling in the week, placed where it falls between the Mondays.
    const QVector<QDateTime> &weeks = m_usage.boundaries();
    const QVector<QDateTime> &months = m_usage.boundaryList(UnitMonth);
    const qint64 d = secsOf(weeks.at(index));
    const bool last = index + 1 == weeks.size();
    // The last week has no following boundary. The 0 is a filler that the branches below avoid by
    // testing last first.
    const qint64 n = last ? 0 : secsOf(weeks.at(index + 1));
    const qint64 s = m_usage.startSecs();
    const double width = px(100);
    // Months that began before this week can no longer be placed, so the cursor moves past them.
    while (*monthIndex < months.size() && secsOf(months.at(*monthIndex)) < d)
        ++*monthIndex;
    if (*monthIndex >= months.size())
        return;
    const QDateTime &month = months.at(*monthIndex);
    const qint64 m = secsOf(month);
    double x = 0;
    // A month starting between two boundaries is placed in proportion to time, from the range
    // start at firstWidth to this column's right edge. With firstWidth 100, columns 100 wide, the
    // range starting on the first Monday and a month starting 10 days later, the second week
    // (columnX 200) gives 100 + 10 * 200 / 14, about 243. The n > s test keeps the divisor above
    // zero. The last week extends the scale of the columns before it instead.
    if (m == d) {
        x = columnX;
    } else if (!last && m < n && n > s) {
        x = firstWidth + double(m - s) * ((columnX - firstWidth) + width) / double(n - s);
    } else if (last && m > d) {
        // A single week column has no span to place the label in: it goes at the column's x.
        x = d > s ? firstWidth + double(m - s) * (columnX - firstWidth) / double(d - s) : columnX;
    } else {
        return;
    }
    // Column 0 holds the row names, so week index 0 belongs to column 1.
    addMajor(VLVersion::s_locale.toString(month, DataFormat::currentDateFormat()), index + 1, x);
    ++*monthIndex;
}

// Builds the columns and the upper-tier labels from the boundaries in m_usage, so updateRange must
// have run first. Without a document or task collection the table is left with no columns.
void ResourceStatusView::initHeadItem()
{
    m_table->clearHeadItemList();
    clearMajorHeads();
    if (!m_document || !m_document->taskCollection)
        return;
    const int h1 = VLTaskInfo::startOrFinishHour(m_document, true);
    const QString fmt = labelDateFormat();
    const QString dfmt = DataFormat::currentDateFormat();
    const QLocale &locale = VLVersion::s_locale;

    auto *first = new HeadItem;
    first->title = tr("Information");
    first->width = px(100);
    m_table->headItems.append(first);
    // Positions are cut to whole units here and after each column, so every period starts on a
    // whole coordinate. The week labels are measured from this same value.
    const double firstWidth = int(first->width);
    double x = firstWidth;
    int monthIndex = 0;
    const QVector<QDateTime> &list = m_usage.boundaries();
    for (int i = 0; i < list.size(); ++i) {
        const QDateTime &b = list.at(i);
        const int k = i + 1;
        auto *head = new HeadItem;
        head->columnIndex = k;
        head->x = x;
        head->width = px(100);
        head->period = b;
        const QDate date = b.date();
        switch (zoomLevel()) {
        case UnitYear:
            head->title = locale.toString(b, fmt);
            addMajor(QString::number(date.year()), k, x);
            break;
        case UnitQuarter:
            // Integer division groups the months in threes: May gives (5 - 1) / 3 + 1 = 2, so
            // "Q2". Only the January quarter gets a label in the upper tier.
            head->title = QStringLiteral("Q%1").arg((date.month() - 1) / 3 + 1);
            if (date.month() == 1)
                addMajor(locale.toString(b, dfmt), k, x);
            break;
        case UnitMonth:
            head->title = locale.toString(b, QStringLiteral("MMM-yyyy"));
            // True for months 1, 4, 7 and 10, so the upper tier marks the start of each quarter.
            if ((date.month() - 1) % 3 == 0)
                addMajor(locale.toString(b, dfmt), k, x);
            break;
        case UnitWeek:
            head->title = locale.toString(b, fmt);
            addWeekMajor(i, x, firstWidth, &monthIndex);
            break;
        // A time before the epoch is raised to 0, because a negative value would wrap to a huge
        // one when made unsigned.
        case UnitHour: {
            // Hour boundaries are document times; the label and the shading use the clock.
            const QDateTime clock = QDateTime::fromSecsSinceEpoch(
                VLTaskInfo::secsDayTransHour(m_document, unsigned(qMax<qint64>(0, secsOf(b)))));
            head->period = clock;
            head->title = QString::number(clock.time().hour()) + QStringLiteral(":00");
            // The date is shown above the day's first working hour, not above midnight.
            if (clock.time().hour() == h1)
                addMajor(locale.toString(clock, dfmt), k, x);
            break;
        }
        default:
            head->title = locale.toString(b, fmt);
            if (date.dayOfWeek() == Qt::Monday)
                addMajor(head->title, k, x);
            break;
        }
        m_table->headItems.append(head);
        x = int(x + head->width);
    }
    // After the loop x is the right edge of the last column, which is the full table width.
    m_table->width = x;
}

// Paints the band, then the lines and texts of both tiers, and last the fixed first column, which
// has to cover period titles that have scrolled beneath it.
void ResourceStatusView::drawHead(QPainter &painter, bool printForm)
{
    if (m_table->headItems.isEmpty())
        return;
    painter.save();
    const double x0 = m_table->x;
    const double y0 = m_table->y;
    const double header = px(kHeader);
    const double tier = px(kTier);
    const double width = m_table->width;
    const QColor band(241, 241, 241);
    painter.fillRect(QRect(headPoint(x0, y0, printForm), QSize(int(width), int(header))), band);
    if (printForm) {
        drawLine(QPoint(0, 0), QPoint(int(width), 0), m_lineColor, painter);
        drawLine(QPoint(int(width), 0), QPoint(int(width), int(header)), m_lineColor, painter);
    }
    for (double y : {y0 + tier, y0 + header})
        drawLine(headPoint(x0, y, printForm), headPoint(x0 + width, y, printForm), m_lineColor, painter);

    QFont small = painter.font();
    small.setPointSize(7);
    painter.setFont(small);
    double x = x0;
    for (const HeadItem *head : qAsConst(m_table->headItems)) {
        if (head->hidden)
            continue;
        const double left = x;
        drawLine(headPoint(left, y0 + tier, printForm), headPoint(left, y0 + header, printForm), m_lineColor, painter);
        x += head->width;
        // x has already moved on, so the window test here is made on the column's right edge.
        if (!inWindow(x, printForm))
            continue;
        painter.drawText(QRect(headPoint(left, y0 + tier, printForm), QSize(int(head->width), int(tier))),
                         Qt::AlignCenter | Qt::TextWrapAnywhere, head->title);
        if (const MajorHeadItem *major = getMajorHeadItemBycolumn(head->columnIndex)) {
            // The label's own x is used, not the column's left edge, because a month label may
            // begin in the middle of a week column.
            drawLine(headPoint(major->x, y0, printForm), headPoint(major->x, y0 + tier, printForm), m_lineColor, painter);
            painter.drawText(QRect(headPoint(major->x + px(2), y0, printForm), QSize(int(px(kMajorWidth)), int(tier))),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWrapAnywhere, major->text);
        }
    }

    // The first column's header stays at the left edge while the periods scroll under it.
    const HeadItem *first = m_table->headItems.first();
    const int w0 = int(first->width);
    QFont normal = painter.font();
    normal.setPointSize(9);
    painter.setFont(normal);
    painter.fillRect(QRect(0, int(px(21)), w0, int(px(19))), band);
    drawLine(QPoint(w0, int(tier)), QPoint(w0, int(header)), m_lineColor, painter);
    painter.drawText(QRect(0, int(tier), w0, int(tier)), Qt::AlignCenter | Qt::TextWrapAnywhere, first->title);
    painter.restore();
}

// Shades whole columns from below the header to the table's bottom. It runs before the body is
// painted, so that texts and grid lines lie on top. The first column has no period and is passed
// over by the isValid test.
void ResourceStatusView::drawWeekenRect(QPainter &painter, bool printForm)
{
    if (!m_document || m_table->headItems.size() < 2)
        return;
    const QColor shade = m_document->themeColor(VLDocument::WeekendColor);
    const double header = px(kHeader);
    for (const HeadItem *head : qAsConst(m_table->headItems)) {
        if (head->hidden || !head->period.isValid() || !inWindow(head->x, printForm))
            continue;
        // The hour is held within 0 to 23 because QTime rejects 24 as an hour.
        QDateTime t = head->period;
        // A day is probed at its first working hour: midnight lies outside a day of one period.
        if (zoomLevel() != UnitHour)
            t.setTime(QTime(qBound(0, VLTaskInfo::startOrFinishHour(m_document, true), 23), 0));
        // A period stays unshaded only if both the hour and the day count as working.
        if (VLTaskInfo::isWorkTime(m_document, t) && VLTaskInfo::isWorkday(m_document, t))
            continue;
        const QPoint topLeft = printForm ? QPoint(int(head->x), int(header)) : mapFromScene(QPointF(head->x, header));
        painter.fillRect(QRect(topLeft, QSize(int(head->width), int(m_table->height - header))), shade);
    }
}
