/*
 * Tests how documents get into the main window and back to disk: by drop, by openFile, as the
 * start file, through Save and Save As, and by autosave. Real files are written into a shared
 * temporary folder, and a MainWindow then works on them. Dialogs never wait for a person:
 * MainWindow::setSaveNameHook supplies the file name and MsgBox::setAnswerHook supplies the
 * button, and the lambdas record what was asked so the tests can count it. Both hooks are static,
 * so one that captures a test's locals has to be replaced or cleared before those locals are used
 * after their end.
 */
#include "mainwindow.h"
#include "startfile.h"

#include "mdibutton.h"
#include "mdititle.h"
#include "msgbox.h"
#include "ribbonbackstageview.h"
#include "rowcolumndata.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskinfo.h"
#include "vlrecentfilemanager.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

namespace {
// A shown main window for the length of one scope. The destructor body runs while w is still
// whole, so its documents are closed before the window itself is destroyed.
struct Window
{
    MainWindow w;
    Window() { w.show(); }
    ~Window()
    {
        // The hook must be in place before closeDoc, since a question about a changed document
        // would otherwise wait for a click. It also replaces a hook the test left behind on an
        // early return, whose captured locals may already be gone.
        MsgBox::setAnswerHook([](MsgBox *) { return int(QMessageBox::NoToAll); });
        w.mdiTitle()->closeDoc(nullptr, true);
        MsgBox::setAnswerHook(nullptr);
    }
};
} // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data fills the table
// for the slot of the same name, which then runs once per row.
class tst_OpenAndSave : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs after each test function and each data row, also after a failed check has returned
    // early, so a save-name hook that captured locals does not reach the next test.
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
    void unopenableStartFileSaysWhy_data();
    void unopenableStartFileSaysWhy();
    void startFileReadCanBeCancelled();
    void importNotesShownAndSaveOverAsks();

private:
    QString writeProject(const QString &name);
    // Shared by the tests of this class and removed with its contents when the test object is
    // destroyed. Files therefore stay from one test to the next.
    QTemporaryDir m_dir;
};

void tst_OpenAndSave::initTestCase()
{
    TestSupport::initLibrary();
    QVERIFY(m_dir.isValid());
}

// Writes a project with one task and returns its full path. An empty string means the save failed,
// so a caller can check the result before using it.
QString tst_OpenAndSave::writeProject(const QString &name)
{
    VLDocument doc;
    TestSupport::addTask(doc, QStringLiteral("Design"), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 2, 0);
    const QString path = m_dir.filePath(name);
    return doc.saveTo(path, false, true) ? path : QString();
}

// Each row gives the URLs and the text of a drop, and the local paths expected from them in the
// same order.
void tst_OpenAndSave::droppedFiles_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("local project and workbook")
        << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/p/a.vlpx")), QUrl::fromLocalFile(QStringLiteral("/p/b.xlsx"))}
        << QString() << QStringList{QStringLiteral("/p/a.vlpx"), QStringLiteral("/p/b.xlsx")};
    // A local path comes out decoded: %23 becomes # and %25 becomes %, so a%23b%25.vlpx is the
    // file a#b%.vlpx.
    QTest::newRow("escapes decoded") << QList<QUrl>{QUrl(QStringLiteral("file:///p/a%23b%25.vlpx"))} << QString()
                                     << QStringList{QStringLiteral("/p/a#b%.vlpx")};
    // Every format File > Open reads, whatever the case of its suffix; nothing else.
    QTest::newRow("xml and capitals taken, foreign suffixes ignored")
        << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/p/a.xml")), QUrl::fromLocalFile(QStringLiteral("/p/a.XLSX")),
                       QUrl::fromLocalFile(QStringLiteral("/p/run.sh")), QUrl::fromLocalFile(QStringLiteral("/p/a.pdf"))}
        << QString() << QStringList{QStringLiteral("/p/a.xml"), QStringLiteral("/p/a.XLSX")};
    // Its suffix is one that would be taken, so only the https scheme can be the reason for the
    // empty result.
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
    // An empty column is not set at all, so the text row carries no URL list and the other rows
    // carry no text.
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text);
    // QTEST compares the result with the "files" column of the current row.
    QTEST(MainWindow::droppedFiles(&data), "files");
}

