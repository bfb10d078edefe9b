/*
 * Checks the workbook writer and reader against each other: sample books are saved and loaded
 * again, sheets built in memory are compared with sheets built through a spool, and an outside
 * reader and a foreign file test the format itself. Further tests feed damaged, missing or special
 * files and expect a refusal with a message. The tests build their own books and share only the
 * temporary folder, where each uses its own file names, so they don't depend on their order.
 */
#include "basicexcel.h"
#include "biffcellsink.h"
#include "biffsheetwriter.h"
#include "biffwriter.h"

#include <QBuffer>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace VlExcel;

namespace {
// Goes through UCS-4, so each code point becomes one wchar_t. That keeps characters beyond the
// 16-bit range whole where wchar_t has 32 bits.
std::wstring wide(const QString &text)
{
    const QVector<uint> ucs4 = text.toUcs4();
    return std::wstring(ucs4.begin(), ucs4.end());
}

// Gives one comparable string for a cell of whatever type. A null cell gives "<null>" and an
// undefined one an empty string, so a failed comparison shows which of the two was met.
QString text(const BasicExcelCell *cell)
{
    if (!cell)
        return QStringLiteral("<null>");
    switch (cell->Type()) {
    case BasicExcelCell::INT: return QString::number(cell->GetInteger());
    // Ten significant digits keep a value such as 45508.5 whole. CallLog::number uses the same
    // format, which the comparison in readCellsGivesWhatLoadHolds depends on.
    case BasicExcelCell::DOUBLE: return QString::number(cell->GetDouble(), 'g', 10);
    case BasicExcelCell::STRING: return QString::fromLatin1(cell->GetString());
    // The cast holds only where wchar_t is as wide as uint, that is 4 bytes. Without a length,
    // fromUcs4 reads up to the terminating zero.
    case BasicExcelCell::WSTRING: return QString::fromUcs4(reinterpret_cast<const uint *>(cell->GetWString()));
    default: return QString();
    }
}
// Writes down every call a workbook read makes, one line each.
class CallLog : public BiffCellSink
{
public:
    QStringList lines;

    void beginSheet(const QString &name) override { lines.append(QStringLiteral("sheet ") + name); }
    // An integer 5 and a double 5.0 both come out as "5", so the log shows values and places but
    // not which number type was reported.
    void integer(quint16 row, quint16 col, int value) override { add(row, col, QString::number(value)); }
    void number(quint16 row, quint16 col, double value) override { add(row, col, QString::number(value, 'g', 10)); }
    void text(quint16 row, quint16 col, const QString &text) override { add(row, col, text); }
    void endSheet() override { lines.append(QStringLiteral("end")); }

private:
    void add(quint16 row, quint16 col, const QString &value)
    {
        // The value goes in last, so a "%1" inside a cell's text is not taken for a place marker
        // by a later arg().
        lines.append(QStringLiteral("%1,%2 %3").arg(row).arg(col).arg(value));
    }
};
} // namespace

class tst_BasicExcel : public QObject
{
    Q_OBJECT
private slots:
    void writeAndReadBack();
    void spooledSheetsGiveTheSameWorkbook_data();
    void spooledSheetsGiveTheSameWorkbook();
    void refusingSpoolFails();
    void otherReadersAgree();
    void readsForeignWorkbook();
    void damagedFilesFail_data();
    void damagedFilesFail();
    void unwritableTargetFails();
    void onlyRegularFilesAreRead();
    void corruptedBytesNeverCrash();
    void sheetsGrowOnlyWhenWritten();
    void readCellsGivesWhatLoadHolds();

private:
    static void buildSample(BasicExcel &book);
    // Removes the folder and the files in it when the test object is destroyed.
    QTemporaryDir m_dir;
};

