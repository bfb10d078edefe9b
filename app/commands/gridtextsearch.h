#ifndef GRIDTEXTSEARCH_H
#define GRIDTEXTSEARCH_H

#include <QCoreApplication>
#include <QString>

class VLDocument;
class VLTaskInfo;

// Find and replace over the cells the task grid shows: the shown rows in grid order, the shown
// columns in display order. Cell texts are plain text. Positions are (row, column) of that grid;
// the caller keeps the current cell and moves it to what a call reports.
class GridTextSearch
{
    Q_DECLARE_TR_FUNCTIONS(GridTextSearch)

public:
    enum FindResult { NotFound, FoundElsewhere, OnlyCurrent };

    explicit GridTextSearch(VLDocument *document);

    // An empty column title searches every shown column.
    void setOptions(const QString &find, const QString &column, bool caseSensitive, bool wholeWords);

    // One round from the current cell (-1 for none); on a match row and column name the cell.
    FindResult find(bool backward, int &row, int &column) const;
    // Replaces the next match from (row, column) as one undo step; false when none was replaced.
    bool replace(const QString &replacement, int &row, int &column);
    // Replaces every match as one undo step; returns the hits, with the last in row and column.
    int replaceAll(const QString &replacement, int &row, int &column);
    // Writes a replaced cell text back into the task, inside the caller's step; false for a
    // column that takes no text.
    bool writeBack(VLTaskInfo *task, const QString &text, int column);

    // The texts of the boxes that end a search.
    static QString findTitle() { return tr("Find"); }
    static QString notFoundText() { return tr("Could not find what you are looking for!"); }
    static QString finishedText() { return tr("We're finished searching the page."); }
    static QString replaceTitle() { return tr("Replace"); }
    static QString cantReplaceText() { return tr("Can't find what you want to replace!"); }

private:
    bool hasGrid() const;
    bool matches(int row, int column) const;
    int chosenColumn() const;
    void step(bool backward, int &row, int &column) const;
    // The next cell from (row, column) whose text can be replaced, stopping at the end cell.
    bool nextHit(const QString &replacement, int &row, int &column, int endRow, int endColumn,
                 bool startInclusive, QString &replaced) const;
    // The kind of the shown column (RowColumnData::ColumnKind), -1 for none.
    int columnKind(int column) const;

    VLDocument *m_document = nullptr;
    QString m_find;
    QString m_column;
    bool m_caseSensitive = false;
    bool m_wholeWords = false;
};

#endif
