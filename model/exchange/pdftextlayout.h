#ifndef PDFTEXTLAYOUT_H
#define PDFTEXTLAYOUT_H

#include <QHash>
#include <QString>

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

// One line of text laid out by Pango on a cairo context: fontconfig supplies the glyphs the
// chosen family lacks (Persian, Chinese, Cyrillic), and right-to-left runs are shaped and
// ordered. Lengths are in the context's units (PDF points).
//
// Shaping is the cost of a page full of text, and most texts of a plan repeat ("0%", dates,
// resource names): a width is worked out once per text, in a table that several layouts of
// one font may share (the measuring pass and the drawing pass), and a text drawn more than
// once keeps its shaped layout for the next time.
class PdfTextLayout
{
public:
    using WidthTable = QHash<QString, double>;

    // widths: the table of widths to share, or null for one of its own.
    PdfTextLayout(cairo_t *cr, const QString &family, double pointSize, bool bold = false,
                  WidthTable *widths = nullptr);
    ~PdfTextLayout();
    PdfTextLayout(const PdfTextLayout &) = delete;
    PdfTextLayout &operator=(const PdfTextLayout &) = delete;

    bool isValid() const { return m_layout != nullptr; }
    double width(const QString &text) const;
    // Ascent plus descent of the font.
    double height() const { return m_height; }
    // Draws the text with its baseline at y, starting at x, in the context's source colour.
    void show(double x, double y, const QString &text) const;

    // How many texts were shaped: a measure of the work, for tests.
    int shapedCount() const { return m_shaped; }

private:
    PangoLayout *newLayout() const;
    void setText(PangoLayout *layout, const QString &text) const;
    PangoLayout *layoutFor(const QString &text) const;

    cairo_t *m_cr = nullptr;
    PangoLayout *m_layout = nullptr;
    double m_height = 0.0;
    WidthTable m_ownWidths;
    WidthTable *m_widths = nullptr;
    // Texts drawn once (null) and the kept layouts of those drawn again.
    mutable QHash<QString, PangoLayout *> m_drawn;
    mutable int m_kept = 0;
    mutable int m_shaped = 0;
};

#endif
