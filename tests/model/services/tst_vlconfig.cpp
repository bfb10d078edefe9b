/*
 * Checks how VLConfig reads its settings from XML, keeps them within their ranges and writes them
 * back. Most tests feed a small body through readFrom() and look at the members, or pass the
 * result on to written() to see what would be stored. A few go through real files with save() and
 * load(), and for these init() and cleanup() clear away both the per-user file and the shipped
 * one. The tests of limits take their keys from VLConfig::numberRanges(), so a key added to that
 * table is covered without a new row.
 */
#include "vlconfig.h"
#include "vlfilepathmanager.h"
#include "vlversion.h"

#include <QDomDocument>
#include <QtTest>

class tst_VLConfig : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savedDefaults();
    void readRules_data();
    void readRules();
    void boundedValuesAreWrittenBack();
    void negativeRecentCountKeepsList();
    void windowPosRule();
    void marksStick();
    void roundTrip();
    void noFileKeepsDefaults();
    void shippedFileIsFallback();
    void failedSaveKeepsOldFile();
    void numbersAtLimitsReadInsideRanges_data();
    void numbersAtLimitsReadInsideRanges();
    void everyNumericKeyIsInTheTable();
    void windowPosAtLimits();
    void copyTakesEverything();

private:
    static QDomDocument written(const VLConfig &config);
    static VLConfig readFrom(const QString &settingsBody);
    QString m_userFile;
    QString m_shippedFile;
};

void tst_VLConfig::init()
{
    // Worked out afresh before each test. If the check below fails, QtTest does not run the test
    // function.
    m_userFile = VLFilePathManager::configPath(QStringLiteral("settings.xml"));
    QVERIFY(!m_userFile.isEmpty());
    // The shipped file is looked for beside the test program; shippedFileIsFallback() creates the
    // folder when it needs it.
    m_shippedFile = QCoreApplication::applicationDirPath() + QStringLiteral("/Config/settings.xml");
    QFile::remove(m_userFile);
    QFile::remove(m_shippedFile);
}

void tst_VLConfig::cleanup()
{
    QFile::remove(m_userFile);
    QFile::remove(m_shippedFile);
    // rmdir() removes an empty folder only, so a Config folder that holds anything else stays.
    QDir().rmdir(QCoreApplication::applicationDirPath() + QStringLiteral("/Config"));
}

// Runs the writer without touching a file: the settings go under a new root element, and the
// document is returned for inspection.
QDomDocument tst_VLConfig::written(const VLConfig &config)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Settings"));
    doc.appendChild(root);
    config.saveTo(root);
    return doc;
}

// Starts from a new config, so any member the body does not mention still has its default
// afterwards. The body may hold several elements, since the root is added here.
VLConfig tst_VLConfig::readFrom(const QString &settingsBody)
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<Settings>%1</Settings>").arg(settingsBody));
    VLConfig config;
    QDomElement root = doc.documentElement();
    // The same version that savedDefaults() finds in a saved file.
    config.loadFrom(root, QStringLiteral("1.4"));
    return config;
}

void tst_VLConfig::savedDefaults()
{
    VLConfig config;
    QVERIFY(config.save(QStringLiteral("settings.xml")));
    QDomDocument doc;
    // Reading from m_userFile also shows that save() turned the bare file name into the per-user
    // path.
    QVERIFY(VLFilePathManager::loadXmlFile(doc, m_userFile));
    const QDomElement root = doc.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("Settings"));
    QCOMPARE(root.attribute("Version"), QStringLiteral("1.4"));
    // Gives an empty text for a missing element or attribute, so a key that was not written cannot
    // match an expected value.
    auto value = [&](const char *key) { return root.firstChildElement(key).attribute("V"); };
    QCOMPARE(value("ExportFlag"), QStringLiteral("9568255"));
    // One flag for each of seven days; the short and long lists in readRules_data() build on this
    // default.
    QCOMPARE(value("WorkDay"), QStringLiteral("1;1;1;1;1;0;0"));
    QCOMPARE(value("MouseSensitive"), QStringLiteral("1.5"));
    QCOMPARE(value("HideCptsMinSize"), QStringLiteral("20"));
    QCOMPARE(value("ExpUnit"), QStringLiteral("pixel"));
    QCOMPARE(value("DateFormat"), QStringLiteral("MM/dd/yyyy"));
    // The M attribute appears once a format is marked; marksStick() covers that side.
    QVERIFY(root.firstChildElement("DateFormat").attribute("M").isEmpty());
    QVERIFY(root.firstChildElement("AntiAlias").isNull());
    QVERIFY(root.firstChildElement("CheckUpdate").isNull());
    QVERIFY(root.firstChildElement("Recovery").isNull());
    // An empty list still writes its element, but without a value.
    QVERIFY(!root.firstChildElement("Lib").hasAttribute("V"));
    const QDomElement pos = root.firstChildElement("WindowPos");
    QCOMPARE(pos.attribute("Width"), QStringLiteral("0"));
    // The first and the last element pin down both ends of the writing order.
    QCOMPARE(root.firstChildElement().tagName(), QStringLiteral("MouseSensitive"));
    QCOMPARE(root.lastChildElement().tagName(), QStringLiteral("LastCrashTime"));
    // Read as raw bytes, because the parsed document would not show how the XML declaration was
    // spelled.
    QFile file(m_userFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
}

