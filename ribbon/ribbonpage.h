#ifndef VLRIBBON_RIBBONPAGE_H
#define VLRIBBON_RIBBONPAGE_H

#include "vlribbon_export.h"

#include <QIcon>
#include <QWidget>

class QHBoxLayout;

namespace VlRibbon {

class RibbonGroup;

// One tab of the ribbon: its groups side by side, left-aligned.
class VLRIBBON_EXPORT RibbonPage : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonPage(const QString &title, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    RibbonGroup *addGroup(const QString &title);
    RibbonGroup *addGroup(const QIcon &icon, const QString &title);
    int groupCount() const { return m_groups.size(); }
    RibbonGroup *getGroup(int index) const { return m_groups.value(index); }

signals:
    void titleChanged(const QString &title);

private:
    QString m_title;
    QHBoxLayout *m_layout = nullptr;
    QList<RibbonGroup *> m_groups;
};

} // namespace VlRibbon

#endif
