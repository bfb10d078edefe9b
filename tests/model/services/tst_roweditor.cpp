// The row commands and the task edits of the views (a typed date, the chart's drags and drawn
// link, replace, a spelling suggestion, hyperlinks, the font commands, the project page's, the
// resource tree's and the options' edits) on a small plan, with no widget: each is one step that
// the undo takes back to the document's text before it and the redo to the text after it; an
// edit that changes nothing records no step.
#include "actionmanager.h"
#include "progressdrag.h"
#include "projecteditor.h"
#include "resourceinfo.h"
#include "roweditor.h"
#include "rowcolumndata.h"
#include "stepnotifier.h"
#include "taskeditor.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vlhyperlinksheet.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QFont>
#include <QtTest>

#include <memory>

using namespace TestSupport;

namespace {

// The order of the blocks is part of the dispatch: apply() compares against DragMove and
// MoveProject, so row commands stand before MoveProject, project and resource edits from there up
// to DragMove, and task edits from DragMove on. A new command goes into its block and needs a case
// in that block's function, since the default there returns false, the same answer as an edit that
// changes nothing.
enum Command {
    Add, Insert, InsertSub, Remove, Indent, Outdent, MoveUp, MoveDown, Link, Unlink,
    Milestone, Collapse, Expand, Cut, Paste, TypedStart, TypedFinish, Toggler, CollapseAll, ExpandAll,
    UnlinkTasks, Relink, EmptyLinkRow, RelinkIntoLoop,
    // The project page's and the task page's resource tree's edits.
    MoveProject, MoveProjectBack, MoveProjectNone, BaselineCost, BaselineCostSame,
    Assign, AssignUnits, AssignWork, AssignGroup, UnassignNotAssigned, Unassign,
    RenameResource, RenameResourceTaken, RenameResourceEmpty, RenameGroup, RenameGroupEmpty, RenameGroupUnknown,
    // The options dialog.
    OptionsDayOff, OptionsAsTheyAre, OptionsAutoProgress,
    // The task edits, on the first of the rows named.
    DragMove, DragStretch, DragInPlace, DrawLink, ProgressDragged, ProgressDragBack, ReplaceCell, ReplaceAll,
    ReplaceAllNoHit, SpellingWord, Hyperlinks, SameHyperlinks, FontSize, FontBold
};

// The text of a replace: (column kind, text); of a spelling suggestion: (word, replacement).
struct EditText
{
    // Minus one stands for no column and goes with the commands that do not read it; the cell
    // replacements carry a RowColumnData column here.
    int kind = -1;
    QString first;
    QString second;
};

// From Monday 3 June 2024: summary S holds S1 (two days) linked to S2 (one day); A, M (a
// milestone) and B stand at the top level, and summary C, collapsed, holds C1. The sheet holds
// Ann and Bob of the group Crew and Cy alone; Ann works on S1.
struct Plan
{
    // The plan owns the document, so the task pointers handed out below are good only while the
    // Plan lives, and each data row that builds a Plan starts with its own document and its own
    // step history.
    std::unique_ptr<VLDocument> doc{new VLDocument};

