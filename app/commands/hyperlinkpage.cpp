/*
 * Edits the hyperlinks of the active task in a modal dialog. The links are loaded into a sheet
 * held by the dialog, and every field writes its change straight into the selected link there; OK
 * checks the sheet and hands it to TaskEditor, while Cancel just closes. Selecting a link fills
 * the fields first and then sets which of them are usable for its kind. A loading flag, a typing
 * flag and signal blockers keep the fields from reacting to text the dialog sets itself. When a
 * link points to another project file, that file is read after a short pause so its tasks can be
 * offered.
 */
#include "hyperlinkpage.h"

#include "commandmessage.h"
#include "gtreeview.h"
#include "imagepath.h"
#include "rowcolumndata.h"
#include "taskeditor.h"
#include "translatetext.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vlinputfile.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

// Shared by all pages; when set, it answers browsePath() in place of the file dialogs.
HyperLinkPage::PathHook HyperLinkPage::s_pathHook;
// When set, it serves as the scratch document's progress callback and no progress dialog is made.
HyperLinkPage::ReadHook HyperLinkPage::s_readHook;

namespace {
const int kProjectReadDelayMs = 400;

int px(double v)
{
    return int(v * UnitUtil::dpiScale96());
}

// A linked plan is read only to list its tasks: larger ones are not unpacked on the window's thread.
const qint64 kMaxLinkedPlanBytes = qint64(32) * 1024 * 1024;
// A read that takes longer shows its progress and a Cancel button.
constexpr int kReadProgressDelayMs = 300;

// Looks only at the ending of the text and touches no file, so it can run at every keystroke.
bool isProjectFile(const QString &address)
{
    return address.endsWith(QLatin1String(".vlpx")) || address.endsWith(QLatin1String(".vlp"));
}

// The tag of a task-box entry "Name (tag)": the number in the last parentheses, 0 when none.
unsigned int tagOfEntry(const QString &text)
{
    // The last parenthesis counts because a task name may have its own: "Phase (A) (12)" gives 12,
    // "Phase (A)" gives 0. A missing closing one is tolerated, so "Phase (12" also gives 12.
    const int open = text.lastIndexOf(QLatin1Char('('));
    if (open < 0)
        return 0;
    const int close = text.indexOf(QLatin1Char(')'), open);
    bool ok = false;
    const unsigned int tag = text.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed().toUInt(&ok);
    return ok ? tag : 0;
}

QLabel *fieldLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setMinimumWidth(px(88));
    return label;
}

// A layout cannot be hidden as a whole, so the row is wrapped in a widget that updateUI() can show
// and hide; the layout to fill comes back through the pointer.
QWidget *rowWidget(QHBoxLayout **layout)
{
    auto *row = new QWidget;
    row->setMaximumHeight(px(23));
    *layout = new QHBoxLayout(row);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    return row;
}
} // namespace

HyperLinkPage::HyperLinkPage(QWidget *parent)
    : FlatDialog(parent)
{
    setModal(true);
    setWindowTitle(tr("Hyperlink"));
    setFixedSize(px(540), px(400));
    setWindowIcon(QPixmap(scaledImagePath(QStringLiteral(":/home/image32/home/hyperlink.svg"))));
    connect(this, &FlatDialog::closeClicked, this, &HyperLinkPage::rejected);
    // A linked project is read once its address has stopped changing, not at every keystroke.
    m_projectTimer = new QTimer(this);
    m_projectTimer->setSingleShot(true);
    m_projectTimer->setInterval(kProjectReadDelayMs);
    connect(m_projectTimer, &QTimer::timeout, this, &HyperLinkPage::readLinkedProject);
    // The order is fixed: updateTypeList() fills the kind list that buildUi() creates.
    buildUi();
    updateTypeList();
}

HyperLinkPage::~HyperLinkPage() = default;

void HyperLinkPage::setPathHook(const PathHook &hook)
{
    s_pathHook = hook;
}

void HyperLinkPage::setReadHook(const ReadHook &hook)
{
    s_readHook = hook;
}

QPushButton *HyperLinkPage::okButton() const
{
    return m_buttonBox->button(QDialogButtonBox::Ok);
}

