/*
 * Holds one rich-text style as a plain value and offers static helpers that work on bare Qt
 * formats, so callers can convert, copy, compare or store a single format without building a whole
 * style. The member functions handle the complete style, while the static save and parse functions
 * each deal with one kind of Qt format and a DOM element.
 */
#ifndef VLTEXTFORMAT_H
#define VLTEXTFORMAT_H

#include "vlganttmodule_export.h"
#include "vlcolor.h"

#include <QDomElement>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextImageFormat>
#include <QTextListFormat>

#include <functional>

// The style of a block of rich text: character and paragraph formats, a bullet
// kind (0 none, 1..18) with its list indent, a text colour and a mask word.
class VLGANTTMODULE_EXPORT VLTextFormat
{
public:
    using ImageWriter = std::function<void(const QTextImageFormat &, QDomElement &)>;

    VLTextFormat();

    void reset();
    void assign(const VLTextFormat &other);
    QTextListFormat toListFormat() const;
    void fromListFormat(const QTextListFormat &list);

    void saveTo(QDomElement &element) const;
    void saveToNode(QDomElement &parent) const;
    bool parse(const QDomElement &element);
    bool operator==(const VLTextFormat &other) const;
    // Defined as the negation of operator==, so a field added to the comparison there counts here
    // too.
    bool operator!=(const VLTextFormat &other) const { return !(*this == other); }

    static void setCharFormat(QTextCharFormat &target, const QTextCharFormat &source, unsigned int mask);
    static void setBlockFormat(QTextBlockFormat &target, const QTextBlockFormat &source, unsigned int mask);
    static void listFormatFromBullet(QTextListFormat &list, int bullet);
    static QTextListFormat listFormatFromBullet(int bullet);
    static int bulletFromListFormat(const QTextListFormat &list);

    static void saveCharFormat(const QTextCharFormat &format, QDomElement &parent, int index);
    static void saveBlockFormat(const QTextBlockFormat &format, QDomElement &parent, int index);
    static void saveListFormat(const QTextListFormat &format, QDomElement &parent, int index);
    // The writer receives the image format together with a DOM element, which leaves the storing
    // of the picture itself to the caller.
    static void saveImageFormat(const QTextImageFormat &format, QDomElement &parent, int index,
                                const ImageWriter &writer);
    static int parseCharFormat(QTextCharFormat &format, const QDomElement &element);
    static int parseBlockFormat(QTextBlockFormat &format, const QDomElement &element);
    static int parseListFormat(QTextListFormat &format, const QDomElement &element);
    static int parseImageFormat(QTextImageFormat &format, const QDomElement &element, QString &name);

    // Takes the base class QTextFormat, so a caller can pass a char format or a generic format
    // without converting it.
    static bool eqCharFormat(const QTextFormat &a, const QTextFormat &b);
    static bool eqImageFormat(const QTextImageFormat &a, const QTextImageFormat &b);

    // Same width as the mask arguments of setCharFormat and setBlockFormat.
    quint32 textFormatMask;
    int bullet;
    int listIndent;
    VLColor color;
    QTextCharFormat charFormat;
    QTextBlockFormat blockFormat;
};

#endif