    // The order of building matters: tasks come before the link and the collapse that name their
    // ids, the sheet's resources before the assignment that looks one up by name, and the chart's
    // scale and bars last, when the dates are settled.
    Plan()
    {
        // The clock is pinned to two days before the first task, so edits that look at the
        // present, such as automatic progress, give the same text whatever day the test runs.
        doc->fixedNowSecs = localSecs(2024, 6, 1);
        const QDateTime monday(QDate(2024, 6, 3), QTime(0, 0));
        VLTaskInfo *s = addTask(*doc, QStringLiteral("S"), monday, 3);
        VLTaskInfo *s1 = addTask(*doc, QStringLiteral("S1"), monday, 2, s->id);
        VLTaskInfo *s2 = addTask(*doc, QStringLiteral("S2"), monday.addDays(2), 1, s->id);
        // The offsets count from Monday 3 June: A starts on the 10th for two days, M stands on the
        // 12th, B is on the 13th and C on the 17th. The gaps leave A room to be moved without any
        // link pulling on it.
        addTask(*doc, QStringLiteral("A"), monday.addDays(7), 2);
        VLTaskInfo *m = addTask(*doc, QStringLiteral("M"), monday.addDays(9), 0);
        m->milestone = true;
        // Times are in seconds, so a milestone is one second long here rather than empty, which
        // keeps its finish after its start.
        m->finish = m->start + 1;
        addTask(*doc, QStringLiteral("B"), monday.addDays(10), 1);
        VLTaskInfo *c = addTask(*doc, QStringLiteral("C"), monday.addDays(14), 1);
        addTask(*doc, QStringLiteral("C1"), monday.addDays(14), 1, c->id);
        link(*doc, s1->id, s2->id);
        collapse(*doc, c->id);
        addSheetResource(*doc, QStringLiteral("Ann"), 1, 40)->group = QStringLiteral("Crew");
        addSheetResource(*doc, QStringLiteral("Bob"), 2, 30)->group = QStringLiteral("Crew");
        addSheetResource(*doc, QStringLiteral("Cy"), 3, 20);
        // The last argument true adds the resource to the task; cost and work are then brought up
        // to date by hand, because this is plain setup and no edit command runs to do it.
        s1->addOrDelResourceByName(doc.get(), QStringLiteral("Ann"), true);
        s1->updateCostAndWork(doc.get());
        // row() finds rows through the document's row index, so the index is marked stale once the
        // outline is complete and before anything asks for a row.
        doc->invalidateRowIndex();
        // The scale the chart fits to the plan, as an open plan has it.
        doc->taskCollection->firstOpenFitWidth();
        // This places the bars at the scale fitted just before. The drag commands depend on it:
        // DragInPlace reads endPoint, and the other two turn seconds into chart positions.
        doc->taskCollection->updateRageAndTaskPoint();
        doc->updateAllTaskEarlyLate();
    }
    // Names are matched in list order and the first match wins. An unknown name gives -1, which
    // the data rows use on purpose to stand for a row that is not there.
    int row(const char *name) const
    {
        for (VLTaskInfo *t : doc->taskInfoList) {
            if (t->name == QLatin1String(name))
                return doc->getRowByTaskID(t->id);
        }
        return -1;
    }
    // The task is looked up again on every call, so after an undo or redo this gives the object
    // now in the list, where a pointer kept from before might not be the one to ask.
    VLTaskInfo *task(const char *name) const { return doc->getTaskInfoByRow(row(name)); }
    // The rows come back in ascending order whatever the order of the names, as a selection in a
    // view would. For the commands that take a pair, the upper row is therefore the first task:
    // {"S2", "A"} links S2 to A because S2 stands above A. An unknown name contributes -1, which
    // sorts to the front.
    QList<int> rows(const QStringList &names) const
    {
        QList<int> out;
        // The temporary Latin-1 bytes live until the end of the full statement, long enough for
        // row() to compare them; the pointer must not be kept beyond it.
        for (const QString &name : names)
            out << row(name.toLatin1().constData());
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The options as the document has them, as the dialog hands them over when nothing was changed.
ProjectEditor::Options currentOptions(const VLDocument &doc)
{
    // Every option that applyOptions() compares has to be filled in from the document. One left at
    // its default could look like a change, and then the "options as they are" row would record a
    // step.
    ProjectEditor::Options options;
    options.autoPercent = doc.autoPercent;
    options.majorUnit = doc.majorUnit;
    options.minorUnit = unsigned(doc.getMinorUnit());
    // One flag is appended for each entry of the document's workDays, in the same order, so an
    // index into this list means the same day as in the document.
    for (bool working : doc.workDays)
        options.workDays.append(working);
    return options;
}

bool assign(Plan &plan, const char *task, const TaskEditor::AssignmentEdit &edit)
{
    return TaskEditor(plan.doc.get()).editAssignments(plan.task(task), edit);
}

// Each pair is a resource name and whether it is to be on the task. The field and text are for a
// units or work value typed beside it; without them the edit only checks or unchecks resources.
TaskEditor::AssignmentEdit assignment(const QList<QPair<QString, bool>> &assigned,
                                      TaskEditor::AssignmentEdit::Field field = TaskEditor::AssignmentEdit::NoValue,
                                      const QString &text = QString())
{
    TaskEditor::AssignmentEdit edit;
    edit.assigned = assigned;
    edit.field = field;
    edit.text = text;
    // A typed value belongs to one resource, and here that is the first of the list: {{Ann, true}}
    // with Units and "50" sets valueName to "Ann". With an empty list, value(0) yields a default
    // pair, so the name stays empty instead of reading past the end.
    if (field != TaskEditor::AssignmentEdit::NoValue)
        edit.valueName = assigned.value(0).first;
    return edit;
}

// Runs one project page, resource tree or options edit and returns what the editor reports, which
// the tests compare with whether a step was expected. The tasks and resources are fixed in each
// case, so these commands take no row names.
bool applyProjectEdit(Plan &plan, int command)
{
    VLDocument *doc = plan.doc.get();
    ProjectEditor project(doc);
    const QString ann = QStringLiteral("Ann");
    using Edit = TaskEditor::AssignmentEdit;
    switch (command) {
    // The argument is a number of days relative to the present start; zero therefore asks for the
    // date the project already has and must record nothing.
    case MoveProject: return project.moveSchedule(2);
    case MoveProjectBack: return project.moveSchedule(-1);
    case MoveProjectNone: return project.moveSchedule(0);
    case BaselineCost: return project.setBaselineCost(1250.5);
    // The new cost differs from the kept one by a tenth of a cent, as when a field shows a rounded
    // amount and hands it back untouched. That has to count as no change.
    case BaselineCostSame: return project.setBaselineCost(doc->baselineCost + 0.001);
    case Assign: return assign(plan, "A", assignment({{ann, true}}));
    case AssignUnits: return assign(plan, "A", assignment({{ann, true}}, Edit::Units, QStringLiteral("50")));
    case AssignWork: return assign(plan, "S1", assignment({{ann, true}}, Edit::Work, QStringLiteral("4")));
    // Checking a group puts all its members into one edit, so Ann and Bob arrive on B in a single
    // step that one undo takes back.
    case AssignGroup:
        return assign(plan, "B", assignment({{ann, true}, {QStringLiteral("Bob"), true}}));
    case UnassignNotAssigned: return assign(plan, "B", assignment({{ann, false}}));
    case Unassign: return assign(plan, "S1", assignment({{ann, false}}));
    case RenameResource: return project.renameResource(0, ann, QStringLiteral("Anna"));
    // The name is held by another resource of the sheet, so the rename must be refused and leave
    // both as they are; the empty name in the next case is refused as well.
    case RenameResourceTaken: return project.renameResource(0, ann, QStringLiteral("Bob"));
    case RenameResourceEmpty: return project.renameResource(0, ann, QString());
    case RenameGroup: return project.renameGroup(QStringLiteral("Crew"), QStringLiteral("Team"));
    case RenameGroupEmpty: return project.renameGroup(QStringLiteral("Crew"), QString());
    case RenameGroupUnknown: return project.renameGroup(QStringLiteral("Nobody"), QStringLiteral("Team"));
    case OptionsDayOff: {
        // Wednesday off: the leaf tasks keep their working durations.
        ProjectEditor::Options options = currentOptions(*doc);
        options.workDays[3] = false;
        // applyOptions() reports more than one outcome; committed alone says that a step was
        // recorded. New timescale units by themselves leave it false.
        return project.applyOptions(options).committed;
    }
    case OptionsAsTheyAre: return project.applyOptions(currentOptions(*doc)).committed;
    case OptionsAutoProgress: {
        // Progress follows the plan's clock (1 June: nothing has started).
        ProjectEditor::Options options = currentOptions(*doc);
        // The flag is flipped rather than set, so this is a real change whichever value the
        // document starts with.
        options.autoPercent = !doc->autoPercent;
        return project.applyOptions(options).committed;
    }
    default: return false;
    }
}

// The task edits of the views, as each view calls them.
bool applyTaskEdit(Plan &plan, int command, const QList<int> &selected, const EditText &text)
{
    VLDocument *doc = plan.doc.get();
    VLTaskCollection *timeline = doc->taskCollection;
    TaskEditor editor(doc);
    // With no row selected this asks for row -1, so the task may be null; the drag cases test it
    // before they read its dates or points.
    VLTaskInfo *task = doc->getTaskInfoByRow(selected.value(0, -1));
    // The constant is unsigned like the task times it is added to, which keeps the sums below in
    // one type. Two days are 172800 seconds.
    const unsigned int day = 86400;
    switch (command) {
    // The views hand over a chart position, not a date, so the wanted time is first turned into a
    // position at the current scale. The drag thus passes through the same conversion from pixels
    // to time as one made with the mouse.
    case DragMove: return task && editor.moveBarTo(task, timeline->positionFromSecs(task->start + 2 * day));
    case DragStretch: return task && editor.stretchBarTo(task, timeline->positionFromSecs(task->finish + day));
    // Dropping the end where the bar already ends must leave the finish alone, even though the
    // position has to be turned back into a time.
    case DragInPlace: return task && editor.stretchBarTo(task, task->endPoint.x());
    // The upper of the two selected rows is the predecessor, since rows() sorts them; a missing
    // second row is passed on as row -1.
    case DrawLink: return RowEditor(doc).linkTasks(task, doc->getTaskInfoByRow(selected.value(1, -1)));
    case ProgressDragged:
    case ProgressDragBack: {
        // The press opens the step, the pointer sets the completion, the release ends it.
        ProgressDrag drag(doc, task);
        // The old completion is kept as the very same double, so dragging back restores it exactly
        // and release() can find nothing changed. Completion is a fraction: 0.6 is 60 percent.
        const double start = task->percent;
        task->setPercent(0.6);
        if (command == ProgressDragBack)
            task->setPercent(start);
        return drag.release();
    }
    case ReplaceCell: return editor.setCellText(task, text.kind, text.first);
    case ReplaceAll:
    case ReplaceAllNoHit:
        // The batch gathers all the cells into one step of the replace kind, which is why the
        // cells are set through the editor handed to the lambda. The lambda's result says whether
        // there was a hit at all; on false no step may remain.
        return editor.batch(UndoReplaceText, [&](TaskEditor &batch) {
            if (command == ReplaceAllNoHit)
                return false;
            for (int row : selected)
                batch.setCellText(doc->getTaskInfoByRow(row), text.kind, text.first);
            return true;
        });
    case SpellingWord: return editor.replaceInName(task, 0, text.first, text.second);
    case Hyperlinks:
    case SameHyperlinks: {
        // The sheet is left empty for SameHyperlinks. Task A has no hyperlinks in the plan, so an
        // empty sheet equals what it holds and no step is due.
        VLHyperlinkSheet sheet;
        if (command == Hyperlinks) {
            VLHyperlink *link = sheet.autoAddHyperlink();
            link->description = QStringLiteral("Site");
            link->address = QStringLiteral("https://example.org/plan");
        }
        return editor.setHyperlinks(task, sheet);
    }
    case FontSize:
    case FontBold: {
        // Size and weight are both set in the font, and the last argument picks the one to apply,
        // so the other must not leak into the tasks. The qualified names are needed because the
        // Command enumerators FontSize and FontBold live in this scope too.
        QFont font;
        font.setPointSizeF(20);
        font.setBold(true);
        return editor.setFont(selected, font, command == FontSize ? TaskEditor::FontSize : TaskEditor::FontWeight);
    }
    default: return false;
    }
}

bool apply(Plan &plan, int command, const QStringList &names, const EditText &text = EditText())
{
    // The higher bound is tested first. Every task edit also lies above MoveProject, so with the
    // two tests swapped a drag would end up in applyProjectEdit() and fall through to its default.
    if (command >= DragMove)
        return applyTaskEdit(plan, command, plan.rows(names), text);
    if (command >= MoveProject)
        return applyProjectEdit(plan, command);
    RowEditor rows(plan.doc.get());
    const QList<int> selected = plan.rows(names);
    // Without a selection this is -1, and the same value arrives when the only name is unknown;
    // the subtask insertion past the end relies on it.
    const int first = selected.value(0, -1);
    switch (command) {
    case Add: return rows.addTask();
    // The flag chooses between a task above the given row and a subtask below it, as the next case
    // shows.
    case Insert: return rows.insertTask(first, false);
    case InsertSub: return rows.insertTask(first, true);
    case Remove: return rows.removeRows(selected);
    case Indent: return rows.indent(selected);
    case Outdent: return rows.outdent(selected);
    case MoveUp: {
        // The rows where the moved tasks end up are handed back for a view to select again. The
        // tests do not look at them, since the document's text already shows the new order.
        QList<int> moved;
        return rows.moveRows(selected, false, &moved);
    }
    case MoveDown: {
        QList<int> moved;
        return rows.moveRows(selected, true, &moved);
    }
    case Link: return rows.link(selected);
    case Unlink: return rows.unlink(selected);
    case Milestone: return rows.toggleMilestones(selected);
    case Collapse: return rows.setCollapsed(selected, true);
    case Expand: return rows.setCollapsed(selected, false);
    case Cut: return rows.cut(selected);
    case Toggler: return rows.toggleSummary(plan.doc->getTaskInfoByRow(first));
    // The rows are sorted, so the upper task is given as the predecessor. With fewer than two rows
    // the second lookup is for row -1.
    case UnlinkTasks: return rows.unlinkTasks(plan.doc->getTaskInfoByRow(first), plan.doc->getTaskInfoByRow(selected.value(1, -1)));
    // The first pair is the link as it is and the second the link that takes its place: S1 to S2
    // becomes A to S2 in one step. The two cases below leave out one of the pairs with nulls.
    case Relink: return rows.replaceLink(plan.task("S1"), plan.task("S2"), plan.task("A"), plan.task("S2"));
    case EmptyLinkRow: return rows.replaceLink(plan.task("S1"), plan.task("S2"), nullptr, nullptr);
    // No old link is given, so this only adds one. S1 already leads to S2, and a link from S2 back
    // to S1 would make each wait for the other; it must be refused without a step.
    case RelinkIntoLoop: return rows.replaceLink(nullptr, nullptr, plan.task("S2"), plan.task("S1"));
    case CollapseAll:
    case ExpandAll: {
        // Both commands share one call that gets the wanted state for each task from the lambda.
        // In this plan S is open and C is collapsed, so collapsing all has S to change and
        // expanding all has C.
        const bool collapse = command == CollapseAll;
        return rows.foldTasks(collapse ? UndoCollapseAll : UndoExpandAll, plan.doc->taskInfoList,
                              [collapse](VLTaskInfo *) { return collapse; });
    }
    case Paste: {
        // A copied, pasted above the first row.
        QList<int> copied = plan.rows({QStringLiteral("A")});
        // Copying must not record a step of its own: the round trip expects exactly one step in
        // the history, and that one belongs to the paste.
        plan.doc->clipbdManager.copy(copied);
        return rows.paste(first, plan.doc->clipbdManager.taskIds);
    }
    case TypedStart:
    case TypedFinish: {
        // Typed as the table and the task page take it: Tuesday of the next week at 13:00.
        const QDateTime typed(QDate(2024, 6, 11), QTime(13, 0));
        // The typed moment goes through typedSecs() first, because the editor's setters take
        // seconds. A starts on Monday 10 June, so as a start the typed 11 June moves it later; as
        // a finish it lengthens S1.
        const unsigned int secs = TaskEditor::typedSecs(plan.doc.get(), typed);
        TaskEditor editor(plan.doc.get());
        VLTaskInfo *task = plan.doc->getTaskInfoByRow(first);
        return command == TypedStart ? editor.setStart(task, secs) : editor.setFinish(task, secs);
    }
    default: return false;
    }
}

// One step of a sequence: "undo", "redo", or a command and the task it is given ("Indent A").
// "Direct" writes a leaf's cost behind the steps' back.
// "BaseCost", "BaseStart" and "Cost" are the task page's baseline cost and date and a typed
// cost written through an assignment's work.
bool applyStep(Plan &plan, const QString &step)
{
    VLDocument &doc = *plan.doc;
    if (step == QLatin1String("undo")) {
        // The history must shrink by exactly one step. On an empty history the size stays at zero,
        // the comparison with -1 fails and the step counts as failed, so a sequence with one undo
        // too many is caught.
        const int before = doc.actionManager.m_undoActions.size();
        doc.actionManager.undo(1);
        return doc.actionManager.m_undoActions.size() == before - 1;
    }
    if (step == QLatin1String("redo")) {
        // The same holds for redo, which also catches a new command having cleared the steps that
        // the sequence still meant to redo.
        const int before = doc.actionManager.m_redoActions.size();
        doc.actionManager.redo();
        return doc.actionManager.m_redoActions.size() == before - 1;
    }
    const QStringList words = step.split(QLatin1Char(' '));
    // A step such as "Add" has no second word; value(1) then gives an empty name, where indexing
    // would run past the end.
    const QString name = words.value(1);
    TaskEditor editor(&doc);
    if (words.first() == QLatin1String("Direct")) {
        // Written outside any step and followed by a full pass, as an import or a refresh does.
        plan.task(name.toLatin1().constData())->cost += 100;
        doc.basisSubUpdateFromSomeColumn();
        return true;
    }
    if (words.first() == QLatin1String("BaseCost"))
        return editor.setBaselineCost(plan.task(name.toLatin1().constData()), QStringLiteral("312.5"), QStringLiteral("$"));
    if (words.first() == QLatin1String("BaseStart")) {
        VLTaskInfo *task = plan.task(name.toLatin1().constData());
        // The baseline date lies two days before the task's present start, so it differs from the
        // planned one and shows in the figures of the summaries above.
        return task && editor.setBaselineDate(task, false, task->start - 2 * 86400);
    }
    // The table is built once, on first use, and holds just the commands that the sequences name.
    // A new word in a sequence needs an entry here; an unknown one returns false, which makes the
    // test fail with that step's text instead of skipping it.
    static const QHash<QString, int> commands{
        {QStringLiteral("Add"), Add}, {QStringLiteral("Insert"), Insert}, {QStringLiteral("InsertSub"), InsertSub},
        {QStringLiteral("Remove"), Remove}, {QStringLiteral("Indent"), Indent}, {QStringLiteral("Outdent"), Outdent},
        {QStringLiteral("MoveDown"), MoveDown}, {QStringLiteral("Assign"), Assign},
        {QStringLiteral("AssignWork"), AssignWork}, {QStringLiteral("AssignGroup"), AssignGroup},
        {QStringLiteral("Unassign"), Unassign}, {QStringLiteral("RenameResource"), RenameResource},
        {QStringLiteral("OptionsDayOff"), OptionsDayOff}};
    if (!commands.contains(words.first()))
        return false;
    // A step names one task at most. For Assign, AssignWork, AssignGroup and Unassign the name
    // only helps the reader, because applyProjectEdit() has its tasks fixed; "AssignGroup B" would
    // act on B whatever name followed.
    return apply(plan, commands.value(words.first()), name.isEmpty() ? QStringList() : QStringList{name});
}

// Every summary's figures and names as they stand, against each one derived again from the
// tasks below it on its own.
QString summariesAgainstScratch(VLDocument &doc)
{
    // Seventeen significant digits tell any two different doubles apart, so a sum that is off in
    // its last bit, for instance from adding in another order, shows up as a difference.
    const auto bits = [](double v) { return QString::number(v, 'g', 17); };
    // Null and empty strings would look alike once joined, so a null name list or baseline cost is
    // marked by a word of its own. A summary that went from null to empty therefore counts as
    // different.
    const auto text = [&](const VLTaskInfo *t) {
        return QStringList{bits(t->cost), bits(t->work), bits(t->remainingCost), t->resourceNames,
                           t->resourceNames.isNull() ? QStringLiteral("null") : QString(), t->baselineCost,
                           t->baselineCost.isNull() ? QStringLiteral("null") : QString(),
                           QString::number(t->baseStart), QString::number(t->baseFinish),
                           QString::number(t->resourceList.size())}
            .join(QLatin1Char('|'));
    };
    QStringList wrong;
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        if (!task->isParent())
            continue;
        // The derivation below writes into the summary itself, so its present figures have to be
        // turned into text first. When they match, the compared fields are as they were and the
        // sequence can go on with the same document.
        const QString kept = text(task);
        task->basisSubUpdateFromSomeColumn(&doc);
        if (text(task) != kept)
            wrong << QStringLiteral("%1: %2, from scratch %3").arg(task->name, kept, text(task));
    }
    // An empty result means that every summary agreed; otherwise the text names each one that did
    // not, with both sets of figures.
    return wrong.join(QLatin1String("; "));
}

// After an edit: no step left open; with no change, no step and the text as before; otherwise
// one step, whose undo gives back the text before and whose redo the edited one.
void checkOneStep(VLDocument &doc, const QString &before, bool changes)
{
    // The open step is a static member, not part of the document, so one left behind would take in
    // the edits of the next test. This is checked for refused commands too, which may have opened
    // a step before finding nothing to do.
    QVERIFY(!ActionManager::s_undoAction);
    if (!changes) {
        // The count works only on a history that was empty before the edit, as a fresh Plan's is.
        // A failed check in this function leaves this function alone, not the calling test, so
        // callers make it their last statement.
        QVERIFY(doc.actionManager.m_undoActions.isEmpty());
        QCOMPARE(documentState(doc), before);
        return;
    }
    QCOMPARE(doc.actionManager.m_undoActions.size(), 1);
    // A recorded step has to show in the text; one that changed nothing visible would give the
    // user an undo without effect. The round trip then returns an empty string when both texts
    // come back right.
    QVERIFY(documentState(doc) != before);
    QCOMPARE(undoRedoRoundTrip(doc, before), QString());
}

} // namespace

class tst_RowEditor : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first test, so the library is set up before any document is made.
    void initTestCase() { initLibrary(); }
    // Runs after each test and after each data row, even a failed one. It drops a step that was
    // left open, so that one failure does not spread to the rows after it.
    void cleanup() { ActionManager::clearUndoAction(); }
    void roundTrip_data();
    void roundTrip();
    void taskEditRoundTrip_data();
    void taskEditRoundTrip();
    void removalsLeaveBarsAsAWholePass_data();
    void removalsLeaveBarsAsAWholePass();
    void indentUnmarksMilestoneParent();
    void outdentKeepsTheTimesOfDay_data();
    void outdentKeepsTheTimesOfDay();
    void boundedRollupMatchesScratch_data();
    void boundedRollupMatchesScratch();
    void stepsAreAnnounced();
    void optionUnitsAloneRecordNoStep();
    void projectNameIsNoStep();
};

