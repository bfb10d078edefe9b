/*
 * Checks the hyperlinks of a task: how an address is classified, which URL or file it leads to,
 * how a VLHyperlinkSheet numbers and renames its links, and how the sheet survives its two storage
 * forms. The XML form keeps the relative address, the binary stream does not, and the tests of
 * both share fillLink and compareLinks. A sheet takes over links appended to it and reaches them
 * by index, id or name. The tests of addressReal need the folder tree that initTestCase lays out
 * first in a temporary directory.
 */
#include "testsupport.h"
#include "vldocument.h"
#include "vlhyperlink.h"
#include "vlhyperlinksheet.h"

#include <QDataStream>
#include <QDir>
#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

class tst_VLHyperlink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void autoAddIds_data();
    void autoAddIds();
    void hyperlinkType_data();
    void hyperlinkType();
    void webPageUrl_data();
    void webPageUrl();
    void linkedTaskName_data();
    void linkedTaskName();
    void addressReal();
    void addressRealStaysInDocumentFolder();
    void renameAndDelete();
    void assignFromRenumbers();
    void xmlRoundTrip();
    void xmlMinimalLink();
    void xmlMissingTypeReadsZero();
    void streamRoundTrip();
    void streamOverwritesSameCount();
    void streamTruncatedCount();

private:
    // Removed with its content when the test object goes.
    QTemporaryDir m_dir;
};

void tst_VLHyperlink::initTestCase()
{
    initLibrary();
    QVERIFY(m_dir.isValid());
    // The folder p/q plays the document folder. The file data/a.txt lies inside it and
    // p/secret.txt one level above, so both a permitted and a refused target exist on disk.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("p/q")));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("p/q/data")));
    QFile file(m_dir.path() + QStringLiteral("/p/q/data/a.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    QFile outside(m_dir.path() + QStringLiteral("/p/secret.txt"));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write("x");
}

// The new id is the id of the last link plus one, not the largest id plus one: after 5 then 1 it
// is 2.
void tst_VLHyperlink::autoAddIds_data()
{
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty") << QList<int>() << 1;
    QTest::newRow("after 1 then 5") << QList<int>{1, 5} << 6;
    QTest::newRow("after 5 then 1") << QList<int>{5, 1} << 2;
}

void tst_VLHyperlink::autoAddIds()
{
    QFETCH(QList<int>, existing);
    QFETCH(int, expected);
    VLHyperlinkSheet sheet;
    for (int id : existing) {
        auto *link = new VLHyperlink;
        // The sheet keeps an appended link's id as it is, so a test can set up an order that
        // autoAddHyperlink would not produce.
        link->id = id;
        sheet.appendHyperlink(link);
    }
    VLHyperlink *added = sheet.autoAddHyperlink();
    QCOMPARE(added->id, expected);
    QCOMPARE(added->name, QStringLiteral("H%1").arg(expected));
    QCOMPARE(added->type, int(VLHyperlink::PlaceInDocument));
    QCOMPARE(sheet.count(), existing.size() + 1);
    // The returned pointer is the link held by the sheet, so callers can go on filling it.
    QCOMPARE(sheet.at(sheet.count() - 1), added);
}

// The types are 1 for a place in the document, 2 for a file, 3 for a web page and 4 for a folder.
// The web test is case-sensitive, so the address in capitals counts as a file. A folder must exist
// on disk: a trailing slash alone gives 1, and the last row uses the program's own folder because
// that one surely exists.
void tst_VLHyperlink::hyperlinkType_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("type");
    QTest::newRow("web suffix") << "www.example.com" << 3;
    QTest::newRow("web suffix in capitals") << "WWW.EXAMPLE.COM" << 2;
    QTest::newRow("project file") << "docs/plan.vlpx" << 2;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("trailing slash, no folder") << "no/such/folder/" << 1;
    QTest::newRow("existing folder") << QCoreApplication::applicationDirPath() << 4;
}

void tst_VLHyperlink::hyperlinkType()
{
    QFETCH(QString, address);
    QFETCH(int, type);
    QCOMPARE(VLHyperlink::hyperlinkType(address), type);
}

void tst_VLHyperlink::webPageUrl_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("url");
    QTest::newRow("no scheme") << 3 << "example.org/x" << "http://example.org/x";
    QTest::newRow("https kept") << 3 << "https://example.org" << "https://example.org";
    QTest::newRow("ftp kept") << 3 << "ftp://host/f" << "ftp://host/f";
    QTest::newRow("scheme later is not a scheme") << 3 << "javascript:alert(1)//https:"
                                                  << "http://javascript:alert(1)//https:";
    QTest::newRow("file scheme") << 3 << "file:///etc/passwd" << "http://file:///etc/passwd";
    QTest::newRow("file link") << 2 << "https://example.org" << "";
}

