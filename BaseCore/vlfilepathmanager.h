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
    // Notes, in the private temporary folder, that this process is replacing target through the
    // file temporary beside it, so that the next start can remove exactly that file should the
    // process die before the rename. Returns the record's path, to be removed when the save
    // ends; empty for a target inside the private folder, or when no record could be made.
    static QString createSaveRecord(const QString &target, const QString &temporary);
    // The file system's time now: the change time of a file just written in the private
    // temporary folder; -1 when none could be written.
    static qint64 fileSystemNowSecs();
    // Removes what a killed run of ours left behind: scratch folders and temporary files in the
    // private temporary folder, and the one temporary file a save of a process that is gone
    // named in its record (see createSaveRecord). Names that carry the process id of their run
    // go as soon as that process is gone, whatever their age, and never while it runs; older
    // names without one (and hidden archives of older runs in the autosave folder) go once
    // unchanged for maxAgeSecs before nowSecs, a file time (fileSystemNowSecs) or a clock of the
    // caller's; nowSecs -1 keeps them. Nothing is removed beside the user's documents but what a
    // record names. Returns how many entries were removed.
    static int removeStaleTemporaries(qint64 nowSecs, qint64 maxAgeSecs = 3600);

    static int s_tmpFileInd;
    static int s_tmpFolderInd;

private:
    VLFilePathManager() = delete;
};

#endif
