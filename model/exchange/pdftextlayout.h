#ifndef PDFTEXTLAYOUT_H
#define PDFTEXTLAYOUT_H

#include <QString>

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

// One line of text laid out by Pango on a cairo context: fontconfig supplies the glyphs the
// chosen family lacks (Persian, Chinese, Cyrillic), and right-to-left runs are shaped and
// ordered. Lengths are in the context's units (PDF points).
class PdfTextLayout
{
public:
    PdfTextLayout(cairo_t *cr, const QString &family, double pointSize);
    ~PdfTextLayout();
    PdfTextLayout(const PdfTextLayout &) = delete;
    PdfTextLayout &operator=(const PdfTextLayout &) = delete;

    bool isValid() const { return m_layout != nullptr; }
    double width(const QString &text) const;
    // Ascent plus descent of the font.
    double height() const { return m_height; }
    // Draws the text with its baseline at y, starting at x, in the context's source colour.
    void show(double x, double y, const QString &text) const;

private:
    void setText(const QString &text) const;

    cairo_t *m_cr = nullptr;
    PangoLayout *m_layout = nullptr;
    double m_height = 0.0;
};

#endif
