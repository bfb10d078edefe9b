#include "ganttpdfexport.h"

#include "vlsavefile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <cairo.h>

#include <cstring>

namespace {
struct FormatName {
    const char *suffix;
    const char *format;
};
const FormatName kFormats[] = {{"bmp", "BMP"}, {"jpg", "JPG"}, {"jpeg", "JPEG"}, {"ppm", "PPM"},
                               {"pgm", "PPM"}, {"pbm", "PPM"}, {"xbm", "XBM"}, {"xpm", "XPM"},
                               {"tif", "TIF"}, {"tiff", "TIFF"}, {"ico", "ICO"}};

// A flag on a pole, from cool blue (1, lowest) to red (8, highest), with the number below it.
QImage drawnPriorityIcon(int priority)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = QColor::fromHsv(int(220 - (priority - 1) * 220 / 7.0), 200, 220);
    painter.setPen(QPen(QColor(80, 80, 80), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(14, 6), QPointF(14, 60));
    QPainterPath flag;
    flag.moveTo(16, 6);
    flag.lineTo(58, 6);
    flag.lineTo(46, 20);
    flag.lineTo(58, 34);
    flag.lineTo(16, 34);
    flag.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(flag);
    // Bars under the flag count the priority, so the icon reads without any font.
    painter.setBrush(color.darker(130));
    for (int i = 0; i < priority; ++i)
        painter.drawRect(QRectF(20 + i * 5, 42, 3.5, 16));
    return image;
}
// Through VLSaveFile, as every file of ours: a failed write leaves an older picture whole. The
// picture is encoded in memory first, since the TIFF writer reads back what it wrote.
bool writeImage(const QImage &image, const QString &path, const QByteArray &format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadWrite) || !image.save(&buffer, format.constData(), quality))
        return false;
    VLSaveFile file(path);
    return file.open() && file.write(bytes) == bytes.size() && file.commit();
}
} // namespace

QString GanttPdfExport::suffixToFormat(const QString &suffix)
{
    const QByteArray lower = suffix.toLower().toLatin1();
    for (const FormatName &f : kFormats) {
        if (lower == f.suffix)
            return QString::fromLatin1(f.format);
    }
    return QStringLiteral("PNG");
}

QString GanttPdfExport::formatToSuffix(const QString &format)
{
    const QByteArray upper = format.toUpper().toLatin1();
    for (const FormatName &f : kFormats) {
        if (upper == f.format)
            return QString::fromLatin1(f.suffix);
    }
    return QStringLiteral("png");
}

// Returns whether the image was written, not merely attempted.
bool GanttPdfExport::saveImageToFile(const QImage &image, const QString &path)
{
    if (image.isNull())
        return false;
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty())
        return writeImage(image, path + QStringLiteral(".png"), "PNG", -1);
    const QString format = suffixToFormat(suffix);
    const QString written = formatToSuffix(format);
    const QString target = path.left(path.lastIndexOf(QLatin1Char('.')) + 1) + written;
    const bool jpeg = written == QLatin1String("jpeg") || written == QLatin1String("jpg");
    return writeImage(image, target, format.toLatin1(), jpeg ? 100 : -1);
}

QImage GanttPdfExport::priorityImage(int priority)
{
    if (priority < 1 || priority > 8)
        return QImage();
    // The program may ship its own icons; the library draws them when it does not.
    const QImage shipped(QStringLiteral(":/marks/image32/marks/%1.png").arg(priority));
    return shipped.isNull() ? drawnPriorityIcon(priority) : shipped;
}

// One cairo image per priority and export, made in memory, so the PDF holds each icon once.
cairo_surface_t *GanttPdfExport::iconSurface(int priority)
{
    if (cairo_surface_t *cached = m_iconSurfaces.value(priority))
        return cached;
    const QImage image = priorityImage(priority).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return nullptr;
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width(), image.height());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Both are native-endian premultiplied 32-bit pixels; only the row strides may differ.
    cairo_surface_flush(surface);
    unsigned char *data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(data + y * stride, image.constScanLine(y), size_t(image.width()) * 4);
    cairo_surface_mark_dirty(surface);
    m_iconSurfaces.insert(priority, surface);
    return surface;
}

void GanttPdfExport::exportImage(cairo_surface_t *image, const QRectF &rect)
{
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    if (width <= 0 || height <= 0 || rect.isEmpty())
        return;
    cairo_pattern_t *pattern = cairo_pattern_create_for_surface(image);
    if (cairo_pattern_status(pattern) != CAIRO_STATUS_SUCCESS) {
        cairo_pattern_destroy(pattern);
        return;
    }
    // Page space to image space: move to the rectangle's corner, then scale to the pixels.
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, width / rect.width(), height / rect.height());
    cairo_matrix_translate(&matrix, -rect.x(), -rect.y());
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_save(m_context);
    cairo_set_source(m_context, pattern);
    cairo_rectangle(m_context, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_fill(m_context);
    cairo_restore(m_context);
    cairo_pattern_destroy(pattern);
}
