/*
 * Declares the owner of the document's resource entries, with lookup by position, id or name, XML
 * storage and totals gathered from tasks. Lookups hand out pointers to owned entries, and the
 * update methods write their results into those entries.
 */
#ifndef RESOURCEINFODATA_H
#define RESOURCEINFODATA_H

#include "vlganttmodule_export.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

class QDomElement;
class ResourceInfo;
class VLDocument;
class VLTaskInfo;

// The document's resource sheet: owns its entries.
class VLGANTTMODULE_EXPORT ResourceInfoData
{
public:
    explicit ResourceInfoData(VLDocument *doc);
    virtual ~ResourceInfoData();
    // Copying is barred because two sheets holding the same pointers would delete each entry
    // twice.
    ResourceInfoData(const ResourceInfoData &) = delete;
    ResourceInfoData &operator=(const ResourceInfoData &) = delete;

    void clearResourceInfoData();
    ResourceInfo *getResourceInfoAt(int i) const;
    ResourceInfo *getResourceInfoByID(int id) const;
    ResourceInfo *getResourceInfoByName(const QString &name) const;
    bool isHaveSameResourceName(const QString &name) const;
    // Despite the name, this is the largest id plus one.
    int maxID() const;
    QString differentSuffixResourceName(const QString &name) const;
    void deleteResourceByName(const QString &name);
    static void resourceGetTaskList(VLDocument *doc, ResourceInfo *info, QList<VLTaskInfo *> &out);

    QString getTypeTextByIndex(int i) const;
    int getTypeIndex(const QString &text) const;
    static QString getCostUintText(int i);
    static int getCostUnitIndex(const QString &text);

    void save(QDomElement &root) const;
    void parse(const QDomElement &element);

    // The totals are snapshots: call again after tasks, assignments or rates change.
    void udpateWorkAndCost(VLDocument *doc);
    void updateWorkStarAndFinishWork(VLDocument *doc);

    VLDocument *document = nullptr;
    // Owned pointers; loops over this list skip null slots.
    QVector<ResourceInfo *> resourceInfoList;
    // Stays empty when the sheet is built without a document.
    QStringList typeList;

    // Resource type names by type index (0 "Work" ... 4 "Company"), filled at start-up.
    static QMap<int, QString> s_typeItems;
};

#endif
