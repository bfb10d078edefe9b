/*
 * Tests UTF-16 text for characters XML can carry and builds a cleaned copy only when the test
 * fails.
 */
#include "vlxmltext.h"

bool VLXmlText::isCarried(char16_t c)
{
    // Surrogate halves pass here, being above 0x20; whether they form a pair is judged by the
    // QString overload.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

bool VLXmlText::isCarried(const QString &text)
{
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (!isCarried(c.unicode()))
            return false;
        if (c.isSurrogate()) {
            if (!c.isHighSurrogate() || i + 1 >= size || !text.at(i + 1).isLowSurrogate())
                return false;
            // Steps over the low half, which would fail as a lone surrogate on the next round.
            ++i;
        }
    }
    return true;
}

QString VLXmlText::carried(const QString &text)
{
    if (isCarried(text))
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(++i));
        } else if (c == QChar(0xB) || c == QChar(0xC)) {
            // This test precedes the general one, which would drop both characters and join the
            // two lines.
            out.append(QLatin1Char('\n'));
        } else if (!c.isSurrogate() && isCarried(c.unicode())) {
            out.append(c);
        }
    }
    return out;
}
