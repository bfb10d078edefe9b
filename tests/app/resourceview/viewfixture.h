#ifndef VIEWFIXTURE_H
#define VIEWFIXTURE_H

#include <QString>

class ResourceInfo;
class VLDocument;
class VLTaskInfo;
struct Resource;

// A small plan on the day scale (8 working hours a day, Monday to Friday; June 2024, "today"
// is Friday the 7th):
//   1 Build (summary, 20 %)
//   2   Design    Mon 3 - Tue 4, 16 h at 25 %: Anna at 100 %, 3 units of Bolt; critical, late
//                 against its baseline, a file hyperlink
//   3   Review <b> Wed 5, unassigned
//   4 Ship        Thu 6, done: Anna at 50 %; critical
// Sheet: Anna (work, $25/h, $40/h overtime, $10 per use), Bolt (material, $2, $5 per use),
// Idle (work at 50 %, $30/h, assigned to nothing).
namespace ViewFixture {

void initNames();
void build(VLDocument &doc);
ResourceInfo *addResource(VLDocument &doc, const QString &name, int id, int type, double rate);
Resource *assign(VLDocument &doc, VLTaskInfo *task, const QString &name, double units);

} // namespace ViewFixture

#endif
