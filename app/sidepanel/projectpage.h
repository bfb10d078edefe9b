#ifndef PROJECTPAGE_H
#define PROJECTPAGE_H

#include "pagerefresh.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

class DoubleSpinBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class VLDocument;

// The side panel's project page: the name, start, finish, duration and costs of the active
// document. Moving the start or the finish shifts every task by the working time in between,
// as one undo step. It knows no main window: what the window must refresh is announced.
class ProjectPage : public QWidget
{
    Q_OBJECT
public:
    explicit ProjectPage(QWidget *parent = nullptr);
    ~ProjectPage() override;

    // The document the page shows and edits, null for none; the page is not refilled. While
    // shown, it refills itself on the next turn of the event loop after a step of the document
    // that was not its own edit.
    void setDocument(VLDocument *document);
    VLDocument *document() const { return m_document; }
    // Fills the page from the document. Only displays: the document is left as it was.
    void updateProjectPage();
    void clearProjectPage();

    // The controls, top to bottom; the main window and the tests reach them directly.
    QLineEdit *m_nameEdit = nullptr;
    QDateTimeEdit *m_startEdit = nullptr;
    QDateTimeEdit *m_finishEdit = nullptr;
    QLineEdit *m_durationEdit = nullptr;
    QComboBox *m_unitBox = nullptr;
    DoubleSpinBox *m_baseCostBox = nullptr;
    QLineEdit *m_totalCostEdit = nullptr;
    QLineEdit *m_remainCostEdit = nullptr;

signals:
    // A step went onto the document's undo stack.
    void undoStepCommitted();
    // The tasks moved: both views repaint, the chart refits its width to the new range.
    void viewPortUpdateRequested(bool sceneSizes);
    void chartRefitRequested();
    // The project was renamed: Save becomes available and the titles follow.
    void projectNameChanged();

private slots:
    void projectNameEditFinished();
    void startTimeEditFinish();
    void finishTimeEidtFinish();
    void durationUnitChanged(int index);
    void baseCostEditFinished(const QString &text);

private:
    void createProjectPage();
    void addRow(QVBoxLayout *column, const QString &label, QWidget *field, QWidget *extra = nullptr);
    QDateTimeEdit *createDateEdit();
    static QString dateTimeFormat();
    void blockSignalsBtn(bool block);
    void showDates();
    void showDuration(unsigned int start, unsigned int finish, unsigned int unit);
    // Moves every task by shift units of working time (the chart's minor unit).
    void updateTaskStart(double shift);
    // The working time from the project's old start or finish to the new one, in the minor unit.
    double shiftBetween(unsigned int from, unsigned int to) const;
    QString moneyText(double value) const;
    QDateTime todayAtEight() const;

    VLDocument *m_document = nullptr;
    // Steps made elsewhere refill the page; an edit of its own keeps what was typed.
    PageRefresh *m_refresh = nullptr;
    QList<QLabel *> m_captions;
    // What the date editors last showed: an editor left as it was moves nothing.
    QDateTime m_shownStart;
    QDateTime m_shownFinish;
};

#endif
