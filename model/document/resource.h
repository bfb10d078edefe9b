#ifndef RESOURCE_H
#define RESOURCE_H

#include "vlganttmodule_export.h"

#include <QString>

class QDomElement;
class QXmlStreamAttributes;

// One assignment of a resource-sheet entry to a task; owned by the task's resourceList.
struct VLGANTTMODULE_EXPORT Resource
{
    // Appends a "Resource" element to the task's "ResourceList".
    void save(QDomElement &list) const;
    // Missing or empty attributes keep the current values.
    void parse(const QDomElement &element);
    void parse(const QXmlStreamAttributes &attributes);

    QString name;
    double units = 1.0;
    unsigned int workSecs = 0;
    int id = 0;
    int type = 0;
    double cost = 0.0;
    int costUnit = 1;
    double overtimeCost = 0.0;
    int overtimeUnit = 1;
    double costPer = 0.0;
};

#endif
