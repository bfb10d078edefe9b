/*
 * Turns a run of step signals into one deferred refresh. The m_queued flag joins the two halves:
 * it is set by the first request and drops further ones until the posted call starts.
 */
#include "pagerefresh.h"

#include "actionmanager.h"
#include "stepnotifier.h"
#include "vldocument.h"

#include <QWidget>

#include <utility>

PageRefresh::PageRefresh(QWidget *page, std::function<void()> refresh)
    : QObject(page), m_page(page), m_refresh(std::move(refresh))
{
}

PageRefresh::~PageRefresh()
{
    disconnect(m_connection);
}

void PageRefresh::follow(VLDocument *document)
{
    disconnect(m_connection);
    if (document)
        m_connection = connect(document->actionManager.notifier(), &StepNotifier::stepApplied, this,
                               &PageRefresh::stepApplied);
}

void PageRefresh::stepApplied()
{
    if (!m_ownEdit)
        queue();
}

void PageRefresh::queue()
{
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the refresh, so a step made during it queues another.
            m_queued = false;
            if (m_page->isVisible())
                m_refresh();
        },
        Qt::QueuedConnection);
}
