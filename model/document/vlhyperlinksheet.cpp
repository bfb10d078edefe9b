#include "vlhyperlinksheet.h"

VLHyperlinkSheet::VLHyperlinkSheet() = default;

VLHyperlinkSheet::~VLHyperlinkSheet()
{
    clear();
}

void VLHyperlinkSheet::assign(const VLHyperlinkSheet &other)
{
    if (&other == this)
        return;
    clear();
    for (const VLHyperlink *link : other.m_links)
        m_links.append(new VLHyperlink(*link));
}

void VLHyperlinkSheet::clear()
{
    qDeleteAll(m_links);
    m_links.clear();
}

void VLHyperlinkSheet::append(VLHyperlink *link)
{
    if (link)
        m_links.append(link);
}