void tst_RowEditor::roundTrip_data()
{
    // The commands travel as plain int, hence the casts in the rows below. The column names and
    // types must match the QFETCH lines in roundTrip(), or the test aborts at run time.
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("changes");

    const auto names = [](std::initializer_list<const char *> list) {
        QStringList out;
        for (const char *name : list)
            out << QLatin1String(name);
        return out;
    };
    QTest::newRow("add") << int(Add) << QStringList() << true;
    QTest::newRow("insert above A") << int(Insert) << names({"A"}) << true;
    QTest::newRow("insert a subtask under A") << int(InsertSub) << names({"A"}) << true;
    // No task is called "none", so the command gets row -1 and must turn it down.
    QTest::newRow("insert a subtask past the end") << int(InsertSub) << QStringList{QStringLiteral("none")} << false;
    QTest::newRow("remove A and S2") << int(Remove) << names({"A", "S2"}) << true;
    QTest::newRow("remove the summary S") << int(Remove) << names({"S"}) << true;
    // B stands directly below M at the same level, so it becomes M's subtask; this also covers M
    // losing its milestone mark within the same step. The next row takes two tasks under A at
    // once.
    QTest::newRow("indent B under the milestone M") << int(Indent) << names({"B"}) << true;
    QTest::newRow("indent M and B under A") << int(Indent) << names({"M", "B"}) << true;
    QTest::newRow("indent the first task") << int(Indent) << names({"S"}) << false;
    QTest::newRow("outdent S2") << int(Outdent) << names({"S2"}) << true;
    QTest::newRow("outdent a top-level task") << int(Outdent) << names({"A"}) << false;
    QTest::newRow("move A and M up") << int(MoveUp) << names({"A", "M"}) << true;
    QTest::newRow("move the first row up") << int(MoveUp) << names({"S"}) << false;
    QTest::newRow("move A down") << int(MoveDown) << names({"A"}) << true;
    QTest::newRow("link A, M and B") << int(Link) << names({"A", "M", "B"}) << true;
    QTest::newRow("link S1 and S2 again") << int(Link) << names({"S1", "S2"}) << false;
    QTest::newRow("unlink S1 and S2") << int(Unlink) << names({"S1", "S2"}) << true;
    QTest::newRow("unlink A and B") << int(Unlink) << names({"A", "B"}) << false;
    QTest::newRow("milestone A") << int(Milestone) << names({"A"}) << true;
    QTest::newRow("milestone M back") << int(Milestone) << names({"M"}) << true;
    QTest::newRow("milestone of a summary") << int(Milestone) << names({"S"}) << false;
    QTest::newRow("collapse S") << int(Collapse) << names({"S"}) << true;
    QTest::newRow("collapse a leaf") << int(Collapse) << names({"A"}) << false;
    QTest::newRow("expand C") << int(Expand) << names({"C"}) << true;
    QTest::newRow("expand S, expanded") << int(Expand) << names({"S"}) << false;
    QTest::newRow("cut A and B") << int(Cut) << names({"A", "B"}) << true;
    QTest::newRow("toggler of S") << int(Toggler) << names({"S"}) << true;
    QTest::newRow("link menu unlinks S1 from S2") << int(UnlinkTasks) << names({"S1", "S2"}) << true;
    QTest::newRow("link menu on A and B, unlinked") << int(UnlinkTasks) << names({"A", "B"}) << false;
    // The row list is empty because apply() names the tasks of the relink commands itself.
    QTest::newRow("S2's predecessor S1 becomes A") << int(Relink) << QStringList() << true;
    QTest::newRow("S2's predecessor row emptied") << int(EmptyLinkRow) << QStringList() << true;
    QTest::newRow("S2 before S1 closes a loop") << int(RelinkIntoLoop) << QStringList() << false;
    QTest::newRow("toggler of C, collapsed") << int(Toggler) << names({"C"}) << true;
    QTest::newRow("collapse all") << int(CollapseAll) << QStringList() << true;
    QTest::newRow("expand all") << int(ExpandAll) << QStringList() << true;
    QTest::newRow("paste a copy of A above B") << int(Paste) << names({"B"}) << true;
    QTest::newRow("typed start of A") << int(TypedStart) << names({"A"}) << true;
    QTest::newRow("typed finish of S1") << int(TypedFinish) << names({"S1"}) << true;
    QTest::newRow("project start two days later") << int(MoveProject) << QStringList() << true;
    QTest::newRow("project start a day earlier") << int(MoveProjectBack) << QStringList() << true;
    QTest::newRow("project start where it is") << int(MoveProjectNone) << QStringList() << false;
    QTest::newRow("project baseline cost") << int(BaselineCost) << QStringList() << true;
    QTest::newRow("project baseline cost as shown") << int(BaselineCostSame) << QStringList() << false;
    QTest::newRow("Ann checked on A") << int(Assign) << QStringList() << true;
    QTest::newRow("Ann's units typed on A") << int(AssignUnits) << QStringList() << true;
    QTest::newRow("Ann's work typed on S1") << int(AssignWork) << QStringList() << true;
    QTest::newRow("group Crew checked on B") << int(AssignGroup) << QStringList() << true;
    QTest::newRow("Ann unchecked on B, not on it") << int(UnassignNotAssigned) << QStringList() << false;
    QTest::newRow("Ann unchecked on S1") << int(Unassign) << QStringList() << true;
    QTest::newRow("Ann renamed in the tree") << int(RenameResource) << QStringList() << true;
    QTest::newRow("Ann renamed to Bob") << int(RenameResourceTaken) << QStringList() << false;
    QTest::newRow("Ann renamed to nothing") << int(RenameResourceEmpty) << QStringList() << false;
    QTest::newRow("group Crew renamed") << int(RenameGroup) << QStringList() << true;
    QTest::newRow("group Crew renamed to nothing") << int(RenameGroupEmpty) << QStringList() << false;
    QTest::newRow("a group nobody is in renamed") << int(RenameGroupUnknown) << QStringList() << false;
    QTest::newRow("options: Wednesday off") << int(OptionsDayOff) << QStringList() << true;
    QTest::newRow("options as they are") << int(OptionsAsTheyAre) << QStringList() << false;
    QTest::newRow("options: automatic progress") << int(OptionsAutoProgress) << QStringList() << true;
}