void tst_VLConfig::readRules_data()
{
    // The member column picks the branch in readRules() that turns one member into text, and the
    // expected column holds that text.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("expected");
    // An unknown code, capitals and a missing value all end at language 1; the German row gives 3
    // and so shows that the key is read at all.
    QTest::newRow("language unknown") << "<Language V=\"xx\"/>" << "language" << "1";
    QTest::newRow("language upper case") << "<Language V=\"EN\"/>" << "language" << "1";
    QTest::newRow("language without value") << "<Language/>" << "language" << "1";
    QTest::newRow("language german") << "<Language V=\"de\"/>" << "language" << "3";
    QTest::newRow("recovery true") << "<Recovery V=\"true\"/>" << "recovery" << "1";
    // The words true and 1 switch the option on, while yes does not count.
    QTest::newRow("recovery yes") << "<Recovery V=\"yes\"/>" << "recovery" << "0";
    QTest::newRow("recovery one") << "<Recovery V=\"1\"/>" << "recovery" << "1";
    QTest::newRow("empty undo level") << "<UndoLevel/>" << "undoLevel" << "60";
    QTest::newRow("undo level") << "<UndoLevel V=\"12\"/>" << "undoLevel" << "12";
    // The listed days replace the first ones and the rest keep their defaults: 1111100 with 0 and
    // 1 laid over its start gives 0111100.
    QTest::newRow("work days short") << "<WorkDay V=\"0;1\"/>" << "workDays" << "0111100";
    // Nine entries for seven days: the first seven zeros are taken and the two ones after them are
    // ignored.
    QTest::newRow("work days long") << "<WorkDay V=\"0;0;0;0;0;0;0;1;1\"/>" << "workDays" << "0000000";
    // A separator at the end adds no item, whereas the row below shows that an empty item between
    // two others is kept.
    QTest::newRow("lib trailing separator") << "<Lib V=\"a;b;\"/>" << "lib" << "a|b";
    QTest::newRow("lib empty item") << "<Lib V=\"a;;b\"/>" << "lib" << "a||b";
    QTest::newRow("exp unit") << "<ExpUnit V=\"cm\"/>" << "expUnit" << "2";
    // The unknown key comes first, to show that reading goes on to the keys after it.
    QTest::newRow("unknown key skipped") << "<ClipArtWHRatio V=\"3\"/><UndoLevel V=\"4\"/>" << "undoLevel" << "4";
    // The later element wins.
    QTest::newRow("key twice") << "<UndoLevel V=\"4\"/><UndoLevel V=\"9\"/>" << "undoLevel" << "9";
    // Values outside what the options offer are kept to its range; a text that is no number
    // keeps the default.
    QTest::newRow("not a number") << "<AutoSaveElapse V=\"soon\"/>" << "autoSaveElapse" << "600";
    // The second character is the letter O, so the text is refused as a whole and not read as 5.
    QTest::newRow("recent count garbled") << "<RecentFileNum V=\"5O\"/>" << "recentLimit" << "50";
    QTest::newRow("recent count empty") << "<RecentFileNum V=\"\"/>" << "recentLimit" << "50";
    QTest::newRow("undo level garbled") << "<UndoLevel V=\"ten\"/>" << "undoLevel" << "60";
    QTest::newRow("recent limit follows") << "<RecentFileNum V=\"7\"/>" << "recentLimit" << "7";
    // Too large a level stops at the top of its range, 1000, and the negative one below stops at
    // 0.
    QTest::newRow("undo level huge") << "<UndoLevel V=\"2147483647\"/>" << "undoLevel" << "1000";
    QTest::newRow("undo level negative") << "<UndoLevel V=\"-5\"/>" << "undoLevel" << "0";
    // The shortest interval is 60, so zero cannot turn into a save without pause.
    QTest::newRow("autosave zero") << "<AutoSaveElapse V=\"0\"/>" << "autoSaveElapse" << "60";
    QTest::newRow("autosave huge") << "<AutoSaveElapse V=\"4294967295\"/>" << "autoSaveElapse" << "60000";
    QTest::newRow("autosave ten minutes") << "<AutoSaveElapse V=\"600\"/>" << "autoSaveElapse" << "600";
    // Unlike the undo level, a negative count is not raised to 0 but gives the default 50; a
    // written 0 is kept, as the next row shows.
    QTest::newRow("recent count negative") << "<RecentFileNum V=\"-1\"/>" << "recentLimit" << "50";
    QTest::newRow("recent count zero") << "<RecentFileNum V=\"0\"/>" << "recentLimit" << "0";
    QTest::newRow("recent count huge") << "<RecentFileNum V=\"99999\"/>" << "recentLimit" << "1000";
    // Qt parses nan and inf as numbers, so a range check alone would not be enough; both give the
    // default 1.5.
    QTest::newRow("sensitivity nan") << "<MouseSensitive V=\"nan\"/>" << "mouseSensitive" << "1.5";
    QTest::newRow("sensitivity infinite") << "<MouseSensitive V=\"inf\"/>" << "mouseSensitive" << "1.5";
    QTest::newRow("sensitivity negative") << "<MouseSensitive V=\"-3\"/>" << "mouseSensitive" << "0";
    QTest::newRow("sensitivity kept") << "<MouseSensitive V=\"2.25\"/>" << "mouseSensitive" << "2.25";
}