// Fills three sheets. The first has text, an integer, a double and an 8-bit string in rows 0 to 2
// and columns 0 to 2, with gaps such as (1, 2). The second has one cell, and the third stays
// empty, so a sheet without cells is written as well.
void tst_BasicExcel::buildSample(BasicExcel &book)
{
    book.New(3);
    book.RenameWorksheet(0, wide("任务 Tasks").c_str());
    book.RenameWorksheet(1, L"Resources");
    // Holds four characters that the tests expect to be replaced by one underscore each: the name
    // comes back as "Assign_ments__x_", with the two in the middle from "/[".
    book.RenameWorksheet(2, L"Assign:ments/[x]");
    // The size_t type selects the lookup by index; there is also one by name, used in
    // sheetsGrowOnlyWhenWritten.
    BasicExcelWorksheet *tasks = book.GetWorksheet(size_t(0));
    tasks->Cell(0, 0)->SetWString(L"ID");
    tasks->Cell(0, 1)->SetWString(L"Name");
    tasks->Cell(1, 0)->SetInteger(1);
    tasks->Cell(1, 1)->SetWString(wide("设计评审 ✓").c_str());
    tasks->Cell(2, 0)->SetDouble(45508.5);
    tasks->Cell(2, 2)->SetString("latin");
    book.GetWorksheet(size_t(1))->Cell(0, 0)->SetWString(L"Resource");
}

void tst_BasicExcel::writeAndReadBack()
{
    BasicExcel book;
    buildSample(book);
    // Letters outside ASCII in the file name check that the path, encoded by encodeName, works for
    // both saving and loading.
    const QString path = m_dir.filePath("ünïcode plan.xls");
    QVERIFY(book.SaveAs(QFile::encodeName(path).constData()));

    BasicExcel back;
    QVERIFY2(back.Load(QFile::encodeName(path).constData()), back.errorString().c_str());
    QCOMPARE(back.GetTotalWorkSheets(), size_t(3));
    BasicExcelWorksheet *tasks = back.GetWorksheet(size_t(0));
    QCOMPARE(QString::fromStdWString(tasks->GetWorksheetName()), QStringLiteral("任务 Tasks"));
    QCOMPARE(QString::fromStdWString(back.GetWorksheet(size_t(2))->GetWorksheetName()), QStringLiteral("Assign_ments__x_"));
    // The extent follows from the highest row and column written, (2, 0) and (2, 2), so it is 3 by
    // 3 although cells in between are unset.
    QCOMPARE(tasks->GetTotalRows(), size_t(3));
    QCOMPARE(tasks->GetTotalCols(), size_t(3));
    QCOMPARE(text(tasks->Cell(1, 1)), QStringLiteral("设计评审 ✓"));
    QCOMPARE(text(tasks->Cell(2, 0)), QStringLiteral("45508.5"));
    // The cell holds 1. The sum is 1.0 if one getter gives 1 and the other 0, so the test accepts
    // either number type on reading but not a value that both getters return.
    QCOMPARE(tasks->Cell(1, 0)->GetDouble() + tasks->Cell(1, 0)->GetInteger(), 1.0);
    QCOMPARE(text(tasks->Cell(2, 2)), QStringLiteral("latin"));
    // A gap inside the extent gives a cell of undefined type, while places outside it give null.
    // On this loaded sheet, asking for a cell beyond the extent does not make it grow.
    QCOMPARE(tasks->Cell(1, 2)->Type(), int(BasicExcelCell::UNDEFINED));
    QVERIFY(!tasks->Cell(3, 0));
    QVERIFY(!tasks->Cell(0, 3));
}

void tst_BasicExcel::otherReadersAgree()
{
    BasicExcel book;
    buildSample(book);
    const QString path = m_dir.filePath("xlrd.xls");
    QVERIFY(book.SaveAs(QFile::encodeName(path).constData()));
    QProcess python;
    // With -c, the argument after the script arrives as sys.argv[1]. The script prints the sheet
    // names on one line, then the extent and two cells of the first sheet on the next.
    python.start("/usr/bin/python3", {"-c",
                             "import sys, xlrd\n"
                             "b = xlrd.open_workbook(sys.argv[1])\n"
                             "print('|'.join(b.sheet_names()))\n"
                             "s = b.sheet_by_index(0)\n"
                             "print(s.nrows, s.ncols, s.cell_value(1, 1), s.cell_value(2, 0))\n",
                             path});
    if (!python.waitForStarted())
        QSKIP("python3 is not installed");
    QVERIFY(python.waitForFinished(30000));
    const QString out = QString::fromUtf8(python.readAllStandardOutput());
    // Only the missing module skips the test. Any other Python error, such as xlrd refusing the
    // file, goes on to the exit code check and fails there.
    if (python.exitCode() != 0 && python.readAllStandardError().contains("No module named"))
        QSKIP("python3-xlrd is not installed");
    QCOMPARE(python.exitCode(), 0);
    QCOMPARE(out, QStringLiteral("任务 Tasks|Resources|Assign_ments__x_\n3 3 设计评审 ✓ 45508.5\n"));
}

