#ifndef HYPERLINKPAGE_H
#define HYPERLINKPAGE_H

#include "flatdialog.h"
#include "vlhyperlinksheet.h"

#include <QString>
#include <QVector>

#include <functional>

class GtTreeView;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;
class QTimer;
class VLDocument;
class VLTaskInfo;

// "Hyperlink": edits a working copy of the active task's links. OK writes the copy back as one
// "Edit Hyperlink" step and shows the task sheet's "Hyperlinks" column; Cancel drops it.
class HyperLinkPage : public FlatDialog
{
    Q_OBJECT
public:
    explicit HyperLinkPage(QWidget *parent = nullptr);
    ~HyperLinkPage() override;

    // Loads the active task's links; false without a document, timeline or active task.
    bool updateHyperPage(VLDocument *document, GtTreeView *treeView);

    // Stands in for the file and folder choosers; gets the caption and the start folder.
    using PathHook = std::function<QString(bool folder, const QString &caption, const QString &start)>;
    static void setPathHook(const PathHook &hook);
    // Stands in for the progress shown while a linked plan is read: told how far the read is
    // (thousandths), false cancels it.
    using ReadHook = std::function<bool(int permille)>;
    static void setReadHook(const ReadHook &hook);

    const VLHyperlinkSheet &workingCopy() const { return m_sheet; }
    QLineEdit *addressEdit() const { return m_addressEdit; }
    QLineEdit *descriptionEdit() const { return m_descriptionEdit; }
    QComboBox *taskBox() const { return m_taskBox; }
    QTableWidget *linkTable() const { return m_linkTable; }
    QTableWidget *kindList() const { return m_kindList; }
    QRadioButton *relativeButton() const { return m_relativeBtn; }
    QRadioButton *absoluteButton() const { return m_absoluteBtn; }
    QPushButton *okButton() const;
    QWidget *pathRow() const { return m_pathRow; }
    int currentLink() const { return m_current; }
    // Waits for the address to stop changing before a linked project is read.
    QTimer *projectTimer() const { return m_projectTimer; }
    // How often a linked project file was read.
    int projectReads() const { return m_projectReads; }
    // Why the linked plan's tasks are not listed; empty when they are.
    QString projectNote() const;

signals:
    // OK changed the task's links; the host refreshes the undo buttons.
    void hyperlinksApplied();

public slots:
    void typeChanged(int index);
    void addressChanged(const QString &text);
    void browsePath();
    void shapeChanged(int index);
    void savePathChanged();
    void descriptionChanged(const QString &text);
    void hyperListChanged(QTableWidgetItem *current, QTableWidgetItem *previous);
    void newHyperLink();
    void deleteHyperLink();
    void currentTypeHyperLink(QTableWidgetItem *current, QTableWidgetItem *previous);
    void accepted();
    void rejected();

private:
    void buildUi();
    // A linked project is read now, or (readProjectNow false, while the address is typed) once
    // the project timer runs out.
    void updateUI(bool readProjectNow = true);
    void readLinkedProject();
    void updateCurrentHyperlink();
    void updateTypeList();
    void updateTaskList(VLDocument *document);
    void fillFromProjectFile(VLHyperlink *link);
    bool readProjectFile(VLDocument &scratch, const QString &path);
    void setProjectNote(const QString &text);
    QString relativeAddress(const QString &path) const;
    void selectTaskByTag(unsigned int tag);
    void setAddressText(const QString &text);
    bool isHyperLinkEmpty();
    void showHyperlinkColumn();
    VLHyperlink *currentHyperlink() const { return m_sheet.at(m_current); }

    VLDocument *m_document = nullptr;
    GtTreeView *m_treeView = nullptr;
    VLTaskInfo *m_task = nullptr;
    QLineEdit *m_addressEdit = nullptr;
    QLineEdit *m_descriptionEdit = nullptr;
    QPushButton *m_browseBtn = nullptr;
    QComboBox *m_taskBox = nullptr;
    QRadioButton *m_relativeBtn = nullptr;
    QRadioButton *m_absoluteBtn = nullptr;
    QWidget *m_taskRow = nullptr;
    QWidget *m_pathRow = nullptr;
    QTableWidget *m_linkTable = nullptr;
    QTableWidget *m_kindList = nullptr;
    QPushButton *m_deleteBtn = nullptr;
    QLabel *m_taskLabel = nullptr;
    QLabel *m_addressLabel = nullptr;
    QLabel *m_descriptionLabel = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    bool m_loading = false;
    QString m_remembered[5];
    VLHyperlinkSheet m_sheet;
    int m_current = -1;
    QVector<unsigned int> m_tags;
    QTimer *m_projectTimer = nullptr;
    int m_projectReads = 0;
    QLabel *m_projectNote = nullptr;
    bool m_typing = false;
    bool m_reading = false;
    static PathHook s_pathHook;
    static ReadHook s_readHook;
};

#endif
