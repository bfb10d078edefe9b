/*
 * Sets the splitter's two sizes by a width rule, at once through fit() or later through settle(),
 * which a resize or show of the splitter queues. m_pending marks a fit still owed because the
 * splitter was hidden or had no width. m_userSplit, set by a drag, stops settle() until the next
 * fit() clears it.
 */
#include "tasksplit.h"

#include "gtreeview.h"
#include "vldocument.h"

#include <QEvent>
#include <QSplitter>
#include <QTimer>

#include <cmath>

TaskSplit::TaskSplit(QSplitter *splitter, GtTreeView *table)
    : QObject(splitter)
    , m_splitter(splitter)
    , m_table(table)
{
    // Growth and shrinking go to the chart; the rule below trims the table where needed.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->installEventFilter(this);
    // m_setting is true while setTable() runs, so a move made by the code is not taken for the
    // user's drag.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        if (!m_setting)
            m_userSplit = true;
    });
}

int TaskSplit::tableWidth(int total, double columnsWidth, bool emptyPlan)
{
    if (total <= 0)
        return 0;
    // For a total of 1050 the ratio gives 800: columns of 900 get 800, columns of 600.2 get 601,
    // and columns of 300 get 525, the half.
    const int byRatio = total * 16 / 21;
    if (emptyPlan)
        return byRatio;
    const int columns = int(std::ceil(columnsWidth));
    return qMin(byRatio, qMax(columns, total / 2));
}

int TaskSplit::total() const
{
    return m_splitter->width() - m_splitter->handleWidth();
}

int TaskSplit::ruleWidth() const
{
    VLDocument *doc = m_table->document();
    const bool empty = !doc || doc->taskInfoList.isEmpty();
    const double columns = m_table->columnX(m_table->columnCount() - 1) + 2 * m_table->frameWidth();
    return tableWidth(total(), columns, empty);
}

void TaskSplit::setTable(int width)
{
    m_setting = true;
    m_splitter->setSizes({width, qMax(0, total() - width)});
    m_setting = false;
}

void TaskSplit::fit()
{
    // Cleared before the early return, so a postponed fit overrides an earlier drag too.
    m_userSplit = false;
    if (!m_splitter->isVisible() || total() <= 0) {
        m_pending = true;
        return;
    }
    m_pending = false;
    setTable(ruleWidth());
}

void TaskSplit::settle()
{
    if (m_pending) {
        fit();
        return;
    }
    if (m_userSplit || m_splitter->sizes().size() < 2)
        return;
    // The chart has taken what the splitter gained or lost; the table gives up only what the
    // rule no longer allows it.
    const int table = m_splitter->sizes().first();
    const int allowed = ruleWidth();
    if (table > allowed)
        setTable(allowed);
}

bool TaskSplit::eventFilter(QObject *watched, QEvent *event)
{
    // The filter runs before the splitter handles the event; the zero timer lets settle() read the
    // sizes that result from it.
    if (watched == m_splitter && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        QTimer::singleShot(0, this, &TaskSplit::settle);
    return QObject::eventFilter(watched, event);
}
