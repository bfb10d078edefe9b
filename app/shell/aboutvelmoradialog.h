#ifndef ABOUTVELMORADIALOG_H
#define ABOUTVELMORADIALOG_H

#include "flatdialog.h"

class QLabel;

// The About box: product name, version, release date and the contact addresses.
class AboutVelmoraDialog : public FlatDialog
{
    Q_OBJECT
public:
    explicit AboutVelmoraDialog(QWidget *parent = nullptr);
    ~AboutVelmoraDialog() override;

    QLabel *versionLabel() const { return m_versionLabel; }
    static QString releaseDate() { return QStringLiteral("Nov 19, 2019"); }

private:
    QLabel *m_versionLabel = nullptr;
};

#endif
