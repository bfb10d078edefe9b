#ifndef REFRESHWIDGET_H
#define REFRESHWIDGET_H

#include <QWidget>

class QLabel;
class QToolButton;

// "Can not connect!" above a "Refresh" button, for a start page that cannot reach its documents.
// Nothing in the program builds one yet.
class RefreshWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RefreshWidget(QWidget *parent = nullptr);
    ~RefreshWidget() override;

    // Replaces the message; the panel widens to fit it, 160 pixels at least.
    void setErrorDisplay(const QString &text);
    QLabel *messageLabel() const { return m_label; }
    QToolButton *refreshButton() const { return m_button; }

signals:
    void clicked();

public slots:
    void refreshSwitchCloud();

private:
    QLabel *m_label = nullptr;
    QToolButton *m_button = nullptr;
};

#endif
