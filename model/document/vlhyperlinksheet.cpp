/*
 * Holds a task's links as heap objects behind raw pointers and carries them to and from XML and a
 * binary stream. Lookups hand out the stored pointers, which stay owned by the list and die with
 * their link. XML is matched by tag, so fields may be absent, while the stream has no tags and
 * depends on reader and writer using the same order. Loading differs too: XML parsing adds to
 * whatever is present, whereas a stream read fills an empty list or overwrites one of equal size.
 */
#include "vlhyperlinksheet.h"

#include "quarkmanager.h"

#include <QDataStream>
#include <QDomDocument>
#include <QDomElement>

VLHyperlinkSheet::VLHyperlinkSheet() = default;

VLHyperlinkSheet::~VLHyperlinkSheet()
{
    clear();
}

void VLHyperlinkSheet::assign(const VLHyperlinkSheet &other)
{
    // Without this check, clearing would delete the very links about to be copied.
    if (&other == this)
        return;
    clear();
    for (const VLHyperlink *link : other.m_links)
        m_links.append(new VLHyperlink(*link));
}

bool VLHyperlinkSheet::sameLinks(const VLHyperlinkSheet &other) const
{
    // Equal sizes also make every index of this list valid in the other.
    if (other.m_links.size() != m_links.size())
        return false;
    for (int i = 0; i < m_links.size(); ++i) {
        const VLHyperlink *a = m_links.at(i);
        const VLHyperlink *b = other.m_links.at(i);
        if (a->id != b->id || a->type != b->type || a->isDefault != b->isDefault || a->name != b->name
            || a->description != b->description || a->address != b->address || a->subAddress != b->subAddress
            || a->relatAddress != b->relatAddress || a->extraInfo != b->extraInfo)
            return false;
    }
    return true;
}

// Since the list is emptied first, numbering restarts at 1; ids and names in the given links are
// ignored.
void VLHyperlinkSheet::assignFrom(QVector<VLHyperlink> &links)
{
    clear();
    for (const VLHyperlink &from : qAsConst(links)) {
        VLHyperlink *link = autoAddHyperlink();
        link->description = from.description;
        link->address = from.address;
        link->subAddress = from.subAddress;
        link->extraInfo = from.extraInfo;
        link->isDefault = from.isDefault;
        link->type = from.type;
    }
}

void VLHyperlinkSheet::clear()
{
    // Deletes the objects but leaves their pointers in the list, so the clear() after it is needed
    // to avoid a second delete later.
    qDeleteAll(m_links);
    m_links.clear();
}

void VLHyperlinkSheet::deleteHyperlinkSheet()
{
    // Each pointer leaves the list before its link is deleted. The sheet object itself survives,
    // empty and usable.
    while (!m_links.isEmpty())
        delete m_links.takeFirst();
}

// Takes ownership, so the link must come from new and not be deleted elsewhere. Null is ignored;
// id and name are stored unchecked.
void VLHyperlinkSheet::append(VLHyperlink *link)
{
    if (link)
        m_links.append(link);
}

VLHyperlink *VLHyperlinkSheet::autoAddHyperlink()
{
    auto *link = new VLHyperlink;
    // Counts on from the last link, not from the list's size: ids 1, 2, 5 give 6 and the name
    // "H6".
    link->id = m_links.isEmpty() ? 1 : m_links.last()->id + 1;
    link->name = QStringLiteral("%1%2").arg(QStringLiteral("H")).arg(link->id);
    m_links.append(link);
    return link;
}

// The first match in list order wins if ids repeat; null means none was found.
VLHyperlink *VLHyperlinkSheet::getByID(int id) const
{
    for (VLHyperlink *link : m_links) {
        if (link->id == id)
            return link;
    }
    return nullptr;
}

VLHyperlink *VLHyperlinkSheet::getByName(const QString &name, bool caseSensitive) const
{
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (VLHyperlink *link : m_links) {
        if (link->name.compare(name, cs) == 0)
            return link;
    }
    return nullptr;
}

// The link at index is left out, so a link doesn't clash with its own name. An index of -1 leaves
// out nothing and tests the whole list. Case counts here.
bool VLHyperlinkSheet::isNameExist(int index, const QString &name) const
{
    for (int i = 0; i < m_links.size(); ++i) {
        if (i != index && m_links.at(i)->name == name)
            return true;
    }
    return false;
}

bool VLHyperlinkSheet::reNameHyperlink(int index, const QString &name)
{
    // False means the name is taken by another link; at() gives null for an index outside the
    // list, and then nothing is renamed.
    if (isNameExist(index, name))
        return false;
    if (VLHyperlink *link = at(index))
        link->name = name;
    return true;
}

bool VLHyperlinkSheet::deleteHyperlink(int index)
{
    if (index < 0 || index >= m_links.size())
        return false;
    // Later links move down by one, so indexes held past this one shift, and pointers to the
    // deleted link become invalid.
    delete m_links.takeAt(index);
    return true;
}