void HyperLinkPage::buildUi()
{
    auto *addressRow = new QHBoxLayout;
    addressRow->setSpacing(px(2));
    m_addressLabel = fieldLabel(tr("Address:"));
    m_addressEdit = new QLineEdit;
    m_addressEdit->setMinimumSize(px(80), px(23));
    m_addressEdit->setMaximumHeight(px(23));
    m_browseBtn = new QPushButton(tr("Browse"));
    m_browseBtn->setFocusPolicy(Qt::NoFocus);
    m_browseBtn->setMaximumWidth(px(60));
    m_browseBtn->setMinimumHeight(px(23));
    addressRow->addWidget(m_addressLabel);
    addressRow->addWidget(m_addressEdit, 1);
    addressRow->addWidget(m_browseBtn);
    // textChanged also fires when code sets the text, which is why setAddressText() blocks signals
    // and addressChanged() checks m_loading.
    connect(m_addressEdit, &QLineEdit::textChanged, this, &HyperLinkPage::addressChanged);
    connect(m_browseBtn, &QPushButton::clicked, this, &HyperLinkPage::browsePath);

    QHBoxLayout *taskLayout = nullptr;
    m_taskRow = rowWidget(&taskLayout);
    m_taskLabel = fieldLabel(tr("Task:"));
    m_taskBox = new QComboBox;
    m_taskBox->setMinimumSize(px(150), px(23));
    m_taskBox->setMaximumHeight(px(23));
    m_taskBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    taskLayout->addWidget(m_taskLabel);
    taskLayout->addWidget(m_taskBox, 1);
    // activated fires only on a choice by the user, so refilling the box or selecting an entry
    // from code does not change the link.
    connect(m_taskBox, QOverload<int>::of(&QComboBox::activated), this, &HyperLinkPage::shapeChanged);

    QHBoxLayout *pathLayout = nullptr;
    m_pathRow = rowWidget(&pathLayout);
    m_relativeBtn = new QRadioButton(tr("Relative Path"));
    m_absoluteBtn = new QRadioButton(tr("Absolute Path"));
    m_relativeBtn->setChecked(true);
    pathLayout->addWidget(fieldLabel(tr("Path Save:")));
    for (QRadioButton *button : {m_relativeBtn, m_absoluteBtn}) {
        button->setMinimumSize(px(80), px(23));
        pathLayout->addWidget(button);
        // clicked stays silent when setChecked() is called from code, so loading a link can set
        // the buttons without running savePathChanged().
        connect(button, &QRadioButton::clicked, this, &HyperLinkPage::savePathChanged);
    }
    pathLayout->setSpacing(px(2));
    m_pathRow->hide();
    // Why a linked plan's tasks cannot be listed.
    m_projectNote = new QLabel;
    m_projectNote->setWordWrap(true);
    m_projectNote->setTextFormat(Qt::PlainText);
    m_projectNote->hide();

    auto *descriptionRow = new QHBoxLayout;
    m_descriptionLabel = fieldLabel(tr("Description:"));
    m_descriptionEdit = new QLineEdit;
    m_descriptionEdit->setMinimumSize(px(150), px(23));
    descriptionRow->addWidget(m_descriptionLabel);
    descriptionRow->addWidget(m_descriptionEdit, 1);
    connect(m_descriptionEdit, &QLineEdit::textChanged, this, &HyperLinkPage::descriptionChanged);

    m_linkTable = new QTableWidget(0, 1);
    m_linkTable->setMinimumWidth(px(280));
    m_linkTable->setFixedHeight(px(122));
    m_linkTable->verticalHeader()->setDefaultSectionSize(px(24));
    m_linkTable->horizontalHeader()->setStretchLastSection(true);
    m_linkTable->horizontalHeader()->hide();
    m_linkTable->verticalHeader()->hide();
    m_linkTable->setShowGrid(false);
    m_linkTable->setFocusPolicy(Qt::NoFocus);
    m_linkTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_linkTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_linkTable->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_linkTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_linkTable, &QTableWidget::currentItemChanged, this, &HyperLinkPage::hyperListChanged);

    auto *buttonRow = new QHBoxLayout;
    auto *newBtn = new QPushButton(tr("New"));
    newBtn->setDefault(true);
    m_deleteBtn = new QPushButton(tr("Delete"));
    for (QPushButton *button : {newBtn, m_deleteBtn}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(px(70), px(23));
        buttonRow->addWidget(button);
    }
    buttonRow->addStretch();
    connect(newBtn, &QPushButton::clicked, this, &HyperLinkPage::newHyperLink);
    connect(m_deleteBtn, &QPushButton::clicked, this, &HyperLinkPage::deleteHyperLink);

    m_kindList = new QTableWidget(0, 1);
    m_kindList->setFixedSize(px(200), px(241));
    m_kindList->setIconSize(QSize(px(40), px(40)));
    m_kindList->verticalHeader()->setDefaultSectionSize(px(60));
    m_kindList->horizontalHeader()->setStretchLastSection(true);
    m_kindList->horizontalHeader()->hide();
    m_kindList->verticalHeader()->hide();
    m_kindList->setShowGrid(false);
    m_kindList->setFrameShape(QFrame::NoFrame);
    m_kindList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_kindList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_kindList, &QTableWidget::currentItemChanged, this, &HyperLinkPage::currentTypeHyperLink);

    auto *line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMinimumHeight(px(300));

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_buttonBox->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    m_buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    m_buttonBox->setCenterButtons(false);
    m_buttonBox->setFixedHeight(px(25));
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &HyperLinkPage::accepted);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &HyperLinkPage::rejected);

    auto *right = new QVBoxLayout;
    right->setSpacing(px(14));
    right->addLayout(addressRow);
    right->addWidget(m_taskRow);
    right->addWidget(m_pathRow);
    right->addWidget(m_projectNote);
    right->addLayout(descriptionRow);
    right->addWidget(m_linkTable);
    right->addLayout(buttonRow);
    right->addSpacing(px(12));
    right->addWidget(m_buttonBox);
    right->addStretch();
    auto *left = new QVBoxLayout;
    left->setSpacing(px(6));
    left->addWidget(m_kindList);
    left->addStretch();
    // Installing this layout on the dialog makes the dialog the parent of the widgets created
    // above without one.
    auto *main = new QHBoxLayout(this);
    main->setSpacing(px(6));
    main->setContentsMargins(px(6), px(45), px(20), px(15));
    main->addLayout(left);
    main->addWidget(line);
    main->addLayout(right, 1);
}