void tst_RowEditor::roundTrip()
{
    QFETCH(int, command);
    QFETCH(QStringList, rows);
    QFETCH(bool, changes);

    Plan plan;
    VLDocument &doc = *plan.doc;
    // The text is taken before the command runs and serves as the reference for both outcomes: the
    // unchanged document when nothing was to happen, and the state after undo when something was.
    const QString before = documentState(doc);
    QCOMPARE(apply(plan, command, rows), changes);
    checkOneStep(doc, before, changes);
}

namespace {
// Every task's bar and progress width, to the last bit.
QStringList bars(const VLDocument &doc)
{
    QStringList out;
    const auto num = [](double v) { return QString::number(v, 'g', 17); };
    for (const VLTaskInfo *t : doc.taskInfoList) {
        // The numbers go in as text of full precision, and the seven arguments are filled in by a
        // single arg() call, so a percent sign in a task name could not be mistaken for a place to
        // fill.
        out << QStringLiteral("%1 %2,%3 %4,%5 %6 %7")
                   .arg(t->name, num(t->beginPoint.x()), num(t->beginPoint.y()), num(t->endPoint.x()),
                        num(t->endPoint.y()), num(t->countWidth), num(t->firstWidth));
    }
    return out;
}
} // namespace

void tst_RowEditor::removalsLeaveBarsAsAWholePass_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("a leaf") << QStringList{QStringLiteral("A")};
    QTest::newRow("the milestone") << QStringList{QStringLiteral("M")};
    QTest::newRow("a linked subtask") << QStringList{QStringLiteral("S1")};
    QTest::newRow("the last subtask") << QStringList{QStringLiteral("S2")};
    QTest::newRow("an expanded summary") << QStringList{QStringLiteral("S")};
    // The last task holds the end of the range.
    QTest::newRow("the collapsed summary at the end") << QStringList{QStringLiteral("C")};
    // The summary and both its subtasks are selected together, so the removal meets rows whose
    // parent goes in the same command. The row for the expanded summary passes S alone.
    QTest::newRow("the first task") << QStringList{QStringLiteral("S"), QStringLiteral("S1"), QStringLiteral("S2")};
    QTest::newRow("two leaves") << QStringList{QStringLiteral("A"), QStringLiteral("B")};
}

