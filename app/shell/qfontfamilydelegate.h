#ifndef QFONTFAMILYDELEGATE_H
#define QFONTFAMILYDELEGATE_H

#include <QAbstractItemDelegate>
#include <QFontDatabase>
#include <QIcon>

// Paints a font-family row in its own face with a scalable or bitmap mark and, for a family
// that does not cover Latin, a sample of its own script. The text pen follows the ribbon theme.
class QFontFamilyDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    explicit QFontFamilyDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The script a family is shown in; Any when it covers none in particular.
    static QFontDatabase::WritingSystem writingSystemForFont(const QFont &font, bool *hasLatin);
    static QColor textColor();

    QFontDatabase::WritingSystem writingSystem = QFontDatabase::Any;

private:
    QIcon m_truetype;
    QIcon m_bitmap;
};

#endif
