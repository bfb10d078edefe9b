#include "vltemporarydir.h"

#include "runinglog.h"
#include "vlfilepathmanager.h"

#include <QDir>

VLTemporaryDir::~VLTemporaryDir()
{
    if (m_path.isEmpty())
        return;
    // removeRecursively does not follow links, so a link planted inside cannot widen the removal.
    if (!QDir(m_path).removeRecursively())
        RuningLog::errorLog(QStringLiteral("TemplateDir: Failed to remove velmora temporary files."));
}

QString VLTemporaryDir::path()
{
    if (m_path.isEmpty())
        m_path = VLFilePathManager::templateFolder();
    return m_path;
}