void tst_VLConfig::readRules()
{
    QFETCH(QString, body);
    QFETCH(QString, member);
    QFETCH(QString, expected);
    const VLConfig config = readFrom(body);
    // Every member is compared as text. A member name that matches no branch leaves this empty and
    // fails the row, since no row expects an empty text.
    QString actual;
    if (member == "language")
        actual = QString::number(config.language);
    else if (member == "recovery")
        actual = (config.optionFlags & VLConfig::OptRecovery) ? "1" : "0";
    else if (member == "undoLevel")
        actual = QString::number(config.undoLevel);
    else if (member == "workDays")
        for (bool day : config.workDays)
            actual += day ? '1' : '0';
    else if (member == "lib")
        actual = config.lib.join('|');
    else if (member == "expUnit")
        actual = QString::number(config.expUnit);
    else if (member == "autoSaveElapse")
        actual = QString::number(config.autoSaveElapse);
    else if (member == "recentLimit")
        actual = QString::number(config.recentFileManager.recentLimit);
    else if (member == "mouseSensitive")
        actual = QString::number(double(config.mouseSensitive));
    QCOMPARE(actual, expected);
}

void tst_VLConfig::boundedValuesAreWrittenBack()
{
    // Four values out of bounds at once. The writer has to store the corrected numbers, so that
    // the bad text does not survive the next save.
    const VLConfig config = readFrom("<UndoLevel V=\"2147483647\"/><AutoSaveElapse V=\"0\"/>"
                                     "<RecentFileNum V=\"-1\"/><MinValidDist V=\"nan\"/>");
    const QDomElement root = written(config).documentElement();
    auto value = [&](const char *key) { return root.firstChildElement(key).attribute("V"); };
    QCOMPARE(value("UndoLevel"), QStringLiteral("1000"));
    QCOMPARE(value("AutoSaveElapse"), QStringLiteral("60"));
    QCOMPARE(value("RecentFileNum"), QStringLiteral("50"));
    QCOMPARE(value("MinValidDist"), QStringLiteral("5"));
}