// Delete as the table runs it: the rows go, then the chart fits its range to the plan again.
// Where the fit keeps the scale, the bars stay as they were: they equal a pass over every task.
void tst_RowEditor::removalsLeaveBarsAsAWholePass()
{
    QFETCH(QStringList, rows);
    Plan plan;
    VLDocument &doc = *plan.doc;
    // The chart's header shows the document's scale, as after the chart's first zoom.
    doc.taskCollection->unitWidth = doc.unitWidth;
    QVERIFY(RowEditor(&doc).removeRows(plan.rows(rows)));
    // The scale and the bars are recorded after the fit and before the whole pass, since the pass
    // overwrites the very bars that are to be compared.
    doc.taskCollection->firstOpenFitWidth();
    const VLTaskCollection::Scale fitted = doc.taskCollection->scale();
    const QStringList kept = bars(doc);
    doc.taskCollection->updateTaskPoint();
    // The comparison means something only at one scale. Had the pass changed it, the bars would
    // differ for that reason and not because the removal left one out of place.
    QVERIFY(doc.taskCollection->scale() == fitted);
    QCOMPARE(kept, bars(doc));
}

void tst_RowEditor::taskEditRoundTrip_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("changes");

    const QString none;
    // The shared row lists and the empty text keep the table short; commands without a cell or a
    // word get -1 and empty texts, which their cases do not read.
    const QStringList a{QStringLiteral("A")};
    const QStringList s1{QStringLiteral("S1")};
    const QStringList ab{QStringLiteral("A"), QStringLiteral("B")};
    QTest::newRow("drag A two days on") << int(DragMove) << a << -1 << none << none << true;
    // S2 is linked behind S1 and both lie under S, so one drag moves a successor and stretches a
    // summary. The undo has to bring back all three, not just the task that was dragged.
    QTest::newRow("drag S1 two days on, S2 and S follow") << int(DragMove) << s1 << -1 << none << none << true;
    QTest::newRow("stretch S1 a day") << int(DragStretch) << s1 << -1 << none << none << true;
    QTest::newRow("stretch A to its own finish") << int(DragInPlace) << a << -1 << none << none << false;
    QTest::newRow("draw a link from A to B") << int(DrawLink) << ab << -1 << none << none << true;
    QTest::newRow("draw a link from S2 to A") << int(DrawLink) << QStringList{"S2", "A"} << -1 << none << none
                                              << true;
    QTest::newRow("draw the link from S1 to S2 again") << int(DrawLink) << QStringList{"S1", "S2"} << -1 << none
                                                       << none << false;
    // A summary cannot be the predecessor of its own subtask, so the drawn link is refused and no
    // step appears.
    QTest::newRow("draw a link from S to S1, its own") << int(DrawLink) << QStringList{"S", "S1"} << -1 << none
                                                       << none << false;
    QTest::newRow("progress of A dragged") << int(ProgressDragged) << a << -1 << none << none << true;
    QTest::newRow("progress of S1 dragged, S follows") << int(ProgressDragged) << s1 << -1 << none << none << true;
    QTest::newRow("progress of A dragged back") << int(ProgressDragBack) << a << -1 << none << none << false;
    QTest::newRow("replace the name of A") << int(ReplaceCell) << a << int(RowColumnData::ColTask) << "Alpha"
                                           << none << true;
    // The text is given as a user would type it, with its unit. The replace-all row further down
    // gives a bare "3", so both forms are covered.
    QTest::newRow("replace the duration of S1") << int(ReplaceCell) << s1 << int(RowColumnData::ColDuration)
                                                << "4 days" << none << true;
    QTest::newRow("replace the progress of A") << int(ReplaceCell) << a << int(RowColumnData::ColProgress) << "40%"
                                               << none << true;
    QTest::newRow("replace the priority of A") << int(ReplaceCell) << a << int(RowColumnData::ColPriority) << "12"
                                               << none << true;
    QTest::newRow("replace the notes of A") << int(ReplaceCell) << a << int(RowColumnData::ColNotes) << "a note"
                                            << none << true;
    QTest::newRow("replace the baseline cost of A") << int(ReplaceCell) << a << int(RowColumnData::ColBaselineCost)
                                                    << "$12.5" << none << true;
    // Dates are not replaced through the cell text: even a well-formed date in the start column
    // leaves the document alone.
    QTest::newRow("replace in the start column") << int(ReplaceCell) << a << int(RowColumnData::ColStart)
                                                 << "06/12/2024" << none << false;
    QTest::newRow("replace all: A and B renamed") << int(ReplaceAll) << ab << int(RowColumnData::ColTask) << "Job"
                                                  << none << true;
    QTest::newRow("replace all: two durations") << int(ReplaceAll) << QStringList{"S1", "A"}
                                                << int(RowColumnData::ColDuration) << "3" << none << true;
    QTest::newRow("replace all without a hit") << int(ReplaceAllNoHit) << ab << int(RowColumnData::ColTask) << "Job"
                                               << none << false;
    QTest::newRow("spelling: A becomes Alpha") << int(SpellingWord) << a << -1 << "A" << "Alpha" << true;
    QTest::newRow("spelling: a word A has not") << int(SpellingWord) << a << -1 << "Z" << "Zeta" << false;
    QTest::newRow("a hyperlink for A") << int(Hyperlinks) << a << -1 << none << none << true;
    QTest::newRow("the same hyperlinks for A") << int(SameHyperlinks) << a << -1 << none << none << false;
    QTest::newRow("font size of A and B") << int(FontSize) << ab << -1 << none << none << true;
    QTest::newRow("bold S1") << int(FontBold) << s1 << -1 << none << none << true;
    QTest::newRow("font of no row") << int(FontBold) << QStringList() << -1 << none << none << false;
}

