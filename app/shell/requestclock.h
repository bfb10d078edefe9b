#ifndef REQUESTCLOCK_H
#define REQUESTCLOCK_H

#include <QObject>
#include <QTimer>

// A one-shot countdown the account dialogs wait on (the 30-second request limit, the 5-second
// success message). This one runs on a QTimer; tests put in their own and move time by hand.
class RequestClock : public QObject
{
    Q_OBJECT
public:
    explicit RequestClock(QObject *parent = nullptr);
    ~RequestClock() override;

    // Starts the countdown afresh; timeout() follows once, after the given milliseconds.
    virtual void start(int milliseconds);
    virtual void stop();
    virtual bool isActive() const;

signals:
    void timeout();

private:
    QTimer m_timer;
};

#endif
