#ifndef XLSXSHAREDSTRINGS_H
#define XLSXSHAREDSTRINGS_H

#include "vlganttmodule_export.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QXmlStreamWriter;

// The shared-string table of a workbook being written: distinct texts in order of first use.
class VLGANTTMODULE_EXPORT XlsxSharedStrings
{
public:
    // The text's index, appending it when it is new (exact, case-sensitive).
    int indexOf(const QString &text);
    const QStringList &texts() const { return m_texts; }

    // Writes "sharedStrings.xml"; an empty table still gives a valid part. False when the
    // file could not be written; an earlier file is then left whole.
    bool write(const QString &path) const;

    // The text in the form a cell's <t> element holds: characters that XML cannot carry
    // become _xHHHH_ escapes, and a literal _xHHHH_ gets its underscore escaped, so readers
    // that decode the escapes get the text back. Unpaired surrogates are dropped.
    static QString escapedText(const QString &text);
    // The text a <t> element stands for: each _xHHHH_ escape becomes its character.
    static QString unescapedText(const QString &text);
    // Writes <t>, with xml:space="preserve" when the text begins or ends with white space.
    static void writeTextElement(QXmlStreamWriter &xml, const QString &text);

private:
    QStringList m_texts;
    QHash<QString, int> m_index;
};

#endif
