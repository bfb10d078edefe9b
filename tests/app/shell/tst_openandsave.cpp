#include "mainwindow.h"
#include "startfile.h"

#include "mdibutton.h"
#include "mdititle.h"
#include "msgbox.h"
#include "ribbonbackstageview.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vlrecentfilemanager.h"

#include <QAction>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {
struct Window
{
    MainWindow w;
    Window() { w.show(); }
    ~Window()
    {
        MsgBox::setAnswerHook([](MsgBox *) { return int(QMessageBox::NoToAll); });
        w.m_mdiTitle->closeDoc(nullptr, true);
        MsgBox::setAnswerHook(nullptr);
    }
};
} // namespace

class tst_OpenAndSave : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { MainWindow::setSaveNameHook(nullptr); }
    void droppedFiles_data();
    void droppedFiles();
    void dropOpensTabsAndHidesBackstage();
    void saveOnWorkbookAsksForName();
    void autosaveCopiesEveryChangedDocument();
    void savedFileClearsModified_data();
    void savedFileClearsModified();
    void startFileReadBeforeTheWindow();
    void damagedStartFileToldOnceWindowIsUp();

private:
    QString writeProject(const QString &name);
    QTemporaryDir m_dir;
};

void tst_OpenAndSave::initTestCase()
{
    TestSupport::initLibrary();
    QVERIFY(m_dir.isValid());
}

QString tst_OpenAndSave::writeProject(const QString &name)
{
    VLDocument doc;
    TestSupport::addTask(doc, QStringLiteral("Design"), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 2, 0);
    const QString path = m_dir.filePath(name);
    return doc.saveTo(path, false, true) ? path : QString();
}

void tst_OpenAndSave::droppedFiles_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("local project and workbook")
        << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/p/a.vlpx")), QUrl::fromLocalFile(QStringLiteral("/p/b.xlsx"))}
        << QString() << QStringList{QStringLiteral("/p/a.vlpx"), QStringLiteral("/p/b.xlsx")};
    QTest::newRow("escapes decoded") << QList<QUrl>{QUrl(QStringLiteral("file:///p/a%23b%25.vlpx"))} << QString()
                                     << QStringList{QStringLiteral("/p/a#b%.vlpx")};
    // Every format File > Open reads, whatever the case of its suffix; nothing else.
    QTest::newRow("xml and capitals taken, foreign suffixes ignored")
        << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/p/a.xml")), QUrl::fromLocalFile(QStringLiteral("/p/a.XLSX")),
                       QUrl::fromLocalFile(QStringLiteral("/p/run.sh")), QUrl::fromLocalFile(QStringLiteral("/p/a.pdf"))}
        << QString() << QStringList{QStringLiteral("/p/a.xml"), QStringLiteral("/p/a.XLSX")};
    QTest::newRow("remote address ignored") << QList<QUrl>{QUrl(QStringLiteral("https://example.org/a.vlpx"))}
                                            << QString() << QStringList();
    QTest::newRow("text lines") << QList<QUrl>() << QStringLiteral("file:///p/a.vlpx\nfile:///p/b.xls\n/p/c.vlpx")
                                << QStringList{QStringLiteral("/p/a.vlpx"), QStringLiteral("/p/b.xls")};
}

void tst_OpenAndSave::droppedFiles()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    QMimeData data;
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text);
    QTEST(MainWindow::droppedFiles(&data), "files");
}