void tst_RowEditor::taskEditRoundTrip()
{
    QFETCH(int, command);
    QFETCH(QStringList, rows);
    QFETCH(int, kind);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, changes);

    Plan plan;
    VLDocument &doc = *plan.doc;
    const QString before = documentState(doc);
    // The braces fill EditText in the order of its members, kind first, so those members must keep
    // their order.
    QCOMPARE(apply(plan, command, rows, EditText{kind, first, second}), changes);
    checkOneStep(doc, before, changes);
}

// A milestone that gains a subtask becomes a summary with a length; undo marks it again.
void tst_RowEditor::indentUnmarksMilestoneParent()
{
    Plan plan;
    // The pointer is used for the checks right after the indent. After the undo the test asks the
    // plan for M again, because the undo may have put another object in its place.
    VLTaskInfo *m = plan.task("M");
    QVERIFY(m && m->milestone);
    QVERIFY(RowEditor(plan.doc.get()).indent(plan.rows({QStringLiteral("B")})));
    QVERIFY(m->isParent());
    QVERIFY(!m->milestone);
    plan.doc->actionManager.undo(1);
    QVERIFY(plan.task("M")->milestone);
    QVERIFY(!plan.task("M")->isParent());
}

void tst_RowEditor::outdentKeepsTheTimesOfDay_data()
{
    QTest::addColumn<int>("unitWidth");
    // Zero keeps the fitted scale. At 20 pixels a day one pixel stands for 4320 seconds, or 1.2
    // hours, and at 7 for about 12343 seconds, or 3.4 hours, so a date worked out from a bar's
    // position would be visibly off.
    QTest::newRow("fitted") << 0;
    QTest::newRow("20 px a day") << 20;
    QTest::newRow("7 px a day") << 7;
}

