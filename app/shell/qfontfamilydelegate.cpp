/*
 * Draws a font list row: a type icon, the family name and, for some families, a script sample.
 * paint() asks writingSystemForFont() which script to sample and whether the family has Latin,
 * then places the parts in turn by shrinking one rectangle from the leading side. sizeHint()
 * shares enlarged() with it, so row and text sizes stay in step.
 */
#include "qfontfamilydelegate.h"

#include "officestyle.h"

#include <QApplication>
#include <QLocale>
#include <QPainter>

namespace {
QFont enlarged(const QStyleOptionViewItem &option)
{
    QFont font(option.font);
    // QFontInfo gives a point size even for a font set in pixels, where pointSize() is -1. Integer
    // maths rounds down: 9 becomes 13.
    font.setPointSize(QFontInfo(font).pointSize() * 3 / 2);
    return font;
}

// The locale's script, as the database names it, for preferring it over the family's others.
QFontDatabase::WritingSystem localeWritingSystem()
{
    switch (QLocale::system().script()) {
    case QLocale::SimplifiedHanScript: return QFontDatabase::SimplifiedChinese;
    case QLocale::TraditionalHanScript: return QFontDatabase::TraditionalChinese;
    case QLocale::JapaneseScript: return QFontDatabase::Japanese;
    case QLocale::KoreanScript: return QFontDatabase::Korean;
    case QLocale::CyrillicScript: return QFontDatabase::Cyrillic;
    case QLocale::GreekScript: return QFontDatabase::Greek;
    case QLocale::ArabicScript: return QFontDatabase::Arabic;
    case QLocale::HebrewScript: return QFontDatabase::Hebrew;
    case QLocale::ThaiScript: return QFontDatabase::Thai;
    // Any is not in a family's list, so the locale then has no say in writingSystemForFont().
    default: return QFontDatabase::Any;
    }
}
} // namespace

QFontFamilyDelegate::QFontFamilyDelegate(QObject *parent)
    : QAbstractItemDelegate(parent)
    , m_truetype(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fonttruetype-16.png"))
    , m_bitmap(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fontbitmap-16.png"))
{
}

QColor QFontFamilyDelegate::textColor()
{
    return QColor(VlRibbon::OfficeStyle::s_isOffice2013Dark ? "#e4e4e4" : "#3c3c3c");
}

// Picks the script to sample, or Any when the name alone will do. Latin is reported through
// hasLatin and is no candidate itself.
QFontDatabase::WritingSystem QFontFamilyDelegate::writingSystemForFont(const QFont &font, bool *hasLatin)
{
    QList<QFontDatabase::WritingSystem> systems = QFontDatabase().writingSystems(font.family());
    systems.removeAll(QFontDatabase::Vietnamese);
    *hasLatin = systems.removeAll(QFontDatabase::Latin) > 0;
    if (systems.isEmpty())
        return QFontDatabase::Any;
    const QFontDatabase::WritingSystem local = localeWritingSystem();
    if (systems.contains(local))
        return local;
    // Either Han form stands in for the other before the count rules apply.
    if (local == QFontDatabase::TraditionalChinese && systems.contains(QFontDatabase::SimplifiedChinese))
        return QFontDatabase::SimplifiedChinese;
    if (local == QFontDatabase::SimplifiedChinese && systems.contains(QFontDatabase::TraditionalChinese))
        return QFontDatabase::TraditionalChinese;
    const QFontDatabase::WritingSystem last = systems.last();
    // A family listing many scripts is a broad font: its name is sample enough.
    if (!*hasLatin && systems.count() <= 2)
        return last;
    // Relies on enum order, which puts Greek before Cyrillic: Latin with Thai gives Thai, but
    // Latin with Greek gives Any unless the locale is Greek.
    if (systems.count() == 1 && last > QFontDatabase::Cyrillic)
        return last;
    return QFontDatabase::Any;
}

void QFontFamilyDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFont fontA = enlarged(option);
    QFont fontB = fontA;
    fontB.setFamily(text);
    bool hasLatin = false;
    QFontDatabase::WritingSystem system = writingSystemForFont(fontB, &hasLatin);
    const QFont oldFont = painter->font();
    // Without Latin the family may lack the letters of its own name, so the view's font draws it.
    painter->setFont(hasLatin ? fontB : fontA);
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) {
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(option.palette.highlight());
        painter->drawRect(option.rect);
        painter->setPen(QPen(option.palette.highlightedText(), 0));
    }
    const QIcon &icon = QFontDatabase().isSmoothlyScalable(text) ? m_truetype : m_bitmap;
    QRect r = option.rect;
    const QSize actual = icon.actualSize(QSize(r.height(), r.height()));
    icon.paint(painter, r, Qt::AlignLeft | Qt::AlignVCenter);
    if (option.direction == Qt::RightToLeft)
        r.setRight(r.right() - actual.width() - 4);
    else
        r.setLeft(r.left() + actual.width() + 4);
    painter->setPen(textColor());
    const QFontMetrics metrics(painter->font());
    // A face too tall for the row gets an explicit baseline, centred by its inked bounds: row
    // height 20 and ink height 16 put it 18 below the top.
    if (metrics.ascent() > r.height()) {
        const QRect tight = metrics.tightBoundingRect(text);
        painter->drawText(r.x(), r.y() + (r.height() + tight.height()) / 2, text);
    } else {
        painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, text);
    }
    if (writingSystem != QFontDatabase::Any)
        system = writingSystem;
    if (system != QFontDatabase::Any) {
        // metrics still belongs to the font that drew the name, so the sample starts two spaces
        // after it.
        const int w = metrics.horizontalAdvance(text + QLatin1String("  "));
        painter->setFont(fontB);
        const QString sample = QFontDatabase::writingSystemSample(system);
        if (option.direction == Qt::RightToLeft)
            r.setRight(r.right() - w);
        else
            r.setLeft(r.left() + w);
        painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, sample);
    }
    painter->setFont(oldFont);
    if (selected)
        painter->restore();
}

QSize QFontFamilyDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Row height follows the enlarged view font, whatever the family; paint() handles taller faces
    // itself.
    const QFontMetrics metrics(enlarged(option));
    return QSize(metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()), metrics.height());
}
