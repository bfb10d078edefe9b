#ifndef MDITITLE_H
#define MDITITLE_H

#include <QList>
#include <QWidget>

class Line;
class MainWindow;
class MdiButton;
class QHBoxLayout;
class QToolButton;
class ScrollArea;
class VLDocument;

// The strip of document tabs above the task views, in opening order. The checked tab is the
// active document; every change of it is announced by docChanged. The documents belong to the
// main window, the strip owns only the tabs.
class MdiTitle : public QWidget
{
    Q_OBJECT
public:
    explicit MdiTitle(QWidget *parent = nullptr);
    ~MdiTitle() override;

    void addMdiTitle(VLDocument *doc);
    // Checks the tab of doc without announcing it; nothing when doc has no tab.
    void setCurrentDoc(VLDocument *doc);
    void setTitleName(VLDocument *doc);
    // Closes tab, or with all every tab from the last to the first, each after the save question;
    // false when a question was refused (the tabs closed before it stay closed).
    bool closeDoc(MdiButton *tab, bool all);
    bool closeDoc(VLDocument *doc);
    // Drops the tab of a document the main window closed itself; announces nothing.
    void removeTab(VLDocument *doc);
    void setBtnHidden();

    MdiButton *tabOf(VLDocument *doc) const;
    const QList<MdiButton *> &tabs() const { return m_tabs; }
    int checkedIndex() const { return m_checkedIndex; }
    bool isLineShown() const;

signals:
    void docChanged(VLDocument *doc);

public slots:
    void buttonChecked(MdiButton *tab);
    void delMdiBtn(MdiButton *tab);
    void moveLeft(int width = -1);
    void moveRight();
    void getFocus();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void takeTab(MdiButton *tab);

    MainWindow *m_mainWindow = nullptr;
    QList<MdiButton *> m_tabs;
    int m_checkedIndex = -1;
    ScrollArea *m_scrollArea = nullptr;
    QWidget *m_tabRow = nullptr;
    QHBoxLayout *m_tabLayout = nullptr;
    QToolButton *m_leftArrow = nullptr;
    QToolButton *m_rightArrow = nullptr;
    Line *m_line = nullptr;
};

#endif
