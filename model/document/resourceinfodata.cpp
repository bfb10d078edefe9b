#include "resourceinfodata.h"

QMap<int, QString> ResourceInfoData::s_typeItems;

ResourceInfoData::ResourceInfoData(VLDocument *doc)
    : document(doc)
{
}

ResourceInfoData::~ResourceInfoData() = default;
