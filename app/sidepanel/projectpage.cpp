/*
 * Shows the project's name, dates, duration and costs and applies the edits made to them.
 * updateProjectPage fills the fields from the document with their signals blocked; name, baseline
 * cost and dates go back through ProjectEditor, while the duration unit is written straight into
 * the document. A typed start or finish is not stored as a date: its distance from the present one
 * is measured in the document's minor unit and the schedule is moved by that signed amount.
 * m_shownStart and m_shownFinish keep what the date fields last showed, which tells an untouched
 * field from an edited one.
 */
#include "projectpage.h"

#include "dataformat.h"
#include "doublespinbox.h"
#include "line.h"
#include "projecteditor.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
int px(double size)
{
    return int(size * UnitUtil::dpiScale96());
}

// The result is in local time, so the seconds and dates read from it are those of the user's
// clock.
QDateTime fromSecs(unsigned int secs)
{
    return QDateTime::fromSecsSinceEpoch(qint64(secs));
}

// 0 stands for no usable time: an invalid value, the epoch or earlier, or a time too late for 32
// bits, which end in 2106. The callers test for it before they move anything.
unsigned int toSecs(const QDateTime &value)
{
    const qint64 secs = value.toSecsSinceEpoch();
    return value.isValid() && secs > 0 && secs <= 0xffffffffLL ? unsigned(secs) : 0;
}

// A stored time whose seconds read 59 is the next full minute, one reading 1 the minute before.
unsigned int wholeMinute(unsigned int secs)
{
    // For example 17:59:59 becomes 18:00:00 and 08:00:01 becomes 08:00:00, while 08:00:30 stays as
    // it is.
    const int second = fromSecs(secs).time().second();
    if (second == 59)
        return secs + 1;
    if (second == 1)
        return secs - 1;
    return secs;
}
} // namespace

ProjectPage::ProjectPage(QWidget *parent)
    : QWidget(parent), m_refresh(new PageRefresh(this, [this] { updateProjectPage(); }))
{
    createProjectPage();
    updateProjectPage();
    resize(px(305), px(500));
}

ProjectPage::~ProjectPage()
{
    // A focused editor ends its edit when it goes, after this page has stopped being one.
    m_document = nullptr;
    m_refresh->follow(nullptr);
    // The child widgets are deleted by the QWidget base, after this destructor has finished; a
    // signal sent then must not reach a slot of a page that no longer exists.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
}

// The fields are not refilled here. For a new document updateProjectPage does that; for none it
// returns at once, so clearProjectPage is the one to empty them.
void ProjectPage::setDocument(VLDocument *document)
{
    m_document = document;
    m_refresh->follow(document);
}

QDateTimeEdit *ProjectPage::createDateEdit()
{
    auto *edit = new QDateTimeEdit(todayAtEight(), this);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(dateTimeFormat());
    return edit;
}

QString ProjectPage::dateTimeFormat()
{
    return DataFormat::currentDateFormat() + QString(9, QLatin1Char(' ')) + QStringLiteral("hh:mm");
}

// The caption is also collected in m_captions, because the common width can be set only when all
// the rows are there. The field takes the spare width, and extra sits to its right.
void ProjectPage::addRow(QVBoxLayout *column, const QString &label, QWidget *field, QWidget *extra)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(px(6));
    auto *caption = new QLabel(label, this);
    caption->setMinimumWidth(px(82));
    m_captions.append(caption);
    row->addWidget(caption);
    field->setSizePolicy(QSizePolicy::Expanding, field->sizePolicy().verticalPolicy());
    row->addWidget(field);
    if (extra)
        row->addWidget(extra);
    column->addLayout(row);
}

