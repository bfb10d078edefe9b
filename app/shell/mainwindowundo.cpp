#include "mainwindow.h"

#include "actionmanager.h"
#include "galleryitemundo.h"
#include "ganttgraphicsview.h"
#include "officepopupmenu.h"
#include "ribbongallery.h"
#include "ribbongallerygroup.h"
#include "ribbongalleryitem.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "widgetgalleryundo.h"

#include <QAction>

// Undo and redo from the quick-access bar; the drop-down lists the active document's steps,
// newest first, and pressing one undoes it with all newer ones.

void MainWindow::updateUndoOrRedoBtn()
{
    if (m_undoGalleryGroup)
        m_undoGalleryGroup->clear();
    VLDocument *doc = m_activeDoc;
    if (doc && !doc->actionManager.m_undoActions.isEmpty()) {
        const QStringList names = doc->actionManager.undoActionNames();
        const double scale = UnitUtil::dpiScale96();
        if (m_undoGallery) {
            const int height = int(names.size() * 20 * scale);
            m_undoGallery->setBaseSize(int(120 * scale), qMin(height, this->height() - 40));
        }
        if (m_undoGalleryGroup) {
            for (const QString &name : names)
                m_undoGalleryGroup->appendItem(new GalleryItemUndo(name));
        }
    }
    // Undo, Redo and Save follow the steps and the modified flag by their rules.
    updateCommandStates();
}

void MainWindow::undoSlot()
{
    if (!m_activeDoc)
        return;
    ActionManager::Written written;
    m_activeDoc->actionManager.undo(1, &written);
    refreshAfterUndo(written.known ? &written.ids : nullptr);
}

void MainWindow::undoItemPressed(VlRibbon::RibbonGalleryItem *item)
{
    if (!m_activeDoc || !item)
        return;
    ActionManager::Written written;
    m_activeDoc->actionManager.undo(item->getIndex() + 1, &written);
    if (m_undoMenu)
        m_undoMenu->close();
    refreshAfterUndo(written.known ? &written.ids : nullptr);
}

void MainWindow::redoSlot()
{
    if (!m_activeDoc)
        return;
    ActionManager::Written written;
    m_activeDoc->actionManager.redo(&written);
    refreshAfterUndo(written.known ? &written.ids : nullptr);
}

void MainWindow::refreshAfterUndo(const QList<unsigned int> *written)
{
    // The undo took the document's row index along or dropped it.
    updateUIBtnStatus(UiAll);
    if (VLTaskCollection *timeline = getTaskCollection()) {
        timeline->updateAfterExchange(written);
        if (m_ganttView)
            m_ganttView->updateInterfaceUinit();
    }
    updateThemeIndex();
    updateViewPort(true);
}
