#ifndef GTREEVIEW_H
#define GTREEVIEW_H

#include "taskeditor.h"
#include "undokind.h"
#include "uistatusmask.h"
#include "vlhyperlinksheet.h"

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QStringList>
#include <QVector>

#include <functional>

class CellDateTimeEdit;
class CustomMenu;
class DoubleSpinBox;
class GtColumnLayout;
class Menu;
class QAction;
class QCalendarWidget;
class QComboBox;
class QFontMetrics;
class QLineEdit;
class QMimeData;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class StyleButton;
class QUrl;
class VLDocument;
class VLTaskInfo;

// The task table: one row per visible task, rows at the document's row positions under a
// header as tall as the chart's timescale, so both views line up row for row. Everything is
// painted by hand from the document on every repaint; the grid keeps no task data of its own.
// It knows no main window: what the main window must refresh is announced by signals.
class GtTreeView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit GtTreeView(QWidget *parent = nullptr);
    ~GtTreeView() override;

    // The active document; the active cell and selection start empty for each new one. The
    // table repaints itself after every step of the document.
    void setDocument(VLDocument *document);
    VLDocument *document() const { return m_document; }

    // Counts and geometry; 0 or -1 without a document.
    int columnCount() const;
    int rowCount() const;
    double columnX(int i) const;
    double columnWidth(int i) const;
    int columnFromPos(double x, bool edge) const;
    void updateSceneWidth();
    // Widens the ID column to the largest ID when it is too narrow for it.
    void fitIdColumn();
    void updateViewRow(VLTaskInfo *task);
    QString getElidedText(const QString &text, int width) const;
    static double taskIndent(const VLTaskInfo *task);

    // Painting on any painter. In print mode the grid paints in scene coordinates with print
    // pens, culls nothing and divides font sizes by the device ratio; the caller sets the
    // offsets to 0 and back.
    void drawTreeView(QPainter &painter);
    void drawMoveSelecMutilRow(QPoint press, QPoint current, QPainter &painter);
    void setPrintMode(bool printing, int deviceRatio = 1);
    bool isPrintMode() const { return m_printing; }

    // Selection.
    void clickMutiRow(bool multi, bool toggle, int row);
    void setClickMutiRowActive();
    // A task marked beside the selection (the chart's link menu): cleared with the next marks.
    void markActive(VLTaskInfo *task);
    void outRowSetLastRow();
    void oneRow();
    void clearSelMutiData();
    void clearInterface();
    void setActiveTaskInfoByRow(int row);
    void pressGanttViewSelectTreeView(int row);
    bool pressParentToggler(VLDocument *document, VLTaskInfo *task, QPoint pos);
    // The run of rows between a press (scene y) and the pointer (view y), as a band.
    void selectMutiRow(QPoint press, QPoint current);
    // Appends the rows of the selected tasks that have no selected ancestor.
    void getTopMultiRowList(QList<int> &rows, QList<int> &out);
    // Makes a cell active and scrolls it into view.
    void updataItem(int row, int column, bool keepSelection);

    // What the row commands can do with the selection now; the main window enables the commands
    // by these (gtreeviewrows.cpp). The first task of the plan can go neither in nor out.
    bool canOutdent() const;
    bool canIndent() const;
    bool canMoveUp() const;
    bool canMoveDown() const;
    // A selected summary that is collapsed, or one that is expanded.
    bool canExpand() const;
    bool canCollapse() const;
    // A selected task without subtasks, which can become a milestone.
    bool hasLeafSelected() const;
    // The current row's task is a milestone.
    bool isCurrentMilestone() const;

    // In-place editors. Kinds: 0 none, 1 start and finish, 2 name, baseline cost and notes,
    // 3 duration and progress, 4 priority, 5 resources, 6 baseline dates.
    void showOnlyOne(int kind);
    // Applies what the open cell editor holds, as leaving the cell does, and closes it.
    void finishCellEdit();
    bool isHaveBtnShow() const;
    void pressRowShowBtn(QMouseEvent *event, VLTaskInfo *task, bool keyboard);
    void updateControlText(int row);
    // Applies the duration limit of the unit to the value box; returns the box's value.
    double accordToUnitSetSboxValue(VLDocument *document, int unit, double value);
    // The largest duration of a unit, and the value that replaces a larger one.
    static double durationLimit(int unit, int hoursPerDay, double *replacement = nullptr);

    // The duplicate-name question: returns 0 for OK. The shell answers it with its message box;
    // without a hook the question is answered Cancel.
    using QuestionHook = std::function<int(QWidget *parent, const QString &title, const QString &text)>;
    static void setQuestionHook(const QuestionHook &hook);
    // Asks through the hook; the task page asks the same question this way.
    static int question(QWidget *parent, const QString &title, const QString &text);
    // Hands a link's address to the desktop; tests replace it to see what would be opened.
    using UrlOpener = std::function<bool(const QUrl &url)>;
    static void setUrlOpener(const UrlOpener &opener);
    // Follows a link: a place in this document selects its row, a web or mail address and a
    // local file or folder go to the desktop; anything else is refused (false).
    bool openHyperlink(const VLHyperlink *link);

    // The editor of the Duration and Progress cells, also set by the task page.
    DoubleSpinBox *valueBox() const { return m_valueBox; }
    // Scene rectangle of the active cell: top-left corner, its column's width, row height + 1.
    QRectF activeCellRect() const { return m_activeCellRect; }
    void setActiveCellRect(const QRectF &rect) { m_activeCellRect = rect; }
    // Scroll offsets in pixels; the vertical one is the chart's vertical scroll value.
    int hOffset() const { return m_hOffset; }
    int vOffset() const { return m_vOffset; }
    void setHOffset(int offset) { m_hOffset = offset; }
    void setVOffset(int offset) { m_vOffset = offset; }
    // The active cell; the column is -1 while whole rows are selected.
    int activeRow() const { return m_activeRow; }
    int activeColumn() const { return m_activeColumn; }
    void setActiveRow(int row) { m_activeRow = row; }
    void setActiveColumn(int column) { m_activeColumn = column; }
    // Selected visible rows, ascending.
    const QList<int> &selectedRows() const { return m_selectedRows; }
    void setSelectedRows(const QList<int> &rows) { m_selectedRows = rows; }
    // Font previewed on the selected rows: mode 1 its family, 2 its point size, 0 none.
    QFont previewFont() const { return m_previewFont; }
    int previewMode() const { return m_previewMode; }
    void setPreviewFont(const QFont &font) { m_previewFont = font; }
    void setPreviewMode(int mode) { m_previewMode = mode; }

