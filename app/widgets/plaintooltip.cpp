/*
 * Escapes the text to HTML, because a tooltip guesses the format of its text.
 */
#include "plaintooltip.h"

#include <QTextDocument>

QString plainToolTip(const QString &text)
{
    return text.trimmed().isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
