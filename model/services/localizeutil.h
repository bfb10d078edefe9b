#ifndef LOCALIZEUTIL_H
#define LOCALIZEUTIL_H

#include "vlganttmodule_export.h"

#include <QMap>
#include <QString>

// Texts looked up by number: from "Config/LocalStrings_<lang>.xml" beside the program, and undo names.
class VLGANTTMODULE_EXPORT LocalizeUtil
{
public:
    static QString localStr(unsigned int id);
    static QString undoName(int index);

    static QMap<unsigned int, QString> s_mapLocStrs;
    static QMap<int, QString> s_undoString;

private:
    LocalizeUtil() = delete;
    static bool loadStrings();
};

#endif
