/*
 * Shows one open document as a tab and turns mouse input into signals. A press on an unchecked tab
 * emits checkMdiBtn and the close button emits delMdiBtn; switching or closing the document is
 * left to the receiver. The checked flag picks the background and decides whether hovering has an
 * effect. Colours are written into style sheets as text, so after a theme change a tab keeps its
 * old background until its state is set again.
 */
#include "mdibutton.h"

#include "imagepath.h"
#include "officestyle.h"
#include "pixlabel.h"
#include "unitutil.h"
#include "vldocument.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace {
bool dark()
{
    return VlRibbon::OfficeStyle::s_isOffice2013Dark;
}

int px(double size)
{
    // Truncates rather than rounds: at a scale of 1.25, 15 gives 18.75 and so 18.
    return int(size * UnitUtil::dpiScale96());
}

QColor captionColour()
{
    return QColor(dark() ? QStringLiteral("#e4e4e4") : QStringLiteral("#3c3c3c"));
}

QString checkedColour()
{
    return dark() ? QStringLiteral("#3c3c3c") : QStringLiteral("#afbedf");
}

QString uncheckedColour()
{
    return dark() ? QStringLiteral("#4f4d4d") : QStringLiteral("#ffffff");
}

QString hoverColour()
{
    return dark() ? QStringLiteral("#464646") : QStringLiteral("#d8e1f2");
}

QString closeStyle(const QString &colour)
{
    // The button needs a sheet of its own because the tab's QFrame rule does not match a
    // QToolButton.
    return QStringLiteral("QToolButton{font-family: Microsoft YaHei UI; background-color: %1;}").arg(colour);
}
} // namespace

MdiButton::MdiButton(VLDocument *doc, QWidget *parent)
    : QFrame(parent)
    , m_document(doc)
{
    // Without a document the tab stays empty and its child pointers stay null, which is why later
    // methods test them.
    if (!doc)
        return;
    setAutoFillBackground(true);
    setMaximumWidth(px(240));
    setMinimumHeight(px(24));
    m_iconLabel = new PixLabel(this);
    QPixmap picture(scaledImagePath(QStringLiteral(":/dock/image32/dock/6_doc.svg")));
    m_iconLabel->setPixmap(picture, px(16), px(16));
    m_iconLabel->setFixedSize(px(16), px(16));
    m_iconLabel->setObjectName(QStringLiteral(":/dock/image32/dock/6_doc.svg-PixLabel"));
    m_nameLabel = new PixLabel(this);
    m_nameLabel->setAutoFillBackground(true);
    m_nameLabel->setObjectName(tr("textLabel"));
    m_nameLabel->setMinimumHeight(px(22));
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_nameLabel->setMargin(0);
    m_closeButton = new QToolButton(this);
    m_closeButton->setAutoRaise(true);
    m_closeButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_closeButton->setFixedSize(px(15), px(15));
    // An SVG icon lists no sizes: whether the picture is there is asked of the file.
    const QString close = scaledImagePath(QStringLiteral(":/backstage/image32/backstage/1_close.svg"));
    if (QFile::exists(close))
        m_closeButton->setIcon(QIcon(close));
    else
        m_closeButton->setText(QStringLiteral("\u00d7"));
    m_closeButton->setToolTip(tr("Close document"));
    m_closeButton->setObjectName(QStringLiteral(":/backstage/image32/backstage/1_close.svg"));
    m_closeButton->setStyleSheet(closeStyle(checkedColour()));
    connect(m_closeButton, &QToolButton::clicked, this, &MdiButton::emitDelete);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addSpacing(px(6));
    layout->addWidget(m_iconLabel);
    layout->addSpacing(px(3));
    layout->addWidget(m_nameLabel);
    layout->addSpacing(px(6));
    layout->addWidget(m_closeButton);
    layout->addSpacing(px(14));
    // Must come after the name label is created, or the caption would be dropped.
    setText(doc->fileName, doc->filePath);
}

MdiButton::~MdiButton() = default;

void MdiButton::setText(const QString &name, const QString &path)
{
    setToolTip(path.isEmpty() ? name : path);
    // A name of 22 characters stays whole; one of 23 is cut to 18 plus the dots, 21 in all.
    if (m_nameLabel)
        m_nameLabel->setText(name.size() > 22 ? tr("%1...").arg(name.left(18)) : name);
}

QString MdiButton::caption() const
{
    // Gives the text as shown, possibly shortened, so it does not identify a document.
    return m_nameLabel ? m_nameLabel->text() : QString();
}

void MdiButton::setFrameColour(const QString &colour)
{
    // Replaces the whole previous sheet of the tab.
    setStyleSheet(QStringLiteral("QFrame{background-color: %1}").arg(colour));
}

void MdiButton::setChecked(bool checked)
{
    // Emits nothing, so the strip can set the state without setting off another switch.
    m_checked = checked;
    const QString colour = checked ? checkedColour() : uncheckedColour();
    setFrameColour(colour);
    if (m_closeButton)
        m_closeButton->setStyleSheet(closeStyle(colour));
    setMdiPalette(captionColour());
    update();
}

void MdiButton::setMdiPalette(const QColor &color)
{
    if (!m_nameLabel)
        return;
    // Changes one role in a copy of the palette, which keeps the label's other colours.
    QPalette palette = m_nameLabel->palette();
    palette.setBrush(QPalette::All, QPalette::WindowText, color);
    m_nameLabel->setPalette(palette);
}

void MdiButton::emitDelete()
{
    emit delMdiBtn(this);
}

void MdiButton::mousePressEvent(QMouseEvent *)
{
    if (!m_checked) {
        // The flag is set before the signal, so a further press on this tab emits nothing. The
        // close button takes the new colour when MdiTitle::buttonChecked answers with setChecked.
        m_checked = true;
        setFrameColour(checkedColour());
        setMdiPalette(captionColour());
        emit checkMdiBtn(this);
    }
    update();
}

void MdiButton::enterEvent(QEvent *event)
{
    if (!m_checked)
        setFrameColour(hoverColour());
    QFrame::enterEvent(event);
}

void MdiButton::leaveEvent(QEvent *event)
{
    // A tab checked while the mouse was over it keeps its checked colour when the mouse leaves.
    if (!m_checked)
        setFrameColour(uncheckedColour());
    QFrame::leaveEvent(event);
}

void MdiButton::paintEvent(QPaintEvent *event)
{
    if (m_checked) {
        // The painter lives only in this block: it must end before QFrame paints the same widget.
        // The layout's margin of 1 keeps the children off both edge lines.
        QPainter p(this);
        p.setPen(QColor(dark() ? QStringLiteral("#605f5f") : QStringLiteral("#bebebe")));
        p.drawLine(0, 0, 0, height());
        p.drawLine(width() - 1, 0, width() - 1, height());
    }
    QFrame::paintEvent(event);
}