// The order of the entries matters: row + 1 is stored as the link's type in typeChanged(), and
// updateCurrentHyperlink() selects row type - 1. A new entry in the middle would shift the kinds
// of the ones after it.
void HyperLinkPage::updateTypeList()
{
    const QString texts[] = {tr("Current Document"), tr("File or application"), tr("Internet address"), tr("Folder")};
    const char *const icons[] = {"1_recent", "1_local", "1_browser", "1_folder"};
    // Without the blocker, selecting the first row would run typeChanged() as if the user had
    // picked a kind.
    const QSignalBlocker blocker(m_kindList);
    m_kindList->setRowCount(0);
    for (int i = 0; i < 4; ++i) {
        const QString path = QStringLiteral(":/backstage/image32/backstage/%1.svg").arg(QLatin1String(icons[i]));
        const QString scaled = scaledImagePath(path);
        auto *item = new QTableWidgetItem(QFile::exists(scaled) ? QIcon(scaled) : QIcon(), texts[i]);
        item->setFont(font());
        m_kindList->insertRow(i);
        m_kindList->setItem(i, 0, item);
    }
    m_kindList->setCurrentCell(0, 0);
}

// Loads the links of the document's active task and has to run before the dialog is of use. It
// returns false without a document or an active task; in the latter case the page is also disabled
// and its fields cleared.
bool HyperLinkPage::updateHyperPage(VLDocument *document, GtTreeView *treeView)
{
    m_document = document;
    m_treeView = treeView;
    if (!document || !document->taskCollection)
        return false;
    m_loading = true;
    {
        // Keeps hyperListChanged() from running while the rows are only partly filled; the first
        // link is shown by the explicit calls further down.
        const QSignalBlocker blocker(m_linkTable);
        m_linkTable->setRowCount(0);
        m_task = document->taskCollection->activeTask;
        if (!m_task) {
            setEnabled(false);
            m_loading = false;
            updateCurrentHyperlink();
            return false;
        }
        setEnabled(true);
        m_sheet.assign(m_task->hyperlinkSheet);
        for (int i = 0; i < m_sheet.count(); ++i) {
            m_linkTable->insertRow(i);
            m_linkTable->setItem(i, 0, new QTableWidgetItem(m_sheet.at(i)->description));
        }
        m_linkTable->setCurrentCell(0, 0);
    }
    m_loading = false;
    m_current = 0;
    for (QString &text : m_remembered)
        text.clear();
    // A task without links gets a first one at once, so there is something to edit. Otherwise the
    // path buttons are set from the first link before it is shown, because updateUI() recomputes
    // relatAddress from the checked button.
    if (m_sheet.count() == 0) {
        newHyperLink();
    } else {
        (m_sheet.at(0)->relatAddress.isEmpty() ? m_absoluteBtn : m_relativeBtn)->setChecked(true);
        updateCurrentHyperlink();
    }
    okButton()->setFocusPolicy(Qt::NoFocus);
    return true;
}