void tst_OpenAndSave::dropOpensTabsAndHidesBackstage()
{
    // The second name holds a space and a #, which must survive the way through a URL into the
    // path and the tab caption.
    const QString a = writeProject(QStringLiteral("alpha.vlpx"));
    const QString b = writeProject(QStringLiteral("beta #2.vlpx"));
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    Window t;
    t.w.showBackstage();
    QMimeData data;
    // Three URLs are dropped, but the last is remote, so two tabs are expected below and the drop
    // still counts as accepted.
    data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl(QStringLiteral("https://example.org/x.vlpx"))});
    QVERIFY(t.w.drop(&data));
    QVERIFY(!t.w.backstageView()->isVisible());
    QCOMPARE(t.w.mdiTitle()->tabs().size(), 2);
    // The caption is the file name without its suffix.
    QCOMPARE(t.w.mdiTitle()->tabs().at(1)->caption(), QStringLiteral("beta #2"));
    // The file dropped last ends up as the active document.
    QCOMPARE(t.w.activeDocument()->filePath, b);
    QCOMPARE(t.w.activeDocument()->taskInfoList.size(), 1);
    QVector<VLRecentFileManager::RecFileInfo> recent;
    VLDocument::s_config.recentFileManager.getRecentFiles(recent);
    QVERIFY(std::any_of(recent.cbegin(), recent.cend(), [&](const auto &r) { return r.path == b; }));
    // Dropping it again only switches to its tab.
    data.setUrls({QUrl::fromLocalFile(a)});
    QVERIFY(t.w.drop(&data));
    QCOMPARE(t.w.mdiTitle()->tabs().size(), 2);
    // Alpha was opened first and has tab 0, while beta was active until now. Index 0 with still
    // two tabs shows that the drop switched and did not open a copy.
    QCOMPARE(t.w.mdiTitle()->checkedIndex(), 0);
}

