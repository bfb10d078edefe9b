/*
 * Lines up groups from the left and fits them to the page's width. Each resize or show runs
 * fitCaptions, which starts again from normal margins, measures with groupsFit, and applies the
 * steps from captionSteps until the groups fit or the steps run out.
 */
#include "ribbonpage.h"

#include "ribbonbutton.h"
#include "ribbongroup.h"

#include <QHBoxLayout>

namespace VlRibbon {

RibbonPage::RibbonPage(const QString &title, QWidget *parent)
    : QWidget(parent), m_title(title)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(2, 0, 2, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
}

void RibbonPage::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(title);
}

RibbonGroup *RibbonPage::addGroup(const QString &title)
{
    return addGroup(QIcon(), title);
}

RibbonGroup *RibbonPage::addGroup(const QIcon &icon, const QString &title)
{
    auto *group = new RibbonGroup(icon, title, this);
    // Goes before the closing stretch, which keeps the groups to the left.
    m_layout->insertWidget(m_layout->count() - 1, group);
    m_groups.append(group);
    return group;
}

// "Insert Row", "Insert Column", "Delete Row" give (2, "Delete"), (0, "Insert"), then (1,
// "Column").
QList<QPair<int, QString>> RibbonPage::captionSteps(const QStringList &captions)
{
    QList<QStringList> words;
    for (const QString &caption : captions)
        words << caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Words are counted in this untouched copy; otherwise "Row" would no longer count as shared
    // once index 2 had lost it.
    const QList<QStringList> whole = words;
    // How many captions of two words or more end (or start) with the word.
    auto sharing = [&whole](bool last, const QString &word) {
        int n = 0;
        for (const QStringList &w : whole)
            n += w.size() > 1 && (last ? w.last() : w.first()) == word;
        return n;
    };
    QList<QPair<int, QString>> steps;
    for (const bool last : {true, false}) {
        for (int i = words.size() - 1; i >= 0; --i) {
            QStringList &w = words[i];
            if (w.size() < 2 || sharing(last, last ? w.last() : w.first()) < 2)
                continue;
            if (last)
                w.removeLast();
            else
                w.removeFirst();
            steps.append({i, w.join(QLatin1Char(' '))});
        }
    }
    return steps;
}

bool RibbonPage::groupsFit()
{
    // Layouts cache their hints, so the groups are refreshed before the page's own layout is
    // measured.
    for (RibbonGroup *group : qAsConst(m_groups))
        group->refreshSizes();
    m_layout->invalidate();
    return m_layout->sizeHint().width() <= width();
}

void RibbonPage::fitCaptions()
{
    // Changing margins and captions below can cause another resize, so nested calls are turned
    // away.
    if (m_fitting)
        return;
    m_fitting = true;
    QList<RibbonButton *> small;
    QStringList captions;
    QList<RibbonButton *> shown;
    for (RibbonGroup *group : qAsConst(m_groups)) {
        for (RibbonButton *button : group->buttons()) {
            if (button->isHidden())
                continue;
            button->setShownCaption(QString());
            // Large buttons are never shortened here, but their captions count when looking for
            // clashes.
            if (button->isLarge() || button->showsCaptionBeside())
                shown << button;
            if (button->showsCaptionBeside()) {
                small << button;
                captions << button->shownCaption();
            }
        }
    }
    // Narrower margins come before any shorter caption.
    for (RibbonGroup *group : qAsConst(m_groups))
        group->setCompact(false);
    if (!groupsFit()) {
        for (RibbonGroup *group : qAsConst(m_groups))
            group->setCompact(true);
    }
    // The step indexes refer to captions and equally to small, as both are filled in pairs.
    const QList<QPair<int, QString>> steps = captionSteps(captions);
    for (const auto &step : steps) {
        if (groupsFit())
            break;
        bool taken = false;
        // If another button already reads "Insert", a step to "Insert" is skipped. A later step
        // for the same button may still apply, and its text has both words dropped.
        for (const RibbonButton *other : qAsConst(shown))
            taken = taken || (other != small.at(step.first) && other->shownCaption() == step.second);
        if (!taken)
            small.at(step.first)->setShownCaption(step.second);
    }
    // The loop can end right after a caption change, so the sizes are refreshed once more.
    groupsFit();
    m_fitting = false;
}

void RibbonPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitCaptions();
}

void RibbonPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitCaptions();
}

} // namespace VlRibbon
