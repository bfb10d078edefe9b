#ifndef RECOVERYITEM_H
#define RECOVERYITEM_H

#include <QString>
#include <QWidget>

class QLabel;

// One autosave copy in the recovery dialog: its name and when it was written.
class RecoveryItem : public QWidget
{
    Q_OBJECT
public:
    explicit RecoveryItem(const QString &path, QWidget *parent = nullptr);
    ~RecoveryItem() override;

    QString filePath() const { return m_filePath; }
    QString text() const;

signals:
    void itemPressed(RecoveryItem *item);
    void itemReleased();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QLabel *m_textLabel = nullptr;
    QString m_filePath;
};

#endif