// Comparing dates instead of raw seconds makes a failure print a readable moment. The value is
// widened to 64 bits first, as the Qt function takes it.
static QDateTime when(unsigned int secs)
{
    return QDateTime::fromSecsSinceEpoch(qint64(secs));
}

// A task outdented below its siblings takes them in; no task moves, though the chart's pixel
// is hours wide.
void tst_RowEditor::outdentKeepsTheTimesOfDay()
{
    QFETCH(int, unitWidth);
    VLDocument doc;
    doc.fixedNowSecs = localSecs(2024, 6, 1);
    // The day starts at eight here, not at midnight as in Plan, so that a lost time of day can be
    // noticed.
    const QDateTime monday(QDate(2024, 6, 3), QTime(8, 0));
    VLTaskInfo *s = addTask(doc, QStringLiteral("S"), monday, 6);
    addTask(doc, QStringLiteral("S1"), monday, 2, s->id);
    addTask(doc, QStringLiteral("S2"), monday.addDays(2), 1, s->id);
    // S3 starts an hour later in the day than its siblings. At 20 pixels a day that hour is less
    // than one pixel, so rounding to pixels or to the siblings' time would show.
    addTask(doc, QStringLiteral("S3"), monday.addDays(3).addSecs(3600), 3, s->id);
    addTask(doc, QStringLiteral("B"), monday.addDays(7), 1);
    doc.invalidateRowIndex();
    doc.taskCollection->firstOpenFitWidth();
    // The width is set before the bars are placed below; set later, the bars would still stand at
    // the fitted scale and the case would test nothing new.
    if (unitWidth > 0) {
        doc.unitWidth = unitWidth;
        doc.taskCollection->updateTotalWidth();
    }
    doc.taskCollection->updateRageAndTaskPoint();
    doc.updateAllTaskEarlyLate();
    // Both times are kept by name, which serves as a key because the five names in this document
    // differ.
    QMap<QString, QPair<unsigned int, unsigned int>> before;
    for (const VLTaskInfo *t : qAsConst(doc.taskInfoList))
        before.insert(t->name, qMakePair(t->start, t->finish));

    QVERIFY(RowEditor(&doc).outdent({doc.getRowByTaskID(doc.taskInfoList.at(1)->id)}));
    const VLTaskInfo *s1 = doc.taskInfoList.at(1);
    // S1 moves up to the level of S, and the two siblings below it, S2 and S3, become its
    // subtasks.
    QCOMPARE(s1->childIds.size(), 2);
    for (const VLTaskInfo *t : qAsConst(doc.taskInfoList)) {
        // S1 and S are left out because the command changes what lies under them: S1 becomes a
        // summary and takes its dates from its new subtasks, and S has none left.
        if (t == s1 || t == s)
            continue;
        QCOMPARE(when(t->start), when(before.value(t->name).first));
        QCOMPARE(when(t->finish), when(before.value(t->name).second));
    }
    // The new summary spans what it took in.
    QCOMPARE(when(s1->start), when(before.value(QStringLiteral("S2")).first));
    QCOMPARE(when(s1->finish), when(before.value(QStringLiteral("S3")).second));
}

// The outline commands sum again only the summaries above the rows they change; after each
// command, edit, undo and redo every summary is what deriving it again gives. (With the tests'
// check on, each such pass is also followed by a full one that must find nothing to write.)
void tst_RowEditor::boundedRollupMatchesScratch_data()
{
    QTest::addColumn<QStringList>("steps");
    // The steps are written as one string and cut at the commas, without spaces after them, so
    // that each part goes to applyStep() as it is: "Insert S2,undo" gives "Insert S2" and "undo".
    const auto row = [](const char *name, const char *steps) {
        QTest::newRow(name) << QString::fromLatin1(steps).split(QLatin1Char(','));
    };
    // The last insertion comes while one step still waits to be redone, so the figures must also
    // be right when a new command replaces that part of the history.
    row("insert", "Insert S2,Insert S1,undo,undo,redo,redo,undo,Insert S1");
    row("insert sub into an assigned leaf", "Assign A,InsertSub A,undo,Insert S2,undo,undo,redo,redo");
    row("add", "Add,Insert A,undo,undo,redo");
    row("indent into summaries", "Indent A,Indent B,Indent A,undo,undo,Indent M,undo,undo,redo,redo");
    // The seven undos take back everything: six commands, one of them undone at once, then two
    // more leave seven steps. Three redos rebuild part of the nesting before C is indented twice
    // into it.
    row("nested summaries", "Indent A,Indent M,Indent B,Indent B,Insert B,Remove B,undo,Outdent B,Indent B,"
                            "undo,undo,undo,undo,undo,undo,undo,redo,redo,redo,Indent C,Indent C");
    row("indent into another summary", "Indent A,Indent C,undo,Outdent A,undo,undo,redo,redo");
    row("remove the last children", "Remove S2,Remove S1,Insert A,undo,undo,undo,redo,redo");
    row("remove a summary", "Remove S,undo,Remove C,undo,redo,undo");
    row("remove the collapsed summary's child", "Remove C1,Indent B,undo,undo,redo");
    row("outdent", "Outdent S1,Outdent S2,undo,undo,Outdent S2,undo,redo");
    row("cost and work edits", "AssignWork S1,Insert A,Unassign S1,Indent A,undo,undo,AssignGroup B,Indent B,undo,undo");
    row("resource renamed", "RenameResource,Indent A,undo,undo,Insert S1,Outdent S1,undo");
    row("baseline set", "BaseCost S1,Indent A,BaseStart S2,Outdent S2,undo,undo,undo,undo,redo,redo");
    row("working days", "Indent A,OptionsDayOff,Insert S1,undo,undo,Insert S1,undo,redo");
    // The undo puts back the summary as it was before the write: the next command must not
    // take it for right.
    row("a write outside the steps", "Indent A,Direct S1,~undo,Insert B,Indent A,~undo,Indent B");
    row("a move between", "Insert S1,MoveDown A,Indent A,undo,undo,Insert S2,undo,undo,redo");
}

