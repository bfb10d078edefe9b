#ifndef GTCELLTEXT_H
#define GTCELLTEXT_H

#include <QString>

class VLDocument;
class VLTaskInfo;

// What the task grid writes in a cell and in its tooltip, by column kind (TaskColumnId).
// Texts only: Priority 1 to 8 and Hyperlinks cells show icons, which the grid paints.
class GtCellText
{
public:
    // A date and time in the default date format followed by " hh:mm", in the program's locale.
    static QString dateTimeText(VLDocument *doc, unsigned int secs, bool isStart);
    // A finish, shown at its start when the span has no length.
    static QString finishText(VLDocument *doc, unsigned int start, unsigned int finish);
    // The symbol of the default currency.
    static QString currencySymbol();
    static QString moneyText(double amount);

    // The cell's text at the task's row; empty where the cell shows nothing or an icon.
    static QString cellText(VLDocument *doc, int row, VLTaskInfo *task, int kind);
    // Whether a cell of the kind is shortened to the column's width or drawn whole.
    static bool isElided(int kind);
    // The plain tooltip text of a cell; empty for columns without tooltips.
    static QString toolTipText(VLDocument *doc, int row, VLTaskInfo *task, int kind);

    // Assignments of its own, or a summary with assignments below it.
    static bool isResourced(VLDocument *doc, const VLTaskInfo *task);
    static bool hasResourcedDescendant(VLDocument *doc, const VLTaskInfo *task);

private:
    GtCellText() = delete;
    static QString workText(VLDocument *doc, const VLTaskInfo *task);
    static QString successorsText(VLDocument *doc, const VLTaskInfo *task);
};

#endif
