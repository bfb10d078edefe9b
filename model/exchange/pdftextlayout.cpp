#include "pdftextlayout.h"

#include <pango/pangocairo.h>

namespace {
// A line of a table cell: control characters (line breaks in notes) would show as missing
// glyphs, so they print as blanks.
QByteArray lineText(const QString &text)
{
    QString line = text;
    for (QChar &c : line) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return line.toUtf8();
}
} // namespace

PdfTextLayout::PdfTextLayout(cairo_t *cr, const QString &family, double pointSize)
    : m_cr(cr)
{
    if (!cr)
        return;
    m_layout = pango_cairo_create_layout(cr);
    if (!m_layout)
        return;
    PangoFontDescription *font = pango_font_description_new();
    pango_font_description_set_family(font, family.toUtf8().constData());
    // The context's units are points, so the size is given in them rather than in device pixels.
    pango_font_description_set_absolute_size(font, pointSize * PANGO_SCALE);
    pango_layout_set_font_description(m_layout, font);
    pango_layout_set_single_paragraph_mode(m_layout, TRUE);
    PangoFontMetrics *metrics =
        pango_context_get_metrics(pango_layout_get_context(m_layout), font, pango_language_get_default());
    m_height = double(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
    pango_font_metrics_unref(metrics);
    pango_font_description_free(font);
}

PdfTextLayout::~PdfTextLayout()
{
    if (m_layout)
        g_object_unref(m_layout);
}

void PdfTextLayout::setText(const QString &text) const
{
    const QByteArray bytes = lineText(text);
    pango_layout_set_text(m_layout, bytes.constData(), bytes.size());
}

double PdfTextLayout::width(const QString &text) const
{
    if (!m_layout || text.isEmpty())
        return 0.0;
    setText(text);
    int width = 0;
    pango_layout_get_size(m_layout, &width, nullptr);
    return double(width) / PANGO_SCALE;
}

void PdfTextLayout::show(double x, double y, const QString &text) const
{
    if (!m_layout || text.isEmpty())
        return;
    // The page may be scaled since the layout was made.
    pango_cairo_update_layout(m_cr, m_layout);
    setText(text);
    // The layout is placed by its top-left corner; its first baseline goes on y.
    const double baseline = double(pango_layout_get_baseline(m_layout)) / PANGO_SCALE;
    cairo_move_to(m_cr, x, y - baseline);
    pango_cairo_show_layout(m_cr, m_layout);
}
