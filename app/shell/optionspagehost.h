#ifndef OPTIONSPAGEHOST_H
#define OPTIONSPAGEHOST_H

class GtTreeView;
class QTimer;
class QWidget;
class TaskPage;

// What the Options page reads of the window: where settings are written, the autosave timer,
// and the views that show a changed date format.
class OptionsPageHost
{
public:
    virtual ~OptionsPageHost() = default;

    // The window itself, the page's parent and that of its message boxes.
    virtual QWidget *hostWidget() = 0;
    virtual void storeSettings() = 0;
    virtual QTimer *autoSaveTimer() const = 0;
    virtual GtTreeView *treeView() const = 0;
    virtual TaskPage *taskPage() const = 0;
    virtual void updateResourceSplitter() = 0;
};

#endif
