#include "pdftextlayout.h"

#include <pango/pangocairo.h>

namespace {
// Layouts kept for repeated texts that the table cannot draw, and texts remembered as drawn
// once; beyond these, such texts are shaped each time they are drawn.
constexpr int kMaxKeptLayouts = 4096;
constexpr int kMaxDrawnTexts = 1 << 16;

// A line of a table cell: control characters (line breaks in notes) would show as missing
// glyphs, so they print as blanks.
QByteArray lineText(const QString &text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) {
            QString line = text;
            for (QChar &d : line) {
                if (d.category() == QChar::Other_Control)
                    d = QLatin1Char(' ');
            }
            return line.toUtf8();
        }
    }
    return text.toUtf8();
}

int utf8Length(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}
} // namespace

PdfTextLayout::ShapeTable::~ShapeTable()
{
    for (auto it = fonts.cbegin(); it != fonts.cend(); ++it)
        cairo_scaled_font_destroy(it.key());
}

cairo_scaled_font_t *PdfTextLayout::ShapeTable::keep(cairo_scaled_font_t *font)
{
    if (font && !fonts.contains(font))
        fonts.insert(cairo_scaled_font_reference(font), 0);
    return font;
}

PdfTextLayout::PdfTextLayout(cairo_t *cr, const QString &family, double pointSize, bool bold, ShapeTable *shapes)
    : m_cr(cr)
    , m_shapes(shapes ? shapes : &m_ownShapes)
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

void PdfTextLayout::setText(PangoLayout *layout, const QByteArray &utf8) const
{
    pango_layout_set_text(layout, utf8.constData(), utf8.size());
    ++m_shaped;
}

// The text's entry in the table, shaped on first use. Its glyphs are kept when the line is one
// left-to-right run of one glyph per character in text order, which cairo can draw and map
// back to the text by itself.
const PdfTextLayout::ShapeTable::Shape &PdfTextLayout::shape(const QString &text) const
{
    auto it = m_shapes->shapes.constFind(text);
    if (it != m_shapes->shapes.constEnd())
        return it.value();
    const QByteArray utf8 = lineText(text);
    setText(m_layout, utf8);
    ShapeTable::Shape shape;
    int width = 0;
    pango_layout_get_size(m_layout, &width, nullptr);
    shape.width = double(width) / PANGO_SCALE;
    PangoLayoutLine *line = pango_layout_get_line_count(m_layout) == 1 ? pango_layout_get_line_readonly(m_layout, 0) : nullptr;
    if (line && line->runs && !line->runs->next) {
        const auto *run = static_cast<const PangoGlyphItem *>(line->runs->data);
        const PangoGlyphString *glyphs = run->glyphs;
        bool simple = run->item->analysis.level % 2 == 0 && run->item->offset == 0 && run->item->length == utf8.size();
        int byte = 0;
        std::vector<ShapeTable::Glyph> kept;
        kept.reserve(size_t(glyphs->num_glyphs));
        int x = 0;
        for (int i = 0; simple && i < glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo &g = glyphs->glyphs[i];
            simple = glyphs->log_clusters[i] == byte && byte < utf8.size() && g.geometry.y_offset == 0
                && (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) == 0 && g.glyph != PANGO_GLYPH_EMPTY
                && g.glyph != PANGO_GLYPH_INVALID_INPUT;
            if (!simple)
                break;
            kept.push_back({g.glyph, float(double(x + g.geometry.x_offset) / PANGO_SCALE)});
            x += g.geometry.width;
            byte += utf8Length(static_cast<unsigned char>(utf8.at(byte)));
        }
        if (simple && byte == utf8.size()) {
            cairo_scaled_font_t *font = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
            if (font && cairo_scaled_font_status(font) == CAIRO_STATUS_SUCCESS) {
                shape.font = m_shapes->keep(font);
                shape.glyphs = std::move(kept);
            }
        }
    }
    return m_shapes->shapes.insert(text, std::move(shape)).value();
}

double PdfTextLayout::width(const QString &text) const
{
    if (!m_layout || text.isEmpty())
        return 0.0;
    return shape(text).width;
}

// The layout that draws a text the table cannot: a kept one for a text drawn before, else the
// shared one.
PangoLayout *PdfTextLayout::layoutFor(const QString &text) const
{
    auto it = m_drawn.find(text);
    if (it != m_drawn.end()) {
        if (it.value())
            return it.value();
        if (m_kept < kMaxKeptLayouts) {
            PangoLayout *layout = pango_layout_copy(m_layout);
            setText(layout, lineText(text));
            it.value() = layout;
            ++m_kept;
            return layout;
        }
    } else if (m_drawn.size() < kMaxDrawnTexts) {
        m_drawn.insert(text, nullptr);
    }
    setText(m_layout, lineText(text));
    return m_layout;
}

void PdfTextLayout::show(double x, double y, const QString &text) const
{
    if (!m_layout || text.isEmpty())
        return;
    const ShapeTable::Shape &known = shape(text);
    if (known.font) {
        const QByteArray utf8 = lineText(text);
        const int n = int(known.glyphs.size());
        thread_local std::vector<cairo_glyph_t> glyphs;
        thread_local std::vector<cairo_text_cluster_t> clusters;
        glyphs.resize(size_t(n));
        clusters.resize(size_t(n));
        int byte = 0;
        for (int i = 0; i < n; ++i) {
            glyphs[size_t(i)] = {known.glyphs[size_t(i)].index, x + known.glyphs[size_t(i)].x, y};
            const int bytes = utf8Length(static_cast<unsigned char>(utf8.at(byte)));
            clusters[size_t(i)] = {bytes, 1};
            byte += bytes;
        }
        cairo_set_scaled_font(m_cr, known.font);
        cairo_show_text_glyphs(m_cr, utf8.constData(), utf8.size(), glyphs.data(), n, clusters.data(), n,
                               cairo_text_cluster_flags_t(0));
        return;
    }
    PangoLayout *layout = layoutFor(text);
    // The page may be scaled since the layout was made; an unchanged context keeps the shaping.
    pango_cairo_update_layout(m_cr, layout);
    // The layout is placed by its top-left corner; its first baseline goes on y.
    const double baseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    cairo_move_to(m_cr, x, y - baseline);
    pango_cairo_show_layout(m_cr, layout);
}