void ProjectPage::createProjectPage()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, px(20), 0);
    column->setSpacing(px(10));

    auto *heading = new QLabel(tr("Information"), this);
    QFont headingFont = heading->font();
    headingFont.setPointSize(10);
    headingFont.setWeight(75);
    heading->setFont(headingFont);
    column->addWidget(heading);
    auto *rule = new Line(this);
    rule->m_lineStyle = Line::HorizontalSolid;
    rule->m_color = QColor(235, 235, 235);
    rule->setMinimumSize(px(220), 1);
    rule->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(rule);

    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setFixedHeight(px(23));
    connect(m_nameEdit, &QLineEdit::editingFinished, this, &ProjectPage::projectNameEditFinished);
    addRow(column, tr("Name:"), m_nameEdit);

    m_startEdit = createDateEdit();
    m_startEdit->setFixedHeight(px(23));
    connect(m_startEdit, &QDateTimeEdit::editingFinished, this, &ProjectPage::startTimeEditFinish);
    addRow(column, tr("Start Date:"), m_startEdit);
    m_finishEdit = createDateEdit();
    m_finishEdit->setFixedHeight(px(23));
    connect(m_finishEdit, &QDateTimeEdit::editingFinished, this, &ProjectPage::finishTimeEidtFinish);
    addRow(column, tr("End Date:"), m_finishEdit);

    m_durationEdit = new QLineEdit(QStringLiteral("0"), this);
    m_durationEdit->setReadOnly(true);
    m_durationEdit->setEnabled(false);
    m_durationEdit->setFixedHeight(px(23));
    m_unitBox = new QComboBox(this);
    m_unitBox->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView{outline:0px;}"));
    // The position of an entry is the unit's number: durationUnitChanged stores the index as
    // projectUnit and updateProjectPage selects by it, so the order here must not change alone.
    m_unitBox->addItems({tr("Year"), tr("Quarter"), tr("Month"), tr("Week"), tr("Workday"), tr("Hour"), tr("Minute")});
    // Wide enough for the longest unit name.
    m_unitBox->setFixedSize(qMax(px(78), m_unitBox->sizeHint().width()), px(23));
    // Chosen before the signal is connected, so the initial unit calls no slot.
    m_unitBox->setCurrentIndex(UnitDay);
    connect(m_unitBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ProjectPage::durationUnitChanged);
    addRow(column, tr("Duration:"), m_durationEdit, m_unitBox);

    m_baseCostBox = new DoubleSpinBox(this);
    m_baseCostBox->setDecimals(2);
    m_baseCostBox->setValue(0);
    connect(m_baseCostBox, &DoubleSpinBox::editChagedText, this, &ProjectPage::baseCostEditFinished);
    addRow(column, tr("Baseline Cost:"), m_baseCostBox);

    m_totalCostEdit = new QLineEdit(moneyText(0), this);
    m_remainCostEdit = new QLineEdit(moneyText(0), this);
    for (QLineEdit *edit : {m_totalCostEdit, m_remainCostEdit}) {
        edit->setReadOnly(true);
        edit->setEnabled(false);
    }
    addRow(column, tr("Total Cost:"), m_totalCostEdit);
    addRow(column, tr("Residual Cost:"), m_remainCostEdit);
    column->addStretch();
    // The fields line up under each other whatever the translated captions need.
    int captionWidth = 0;
    for (const QLabel *caption : qAsConst(m_captions))
        captionWidth = qMax(captionWidth, caption->sizeHint().width());
    for (QLabel *caption : qAsConst(m_captions))
        caption->setFixedWidth(qMax(px(82), captionWidth));
}

QString ProjectPage::moneyText(double value) const
{
    return DataFormat::currentCurrency().symbol + DataFormat::formatNumber(value, 3, 2, 1);
}

// The document's own current time decides what today is; the system clock is used only without a
// document.
QDateTime ProjectPage::todayAtEight() const
{
    const QDate today = m_document ? fromSecs(m_document->currentSecs()).date() : QDate::currentDate();
    return QDateTime(today, QTime(8, 0));
}

// A plain switch that does not nest: false unblocks the fields even if they were blocked before
// the matching true, so a caller's own block does not outlast updateProjectPage or showDates.
void ProjectPage::blockSignalsBtn(bool block)
{
    for (QWidget *control : std::initializer_list<QWidget *>{m_nameEdit, m_startEdit, m_finishEdit, m_durationEdit,
                                                             m_unitBox, m_totalCostEdit, m_remainCostEdit})
        control->blockSignals(block);
    m_baseCostBox->blockSignals(block);
}

// Needs a document, which the callers check. With six significant digits 12.50 reads 12.5, and
// 1234567 would read 1.23457e+06.
void ProjectPage::showDuration(unsigned int start, unsigned int finish, unsigned int unit)
{
    const double value = m_document->getDurationValue(start, finish, unit, true);
    m_durationEdit->setText(QString::number(value, 'g', 6));
}

