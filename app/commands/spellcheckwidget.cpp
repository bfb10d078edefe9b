/*
 * Walks through the names of a document's tasks word by word and stops at words the Hunspell
 * engine rejects. startSpell fills the task queue and getNextPlainText advances through it; the
 * accept, ignore and add handlers deal with the word it stopped at and call goOn, which resumes
 * from m_wordIndex and m_taskIndex. changeDictionary has to build the engine and its codec before
 * a run can start, and it also picks the file for added words. Those words gather in m_userWords
 * and reach the disk in saveUserDictionary, which runs before a dictionary change and on
 * destruction.
 */
#include "spellcheckwidget.h"

#include "imagepath.h"
#include "rowcolumndata.h"
#include "taskeditor.h"
#include "unitutil.h"
#include "vlfilepathmanager.h"
#include "vlinputfile.h"
#include "vlsavefile.h"
#include "vldocument.h"
#include "vltaskinfo.h"
#include "vlversion.h"

#include <hunspell/hunspell.hxx>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextCodec>
#include <QTimer>
#include <QVBoxLayout>

// Shared by all panels; while it is empty, dictionaryFolders returns the default folders.
QStringList SpellCheckWidget::s_folders;

namespace {
int scaled(double px)
{
    // The cast cuts the fraction off: at a scale of 1.25, 23 becomes 28.75 and then 28.
    return int(px * UnitUtil::dpiScale96());
}

// Items without the focus frame.
class PlainItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The option comes in const, so the focus flag is cleared in a copy; the selected state
        // stays and is still drawn.
        QStyleOptionViewItem plain(option);
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
    }
};

// Character positions of the words of a name split at spaces.
QVector<int> wordStarts(const QString &name)
{
    QVector<int> starts;
    for (int i = 0; i < name.size(); ++i) {
        // Runs of spaces yield no empty word, which keeps these positions in step with the
        // SkipEmptyParts split in getNextPlainText: "ab  cd" with two spaces gives 0 and 4.
        if (name.at(i) != QLatin1Char(' ') && (i == 0 || name.at(i - 1) == QLatin1Char(' ')))
            starts.append(i);
    }
    return starts;
}
} // namespace

SpellCheckWidget::SpellCheckWidget(QWidget *parent)
    : FlatDialog(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowTitle(tr("Spelling Check"));
    setWindowIcon(QPixmap(scaledImagePath(QStringLiteral(":/home/image32/home/find_replace.svg"))));
    setFocusPolicy(Qt::NoFocus);
    createControls();
    int index = 0;
    // Languages not listed here start with index 0, en_US.
    switch (VLVersion::s_langID) {
    case LangFrench: index = 2; break;
    case LangGerman: index = 3; break;
    case LangSpanish: index = 4; break;
    default: break;
    }
    // Set before the connect, so the dictionary is loaded once, by the direct call below. That
    // call is needed for index 0 too, which is already current and would emit no change.
    m_dictionaryBox->setCurrentIndex(index);
    connect(m_dictionaryBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SpellCheckWidget::changeDictionary);
    changeDictionary(index);
    // A missing dictionary leaves its message on view, and so does a refused word list.
    if (m_engine)
        stopSpell();
    else
        updateUI(false);
    // stopSpell has just cleared the label that changeDictionary filled, so the note is put back.
    if (!m_userFileNote.isEmpty())
        m_label->setText(m_userFileNote);
}

SpellCheckWidget::~SpellCheckWidget()
{
    // Saving needs the engine and the codec, and both members still exist while the destructor
    // body runs.
    saveUserDictionary();
}

void SpellCheckWidget::setDocument(VLDocument *document)
{
    // A run belongs to its document; a missing dictionary keeps its message.
    if (document != m_document && m_engine)
        stopSpell();
    m_document = document;
}

QString SpellCheckWidget::dictionaryName(int index)
{
    static const char *const names[] = {"en_US", "en_GB", "fr_FR", "de_DE", "es_ANY", "it_IT"};
    // An index outside 1 to 5, such as the -1 of a box without a selection, gives en_US.
    return QLatin1String(names[index >= 1 && index <= 5 ? index : 0]);
}

