#ifndef FILERECOVERYDIALOG_H
#define FILERECOVERYDIALOG_H

#include "flatdialog.h"

#include <QFileInfoList>

class MainWindow;
class QListWidget;
class RecoveryItem;

// Lists the autosave copies and opens or deletes them. At start-up it offers every copy that no
// open document holds, whenever it was written, and records the time of the check.
class FileRecoveryDialog : public FlatDialog
{
    Q_OBJECT
public:
    FileRecoveryDialog(QWidget *parent, bool atStartup);
    ~FileRecoveryDialog() override;

    QListWidget *fileList() const { return m_fileList; }
    RecoveryItem *currentRecoveryItem() const { return m_currentItem; }
    // The copies of the autosave folder, newest first; only those no open document holds
    // when notInUse is set.
    static QFileInfoList recoveryFiles(bool notInUse);
    // The clock in Unix seconds; a fixed value stands in for it in tests when not 0.
    static unsigned int nowSecs();
    static unsigned int s_fixedNow;

public slots:
    void accept() override;
    void openRecoveryFile();
    void itemReleasedRecovery();
    void deleteRecovery();
    void deleteAllRecovery();

private:
    MainWindow *m_mainWindow = nullptr;
    QListWidget *m_fileList = nullptr;
    RecoveryItem *m_currentItem = nullptr;
    bool m_atStartup = false;
};

#endif