// Save on a document that came from a workbook must not write over the workbook. It has to ask for
// a name as Save As does and write a project there.
void tst_OpenAndSave::saveOnWorkbookAsksForName()
{
    Window t;
    t.w.newDrawing();
    VLDocument *doc = t.w.activeDocument();
    const QString workbook = m_dir.filePath(QStringLiteral("sheet.xlsx"));
    QFile file(workbook);
    // The content only has to be recognisable afterwards; the document is never loaded from it.
    // Setting the path on a new document makes it look opened from the workbook.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("workbook bytes");
    file.close();
    doc->setFilePath(workbook, QString());
    doc->savedName = doc->fileName;
    doc->isModified = true;
    QStringList asked;
    const QString target = m_dir.filePath(QStringLiteral("sheet"));
    // Stands in for the file dialog. It returns a name without a suffix, so .vlpx in the check
    // below has to come from the chosen filter.
    MainWindow::setSaveNameHook([&](const QString &caption, const QString &, const QString &, QString *selected) {
        asked << caption;
        *selected = QStringLiteral("Velmora Project XML Files (*.vlpx)");
        return target;
    });
    t.w.save();
    // One entry proves both that a name was asked for and that it was asked only once, although
    // save() and not saveAs() was called.
    QCOMPARE(asked, QStringList{QStringLiteral("Save As")});
    QVERIFY(QFile::exists(target + QStringLiteral(".vlpx")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("workbook bytes"));
}

// Three documents are open: one read from a file and changed, one new and changed, one new and
// untouched. The first two must get a backup, although neither is the active document.
void tst_OpenAndSave::autosaveCopiesEveryChangedDocument()
{
    const QString path = writeProject(QStringLiteral("kept.vlpx"));
    Window t;
    QVERIFY(t.w.openFile(path, QString()));
    VLDocument *opened = t.w.activeDocument();
    t.w.newDrawing();
    VLDocument *fresh = t.w.activeDocument();
    t.w.newDrawing();
    VLDocument *clean = t.w.activeDocument();
    TestSupport::addTask(*fresh, QStringLiteral("T"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 1);
    // The flag is set directly on the two documents. The third is left as newDrawing made it and
    // serves as the counterexample.
    opened->isModified = fresh->isModified = true;
    t.w.autoSaveDocuments();
    QVERIFY(QFileInfo::exists(opened->backupFilePath()));
    QVERIFY(QFileInfo::exists(fresh->backupFilePath()));
    QVERIFY(!QFileInfo::exists(clean->backupFilePath()));
    // A backup is not a save: the opened document keeps its path, the new one still has none, and
    // both stay changed, so a real save is still due.
    QCOMPARE(opened->filePath, path);
    QVERIFY(fresh->filePath.isEmpty());
    QVERIFY(opened->isModified && fresh->isModified);
}

// Crosses both formats with Save and Save As. The "saved" column says whether the write is
// expected to succeed.
void tst_OpenAndSave::savedFileClearsModified_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<bool>("saved");
    QTest::newRow("xml, Save") << QStringLiteral("plan.xml") << false << true;
    QTest::newRow("xml, Save As") << QStringLiteral("folder.xml") << true << true;
    QTest::newRow("vlpx, Save") << QStringLiteral("plan.vlpx") << false << true;
    QTest::newRow("vlpx, Save As") << QStringLiteral("folder.vlpx") << true << true;
    // The folder "missing" is never created under m_dir, so the file cannot be written there and
    // the save has to fail.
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
    VLDocument *doc = t.w.activeDocument();
    TestSupport::addTask(*doc, QStringLiteral("Design"), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 2);
    doc->isModified = true;
    const QString path = m_dir.filePath(name);
    const bool xml = name.endsWith(QLatin1String(".xml"));
    const QString filter = xml ? QStringLiteral("Microsoft Project XML Files (*.xml)")
                               : QStringLiteral("Velmora Project XML Files (*.vlpx)");
    QStringList messages;
    // Records each box and answers Ok. A successful save must leave the list empty and a failed
    // one must add exactly one message.
    MsgBox::setAnswerHook([&](MsgBox *box) {
        messages << box->text();
        return int(QMessageBox::Ok);
    });
    // Needed for the Save rows too: a new document has no path, so save() asks for a name just as
    // saveAs() does.
    MainWindow::setSaveNameHook([&](const QString &, const QString &, const QString &, QString *selected) {
        *selected = filter;
        return path;
    });
    if (saveAs)
        t.w.saveAs();
    else
        t.w.save();
    QCOMPARE(QFileInfo::exists(path), saved);
    // The flag mirrors the outcome: cleared after a write, still set after a failure, so the
    // changes are not taken for stored.
    QCOMPARE(doc->isModified, !saved);
    QCOMPARE(messages.size(), saved ? 0 : 1);
    if (saved) {
        QVERIFY(!t.w.command(CommandId::Save)->isEnabled());
        QCOMPARE(doc->filePath, path);
        // canClose must agree without a question, which is why the message count is checked again
        // after it.
        QVERIFY(t.w.canClose(doc));
        QCOMPARE(messages.size(), 0);
    }
    // The hook refers to messages, which was declared after t and is destroyed before it, so it is
    // cleared while messages still exists.
    MsgBox::setAnswerHook(nullptr);
}

// The start file is read while the splash is up, before the window exists; the window then
// shows it as openFile would have, recorded as a recent file.
void tst_OpenAndSave::startFileReadBeforeTheWindow()
{
    const QString file = writeProject(QStringLiteral("started.vlpx"));
    QVERIFY(!file.isEmpty());
    // The first argument is the program name and is skipped. A file that exists is returned as
    // given; a missing file or no argument gives an empty string.
    QCOMPARE(StartFile::pathFromArguments({QStringLiteral("prog"), file}), file);
    QCOMPARE(StartFile::pathFromArguments({QStringLiteral("prog"), m_dir.filePath(QStringLiteral("gone.vlpx"))}),
             QString());
    QCOMPARE(StartFile::pathFromArguments({QStringLiteral("prog")}), QString());
    // Before the window exists no name table is filled: the columns still get their titles.
    RowColumnData::s_columnNames.clear();
    StartFile start(file);
    QVERIFY(start.read());
    // takeDocument hands the document over. Here the window receives it through openReadStartFile.
    VLDocument *doc = start.takeDocument();
    QVERIFY(doc);
    QCOMPARE(doc->taskInfoList.size(), 1);
    QStringList titles;
    for (int col = 0; col < 3; ++col)
        titles << doc->rowColumnData->columnDataList.at(col)->title;
    QCOMPARE(titles, QStringList({"ID", "Task", "Start"}));
    // Emptied so that entry 0 can only come from this opening. value(0) below returns a default
    // entry on an empty list, so a missing record fails the comparison and does not crash.
    VLDocument::s_config.recentFileManager.recentFiles.clear();
    Window t;
    t.w.openReadStartFile(doc, file);
    QCOMPARE(t.w.activeDocument(), doc);
    QCOMPARE(t.w.windowTitle(), QStringLiteral("started - Velmora Project"));
    QVERIFY(!doc->isModified);
    QCOMPARE(doc->filePath, file);
    QVERIFY(!t.w.backstageView()->isVisible());
    QCOMPARE(VLDocument::s_config.recentFileManager.recentFiles.value(0).path, file);
    // The same file sent again is the open document, not a second one.
    t.w.otherClientOpen(file);
    QCOMPARE(t.w.documents().size(), 1);
}

// The read told of its progress stops when the one told says so: no document, and the start
// knows it was cancelled, so the window does not open the file again.
void tst_OpenAndSave::startFileReadCanBeCancelled()
{
    const QString file = writeProject(QStringLiteral("cancelled.vlpx"));
    QVERIFY(!file.isEmpty());
    StartFile start(file);
    QList<int> told;
    // The first report is 0, and returning false there stops the read at once, so no second value
    // is recorded.
    QVERIFY(!start.read([&told](int permille) {
        told << permille;
        return false;
    }));
    QCOMPARE(told, QList<int>{0});
    QVERIFY(start.cancelled());
    QVERIFY(!start.takeDocument());
    told.clear();
    // The same StartFile can be read again after a cancelled read. Going on to the end reports 0
    // and 1000, and the success clears the cancelled state.
    QVERIFY(start.read([&told](int permille) {
        told << permille;
        return true;
    }));
    QCOMPARE(told, QList<int>({0, 1000}));
    QVERIFY(!start.cancelled());
    // No window takes this document over, so the test owns it and must delete it.
    std::unique_ptr<VLDocument> doc(start.takeDocument());
    QVERIFY(doc);
    // The callback refers to a local list and must not stay in a document that can outlive the
    // read.
    QVERIFY(!doc->readProgress);
}

void tst_OpenAndSave::damagedStartFileToldOnceWindowIsUp()
{
    const QString file = m_dir.filePath(QStringLiteral("damaged.vlpx"));
    QFile damaged(file);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // The first four bytes are the signature of a zip entry, but no archive follows. The file
    // therefore looks right at its start and fails further in.
    damaged.write("PK\x03\x04 not a project");
    damaged.close();
    StartFile start(file);
    // The callback always says to go on, so the failure can only come from the content and not
    // from a cancel.
    QVERIFY(!start.read([](int) { return true; }));
    QVERIFY(!start.takeDocument());
    // Not cancelled: the window opens it again, with its message.
    QVERIFY(!start.cancelled());
    QStringList boxes;
    MsgBox::setAnswerHook([&boxes](MsgBox *box) {
        boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
        return int(QMessageBox::Ok);
    });
    {
        Window t;
        t.w.otherClientOpen(start.path());
        QVERIFY(!t.w.activeDocument());
    }
    MsgBox::setAnswerHook(nullptr);
    // Opening the file again must give one box, titled "Open File" and naming the file.
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(QStringLiteral("Open File: Open file failed!")), qPrintable(boxes.join('\n')));
    QVERIFY(boxes.first().contains(file));
}