// Shows the link of the selected row, or empties and disables the fields when there is none.
// m_loading is dropped again before updateUI(), which then sets up the fields for the link's kind.
void HyperLinkPage::updateCurrentHyperlink()
{
    m_loading = true;
    const bool hasRow = m_linkTable->currentRow() >= 0 && currentHyperlink();
    m_deleteBtn->setEnabled(hasRow);
    m_kindList->setEnabled(hasRow);
    m_descriptionEdit->setEnabled(hasRow);
    for (QLabel *label : {m_taskLabel, m_addressLabel, m_descriptionLabel})
        label->setEnabled(hasRow);
    if (!hasRow) {
        setAddressText(QString());
        m_addressEdit->setEnabled(false);
        m_browseBtn->setEnabled(false);
        m_taskRow->show();
        m_pathRow->hide();
        m_taskBox->clear();
        m_taskBox->setEnabled(false);
        const QSignalBlocker blocker(m_descriptionEdit);
        m_descriptionEdit->clear();
        const QSignalBlocker kinds(m_kindList);
        // Clears the current kind, so that no kind looks chosen while there is no link; the
        // blocker keeps this from reaching currentTypeHyperLink().
        m_kindList->setCurrentItem(nullptr);
    } else {
        {
            const QSignalBlocker blocker(m_descriptionEdit);
            m_descriptionEdit->setText(m_linkTable->currentItem() ? m_linkTable->currentItem()->text() : QString());
        }
        const QSignalBlocker kinds(m_kindList);
        m_kindList->setCurrentCell(currentHyperlink()->type - 1, 0);
    }
    m_loading = false;
    if (hasRow)
        updateUI();
}

void HyperLinkPage::setAddressText(const QString &text)
{
    // What the user is typing is never rewritten under the cursor.
    if (m_typing)
        return;
    // Unblocked, the text would come back through addressChanged() and the relative form on
    // display would overwrite the link's address.
    const QSignalBlocker blocker(m_addressEdit);
    const int cursor = m_addressEdit->cursorPosition();
    m_addressEdit->setText(text);
    // setText() moves the cursor to the end, so its old place is put back, limited to the length
    // of the new text.
    m_addressEdit->setCursorPosition(qMin(cursor, text.size()));
}

void HyperLinkPage::updateTaskList(VLDocument *document)
{
    m_taskBox->clear();
    m_tags.clear();
    m_taskBox->addItem(TranslateText::s_translateText.value(0, tr("None")));
    if (!document)
        return;
    // The tags VLDocument::getTagByTaskID gives, in one pass instead of a walk per task: a shown
    // task's place + 1; a hidden one takes that of the last shown task above it (0 when none).
    const QList<VLTaskInfo *> &tasks = document->taskInfoList;
    // With a shown task, a hidden one and another shown one, the tags become 1, 1 and 3.
    QVector<unsigned int> tags(tasks.size(), 0);
    unsigned int last = 0;
    for (int pos = 0; pos < tasks.size(); ++pos) {
        if (tasks.at(pos) && tasks.at(pos)->hideId == 0)
            last = unsigned(pos + 1);
        tags[pos] = last;
    }
    QStringList entries;
    entries.reserve(tasks.size());
    m_tags.reserve(tasks.size());
    for (int pos = 0; pos < tasks.size(); ++pos) {
        // A null entry is skipped in m_tags and in the box alike, so a task's box index stays its
        // m_tags index + 1, with "None" at 0.
        if (!tasks.at(pos))
            continue;
        m_tags.append(tags.at(pos));
        entries << QStringLiteral("%1 (%2)").arg(tasks.at(pos)->name).arg(tags.at(pos));
    }
    m_taskBox->addItems(entries);
}

