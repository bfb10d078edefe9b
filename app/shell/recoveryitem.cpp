/*
 * Builds one row from a file path, with a fixed icon on the left and a two-line text on the right,
 * and turns mouse presses and releases into signals for whoever holds the rows. The file's details
 * are read once, in the constructor, so a later change on disk does not show.
 */
#include "recoveryitem.h"

#include "imagepath.h"
#include "pixlabel.h"
#include "unitutil.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>

RecoveryItem::RecoveryItem(const QString &path, QWidget *parent)
    : QWidget(parent)
    , m_filePath(path)
{
    const double scale = UnitUtil::dpiScale96();
    auto *icon = new PixLabel(this);
    icon->setMinimumSize(int(32 * scale), int(50 * scale));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPixmap pixmap(scaledImagePath(QStringLiteral(":/backstage/image32/backstage/1_recent.svg")));
    icon->setPixmap(pixmap, int(32 * scale), int(32 * scale));
    m_textLabel = new QLabel(this);
    m_textLabel->setMinimumSize(int(120 * scale), int(54 * scale));
    m_textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_textLabel->setWordWrap(true);
    m_textLabel->setAlignment(Qt::AlignTop);
    m_textLabel->setScaledContents(true);
    // Plain text keeps a file name that contains markup characters from being rendered as rich
    // text.
    m_textLabel->setTextFormat(Qt::PlainText);
    const QFileInfo info(path);
    // The two-argument arg() fills both places in one pass, so a "%2" inside a file name stays as
    // it is. Only the last suffix is dropped: "plan.v2.bak" shows as "plan.v2". A file that does
    // not exist has no valid time, which leaves the second line empty.
    const QString text = QStringLiteral("%1\n%2").arg(info.completeBaseName(),
                                                      info.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    m_textLabel->setText(text);
    setToolTip(text);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(icon);
    layout->addWidget(m_textLabel);
}

RecoveryItem::~RecoveryItem() = default;

QString RecoveryItem::text() const
{
    return m_textLabel->text();
}

void RecoveryItem::mousePressEvent(QMouseEvent *event)
{
    // The signal carries this row, so one slot can serve several rows and tell which was pressed.
    emit itemPressed(this);
    QWidget::mousePressEvent(event);
}

void RecoveryItem::mouseReleaseEvent(QMouseEvent *event)
{
    emit itemReleased();
    QWidget::mouseReleaseEvent(event);
}

void RecoveryItem::enterEvent(QEvent *event)
{
    update();
    QWidget::enterEvent(event);
}

void RecoveryItem::leaveEvent(QEvent *event)
{
    update();
    QWidget::leaveEvent(event);
}