void tst_RowEditor::boundedRollupMatchesScratch()
{
    QFETCH(QStringList, steps);
    Plan plan;
    VLDocument &doc = *plan.doc;
    // The extra assignments are made outside the steps and before the first one, so no undo in the
    // sequences reaches them.
    plan.task("S2")->addOrDelResourceByName(&doc, QStringLiteral("Cy"), true);
    plan.task("S2")->updateCostAndWork(&doc);
    plan.task("C1")->addOrDelResourceByName(&doc, QStringLiteral("Bob"), true);
    plan.task("C1")->updateCostAndWork(&doc);
    // Every leaf counts, so that a summary left out shows.
    plan.task("A")->addOrDelResourceByName(&doc, QStringLiteral("Bob"), true);
    plan.task("A")->updateCostAndWork(&doc);
    plan.task("B")->addOrDelResourceByName(&doc, QStringLiteral("Cy"), true);
    plan.task("B")->updateCostAndWork(&doc);
    for (int i = 0; i < steps.size(); ++i) {
        // "~": the step's own result is not checked, only what the later ones make of it.
        const bool checked = !steps.at(i).startsWith(QLatin1Char('~'));
        // The leading "~" is cut off before the step runs. The step must still succeed; the mark
        // only skips the comparison after it.
        QVERIFY2(applyStep(plan, checked ? steps.at(i) : steps.at(i).mid(1)), qPrintable(steps.at(i)));
        if (!checked)
            continue;
        const QString wrong = summariesAgainstScratch(doc);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("after %1 (step %2): %3").arg(steps.at(i)).arg(i + 1).arg(wrong)));
    }
}

// Commit, undo and redo each tell the document's listeners the step's kind and the tasks it
// touched; a command that changes nothing tells nothing.
void tst_RowEditor::stepsAreAnnounced()
{
    Plan plan;
    VLDocument &doc = *plan.doc;
    struct Heard
    {
        UndoKind kind;
        QList<unsigned int> ids;
        StepNotifier::Direction direction;
    };
    QList<Heard> heard;
    // The lambda is called directly during the emission, so the entry is already in the list when
    // the command, the undo or the redo returns.
    QObject::connect(doc.actionManager.notifier(), &StepNotifier::stepApplied,
                     [&heard](UndoKind kind, const QList<unsigned int> &ids, StepNotifier::Direction direction) {
                         heard.append({kind, ids, direction});
                     });
    // The ids are copied out before the commands run, so the checks below do not touch a task
    // object that an undo may have replaced.
    const unsigned int b = plan.task("B")->id;
    const unsigned int m = plan.task("M")->id;
    const unsigned int a = plan.task("A")->id;
    // A is at the top level and cannot go further out. The refusal must stay silent, and this
    // comes first so that nothing heard earlier can hide it.
    QVERIFY(!RowEditor(&doc).outdent(plan.rows({QStringLiteral("A")})));
    QVERIFY(heard.isEmpty());
    QVERIFY(RowEditor(&doc).indent(plan.rows({QStringLiteral("B")})));
    doc.actionManager.undo(1);
    doc.actionManager.redo();
    QCOMPARE(heard.size(), 3);
    const QList<StepNotifier::Direction> directions{StepNotifier::Committed, StepNotifier::Undone,
                                                    StepNotifier::Redone};
    // All three announcements name the same kind and the same tasks, so a listener can refresh the
    // same rows whichever way the step went; only the direction differs.
    for (int i = 0; i < heard.size(); ++i) {
        QCOMPARE(heard.at(i).direction, directions.at(i));
        QCOMPARE(heard.at(i).kind, UndoIndent);
        // B went under M, which stopped being a milestone; A was left alone.
        QVERIFY(heard.at(i).ids.contains(b));
        QVERIFY(heard.at(i).ids.contains(m));
        QVERIFY(!heard.at(i).ids.contains(a));
    }
    // A typed date names the task it moved.
    heard.clear();
    VLTaskInfo *task = plan.task("A");
    const unsigned int secs = TaskEditor::typedSecs(&doc, QDateTime(QDate(2024, 6, 11), QTime(13, 0)));
    QVERIFY(TaskEditor(&doc).setStart(task, secs));
    // The link and rollup work that follows a new start belongs to the same step, so listeners
    // hear of it once and not once per task.
    QCOMPARE(heard.size(), 1);
    QCOMPARE(heard.first().kind, UndoChangeStart);
    QVERIFY(heard.first().ids.contains(a));
}

// The macro supplies main(). The generated code is included after it because a Q_OBJECT class
// declared in a source file has no header for moc to work on. The two tests below may follow,
// since the class already declares them.
QTEST_MAIN(tst_RowEditor)
#include "tst_roweditor.moc"

// New timescale units and nothing else: no step, but the document is modified, the chart's
// automatic zoom is off and the notifier tells the chart to read the units again.
void tst_RowEditor::optionUnitsAloneRecordNoStep()
{
    Plan plan;
    VLDocument &doc = *plan.doc;
    // Building the plan may have marked the document as modified, so the flag is cleared to make
    // sure that the check below sees the work of applyOptions().
    doc.isModified = false;
    int heard = 0;
    QObject::connect(doc.actionManager.notifier(), &StepNotifier::timeUnitsSet, [&heard] { ++heard; });
    // Starting from the current options leaves the units as the only difference; any other change
    // would record a step and spoil the case.
    ProjectEditor::Options options = currentOptions(doc);
    options.majorUnit = UnitMonth;
    options.minorUnit = UnitWeek;
    const ProjectEditor::Applied applied = ProjectEditor(&doc).applyOptions(options);
    // The result keeps the two outcomes apart: nothing to undo, yet the units did change. A caller
    // that looked at committed alone would miss the change.
    QVERIFY(!applied.committed);
    QVERIFY(applied.unitsChanged);
    // Both units changed, but the chart is told once.
    QCOMPARE(heard, 1);
    QCOMPARE(doc.majorUnit, unsigned(UnitMonth));
    QCOMPARE(doc.getMinorUnit(), int(UnitWeek));
    QVERIFY(doc.isModified);
    QVERIFY(!doc.autoZoom);
    QVERIFY(doc.actionManager.m_undoActions.isEmpty());
    QVERIFY(!ActionManager::s_undoAction);
}

void tst_RowEditor::projectNameIsNoStep()
{
    Plan plan;
    VLDocument &doc = *plan.doc;
    // Setting the name comes before the flag is cleared, so that a mark left by the setup cannot
    // pass for one made by the editor.
    doc.setFileName(QStringLiteral("Plan"));
    doc.isModified = false;
    ProjectEditor project(&doc);
    // The present name and one of blanks only are both turned down, and neither may mark the
    // document as modified.
    QVERIFY(!project.setName(QStringLiteral("Plan")));
    QVERIFY(!project.setName(QStringLiteral("  ")));
    QVERIFY(!doc.isModified);
    QVERIFY(project.setName(QStringLiteral("Bridge")));
    QCOMPARE(doc.fileName, QStringLiteral("Bridge"));
    QVERIFY(doc.isModified);
    // The name is changed and the document needs saving, but the history stays empty: an undo will
    // not bring the old name back.
    QVERIFY(doc.actionManager.m_undoActions.isEmpty());
}