// "told" is a piece of text the message must contain. An empty value means that no box may appear.
void tst_OpenAndSave::unopenableStartFileSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("told");
    QTest::newRow("fifo") << "pipe.vlpx" << "is not a regular file";
    QTest::newRow("missing") << "gone.vlpx" << "gone.vlpx";
    QTest::newRow("folder") << "afolder.vlpx" << "afolder.vlpx";
    QTest::newRow("kind not read") << "notes.txt" << "does not read this kind of file";
    // A bare word, not a path: it must be passed over without a message.
    QTest::newRow("quit") << "quit" << "";
}

// A start file that cannot be opened is not passed over: the window, once up, says why.
void tst_OpenAndSave::unopenableStartFileSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, told);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Opening a pipe for reading normally blocks until someone writes to it. The file type
    // therefore has to be found out before the open, or the test would hang here.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.vlpx"))).constData(), 0600), 0);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("afolder.vlpx")));
    QFile notes(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("notes");
    notes.close();
    const QString argument = name == QLatin1String("quit") ? name : dir.filePath(name);
    // Of the rows only notes.txt gives a path here: it exists as a regular file, and its suffix is
    // not judged at this point. That it is of the wrong kind comes out in openStartFile below.
    QCOMPARE(StartFile::pathFromArguments({QStringLiteral("prog"), argument}).isEmpty(), name != QLatin1String("notes.txt"));
    QStringList boxes;
    MsgBox::setAnswerHook([&boxes](MsgBox *box) {
        boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
        return int(QMessageBox::Ok);
    });
    {
        Window t;
        t.w.openStartFile({QStringLiteral("prog"), argument});
        QVERIFY(!t.w.activeDocument());
    }
    MsgBox::setAnswerHook(nullptr);
    QCOMPARE(boxes.size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty()) {
        QVERIFY2(boxes.first().startsWith(QStringLiteral("Open File: Open file failed!")), qPrintable(boxes.first()));
        QVERIFY2(boxes.first().contains(told), qPrintable(boxes.first()));
    }
}

