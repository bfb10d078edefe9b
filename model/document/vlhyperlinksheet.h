#ifndef VLHYPERLINKSHEET_H
#define VLHYPERLINKSHEET_H

#include "vlganttmodule_export.h"
#include "vlhyperlink.h"

#include <QList>
#include <QVector>

class QDataStream;
class QDomElement;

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
    // Replaces this sheet's links by new ones (ids from 1, names H1, H2, ...) carrying the
    // given links' targets and texts.
    void assignFrom(QVector<VLHyperlink> &links);
    // The same links, field for field, in the same order.
    bool sameLinks(const VLHyperlinkSheet &other) const;
    void clear();
    void deleteHyperlinkSheet();
    int count() const { return m_links.size(); }
    VLHyperlink *at(int i) const { return i >= 0 && i < m_links.size() ? m_links.at(i) : nullptr; }
    void append(VLHyperlink *link);
    void appendHyperlink(VLHyperlink *link) { append(link); }

    // A new link with the next id after the last one and the name "H<id>".
    VLHyperlink *autoAddHyperlink();
    VLHyperlink *getByID(int id) const;
    VLHyperlink *getByName(const QString &name, bool caseSensitive) const;
    bool isNameExist(int index, const QString &name) const;
    bool reNameHyperlink(int index, const QString &name);
    bool deleteHyperlink(int index);

    // "Hyperlinks" element inside a task element; nothing for an empty sheet.
    void saveTo(QDomElement &task, unsigned int version) const;
    bool parse(const QDomElement &hyperlinks, unsigned int version);

    void write(QDataStream &stream) const;
    void read(QDataStream &stream);

    QList<VLHyperlink *> m_links;
};

#endif
