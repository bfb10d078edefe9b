/*
 * Lists the font families that pass the writing system and the filters, and keeps the selected row
 * in step with m_currentFont. A choice in the box travels from currentIndexChanged to
 * currentChanged(), which takes over the family; setCurrentFont() goes the other way, through
 * updateModel() to the row. Every refill ends by selecting a row again, so it can itself change
 * the font when the held family is not in the new list.
 */
#include "vlfontcombobox.h"

#include "qfontfamilydelegate.h"
#include "tableview.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStringListModel>
#include <QWheelEvent>

VLFontComboBox::VLFontComboBox(QWidget *parent)
    : QComboBox(parent)
    , m_currentFont(font())
{
    setEditable(true);
    setModel(new QStringListModel(this));
    auto *list = new TableView(true, this);
    list->setItemDelegate(new QFontFamilyDelegate(this));
    setView(list);
    // This makes the first fill, and it needs the view and its delegate in place, since the
    // writing system is stored in the delegate. currentIndexChanged is connected only afterwards,
    // so selecting the first row here does not alter m_currentFont.
    setWritingSystem(QFontDatabase::Any);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { currentChanged(itemText(index)); });
    connect(qApp, &QGuiApplication::fontDatabaseChanged, this, &VLFontComboBox::updateModel);
    connect(list, &TableView::entered, this, &VLFontComboBox::itemHover);
    connect(list, &TableView::leaveView, this, &VLFontComboBox::leavePupopMenu);
}

VLFontComboBox::~VLFontComboBox() = default;

QFontDatabase::WritingSystem VLFontComboBox::writingSystem() const
{
    auto *delegate = qobject_cast<QFontFamilyDelegate *>(view()->itemDelegate());
    return delegate ? delegate->writingSystem : QFontDatabase::Any;
}

void VLFontComboBox::setWritingSystem(QFontDatabase::WritingSystem system)
{
    if (auto *delegate = qobject_cast<QFontFamilyDelegate *>(view()->itemDelegate()))
        delegate->writingSystem = system;
    updateModel();
}

void VLFontComboBox::setFontFilters(FontFilters filters)
{
    m_filters = filters;
    updateModel();
}

void VLFontComboBox::setCurrentFont(const QFont &font)
{
    if (font == m_currentFont)
        return;
    m_currentFont = font;
    updateModel();
    // If the refill could not keep this font, m_currentFont has changed and the signal has gone
    // out on the way, so it is not sent again.
    if (m_currentFont == font)
        emit currentFontChanged(m_currentFont);
}

void VLFontComboBox::updateModel()
{
    auto *listModel = qobject_cast<QStringListModel *>(model());
    if (!listModel)
        return;
    const QFontDatabase database;
    const QStringList families = database.families(writingSystem());
    // Each pair of flags filters only when exactly one is set. ScalableFonts with NonScalableFonts
    // gives 3, which equals neither, so both kinds pass, just as with no flag.
    const int scalable = m_filters & (ScalableFonts | NonScalableFonts);
    const int spacing = m_filters & (MonospacedFonts | ProportionalFonts);
    // The held family may not be installed; QFontInfo names the one really used in its place.
    const QString resolved = QFontInfo(m_currentFont).family();
    QStringList kept;
    int current = 0;
    for (const QString &family : families) {
        if ((scalable == ScalableFonts || scalable == NonScalableFonts)
            && database.isSmoothlyScalable(family) != (scalable == ScalableFonts))
            continue;
        if ((spacing == MonospacedFonts || spacing == ProportionalFonts)
            && database.isFixedPitch(family) != (spacing == MonospacedFonts))
            continue;
        // A family that several foundries supply is listed with the foundry in brackets, hence the
        // second test. The size of kept before the append is the row this family will get.
        if (family == resolved || family.startsWith(resolved + QLatin1String(" [")))
            current = kept.size();
        kept.append(family);
    }
    {
        // The table popup counts its rows from the model's reset, so the model must announce it;
        // the box itself stays quiet so that the refill is no change of font.
        const QSignalBlocker blocker(this);
        listModel->setStringList(kept);
    }
    if (kept.isEmpty()) {
        if (m_currentFont != QFont()) {
            m_currentFont = QFont();
            emit currentFontChanged(m_currentFont);
        }
        return;
    }
    // The reset has lost the current row. This call is no longer blocked, so currentChanged()
    // hears of it: it ignores the family already held and adopts any other, such as row 0 when the
    // filters removed the held one.
    setCurrentIndex(current);
}

void VLFontComboBox::currentChanged(const QString &text)
{
    if (text == m_currentFont.family())
        return;
    // Only the family is replaced; size, weight and style stay.
    m_currentFont.setFamily(text);
    emit currentFontChanged(m_currentFont);
}

void VLFontComboBox::itemHover(const QModelIndex &index)
{
    emit itemHovered(index.row());
}

void VLFontComboBox::leavePupopMenu()
{
    emit leavePupop();
}

bool VLFontComboBox::event(QEvent *event)
{
    if (event->type() == QEvent::Resize && qobject_cast<TableView *>(view())) {
        QWidget *window = view()->window();
        const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        const int available = screen ? screen->availableGeometry().width() : width() * 5 / 3 + 24;
        // The popup is wider than the box but never wider than the screen's available area: a box
        // of 150 gives 150 * 5 / 3 + 24 = 274.
        window->setFixedWidth(qMin(available, width() * 5 / 3 + 24));
    }
    return QComboBox::event(event);
}

QSize VLFontComboBox::sizeHint() const
{
    QSize size = QComboBox::sizeHint();
    // Fourteen times the width of an "m", so long family names in the list do not widen the box.
    size.setWidth(fontMetrics().horizontalAdvance(QLatin1Char('m')) * 14);
    return size;
}

// Passing over the ribbon must not switch fonts: the wheel works only after a click into the box.
void VLFontComboBox::wheelEvent(QWheelEvent *event)
{
    if (m_wheelAllowed)
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

void VLFontComboBox::focusInEvent(QFocusEvent *event)
{
    m_wheelAllowed = true;
    QComboBox::focusInEvent(event);
}

void VLFontComboBox::leaveEvent(QEvent *event)
{
    m_wheelAllowed = false;
    // A click into a box that still had the focus would bring no focusInEvent, and the wheel would
    // stay off.
    clearFocus();
    QComboBox::leaveEvent(event);
}
