/*
 * Wraps a single-shot QTimer and relays its signal; after stop(), a countdown still running gives
 * no timeout().
 */
#include "requestclock.h"

RequestClock::RequestClock(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RequestClock::timeout);
}

RequestClock::~RequestClock() = default;

void RequestClock::start(int milliseconds)
{
    m_timer.start(milliseconds);
}

void RequestClock::stop()
{
    m_timer.stop();
}

bool RequestClock::isActive() const
{
    return m_timer.isActive();
}
