/*
 * Holds the fixed table of the program's commands and their groups, and answers questions about
 * them. buildRows() makes one row per CommandId, rows() keeps the result for the life of the
 * program, and row() finds a row by its position, so the rows must stay in the order of the enum.
 * A row names its group, and group() leads from there to the tab. Texts are stored untranslated
 * and pass through tr() when they are asked for. reportKind(), reportCommand() and
 * helpAddressIndex() calculate with the enum's numbers, and shortcutPageHtml() joins rows, groups
 * and tabs into one HTML page.
 */
#include "commandtable.h"

#include <QCoreApplication>

namespace {
using namespace CommandNeed;
using Keys = QList<QKeySequence>;

// Rules that come up again and again.
constexpr CommandRule kDoc = Document;
// A rule is a set of needs joined with |, and a row adds what is special to it. Paste, for
// example, is kGantt | ClipboardRows, which names Document, GanttPage and ClipboardRows.
constexpr CommandRule kGantt = Document | GanttPage;
// This is kGantt with Selection added. IndentTask takes it and adds CanIndent, so its rule names
// four needs.
constexpr CommandRule kRows = Document | GanttPage | Selection;
// Names ViewPage where kGantt names GanttPage. AutoZoom stands in the Zoom group beside ZoomIn and
// ZoomOut, but takes kGantt and not this rule.
constexpr CommandRule kView = Document | ViewPage;
// Used by the six font commands. It asks for CurrentTask where kRows asks for Selection, so the
// two are not interchangeable.
constexpr CommandRule kFont = Document | GanttPage | CurrentTask;

// Looks a text up in the "MainWindow" context. The literals in the tables are marked with
// QT_TRANSLATE_NOOP under that same context; with another name on either side the lookup would
// miss and the English text would come back.
QString tr(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

// Makes a sequence of a single key press, with the modifiers and the key packed into one number:
// key(Qt::CTRL | Qt::Key_Y) is Ctrl+Y.
QKeySequence key(int combined)
{
    return QKeySequence(combined);
}

// The platform's keys for a standard command, then ours that it lacks.
Keys standardKeys(QKeySequence::StandardKey standard, const Keys &more = {})
{
    // The platform's list has its main key first and may hold several keys, or none. Ours are
    // appended behind it, so the main key stays in front.
    Keys keys = QKeySequence::keyBindings(standard);
    for (const QKeySequence &extra : more) {
        // Where the platform already gives Ctrl+Y for Redo, the extra Ctrl+Y is dropped; a second
        // copy would also show up twice in keysText().
        if (!keys.contains(extra))
            keys << extra;
    }
    return keys;
}

// Makes the rows afresh at each call; rows() is the one caller and keeps the result. A new command
// needs a value in CommandId and a row at the same position here. Captions and tooltips are plain
// literals, marked for translation but not yet translated, and a null pointer stands for an icon
// or tooltip the command does not have. The short key must be unique, because shortcutPageHtml()
// uses it as the id of an HTML element.
QVector<CommandRow> buildRows()
{
    // Count is one past the last command and so is no command's id. In the last column it says
    // that the row is not an entry of another command's menu.
    const CommandId none = CommandId::Count;
    // The ten rows from OutlineLevel1 to ShowAllLevels name this command in their last column,
    // which makes them entries of its menu. OutlineLevel itself is an ordinary row with none
    // there.
    const CommandId outline = CommandId::OutlineLevel;
    using C = CommandId;
    using G = CommandGroup;
    using P = CommandPlace;
    // id, key, caption, icon, keys, tooltip, second tooltip line, group, place, separator before,
    // checkable, rule, menu of.
    QVector<CommandRow> rows{
        {C::Undo, "undo", QT_TRANSLATE_NOOP("MainWindow", "Undo"), ":/topbar/image32/topbar/2_undo.svg",
         standardKeys(QKeySequence::Undo), QT_TRANSLATE_NOOP("MainWindow", "Undo the last action."), nullptr,
         G::QuickAccess, P::NoButton, false, false, Document | UndoSteps, none},
        {C::Redo, "redo", QT_TRANSLATE_NOOP("MainWindow", "Redo"), ":/topbar/image32/topbar/3_redo.svg",
         standardKeys(QKeySequence::Redo, {key(Qt::CTRL | Qt::Key_Y)}),
         QT_TRANSLATE_NOOP("MainWindow", "Redo the previously undone action."), nullptr, G::QuickAccess, P::NoButton, false,
         false, Document | RedoSteps, none},
        {C::New, "new", QT_TRANSLATE_NOOP("MainWindow", "New"), ":/topbar/image32/topbar/1_newAdd.svg",
         standardKeys(QKeySequence::New), QT_TRANSLATE_NOOP("MainWindow", "Create a new document."), nullptr,
         G::QuickAccess, P::NoButton, false, false, None, none},
        {C::Open, "open", QT_TRANSLATE_NOOP("MainWindow", "Open"), ":/topbar/image32/topbar/1_open.svg",
         standardKeys(QKeySequence::Open), QT_TRANSLATE_NOOP("MainWindow", "Open an existing document."), nullptr,
         G::QuickAccess, P::NoButton, false, false, None, none},
        {C::Save, "save", QT_TRANSLATE_NOOP("MainWindow", "Save"), ":/topbar/image32/topbar/1_save.svg",
         standardKeys(QKeySequence::Save), QT_TRANSLATE_NOOP("MainWindow", "Save the active document."), nullptr,
         G::QuickAccess, P::NoButton, false, false, Document | Modified, none},
        {C::Print, "print", QT_TRANSLATE_NOOP("MainWindow", "Print"), ":/topbar/image32/topbar/4_print.svg",
         standardKeys(QKeySequence::Print), QT_TRANSLATE_NOOP("MainWindow", "Print the active document."), nullptr,
         G::QuickAccess, P::NoButton, false, false, Document | Tasks, none},

        {C::GanttChart, "gantt_chart", QT_TRANSLATE_NOOP("MainWindow", "Gantt Chart"),
         ":/home/image32/home/gantt_chart.svg", {key(Qt::CTRL | Qt::Key_G)}, nullptr, nullptr, G::HomeViews,
         P::Large, false, true, kDoc, none},
        {C::ResourceStatus, "resource_status", QT_TRANSLATE_NOOP("MainWindow", "Resource Status"),
         ":/home/image32/home/resource_status.svg", {key(Qt::CTRL | Qt::Key_U)}, nullptr, nullptr, G::HomeViews,
         P::Large, false, true, kDoc, none},
        {C::Paste, "paste", QT_TRANSLATE_NOOP("MainWindow", "Paste"), ":/home/image32/home/paste.svg",
         {key(Qt::CTRL | Qt::Key_V)}, QT_TRANSLATE_NOOP("MainWindow", "Insert clipboard contents."), nullptr,
         G::Clipboard, P::Large, false, false, kGantt | ClipboardRows, none},
        {C::Cut, "cut", QT_TRANSLATE_NOOP("MainWindow", "Cut"), ":/home/image32/home/cut.svg",
         {key(Qt::CTRL | Qt::Key_X)}, QT_TRANSLATE_NOOP("MainWindow", "Cut the selection and put it on the clipboard."),
         nullptr, G::Clipboard, P::IconOnly, false, false, kRows, none},
        {C::Copy, "copy", QT_TRANSLATE_NOOP("MainWindow", "Copy"), ":/home/image32/home/copy.svg",
         {key(Qt::CTRL | Qt::Key_C)},
         QT_TRANSLATE_NOOP("MainWindow", "Copy the selection and put it on the clipboard."), nullptr, G::Clipboard,
         P::IconOnly, false, false, kRows, none},
        {C::FontGrow, "font_grow", QT_TRANSLATE_NOOP("MainWindow", "Plus"), ":/home/image32/home/font_grow.svg",
         {key(Qt::CTRL | Qt::SHIFT | Qt::Key_Period)}, QT_TRANSLATE_NOOP("MainWindow", "Plus font size."), nullptr,
         G::FormatFont, P::GroupOwn, false, false, kFont, none},
        {C::FontShrink, "font_shrink", QT_TRANSLATE_NOOP("MainWindow", "Minus"),
         ":/home/image32/home/font_shrink.svg", {key(Qt::CTRL | Qt::SHIFT | Qt::Key_Comma)},
         QT_TRANSLATE_NOOP("MainWindow", "Minus font size."), nullptr, G::FormatFont, P::GroupOwn, false, false,
         kFont, none},
        {C::Bold, "bold", QT_TRANSLATE_NOOP("MainWindow", "Bold"), ":/home/image32/home/bold.svg", {},
         QT_TRANSLATE_NOOP("MainWindow", "Make the selected text bold."), nullptr, G::FormatFont, P::GroupOwn, false,
         true, kFont, none},
        {C::Italic, "italic", QT_TRANSLATE_NOOP("MainWindow", "Italic"), ":/home/image32/home/italic.svg", {},
         QT_TRANSLATE_NOOP("MainWindow", "Italicize the selected text."), nullptr, G::FormatFont, P::GroupOwn, false,
         true, kFont, none},
        {C::Underline, "underline", QT_TRANSLATE_NOOP("MainWindow", "Underline"),
         ":/home/image32/home/underline.svg", {}, QT_TRANSLATE_NOOP("MainWindow", "Underline the selected text."),
         nullptr, G::FormatFont, P::GroupOwn, false, true, kFont, none},
        {C::Strikethrough, "strikethrough", QT_TRANSLATE_NOOP("MainWindow", "Strikethrough"),
         ":/home/image32/home/strikethrough.svg", {},
         QT_TRANSLATE_NOOP("MainWindow", "Draw a line through the middle of the selected text."), nullptr,
         G::FormatFont, P::GroupOwn, false, true, kFont, none},
        {C::AddTask, "add_task", QT_TRANSLATE_NOOP("MainWindow", "Add Task"), ":/home/image32/home/add_task.svg",
         {key(Qt::Key_Enter), key(Qt::Key_Return)},
         QT_TRANSLATE_NOOP("MainWindow", "Add a new task at the end, the same level as the last show task."), nullptr,
         G::General, P::Large, false, false, kGantt, none},
        {C::InsertTask, "insert_task", QT_TRANSLATE_NOOP("MainWindow", "Insert Task"),
         ":/home/image32/home/insert_task.svg", {key(Qt::Key_Insert)},
         QT_TRANSLATE_NOOP("MainWindow",
                           "Insert a new task above the selected task, the same level as the selected task."),
         nullptr, G::General, P::Small, false, false, kGantt, none},
        {C::AddSubTask, "add_sub_task", QT_TRANSLATE_NOOP("MainWindow", "Add Sub Task"),
         ":/home/image32/home/add_sub_task.svg", {},
         QT_TRANSLATE_NOOP("MainWindow",
                           "Add a new sub task below the selected task, one level lower than the selected task."),
         nullptr, G::General, P::Small, false, false, kRows, none},
        {C::RemoveTask, "remove_task", QT_TRANSLATE_NOOP("MainWindow", "Remove Task"),
         ":/home/image32/home/remove_task.svg", {key(Qt::Key_Delete)},
         QT_TRANSLATE_NOOP("MainWindow", "Remove the selected tasks and their subtasks."), nullptr, G::General,
         P::Small, false, false, kRows, none},
        {C::OutdentTask, "outdent", QT_TRANSLATE_NOOP("MainWindow", "Outdent Task"),
         ":/home/image32/home/outdent.svg", {key(Qt::SHIFT | Qt::Key_Tab), key(Qt::CTRL | Qt::Key_Left)},
         QT_TRANSLATE_NOOP("MainWindow", "Outdent task, which may become a summary task."), nullptr, G::Move,
         P::Small, false, false, kRows | CanOutdent, none},
        {C::IndentTask, "indent", QT_TRANSLATE_NOOP("MainWindow", "Indent Task"), ":/home/image32/home/indent.svg",
         {key(Qt::Key_Tab), key(Qt::CTRL | Qt::Key_Right)},
         QT_TRANSLATE_NOOP("MainWindow", "Indent task, this task becomes a subtask of the previous task."), nullptr,
         G::Move, P::Small, false, false, kRows | CanIndent, none},
        {C::MoveUp, "move_up", QT_TRANSLATE_NOOP("MainWindow", "Move Up"), ":/home/image32/home/move_up.svg",
         {key(Qt::CTRL | Qt::Key_Up)},
         QT_TRANSLATE_NOOP("MainWindow", "Move the task up, if it is a summary task, the subtask will also move up."),
         nullptr, G::Move, P::Small, true, false, kRows | CanMoveUp, none},
        {C::MoveDown, "move_down", QT_TRANSLATE_NOOP("MainWindow", "Move Down"), ":/home/image32/home/move_down.svg",
         {key(Qt::CTRL | Qt::Key_Down)},
         QT_TRANSLATE_NOOP("MainWindow",
                           "Move the task down, if it is a summary task, the subtask will also move down."),
         nullptr, G::Move, P::Small, false, false, kRows | CanMoveDown, none},
        {C::Link, "link", QT_TRANSLATE_NOOP("MainWindow", "Link"), ":/home/image32/home/link.svg", {},
         QT_TRANSLATE_NOOP("MainWindow", "Select at least two tasks to link."), nullptr, G::Link, P::Small, false,
         false, kGantt | TwoRows, none},
        {C::Unlink, "unlink", QT_TRANSLATE_NOOP("MainWindow", "Unlink"), ":/home/image32/home/unlink.svg", {},
         QT_TRANSLATE_NOOP("MainWindow", "Unlink select tasks."), nullptr, G::Link, P::Small, false, false,
         kGantt | TwoRows, none},
        {C::Milestone, "milestone", QT_TRANSLATE_NOOP("MainWindow", "Milestone"), ":/home/image32/home/milestone.svg",
         {},
         QT_TRANSLATE_NOOP("MainWindow",
                           "The milestone task is used to mark events in the project with a duration of zero."),
         nullptr, G::Milestone, P::Small, false, true, kRows | LeafSelected, none},
        {C::InsertHyperlink, "hyperlink", QT_TRANSLATE_NOOP("MainWindow", "Insert Hyperlink"),
         ":/home/image32/home/hyperlink.svg", {key(Qt::CTRL | Qt::Key_K)},
         QT_TRANSLATE_NOOP("MainWindow", "Insert a link to a task for quick access to webpage, file or folder. <br />"),
         QT_TRANSLATE_NOOP("MainWindow", "<br /> Hyperlink can also take you to a certain topic."), G::Milestone,
         P::Small, true, false, kRows, none},
        {C::WorkingHours, "working_hours", QT_TRANSLATE_NOOP("MainWindow", "Working Hours"),
         ":/home/image32/home/working_hours.svg", {},
         QT_TRANSLATE_NOOP("MainWindow", "Change working hours, add exception day , time format, sub time display "
                                         "unit, main time display unit, working day, etc."),
         nullptr, G::WorkingHours, P::Large, false, false, kDoc, none},
        {C::EditResources, "edit_resources", QT_TRANSLATE_NOOP("MainWindow", "Edit Resources"),
         ":/home/image32/home/edit_resources.svg", {key(Qt::CTRL | Qt::Key_R)},
         QT_TRANSLATE_NOOP("MainWindow", "Can add resources or set resource information. <br />"),
         QT_TRANSLATE_NOOP("MainWindow", "<br /> Resources can be anyone, or materials, costs, equipment, "
                                         "companies, etc. used to complete tasks."),
         G::WorkingHours, P::Large, false, false, kDoc, none},
        {C::ExportPdf, "export_pdf", QT_TRANSLATE_NOOP("MainWindow", "Export PDF"),
         ":/home/image32/home/export_pdf.svg", {},
         QT_TRANSLATE_NOOP("MainWindow", "Save the plan as a PDF file, as File > Export > PDF does."), nullptr,
         G::WorkingHours, P::Large, false, false, kDoc | Tasks, none},
        {C::ScrollToSelected, "selected", QT_TRANSLATE_NOOP("MainWindow", "Selected"),
         ":/home/image32/home/selected.svg", {key(Qt::CTRL | Qt::SHIFT | Qt::Key_F5)},
         QT_TRANSLATE_NOOP("MainWindow", "Scroll to the start date of the selected task. <br />"), nullptr,
         G::ScrollTo, P::Small, false, false, kDoc | ScrollTarget, none},
        {C::ScrollToToday, "today", QT_TRANSLATE_NOOP("MainWindow", "Today"), ":/home/image32/home/today.svg",
         {key(Qt::CTRL | Qt::SHIFT | Qt::Key_T)},
         QT_TRANSLATE_NOOP("MainWindow", "Scroll to the position of today. <br />"), nullptr, G::ScrollTo, P::Small,
         false, false, kView | Tasks, none},
        {C::RollToSelected, "roll_to_selected", QT_TRANSLATE_NOOP("MainWindow", "Roll To Selected"), nullptr, {},
         QT_TRANSLATE_NOOP("MainWindow", "Scroll to the start date of the selected task."), nullptr, G::ScrollTo,
         P::ContextMenu, false, false, kDoc | ScrollTarget, none},
        {C::FindReplace, "find_replace", QT_TRANSLATE_NOOP("MainWindow", "Find &&& Replace"),
         ":/home/image32/home/find_replace.svg", {key(Qt::CTRL | Qt::Key_F)},
         QT_TRANSLATE_NOOP("MainWindow", "Find and replace the text in the document."), nullptr, G::Editing, P::Large,
         false, false, kGantt | Tasks, none},
        {C::SpellCheck, "spell_check", QT_TRANSLATE_NOOP("MainWindow", "Spell Check"),
         ":/home/image32/home/spell_check.svg", {key(Qt::Key_F7)},
         QT_TRANSLATE_NOOP("MainWindow", "Check the spelling of the selected tasks' names."), nullptr, G::Editing,
         P::Large, false, false, kRows, none},

        {C::ZoomOut, "zoom_out", QT_TRANSLATE_NOOP("MainWindow", "Out"), ":/view/image32/view/zoom_out.svg",
         {key(Qt::CTRL | Qt::Key_Minus)}, QT_TRANSLATE_NOOP("MainWindow", "Zoom out."), nullptr, G::Zoom, P::Large,
         false, false, kView | CanZoomOut, none},
        {C::ZoomIn, "zoom_in", QT_TRANSLATE_NOOP("MainWindow", "In"), ":/view/image32/view/zoom_in.svg",
         {key(Qt::CTRL | Qt::Key_Plus), key(Qt::CTRL | Qt::Key_Equal)}, QT_TRANSLATE_NOOP("MainWindow", "Zoom in."),
         nullptr, G::Zoom, P::Large, false, false, kView | CanZoomIn, none},
        {C::AutoZoom, "auto_zoom", QT_TRANSLATE_NOOP("MainWindow", "Auto Zoom"), ":/view/image32/view/auto_zoom.svg",
         {key(Qt::CTRL | Qt::SHIFT | Qt::Key_A)},
         QT_TRANSLATE_NOOP("MainWindow", "Check auto zoom, uncheck the value of the zoom."), nullptr, G::Zoom,
         P::Large, false, true, kGantt, none},
        {C::Expand, "expand", QT_TRANSLATE_NOOP("MainWindow", "Expand"), ":/view/image32/view/expand.svg",
         {key(Qt::CTRL | Qt::Key_D)}, QT_TRANSLATE_NOOP("MainWindow", "Expand the selected collapsed task."), nullptr,
         G::Expand, P::Small, false, false, kRows | CanExpand, none},
        {C::Collapse, "collapse", QT_TRANSLATE_NOOP("MainWindow", "Collapse"), ":/view/image32/view/collapse.svg",
         {key(Qt::CTRL | Qt::SHIFT | Qt::Key_D)},
         QT_TRANSLATE_NOOP("MainWindow", "Collapse the selected expanded task."), nullptr, G::Expand, P::Small, false,
         false, kRows | CanCollapse, none},
        {C::ExpandAll, "expand_all", QT_TRANSLATE_NOOP("MainWindow", "Expand All"),
         ":/view/image32/view/expand_all.svg", {key(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
         QT_TRANSLATE_NOOP("MainWindow", "Expand every summary task."), nullptr, G::Expand, P::Small, false, false,
         kView, none},
        {C::CollapseAll, "collapse_all", QT_TRANSLATE_NOOP("MainWindow", "Collapse All"),
         ":/view/image32/view/collapse_all.svg", {key(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
         QT_TRANSLATE_NOOP("MainWindow", "Collapse every summary task."), nullptr, G::Expand, P::Small, false, false,
         kView, none},
        {C::OutlineLevel, "outline_level", QT_TRANSLATE_NOOP("MainWindow", "Outline Level"),
         ":/view/image32/view/outline_level.svg", {},
         QT_TRANSLATE_NOOP("MainWindow", "Displays tasks to specify the number of levels at the outline level."),
         nullptr, G::Expand, P::Large, false, false, kView, none},
        {C::OutlineLevel1, "outline_level_1", QT_TRANSLATE_NOOP("MainWindow", "Outline Level 1"), nullptr,
         {key(Qt::ALT | Qt::Key_1)}, nullptr, nullptr, G::Expand, P::MenuEntry, false, false, kView, outline},
        {C::OutlineLevel2, "outline_level_2", QT_TRANSLATE_NOOP("MainWindow", "Outline Level 2"), nullptr,
         {key(Qt::ALT | Qt::Key_2)}, nullptr, nullptr, G::Expand, P::MenuEntry, false, false, kView, outline},
        {C::OutlineLevel3, "outline_level_3", QT_TRANSLATE_NOOP("MainWindow", "Outline Level 3"), nullptr,
         {key(Qt::ALT | Qt::Key_3)}, nullptr, nullptr, G::Expand, P::MenuEntry, false, false, kView, outline},
        {C::OutlineLevel4, "outline_level_4", QT_TRANSLATE_NOOP("MainWindow", "Outline Level 4"), nullptr,
         {key(Qt::ALT | Qt::Key_4)}, nullptr, nullptr, G::Expand, P::MenuEntry, false, false, kView, outline},
        {C::OutlineLevel5, "outline_level_5", QT_TRANSLATE_NOOP("MainWindow", "Outline Level 5"), nullptr,
         {key(Qt::ALT | Qt::Key_5)}, nullptr, nullptr, G::Expand, P::MenuEntry, false, false, kView, outline},
        {C::OutlineLevel6, "outline_level_6", QT_TRANSLATE_NOOP("MainWindow", "Outline Level 6"), nullptr,
         {key(Qt::ALT | Qt::Key_6)}, nullptr, nullptr, G::Expand, P::MenuEntry, false, false, kView, outline},
        {C::OutlineLevel7, "outline_level_7", QT_TRANSLATE_NOOP("MainWindow", "Outline Level 7"), nullptr,
         {key(Qt::ALT | Qt::Key_7)}, nullptr, nullptr, G::Expand, P::MenuEntry, false, false, kView, outline},
        {C::OutlineLevel8, "outline_level_8", QT_TRANSLATE_NOOP("MainWindow", "Outline Level 8"), nullptr,
         {key(Qt::ALT | Qt::Key_8)}, nullptr, nullptr, G::Expand, P::MenuEntry, false, false, kView, outline},
        {C::OutlineLevel9, "outline_level_9", QT_TRANSLATE_NOOP("MainWindow", "Outline Level 9"), nullptr,
         {key(Qt::ALT | Qt::Key_9)}, nullptr, nullptr, G::Expand, P::MenuEntry, false, false, kView, outline},
        {C::ShowAllLevels, "show_all_levels", QT_TRANSLATE_NOOP("MainWindow", "Show all levels"), nullptr,
         {key(Qt::ALT | Qt::Key_0)}, nullptr, nullptr, G::Expand, P::MenuEntry, true, false, kView, outline},
        {C::Columns, "columns", QT_TRANSLATE_NOOP("MainWindow", "Columns"), ":/view/image32/view/columns.svg", {},
         QT_TRANSLATE_NOOP("MainWindow", "The display position of the selectable column and the mobile column."),
         nullptr, G::Columns, P::Large, false, false, kDoc, none},
        {C::FileRecovery, "file_recovery", QT_TRANSLATE_NOOP("MainWindow", "File Recovery"),
         ":/view/image32/view/file_recovery.svg", {},
         QT_TRANSLATE_NOOP("MainWindow", "Show the file recovery dialog."), nullptr, G::Panels, P::Large, false,
         false, None, none},

        {C::ReportsGanttChart, "reports_gantt_chart", QT_TRANSLATE_NOOP("MainWindow", "Gantt Chart"),
         ":/home/image32/home/gantt_chart.svg", {}, nullptr, nullptr, G::ReportViews, P::Large, false, true, kDoc,
         none},
        {C::ReportsResourceStatus, "reports_resource_status", QT_TRANSLATE_NOOP("MainWindow", "Resource Status"),
         ":/home/image32/home/resource_status.svg", {}, nullptr, nullptr, G::ReportViews, P::Large, false, true,
         kDoc, none},
        {C::TaskVisibleColumns, "task_columns", QT_TRANSLATE_NOOP("MainWindow", "Task Visible Columns"),
         ":/reports/image32/reports/task_columns.svg", {}, nullptr, nullptr, G::TaskReports, P::Large, false, true,
         kDoc, none},
        {C::ResourcesReport, "resources", QT_TRANSLATE_NOOP("MainWindow", "Resources"),
         ":/reports/image32/reports/resources.svg", {}, nullptr, nullptr, G::TaskReports, P::Large, false, true, kDoc,
         none},
        {C::CriticalTasks, "critical_tasks", QT_TRANSLATE_NOOP("MainWindow", "Critical Tasks"),
         ":/reports/image32/reports/critical_tasks.svg", {}, nullptr, nullptr, G::Cost, P::Large, false, true, kDoc,
         none},
        {C::DelayTasks, "delay_tasks", QT_TRANSLATE_NOOP("MainWindow", "Delay Tasks"),
         ":/reports/image32/reports/delay_tasks.svg", {}, nullptr, nullptr, G::Cost, P::Large, false, true, kDoc,
         none},
        {C::BehindTasks, "behind_tasks", QT_TRANSLATE_NOOP("MainWindow", "Behind Tasks"),
         ":/reports/image32/reports/behind_tasks.svg", {}, nullptr, nullptr, G::Cost, P::Large, false, true, kDoc,
         none},
        {C::TopLevelCost, "top_level_cost", QT_TRANSLATE_NOOP("MainWindow", "Top Level Cost"),
         ":/reports/image32/reports/top_level_cost.svg", {}, nullptr, nullptr, G::Cost, P::Large, true, true, kDoc,
         none},
        {C::ResourceCost, "resource_cost", QT_TRANSLATE_NOOP("MainWindow", "Resource Cost"),
         ":/reports/image32/reports/resource_cost.svg", {}, nullptr, nullptr, G::Cost, P::Large, false, true, kDoc,
         none},
        {C::TaskWork, "task_work", QT_TRANSLATE_NOOP("MainWindow", "Task Work"),
         ":/reports/image32/reports/task_work.svg", {}, nullptr, nullptr, G::Work, P::Large, false, true, kDoc, none},
        {C::ResourceWork, "resource_work", QT_TRANSLATE_NOOP("MainWindow", "Resource Work"),
         ":/reports/image32/reports/resource_work.svg", {}, nullptr, nullptr, G::Work, P::Large, false, true, kDoc,
         none},
        {C::TaskAllocation, "task_allocation", QT_TRANSLATE_NOOP("MainWindow", "Task Allocation"),
         ":/reports/image32/reports/task_allocation.svg", {}, nullptr, nullptr, G::Work, P::Large, false, true, kDoc,
         none},

        {C::Tutorial, "tutorial", QT_TRANSLATE_NOOP("MainWindow", "Tutorial"), ":/help/image32/help/5_tutorial.svg",
         {key(Qt::Key_F1)}, QT_TRANSLATE_NOOP("MainWindow", "Read the tutorial on the main tasks."), nullptr,
         G::Help, P::Large, false, false, TutorialAddress, none},
        {C::Faq, "faq", QT_TRANSLATE_NOOP("MainWindow", "FAQ"), ":/help/image32/help/5_FAQ.svg", {},
         QT_TRANSLATE_NOOP("MainWindow", "Frequently Asked Questions."), nullptr, G::Help, P::Large, false, false,
         FaqAddress, none},
        {C::ShortcutKeys, "shortcut_keys", QT_TRANSLATE_NOOP("MainWindow", "Shortcut Key"),
         ":/help/image32/help/5_shortcut.svg", {}, QT_TRANSLATE_NOOP("MainWindow", "Shortcut Key Assist."), nullptr,
         G::Help, P::Large, false, false, ShortcutAddress, none},
        {C::HomePage, "home_page", QT_TRANSLATE_NOOP("MainWindow", "Home Page"), ":/help/image32/help/5_home.svg", {},
         QT_TRANSLATE_NOOP("MainWindow", "Visit Velmora Project home page to learn more information."), nullptr,
         G::Contact, P::Large, false, false, HomeAddress, none},
        {C::ContactUs, "contact_us", QT_TRANSLATE_NOOP("MainWindow", "Contact Us"),
         ":/help/image32/help/5_contact.svg", {},
         QT_TRANSLATE_NOOP("MainWindow", "Contact Velmora Project support team to get more help via email."), nullptr,
         G::Contact, P::Large, false, false, ContactAddress, none},
        {C::About, "about", QT_TRANSLATE_NOOP("MainWindow", "About"), ":/help/image32/help/5_about.svg", {},
         QT_TRANSLATE_NOOP("MainWindow", "Display program information, version number and copyright."), nullptr,
         G::Contact, P::Large, false, false, None, none},

        {C::SelectAll, "select_all", QT_TRANSLATE_NOOP("MainWindow", "Select All"), nullptr,
         standardKeys(QKeySequence::SelectAll), QT_TRANSLATE_NOOP("MainWindow", "Select every shown task."), nullptr,
         G::Window, P::NoButton, false, false, kGantt | Tasks, none},
        {C::CloseEditors, "close_editors", QT_TRANSLATE_NOOP("MainWindow", "Close Editors"), nullptr,
         {key(Qt::Key_Escape)}, QT_TRANSLATE_NOOP("MainWindow", "Close the open cell editor of the task sheet."),
         nullptr, G::Window, P::NoButton, false, false, kGantt, none},
        {C::Exit, "exit", QT_TRANSLATE_NOOP("MainWindow", "Exit"), nullptr, {key(Qt::ALT | Qt::Key_F5)},
         QT_TRANSLATE_NOOP("MainWindow", "Close the program."), nullptr, G::Window, P::NoButton, false, false, None,
         none},
    };
    return rows;
}

// Gives each group its tab, title and icon. Title and icon are null for QuickAccess and Window, so
// a reader of this list must check them before use. Titles are not unique: HomeViews and
// ReportViews are both "Gantt Chart", which is why a group is looked up by its enum value. Themes
// is listed here although no row of the command table belongs to it.
const QVector<CommandGroupRow> kGroups{
    {CommandGroup::QuickAccess, CommandTab::QuickAccess, nullptr, nullptr, false, false},
    {CommandGroup::HomeViews, CommandTab::Home, QT_TRANSLATE_NOOP("MainWindow", "Gantt Chart"),
     ":/home/image32/home/gantt_chart.svg", false, false},
    {CommandGroup::Clipboard, CommandTab::Home, QT_TRANSLATE_NOOP("MainWindow", "Clipboard"),
     ":/home/image32/home/cut.svg", true, true},
    {CommandGroup::FormatFont, CommandTab::Home, QT_TRANSLATE_NOOP("MainWindow", "Format Font"),
     ":/home/image32/home/bold.svg", false, true},
    {CommandGroup::General, CommandTab::Home, QT_TRANSLATE_NOOP("MainWindow", "General"),
     ":/home/image32/home/add_task.svg", false, false},
    {CommandGroup::Move, CommandTab::Home, QT_TRANSLATE_NOOP("MainWindow", "Move"), ":/home/image32/home/indent.svg",
     false, false},
    {CommandGroup::Link, CommandTab::Home, QT_TRANSLATE_NOOP("MainWindow", "Link"), ":/home/image32/home/link.svg",
     false, false},
    {CommandGroup::Milestone, CommandTab::Home, QT_TRANSLATE_NOOP("MainWindow", "Milestone"),
     ":/home/image32/home/milestone.svg", false, false},
    {CommandGroup::WorkingHours, CommandTab::Home, QT_TRANSLATE_NOOP("MainWindow", "Working Hours"),
     ":/home/image32/home/working_hours.svg", false, false},
    {CommandGroup::ScrollTo, CommandTab::Home, QT_TRANSLATE_NOOP("MainWindow", "Scroll To"),
     ":/home/image32/home/selected.svg", false, false},
    {CommandGroup::Editing, CommandTab::Home, QT_TRANSLATE_NOOP("MainWindow", "Editing"),
     ":/home/image32/home/find_replace.svg", false, true},
    {CommandGroup::Zoom, CommandTab::View, QT_TRANSLATE_NOOP("MainWindow", "Zoom"), ":/view/image32/view/zoom_in.svg",
     false, false},
    {CommandGroup::Expand, CommandTab::View, QT_TRANSLATE_NOOP("MainWindow", "Expand"),
     ":/view/image32/view/expand.svg", false, false},
    {CommandGroup::Columns, CommandTab::View, QT_TRANSLATE_NOOP("MainWindow", "Columns"),
     ":/view/image32/view/columns.svg", false, false},
    {CommandGroup::Panels, CommandTab::View, QT_TRANSLATE_NOOP("MainWindow", "Panels"),
     ":/view/image32/view/file_recovery.svg", false, false},
    {CommandGroup::Themes, CommandTab::View, QT_TRANSLATE_NOOP("MainWindow", "Themes"),
     ":/view/image32/view/columns.svg", false, true},
    {CommandGroup::ReportViews, CommandTab::Reports, QT_TRANSLATE_NOOP("MainWindow", "Gantt Chart"),
     ":/home/image32/home/gantt_chart.svg", false, false},
    {CommandGroup::TaskReports, CommandTab::Reports, QT_TRANSLATE_NOOP("MainWindow", "Task Reports"),
     ":/reports/image32/reports/task_columns.svg", false, false},
    {CommandGroup::Cost, CommandTab::Reports, QT_TRANSLATE_NOOP("MainWindow", "Cost"),
     ":/reports/image32/reports/critical_tasks.svg", false, false},
    {CommandGroup::Work, CommandTab::Reports, QT_TRANSLATE_NOOP("MainWindow", "Work"),
     ":/reports/image32/reports/task_work.svg", false, false},
    {CommandGroup::Help, CommandTab::Help, QT_TRANSLATE_NOOP("MainWindow", "Help"), ":/help/image32/help/5_help.svg",
     false, true},
    {CommandGroup::Contact, CommandTab::Help, QT_TRANSLATE_NOOP("MainWindow", "Contact"),
     ":/help/image32/help/5_contact.svg", false, true},
    {CommandGroup::Window, CommandTab::Window, nullptr, nullptr, false, false},
};

// Turns <, >, & and double quotes into entities, so that a text can stand in the page as content:
// "Find & Replace" becomes "Find &amp; Replace".
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}
} // namespace

namespace CommandTable {

// Hands out the one shared table. The reference, and references to single rows taken from it, stay
// valid until the program ends, because the table is never changed after it is built.
const QVector<CommandRow> &rows()
{
    // Built at the first call and not at program start. buildRows() asks the platform for its
    // standard keys, so the first call belongs after the application object has been created. The
    // language makes sure that two threads calling at once still build it only once.
    static const QVector<CommandRow> table = [] {
        QVector<CommandRow> built = buildRows();
        // The table is indexed by id: a row out of place is a mistake in the table itself.
        Q_ASSERT(built.size() == kCommandCount);
        // Each row must sit at the number of its own id: Undo at 0, Redo at 1, New at 2. The size
        // check alone would not notice two rows that had changed places. Both checks are active in
        // debug builds.
        for (int i = 0; i < built.size(); ++i)
            Q_ASSERT(commandIndex(built.at(i).id) == i);
        return built;
    }();
    return table;
}

// Takes the id as the position in the table, without a search. The id must be that of a real
// command: CommandId::Count lies one past the last row, and since reportCommand() returns it for
// "no such report", its result has to be compared with Count before it is passed on to here.
const CommandRow &row(CommandId id)
{
    return rows().at(commandIndex(id));
}

// The groups in the order of the list above. Unlike the command rows, they are not checked for
// order, and group() does not rely on it.
const QVector<CommandGroupRow> &groups()
{
    return kGroups;
}

// Searches the list from the front, as a group's position there is not tied to its enum value. The
// pointer leads into kGroups, so the caller does not own it. A group without an entry gives null,
// which callers have to expect.
const CommandGroupRow *group(CommandGroup group)
{
    for (const CommandGroupRow &g : kGroups) {
        if (g.group == group)
            return &g;
    }
    return nullptr;
}

// The title is translated at each call, so it follows the language in use at that moment.
// QuickAccess and Window get a title here although their groups have none; the shortcut page needs
// it for its headings.
QString tabTitle(CommandTab tab)
{
    // There is no default branch, so a compiler that warns about unhandled enum values will point
    // at a tab added without a title. Such a value falls through to the empty string below.
    switch (tab) {
    case CommandTab::QuickAccess: return tr("Quick Access Toolbar");
    case CommandTab::Home: return tr("Home");
    case CommandTab::View: return tr("View");
    case CommandTab::Reports: return tr("Reports");
    case CommandTab::Help: return tr("Help");
    case CommandTab::Window: return tr("Anywhere in the window");
    }
    return QString();
}

// The translated caption with its & marks left in place, as a QAction or a button expects it. For
// text that is shown where & has no special meaning, use plainText().
QString actionText(const CommandRow &row)
{
    return tr(row.caption);
}

QString plainText(const CommandRow &row)
{
    // "&&" is a literal ampersand; a single one marks the mnemonic.
    QString text = actionText(row);
    // Literal ampersands are hidden behind a control character that captions do not contain.
    // Without this step the next line would remove them together with the mnemonic marks.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    // Must come after the removal, or the restored ampersands would be deleted as well.
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Puts together the one or two stored parts of a tooltip. Each part is translated on its own, so
// the parts must stay separate literals in the table for the lookup to find them.
QString toolTip(const CommandRow &row)
{
    // Rows such as GanttChart and the outline levels have no tooltip and give an empty string.
    // This is decided by the first part alone: a second part without a first one would not be
    // shown.
    if (!row.toolTip)
        return QString();
    QString text = tr(row.toolTip);
    // Joins the second part behind 38 spaces. The two rows that have one, InsertHyperlink and
    // EditResources, bring their own line breaks: the first part ends with <br /> and the second
    // begins with it.
    if (row.toolTipMore)
        text += QString(38, QLatin1Char(' ')) + tr(row.toolTipMore);
    return text;
}

// Lists the keys in the order of the row, so the platform's main key comes first for a standard
// command. An empty list gives an empty string. ZoomIn, for example, reads "Ctrl++, Ctrl+=" on
// Windows.
QString keysText(const QList<QKeySequence> &keys)
{
    QStringList parts;
    // NativeText writes a key the way the platform shows it to users, which on macOS means symbols
    // for the modifiers. The result is for display and not for storing, since it differs between
    // systems.
    for (const QKeySequence &key : keys)
        parts << key.toString(QKeySequence::NativeText);
    return parts.join(QStringLiteral(", "));
}

// Numbers the reports by their distance from TaskVisibleColumns, which gives 0 for that command, 1
// for ResourcesReport and so on up to 9 for TaskAllocation. This holds only while these ten ids
// stand together in CommandId; a command put between them would shift the numbers of those after
// it.
int reportKind(CommandId id)
{
    const int kind = commandIndex(id) - commandIndex(CommandId::TaskVisibleColumns);
    // Both ends are checked. ReportsResourceStatus stands just before the range and gives a
    // difference of -1, and Tutorial, just behind it, gives 10; both end as -1, the answer for a
    // command that is not a report.
    return kind >= 0 && commandIndex(id) <= commandIndex(CommandId::TaskAllocation) ? kind : -1;
}

// The inverse of reportKind(): for a report's id, reportCommand(reportKind(id)) is that id again.
// A kind of -1, which reportKind() gives for other commands, comes back as Count.
CommandId reportCommand(int kind)
{
    const int index = commandIndex(CommandId::TaskVisibleColumns) + kind;
    // The number is turned into a CommandId only after both limits are checked. Kind 9 gives
    // TaskAllocation, while kind 10 would land on Tutorial and gives Count instead.
    return kind >= 0 && index <= commandIndex(CommandId::TaskAllocation) ? CommandId(index) : CommandId::Count;
}

// Numbers the help commands that have an address: Tutorial 0, Faq 1, ShortcutKeys 2, HomePage 3,
// ContactUs 4. The About box asks MainWindow for addresses 3 and 4 by plain number, so a change to
// the order of these ids has to be carried over to there.
int helpAddressIndex(CommandId id)
{
    const int index = commandIndex(id) - commandIndex(CommandId::Tutorial);
    // About follows directly after ContactUs and would be 5, but it opens no address and so gives
    // -1, as does every command outside the range.
    return index >= 0 && commandIndex(id) <= commandIndex(CommandId::ContactUs) ? index : -1;
}

// Builds the page as one string and writes no file itself; that is left to the caller. It makes
// one table per tab and passes through all rows for each of them. A group belongs to a single tab,
// so a command appears once. The texts are translated while the page is built, so a page made
// earlier keeps the language it was made in.
QString shortcutPageHtml()
{
    QString html;
    // The style sheet is part of the format string, so a percent sign followed by a digit in it
    // would be taken for a placeholder. Colours and paddings are written without one.
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                           "<style>body{font-family:sans-serif;color:#3c3c3c;margin:2em;}"
                           "table{border-collapse:collapse;}td,th{border:1px solid #bebebe;padding:4px 10px;"
                           "text-align:left;}th{background:#d8e1f2;}h2{color:#5b6379;}</style>\n</head>\n<body>\n")
                .arg(escaped(tr("Velmora Project shortcut keys")));
    html += QStringLiteral("<h1>%1</h1>\n<p>%2</p>\n")
                .arg(escaped(tr("Velmora Project shortcut keys")),
                     escaped(tr("Every command of the program with its keys. This page is written from the "
                                "program's command table each time the program starts.")));
    // Sets the order of the sections on the page. The list is kept by hand: a tab that is missing
    // here would leave its commands out of the page.
    const CommandTab tabs[] = {CommandTab::QuickAccess, CommandTab::Home, CommandTab::View, CommandTab::Reports,
                               CommandTab::Help, CommandTab::Window};
    for (CommandTab tab : tabs) {
        // Heading and column titles are written before any row is looked at, so a tab without
        // commands would still get an empty table.
        html += QStringLiteral("<h2>%1</h2>\n<table>\n<tr><th>%2</th><th>%3</th><th>%4</th></tr>\n")
                    .arg(escaped(tabTitle(tab)), escaped(tr("Group")), escaped(tr("Command")), escaped(tr("Keys")));
        // Within a section the commands keep the order of the table. As the rows of one group
        // stand next to each other there, the groups stay together on the page as well.
        for (const CommandRow &r : rows()) {
            const CommandGroupRow *g = group(r.group);
            // The null check has to come first, as the tab is read through the pointer. A row
            // whose group is not listed in kGroups appears in no section.
            if (!g || g->tab != tab)
                continue;
            // All four values go in with one arg() call, so a text that itself contains something
            // like %2 is not filled in again. The key is used unescaped as the element's id, which
            // works because the keys consist of letters, digits and underscores. QuickAccess and
            // Window have no title and get an empty group cell, and a command without keys keeps
            // its row with an empty last cell. FindReplace gives find_replace, Editing, Find &amp;
            // Replace and, on Windows, Ctrl+F.
            html += QStringLiteral("<tr id=\"%1\"><td>%2</td><td class=\"command\">%3</td><td class=\"keys\">%4</td></tr>\n")
                        .arg(QLatin1String(r.key), escaped(g->title ? tr(g->title) : QString()), escaped(plainText(r)),
                             escaped(keysText(r.keys)));
        }
        html += QStringLiteral("</table>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

} // namespace CommandTable