void HyperLinkPage::selectTaskByTag(unsigned int tag)
{
    // indexOf() takes the first match. Hidden tasks repeat the tag of the shown one above them, so
    // a tag shared that way selects the shown task. Tag 0, or one not in the list, selects "None".
    const int at = tag ? m_tags.indexOf(tag) : -1;
    m_taskBox->setCurrentIndex(at < 0 ? 0 : at + 1);
}

// A linked project is outside input: it is checked where it is read (a FIFO or a device is
// never opened), read once, at most kMaxLinkedPlanBytes unpacked, into a scratch document that
// never reaches the window; a file that does not read leaves the task box empty and says why.
void HyperLinkPage::fillFromProjectFile(VLHyperlink *link)
{
    m_taskBox->clear();
    m_tags.clear();
    ++m_projectReads;
    // An empty reason means the file may be read; with a refusal readProjectFile() is not called
    // at all.
    QString why = VLInputFile::refusal(link->address);
    VLDocument scratch;
    if (why.isEmpty() && !readProjectFile(scratch, link->address))
        why = scratch.errorString();
    setProjectNote(why);
    if (!why.isEmpty() || scratch.taskInfoList.isEmpty())
        return;
    // The box and m_tags take over only texts and numbers, so nothing refers to scratch once it
    // goes out of scope.
    updateTaskList(&scratch);
    selectTaskByTag(tagOfEntry(link->linkedTaskName()));
}

// The read shows its progress once it outlasts kReadProgressDelayMs; the dialog is modal to
// this window, so nothing here changes while it runs, and Cancel stops the read.
bool HyperLinkPage::readProjectFile(VLDocument &scratch, const QString &path)
{
    // A window-modal QProgressDialog processes events in setValue(), so the project timer can fire
    // in the middle of a read. The flag makes readLinkedProject() return instead of starting a
    // second one.
    m_reading = true;
    std::unique_ptr<QProgressDialog> progress;
    if (s_readHook) {
        scratch.readProgress = s_readHook;
    } else {
        progress = std::make_unique<QProgressDialog>(
            tr("Reading \"%1\"...").arg(QFileInfo(path).fileName()), tr("Cancel"), 0, 1000, this);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(kReadProgressDelayMs);
        // Keeps the dialog from resetting itself if the count reaches 1000 before the load has
        // returned.
        progress->setAutoReset(false);
        progress->setValue(0);
        QProgressDialog *shown = progress.get();
        scratch.readProgress = [shown](int permille) {
            shown->setValue(permille);
            // False tells the reader to stop, so a press on Cancel takes effect at the next
            // progress report.
            return !shown->wasCanceled();
        };
    }
    const bool read = scratch.loadStructure(path, kMaxLinkedPlanBytes);
    // The callback holds a bare pointer to the dialog, so it is dropped before the dialog is
    // destroyed on return.
    scratch.readProgress = nullptr;
    m_reading = false;
    return read;
}

QString HyperLinkPage::projectNote() const
{
    return m_projectNote->text();
}

void HyperLinkPage::setProjectNote(const QString &text)
{
    m_projectNote->setText(text);
    m_projectNote->setVisible(!text.isEmpty());
}

// The form a link to path is stored in under "Relative Path": "../" and the path from the
// document's folder, the convention VLHyperlink::addressReal reads; empty (the path stays as
// typed) when the document has no file yet or path lies outside its folder.
QString HyperLinkPage::relativeAddress(const QString &path) const
{
    if (path.isEmpty() || !m_document || m_document->filePath.isEmpty())
        return QString();
    const QDir folder(QFileInfo(m_document->filePath).absolutePath());
    // A typed relative path is resolved against the document's folder. With the document in
    // /work/plans, "img/a.png" becomes /work/plans/img/a.png and is returned as "../img/a.png",
    // while /work/other/a.png gives "../other/a.png" as the inner path and so an empty result.
    const QString absolute = QDir::cleanPath(folder.absoluteFilePath(path));
    const QString inside = folder.relativeFilePath(absolute);
    // On Windows a path on another drive has no relative form and comes back absolute, hence the
    // last test.
    if (inside.isEmpty() || inside == QLatin1String(".") || inside.startsWith(QLatin1String("../"))
        || QDir::isAbsolutePath(inside))
        return QString();
    return QStringLiteral("../") + inside;
}

