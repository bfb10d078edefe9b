#ifndef VLSAVEFILE_H
#define VLSAVEFILE_H

#include "vlbasecore_export.h"

#include <QIODevice>
#include <QString>

// The one way the program replaces a file. The path is followed through symbolic links to the
// real file; a target the user cannot write is refused before anything is written; the data
// go into a temporary file beside it ("<name>.VelmoraProject-<pid>-XXXXXX", noted in a save
// record so that the next start can remove exactly that file should this process die), which
// commit() syncs to disk, renames over the target and makes durable by syncing the folder.
// Until then, and after any failure, the old file stays as it was. errorString() is a
// sentence for the user that names the file.
//
//     VLSaveFile file(path);
//     if (!file.open())
//         return fail(file.errorString());
//     QXmlStreamWriter xml(&file);
//     ...
//     if (xml.hasError() || !file.commit())
//         return fail(file.errorString());
class VLBASECORE_EXPORT VLSaveFile : public QIODevice
{
    Q_OBJECT
public:
    enum Failure {
        NoFailure,
        NoFileName,
        ReadOnlyFile,
        NotAFile,
        FolderMissing,
        ReadOnlyFolder,
        NoSpace,
        WriteFailed,
    };

    explicit VLSaveFile(const QString &path, QObject *parent = nullptr);
    ~VLSaveFile() override;

    // Write-only: refuses any other mode.
    bool open(OpenMode mode = WriteOnly) override;
    // Ends writing; commit() or cancel() still decides what happens to the data.
    void close() override;
    // Writes what is left, syncs, renames over the target and syncs the folder.
    bool commit();
    // Drops everything written; the target is untouched.
    void cancel();

    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override;

    QString path() const { return m_path; }
    // The file that is replaced: the path with its symbolic links followed.
    QString targetPath() const { return m_target; }
    // The file being written beside the target while open; empty otherwise.
    QString temporaryPath() const { return m_temporary; }
    Failure failure() const { return m_failure; }

    // The path with its symbolic links followed, also when the last one points nowhere yet.
    static QString resolvedPath(const QString &path);
    // Whether path may be replaced, without writing anything: the message on refusal, else empty.
    static QString checkTarget(const QString &path, Failure *failure = nullptr);
    // The message for a failure of writing path; detail is the system's text for WriteFailed.
    static QString message(Failure failure, const QString &path, const QString &detail = QString());

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool flushBuffer();
    bool fail(Failure failure, const QString &detail = QString());
    bool failFromErrno(int error);
    bool createTemporary();
    bool keepMode();
    void dropTemporary();
    void dropRecord();

    QString m_path;
    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    // The note that lets the next start find what a killed save left (VLFilePathManager).
    QString m_record;
    QByteArray m_buffer;
    Failure m_failure = NoFailure;
    bool m_committed = false;
};

#endif
