#ifndef VLRECENTFILEMANAGER_H
#define VLRECENTFILEMANAGER_H

#include "vlganttmodule_export.h"

#include <QList>
#include <QString>
#include <QVector>

class QDomElement;

// Recently opened or saved files and their folders, newest first, kept in "RecentFiles.xml".
class VLGANTTMODULE_EXPORT VLRecentFileManager
{
public:
    // Kind 1 is a local file or folder; 2, 3 and 4 lie under "/Personal/", "/Public/", "/Team/".
    struct RecFile
    {
        unsigned int kind = 1;
        QString path;
        QString teamName;
    };
    struct RecFileInfo
    {
        unsigned int kind = 1;
        QString fileName;
        QString folderText;
        QString path;
    };

    VLRecentFileManager();

    void load();
    bool parse(QDomElement &root);
    // False when "RecentFiles.xml" could not be written; the file on disk is then unchanged.
    bool save() const;

    void addOpenFileInfo(const QString &path, unsigned int kind, const QString &teamName);
    void addSaveFileInfo(const QString &path, unsigned int kind, const QString &teamName);
    void addRecentFile(const QString &path, unsigned int kind, const QString &teamName);
    void addRecentFolder(const QString &path, unsigned int kind, const QString &teamName);
    void delRecentFile(int index);
    void delRecentFolder(int index);
    void delRecentFile(const QString &path);
    void moveRecentFileTop(int index);
    void moveRecentFolderTop(int index);
    void setRecentFileFolder(const QString &path);
    void setLibraryFolder(const QString &path);
    void setSymbolFolder(const QString &path);
    void getRecentFiles(QVector<RecFileInfo> &out);
    void getRecentFolder(QVector<RecFileInfo> &out);

    int recentLimit = 60;
    // When set, every change above is written to "RecentFiles.xml" at once (the program sets it).
    bool writesOnChange = false;
    QString recentFileFolder;
    QString libraryFolder;
    QString symbolFolder;
    QList<RecFile> recentFiles;
    QList<RecFile> recentFolders;

private:
    static QString folderTextOfFile(const RecFile &entry, const QString &base);
    static QString folderTextOfFolder(const RecFile &entry, const QString &base);
    void trim(QList<RecFile> &list) const;
    void insertFile(const QString &path, unsigned int kind, const QString &teamName);
    void insertFolder(const QString &path, unsigned int kind, const QString &teamName);
    void changed();
};

#endif
