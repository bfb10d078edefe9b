/*
 * Looks up interface texts by number, loading them from the XML file for the current language on
 * first use. The maps are static, so all callers share one table.
 */
#include "localizeutil.h"

#include "vlfilepathmanager.h"
#include "vlversion.h"

#include <QCoreApplication>
#include <QDomDocument>

QMap<unsigned int, QString> LocalizeUtil::s_mapLocStrs;
QMap<int, QString> LocalizeUtil::s_undoString;

bool LocalizeUtil::loadStrings()
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Config/LocalStrings_")
                         + VLVersion::langBrev() + QStringLiteral(".xml");
    QDomDocument doc;
    if (!VLFilePathManager::loadXmlFile(doc, path))
        return false;
    // An id is the element's position, counted from 0, so inserting an element in the middle of
    // the file shifts every later id. A missing Name still uses up its number.
    unsigned int id = 0;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        s_mapLocStrs.insert(id++, e.attribute(QStringLiteral("Name")));
    return true;
}

QString LocalizeUtil::localStr(unsigned int id)
{
    // An unreadable file leaves the table empty, so the next call tries again.
    if (s_mapLocStrs.isEmpty() && !loadStrings())
        return QString();
    if (s_mapLocStrs.contains(id))
        return s_mapLocStrs.value(id);
    // An unknown id gets the first text, which exists because numbering starts at 0.
    return s_mapLocStrs[0];
}

QString LocalizeUtil::undoName(int index)
{
    if (s_undoString.contains(index))
        return s_undoString.value(index);
    return s_undoString[0];
}