signals:
    // Requests to the main window: enabled state of the commands (a UiStatusMask), a
    // repaint of both views, the undo buttons after a committed step.
    void uiStatusChangeRequested(int mask);
    void viewPortUpdateRequested(bool sceneSizes);
    void undoStepCommitted();
    // The resources menu's "Edit Resources": the main window opens the resource sheet.
    void resourceSheetRequested();
    // After a row command: the chart refits its width to the timeline, and with units also takes
    // over the document's units; the side panel's pages follow the selection.
    void chartRefitRequested(bool units);
    void dockingPagesUpdateRequested();
    // A right press on a row: the main window opens the row menu at the global position, the
    // row under the press already selected. Runs modally within the press.
    void rowMenuRequested(QPoint globalPos);
    // The header menu's "Manage Column": the main window opens its column manager.
    void columnDialogRequested();

public slots:
    void horizontalBarSlot(int value);
    void verticalBarSlot(int value);

    // Commits of the in-place editors; each edit is one undo step, none when nothing changed.
    void dateTimeEditingFinished();
    void baselineEditFinished();
    void clickBaselinTimeBtn();
    void baselinStartAndFinish(const QDate &date);
    void durationEditText(const QString &text);
    void durationEditChanged(double value);
    // The active row's duration unit and a duration in it, as one step (the task page's unit box).
    void durationUnitChanged(int unit, double value);
    void priorityBoxChanged(int index);
    void taskNameBCostNotesEdit();
    void updateResourcesMenu();
    void resourcesTriggered(int entry, int);
    void hyperlinkMenu(QAction *action);
    void hideMenu();
    // Row commands (gtreeviewrows.cpp). Each change is one undo step; a command that changes
    // nothing records none.
    void addTask();
    void insertTask();
    void addSubTask();
    void removeTask();
    void outdentTask();
    void indentTask();
    void collapseItem();
    void expandItem();
    void moveUp();
    void moveDown();
    void link();
    void unLink();
    void milestone();
    void copy();
    void cut();
    void paste();
    // Header menu (gtreeviewmenus.cpp): hides the column under the last header press, one step.
    void hideColumn();
    void custColumn();

public:
    // The header menu, built once; its entries are "Hide Column" and "Manage Column".
    CustomMenu *headerMenu() const { return m_headerMenu; }
    QAction *hideColumnAction() const { return m_hideColumnAction; }
    // Where drops of files go (the main window's drop handling); true when it took them.
    using DropHandler = std::function<bool(const QMimeData *data)>;
    void setDropHandler(const DropHandler &handler) { m_dropHandler = handler; }
    // With a cell editor open: Ctrl+C, X or V act on the editor's text. True when one did.
    bool editorClipboardKey(int key);

protected:
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool keyPress(QKeyEvent *event);

