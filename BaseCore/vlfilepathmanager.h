#ifndef VLFILEPATHMANAGER_H
#define VLFILEPATHMANAGER_H

#include "vlbasecore_export.h"

#include <QString>
#include <QStringList>

class QDomDocument;

// Where files live: the per-user configuration folder, the per-product temporary folder,
// unique temporary names and the folder of data installed with the program.
// Every path uses "/" separators; an empty path means failure.
class VLBASECORE_EXPORT VLFilePathManager
{
public:
    static QString configPath(const QString &name = QString());
    static QString configDir(const QString &name = QString());
    static QString templatePath(const QString &name = QString());
    static QString templatePathName(const QString &name = QString());
    static QString templateFolder();
    static QString fileRandName();
    static QString shortRandName();
    static QString fileIndStr();
    static QString folderIndStr();
    static QString macAppPath();
    static QString macAppPath(const QString &programDir);
    static QString appConfigDir();
    static QString appLibraryDir();
    static bool loadXmlFile(QDomDocument &doc, const QString &path);

    // The template of a QTemporaryDir for unpacking or building a file: in the private
    // temporary folder, else in the system's.
    static QString scratchTemplate();
    // Removes what a killed run of ours left behind: scratch folders and temporary files in the
    // private temporary folder, and half-written archives (".name.XXXXXX" holding a zip) beside
    // the given documents and in the autosave folder. Names that carry the process id of their
    // run go as soon as that process is gone, whatever their age; so do the files a save of a
    // process that is gone left beside its target (see createSaveRecord). The rest, and the
    // names of a process that still runs, go once untouched for maxAgeSecs. Only our own names,
    // only our own files. Returns how many entries were removed.
    // Notes, in the private temporary folder, that this process is replacing target, so that
    // the file it writes beside the target can be found should the process die before the
    // rename. Returns the record's path, to be removed when the save ends; empty for a target
    // inside the private folder, or when no record could be made.
    static QString createSaveRecord(const QString &target);
    static int removeStaleTemporaries(qint64 nowSecs, const QStringList &documents, qint64 maxAgeSecs = 3600);

    static int s_tmpFileInd;
    static int s_tmpFolderInd;

private:
    VLFilePathManager() = delete;
};

#endif