void tst_VLHyperlink::webPageUrl()
{
    QFETCH(int, type);
    QFETCH(QString, address);
    QFETCH(QString, url);
    VLHyperlink link;
    link.type = type;
    link.address = address;
    QCOMPARE(link.getWebPageUrl(), url);
}

// A file link names a task only if its address ends in .vlpx in lower case; otherwise both results
// are empty. A web link with an empty address behaves like a place in the document.
void tst_VLHyperlink::linkedTaskName_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("page");
    QTest::newRow("place") << 1 << "" << "Design?x" << "Design";
    QTest::newRow("project file") << 2 << "plan.vlpx" << "Design?x" << "Design";
    QTest::newRow("text file") << 2 << "plan.txt" << "" << "";
    QTest::newRow("capital suffix") << 2 << "PLAN.VLPX" << "" << "";
    QTest::newRow("web, empty address") << 3 << "" << "Design?x" << "Design";
}

void tst_VLHyperlink::linkedTaskName()
{
    QFETCH(int, type);
    QFETCH(QString, address);
    QFETCH(QString, name);
    QFETCH(QString, page);
    VLHyperlink link;
    link.type = type;
    link.address = address;
    // The page name is the part before the question mark, the task name the whole text.
    link.subAddress = QStringLiteral("Design?x");
    QCOMPARE(link.linkedTaskName(), name);
    QCOMPARE(link.linkedPageName(), page);
}

void tst_VLHyperlink::addressReal()
{
    VLDocument doc;
    // No file is written at this path; addressReal takes the folder from it.
    doc.filePath = m_dir.path() + QStringLiteral("/p/q/doc.vlpx");
    VLHyperlink link;
    link.type = VLHyperlink::File;
    link.address = QStringLiteral("/old/place/a.txt");
    // The relative address is counted from the document file and not from its folder, so
    // ../data/a.txt leads to p/q/data/a.txt.
    link.relatAddress = QStringLiteral("../data/a.txt");
    QCOMPARE(link.addressReal(&doc, true), m_dir.path() + QStringLiteral("/p/q/data/a.txt"));
    // With the flag off the relative address comes back unresolved.
    QCOMPARE(link.addressReal(&doc, false), QStringLiteral("../data/a.txt"));

    // The resolved file must exist. If it does not, or there is no document, or the document has
    // no path, the stored address is returned.
    link.relatAddress = QStringLiteral("../data/missing.txt");
    QCOMPARE(link.addressReal(&doc, true), link.address);
    QCOMPARE(link.addressReal(nullptr, true), link.address);
    doc.filePath.clear();
    QCOMPARE(link.addressReal(&doc, true), link.address);
}

void tst_VLHyperlink::addressRealStaysInDocumentFolder()
{
    VLDocument doc;
    doc.filePath = m_dir.path() + QStringLiteral("/p/q/doc.vlpx");
    VLHyperlink link;
    link.address = QStringLiteral("stored");
    // Removing "../" from "....//" leaves "../", which would lead to the parent folder.
    link.relatAddress = QStringLiteral("....//secret.txt");
    // The file p/secret.txt exists, so the fallback shows that the folder check refused the
    // target, not that the file was missing.
    QCOMPARE(link.addressReal(&doc, true), QStringLiteral("stored"));
}

void tst_VLHyperlink::renameAndDelete()
{
    VLHyperlinkSheet sheet;
    sheet.autoAddHyperlink();
    sheet.autoAddHyperlink();
    // H2 belongs to the second link, so the name is refused and the old one stays. Giving a link
    // its own name again is allowed.
    QVERIFY(!sheet.reNameHyperlink(0, QStringLiteral("H2")));
    QCOMPARE(sheet.at(0)->name, QStringLiteral("H1"));
    QVERIFY(sheet.reNameHyperlink(0, QStringLiteral("H1")));
    QVERIFY(sheet.reNameHyperlink(0, QStringLiteral("Plan")));
    QCOMPARE(sheet.getByName(QStringLiteral("plan"), false), sheet.at(0));
    QVERIFY(!sheet.getByName(QStringLiteral("plan"), true));
    // Index 7 does not exist, yet the result is true: false is kept for a name clash.
    QVERIFY(sheet.reNameHyperlink(7, QStringLiteral("x")));
    // getByID takes the id and at takes the index, so id 2 is found at index 1.
    QCOMPARE(sheet.getByID(2), sheet.at(1));
    QVERIFY(!sheet.deleteHyperlink(2));
    // The remaining link keeps id 2; deleting does not renumber.
    QVERIFY(sheet.deleteHyperlink(0));
    QCOMPARE(sheet.count(), 1);
    QCOMPARE(sheet.at(0)->id, 2);
    sheet.deleteHyperlinkSheet();
    QCOMPARE(sheet.count(), 0);
}

