#ifndef VLRIBBON_RIBBONPAGE_H
#define VLRIBBON_RIBBONPAGE_H

#include "vlribbon_export.h"

#include <QIcon>
#include <QList>
#include <QPair>
#include <QStringList>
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

    // Ways to shorten captions, in the order they are tried, as (index, shorter caption): first a
    // last word that ends several captions is dropped, then a first word that starts several; each
    // from the last caption towards the first. A caption keeps at least one word.
    static QList<QPair<int, QString>> captionSteps(const QStringList &captions);
    // Makes the groups fit the page's width: first with narrower margins, then giving small buttons
    // shorter captions step by step; a step that would show another button's caption is skipped.
    void fitCaptions();

signals:
    void titleChanged(const QString &title);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool groupsFit();

    bool m_fitting = false;
    QString m_title;
    QHBoxLayout *m_layout = nullptr;
    QList<RibbonGroup *> m_groups;
};

} // namespace VlRibbon

#endif