void SpellCheckWidget::setDictionaryFolders(const QStringList &folders)
{
    s_folders = folders;
}

QStringList SpellCheckWidget::dictionaryFolders()
{
    // Folders that were set replace the two defaults; they are not searched in addition to them.
    if (!s_folders.isEmpty())
        return s_folders;
    return {VLFilePathManager::appConfigDir() + QStringLiteral("/dic"), QStringLiteral("/usr/share/hunspell")};
}

QString SpellCheckWidget::userWordFile(const QString &name)
{
    return VLFilePathManager::configPath(QString()) + QStringLiteral("/dic/User_") + name + QStringLiteral(".dic");
}

void SpellCheckWidget::createControls()
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    m_label = new QLabel;
    m_label->setFont(bold);
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_list = new QListWidget;
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_list->setMovement(QListView::Static);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // setItemDelegate takes no ownership, so the list is made the delegate's parent to have it
    // deleted.
    m_list->setItemDelegate(new PlainItemDelegate(m_list));
    m_list->setFocusPolicy(Qt::NoFocus);
    m_dictionaryBox = new QComboBox;
    // The position in the box is the index given to dictionaryName, so both must keep the same
    // order and count.
    for (int i = 0; i < 6; ++i)
        m_dictionaryBox->addItem(tr(qPrintable(dictionaryName(i))));
    m_dictionaryBox->setFixedHeight(scaled(23));
    m_dictionaryBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_dictionaryBox->setFocusPolicy(Qt::NoFocus);

    const QString texts[] = {tr("Accept"), tr("Ignore once"), tr("Ignore"), tr("Add to dictionary"), tr("Start"),
                             tr("Stop")};
    // Pairs with texts by position. updateUI and the rows below address the buttons by the same
    // numbers, 4 being Start and 5 Stop, so a new order has to be carried through all of them.
    void (SpellCheckWidget::*const handlers[])() = {&SpellCheckWidget::spellAccept, &SpellCheckWidget::ignoreOnce,
                                                 &SpellCheckWidget::ignore, &SpellCheckWidget::addToDictionary,
                                                 &SpellCheckWidget::startSpell, &SpellCheckWidget::stopSpell};
    for (int i = 0; i < 6; ++i) {
        auto *button = new QPushButton(texts[i]);
        button->setFixedHeight(scaled(23));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, handlers[i]);
        m_buttons << button;
    }

    // The controls were created without a parent; laying them out on this panel makes them its
    // children, which it then deletes.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(scaled(9), scaled(30), scaled(9), scaled(11));
    column->setSpacing(scaled(6));
    column->addWidget(m_label);
    column->addWidget(m_list);
    column->addSpacing(scaled(3));
    const QList<QList<QWidget *>> rows{{m_buttons[0], m_buttons[1], m_buttons[2]},
                                       {m_buttons[3], m_dictionaryBox},
                                       {m_buttons[4], m_buttons[5]}};
    for (const QList<QWidget *> &widgets : rows) {
        auto *row = new QHBoxLayout;
        row->setSpacing(scaled(6));
        for (QWidget *widget : widgets)
            row->addWidget(widget);
        column->addLayout(row);
    }
}