// The backstage rows trim the list to the count, and the trimmed list is what exit writes.
void tst_VLConfig::negativeRecentCountKeepsList()
{
    VLConfig config;
    // The list is filled first and the count is loaded into the same config afterwards, which is
    // why readFrom() with its new config does not serve here.
    for (const char *name : {"/plans/a.vlpx", "/plans/b.vlpx", "/plans/c.vlpx"})
        config.recentFileManager.addRecentFile(QString::fromLatin1(name), 1, QString());
    QDomDocument doc;
    doc.setContent(QStringLiteral("<Settings><RecentFileNum V=\"-1\"/></Settings>"));
    QDomElement root = doc.documentElement();
    QVERIFY(config.loadFrom(root, QStringLiteral("1.4")));
    QVector<VLRecentFileManager::RecFileInfo> rows;
    config.recentFileManager.getRecentFiles(rows);
    // The count of -1 has become the default, so asking for the rows trims nothing; taken
    // literally it would leave no room for the three files.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(config.recentFileManager.recentFiles.size(), 3);
}

void tst_VLConfig::windowPosRule()
{
    // A shown window is pushed to at least 0 from the left and 24 from the top with its size kept:
    // 0 + 800 - 1 = 799 and 24 + 600 - 1 = 623.
    const VLConfig shown = readFrom("<WindowPos X=\"-20\" Y=\"5\" Width=\"800\" Height=\"600\"/>");
    QCOMPARE(shown.windowPos, QRect(QPoint(0, 24), QPoint(799, 623)));
    const VLConfig empty = readFrom("<WindowPos X=\"-20\" Y=\"5\" Width=\"0\" Height=\"600\"/>");
    // With a width of 0 there is no window to move, so the top stays at 5 and is not raised to 24.
    QCOMPARE(empty.windowPos.top(), 5);
    // The corners of a QRect are inclusive, so a width of 0 means that right is one less than
    // left.
    QCOMPARE(empty.windowPos.right() - empty.windowPos.left() + 1, 0);
}

