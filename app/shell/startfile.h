#ifndef STARTFILE_H
#define STARTFILE_H

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class VLDocument;

// The project named on the first launch's command line. A native file is read while the splash
// is up, on the GUI thread, so that the window shows the plan as soon as it appears; any other
// file, and a native one that could not be read, is opened by the window once it is up, which
// also gives a damaged file its message there.
class StartFile
{
public:
    explicit StartFile(const QString &path);
    ~StartFile();

    // The last argument when it names an existing file (made absolute), else empty.
    static QString pathFromArguments(const QStringList &arguments);

    QString path() const { return m_path; }
    // Reads a native file into a document of its own; false when there is none or it failed.
    // progress is told how far the read is (VLDocument::readProgress) and may cancel it.
    bool read(const std::function<bool(int permille)> &progress = std::function<bool(int)>());
    // Whether the user cancelled the read: the file is then not opened again by the window.
    bool cancelled() const { return m_cancelled; }
    // The document read, handed over to its new owner; null when none was read.
    VLDocument *takeDocument();

private:
    QString m_path;
    std::unique_ptr<VLDocument> m_document;
    bool m_cancelled = false;
};

#endif
