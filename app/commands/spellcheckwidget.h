#ifndef SPELLCHECKWIDGET_H
#define SPELLCHECKWIDGET_H

#include "flatdialog.h"

#include <QStringList>
#include <QVector>

#include <memory>

class Hunspell;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTextCodec;
class VLDocument;

// The spelling panel: checks task names word by word against a Hunspell dictionary and lets the
// user accept a suggestion, skip the word or learn it. A frameless child of the main window.
class SpellCheckWidget : public FlatDialog
{
    Q_OBJECT
public:
    explicit SpellCheckWidget(QWidget *parent = nullptr);
    ~SpellCheckWidget() override;

    void setDocument(VLDocument *document);
    // The tasks a run checks, in this order; every shown task while the list is empty.
    void setTasks(const QVector<unsigned int> &taskIds) { m_onlyTaskIds = taskIds; }

    // Dictionary file names by combo index, and the folders searched for them, first match wins.
    static QString dictionaryName(int index);
    static void setDictionaryFolders(const QStringList &folders);
    static QStringList dictionaryFolders();
    // The user's own words for a dictionary: "User_" + name + ".dic" in the user's "dic" folder.
    static QString userWordFile(const QString &name);

    bool hasEngine() const { return bool(m_engine); }
    bool checkWord(QString word) const;
    QStringList suggestions(const QString &word) const;
    QString messageText() const;
    // Why the user's word list was not read (a FIFO, a device, a folder); empty when it was.
    QString userWordFileRefusal() const { return m_userFileRefusal; }
    // The word list that added words are written to: the user's, or the spare one beside it
    // when the user's cannot be used; empty when neither can.
    QString userWordFileInUse() const { return m_userFile; }
    static QString spareWordFile(const QString &name);
    QString currentWord() const { return m_currentWord; }
    QListWidget *suggestionList() const { return m_list; }
    QComboBox *dictionaryBox() const { return m_dictionaryBox; }
    QPushButton *button(const QString &text) const;

signals:
    // A name was corrected in this grid row as one undo step.
    void nameChanged(int row);
    // The closing box of a run that found nothing, for the owner to show.
    void finishedMessage(const QString &title, const QString &text);

public slots:
    void startSpell();
    void stopSpell();
    void spellAccept();
    void ignoreOnce();
    void ignore();
    void addToDictionary();
    void changeDictionary(int index);
    void spellingFinished();
    bool saveUserDictionary();
    void updateSpellListStyle(const QString &styleSheet);

private:
    void createControls();
    void updateUI(bool checking);
    bool getNextPlainText();
    void goOn();
    QByteArray encoded(const QString &word) const;
    QString decoded(const std::string &word) const;

    VLDocument *m_document = nullptr;
    QLabel *m_label = nullptr;
    QListWidget *m_list = nullptr;
    QList<QPushButton *> m_buttons;
    QComboBox *m_dictionaryBox = nullptr;
    QVector<unsigned int> m_taskIds;
    QVector<unsigned int> m_onlyTaskIds;
    int m_taskIndex = 0;
    unsigned int m_taskId = 0;
    QStringList m_words;
    int m_wordIndex = 0;
    QString m_currentWord;
    QString m_dictionary;
    QStringList m_userWords;
    QString m_userFileRefusal;
    QString m_userFileNote;
    QString m_userFile;
    std::unique_ptr<Hunspell> m_engine;
    QTextCodec *m_codec = nullptr;
    static QStringList s_folders;
};

#endif