void tst_VLConfig::marksStick()
{
    // The second DateFormat replaces the text but leaves the mark the first one set. The empty M
    // of CurrencyUnit sets none.
    const VLConfig config = readFrom("<DateFormat V=\"dd.MM.yyyy\" M=\"x\"/><DateFormat V=\"yyyy-MM-dd\"/>"
                                     "<CurrencyUnit V=\"EUR\" M=\"\"/>");
    QCOMPARE(config.dateFormat, QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(config.formatMarks, unsigned(VLConfig::MarkDateFormat));
    QCOMPARE(config.currencyUnit, QStringLiteral("EUR"));
    const QDomDocument doc = written(config);
    // The mark is written in one fixed form, whatever text had set it; here that was x.
    QCOMPARE(doc.documentElement().firstChildElement("DateFormat").attribute("M"), QStringLiteral("TRUE"));
    QVERIFY(!doc.documentElement().firstChildElement("CurrencyUnit").hasAttribute("M"));
}

void tst_VLConfig::roundTrip()
{
    VLConfig config;
    config.undoLevel = 17;
    // More digits than the file keeps: six significant ones are written, so 1.23457 comes back.
    config.mouseSensitive = 1.23456789f;
    config.language = LangFrench;
    // The last day is off by default, so finding it on after loading proves that it came from the
    // file.
    config.workDays[6] = true;
    config.windowPos = QRect(QPoint(10, 3), QPoint(809, 602));
    // The empty last item is lost on the way, in line with the rule that a trailing separator adds
    // no item.
    config.lib = QStringList{"x", "y", ""};
    config.optionFlags = 0;
    config.lastCrashTime = 1700000000;
    config.currencyUnit = "GBP";
    config.formatMarks = VLConfig::MarkCurrencyUnit;
    QVERIFY(config.save(QStringLiteral("settings.xml")));
    VLConfig back;
    QVERIFY(back.load(QStringLiteral("settings.xml")));
    QCOMPARE(back.undoLevel, 17);
    QCOMPARE(back.mouseSensitive, 1.23457f);
    QCOMPARE(back.language, int(LangFrench));
    // Loading also switches the program-wide language and locale, which are static and outlive
    // this config.
    QCOMPARE(VLVersion::s_langID, int(LangFrench));
    QCOMPARE(VLVersion::s_locale.language(), QLocale::French);
    QVERIFY(back.workDays[6]);
    // Top moves from 3 to 24 and bottom from 602 to 623, so the height of 600 is kept; the left
    // edge at 10 needs no change.
    QCOMPARE(back.windowPos, QRect(QPoint(10, 24), QPoint(809, 623)));
    QCOMPARE(back.lib, (QStringList{"x", "y"}));
    // Saving 0 does not give 0 back: nine bits, 0x2FF, are set once the file has been loaded.
    QCOMPARE(back.optionFlags, 0x2FFu);
    QCOMPARE(back.lastCrashTime, 1700000000u);
    QCOMPARE(back.currencyUnit, QStringLiteral("GBP"));
    QCOMPARE(back.formatMarks, unsigned(VLConfig::MarkCurrencyUnit));
}

void tst_VLConfig::noFileKeepsDefaults()
{
    VLConfig config;
    // A missing file is reported as false, yet the language is still set, as the last check shows;
    // roundTrip() leaves French in the same static.
    QVERIFY(!config.load(QStringLiteral("settings.xml")));
    QCOMPARE(config.undoLevel, 60);
    // Untouched, the limit is 60; an unusable RecentFileNum in a file gives 50 instead, see
    // readRules_data().
    QCOMPARE(config.recentFileManager.recentLimit, 60);
    // Tests run with LC_ALL=C.UTF-8: no language of ours, so English.
    QCOMPARE(config.language, int(LangEnglish));
    QCOMPARE(VLVersion::s_langID, int(LangEnglish));
}

void tst_VLConfig::shippedFileIsFallback()
{
    QVERIFY(QDir().mkpath(QFileInfo(m_shippedFile).path()));
    QFile shipped(m_shippedFile);
    QVERIFY(shipped.open(QIODevice::WriteOnly));
    // 33 differs from the built-in 60, so it tells which source was used.
    shipped.write("<?xml version=\"1.0\"?><Settings Version=\"1.4\"><UndoLevel V=\"33\"/></Settings>");
    // Closing writes out the buffered text before load() opens the same file.
    shipped.close();
    VLConfig config;
    QVERIFY(config.load(QStringLiteral("settings.xml")));
    QCOMPARE(config.undoLevel, 33);
    // Reading the shipped file must not create a per-user one; that happens with the first save.
    QVERIFY(!QFile::exists(m_userFile));
    QVERIFY(config.save(QStringLiteral("settings.xml")));
    QVERIFY(QFile::exists(m_userFile));

    // A damaged per-user file falls back to the shipped one as well.
    QFile user(m_userFile);
    QVERIFY(user.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Cut off in the middle of an attribute, so the text cannot be parsed.
    user.write("<Settings><UndoLevel V=");
    user.close();
    // A new config, so that 33 cannot be left over from the first load.
    VLConfig again;
    QVERIFY(again.load(QStringLiteral("settings.xml")));
    QCOMPARE(again.undoLevel, 33);
}

void tst_VLConfig::failedSaveKeepsOldFile()
{
    // A file that cannot be written reports false (the folder stands where the file should be).
    QVERIFY(QDir().mkpath(m_userFile));
    VLConfig config;
    QVERIFY(!config.save(QStringLiteral("settings.xml")));
    QVERIFY(QFileInfo(m_userFile).isDir());
    // QFile::remove() in init() and cleanup() does not take away a folder, and one left here would
    // make later saves fail.
    QVERIFY(QDir().rmdir(m_userFile));
}

void tst_VLConfig::numbersAtLimitsReadInsideRanges_data()
{
    // Each text is given to all keys in the table, whether the member is an int, an unsigned or a
    // float.
    QTest::addColumn<QString>("text");
    QTest::newRow("int max") << "2147483647";
    QTest::newRow("int min") << "-2147483648";
    QTest::newRow("unsigned max") << "4294967295";
    QTest::newRow("minus one") << "-1";
    // Too large for any integer type, and the next row is too large for a 32-bit one though fine
    // as a float; neither may wrap round into a value that looks plausible.
    QTest::newRow("beyond 64 bits") << "99999999999999999999999";
    QTest::newRow("float max") << "3.4e38";
    QTest::newRow("no number") << "many";
}

// Every numeric key at once at a limit: each reads back inside its range, and what is written
// back reads the same.
void tst_VLConfig::numbersAtLimitsReadInsideRanges()
{
    QFETCH(QString, text);
    QString body;
    const QList<VLConfig::NumberRange> ranges = VLConfig::numberRanges();
    // One element for each key, all with the same text, so a single load covers the whole table.
    for (const VLConfig::NumberRange &range : ranges)
        body += QStringLiteral("<%1 V=\"%2\"/>").arg(range.key, text);
    const VLConfig config = readFrom(body);
    for (const VLConfig::NumberRange &range : ranges) {
        const double value = config.number(range.key);
        // This also holds for the row that is no number, so each default has to lie within its own
        // range.
        QVERIFY2(value >= range.low && value <= range.high,
                 qPrintable(QStringLiteral("%1 = %2").arg(range.key).arg(value)));
        // Below its range a key that names a choice (or a count) falls back to its default.
        if (!range.clamps && text == QLatin1String("-1"))
            QCOMPARE(value, range.defaultValue);
    }
    QDomDocument doc = written(config);
    QDomElement root = doc.documentElement();
    VLConfig again;
    // Reading the written values again must change nothing: a corrected value stays as it is, and
    // its text form loses no digits that matter.
    again.loadFrom(root, QStringLiteral("1.4"));
    for (const VLConfig::NumberRange &range : ranges)
        QCOMPARE(again.number(range.key), config.number(range.key));
}

// The table covers every number the writer emits (the words ExpUnit and Language aside).
void tst_VLConfig::everyNumericKeyIsInTheTable()
{
    QStringList keys;
    for (const VLConfig::NumberRange &range : VLConfig::numberRanges())
        keys << range.key;
    const QDomElement root = written(VLConfig()).documentElement();
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        bool number = false;
        // The parse result sorts the elements: lists such as 1;1;1;1;1;0;0, words and missing
        // values are no numbers and are passed over.
        child.attribute("V").toDouble(&number);
        if (number)
            QVERIFY2(keys.contains(child.tagName()), qPrintable(child.tagName()));
    }
    // These three are asked for by name, so the test does not rest on the writer's output alone.
    QVERIFY(keys.contains(QStringLiteral("MajorUnit")));
    QVERIFY(keys.contains(QStringLiteral("StartTime")));
    QVERIFY(keys.contains(QStringLiteral("DefaultTheme")));
    // Values at the ends of the signed and unsigned 32-bit ranges. MajorUnit and FinishTime are
    // unsigned members and must come out as 3 and 57600.
    const VLConfig limits = readFrom("<DefaultTheme V=\"2147483647\"/><ExpSize V=\"-2147483648\"/>"
                                     "<MajorUnit V=\"4294967295\"/><FinishTime V=\"4294967295\"/>"
                                     "<HSpacing V=\"2147483647\"/>");
    QCOMPARE(limits.defaultTheme, 1);
    QCOMPARE(limits.expSize, 0);
    QCOMPARE(limits.majorUnit, 3u);
    QCOMPARE(limits.finishTime, 57600u);
    QCOMPARE(limits.hSpacing, 1000);
}

void tst_VLConfig::windowPosAtLimits()
{
    // Left plus width would overflow an int here. With position and size both held to
    // kMaxWindowExtent, the right and bottom corners can still be computed.
    const VLConfig config = readFrom("<WindowPos X=\"2147483647\" Y=\"2147483647\" Width=\"2147483647\""
                                     " Height=\"2147483647\"/>");
    const QRect pos = config.windowPos;
    QVERIFY(pos.left() <= VLConfig::kMaxWindowExtent);
    QCOMPARE(pos.right() - pos.left() + 1, VLConfig::kMaxWindowExtent);
    QCOMPARE(pos.bottom() - pos.top() + 1, VLConfig::kMaxWindowExtent);
    // The smallest int is no better as a size: width and left edge both become 0.
    const VLConfig negative = readFrom("<WindowPos X=\"-2147483648\" Width=\"-2147483648\"/>");
    QCOMPARE(negative.windowPos.left(), 0);
    QCOMPARE(negative.windowPos.right() - negative.windowPos.left() + 1, 0);
}

// A settings object away from the defaults wherever it can be.
static VLConfig changedEverywhere()
{
    VLConfig config;
    for (const VLConfig::NumberRange &range : VLConfig::numberRanges()) {
        // Takes the upper end of the range, or the lower end where the upper one is the default
        // already, so that each key really moves.
        const double value = range.high != range.defaultValue ? range.high : range.low;
        QDomDocument doc;
        // Format f without decimals writes large values in full and not with an exponent.
        doc.setContent(QStringLiteral("<Settings><%1 V=\"%2\"/></Settings>").arg(range.key).arg(value, 0, 'f', 0));
        QDomElement root = doc.documentElement();
        // Each pass loads one key into the same config; the keys set by earlier passes keep their
        // values.
        config.loadFrom(root, QStringLiteral("1.4"));
    }
    config.expUnit = 3; // saved as a word, not a number
    config.language = LangFrench;
    // By default the last two days are off, so switching on all seven is a change.
    std::fill(std::begin(config.workDays), std::end(config.workDays), true);
    config.windowPos = QRect(10, 20, 300, 400);
    config.dateFormat = QStringLiteral("yyyy-MM-dd");
    config.timeFormat = QStringLiteral("HH:mm");
    config.currencyUnit = QStringLiteral("GBP");
    config.formatMarks = VLConfig::MarkDateFormat | VLConfig::MarkCurrencyUnit | VLConfig::MarkTimeFormat;
    config.lib = QStringList{"a", "b"};
    config.helpAddresses = QStringList{"https://help.example.org/"};
    config.openLibIdx = 7;
    config.lastCrashTime = 1700000000;
    config.accountService = QStringLiteral("https://accounts.example.org/");
    VLRecentFileManager &recent = config.recentFileManager;
    // Replaces the limit that the loop had set through RecentFileNum.
    recent.recentLimit = 9;
    recent.recentFileFolder = QStringLiteral("/plans");
    recent.libraryFolder = QStringLiteral("/library");
    recent.symbolFolder = QStringLiteral("/symbols");
    // Also puts an entry into recentFolders, which is not filled directly but is checked on the
    // copies.
    recent.addRecentFile(QStringLiteral("/plans/a.vlpx"), 1, QString());
    return config;
}

// Assigning settings takes every member, the ones not saved in the settings file too.
void tst_VLConfig::copyTakesEverything()
{
    const VLConfig source = changedEverywhere();
    const QString saved = written(source).toString();
    // Without this difference a copy that had stayed at its defaults could pass the comparison
    // further down.
    QVERIFY(saved != written(VLConfig()).toString());
    // The same guard for each number on its own, naming the key that did not move.
    for (const VLConfig::NumberRange &range : VLConfig::numberRanges())
        QVERIFY2(source.number(range.key) != range.defaultValue, qPrintable(range.key));

    // Assignment and copy construction are separate operations, and each could miss a member, so
    // both results go through the same checks.
    VLConfig assigned;
    assigned = source;
    const VLConfig constructed(source);
    for (const VLConfig *copy : std::initializer_list<const VLConfig *>{&assigned, &constructed}) {
        // One comparison of texts covers all that the writer emits; the checks after it ask
        // members directly, for those the text does not show.
        QCOMPARE(written(*copy).toString(), saved);
        QCOMPARE(copy->language, int(LangFrench));
        QCOMPARE(copy->openLibIdx, 7);
        QCOMPARE(copy->lib, (QStringList{"a", "b"}));
        QCOMPARE(copy->accountService, source.accountService);
        const VLRecentFileManager &recent = copy->recentFileManager;
        QCOMPARE(recent.recentLimit, 9);
        QCOMPARE(recent.recentFileFolder, QStringLiteral("/plans"));
        QCOMPARE(recent.libraryFolder, QStringLiteral("/library"));
        QCOMPARE(recent.symbolFolder, QStringLiteral("/symbols"));
        QCOMPARE(recent.recentFiles.size(), 1);
        QCOMPARE(recent.recentFiles.first().path, QStringLiteral("/plans/a.vlpx"));
        QCOMPARE(recent.recentFolders.size(), 1);
    }
}

// Creates a QCoreApplication without any GUI, which is enough for applicationDirPath() and the
// file work here.
QTEST_GUILESS_MAIN(tst_VLConfig)
#include "tst_vlconfig.moc"
