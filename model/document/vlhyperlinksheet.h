#ifndef VLHYPERLINKSHEET_H
#define VLHYPERLINKSHEET_H

#include "vlganttmodule_export.h"
#include "vlhyperlink.h"

#include <QList>

// The hyperlinks of one task, in display order; the sheet owns its links.
class VLGANTTMODULE_EXPORT VLHyperlinkSheet
{
public:
    VLHyperlinkSheet();
    ~VLHyperlinkSheet();
    VLHyperlinkSheet(const VLHyperlinkSheet &) = delete;
    VLHyperlinkSheet &operator=(const VLHyperlinkSheet &) = delete;

    // Replaces this sheet's links by deep copies of the other sheet's.
    void assign(const VLHyperlinkSheet &other);
    void clear();
    int count() const { return m_links.size(); }
    VLHyperlink *at(int i) const { return i >= 0 && i < m_links.size() ? m_links.at(i) : nullptr; }
    void append(VLHyperlink *link);

    QList<VLHyperlink *> m_links;
};

#endif