namespace {
void appendText(QDomElement &parent, const char *tag, const QString &text)
{
    // Leaving out empty text loses nothing: a missing child leaves the field empty when parsed.
    if (text.isEmpty())
        return;
    QDomElement child = parent.ownerDocument().createElement(QLatin1String(tag));
    child.setAttribute(QStringLiteral("V"), text);
    parent.appendChild(child);
}

void saveLink(QDomElement &list, const VLHyperlink &link)
{
    QDomElement element = list.ownerDocument().createElement(QStringLiteral("Hyperlink"));
    if (!link.name.isEmpty())
        element.setAttribute(QStringLiteral("Name"), link.name);
    element.setAttribute(QStringLiteral("ID"), QString::number(link.id));
    element.setAttribute(QStringLiteral("Type"), QString::number(link.type));
    appendText(element, "Address", link.address);
    appendText(element, "SubAddress", link.subAddress);
    appendText(element, "RelatAddress", link.relatAddress);
    appendText(element, "Description", link.description);
    appendText(element, "ExtraInfo", link.extraInfo);
    // Written only when set, because a new link starts with isDefault false.
    if (link.isDefault)
        appendText(element, "Default", QStringLiteral("1"));
    list.appendChild(element);
}

// Unknown tags are skipped, and a repeated tag overwrites the earlier value.
void parseLinkChild(VLHyperlink &link, const QDomElement &child)
{
    const QString value = child.attribute(QStringLiteral("V"));
    switch (QuarkManager::quarkFromString(child.tagName())) {
    case QkDescription: link.description = value; break;
    case QkAddress: link.address = value; break;
    case QkSubAddress: link.subAddress = value; break;
    case QkRelatAddress: link.relatAddress = value; break;
    case QkExtraInfo: link.extraInfo = value; break;
    case QkDefault:
        // Saving writes "1"; "true" in any letter case is accepted as well, and any other value
        // reads as false.
        link.isDefault = value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
                         || value == QLatin1String("1");
        break;
    default: break;
    }
}

VLHyperlink *parseLink(const QDomElement &element)
{
    auto *link = new VLHyperlink;
    link->name = element.attribute(QStringLiteral("Name"));
    // toInt() gives 0 when the attribute is missing or not a number.
    link->id = element.attribute(QStringLiteral("ID")).toInt();
    link->type = element.attribute(QStringLiteral("Type")).toInt();
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        parseLinkChild(*link, child);
    return link;
}

void writeLink(QDataStream &stream, const VLHyperlink &link)
{
    // The order and the fixed qint32 width are the format: a change here must be mirrored in
    // readLink(), or every later field is misread.
    stream << qint32(link.id) << qint32(link.type) << link.isDefault << link.name << link.description
           << link.address << link.subAddress << link.extraInfo;
}

void readLink(QDataStream &stream, VLHyperlink &link)
{
    // The stream needs qint32 variables to read into, matching the width written; the int members
    // are set from them afterwards.
    qint32 id = 0;
    qint32 type = 0;
    stream >> id >> type >> link.isDefault >> link.name >> link.description >> link.address
           >> link.subAddress >> link.extraInfo;
    link.id = id;
    link.type = type;
}
} // namespace

void VLHyperlinkSheet::saveTo(QDomElement &task, unsigned int version) const
{
    Q_UNUSED(version)
    if (m_links.isEmpty())
        return;
    QDomElement list = task.ownerDocument().createElement(QStringLiteral("Hyperlinks"));
    for (const VLHyperlink *link : m_links)
        saveLink(list, *link);
    task.appendChild(list);
}

bool VLHyperlinkSheet::parse(const QDomElement &hyperlinks, unsigned int version)
{
    Q_UNUSED(version)
    for (QDomElement e = hyperlinks.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        m_links.append(parseLink(e));
    return true;
}

void VLHyperlinkSheet::write(QDataStream &stream) const
{
    // The count is written even when it is 0, since read() expects one first.
    stream << qint32(m_links.size());
    for (const VLHyperlink *link : m_links)
        writeLink(stream, *link);
}

void VLHyperlinkSheet::read(QDataStream &stream)
{
    qint32 count = 0;
    stream >> count;
    // A zero or unreadable count leaves the present links as they are.
    if (count <= 0 || stream.status() != QDataStream::Ok)
        return;
    if (m_links.isEmpty()) {
        // A damaged count cannot make us allocate more links than the stream can hold.
        for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok && !stream.atEnd(); ++i) {
            // Read into a local first, so a link cut off by the end of the stream is dropped
            // instead of being added half filled.
            VLHyperlink link;
            readLink(stream, link);
            if (stream.status() == QDataStream::Ok)
                m_links.append(new VLHyperlink(link));
        }
    } else if (m_links.size() == count) {
        // Same number of links: they are overwritten in place, so pointers to them held elsewhere
        // stay valid.
        for (VLHyperlink *link : qAsConst(m_links))
            readLink(stream, *link);
    }
}