void tst_BasicExcel::readsForeignWorkbook()
{
    // Exported by another planner and re-saved by Excel: Portuguese titles, dates as serials.
    BasicExcel book;
    QVERIFY(book.Load(QFile::encodeName(QStringLiteral(VL_TEST_DATA_DIR "/excel/ganttproject-issue2519-pt-biff8.xls")).constData()));
    QVERIFY(book.GetTotalWorkSheets() >= 1);
    BasicExcelWorksheet *sheet = book.GetWorksheet(size_t(0));
    QCOMPARE(sheet->GetTotalRows(), size_t(9));
    QCOMPARE(sheet->GetTotalCols(), size_t(16));
    QCOMPARE(text(sheet->Cell(0, 1)), QStringLiteral("Nome"));
    QCOMPARE(text(sheet->Cell(0, 4)), QStringLiteral("Duração"));
    const double start = sheet->Cell(1, 2)->GetDouble();
    // The date is stored as a day number, so it is read as a double. The range leaves room for a
    // few days and for a time of day in the fraction.
    QVERIFY2(start >= 45508 && start <= 45512, qPrintable(text(sheet->Cell(1, 2))));
}

void tst_BasicExcel::damagedFilesFail_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("ID;Name\n1;Task\n");
    QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // The 8 signature bytes and 504 zeros make 512 bytes, a full compound file header. The
    // signature matches but the header fields are all zero, so the reader must refuse it for what
    // follows the signature.
    QTest::newRow("compound header only") << header + QByteArray(504, '\0');
}

void tst_BasicExcel::damagedFilesFail()
{
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath("bad.xls");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    BasicExcel book;
    // The book is filled before the failing load, so the count of three sheets afterwards shows
    // that a failed load keeps what the book held.
    buildSample(book);
    QVERIFY(!book.Load(QFile::encodeName(path).constData()));
    QVERIFY(!book.errorString().empty());
    QCOMPARE(book.GetTotalWorkSheets(), size_t(3));
    QVERIFY(!book.Load(QFile::encodeName(m_dir.filePath("missing.xls")).constData()));
}

// A FIFO would block the open for good and /dev/zero would be read without end.
void tst_BasicExcel::onlyRegularFilesAreRead()
{
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.xls"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = m_dir.filePath(QStringLiteral("zero.xls"));
    // The path is a link, so the check has to look at its target, while the message still names
    // the link.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), device));
    for (const QString &path : {fifo, device}) {
        BasicExcel book;
        QVERIFY(!book.Load(QFile::encodeName(path).constData()));
        QCOMPARE(QString::fromStdString(book.errorString()), QStringLiteral("\"%1\" is not a regular file.").arg(path));
    }
}

void tst_BasicExcel::unwritableTargetFails()
{
    BasicExcel book;
    buildSample(book);
    QVERIFY(!book.SaveAs(QFile::encodeName(m_dir.filePath("no/such/folder/a.xls")).constData()));
    QVERIFY(!book.errorString().empty());
}

