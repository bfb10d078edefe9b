#ifndef COMMANDTABLE_H
#define COMMANDTABLE_H

#include "commandid.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QVector>

// The program's one command table: caption, icon, keys, tooltip, place on the ribbon and the
// rule that enables each command. The ribbon, the window's shortcuts, the enabled states,
// the menus built from ids and the shortcut-key page are all read from it.

// What must hold for a command to be enabled; a row's rule needs every bit it names.
namespace CommandNeed {
enum Bit : quint32 {
    None = 0,
    Document = 1u << 0,        // an open document
    Tasks = 1u << 1,           // the document has tasks
    Selection = 1u << 2,       // task rows selected in the grid
    TwoRows = 1u << 3,         // at least two task rows selected
    ClipboardRows = 1u << 4,   // the clipboard holds task rows, from this document or another
    GanttPage = 1u << 5,       // the Gantt page (grid and chart) in front
    ViewPage = 1u << 6,        // the Gantt page or the resource page in front
    Modified = 1u << 7,        // the document has unsaved changes
    UndoSteps = 1u << 8,
    RedoSteps = 1u << 9,
    ScrollTarget = 1u << 10,   // a selected task on the Gantt page, the active resource on the resource page
    CurrentTask = 1u << 11,    // the grid's current row shows a task
    CanOutdent = 1u << 12,     // the grid says so for its selection
    CanIndent = 1u << 13,
    CanMoveUp = 1u << 14,
    CanMoveDown = 1u << 15,
    CanExpand = 1u << 16,
    CanCollapse = 1u << 17,
    LeafSelected = 1u << 18,   // a selected task without subtasks (it can be a milestone)
    CanZoomIn = 1u << 19,      // the page in front has a finer zoom step
    CanZoomOut = 1u << 20,
    TutorialAddress = 1u << 21, // the help command's address is one the program opens
    FaqAddress = 1u << 22,
    ShortcutAddress = 1u << 23,
    HomeAddress = 1u << 24,
    ContactAddress = 1u << 25,
};
} // namespace CommandNeed
using CommandRule = quint32;

enum class CommandTab { QuickAccess, Home, View, Reports, Help, Window };

// The ribbon groups in ribbon order; each tab shows its groups in this order.
enum class CommandGroup {
    QuickAccess, // the bar above the ribbon
    HomeViews,
    Clipboard,
    FormatFont,
    General,
    Move,
    Link,
    Milestone,
    WorkingHours,
    ScrollTo,
    Editing,
    Zoom,
    Expand,
    Columns,
    Panels,
    Themes,
    ReportViews,
    TaskReports,
    Cost,
    Work,
    Help,
    Contact,
    Window // keys of the window without a button
};

// How a command is placed: a large button (text under the icon), a small one (text beside it),
// an icon only, an entry of another command's menu, a control the group's own builder places
// (the font buttons), no button at all (a key of the window, a quick-access button), or only an
// entry of the views' right-press menus.
enum class CommandPlace { Large, Small, IconOnly, MenuEntry, GroupOwn, NoButton, ContextMenu };

struct CommandGroupRow
{
    CommandGroup group;
    CommandTab tab;
    const char *title; // source text, context "MainWindow"; null for the bar and the window
    const char *icon;  // resource path of the 32 px set, or null
    bool grouping;
    bool centering;
};

struct CommandRow
{
    CommandId id;
    const char *key;     // the command's object name, for style sheets and logs
    const char *caption; // source text, context "MainWindow"
    const char *icon;    // resource path of the 32 px set, or null
    QList<QKeySequence> keys; // the first is the primary one
    const char *toolTip; // source text, or null
    const char *toolTipMore; // second line of a long rich tooltip, or null
    CommandGroup group;
    CommandPlace place;
    bool separatorBefore;
    bool checkable;
    CommandRule rule;
    CommandId menuOf; // the command whose menu holds a MenuEntry row; Count otherwise
};

// In a list of ids for commandMenu(), a separator.
constexpr CommandId kMenuSeparator = CommandId::Count;

namespace CommandTable {
// One row per CommandId, in id order. Built on first use (the standard keys need the
// application object).
const QVector<CommandRow> &rows();
const CommandRow &row(CommandId id);
const QVector<CommandGroupRow> &groups();
const CommandGroupRow *group(CommandGroup group);
QString tabTitle(CommandTab tab);

// The translated caption as an action shows it ("&&" for a literal ampersand) and as plain text.
QString actionText(const CommandRow &row);
QString plainText(const CommandRow &row);
QString toolTip(const CommandRow &row);
// The keys as the shortcut page writes them, e.g. "Shift+Tab, Ctrl+Left".
QString keysText(const QList<QKeySequence> &keys);
// The report kind (ReportsView::ReportKind) of a report command, else -1; and back.
int reportKind(CommandId id);
CommandId reportCommand(int kind);
// The help address index (0 Tutorial .. 4 Contact Us) of a help command, else -1.
int helpAddressIndex(CommandId id);
// The shortcut-key page: every command of the table with its keys, by tab and group.
QString shortcutPageHtml();
} // namespace CommandTable

#endif