// Runs when the timer fires. The link is looked up and tested again here, because the selection,
// the kind or the address may have changed since the timer was started.
void HyperLinkPage::readLinkedProject()
{
    if (m_reading)
        return;
    VLHyperlink *link = currentHyperlink();
    if (link && link->type == VLHyperlink::File && isProjectFile(link->address))
        fillFromProjectFile(link);
}

// Sets which fields are visible and usable for the current link's kind, remembers its target under
// that kind, and recomputes the relative address. With readProjectNow false, as while typing, a
// linked project is left to the timer instead of being read at once.
void HyperLinkPage::updateUI(bool readProjectNow)
{
    VLHyperlink *link = currentHyperlink();
    if (!m_task || !m_document || !link)
        return;
    setAddressText(link->address);
    const int kind = link->type;
    const bool pathKind = kind == VLHyperlink::File || kind == VLHyperlink::Folder;
    // A linked plan's tasks are listed for the user to choose the target from.
    m_taskRow->setVisible(!pathKind || (kind == VLHyperlink::File && isProjectFile(link->address)));
    m_pathRow->setVisible(pathKind);
    switch (kind) {
    case VLHyperlink::PlaceInDocument:
        m_addressEdit->setEnabled(false);
        m_browseBtn->setEnabled(false);
        m_taskBox->setEnabled(true);
        m_taskLabel->setEnabled(true);
        m_descriptionLabel->setEnabled(true);
        m_addressLabel->setEnabled(false);
        updateTaskList(m_document);
        selectTaskByTag(tagOfEntry(link->linkedTaskName()));
        m_remembered[1] = link->subAddress;
        m_taskBox->setFocus();
        break;
    case VLHyperlink::File: {
        const bool project = isProjectFile(link->address);
        m_addressEdit->setEnabled(true);
        m_addressEdit->setFocus();
        m_browseBtn->setEnabled(true);
        m_taskBox->setEnabled(project);
        m_taskLabel->setEnabled(project);
        m_addressLabel->setEnabled(!project);
        m_descriptionLabel->setEnabled(!project);
        // Every pass stops a pending read, and a project address starts the wait anew, so while
        // typing goes on the file is read only 400 ms after the last change.
        m_projectTimer->stop();
        if (project && readProjectNow) {
            fillFromProjectFile(link);
        } else {
            m_taskBox->clear();
            m_tags.clear();
            if (project)
                m_projectTimer->start();
        }
        m_remembered[2] = link->address;
        break;
    }
    default:
        m_taskBox->clear();
        m_taskBox->setEnabled(false);
        m_addressEdit->setEnabled(true);
        m_addressEdit->setFocus();
        m_browseBtn->setEnabled(kind == VLHyperlink::Folder);
        m_taskLabel->setEnabled(false);
        m_addressLabel->setEnabled(true);
        m_descriptionLabel->setEnabled(true);
        if (kind >= VLHyperlink::WebPage && kind <= VLHyperlink::Folder)
            m_remembered[kind] = link->address;
        break;
    }
    // The note concerns a linked project only, so it must not stay behind when the kind or address
    // changes.
    if (!(kind == VLHyperlink::File && isProjectFile(link->address)))
        setProjectNote(QString());
    if (pathKind) {
        // What the user types stays as typed; the relative form is shown when the link is shown.
        link->relatAddress = m_relativeBtn->isChecked() ? relativeAddress(link->address) : QString();
        // The link's address keeps the path as entered; only the display switches to the relative
        // form when there is one.
        setAddressText(link->relatAddress.isEmpty() ? link->address : link->relatAddress);
    } else {
        link->relatAddress.clear();
    }
}

void HyperLinkPage::hyperListChanged(QTableWidgetItem *current, QTableWidgetItem *)
{
    // The remembered targets belong to the link just left and must not be offered for the next
    // one. The pending read is stopped for the same reason.
    for (QString &text : m_remembered)
        text.clear();
    m_taskBox->clear();
    m_projectTimer->stop();
    m_current = current ? current->row() : -1;
    updateCurrentHyperlink();
}

