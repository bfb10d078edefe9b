#include "startfile.h"

#include "actionmanager.h"
#include "dataformat.h"
#include "rowcolumndata.h"
#include "shellnames.h"
#include "vldocument.h"
#include "vlfileformats.h"

#include <QFileInfo>

StartFile::StartFile(const QString &path)
    : m_path(path)
{
}

StartFile::~StartFile() = default;

QString StartFile::pathFromArguments(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return QString();
    const QFileInfo info(arguments.last());
    return info.isFile() ? info.absoluteFilePath() : QString();
}

bool StartFile::read(const std::function<bool(int permille)> &progress)
{
    m_document.reset();
    m_cancelled = false;
    // Only the program's own files are read this early; the others open once the window is up.
    const VLFileFormats::Format *format = VLFileFormats::ofPath(m_path);
    if (!format || format->reader != VLFileFormats::NativeReader)
        return false;
    // The window reads its formats and names when it is built; the document's texts and column
    // titles need them now.
    DataFormat::init();
    ShellNames::fill();
    std::unique_ptr<VLDocument> doc(new VLDocument);
    doc->readProgress = [this, &progress](int permille) {
        m_cancelled = progress && !progress(permille);
        return !m_cancelled;
    };
    const bool read = doc->loadFromFile(m_path);
    doc->readProgress = nullptr;
    if (!read)
        return false;
    // The undo baseline too: the window's open then only finds it up to date.
    if (doc->rowColumnData)
        doc->actionManager.taskBaseline().sync(doc->taskInfoList, doc->rowColumnData->rowHeightList);
    m_document = std::move(doc);
    return true;
}

VLDocument *StartFile::takeDocument()
{
    return m_document.release();
}