void tst_BasicExcel::corruptedBytesNeverCrash()
{
    // Damage a real workbook byte by byte; every load must either fail or give bounded sheets.
    QFile source(QStringLiteral(VL_TEST_DATA_DIR "/excel/ganttproject-issue2519-pt-biff8.xls"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray original = source.readAll();
    const QString path = m_dir.filePath("damaged.xls");
    // A fixed seed gives the same damage in each run, so a failing round can be repeated.
    quint32 state = 12345;
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = original;
        for (int flips = 0; flips < 8; ++flips) {
            // The unsigned product wraps at 32 bits by design. From 12345 the first step gives
            // 3554416254; its bits from 8 upwards, 13884438, choose the position modulo the file
            // size, and its top byte, 211, is the new value. Positions can repeat, so a round
            // changes at most eight bytes.
            state = state * 1103515245u + 12345u;
            bytes[int((state >> 8) % quint32(bytes.size()))] = char(state >> 24);
        }
        // Rounds 0, 50, 100, 150, 200 and 250 also cut the file, to a length from 0 to one byte
        // less than the whole.
        if (round % 50 == 0)
            bytes.truncate(int(state % quint32(bytes.size())));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        BasicExcel book;
        // Either result of the load is accepted, since damage may hit bytes that don't matter. A
        // crash or a hang would stop the whole test program.
        if (book.Load(QFile::encodeName(path).constData())) {
            for (size_t i = 0; i < book.GetTotalWorkSheets(); ++i)
                QVERIFY(book.GetWorksheet(i)->GetTotalRows() <= BasicExcelWorksheet::kMaxRows);
        }
    }
}

void tst_BasicExcel::sheetsGrowOnlyWhenWritten()
{
    BasicExcelWorksheet sheet(L"S");
    // On a new sheet, asking for (4, 2) creates it and extends the sheet to 5 rows and 3 columns.
    // The limits are counts, so an index equal to kMaxRows or kMaxCols is already outside and
    // gives null.
    QVERIFY(sheet.Cell(4, 2));
    QCOMPARE(sheet.GetTotalRows(), size_t(5));
    QCOMPARE(sheet.GetTotalCols(), size_t(3));
    QVERIFY(!sheet.Cell(BasicExcelWorksheet::kMaxRows, 0));
    QVERIFY(!sheet.Cell(0, BasicExcelWorksheet::kMaxCols));
    BasicExcel book;
    QVERIFY(!book.GetWorksheet(size_t(0)));
    QVERIFY(!book.DeleteWorksheet(0));
    book.AddWorksheet(L"B");
    // Position 0 puts A before B, so deleting index 0 later removes A and leaves B.
    book.AddWorksheet(L"A", 0);
    QCOMPARE(QString::fromStdWString(book.GetWorksheet(size_t(0))->GetWorksheetName()), QStringLiteral("A"));
    QVERIFY(book.GetWorksheet(L"B"));
    QVERIFY(book.DeleteWorksheet(0));
    QCOMPARE(book.GetTotalWorkSheets(), size_t(1));
}

// The cells given one by one are those a load keeps, sheet by sheet; a file that does not
// load gives none.
void tst_BasicExcel::readCellsGivesWhatLoadHolds()
{
    const QByteArray path = QFile::encodeName(QStringLiteral(VL_TEST_DATA_DIR "/excel/ganttproject-issue2519-pt-biff8.xls"));
    CallLog log;
    std::string error;
    QVERIFY(BasicExcel::readCells(path.constData(), log, error));
    QVERIFY(error.empty());
    BasicExcel book;
    QVERIFY(book.Load(path.constData()));
    QStringList held;
    for (size_t i = 0; i < book.GetTotalWorkSheets(); ++i) {
        const BasicExcelWorksheet *sheet = book.GetWorksheet(i);
        held.append(QStringLiteral("sheet ") + QString::fromStdWString(sheet->GetWorksheetName()));
        // Walks row by row and, within a row, by column. The lists are compared in order, so
        // readCells has to report its cells in this order too.
        for (size_t r = 0; r < sheet->GetTotalRows(); ++r) {
            for (size_t c = 0; c < sheet->GetTotalCols(); ++c) {
                // CellAt works on the const sheet, so looking at a cell can't make the sheet grow
                // during the walk.
                const BasicExcelCell *cell = sheet->CellAt(r, c);
                // Unset cells inside the extent are left out, because readCells makes no call for
                // them.
                if (cell && cell->Type() != BasicExcelCell::UNDEFINED)
                    held.append(QStringLiteral("%1,%2 %3").arg(r).arg(c).arg(text(cell)));
            }
        }
        held.append(QStringLiteral("end"));
    }
    QCOMPARE(log.lines, held);
    CallLog none;
    // The error string was empty after the first call, so text in it now comes from this failure.
    // The empty log shows that not even beginSheet was called.
    QVERIFY(!BasicExcel::readCells(QFile::encodeName(m_dir.filePath("missing.xls")).constData(), none, error));
    QVERIFY(!error.empty());
    QVERIFY(none.lines.isEmpty());
}

QTEST_GUILESS_MAIN(tst_BasicExcel)
void tst_BasicExcel::spooledSheetsGiveTheSameWorkbook_data()
{
    QTest::addColumn<int>("rows");
    // Held whole until the end; past the first block, whose extent is then patched in the spool.
    QTest::newRow("small") << 3;
    // Gives sheets of 4000, 8000 and 12000 rows, as sheet n has rows * (n + 1) of them.
    QTest::newRow("several blocks") << 4000;
}

// Sheets made into a spool and copied from it give the bytes of sheets held in memory.
void tst_BasicExcel::spooledSheetsGiveTheSameWorkbook()
{
    QFETCH(int, rows);
    // The sheets differ in length, in their text and in the column of the last text, 2, 3 or 4.
    // Swapped or shifted sheets would therefore not compare equal.
    const auto fill = [rows](BiffSheetWriter &writer, int sheet) {
        for (int row = 0; row < rows * (sheet + 1); ++row) {
            writer.text(unsigned(row), 0, QStringLiteral("Task %1 of sheet %2").arg(row).arg(sheet));
            writer.number(unsigned(row), 1, row * 0.5);
            writer.text(unsigned(row), unsigned(2 + sheet), QStringLiteral("\u00e9t\u00e9 %1").arg(row));
        }
    };
    const QStringList names = {QStringLiteral("Tasks"), QStringLiteral("Resources"), QStringLiteral("Work")};
    std::vector<QByteArray> held;
    BiffSheetWriter plain;
    for (int sheet = 0; sheet < 3; ++sheet) {
        fill(plain, sheet);
        // One writer makes all three sheets, so finish must also leave it ready for the next. The
        // flag is true for the first sheet only, in both runs, as the bytes are compared.
        held.push_back(plain.finish(sheet == 0));
    }
    const std::vector<QByteArray> sheets = held;
    QBuffer spool;
    QVERIFY(spool.open(QIODevice::ReadWrite));
    std::vector<qint64> sizes;
    BiffSheetWriter spooled(&spool);
    for (int sheet = 0; sheet < 3; ++sheet) {
        fill(spooled, sheet);
        // With a spool, finish returns nothing and the bytes are in the spool. The size must be
        // fetched before the next sheet, as it is that of the sheet just finished.
        QVERIFY(spooled.finish(sheet == 0).isEmpty());
        sizes.push_back(spooled.spooledSize());
        QCOMPARE(sizes.back(), qint64(sheets[size_t(sheet)].size()));
    }
    // The sheets lie back to back in order, with nothing between them. The sizes alone are
    // therefore enough for writeWorkbook to find where each begins.
    QCOMPARE(spool.data(), sheets[0] + sheets[1] + sheets[2]);
    QBuffer fromHeld;
    QBuffer fromSpool;
    QVERIFY(fromHeld.open(QIODevice::ReadWrite));
    QVERIFY(fromSpool.open(QIODevice::ReadWrite));
    std::string why;
    QVERIFY2(BiffWriter::writeWorkbook(&fromHeld, names, held, why), why.c_str());
    QVERIFY2(BiffWriter::writeWorkbook(&fromSpool, names, &spool, sizes, why), why.c_str());
    QCOMPARE(fromSpool.data(), fromHeld.data());
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("spooled.xls")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(fromSpool.data());
    file.close();
    BasicExcel book;
    QVERIFY(book.Load(QFile::encodeName(file.fileName()).constData()));
    BasicExcelWorksheet *work = book.GetWorksheet(size_t(2));
    QVERIFY(work);
    QCOMPARE(int(work->GetTotalRows()), 3 * rows);
    // The last row of the third sheet, 11999 for 4000 rows, with its text in column 2 + 2 = 4.
    QCOMPARE(text(work->Cell(size_t(3 * rows - 1), 4)), QStringLiteral("\u00e9t\u00e9 %1").arg(3 * rows - 1));
}

// A spool that takes no data fails the workbook with a message instead of writing a short one.
void tst_BasicExcel::refusingSpoolFails()
{
    QBuffer spool;
    QVERIFY(spool.open(QIODevice::ReadOnly));
    // Each call covers one expected warning, and the test fails if that warning doesn't come. The
    // patterns depend on the wording of Qt's own messages.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ReadOnly device")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("seek: Invalid pos")));
    BiffSheetWriter writer(&spool);
    for (int row = 0; row < 4000; ++row)
        writer.text(unsigned(row), 0, QStringLiteral("Task %1").arg(row));
    writer.finish(true);
    // A failed write shows only here, as a size of -1. That value is handed on as it is, and
    // writeWorkbook has to take it as a failure before it writes anything to the output.
    QCOMPARE(writer.spooledSize(), qint64(-1));
    QBuffer out;
    QVERIFY(out.open(QIODevice::ReadWrite));
    std::string why;
    QVERIFY(!BiffWriter::writeWorkbook(&out, {QStringLiteral("Tasks")}, &spool, {writer.spooledSize()}, why));
    QCOMPARE(QString::fromStdString(why), QStringLiteral("the sheets could not be written to the temporary file"));
    QVERIFY(out.data().isEmpty());
}

#include "tst_basicexcel.moc"
