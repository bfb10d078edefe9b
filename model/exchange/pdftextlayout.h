#ifndef PDFTEXTLAYOUT_H
#define PDFTEXTLAYOUT_H

#include <QHash>
#include <QString>

#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;
typedef struct _PangoLayout PangoLayout;

// One line of text laid out by Pango on a cairo context: fontconfig supplies the glyphs the
// chosen family lacks (Persian, Chinese, Cyrillic), and right-to-left runs are shaped and
// ordered. Lengths are in the context's units (PDF points).
//
// Shaping is the cost of a page full of text. Each distinct text is shaped once per font, in a
// table that the layouts of one font share (the measuring pass and the drawing pass): its width,
// and for a text of one left-to-right run with a glyph per character (most texts of a plan) its
// glyphs, which are drawn from the table without Pango. Other texts drawn more than once keep
// their shaped layout.
class PdfTextLayout
{
public:
    class ShapeTable
    {
    public:
        ShapeTable() = default;
        ~ShapeTable();
        ShapeTable(const ShapeTable &) = delete;
        ShapeTable &operator=(const ShapeTable &) = delete;

    private:
        friend class PdfTextLayout;
        struct Glyph {
            unsigned int index;
            float x;
        };
        struct Shape {
            double width = 0;
            cairo_scaled_font_t *font = nullptr; // null: drawn through Pango
            std::vector<Glyph> glyphs;
        };
        cairo_scaled_font_t *keep(cairo_scaled_font_t *font);

        QHash<QString, Shape> shapes;
        QHash<cairo_scaled_font_t *, int> fonts; // one reference held for each
    };

    // shapes: the table to share, or null for one of its own.
    PdfTextLayout(cairo_t *cr, const QString &family, double pointSize, bool bold = false,
                  ShapeTable *shapes = nullptr);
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
    void setText(PangoLayout *layout, const QByteArray &utf8) const;
    const ShapeTable::Shape &shape(const QString &text) const;
    PangoLayout *layoutFor(const QString &text) const;

    cairo_t *m_cr = nullptr;
    PangoLayout *m_layout = nullptr;
    double m_height = 0.0;
    ShapeTable m_ownShapes;
    ShapeTable *m_shapes = nullptr;
    // Texts drawn through Pango once (null) and the kept layouts of those drawn again.
    mutable QHash<QString, PangoLayout *> m_drawn;
    mutable int m_kept = 0;
    mutable int m_shaped = 0;
};

#endif