QPushButton *SpellCheckWidget::button(const QString &text) const
{
    // Compares with the text on view, which is translated, so a caller has to pass the translated
    // text too.
    for (QPushButton *b : m_buttons) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

QString SpellCheckWidget::messageText() const
{
    return m_label->text();
}

void SpellCheckWidget::updateUI(bool checking)
{
    // Cleared in both states, so suggestions have to be filled in after this call, as startSpell
    // does. The label is left alone, which lets callers set a message before or after.
    m_list->clear();
    m_buttons[4]->setEnabled(!checking);
    // The box is locked during a run, so the user cannot exchange the engine between two words.
    m_dictionaryBox->setEnabled(!checking);
    for (int i : {0, 1, 2, 3, 5})
        m_buttons[i]->setEnabled(checking);
    m_list->setEnabled(checking);
}

QByteArray SpellCheckWidget::encoded(const QString &word) const
{
    // The engine compares bytes in the encoding its dictionary declares. UTF-8 is the fallback
    // when Qt has no codec of that name.
    return m_codec ? m_codec->fromUnicode(word) : word.toUtf8();
}

QString SpellCheckWidget::decoded(const std::string &word) const
{
    const QByteArray bytes(word.data(), int(word.size()));
    return m_codec ? m_codec->toUnicode(bytes) : QString::fromUtf8(bytes);
}

// True means that the run passes over the word, which covers blanks and most single characters as
// well as correct words.
bool SpellCheckWidget::checkWord(QString word) const
{
    word.remove(QStringLiteral("\r\n"));
    word.remove(QLatin1Char('\n'));
    if (word == QLatin1String(" "))
        return true;
    word = word.trimmed();
    // Of the single characters only the lower-case vowels are put to the engine: "x", "7" and "A"
    // pass at once, "e" is looked up. An empty word is tested as a space and passes too.
    if (word.size() <= 1 && !QStringLiteral("aeiou").contains(word.isEmpty() ? QChar(' ') : word.at(0)))
        return true;
    // Without an engine the longer words all count as wrong, which is why startSpell refuses to
    // run then.
    return m_engine && m_engine->spell(encoded(word).toStdString());
}

QStringList SpellCheckWidget::suggestions(const QString &word) const
{
    QStringList list;
    // An empty list can mean a correct word, a missing engine or a wrong word without suggestions.
    if (!m_engine || m_engine->spell(encoded(word).toStdString()))
        return list;
    for (const std::string &s : m_engine->suggest(encoded(word).toStdString()))
        list << decoded(s);
    return list;
}

void SpellCheckWidget::startSpell()
{
    if (!m_document || !m_document->rowColumnData)
        return;
    if (!m_engine) {
        m_label->setText(tr("The dictionary %1 was not found.").arg(m_dictionary));
        return;
    }
    updateUI(true);
    m_taskIds.clear();
    m_words.clear();
    m_taskIndex = m_wordIndex = 0;
    m_taskId = 0;
    // The run works on a copy, so a setTasks call in the middle of it takes effect at the next
    // start.
    m_taskIds = m_onlyTaskIds;
    if (m_taskIds.isEmpty()) {
        for (int row = 0; row < m_document->rowColumnData->rowCount(); ++row) {
            if (const VLTaskInfo *task = m_document->getTaskInfoByRow(row))
                m_taskIds.append(task->id);
        }
    }
    // True means the run now waits at a word for one of the buttons.
    if (getNextPlainText())
        return;
    m_label->setText(tr("Finished, nothing suspicious found."));
    updateUI(false);
    // The delay lets the label and buttons repaint before the owner shows its box.
    // spellingFinished reads the label when the timer fires, and nothing fires if the panel is
    // destroyed first.
    QTimer::singleShot(300, this, &SpellCheckWidget::spellingFinished);
}

// Can be left and entered again: all progress is in members. Returns true with the label and list
// filled for a rejected word, and false once the words of the last task are used up.
bool SpellCheckWidget::getNextPlainText()
{
    for (;;) {
        while (m_wordIndex < m_words.size()) {
            m_currentWord = m_words.at(m_wordIndex);
            if (!checkWord(m_currentWord)) {
                m_label->setText(tr("Not in dictionary: ") + m_currentWord);
                m_list->clear();
                for (const QString &suggestion : suggestions(m_currentWord)) {
                    auto *item = new QListWidgetItem(suggestion, m_list);
                    item->setSizeHint(QSize(item->sizeHint().width(), scaled(23)));
                }
                // Preselects the first suggestion so that accepting works at once; with no
                // suggestions there is no current item, and spellAccept changes nothing.
                if (m_list->count() > 0)
                    m_list->setCurrentRow(0);
                // Moved on before returning, so the word on view is at m_wordIndex - 1, where
                // spellAccept looks for it, and the next call does not stop at it again.
                ++m_wordIndex;
                return true;
            }
            ++m_wordIndex;
        }
        if (m_taskIndex >= m_taskIds.size())
            return false;
        m_taskId = m_taskIds.at(m_taskIndex++);
        const VLTaskInfo *task = m_document ? m_document->getTaskInfoByID(m_taskId) : nullptr;
        // An id that finds no task, or a blank name, gives no words, and the loop goes on to the
        // next id.
        m_words = task ? task->name.split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
        m_wordIndex = 0;
    }
}

void SpellCheckWidget::goOn()
{
    if (getNextPlainText())
        return;
    // Reached after at least one stop, so the label alone tells the end; finishedMessage is sent
    // only by a run that found nothing.
    m_label->setText(tr("Finished!"));
    // With no current word, a later call of ignore or addToDictionary adds nothing.
    m_currentWord.clear();
    updateUI(false);
}

void SpellCheckWidget::spellAccept()
{
    if (!m_document || !m_document->rowColumnData)
        return;
    // Looked up afresh by id, since the task may be gone by the time the user answers.
    VLTaskInfo *task = m_document->getTaskInfoByID(m_taskId);
    QListWidgetItem *item = m_list->currentItem();
    const int index = m_wordIndex - 1;
    if (task && item && index >= 0) {
        // The word-index-th word of the name; the other words and the spaces stay.
        const QVector<int> starts = wordStarts(task->name);
        // The name may have lost words since it was split, hence the range test. The word list
        // changes only if the replacement succeeded.
        if (index < starts.size()
            && TaskEditor(m_document).replaceInName(task, starts[index], m_currentWord, item->text())) {
            // Later words of this name move with the new text.
            const QStringList inserted = item->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Keeps later indexes true when a suggestion has several words: in "use alot now",
            // accepting "a lot" for index 1 gives use, a, lot, now, and m_wordIndex becomes 3, so
            // "now" is next and the accepted words are not checked.
            m_words.replace(index, inserted.value(0));
            for (int i = 1; i < inserted.size(); ++i)
                m_words.insert(index + i, inserted.at(i));
            m_wordIndex = index + qMax(1, inserted.size());
            emit nameChanged(m_document->getRowByTaskID(task->id));
        }
    }
    // The run continues even if nothing was replaced.
    goOn();
}

void SpellCheckWidget::ignoreOnce()
{
    // Nothing is remembered, so the same word stops the run again where it next occurs.
    goOn();
}

void SpellCheckWidget::ignore()
{
    if (m_engine && !m_currentWord.isEmpty())
        m_engine->add(encoded(m_currentWord).toStdString());
    goOn();
}

void SpellCheckWidget::addToDictionary()
{
    if (m_engine && !m_currentWord.isEmpty()) {
        m_engine->add(encoded(m_currentWord).toStdString());
        // The engine accepts the word from now on, while this list keeps it for saveUserDictionary
        // to write.
        m_userWords.append(m_currentWord);
    }
    goOn();
}

void SpellCheckWidget::stopSpell()
{
    m_taskIds.clear();
    m_words.clear();
    m_taskIndex = m_wordIndex = 0;
    m_taskId = 0;
    m_list->clear();
    // Callers with a message have to set it after stopSpell, as changeDictionary does.
    m_label->clear();
    m_currentWord.clear();
    updateUI(false);
}

void SpellCheckWidget::changeDictionary(int index)
{
    // Has to come before the resets below: the words belong to the old dictionary's file and are
    // written in its encoding.
    if (index >= 0)
        saveUserDictionary();
    m_engine.reset();
    // Only the pointer is dropped; Qt owns its codecs.
    m_codec = nullptr;
    m_userWords.clear();
    m_userFileRefusal.clear();
    m_userFileNote.clear();
    m_userFile.clear();
    m_dictionary = dictionaryName(index);
    QString base;
    for (const QString &folder : dictionaryFolders()) {
        const QString candidate = folder + QLatin1Char('/') + m_dictionary;
        // Both files must be readable in the same folder; one with only the .dic is passed over
        // for the next.
        if (QFileInfo(candidate + QStringLiteral(".dic")).isReadable()
            && QFileInfo(candidate + QStringLiteral(".aff")).isReadable()) {
            base = candidate;
            break;
        }
    }
    // Without its files an engine would reject every word: stay idle and say so.
    if (base.isEmpty()) {
        stopSpell();
        m_label->setText(tr("The dictionary %1 was not found.").arg(m_dictionary));
        return;
    }
    // The engine takes paths as bytes, so they are put in the file system's encoding, the .aff
    // first.
    m_engine = std::make_unique<Hunspell>(QFile::encodeName(base + QStringLiteral(".aff")).constData(),
                                          QFile::encodeName(base + QStringLiteral(".dic")).constData());
    m_codec = QTextCodec::codecForName(QByteArray::fromStdString(m_engine->get_dict_encoding()));
    // The user's word list is outside input: a FIFO there would block the panel and /dev/zero
    // would fill the memory, so only a regular file is read.
    // A refused list is left alone; the words go to a spare list beside it, which is said.
    m_userFile = userWordFile(m_dictionary);
    VLInputFile::Failure failure = VLInputFile::check(m_userFile);
    QString told;
    // Missing is no refusal: the list does not exist until the first save creates it.
    if (failure != VLInputFile::NoFailure && failure != VLInputFile::Missing) {
        m_userFileRefusal = VLInputFile::describe(failure, m_userFile);
        m_userFile = spareWordFile(m_dictionary);
        failure = VLInputFile::check(m_userFile);
        if (failure == VLInputFile::NoFailure || failure == VLInputFile::Missing) {
            told = m_userFileRefusal + QLatin1Char(' ') + tr("Words you add are kept in \"%1\".").arg(m_userFile);
        } else {
            // An empty path makes saveUserDictionary return early, so added words stay in the
            // engine alone.
            m_userFile.clear();
            told = m_userFileRefusal + QLatin1Char(' ') + tr("Words you add are kept for this session only.");
        }
    }
    // failure now describes whichever file was chosen, so words kept in the spare list are loaded
    // like the user's own; a missing file is not handed to the engine.
    if (failure == VLInputFile::NoFailure && !m_userFile.isEmpty())
        m_engine->add_dic(QFile::encodeName(m_userFile).constData());
    // Kept in a member because the constructor has to show it again after stopSpell.
    m_userFileNote = told;
    if (!told.isEmpty())
        m_label->setText(told);
}

QString SpellCheckWidget::spareWordFile(const QString &name)
{
    return VLFilePathManager::configPath(QString()) + QStringLiteral("/dic/User_") + name + QStringLiteral("_kept.dic");
}

bool SpellCheckWidget::saveUserDictionary()
{
    // False also means there was nothing to save, or no file to save to.
    if (!m_engine || m_userWords.isEmpty() || m_userFile.isEmpty())
        return false;
    const QString path = m_userFile;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // Checked again, since the file may have been replaced since the dictionary was loaded.
    const VLInputFile::Failure failure = VLInputFile::check(path);
    if (failure != VLInputFile::NoFailure && failure != VLInputFile::Missing)
        return false;
    QFile old(path);
    if (failure == VLInputFile::NoFailure && old.open(QIODevice::ReadOnly)) {
        // The first line holds the word count, not a word.
        old.readLine();
        while (!old.atEnd()) {
            QByteArray line = old.readLine();
            while (line.endsWith('\n') || line.endsWith('\r'))
                line.chop(1);
            const QString word = m_codec ? m_codec->toUnicode(line) : QString::fromUtf8(line);
            // Words already on disk join the new ones and duplicates are dropped, so a second save
            // writes none twice.
            if (!word.isEmpty() && !m_userWords.contains(word))
                m_userWords.append(word);
        }
    }
    // Raw bytes in the dictionary's encoding, as the engine reads them back.
    QByteArray bytes = QByteArray::number(m_userWords.size()) + '\n';
    for (const QString &word : qAsConst(m_userWords))
        bytes += encoded(word) + '\n';
    VLSaveFile file(path);
    // A short write returns before commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

void SpellCheckWidget::spellingFinished()
{
    emit finishedMessage(tr("Spelling Check"), m_label->text());
}

void SpellCheckWidget::updateSpellListStyle(const QString &styleSheet)
{
    m_list->setStyleSheet(styleSheet);
}
