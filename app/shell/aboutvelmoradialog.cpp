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
    return int(value * UnitUtil::dpiScale96());
}

// A link label for an address the program is willing to open; plain text otherwise.
QLabel *addressLabel(const QString &address, QWidget *parent)
{
    auto *label = new QLabel(parent);
    const QUrl url(address, QUrl::StrictMode);
    if (!address.isEmpty() && MainWindow::isOpenableAddress(url)) {
        const QString shown = url.scheme() == QLatin1String("mailto") ? url.path() : address;
        label->setTextFormat(Qt::RichText);
        label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                                                    shown.toHtmlEscaped()));
        label->setOpenExternalLinks(false);
        QObject::connect(label, &QLabel::linkActivated, label, [](const QString &link) {
            MainWindow::openUrl(QUrl(link, QUrl::StrictMode));
        });
    } else {
        label->setTextFormat(Qt::PlainText);
        label->setText(QObject::tr("Not configured"));
    }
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
    auto *homeCaption = new QLabel(tr("Product Home:"), this);
    homeCaption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    contact->addWidget(homeCaption, 0, 0);
    QLabel *home = addressLabel(MainWindow::s_helpAddresses.value(3), this);
    home->setObjectName(QStringLiteral("LinkLabel"));
    contact->addWidget(home, 0, 1);
    auto *mailCaption = new QLabel(tr("Support Email:"), this);
    mailCaption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    contact->addWidget(mailCaption, 1, 0);
    contact->addWidget(addressLabel(MainWindow::s_helpAddresses.value(4), this), 1, 1);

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
    layout->setContentsMargins(9, px(105), 9, 9);
    layout->setSpacing(6);
    layout->addWidget(m_versionLabel);
    layout->addSpacing(6);
    layout->addLayout(contact);
    layout->addSpacing(6);
    layout->addLayout(bottom);
    layout->addSpacing(6);
    layout->addWidget(notice);
}

AboutVelmoraDialog::~AboutVelmoraDialog() = default;