// A file whose reader read two lags and the timephased data away: the note says so once after it opens; Ctrl+S asks
// before writing over it, and Save As .vlpx leaves the file as the other program wrote it.
void tst_OpenAndSave::importNotesShownAndSaveOverAsks()
{
    const QString path = m_dir.filePath(QStringLiteral("oneline.xml"));
    // QFile::copy does not overwrite an existing file, so a leftover copy has to go first.
    QFile::remove(path);
    QVERIFY(QFile::copy(TestSupport::dataPath(QStringLiteral("mspdi/mpxj-project2002-sample-oneline.xml")), path));
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // Kept to prove at the end that the original file was not altered by a single byte.
    const QByteArray bytes = original.readAll();
    original.close();
    QStringList messages;
    MsgBox::setAnswerHook([&](MsgBox *box) {
        messages << box->text();
        // The question's second button, Save As .vlpx; Ok for the note.
        return int(box->text().startsWith(QLatin1String("Saving")) ? QMessageBox::NoToAll : QMessageBox::Ok);
    });
    const QString kept = m_dir.filePath(QStringLiteral("kept"));
    // Answers the Save As that follows the question. The returned name has no suffix; the
    // document's path is later expected to end in .vlpx.
    MainWindow::setSaveNameHook([&](const QString &, const QString &, const QString &, QString *selected) {
        *selected = QStringLiteral("Velmora Project XML Files (*.vlpx)");
        return kept;
    });
    Window t;
    QVERIFY(t.w.openFile(path, QString()));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.at(0).contains(QLatin1String("2 links with a lag or lead were read without it.")),
             qPrintable(messages.at(0)));
    // Key presses reach a shortcut only in an active window, and without one there may be no focus
    // widget to send them to.
    QVERIFY(QTest::qWaitForWindowActive(&t.w));
    QVERIFY(t.w.command(CommandId::Save)->isEnabled());
    // The file menu shown at start goes away with Escape; then Ctrl+S where the focus is.
    if (t.w.backstageView()->isVisible())
        QTest::keyClick(t.w.backstageView(), Qt::Key_Escape);
    QVERIFY(!t.w.backstageView()->isVisible());
    QVERIFY(QApplication::focusWidget());
    // Sent to the widget that has the focus, so the shortcut takes the same way as a typed one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(messages.size(), 2);
    // Every kind of content the reader could not keep, the file's timephased data among them.
    QCOMPARE(messages.at(1), QStringLiteral("Saving will drop:\n- the timephased data of 16 assignments\n"
                                            "- 2 link lags\n- 3 link types\n- the calendars of 3 resources\n"
                                            "- the resource fields AccrueAt, CanLevel, Initials, IsGeneric, IsInactive, WorkGroup\n"
                                            "Save anyway, or Save As .vlpx?"));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), bytes);
    QCOMPARE(t.w.activeDocument()->filePath, kept + QStringLiteral(".vlpx"));
    VLDocument reopened;
    // Reads the saved project back and compares it task by task with the one in the window, so a
    // loss in the .vlpx would show in dates, links, resources or work.
    QVERIFY(reopened.loadFromFile(kept + QStringLiteral(".vlpx")));
    const QList<VLTaskInfo *> &tasks = t.w.activeDocument()->taskInfoList;
    QCOMPARE(reopened.taskInfoList.size(), tasks.size());
    for (int pos = 0; pos < tasks.size(); ++pos) {
        const VLTaskInfo *a = tasks.at(pos);
        const VLTaskInfo *b = reopened.taskInfoList.at(pos);
        QCOMPARE(b->name, a->name);
        QCOMPARE(b->start, a->start);
        QCOMPARE(b->finish, a->finish);
        QCOMPARE(b->durationSecs, a->durationSecs);
        QCOMPARE(b->dependOnIds, a->dependOnIds);
        QCOMPARE(b->resourceNames, a->resourceNames);
        QCOMPARE(b->work, a->work);
    }
    MsgBox::setAnswerHook(nullptr);
}

// Creates main() with an application object. The moc file has to be included after it because the
// Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(tst_OpenAndSave)
#include "tst_openandsave.moc"

