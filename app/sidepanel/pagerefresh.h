#ifndef PAGEREFRESH_H
#define PAGEREFRESH_H

#include <QMetaObject>
#include <QObject>
#include <QScopedValueRollback>

#include <functional>

class QWidget;
class VLDocument;

// A side page's refresh after steps made elsewhere: it follows the document's step notifier,
// skips the steps the page's own edits make, and refreshes once per run of steps, on the next
// turn of the event loop (the step's maker, a row command say, is done by then), while the page
// is shown.
class PageRefresh : public QObject
{
    Q_OBJECT
public:
    PageRefresh(QWidget *page, std::function<void()> refresh);
    ~PageRefresh() override;

    // Connected anew every time: a new document may stand at an old one's address.
    void follow(VLDocument *document);
    // Held while the page's own edit runs.
    QScopedValueRollback<bool> ownEdit() { return QScopedValueRollback<bool>(m_ownEdit, true); }
    // Asks for the refresh as a step would.
    void queue();

private:
    void stepApplied();

    QWidget *m_page;
    std::function<void()> m_refresh;
    QMetaObject::Connection m_connection;
    bool m_ownEdit = false;
    bool m_queued = false;
};

#endif
