/*
 * Turns cell input into resource values and values back into cell text. A setter finds its
 * resource with resourceAt(), checks the input, leaves without a step when nothing would change,
 * and otherwise calls beginStep(), writes the value and commits. Values that tasks hold copies of
 * are then passed on by resource name before the commit. For rename() and setCostPer() true means
 * accepted, so unchanged input also gives true; for the other setters it means changed.
 */
#include "resourcesheeteditor.h"

#include "actionmanager.h"
#include "dataformat.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "taskaction.h"
#include "undostep.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QSet>

namespace {
// The unit a work resource falls back to when its stored one is negative, both for display and on
// a change of type to work.
constexpr int kHourUnit = 1;

QString rateSuffix(int unit)
{
    return ResourceInfoData::getCostUintText(unit);
}
} // namespace

ResourceSheetEditor::ResourceSheetEditor(VLDocument *document)
    : m_document(document)
{
    // The counter stands at the largest id in use, so the next resource gets the one after it.
    if (ResourceInfoData *resources = sheet())
        m_counter = resources->maxID() - 1;
}

ResourceInfoData *ResourceSheetEditor::sheet() const
{
    return m_document ? m_document->resourceInfoData : nullptr;
}

// Null without a document, for a row outside the sheet, or where the list itself holds null, so
// callers need to test just the pointer.
ResourceInfo *ResourceSheetEditor::resourceAt(int row) const
{
    ResourceInfoData *resources = sheet();
    if (!resources || row < 0 || row >= resources->resourceInfoList.size())
        return nullptr;
    return resources->resourceInfoList.at(row);
}

int ResourceSheetEditor::count() const
{
    ResourceInfoData *resources = sheet();
    return resources ? resources->resourceInfoList.size() : 0;
}

// Records the sheet as it is at this moment. Callers therefore finish their checks first and
// change nothing until it returns; each of them then commits.
UndoStep ResourceSheetEditor::beginStep()
{
    UndoStep step(m_document, UndoDocumentResource, TaskAction::ScopeResourceSheet);
    ActionManager::backupAllDocResources();
    return step;
}

ResourceInfo *ResourceSheetEditor::addResource()
{
    ResourceInfoData *resources = sheet();
    if (!resources)
        return nullptr;
    QSet<QString> names;
    for (const ResourceInfo *each : qAsConst(resources->resourceInfoList)) {
        if (each)
            names.insert(each->name.trimmed());
    }
    // The number becomes both the name's ending and the id. From 4 the first try is 5; if that
    // name is taken, 6 is used and id 5 is skipped. Deleting a resource doesn't lower the counter,
    // so this editor won't hand out its number again.
    ++m_counter;
    QString name = tr("resource%1").arg(m_counter);
    while (names.contains(name)) {
        ++m_counter;
        name = QStringLiteral("resource%1").arg(m_counter);
    }
    auto *resource = new ResourceInfo;
    resource->name = name;
    resource->id = m_counter;
    UndoStep step = beginStep();
    resources->resourceInfoList.append(resource);
    step.commit();
    return resource;
}

bool ResourceSheetEditor::deleteResource(int row)
{
    ResourceInfo *resource = resourceAt(row);
    if (!resource)
        return false;
    UndoStep step = beginStep();
    // The tasks find their assignment by name, so they drop it before the resource that owns the
    // name is deleted.
    const QString name = resource->name;
    for (VLTaskInfo *task : qAsConst(m_document->taskInfoList)) {
        if (task && task->isHaveResource())
            task->addOrDelResourceByName(m_document, name, false);
    }
    sheet()->resourceInfoList.removeAt(row);
    delete resource;
    step.commit();
    return true;
}

bool ResourceSheetEditor::rename(int row, const QString &text)
{
    m_error.clear();
    ResourceInfo *resource = resourceAt(row);
    if (!resource)
        return false;
    const QString name = text.trimmed();
    if (name.isEmpty()) {
        m_error = tr("Resource name can't be empty.");
        return false;
    }
    // A difference in outer spaces alone is accepted without a step, and the stored name keeps its
    // spaces.
    if (name == resource->name.trimmed())
        return true;
    for (const ResourceInfo *other : qAsConst(sheet()->resourceInfoList)) {
        if (other && other != resource && other->name.trimmed() == name) {
            m_error = tr("Resource name can't be repeated.");
            return false;
        }
    }
    UndoStep step = beginStep();
    // Has to run while the resource still has its old name, which is the key for finding the
    // assignments.
    m_document->replaceTaskResourceName(resource->name.trimmed(), name);
    resource->name = name;
    step.commit();
    return true;
}

bool ResourceSheetEditor::setMaxUnits(int row, double percent)
{
    ResourceInfo *resource = resourceAt(row);
    // Capacity exists for work resources (type 0) alone. It is typed in percent and stored as a
    // factor: 150 becomes 1.5.
    if (!resource || resource->type != 0 || percent < 0 || qFuzzyCompare(resource->maxUnits, percent / 100.0))
        return false;
    UndoStep step = beginStep();
    resource->maxUnits = percent / 100.0;
    step.commit();
    return true;
}