void tst_VLHyperlink::assignFromRenumbers()
{
    QVector<VLHyperlink> links(2);
    links[0].id = 9;
    links[0].name = QStringLiteral("keep?");
    links[0].type = VLHyperlink::WebPage;
    links[0].address = QStringLiteral("example.org");
    links[0].relatAddress = QStringLiteral("rel");
    links[1].isDefault = true;
    VLHyperlinkSheet sheet;
    sheet.autoAddHyperlink();
    // assignFrom replaces the old content, so two links remain and not three. Ids are counted from
    // 1 again and the names follow them, which drops "keep?". The relative address is not taken
    // over, while type, address and the default flag are.
    sheet.assignFrom(links);
    QCOMPARE(sheet.count(), 2);
    QCOMPARE(sheet.at(0)->id, 1);
    QCOMPARE(sheet.at(0)->name, QStringLiteral("H1"));
    QCOMPARE(sheet.at(0)->type, int(VLHyperlink::WebPage));
    QCOMPARE(sheet.at(0)->address, QStringLiteral("example.org"));
    QVERIFY(sheet.at(0)->relatAddress.isEmpty());
    QCOMPARE(sheet.at(1)->name, QStringLiteral("H2"));
    QVERIFY(sheet.at(1)->isDefault);
}

// Leaves id and name as autoAddHyperlink set them. The ampersand in the description shows whether
// XML text is escaped on writing and restored on reading.
static void fillLink(VLHyperlink *link)
{
    link->type = VLHyperlink::File;
    link->isDefault = true;
    link->description = QStringLiteral("Plan & notes");
    link->address = QStringLiteral("/x/plan.vlpx");
    link->subAddress = QStringLiteral("Design");
    link->relatAddress = QStringLiteral("../plan.vlpx");
    link->extraInfo = QStringLiteral("extra");
}

// A failed QCOMPARE returns from this helper only: the test is marked as failed, but its caller
// goes on. withRelative is off for the stream, which does not hold that field.
static void compareLinks(const VLHyperlink &a, const VLHyperlink &b, bool withRelative)
{
    QCOMPARE(a.id, b.id);
    QCOMPARE(a.type, b.type);
    QCOMPARE(a.isDefault, b.isDefault);
    QCOMPARE(a.name, b.name);
    QCOMPARE(a.description, b.description);
    QCOMPARE(a.address, b.address);
    QCOMPARE(a.subAddress, b.subAddress);
    QCOMPARE(a.extraInfo, b.extraInfo);
    if (withRelative)
        QCOMPARE(a.relatAddress, b.relatAddress);
}

