/*
 * Tests how LocalizeUtil loads texts from a language file beside the executable and finds them by
 * position. init() fixes the language and path and empties the static cache; a test then writes
 * its file before the lookup meant to see it, as a loaded file is not read again.
 */
#include "localizeutil.h"
#include "vlversion.h"

#include <QtTest>

class tst_LocalizeUtil : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void missingFileRetries();
    void textsByPosition();
    void emptyFileIsReadOnce();
    void undoNamesFallBackToFirst();

private:
    void writeFile(const QByteArray &body);
    QString m_path;
};

void tst_LocalizeUtil::init()
{
    VLVersion::s_langID = LangEnglish;
    m_path = QCoreApplication::applicationDirPath() + "/Config/LocalStrings_" + VLVersion::langBrev() + ".xml";
    LocalizeUtil::s_mapLocStrs.clear();
}

void tst_LocalizeUtil::cleanup()
{
    QFile::remove(m_path);
    // rmdir() removes only an empty folder, so other files in it survive.
    QDir().rmdir(QFileInfo(m_path).path());
}

void tst_LocalizeUtil::writeFile(const QByteArray &body)
{
    QVERIFY(QDir().mkpath(QFileInfo(m_path).path()));
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(body);
}

void tst_LocalizeUtil::missingFileRetries()
{
    QVERIFY(LocalizeUtil::localStr(1).isEmpty());
    // A failed load must leave the cache empty, or the next lookup would not try again.
    QVERIFY(LocalizeUtil::s_mapLocStrs.isEmpty());
    writeFile("<T><S Name=\"zero\"/><S Name=\"one\"/></T>");
    QCOMPARE(LocalizeUtil::localStr(1), QStringLiteral("one"));
}

void tst_LocalizeUtil::textsByPosition()
{
    writeFile("<Strings><A Name=\"a\"/><B Name=\"b\"/><C/></Strings>");
    QCOMPARE(LocalizeUtil::localStr(0), QStringLiteral("a"));
    QCOMPARE(LocalizeUtil::localStr(1), QStringLiteral("b"));
    QVERIFY(LocalizeUtil::localStr(2).isEmpty());
    // Past the end falls back to entry 0; an existing entry without a Name stays empty.
    QCOMPARE(LocalizeUtil::localStr(7), QStringLiteral("a"));
}

void tst_LocalizeUtil::emptyFileIsReadOnce()
{
    writeFile("<Strings/>");
    QVERIFY(LocalizeUtil::localStr(3).isEmpty());
    writeFile("<Strings><A Name=\"late\"/></Strings>");
    // Even a file without entries counts as loaded.
    QVERIFY(LocalizeUtil::localStr(0).isEmpty());
}

void tst_LocalizeUtil::undoNamesFallBackToFirst()
{
    // With no names at all there is no entry 0 to fall back on.
    QVERIFY(LocalizeUtil::undoName(4).isEmpty());
    LocalizeUtil::s_undoString[0] = "Undo";
    LocalizeUtil::s_undoString[2] = "Move";
    QCOMPARE(LocalizeUtil::undoName(2), QStringLiteral("Move"));
    QCOMPARE(LocalizeUtil::undoName(9), QStringLiteral("Undo"));
}

QTEST_GUILESS_MAIN(tst_LocalizeUtil)
#include "tst_localizeutil.moc"
