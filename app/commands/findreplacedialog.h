#ifndef FINDREPLACEDIALOG_H
#define FINDREPLACEDIALOG_H

#include "flatdialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class VLDocument;

// The find and replace panel: a frameless child that floats over the document area and stays
// open while the user works in the grid. It only asks; the owner searches and replaces.
class FindReplaceDialog : public FlatDialog
{
    Q_OBJECT
public:
    explicit FindReplaceDialog(QWidget *parent = nullptr);

    // The document whose shown columns the columns box offers.
    void setDocument(VLDocument *document);
    void createFindReplaceDialog();
    void updateColumnsBox();

    QString findText() const;
    // Empty for "All Columns".
    QString columnTitle() const;
    bool isCaseSensitive() const;
    bool isWholeWords() const;
    bool isReplaceShown() const;

    QLineEdit *findEdit() const { return m_findEdit; }
    QLineEdit *replaceEdit() const { return m_replaceEdit; }
    QComboBox *columnsBox() const { return m_columnsBox; }
    QCheckBox *caseBox() const { return m_caseBox; }
    QCheckBox *wholeWordsBox() const { return m_wholeBox; }
    QPushButton *button(int index) const;

signals:
    void findPreviousText(QString findStr);
    void findNextText(QString findStr);
    void replaceText(QString findStr, QString replaceStr);
    void replaceAllText(QString findStr, QString replaceStr);

public slots:
    void onActivated(int index);
    void findPreviousBtnReleased();
    void findNextBtnReleased();
    void replaceBtnReleased();
    void replaceAllBtnReleased();

private:
    QPushButton *addButton(const QString &text);

    VLDocument *m_document = nullptr;
    QLineEdit *m_findEdit = nullptr;
    QLabel *m_replaceLabel = nullptr;
    QLineEdit *m_replaceEdit = nullptr;
    QComboBox *m_columnsBox = nullptr;
    QCheckBox *m_caseBox = nullptr;
    QCheckBox *m_wholeBox = nullptr;
    QPushButton *m_findPreviousBtn = nullptr;
    QPushButton *m_findNextBtn = nullptr;
    QPushButton *m_replaceBtn = nullptr;
    QPushButton *m_replaceAllBtn = nullptr;
    int m_chosenColumn = 0;
};

#endif