void HyperLinkPage::currentTypeHyperLink(QTableWidgetItem *current, QTableWidgetItem *)
{
    // The current item is null when the list loses its selection, and then there is no kind to
    // apply.
    if (current && current->row() >= 0)
        typeChanged(current->row());
}

// Switches the link to the kind in row index and brings back what was entered for that kind
// before: going from an internet address to a folder and back restores the internet address. This
// lasts until another link is selected, as hyperListChanged() clears the memory.
void HyperLinkPage::typeChanged(int index)
{
    VLHyperlink *link = currentHyperlink();
    if (!link || index < 0 || index > 3)
        return;
    link->type = index + 1;
    if (link->type == VLHyperlink::PlaceInDocument) {
        link->address.clear();
        link->subAddress = m_remembered[1];
    } else {
        // This looks at the address the link still holds, so it has to come before the assignment
        // that replaces it.
        const bool keepsTask = link->type == VLHyperlink::File
            && (link->address.endsWith(QLatin1String(".vlnx")) || link->address.endsWith(QLatin1String(".vlpx"))
                || link->address.endsWith(QLatin1String(".vlx")));
        if (!keepsTask) {
            link->subAddress.clear();
            link->extraInfo.clear();
        }
        link->address = m_remembered[link->type];
    }
    updateUI();
}

void HyperLinkPage::shapeChanged(int index)
{
    VLHyperlink *link = currentHyperlink();
    if (!m_document || !link)
        return;
    link->subAddress.clear();
    if (index <= 0) {
        m_remembered[1].clear();
        return;
    }
    // The whole entry is stored, name and tag, because updateUI() later finds the task again by
    // the number in the last parentheses. "None" leaves the link without a task, which
    // isHyperLinkEmpty() refuses for a place in the document.
    link->subAddress = m_taskBox->currentText();
    m_remembered[1] = link->subAddress;
}

void HyperLinkPage::addressChanged(const QString &text)
{
    VLHyperlink *link = currentHyperlink();
    if (m_loading || !link)
        return;
    link->address = text.trimmed();
    // Set only around this call: updateUI() would otherwise replace the text under the cursor with
    // the relative form.
    m_typing = true;
    updateUI(false);
    m_typing = false;
    if (link->type >= VLHyperlink::File && link->type <= VLHyperlink::Folder)
        m_remembered[link->type] = link->address;
}

void HyperLinkPage::descriptionChanged(const QString &text)
{
    VLHyperlink *link = currentHyperlink();
    if (m_loading || !link)
        return;
    // Descriptions stay unique within the sheet: a text already in use is not stored, and the link
    // keeps its previous one. If "Hyperlink1" exists, typing "Hyperlink12" for another link passes
    // over "Hyperlink1" and stores the text once the 2 is added.
    for (const VLHyperlink *other : qAsConst(m_sheet.m_links)) {
        if (other->description == text)
            return;
    }
    link->description = text;
    if (QTableWidgetItem *item = m_linkTable->item(m_current, 0))
        item->setText(text);
}

// For an absolute path the address itself is replaced by its resolved form. For a relative one
// nothing is converted here, since updateUI() derives that form from the checked button.
void HyperLinkPage::savePathChanged()
{
    VLHyperlink *link = currentHyperlink();
    if (!link || link->address.isEmpty())
        return;
    if (m_absoluteBtn->isChecked()) {
        link->address = link->addressReal(m_document, true);
        setAddressText(link->address);
    }
    updateUI();
}

