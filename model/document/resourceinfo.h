#ifndef RESOURCEINFO_H
#define RESOURCEINFO_H

#include "vlganttmodule_export.h"

#include <QString>

class QDomElement;
class VLDocument;

// One entry of the resource sheet. Tasks refer to it by name and carry copies of its rates.
class VLGANTTMODULE_EXPORT ResourceInfo
{
public:
    // Which field changeAllTaskSameNameResource copies into the assignments.
    enum ChangeVal {
        ChangeType = 0, ChangeCostUnit, ChangeCost, ChangeOvertimeUnit, ChangeOvertimeCost, ChangeCostPer
    };

    ResourceInfo() = default;

    void resourceInfoSave(QDomElement &parent) const;
    void resourceInfoParse(const QDomElement &element);
    void changeAllTaskSameNameResource(VLDocument *doc, ChangeVal what) const;

    QString name;
    int id = 0;
    int type = 0;
    double maxUnits = 1.0;
    double cost = 0.0;
    int costUnit = 1;
    double overtimeCost = 0.0;
    int overtimeUnit = 1;
    double costPer = 0.0;
    QString group;
    QString email;
    QString notes;

    // Caches filled by the sheet's update operations; never stored.
    double totalCost = 0.0;
    double totalWork = 0.0;
    double actualCost = 0.0;
    double actualWork = 0.0;
    double totalUnits = 0.0;
    unsigned int firstStart = 0;
    unsigned int lastFinish = 0;
};

#endif
