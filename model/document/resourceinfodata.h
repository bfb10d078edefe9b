#ifndef RESOURCEINFODATA_H
#define RESOURCEINFODATA_H

#include "vlganttmodule_export.h"

#include <QMap>
#include <QString>

class VLDocument;

// The document's resource sheet.
class VLGANTTMODULE_EXPORT ResourceInfoData
{
public:
    explicit ResourceInfoData(VLDocument *doc);
    ~ResourceInfoData();
    ResourceInfoData(const ResourceInfoData &) = delete;
    ResourceInfoData &operator=(const ResourceInfoData &) = delete;

    VLDocument *document = nullptr;

    // Resource type names by type index (0 "Work" ... 4 "Company"), filled at start-up.
    static QMap<int, QString> s_typeItems;
};

#endif
