#ifndef PRINTPAGEHOST_H
#define PRINTPAGEHOST_H

class GanttGraphicsView;
class GtTreeView;
class QSplitter;
class QWidget;
class ReportsView;
class ResourceStatusView;
class ResourceTableView;
class VLDocument;

namespace VlRibbon {
class RibbonBackstageView;
} // namespace VlRibbon

// What the Print page reads of the window it prints for: the active document, the views it
// renders and which of them is on show, and the two calls that bring the task views forward.
class PrintPageHost
{
public:
    virtual ~PrintPageHost() = default;

    // The window itself, the parent of the page's dialogs.
    virtual QWidget *hostWidget() = 0;
    virtual VLDocument *activeDocument() const = 0;
    virtual VlRibbon::RibbonBackstageView *backstageView() const = 0;
    virtual GtTreeView *treeView() const = 0;
    virtual GanttGraphicsView *ganttView() const = 0;
    virtual ReportsView *reportsView() const = 0;
    virtual ResourceTableView *resourceTableView() const = 0;
    virtual ResourceStatusView *resourceStatusView() const = 0;
    virtual QSplitter *taskSplitter() const = 0;
    virtual QSplitter *resourceSplitter() const = 0;
    virtual void checkGanttViewActions() = 0;
    virtual void activeDocChanged(VLDocument *doc) = 0;
};

#endif
