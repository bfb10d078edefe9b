/*
 * Builds the whole About box in the constructor, at a fixed size. The banner is placed by hand and
 * the rest goes into a vertical layout whose top margin keeps clear of it. The contact addresses
 * come from MainWindow::configuredHelpAddress() and pass through addressLabel(), which returns
 * null for one that is not to be shown, so the contact block can have two lines, one or none. A
 * click on a link goes back to MainWindow::openUrl().
 */
#include "aboutvelmoradialog.h"

#include "mainwindow.h"
#include "unitutil.h"
#include "vlversion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
int px(double value)
{
    // The fraction is cut off, not rounded: at a scale of 1.25, px(23) is 28.75 and gives 28.
    return int(value * UnitUtil::dpiScale96());
}

// A link label for an address the settings name and the program is willing to open; null for
// none, so that the dialog shows no line for an address nobody set.
QLabel *addressLabel(const QUrl &url, QWidget *parent)
{
    if (url.isEmpty() || !MainWindow::isOpenableAddress(url))
        return nullptr;
    auto *label = new QLabel(parent);
    // A mailto address shows only its path, which is the bare mail address without the scheme.
    const QString shown = url.scheme() == QLatin1String("mailto") ? url.path() : url.toDisplayString();
    label->setTextFormat(Qt::RichText);
    // Both parts are escaped, since a & or a quote in the address would otherwise break the
    // markup.
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(QString::fromUtf8(url.toEncoded()).toHtmlEscaped(),
                                                                shown.toHtmlEscaped()));
    // QLabel emits linkActivated only while it does not open links itself, and the connection
    // below depends on that signal.
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString &link) { MainWindow::openUrl(QUrl(link, QUrl::StrictMode)); });
    return label;
}
} // namespace

AboutVelmoraDialog::AboutVelmoraDialog(QWidget *parent)
    : FlatDialog(parent)
{
    setWindowTitle(tr("About Velmora Project"));
    setWindowIcon(QPixmap(QStringLiteral(":/skin/image32/desktop.svg")));
    setFixedSize(px(562), px(408));

    auto *banner = new QLabel(this);
    banner->setFixedSize(px(560), px(70));
    banner->move(1, px(24));
    banner->setAlignment(Qt::AlignCenter);
    banner->setTextFormat(Qt::PlainText);
    banner->setText(tr("Velmora Project"));
    banner->setStyleSheet(QStringLiteral("background: #5b6379; color: #ffffff; font-size: 20pt;"));

    m_versionLabel = new QLabel(this);
    m_versionLabel->setTextFormat(Qt::PlainText);
    m_versionLabel->setText(QStringLiteral("%1%2%3%4").arg(tr("Version: "), VLVersion().toString() + QLatin1Char(' '),
                                                           tr("Release Date: "), releaseDate()));

    auto *contact = new QGridLayout;
    contact->setContentsMargins(0, 0, 0, 0);
    contact->setHorizontalSpacing(4);
    contact->setVerticalSpacing(12);
    // Only the addresses the settings name: the program's own help pages are no product home.
    const struct {
        QString caption;
        int index;
        // 3 and 4 are what helpAddressIndex() gives for HomePage and ContactUs.
        const char *name;
    } rows[] = {{tr("Product Home:"), 3, "LinkLabel"}, {tr("Support Email:"), 4, "SupportLabel"}};
    int line = 0;
    for (const auto &row : rows) {
        QLabel *link = addressLabel(MainWindow::configuredHelpAddress(row.index), this);
        if (!link)
            continue;
        link->setObjectName(QLatin1String(row.name));
        auto *caption = new QLabel(row.caption, this);
        caption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        contact->addWidget(caption, line, 0);
        contact->addWidget(link, line, 1);
        ++line;
    }

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Copyright (C) Velmora. All rights reserved."), this));
    bottom->addStretch();
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setFocusPolicy(Qt::NoFocus);
    ok->setMinimumSize(px(80), px(23));
    ok->setMaximumSize(px(80), px(23));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(ok);

    auto *notice = new QLabel(tr("This program is protected by copyright law. Reproducing or distributing it, or any "
                                 "part of it, without permission is not allowed."),
                              this);
    notice->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    // At a scale of 1 the banner ends at 24 + 70 = 94, so a margin of 105 starts the text 11
    // pixels below it.
    layout->setContentsMargins(9, px(105), 9, 9);
    layout->setSpacing(6);
    layout->addWidget(m_versionLabel);
    layout->addSpacing(6);
    if (line > 0) {
        layout->addLayout(contact);
        layout->addSpacing(6);
    } else {
        // A layout that was never added to another has no parent to free it.
        delete contact;
    }
    layout->addLayout(bottom);
    layout->addSpacing(6);
    layout->addWidget(notice);
}

AboutVelmoraDialog::~AboutVelmoraDialog() = default;
