/*
 * Fills a document with a small fixed plan that view tests can read known values from. Resources
 * go into the document's sheet first, then tasks are added, and assignments are made last because
 * they copy their rates from the sheet. Most task figures are written straight into the fields,
 * and nothing here recalculates them afterwards. The library must have been set up through
 * initNames() before views that show column names are used.
 */
#include "viewfixture.h"

#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourcetableview.h"
#include "rowcolumndata.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vlhyperlink.h"
#include "vltaskinfo.h"

#include <QDateTime>

using namespace TestSupport;

void ViewFixture::initNames()
{
    initLibrary();
    ResourceTableView::initNames();
}

// The entry is appended to the document's list and also returned, so the caller can fill in what
// the parameters don't cover, such as overtime or cost per use.
ResourceInfo *ViewFixture::addResource(VLDocument &doc, const QString &name, int id, int type, double rate)
{
    auto *info = new ResourceInfo;
    info->name = name;
    info->id = id;
    info->type = type;
    info->cost = rate;
    doc.resourceInfoData->resourceInfoList.append(info);
    return info;
}

// Rates are copied from the sheet at the time of the call, so later changes to the sheet entry
// don't reach this assignment. A name that isn't in the sheet still gets an assignment, with the
// defaults of Resource. The task's resourceNames text is not touched; build() sets it by hand.
Resource *ViewFixture::assign(VLDocument &doc, VLTaskInfo *task, const QString &name, double units)
{
    auto *r = new Resource;
    r->name = name;
    r->units = units;
    if (const ResourceInfo *info = doc.resourceInfoData->getResourceInfoByName(name)) {
        r->id = info->id;
        r->type = info->type;
        r->cost = info->cost;
        r->costUnit = info->costUnit;
        r->costPer = info->costPer;
        r->overtimeCost = info->overtimeCost;
        r->overtimeUnit = info->overtimeUnit;
    }
    // Only type 0 has work time; for other types the units are a quantity. A durationSecs of 28800
    // at 0.5 units gives 14400, and a fraction of a second is cut off.
    r->workSecs = r->type == 0 ? unsigned(task->durationSecs * units) : 0;
    task->resourceList.append(r);
    return r;
}

void ViewFixture::build(VLDocument &doc)
{
    doc.fixedNowSecs = localSecs(2024, 6, 7, 10);
    ResourceInfo *anna = addResource(doc, QStringLiteral("Anna"), 1, 0, 25);
    anna->overtimeCost = 40;
    anna->costPer = 10;
    anna->group = QStringLiteral("Build");
    anna->email = QStringLiteral("anna@example.org");
    anna->notes = QStringLiteral("lead");
    ResourceInfo *bolt = addResource(doc, QStringLiteral("Bolt"), 2, 1, 2);
    bolt->costPer = 5;
    ResourceInfo *idle = addResource(doc, QStringLiteral("Idle"), 3, 0, 30);
    idle->maxUnits = 0.5;

    const QDateTime monday(QDate(2024, 6, 3), QTime(0, 0));
    VLTaskInfo *build = addTask(doc, QStringLiteral("Build"), monday, 3);
    // Passing the id of the first task puts this one and the next beneath it, which makes the
    // first a summary.
    VLTaskInfo *design = addTask(doc, QStringLiteral("Design"), monday, 2, build->id);
    VLTaskInfo *review = addTask(doc, QStringLiteral("Review <b>"), monday.addDays(2), 1, build->id);
    VLTaskInfo *ship = addTask(doc, QStringLiteral("Ship"), monday.addDays(3), 1);
    Q_UNUSED(review);

    // Percentages are stored as fractions, so 0.2 is 20 %. Baseline costs are texts, here with a
    // thousands comma and a currency to give readers of the field something to parse.
    build->percent = 0.2;
    build->cost = 421;
    build->work = 16;
    build->remainingCost = 300.5;
    build->baselineCost = QStringLiteral("1,000.5 USD");
    build->resourceNames = QStringLiteral("Anna; Bolt");

    design->percent = 0.25;
    design->criticalPath = true;
    design->baseStart = localSecs(2024, 6, 3);
    design->baseFinish = localSecs(2024, 6, 4);
    design->lateStart = localSecs(2024, 6, 4);
    design->lateFinish = localSecs(2024, 6, 6);
    design->earlySlack = QStringLiteral("0 d");
    design->lateSlack = QStringLiteral("1 d");
    design->priority = 0;
    design->notes = QStringLiteral("sketch first");
    design->baselineCost = QStringLiteral("400");
    design->cost = 421;
    design->work = 2;
    design->remainingCost = 315.75;
    design->resourceNames = QStringLiteral("Anna; Bolt");
    auto *link = new VLHyperlink;
    link->type = VLHyperlink::File;
    link->address = QStringLiteral("/home/u/specs/plan.pdf");
    design->hyperlinkSheet.append(link);
    // Anna's overtime rate and cost per use were set above, before this call, and so are part of
    // the copy.
    assign(doc, design, QStringLiteral("Anna"), 1.0);
    assign(doc, design, QStringLiteral("Bolt"), 3);

    ship->percent = 1.0;
    ship->criticalPath = true;
    ship->priority = 500;
    ship->resourceNames = QStringLiteral("Anna");
    ship->cost = 105;
    ship->work = 0.5;
    assign(doc, ship, QStringLiteral("Anna"), 0.5);
}