void tst_OpenAndSave::dropOpensTabsAndHidesBackstage()
{
    const QString a = writeProject(QStringLiteral("alpha.vlpx"));
    const QString b = writeProject(QStringLiteral("beta #2.vlpx"));
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    Window t;
    t.w.showBackstage();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl(QStringLiteral("https://example.org/x.vlpx"))});
    QVERIFY(t.w.drop(&data));
    QVERIFY(!t.w.m_backstageView->isVisible());
    QCOMPARE(t.w.m_mdiTitle->tabs().size(), 2);
    QCOMPARE(t.w.m_mdiTitle->tabs().at(1)->caption(), QStringLiteral("beta #2"));
    QCOMPARE(t.w.m_activeDoc->filePath, b);
    QCOMPARE(t.w.m_activeDoc->taskInfoList.size(), 1);
    QVector<VLRecentFileManager::RecFileInfo> recent;
    VLDocument::s_config.recentFileManager.getRecentFiles(recent);
    QVERIFY(std::any_of(recent.cbegin(), recent.cend(), [&](const auto &r) { return r.path == b; }));
    // Dropping it again only switches to its tab.
    data.setUrls({QUrl::fromLocalFile(a)});
    QVERIFY(t.w.drop(&data));
    QCOMPARE(t.w.m_mdiTitle->tabs().size(), 2);
    QCOMPARE(t.w.m_mdiTitle->checkedIndex(), 0);
}