private:
    // After an undo or redo: an editor whose task left its row closes.
    void dropStrandedEditor();
    struct Colours;
    Colours colours() const;
    bool hasLayout() const;
    QFont printFont(QFont font) const;
    int firstPaintedRow() const;
    bool isRowPainted(int row) const;
    QRectF rowRect(int row, double width) const;

    void drawSelecRow(QPainter &painter, const Colours &colors, const GtColumnLayout &columns);
    void drawSelecMutilRow(QPainter &painter, const Colours &colors);
    void drawBodyVerLine(QPainter &painter, const Colours &colors, const GtColumnLayout &columns);
    void drawBodyHorLineAndColumnInfo(QPainter &painter, const Colours &colors, const GtColumnLayout &columns);
    void drawColumnInfo(int row, VLTaskInfo *task, QPainter &painter, const Colours &colors,
                        const GtColumnLayout &columns, const QFontMetrics &elideMetrics);
    void drawTaskCell(int row, VLTaskInfo *task, QPainter &painter, const Colours &colors, const QRectF &cell,
                      double left, const QFontMetrics &elideMetrics, bool withText);
    void drawIcon(QPainter &painter, const QPixmap &icon, const QRectF &cell);
    void drawSelectControlLine(QPainter &painter, const Colours &colors);
    void drawHead(QPainter &painter, const Colours &colors, const GtColumnLayout &columns);
    void drawChangeHeadSizeLine(QPainter &painter);

    QString elided(const QString &text, int width, const QFontMetrics &metrics) const;
    const QPixmap &priorityIcon(int priority);
    const QPixmap &hyperlinkIcon();
    static QPixmap loadIcon(const QString &path);

    // Input (gtreeviewinput.cpp).
    void pressHeader(QMouseEvent *event, int edge, int span);
    void moveColumnGuide(QMouseEvent *event);
    void releaseColumnResize();
    void releaseColumnMove();
    void moveActiveCellByKey(int key);
    void typeIntoEditor(QKeyEvent *event);
    bool pressExtendsSelection(QMouseEvent *event, int row);
    void selectRun(int anchor, int row);
    void showHyperlinkMenu(VLTaskInfo *task, QPoint pos);
    void createHeaderMenu();
    void showHeaderMenu(bool canHide);

    // Editors (gtreevieweditors.cpp).
    struct EditTarget
    {
        unsigned int taskId = 0;
        int column = -1;
        int kind = -1;
        // The value as the editor showed it; an editor left as it was records nothing.
        QString shown;
    };
    void createEditors();
    void placeEditor(QWidget *editor, int x, int y, int width, int height, const QFont &font, bool focus);
    VLTaskInfo *editTask(int *kind) const;
    void remember(VLTaskInfo *task, int kind, const QString &shown);
    QString dateTimeFormat() const;
    // After a task edit: a committed step is announced; returns changed.
    bool stepDone(bool changed);
    void refreshAfterEdit();
    // A duration as the value box takes it in the unit: whole minutes, held to the unit's limit.
    double fitDuration(unsigned int unit, double value);
    void commitName(VLTaskInfo *task, const QString &text);
    void commitBaselineCost(VLTaskInfo *task, const QString &text);
    bool parseBaselineText(const QString &text, bool isFinish, unsigned int *secs) const;

    void insertAtActiveRow(bool subtask);
    void moveSelectedRows(bool down);
    void finishLinkStep(bool changed);

    VLDocument *m_document = nullptr;
    QMetaObject::Connection m_stepConnection;
    DoubleSpinBox *m_valueBox = nullptr;
    QRectF m_activeCellRect;
    int m_vOffset = 0;
    int m_hOffset = 0;
    int m_activeRow = -1;
    int m_activeColumn = -1;
    QList<int> m_selectedRows;
    // The tasks marked active, by id and list position, so that the marks are cleared without
    // a pass over the plan; unknown (a pass clears them) after a switch of documents.
    QVector<QPair<unsigned int, int>> m_activeMarks;
    bool m_activeMarksKnown = false;
    QFont m_previewFont;
    int m_previewMode = 0;
    // Ids of the grid's last copy or cut, handed back to the clipboard service before a paste.
    QList<unsigned int> m_copiedIds;
    QPoint m_bandPressPos;
    QPoint m_bandCurrentPos;
    bool m_moveColumnMode = false;
    int m_dropColumn = -1;
    double m_guideX = 0;
    int m_headerColumn = -1;
    QRectF m_bandRect;
    // The row a Shift+click run starts from: the active row of the last plain click.
    int m_anchorRow = -1;
    QStringList m_priorityIcons;
    QVector<QPixmap> m_priorityPixmaps;
    QPixmap m_hyperlinkPixmap;
    bool m_printing = false;
    int m_printDevice = 1;

    CellDateTimeEdit *m_dateTimeEdit = nullptr;
    QComboBox *m_priorityBox = nullptr;
    QLineEdit *m_resourcesEdit = nullptr;
    StyleButton *m_resourcesButton = nullptr;
    Menu *m_resourcesMenu = nullptr;
    QAction *m_editResourcesAction = nullptr;
    QLineEdit *m_textEdit = nullptr;
    QLineEdit *m_baselineEdit = nullptr;
    StyleButton *m_baselineButton = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    CustomMenu *m_hyperlinkMenu = nullptr;
    CustomMenu *m_headerMenu = nullptr;
    QAction *m_hideColumnAction = nullptr;
    QAction *m_manageColumnAction = nullptr;
    DropHandler m_dropHandler;
    // The clipboard key a command already applied to the editor on its press.
    int m_editorKeyDone = 0;
    VLHyperlinkSheet m_hyperlinks;
    bool m_questionShown = false;
    EditTarget m_edit;
    static QuestionHook s_questionHook;
    static UrlOpener s_urlOpener;
};

#endif
