#ifndef VLXMLTEXT_H
#define VLXMLTEXT_H

#include "vlbasecore_export.h"

#include <QString>

// Characters XML 1.0 cannot carry (control characters other than tab, line feed and carriage
// return, U+FFFE, U+FFFF and lone surrogates), kept out of texts that come from outside and
// out of what the writers stream.
class VLBASECORE_EXPORT VLXmlText
{
public:
    static bool isCarried(char16_t c);
    // Whether every character of text can be written as XML.
    static bool isCarried(const QString &text);
    // text without the characters XML cannot carry; a vertical tab or form feed (a line
    // break of word processors) becomes a line feed. The same text when nothing had to go.
    static QString carried(const QString &text);

private:
    VLXmlText() = delete;
};

#endif