void tst_OpenAndSave::saveOnWorkbookAsksForName()
{
    Window t;
    t.w.newDrawing();
    VLDocument *doc = t.w.m_activeDoc;
    const QString workbook = m_dir.filePath(QStringLiteral("sheet.xlsx"));
    QFile file(workbook);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("workbook bytes");
    file.close();
    doc->setFilePath(workbook, QString());
    doc->savedName = doc->fileName;
    doc->isModified = true;
    QStringList asked;
    const QString target = m_dir.filePath(QStringLiteral("sheet"));
    MainWindow::setSaveNameHook([&](const QString &caption, const QString &, const QString &, QString *selected) {
        asked << caption;
        *selected = QStringLiteral("Velmora Project XML Files (*.vlpx)");
        return target;
    });
    t.w.save();
    QCOMPARE(asked, QStringList{QStringLiteral("Save As")});
    QVERIFY(QFile::exists(target + QStringLiteral(".vlpx")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("workbook bytes"));
}

void tst_OpenAndSave::autosaveCopiesEveryChangedDocument()
{
    const QString path = writeProject(QStringLiteral("kept.vlpx"));
    Window t;
    QVERIFY(t.w.openFile(path, QString()));
    VLDocument *opened = t.w.m_activeDoc;
    t.w.newDrawing();
    VLDocument *fresh = t.w.m_activeDoc;
    t.w.newDrawing();
    VLDocument *clean = t.w.m_activeDoc;
    TestSupport::addTask(*fresh, QStringLiteral("T"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 1);
    opened->isModified = fresh->isModified = true;
    t.w.autoSaveDocuments();
    QVERIFY(QFileInfo::exists(opened->backupFilePath()));
    QVERIFY(QFileInfo::exists(fresh->backupFilePath()));
    QVERIFY(!QFileInfo::exists(clean->backupFilePath()));
    QCOMPARE(opened->filePath, path);
    QVERIFY(fresh->filePath.isEmpty());
    QVERIFY(opened->isModified && fresh->isModified);
}

void tst_OpenAndSave::savedFileClearsModified_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<bool>("saved");
    QTest::newRow("xml, Save") << QStringLiteral("plan.xml") << false << true;
    QTest::newRow("xml, Save As") << QStringLiteral("folder.xml") << true << true;
    QTest::newRow("vlpx, Save") << QStringLiteral("plan.vlpx") << false << true;
    QTest::newRow("vlpx, Save As") << QStringLiteral("folder.vlpx") << true << true;
    QTest::newRow("xml, missing folder") << QStringLiteral("missing/plan.xml") << false << false;
    QTest::newRow("xml, missing folder, Save As") << QStringLiteral("missing/folder.xml") << true << false;
}

// Once written, the document is no longer changed: Save is off and closing asks nothing. A
// failed save keeps it changed.
void tst_OpenAndSave::savedFileClearsModified()
{
    QFETCH(QString, name);
    QFETCH(bool, saveAs);
    QFETCH(bool, saved);
    Window t;
    t.w.newDrawing();
    VLDocument *doc = t.w.m_activeDoc;
    TestSupport::addTask(*doc, QStringLiteral("Design"), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 2);
    doc->isModified = true;
    const QString path = m_dir.filePath(name);
    const bool xml = name.endsWith(QLatin1String(".xml"));
    const QString filter = xml ? QStringLiteral("Microsoft Project XML Files (*.xml)")
                               : QStringLiteral("Velmora Project XML Files (*.vlpx)");
    QStringList messages;
    MsgBox::setAnswerHook([&](MsgBox *box) {
        messages << box->text();
        return int(QMessageBox::Ok);
    });
    MainWindow::setSaveNameHook([&](const QString &, const QString &, const QString &, QString *selected) {
        *selected = filter;
        return path;
    });
    if (saveAs)
        t.w.saveAs();
    else
        t.w.save();
    QCOMPARE(QFileInfo::exists(path), saved);
    QCOMPARE(doc->isModified, !saved);
    QCOMPARE(messages.size(), saved ? 0 : 1);
    if (saved) {
        QVERIFY(!t.w.m_saveAction->isEnabled());
        QCOMPARE(doc->filePath, path);
        QVERIFY(t.w.canClose(doc));
        QCOMPARE(messages.size(), 0);
    }
    MsgBox::setAnswerHook(nullptr);
}

// The start file is read while the splash is up, before the window exists; the window then
// shows it as openFile would have, recorded as a recent file.
void tst_OpenAndSave::startFileReadBeforeTheWindow()
{
    const QString file = writeProject(QStringLiteral("started.vlpx"));
    QVERIFY(!file.isEmpty());
    QCOMPARE(StartFile::pathFromArguments({QStringLiteral("prog"), file}), file);
    QCOMPARE(StartFile::pathFromArguments({QStringLiteral("prog"), m_dir.filePath(QStringLiteral("gone.vlpx"))}),
             QString());
    QCOMPARE(StartFile::pathFromArguments({QStringLiteral("prog")}), QString());
    StartFile start(file);
    QVERIFY(start.read());
    VLDocument *doc = start.takeDocument();
    QVERIFY(doc);
    QCOMPARE(doc->taskInfoList.size(), 1);
    VLDocument::s_config.recentFileManager.recentFiles.clear();
    Window t;
    t.w.openReadStartFile(doc, file);
    QCOMPARE(t.w.m_activeDoc, doc);
    QCOMPARE(t.w.windowTitle(), QStringLiteral("started - Velmora Project"));
    QVERIFY(!doc->isModified);
    QCOMPARE(doc->filePath, file);
    QVERIFY(!t.w.m_backstageView->isVisible());
    QCOMPARE(VLDocument::s_config.recentFileManager.recentFiles.value(0).path, file);
    // The same file sent again is the open document, not a second one.
    t.w.otherClientOpen(file);
    QCOMPARE(t.w.m_documents.size(), 1);
}

void tst_OpenAndSave::damagedStartFileToldOnceWindowIsUp()
{
    const QString file = m_dir.filePath(QStringLiteral("damaged.vlpx"));
    QFile damaged(file);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("PK\x03\x04 not a project");
    damaged.close();
    StartFile start(file);
    QVERIFY(!start.read());
    QVERIFY(!start.takeDocument());
    QStringList boxes;
    MsgBox::setAnswerHook([&boxes](MsgBox *box) {
        boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
        return int(QMessageBox::Ok);
    });
    {
        Window t;
        t.w.otherClientOpen(start.path());
        QVERIFY(!t.w.m_activeDoc);
    }
    MsgBox::setAnswerHook(nullptr);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(QStringLiteral("Open File: Open file failed!")), qPrintable(boxes.join('\n')));
    QVERIFY(boxes.first().contains(file));
}

QTEST_MAIN(tst_OpenAndSave)
#include "tst_openandsave.moc"