void ProjectPage::updateProjectPage()
{
    if (!m_document)
        return;
    // Without the block, selecting the unit below would call durationUnitChanged and write to the
    // document during a mere refresh.
    blockSignalsBtn(true);
    // A document without a name shows its file's base name; the document keeps its own.
    const QString baseName = QFileInfo(m_document->filePath).completeBaseName();
    if (!m_document->fileName.isEmpty())
        m_nameEdit->setText(m_document->fileName);
    else if (!baseName.isEmpty())
        m_nameEdit->setText(baseName);
    // The date format may have changed in the options since the last refresh.
    for (QDateTimeEdit *edit : {m_startEdit, m_finishEdit}) {
        if (edit->displayFormat() != dateTimeFormat())
            edit->setDisplayFormat(dateTimeFormat());
    }
    unsigned int start = m_document->getMinStartSecs();
    unsigned int finish = m_document->getMaxFinishSecs();
    // A 0 at either end means there is no range to show, so both dates become today's midnight.
    if (start == 0 || finish == 0)
        start = finish = m_document->todayMidnightSecs();
    m_shownStart = VLTaskInfo::showDateTime(m_document, start, true);
    m_shownFinish = VLTaskInfo::showFinishDateTime(m_document, start, finish);
    m_startEdit->setDateTime(m_shownStart);
    m_finishEdit->setDateTime(m_shownFinish);
    // Read back from the editors, so that the later comparison is between two values of the same
    // editor and a date it adjusted is not taken for an edit.
    m_shownStart = m_startEdit->dateTime();
    m_shownFinish = m_finishEdit->dateTime();
    showDuration(start, finish, m_document->projectUnit);
    m_unitBox->setCurrentIndex(int(m_document->projectUnit));
    m_baseCostBox->setText(moneyText(m_document->baselineCost));
    m_totalCostEdit->setText(moneyText(m_document->getToltalCost()));
    m_remainCostEdit->setText(moneyText(m_document->getCostToCompletion()));
    blockSignalsBtn(false);
}

void ProjectPage::clearProjectPage()
{
    const bool blocked = signalsBlocked();
    blockSignalsBtn(true);
    m_nameEdit->clear();
    m_startEdit->setDateTime(todayAtEight());
    m_finishEdit->setDateTime(todayAtEight());
    // The cleared dates count as shown, so leaving a field as it stands asks for no move.
    m_shownStart = m_startEdit->dateTime();
    m_shownFinish = m_finishEdit->dateTime();
    m_durationEdit->setText(QStringLiteral("0"));
    m_unitBox->setCurrentIndex(UnitDay);
    m_baseCostBox->setValue(0);
    m_totalCostEdit->setText(moneyText(0));
    m_remainCostEdit->setText(moneyText(0));
    blockSignalsBtn(blocked);
}

void ProjectPage::projectNameEditFinished()
{
    // Held until the function returns, so a step made by setName does not queue a refresh of this
    // very page.
    const auto own = m_refresh->ownEdit();
    if (!m_document)
        return;
    const QString name = m_nameEdit->text();
    // A document needs a name: an empty one is refused and the editor shows the old one again.
    if (name.trimmed().isEmpty()) {
        const bool blocked = m_nameEdit->blockSignals(true);
        m_nameEdit->setText(m_document->fileName);
        m_nameEdit->blockSignals(blocked);
        return;
    }
    if (ProjectEditor(m_document).setName(name))
        emit projectNameChanged();
}

void ProjectPage::durationUnitChanged(int index)
{
    // A combo box reports -1 when nothing is selected, which must not be stored as an unsigned
    // unit.
    if (!m_document || index < 0)
        return;
    m_document->projectUnit = unsigned(index);
    const bool blocked = m_durationEdit->blockSignals(true);
    // Only the unit of display changes, so the duration is worked out again from the same start
    // and finish, and no undo step is announced.
    showDuration(m_document->getMinStartSecs(), m_document->getMaxFinishSecs(), unsigned(index));
    m_durationEdit->blockSignals(blocked);
}

void ProjectPage::baseCostEditFinished(const QString &text)
{
    const auto own = m_refresh->ownEdit();
    if (!m_document)
        return;
    // The arrows hand over grouped text ("1,250.50").
    const double value = DataFormat::numberStringFromString(text, 2).toDouble();
    m_baseCostBox->setText(moneyText(value));
    if (ProjectEditor(m_document).setBaselineCost(value))
        emit undoStepCommitted();
}

