#ifndef EXCELFIELDTITLES_H
#define EXCELFIELDTITLES_H

#include "vlganttmodule_export.h"
#include "exceltitles.h"

#include <QString>
#include <QStringList>

// The column titles other programs write for our fields: Microsoft Project's Excel export
// ("Name", "Resource Names", "Start_Date"), GanttProject, LibreOffice task lists, and the same in
// the languages of Microsoft Project's common versions. Titles compare without case, blanks at
// the ends and the difference between "_" and " ".
class VLGANTTMODULE_EXPORT ExcelFieldTitles
{
public:
    // The task field that is no grid column.
    enum { FieldPredecessors = 100 };

    // The field a title names in a set: a TaskColumnId (or FieldPredecessors), ResourceColumnId
    // or AssignColumnId; -1 for a title this table does not know.
    static int fieldOf(ExcelTitles::ExportType type, const QString &title);
    // The language the titles of a task sheet are in, as a QLocale name ("es", "pt"); empty when
    // they are English or say nothing.
    static QString languageOf(const QStringList &titles);
    // The comparable form of a title: lower case, "_" as a blank, blanks trimmed and single.
    static QString normalized(const QString &title);

private:
    ExcelFieldTitles() = delete;
};

#endif
