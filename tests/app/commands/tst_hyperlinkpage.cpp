#include "actionmanager.h"
#include "commandmessage.h"
#include "gtreeview.h"
#include "hyperlinkpage.h"
#include "rowcolumndata.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// The hyperlink dialog: the working copy of the active task's links, the refusals at OK, the
// one undo step and the task sheet's "Hyperlinks" column.
class tst_HyperLinkPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void withoutActiveTaskNothingOpens();
    void newTaskOpensWithHyperlink1();
    void emptyTargetsAreRefused_data();
    void emptyTargetsAreRefused();
    void okWithoutChangeAddsNoStep();
    void editsOfSeveralLinksAreOneStep();
    void hyperlinksColumnIsShownAfterOk();
    void addressIsTrimmedAndShownRelative();
    void duplicateDescriptionIsIgnored();
    void rememberedAddressPerKind();
    void deleteWithoutCurrentRowRemovesTheLast();
    void placeLinkSelectsTaskByLastParentheses();
    void unreadableProjectLeavesTaskBoxEmpty_data();
    void unreadableProjectLeavesTaskBoxEmpty();
    void followingALinkOpensOnlySafeTargets_data();
    void followingALinkOpensOnlySafeTargets();

private:
    VLDocument *m_doc = nullptr;
    QStringList m_messages;
};

void tst_HyperLinkPage::initTestCase()
{
    TestSupport::initLibrary();
    CommandMessage::setHook([this](CommandMessage::Kind, const QString &title, const QString &text) {
        m_messages << title + QLatin1Char('|') + text;
        return true;
    });
}

