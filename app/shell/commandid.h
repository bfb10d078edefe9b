#ifndef COMMANDID_H
#define COMMANDID_H

// The ids of the program's commands: one per row of the command table (commandtable.cpp), in
// the table's order. Code names a command by its id, never by a caption or a string, so the
// compiler finds a command that is gone.
enum class CommandId : int {
    // The quick-access bar.
    Undo,
    Redo,
    New,
    Open,
    Save,
    Print,
    // Home.
    GanttChart,
    ResourceStatus,
    Paste,
    Cut,
    Copy,
    FontGrow,
    FontShrink,
    Bold,
    Italic,
    Underline,
    Strikethrough,
    AddTask,
    InsertTask,
    AddSubTask,
    RemoveTask,
    OutdentTask,
    IndentTask,
    MoveUp,
    MoveDown,
    Link,
    Unlink,
    Milestone,
    InsertHyperlink,
    WorkingHours,
    EditResources,
    ExportPdf,
    ScrollToSelected,
    ScrollToToday,
    RollToSelected, // the row and chart menus' entry of ScrollToSelected
    FindReplace,
    SpellCheck,
    // View.
    ZoomOut,
    ZoomIn,
    AutoZoom,
    Expand,
    Collapse,
    ExpandAll,
    CollapseAll,
    OutlineLevel,
    OutlineLevel1,
    OutlineLevel2,
    OutlineLevel3,
    OutlineLevel4,
    OutlineLevel5,
    OutlineLevel6,
    OutlineLevel7,
    OutlineLevel8,
    OutlineLevel9,
    ShowAllLevels,
    Columns,
    FileRecovery,
    // Reports.
    ReportsGanttChart,
    ReportsResourceStatus,
    TaskVisibleColumns,
    ResourcesReport,
    CriticalTasks,
    DelayTasks,
    BehindTasks,
    TopLevelCost,
    ResourceCost,
    TaskWork,
    ResourceWork,
    TaskAllocation,
    // Help.
    Tutorial,
    Faq,
    ShortcutKeys,
    HomePage,
    ContactUs,
    About,
    // Keys of the window that have no button.
    SelectAll,
    CloseEditors,
    Exit,
    Count
};

constexpr int commandIndex(CommandId id)
{
    return static_cast<int>(id);
}

constexpr int kCommandCount = commandIndex(CommandId::Count);

#endif