void HyperLinkPage::browsePath()
{
    VLHyperlink *link = currentHyperlink();
    if (!link || (link->type != VLHyperlink::File && link->type != VLHyperlink::Folder))
        return;
    const bool folder = link->type == VLHyperlink::Folder;
    QString start = VLDocument::s_config.recentFileManager.recentFileFolder;
    if (start.isEmpty() && !folder)
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString caption = folder ? tr("Open Directory") : tr("Hyperlink File");
    QString path;
    if (s_pathHook)
        path = s_pathHook(folder, caption, start);
    else if (folder)
        path = QFileDialog::getExistingDirectory(this, caption, start,
                                                 QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    else
        path = QFileDialog::getOpenFileName(this, caption, start, tr("All Files") + QStringLiteral("(*.*)"));
    // An empty path means the choice was cancelled, and the link stays as it is.
    if (path.isEmpty())
        return;
    VLDocument::s_config.recentFileManager.setRecentFileFolder(path);
    m_remembered[link->type] = path;
    link->address = path;
    // Signals are not blocked here on purpose: a changed text runs addressChanged(), which updates
    // the page and, for a project file, starts the delayed read.
    m_addressEdit->setText(path);
}

void HyperLinkPage::newHyperLink()
{
    VLHyperlink *link = m_sheet.autoAddHyperlink();
    const int kindRow = m_kindList->currentRow();
    // A new link takes the kind now selected in the list, and keeps the sheet's default when none
    // is.
    if (kindRow >= 0 && kindRow <= 3)
        link->type = kindRow + 1;
    link->description = tr("Hyperlink") + QString::number(link->id);
    {
        // The row is added and selected silently, and m_current is set by hand, so the link is
        // shown once, by the call at the end. Table rows and sheet entries must keep the same
        // order, since the row number serves as the index into both.
        const QSignalBlocker blocker(m_linkTable);
        const int row = m_linkTable->rowCount();
        m_linkTable->insertRow(row);
        m_linkTable->setItem(row, 0, new QTableWidgetItem(link->description));
        m_linkTable->setCurrentCell(row, 0);
        m_current = row;
    }
    m_relativeBtn->setChecked(true);
    updateCurrentHyperlink();
}

void HyperLinkPage::deleteHyperLink()
{
    int row = m_linkTable->currentRow();
    // Without a selected row the last link is the one deleted.
    if (row < 0 && m_linkTable->rowCount() > 0)
        row = m_linkTable->rowCount() - 1;
    if (row < 0)
        return;
    {
        const QSignalBlocker blocker(m_linkTable);
        m_linkTable->removeRow(row);
        m_sheet.deleteHyperlink(row);
        // The last remaining link becomes current. After the only one is gone this is -1, which
        // clears the selection and makes updateCurrentHyperlink() disable the fields.
        const int last = m_linkTable->rowCount() - 1;
        m_linkTable->setCurrentCell(last, 0);
        m_current = last;
    }
    updateCurrentHyperlink();
}

// Stops at the first link without a target, warns and selects it. Signals are not blocked, so the
// selection also loads that link into the fields for the user to complete.
bool HyperLinkPage::isHyperLinkEmpty()
{
    for (int i = 0; i < m_sheet.count(); ++i) {
        const VLHyperlink *link = m_sheet.at(i);
        const bool place = link->type == VLHyperlink::PlaceInDocument;
        if (place ? !link->subAddress.isEmpty() : !link->address.isEmpty())
            continue;
        const QString text = place ? tr("The %1 no task") : tr("The %1 address is empty");
        CommandMessage::warning(this, tr("Hyperlink"), text.arg(link->description));
        m_linkTable->setCurrentCell(i, 0);
        return true;
    }
    return false;
}

void HyperLinkPage::accepted()
{
    if (isHyperLinkEmpty())
        return;
    // The dialog closes before the links are written. The column is shown and hyperlinksApplied()
    // sent only when setHyperlinks() reports success.
    accept();
    if (!m_task || !m_document || m_loading || !TaskEditor(m_document).setHyperlinks(m_task, m_sheet))
        return;
    showHyperlinkColumn();
    emit hyperlinksApplied();
}

void HyperLinkPage::showHyperlinkColumn()
{
    RowColumnData *columns = m_document->rowColumnData;
    RowColumnData::ColumnData *column = columns ? columns->columnOfKind(RowColumnData::ColHyperlinks) : nullptr;
    if (!column)
        return;
    column->isHide = false;
    if (!m_treeView || m_treeView->document() != m_document)
        return;
    // The column just unhidden changes the width of the scene, so this comes before any position
    // is read or the bar is moved.
    m_treeView->updateSceneWidth();
    const int pos = columns->shownColumnOfKind(RowColumnData::ColHyperlinks);
    const int left = int(m_treeView->columnX(pos - 1));
    const int right = left + int(m_treeView->columnWidth(pos));
    QScrollBar *bar = m_treeView->horizontalScrollBar();
    if (bar->value() > left)
        bar->setValue(left);
    else if (right >= bar->value() + m_treeView->width())
        bar->setValue(right + px(5) - m_treeView->width());
    m_treeView->viewport()->update();
}

void HyperLinkPage::rejected()
{
    reject();
}
