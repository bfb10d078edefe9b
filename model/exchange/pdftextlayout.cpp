#include "pdftextlayout.h"

#include <pango/pangocairo.h>

namespace {
// Layouts kept for repeated texts, and texts remembered as drawn once; beyond these, texts are
// shaped each time they are drawn.
constexpr int kMaxKeptLayouts = 4096;
constexpr int kMaxDrawnTexts = 1 << 18;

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

PdfTextLayout::PdfTextLayout(cairo_t *cr, const QString &family, double pointSize, bool bold, WidthTable *widths)
    : m_cr(cr)
    , m_widths(widths ? widths : &m_ownWidths)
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
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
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
    for (PangoLayout *layout : qAsConst(m_drawn)) {
        if (layout)
            g_object_unref(layout);
    }
    if (m_layout)
        g_object_unref(m_layout);
}

// A layout of its own for a repeated text: the same context and font as the shared one.
PangoLayout *PdfTextLayout::newLayout() const
{
    PangoLayout *layout = pango_layout_copy(m_layout);
    return layout;
}

void PdfTextLayout::setText(PangoLayout *layout, const QString &text) const
{
    const QByteArray bytes = lineText(text);
    pango_layout_set_text(layout, bytes.constData(), bytes.size());
    ++m_shaped;
}

double PdfTextLayout::width(const QString &text) const
{
    if (!m_layout || text.isEmpty())
        return 0.0;
    auto it = m_widths->constFind(text);
    if (it != m_widths->constEnd())
        return it.value();
    PangoLayout *layout = m_drawn.value(text);
    if (!layout) {
        layout = m_layout;
        setText(layout, text);
    }
    int width = 0;
    pango_layout_get_size(layout, &width, nullptr);
    const double result = double(width) / PANGO_SCALE;
    m_widths->insert(text, result);
    return result;
}

// The layout that draws text: a kept one for a text drawn before, else the shared one.
PangoLayout *PdfTextLayout::layoutFor(const QString &text) const
{
    auto it = m_drawn.find(text);
    if (it != m_drawn.end()) {
        if (it.value())
            return it.value();
        if (m_kept < kMaxKeptLayouts) {
            PangoLayout *layout = newLayout();
            setText(layout, text);
            it.value() = layout;
            ++m_kept;
            return layout;
        }
    } else if (m_drawn.size() < kMaxDrawnTexts) {
        m_drawn.insert(text, nullptr);
    }
    setText(m_layout, text);
    return m_layout;
}

void PdfTextLayout::show(double x, double y, const QString &text) const
{
    if (!m_layout || text.isEmpty())
        return;
    PangoLayout *layout = layoutFor(text);
    // The page may be scaled since the layout was made; an unchanged context keeps the shaping.
    pango_cairo_update_layout(m_cr, layout);
    // The layout is placed by its top-left corner; its first baseline goes on y.
    const double baseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    cairo_move_to(m_cr, x, y - baseline);
    pango_cairo_show_layout(m_cr, layout);
}