// The duration is measured from the earlier to the later time and the sign is added afterwards:
// from 200 to 100 it measures 100 to 200 and returns the amount negated, a move to an earlier
// time.
double ProjectPage::shiftBetween(unsigned int from, unsigned int to) const
{
    const unsigned int unit = unsigned(m_document->getMinorUnit());
    const unsigned int earlier = qMin(from, to);
    const unsigned int later = qMax(from, to);
    const double amount = VLTaskInfo::getDurationValue(
        m_document, VLTaskInfo::getDurationSecs(m_document, earlier, later, unit), int(unit));
    return to < from ? -amount : amount;
}

void ProjectPage::startTimeEditFinish()
{
    const auto own = m_refresh->ownEdit();
    if (!m_document || !m_document->taskCollection)
        return;
    // Leaving the editor as it was moves nothing, even where the start lies on a day off.
    if (m_startEdit->dateTime() == m_shownStart)
        return;
    const unsigned int typed = toSecs(m_startEdit->dateTime());
    if (typed == 0)
        return;
    // Both conversions come before the comparison, since the field holds a time as showDateTime
    // gave it while the tasks' start is a stored one.
    const unsigned int onWorkday = VLTaskCollection::moveForwarstartOnDayOff(m_document, typed, false);
    const unsigned int newStart = toSecs(VLTaskInfo::editTimeTransDayTime(m_document, fromSecs(onWorkday), true));
    // Brought to the full minute, so a stored 08:00:01 does not make the shift a second off.
    const unsigned int oldStart = wholeMinute(m_document->getMinStartSecs());
    // The widening to 64 bits comes before the subtraction, which would wrap in unsigned
    // arithmetic for an earlier start. A difference of one second counts as no move, and the field
    // then goes back to the stored start.
    if (newStart != 0 && oldStart != 0 && qAbs(qint64(newStart) - qint64(oldStart)) > 1)
        updateTaskStart(shiftBetween(oldStart, newStart));
    else
        showDates();
}

void ProjectPage::finishTimeEidtFinish()
{
    const auto own = m_refresh->ownEdit();
    if (!m_document || !m_document->taskCollection)
        return;
    if (m_finishEdit->dateTime() == m_shownFinish)
        return;
    const unsigned int typed = toSecs(m_finishEdit->dateTime());
    if (typed == 0)
        return;
    const unsigned int onWorkday = VLTaskCollection::addFinishOnDayOff(m_document, typed, false);
    const QDateTime dayScale = VLTaskInfo::editTimeTransDayTime(m_document, fromSecs(onWorkday), false);
    // Unlike the start, the finish is taken one day further after the conversion. An invalid date
    // stays invalid through this, becomes 0 in toSecs and ends in showDates.
    const unsigned int newFinish = toSecs(dayScale.addDays(1));
    const unsigned int oldFinish = wholeMinute(m_document->getMaxFinishSecs());
    // The distance goes to the same updateTaskStart as for an edited start: a new finish does not
    // stretch the project but asks for one shift of the schedule.
    if (newFinish != 0 && oldFinish != 0 && qAbs(qint64(newFinish) - qint64(oldFinish)) > 1)
        updateTaskStart(shiftBetween(oldFinish, newFinish));
    else
        showDates();
}

// Refills just what a date edit can alter: both dates, since a shift moves either end, and the
// duration. The caller must have made sure of a document.
void ProjectPage::showDates()
{
    blockSignalsBtn(true);
    m_startEdit->setDateTime(VLTaskInfo::showDateTime(m_document, m_document->getMinStartSecs(), true));
    m_finishEdit->setDateTime(
        VLTaskInfo::showFinishDateTime(m_document, m_document->getMinStartSecs(), m_document->getMaxFinishSecs()));
    m_shownStart = m_startEdit->dateTime();
    m_shownFinish = m_finishEdit->dateTime();
    showDuration(m_document->getMinStartSecs(), m_document->getMaxFinishSecs(), m_document->projectUnit);
    blockSignalsBtn(false);
}

void ProjectPage::updateTaskStart(double shift)
{
    VLTaskCollection *timeline = m_document ? m_document->taskCollection : nullptr;
    // Nothing is committed for a zero shift, but the field may still hold a typed date that the
    // schedule did not follow, so the dates are written back.
    if (shift == 0 || !timeline || m_document->taskInfoList.isEmpty()) {
        if (timeline)
            showDates();
        return;
    }
    if (ProjectEditor(m_document).moveSchedule(shift))
        emit undoStepCommitted();
    // Runs whether or not the move was made: the field then shows where the schedule really
    // stands. The callers hold ownEdit, so no queued refresh would do this for them.
    showDates();
    emit chartRefitRequested();
    emit viewPortUpdateRequested(true);
}
