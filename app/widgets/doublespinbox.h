#ifndef DOUBLESPINBOX_H
#define DOUBLESPINBOX_H

#include <QString>
#include <QWidget>

class QLineEdit;
class QSize;
class QTimer;
class StyleButton;

// The program's number field: a line edit with a unit suffix and two small arrows that step the
// value and repeat while held. Values never go below 0; every committed value is announced by
// editChagedText, without the suffix.
class DoubleSpinBox : public QWidget
{
    Q_OBJECT
public:
    // The first repeat comes after the delay, the next ones every interval.
    static const int kRepeatDelayMs = 300;
    static const int kRepeatIntervalMs = 100;

    explicit DoubleSpinBox(QWidget *parent = nullptr);
    ~DoubleSpinBox() override;

    void setSuffix(const QString &suffix) { m_suffix = suffix; }
    QString suffix() const { return m_suffix; }
    void setDecimals(int decimals) { m_decimals = qMax(0, decimals); }
    int decimals() const { return m_decimals; }
    void setSingleStep(double step) { m_singleStep = step; }
    double singleStep() const { return m_singleStep; }

    void setValue(double value);
    void setText(const QString &text);
    QString text() const;
    double value() const;

    // These act on the line edit (so a programmatic change does not end in editChagedText).
    bool blockSignals(bool block);
    void setStyleSheet(const QString &styleSheet);
    void setFocus();
    void selectAll();
    void setCursorPosition(int position);
    int cursorPosition() const;
    void setMinimumWidth(int width);
    void setFixedHeight(int height);
    void setFixedSize(int width, int height);
    void setFixedSize(const QSize &size);
    void setFixedWidth(int width);

    // Ends the typing as leaving the box does (editChagedText with the number typed).
    void finishEditing() { lineEidtFinished(); }
    QLineEdit *lineEdit() const { return m_lineEdit; }
    StyleButton *upButton() const { return m_upButton; }
    StyleButton *downButton() const { return m_downButton; }

signals:
    void editChagedText(QString str);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void lineEidtFinished();
    void onTopBtn();
    void onDownBtn();
    void onTimeout();

private:
    StyleButton *makeArrow(const QString &iconName);
    void showSilently(const QString &text);
    void step(bool up);
    int arrowHeight() const;

    QLineEdit *m_lineEdit = nullptr;
    StyleButton *m_upButton = nullptr;
    StyleButton *m_downButton = nullptr;
    int m_buttonWidth = 14;
    QString m_suffix;
    int m_decimals = 0;
    QTimer *m_timer = nullptr;
    bool m_upHeld = true;
    double m_singleStep = 1.0;
};

#endif