void tst_HyperLinkPage::init()
{
    m_messages.clear();
    m_doc = new VLDocument;
    TestSupport::addTask(*m_doc, QStringLiteral("Dig"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 2);
    TestSupport::addTask(*m_doc, QStringLiteral("Pour (wet)"), QDateTime(QDate(2024, 6, 5), QTime(0, 0)), 1);
    m_doc->taskCollection->activeTask = m_doc->taskInfoList.first();
    m_doc->isModified = false;
}

void tst_HyperLinkPage::cleanup()
{
    delete m_doc;
    m_doc = nullptr;
}

void tst_HyperLinkPage::withoutActiveTaskNothingOpens()
{
    HyperLinkPage page;
    m_doc->taskCollection->activeTask = nullptr;
    QVERIFY(!page.updateHyperPage(m_doc, nullptr));
    QVERIFY(!page.isEnabled());
    QVERIFY(!page.updateHyperPage(nullptr, nullptr));
}

void tst_HyperLinkPage::newTaskOpensWithHyperlink1()
{
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    QCOMPARE(page.linkTable()->rowCount(), 1);
    QCOMPARE(page.linkTable()->item(0, 0)->text(), QStringLiteral("Hyperlink1"));
    QCOMPARE(page.descriptionEdit()->text(), QStringLiteral("Hyperlink1"));
    QCOMPARE(page.workingCopy().at(0)->type, int(VLHyperlink::PlaceInDocument));
    QCOMPARE(page.taskBox()->itemText(0), QStringLiteral("None"));
    QCOMPARE(page.taskBox()->itemText(2), QStringLiteral("Pour (wet) (2)"));
}

void tst_HyperLinkPage::emptyTargetsAreRefused_data()
{
    QTest::addColumn<int>("kindRow");
    QTest::addColumn<QString>("message");
    QTest::newRow("place") << 0 << QStringLiteral("Hyperlink|The Hyperlink1 no task");
    QTest::newRow("web") << 2 << QStringLiteral("Hyperlink|The Hyperlink1 address is empty");
    QTest::newRow("folder") << 3 << QStringLiteral("Hyperlink|The Hyperlink1 address is empty");
}

void tst_HyperLinkPage::emptyTargetsAreRefused()
{
    QFETCH(int, kindRow);
    QFETCH(QString, message);
    HyperLinkPage page;
    page.show();
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    page.kindList()->setCurrentCell(kindRow, 0);
    page.okButton()->click();
    QCOMPARE(m_messages, QStringList{message});
    QVERIFY(page.isVisible());
    QCOMPARE(page.linkTable()->currentRow(), 0);
    QVERIFY(m_doc->actionManager.undoActionNames().isEmpty());
    QCOMPARE(m_doc->taskInfoList.first()->hyperlinkSheet.count(), 0);
}

void tst_HyperLinkPage::okWithoutChangeAddsNoStep()
{
    VLHyperlink *link = m_doc->taskInfoList.first()->hyperlinkSheet.autoAddHyperlink();
    link->type = VLHyperlink::WebPage;
    link->address = QStringLiteral("example.org");
    link->description = QStringLiteral("Site");
    HyperLinkPage page;
    page.show();
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    QCOMPARE(page.addressEdit()->text(), QStringLiteral("example.org"));
    page.okButton()->click();
    QVERIFY(!page.isVisible());
    QCOMPARE(page.result(), int(QDialog::Accepted));
    QVERIFY(m_doc->actionManager.undoActionNames().isEmpty());
    QVERIFY(!m_doc->isModified);
}

void tst_HyperLinkPage::editsOfSeveralLinksAreOneStep()
{
    // Showing the column after OK is view state outside the step.
    m_doc->rowColumnData->getColumnDataByName(QStringLiteral("Hyperlinks"))->isHide = false;
    const QString before = TestSupport::documentState(*m_doc);
    HyperLinkPage page;
    page.show();
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    page.kindList()->setCurrentCell(2, 0);
    page.addressEdit()->setText(QStringLiteral("example.org"));
    page.newHyperLink();
    QCOMPARE(page.linkTable()->item(1, 0)->text(), QStringLiteral("Hyperlink2"));
    page.kindList()->setCurrentCell(0, 0);
    page.taskBox()->setCurrentIndex(2);
    page.shapeChanged(2);
    page.okButton()->click();
    QVERIFY(m_messages.isEmpty());
    const VLHyperlinkSheet &links = m_doc->taskInfoList.first()->hyperlinkSheet;
    QCOMPARE(links.count(), 2);
    QCOMPARE(links.at(0)->address, QStringLiteral("example.org"));
    QCOMPARE(links.at(1)->subAddress, QStringLiteral("Pour (wet) (2)"));
    QCOMPARE(m_doc->actionManager.undoActionNames(), QStringList{"Edit Hyperlink"});
    QVERIFY(m_doc->isModified);
    m_doc->actionManager.undo(1);
    QCOMPARE(m_doc->taskInfoList.first()->hyperlinkSheet.count(), 0);
    QCOMPARE(TestSupport::documentState(*m_doc), before);
}

void tst_HyperLinkPage::hyperlinksColumnIsShownAfterOk()
{
    const QString title = RowColumnData::s_columnNames.value(RowColumnData::ColHyperlinks);
    QCOMPARE(title, QStringLiteral("Hyperlinks"));
    RowColumnData::ColumnData *column = m_doc->rowColumnData->getColumnDataByName(title);
    QVERIFY(column);
    column->isHide = true;
    GtTreeView view;
    view.resize(300, 200);
    view.setDocument(m_doc);
    view.show();
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, &view));
    page.kindList()->setCurrentCell(2, 0);
    page.addressEdit()->setText(QStringLiteral("https://example.org"));
    page.okButton()->click();
    QVERIFY(!column->isHide);
    const int pos = m_doc->rowColumnData->getColumnByName(title);
    QVERIFY(pos > 0);
    const int left = int(view.columnX(pos - 1));
    const int value = view.horizontalScrollBar()->value();
    QVERIFY(value <= left);
    QVERIFY(left + view.columnWidth(pos) <= value + view.width() + 5);
}

void tst_HyperLinkPage::addressIsTrimmedAndShownRelative()
{
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    page.kindList()->setCurrentCell(1, 0);
    QVERIFY(page.pathRow()->isVisibleTo(&page));
    QVERIFY(page.relativeButton()->isChecked());
    page.addressEdit()->setText(QStringLiteral("/data/plan.vlp "));
    QCOMPARE(page.workingCopy().at(0)->address, QStringLiteral("/data/plan.vlp"));
    QCOMPARE(page.addressEdit()->text(), QStringLiteral("../plan.vlp"));
    QCOMPARE(page.workingCopy().at(0)->relatAddress, QStringLiteral("../plan.vlp"));
    page.absoluteButton()->click();
    QCOMPARE(page.addressEdit()->text(), QStringLiteral("/data/plan.vlp"));
    QVERIFY(page.workingCopy().at(0)->relatAddress.isEmpty());
}