bool ResourceSheetEditor::setType(int row, int type)
{
    ResourceInfo *resource = resourceAt(row);
    if (!resource || type < 0 || type >= sheet()->typeList.size() || type == resource->type)
        return false;
    UndoStep step = beginStep();
    if (type != 0) {
        resource->maxUnits = 0;
        resource->overtimeCost = 0;
    } else {
        // Back to work means full capacity, 100 percent; the value from before an earlier change
        // of type is not kept.
        resource->maxUnits = 1.0;
        if (resource->costUnit < 0)
            resource->costUnit = kHourUnit;
        // Follows the standard unit, which has just been given a valid value above, so the order
        // of these two tests matters.
        if (resource->overtimeUnit < 0)
            resource->overtimeUnit = resource->costUnit;
    }
    resource->type = type;
    resource->changeAllTaskSameNameResource(m_document, ResourceInfo::ChangeType);
    step.commit();
    return true;
}

bool ResourceSheetEditor::setRate(int row, Rate which, const QString &text)
{
    ResourceInfo *resource = resourceAt(row);
    if (!resource || (which == OvertimeRate && resource->type != 0))
        return false;
    // Negative input is clamped here, where setCostPer() refuses it with a message.
    const double value = qMax(0.0, amountFromText(text));
    double &rate = which == StandardRate ? resource->cost : resource->overtimeCost;
    // qFuzzyCompare() measures relative to the smaller value, so next to 0 it would accept nothing
    // but 0. Adding 1 to both sides gives it a usable scale.
    if (qFuzzyCompare(rate + 1.0, value + 1.0))
        return false;
    UndoStep step = beginStep();
    rate = value;
    resource->changeAllTaskSameNameResource(
        m_document, which == StandardRate ? ResourceInfo::ChangeCost : ResourceInfo::ChangeOvertimeCost);
    step.commit();
    return true;
}

bool ResourceSheetEditor::setRateUnit(int row, Rate which, int unit)
{
    ResourceInfo *resource = resourceAt(row);
    // 0 to 4 are the same five units that ResourceUsage::timeCost() can price.
    if (!resource || resource->type != 0 || unit < 0 || unit > 4)
        return false;
    int &stored = which == StandardRate ? resource->costUnit : resource->overtimeUnit;
    // A negative unit marks a resource whose rates are not per time; the box only relabels it.
    if (stored < 0 || stored == unit)
        return false;
    UndoStep step = beginStep();
    stored = unit;
    resource->changeAllTaskSameNameResource(
        m_document, which == StandardRate ? ResourceInfo::ChangeCostUnit : ResourceInfo::ChangeOvertimeUnit);
    step.commit();
    return true;
}

bool ResourceSheetEditor::setCostPer(int row, const QString &text)
{
    m_error.clear();
    ResourceInfo *resource = resourceAt(row);
    if (!resource)
        return false;
    const double value = amountFromText(text);
    if (value < 0) {
        m_error = tr("The cost per use can't be negative.");
        return false;
    }
    if (qFuzzyCompare(resource->costPer + 1.0, value + 1.0))
        return true;
    UndoStep step = beginStep();
    resource->costPer = value;
    resource->changeAllTaskSameNameResource(m_document, ResourceInfo::ChangeCostPer);
    step.commit();
    return true;
}

bool ResourceSheetEditor::setText(int row, TextField field, const QString &text)
{
    ResourceInfo *resource = resourceAt(row);
    if (!resource)
        return false;
    // A reference to the chosen field lets one path serve all three; whatever is not Group or
    // Email goes to the notes.
    QString &stored = field == Group ? resource->group : field == Email ? resource->email : resource->notes;
    const QString value = text.trimmed();
    if (stored == value)
        return false;
    UndoStep step = beginStep();
    stored = value;
    step.commit();
    return true;
}

QString ResourceSheetEditor::currencySign()
{
    return DataFormat::currentCurrency().symbol;
}

QString ResourceSheetEditor::amountText(double value)
{
    return currencySign() + DataFormat::formatNumber(value, 3, 2, 1);
}

QString ResourceSheetEditor::maxUnitsText(const ResourceInfo &resource)
{
    if (resource.type != 0)
        return QString();
    // The reverse of setMaxUnits(): a stored 1.5 is shown as 150 percent.
    return DataFormat::formatNumber(100.0 * resource.maxUnits, 3, 1, 1) + QLatin1Char('%');
}

QString ResourceSheetEditor::rateText(const ResourceInfo &resource, Rate which)
{
    if (which == OvertimeRate) {
        if (resource.type != 0)
            return QString();
        return amountText(resource.overtimeCost) + rateSuffix(resource.overtimeUnit);
    }
    // Rates of other types are not per time, so the amount stands without a suffix.
    if (resource.type != 0)
        return amountText(resource.cost);
    return amountText(resource.cost) + rateSuffix(resource.costUnit < 0 ? kHourUnit : resource.costUnit);
}

QString ResourceSheetEditor::costPerText(const ResourceInfo &resource)
{
    return amountText(resource.costPer);
}

double ResourceSheetEditor::amountFromText(const QString &text)
{
    return DataFormat::numberStringFromString(text, 2).toDouble();
}
