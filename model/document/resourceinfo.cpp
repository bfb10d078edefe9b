/*
 * Stores one resource-sheet entry as a "Column" element, reads it back, and pushes a changed field
 * into the task assignments of the same name. Reading goes through three small helpers that leave
 * a field as it was when its attribute is missing or empty. Tasks carry their own copies of the
 * rates, so an edit to an entry reaches them through changeAllTaskSameNameResource, which then has
 * each matching task recompute its cost and work.
 */
#include "resourceinfo.h"

#include "resource.h"
#include "vldocument.h"
#include "vlrollupsupport.h"
#include "vltaskinfo.h"

#include <QDomDocument>
#include <QDomElement>

#include <cmath>

namespace {
// Text that is present but not a number stores 0, because toInt returns 0 on failure; only missing
// or empty text keeps the old value.
void readInt(const QDomElement &element, const QString &name, int &field)
{
    const QString text = element.attribute(name);
    if (!text.isEmpty())
        field = text.toInt();
}

void readDouble(const QDomElement &element, const QString &name, double &field)
{
    const QString text = element.attribute(name);
    if (text.isEmpty())
        return;
    const double value = text.toDouble();
    field = std::isfinite(value) ? value : 0.0;
}

void readText(const QDomElement &element, const QString &name, QString &field)
{
    const QString text = element.attribute(name);
    if (!text.isEmpty())
        field = text;
}
} // namespace

void ResourceInfo::resourceInfoSave(QDomElement &parent) const
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("Column"));
    element.setAttribute(QStringLiteral("ID"), id);
    element.setAttribute(QStringLiteral("Name"), name);
    element.setAttribute(QStringLiteral("Unit"), maxUnits);
    element.setAttribute(QStringLiteral("Type"), type);
    element.setAttribute(QStringLiteral("CostUnit"), costUnit);
    element.setAttribute(QStringLiteral("Cost"), cost);
    element.setAttribute(QStringLiteral("OvertimeUnit"), overtimeUnit);
    element.setAttribute(QStringLiteral("OvertimeCost"), overtimeCost);
    element.setAttribute(QStringLiteral("CostPer"), costPer);
    element.setAttribute(QStringLiteral("Group"), group);
    element.setAttribute(QStringLiteral("Email"), email);
    element.setAttribute(QStringLiteral("Notes"), notes);
    parent.appendChild(element);
}

void ResourceInfo::resourceInfoParse(const QDomElement &element)
{
    readInt(element, QStringLiteral("ID"), id);
    readText(element, QStringLiteral("Name"), name);
    readDouble(element, QStringLiteral("Unit"), maxUnits);
    readInt(element, QStringLiteral("Type"), type);
    readInt(element, QStringLiteral("CostUnit"), costUnit);
    readDouble(element, QStringLiteral("Cost"), cost);
    readInt(element, QStringLiteral("OvertimeUnit"), overtimeUnit);
    readDouble(element, QStringLiteral("OvertimeCost"), overtimeCost);
    readDouble(element, QStringLiteral("CostPer"), costPer);
    readText(element, QStringLiteral("Group"), group);
    readText(element, QStringLiteral("Email"), email);
    readText(element, QStringLiteral("Notes"), notes);
}

void ResourceInfo::changeAllTaskSameNameResource(VLDocument *doc, ChangeVal what) const
{
    // The switch below has no default, so a value outside the enum would change nothing yet still
    // recompute each matching task.
    if (!doc || what < ChangeType || what > ChangeCostPer)
        return;
    for (VLTaskInfo *task : qAsConst(doc->taskInfoList)) {
        if (!task || !task->isHaveResource())
            continue;
        Resource *r = task->getResourceByName(name);
        if (!r)
            continue;
        switch (what) {
        case ChangeType:
            r->type = type;
            // Type 0 is measured in time, so its seconds are derived from the task's duration and
            // the assigned units. Other types carry neither work time nor overtime, and both are
            // cleared.
            if (type != 0) {
                r->workSecs = 0;
                r->overtimeCost = 0;
            } else {
                r->workSecs = VLRollupSupport::scaledWorkSecs(task->durationSecs, r->units);
            }
            break;
        case ChangeCostUnit: r->costUnit = costUnit; break;
        case ChangeCost: r->cost = cost; break;
        case ChangeOvertimeUnit: r->overtimeUnit = overtimeUnit; break;
        case ChangeOvertimeCost: r->overtimeCost = overtimeCost; break;
        case ChangeCostPer: r->costPer = costPer; break;
        }
        // Must follow the switch so the recomputation sees the new value.
        task->updateCostAndWork(doc);
    }
}