void tst_HyperLinkPage::duplicateDescriptionIsIgnored()
{
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    page.newHyperLink();
    page.descriptionEdit()->setText(QStringLiteral("Hyperlink1"));
    QCOMPARE(page.linkTable()->item(1, 0)->text(), QStringLiteral("Hyperlink2"));
    QCOMPARE(page.workingCopy().at(1)->description, QStringLiteral("Hyperlink2"));
    page.descriptionEdit()->setText(QStringLiteral("Plans"));
    QCOMPARE(page.linkTable()->item(1, 0)->text(), QStringLiteral("Plans"));
}

void tst_HyperLinkPage::rememberedAddressPerKind()
{
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    page.kindList()->setCurrentCell(2, 0);
    page.addressEdit()->setText(QStringLiteral("example.org"));
    page.kindList()->setCurrentCell(3, 0);
    QCOMPARE(page.addressEdit()->text(), QString());
    page.addressEdit()->setText(QStringLiteral("/tmp"));
    page.kindList()->setCurrentCell(2, 0);
    QCOMPARE(page.addressEdit()->text(), QStringLiteral("example.org"));
    page.newHyperLink();
    page.linkTable()->setCurrentCell(0, 0);
    page.kindList()->setCurrentCell(3, 0);
    QCOMPARE(page.workingCopy().at(0)->address, QString());
}

void tst_HyperLinkPage::deleteWithoutCurrentRowRemovesTheLast()
{
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    page.newHyperLink();
    page.newHyperLink();
    page.linkTable()->setCurrentItem(nullptr);
    page.deleteHyperLink();
    QCOMPARE(page.workingCopy().count(), 2);
    QCOMPARE(page.workingCopy().at(1)->description, QStringLiteral("Hyperlink2"));
    QCOMPARE(page.linkTable()->currentRow(), 1);
}

void tst_HyperLinkPage::placeLinkSelectsTaskByLastParentheses()
{
    VLHyperlink *link = m_doc->taskInfoList.first()->hyperlinkSheet.autoAddHyperlink();
    link->subAddress = QStringLiteral("Pour (wet) (2)");
    link->description = QStringLiteral("Next");
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    QCOMPARE(page.taskBox()->currentText(), QStringLiteral("Pour (wet) (2)"));
}

void tst_HyperLinkPage::unreadableProjectLeavesTaskBoxEmpty_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not a zip") << QByteArray("plain text, no archive");
    QFile escaping(TestSupport::dataPath(QStringLiteral("zip/parent_entry.zip")));
    QVERIFY(escaping.open(QIODevice::ReadOnly));
    QTest::newRow("entry leaving the folder") << escaping.readAll();
}

void tst_HyperLinkPage::unreadableProjectLeavesTaskBoxEmpty()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("in"));
    const QString path = dir.filePath(QStringLiteral("in/linked.vlpx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    HyperLinkPage page;
    QVERIFY(page.updateHyperPage(m_doc, nullptr));
    page.kindList()->setCurrentCell(1, 0);
    page.addressEdit()->setText(path);
    QCOMPARE(page.taskBox()->count(), 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"in"});
    QCOMPARE(m_doc->taskInfoList.size(), 2);
}

void tst_HyperLinkPage::followingALinkOpensOnlySafeTargets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened");
    QTest::newRow("web") << 3 << QStringLiteral("example.org/a") << QStringLiteral("http://example.org/a");
    QTest::newRow("https") << 3 << QStringLiteral("https://example.org") << QStringLiteral("https://example.org");
    QTest::newRow("mail") << 3 << QStringLiteral("mailto:team@example.org") << QStringLiteral("mailto:team@example.org");
    QTest::newRow("ftp refused") << 3 << QStringLiteral("ftp://example.org/x") << QString();
    QTest::newRow("file") << 2 << QStringLiteral("/data/plan.vlpx") << QStringLiteral("file:///data/plan.vlpx");
    QTest::newRow("empty file refused") << 2 << QString() << QString();
}

void tst_HyperLinkPage::followingALinkOpensOnlySafeTargets()
{
    QFETCH(int, type);
    QFETCH(QString, address);
    QFETCH(QString, opened);
    QStringList urls;
    GtTreeView::setUrlOpener([&urls](const QUrl &url) {
        urls << url.toString();
        return true;
    });
    GtTreeView view;
    view.setDocument(m_doc);
    VLHyperlink link;
    link.type = type;
    link.address = address;
    QCOMPARE(view.openHyperlink(&link), !opened.isEmpty());
    QCOMPARE(urls, opened.isEmpty() ? QStringList() : QStringList{opened});
    GtTreeView::setUrlOpener(nullptr);
}

QTEST_MAIN(tst_HyperLinkPage)
#include "tst_hyperlinkpage.moc"
