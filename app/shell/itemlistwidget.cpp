#include "itemlistwidget.h"

#include "nofocusdelegate.h"
#include "templateitem.h"
#include "unitutil.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}

QPixmap scaledPicture(const QString &path)
{
    QPixmap pixmap(path);
    const double factor = UnitUtil::dpiScale96();
    if (pixmap.isNull() || factor == 1.0 || factor == 2.0)
        return pixmap;
    return pixmap.scaled(pixmap.size() * (factor / 2.0), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

ItemListWidget::ItemListWidget(QWidget *parent)
    : QListWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setResizeMode(QListView::Adjust);
    setIconSize(QSize(px(80), px(60)));
    setSpacing(px(2));
    setWordWrap(true);
    setFrameShape(QFrame::NoFrame);
    setItemDelegate(new NoFocusDelegate(this));
    setViewMode(QListView::IconMode);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    // The document picture is the program's own document icon.
    m_docPixmap = scaledPicture(QStringLiteral(":/backstage/image32/backstage/recentdoc.svg"));
    m_dirPixmap = scaledPicture(QStringLiteral(":/backstage/image32/backstage/1_folder.svg"));
}

ItemListWidget::~ItemListWidget() = default;

int ItemListWidget::dragThreshold()
{
    return px(5);
}

int ItemListWidget::keyCommand(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_X: return CutCommand;
        case Qt::Key_C: return CopyCommand;
        case Qt::Key_V: return PasteCommand;
        case Qt::Key_N: return NewCommand;
        default: return -1;
        }
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (key == Qt::Key_Up)
            return MoveUpCommand;
        if (key == Qt::Key_Down)
            return MoveDownCommand;
        return -1;
    }
    if (mods != Qt::NoModifier)
        return -1;
    switch (key) {
    case Qt::Key_F5: return RefreshCommand;
    case Qt::Key_Return:
    case Qt::Key_Enter: return OpenCommand;
    case Qt::Key_F2: return RenameCommand;
    case Qt::Key_Delete: return DeleteCommand;
    default: return -1;
    }
}

void ItemListWidget::appendItem(TemplateItem *item)
{
    if (!item)
        return;
    auto *listItem = new QListWidgetItem(this);
    listItem->setSizeHint(QSize(px(180), px(180)));
    setItemWidget(listItem, item);
}

void ItemListWidget::appendWidgetItems(const QList<TemplateItem *> &items)
{
    for (TemplateItem *item : items)
        appendItem(item);
}

void ItemListWidget::appendItems(const QList<QListWidgetItem *> &items)
{
    for (QListWidgetItem *item : items)
        addItem(item);
}

void ItemListWidget::setListMode(ItemMode mode)
{
    if (mode == ListItems) {
        setViewMode(QListView::ListMode);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setIconSize(QSize(px(16), px(16)));
        setSpacing(px(1));
    } else {
        setViewMode(QListView::IconMode);
        setSelectionBehavior(QAbstractItemView::SelectItems);
        setIconSize(QSize(px(80), px(60)));
        setSpacing(px(2));
    }
}

void ItemListWidget::setCurrentItemSend(QListWidgetItem *item, bool send)
{
    Q_UNUSED(send)
    setCurrentItem(item);
}

void ItemListWidget::setCurrentRowSend(int row, bool send)
{
    Q_UNUSED(send)
    setCurrentRow(row);
}

QPixmap ItemListWidget::dragPixmap(const QListWidgetItem *item) const
{
    const QString suffix = item ? QFileInfo(item->text()).suffix().toLower() : QString();
    const bool document = suffix == QLatin1String("vlpx") || suffix == QLatin1String("vlnx")
                          || suffix == QLatin1String("pdf") || suffix == QLatin1String("pptx");
    return document ? m_docPixmap : m_dirPixmap;
}

void ItemListWidget::closeEdit()
{
    QListWidgetItem *item = m_editItem;
    m_editItem = nullptr;
    if (isPersistentEditorOpen(item))
        closePersistentEditor(item);
    emit closeItemEdit(item);
}

void ItemListWidget::mousePressEvent(QMouseEvent *event)
{
    if (m_editItem && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
        closeEdit();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        if (QListWidgetItem *item = itemAt(event->pos())) {
            m_pressRow = row(item);
            m_pressPos = event->pos();
            m_movePos = event->pos();
            m_pressed = true;
        }
    } else if (event->button() == Qt::RightButton) {
        m_pressRow = -1;
    }
    QListWidget::mousePressEvent(event);
}

void ItemListWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_pressed) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    if (!m_dragging) {
        if ((event->pos() - m_pressPos).manhattanLength() < dragThreshold()) {
            QListWidget::mouseMoveEvent(event);
            return;
        }
        m_dragging = true;
        m_moveCount = 0;
        emit firstMoved();
    }
    ++m_moveCount;
    m_movePos = event->pos();
    viewport()->update();
}

void ItemListWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const bool dragged = m_dragging;
    if (event->button() == Qt::LeftButton) {
        QListWidgetItem *target = itemAt(event->pos());
        if (!dragged)
            QListWidget::mouseReleaseEvent(event);
        if (dragged && target)
            emit movedItem(item(m_pressRow), target);
        if (!target)
            setCurrentRow(-1);
    } else {
        QListWidget::mouseReleaseEvent(event);
    }
    m_pressed = false;
    m_dragging = false;
    m_moveCount = -1;
    m_pressRow = -1;
    viewport()->update();
}

void ItemListWidget::moveCurrent(int step)
{
    const int rows = count();
    if (rows == 0)
        return;
    const int current = currentRow();
    if (current < 0)
        setCurrentRow(step < 0 ? rows - 1 : 0);
    else
        setCurrentRow(qBound(0, current + step, rows - 1));
}

void ItemListWidget::keyPressEvent(QKeyEvent *event)
{
    bool handled = false;
    const bool withControl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Delete:
        if (currentItem()) {
            emit deleteItem();
            handled = true;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_editItem) {
            closeEdit();
            handled = true;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (!withControl) {
            moveCurrent(-1);
            handled = true;
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (!withControl) {
            moveCurrent(1);
            handled = true;
        }
        break;
    case Qt::Key_Home:
        if (!withControl && count() > 0) {
            setCurrentRow(0);
            handled = true;
        }
        break;
    case Qt::Key_End:
        if (!withControl && count() > 0) {
            setCurrentRow(count() - 1);
            handled = true;
        }
        break;
    default: break;
    }
    const int code = keyCommand(event->key(), event->modifiers());
    if (code >= 0) {
        emit keyPress(unsigned(code));
        handled = true;
    }
    event->setAccepted(handled);
}

void ItemListWidget::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    if (currentRow() >= 0)
        setCurrentRow(currentRow());
}

void ItemListWidget::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    if (!m_dragging || !m_showDragPixmap)
        return;
    const QPixmap pixmap = dragPixmap(item(m_pressRow));
    if (pixmap.isNull())
        return;
    QPainter painter(viewport());
    painter.drawPixmap(m_movePos - QPoint(pixmap.width() / 2, pixmap.height() / 2), pixmap);
}
