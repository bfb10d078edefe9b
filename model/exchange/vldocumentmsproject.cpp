/*
 * Loads and saves a document as Microsoft Project XML through a reader or writer made for each
 * call, leaving the reason for a failure in fileError.
 */
#include "vldocument.h"

#include "msprojectreader.h"
#include "msprojectwriter.h"

bool VLDocument::loadFromXml(const QString &path)
{
    if (!loadXmlDocument(path, 0))
        return false;
    // Set after a successful read alone, so a failed one returns before this point.
    setFilePath(path, QString());
    return true;
}

bool VLDocument::loadXmlDocument(const QString &path, unsigned int unused)
{
    Q_UNUSED(unused)
    MsProjectReader reader(*this);
    if (!reader.read(path)) {
        fileError = reader.errorString();
        return false;
    }
    fileError.clear();
    return true;
}

bool VLDocument::saveXml(const QString &path, bool unused1, bool unused2)
{
    Q_UNUSED(unused1)
    Q_UNUSED(unused2)
    MsProjectWriter writer(*this);
    return writer.save(path, &fileError);
}