void tst_VLHyperlink::xmlRoundTrip()
{
    VLHyperlinkSheet sheet;
    fillLink(sheet.autoAddHyperlink());
    // The second link has a type but empty texts, so the round trip covers a link with few fields
    // as well.
    sheet.autoAddHyperlink()->type = VLHyperlink::WebPage;
    QDomDocument dom;
    QDomElement task = dom.createElement(QStringLiteral("Task"));
    dom.appendChild(task);
    sheet.saveTo(task, 0);
    const QDomElement list = task.firstChildElement(QStringLiteral("Hyperlinks"));
    QCOMPARE(list.childNodes().count(), 2);
    const QDomElement first = list.firstChildElement();
    // The order of the child elements is part of the format, so the tags are collected and
    // compared as a list.
    QStringList children;
    for (QDomElement c = first.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        children << c.tagName();
    QCOMPARE(children, QStringList({"Address", "SubAddress", "RelatAddress", "Description", "ExtraInfo",
                                    "Default"}));

    VLHyperlinkSheet read;
    // parse takes the list element itself, not the task around it.
    QVERIFY(read.parse(list, 0));
    QCOMPARE(read.count(), 2);
    compareLinks(*read.at(0), *sheet.at(0), true);
    compareLinks(*read.at(1), *sheet.at(1), true);
}

void tst_VLHyperlink::xmlMinimalLink()
{
    VLHyperlinkSheet empty;
    QDomDocument dom;
    QDomElement task = dom.createElement(QStringLiteral("Task"));
    // An empty sheet writes no element at all. The same task element is used again below, where
    // its first child must be the list of the second sheet.
    empty.saveTo(task, 0);
    QVERIFY(task.firstChildElement().isNull());

    VLHyperlinkSheet sheet;
    auto *link = new VLHyperlink;
    link->id = 4;
    sheet.appendHyperlink(link);
    sheet.saveTo(task, 0);
    const QDomElement e = task.firstChildElement().firstChildElement();
    QCOMPARE(e.tagName(), QStringLiteral("Hyperlink"));
    // An empty name is left out, while id and type are written even with the default type 1. Empty
    // texts and a false default flag give no child elements.
    QVERIFY(!e.hasAttribute(QStringLiteral("Name")));
    QCOMPARE(e.attribute(QStringLiteral("ID")), QStringLiteral("4"));
    QCOMPARE(e.attribute(QStringLiteral("Type")), QStringLiteral("1"));
    QVERIFY(e.firstChildElement().isNull());

    VLHyperlinkSheet read;
    read.parse(task.firstChildElement(), 0);
    QCOMPARE(read.count(), 1);
    QVERIFY(read.at(0)->address.isEmpty());
    QVERIFY(!read.at(0)->isDefault);
}

void tst_VLHyperlink::xmlMissingTypeReadsZero()
{
    QDomDocument dom;
    // The tags of the links are not checked, so Anything is read as a link and its unknown child
    // is skipped. The id x is no number and gives 0. A missing Type also gives 0, not the 1 of a
    // new link. Default is on for true and off for no.
    QVERIFY(dom.setContent(QStringLiteral(
        "<Hyperlinks><Anything ID='x'><Default V='true'/><Unknown V='1'/></Anything>"
        "<Hyperlink ID='3'><Default V='no'/></Hyperlink></Hyperlinks>")));
    VLHyperlinkSheet sheet;
    sheet.parse(dom.documentElement(), 0);
    QCOMPARE(sheet.count(), 2);
    QCOMPARE(sheet.at(0)->type, 0);
    QCOMPARE(sheet.at(0)->id, 0);
    QVERIFY(sheet.at(0)->isDefault);
    QCOMPARE(sheet.at(1)->id, 3);
    QVERIFY(!sheet.at(1)->isDefault);
}

void tst_VLHyperlink::streamRoundTrip()
{
    VLHyperlinkSheet sheet;
    fillLink(sheet.autoAddHyperlink());
    sheet.autoAddHyperlink();
    QByteArray bytes;
    {
        // The inner scope ends the writer before the bytes are read.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        sheet.write(out);
    }
    QDataStream in(bytes);
    VLHyperlinkSheet read;
    read.read(in);
    QCOMPARE(read.count(), 2);
    compareLinks(*read.at(0), *sheet.at(0), false);
    QVERIFY(read.at(0)->relatAddress.isEmpty());
    compareLinks(*read.at(1), *sheet.at(1), false);
}

void tst_VLHyperlink::streamOverwritesSameCount()
{
    VLHyperlinkSheet source;
    fillLink(source.autoAddHyperlink());
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        source.write(out);
    }
    VLHyperlinkSheet target;
    // The stream holds one link and so does the target, so that link is filled in place. Its
    // relative address stays because the stream has none to overwrite it with.
    target.autoAddHyperlink()->relatAddress = QStringLiteral("kept");
    QDataStream in(bytes);
    target.read(in);
    QCOMPARE(target.count(), 1);
    QCOMPARE(target.at(0)->address, source.at(0)->address);
    QCOMPARE(target.at(0)->relatAddress, QStringLiteral("kept"));

    VLHyperlinkSheet other;
    other.autoAddHyperlink();
    other.autoAddHyperlink();
    // The first stream is used up, so a second one starts at the beginning of the same bytes. It
    // holds one link while the sheet has two, and the sheet is left as it was.
    QDataStream again(bytes);
    other.read(again);
    QCOMPARE(other.count(), 2);
    QVERIFY(other.at(0)->address.isEmpty());
}

void tst_VLHyperlink::streamTruncatedCount()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The count promises a million links but 8 bytes follow. Reading must stop at the end of
        // the data and leave the sheet empty, without even a partly read link.
        out << qint32(1000000) << qint32(1) << qint32(1);
    }
    QDataStream in(bytes);
    VLHyperlinkSheet sheet;
    sheet.read(in);
    QCOMPARE(sheet.count(), 0);
}

QTEST_MAIN(tst_VLHyperlink)
#include "tst_vlhyperlink.moc"
