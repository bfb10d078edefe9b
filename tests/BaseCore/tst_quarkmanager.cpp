/*
 * Checks the two-way mapping between names and numeric ids. Valid ids run from 1 to 116; an
 * unknown name gives 0 and an id outside the range gives an empty string, so 0 can serve as "no
 * such name".
 */
#include "quarkmanager.h"

#include <QtTest>

class tst_QuarkManager : public QObject
{
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void roundTripsEveryId();
    void reservedIdsAreDistinct();
    void outOfRangeIdsAreEmpty();
};

void tst_QuarkManager::lookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<unsigned int>("id");
    QTest::newRow("first unit") << "mm" << 1u;
    QTest::newRow("blank inside") << "ft in" << 6u;
    QTest::newRow("pica") << "p" << 11u;
    QTest::newRow("width") << "Width" << 21u;
    // Names match exactly: a different case or a trailing blank yields 0, while the blank inside
    // "ft in" belongs to the name.
    QTest::newRow("case matters") << "width" << 0u;
    QTest::newRow("extra character") << "Width " << 0u;
    QTest::newRow("empty") << "" << 0u;
    QTest::newRow("document root") << "Document" << 25u;
    QTest::newRow("calendar list") << "CdCalendarList" << 96u;
    QTest::newRow("last") << "WindowPos" << 116u;
}

void tst_QuarkManager::lookup()
{
    QFETCH(QString, name);
    QFETCH(unsigned int, id);
    QCOMPARE(QuarkManager::quarkFromString(name), id);
}

void tst_QuarkManager::roundTripsEveryId()
{
    for (int id = 1; id <= 116; ++id) {
        const QString name = QuarkManager::quarkToString(id);
        QVERIFY2(!name.isEmpty(), qPrintable(QString::number(id)));
        // Going back from the name also proves that no two ids share one, since a shared name
        // could return just one of them.
        QCOMPARE(QuarkManager::quarkFromString(name), unsigned(id));
    }
    QCOMPARE(QuarkManager::m_names.size(), 116);
    QCOMPARE(QuarkManager::quarkToString(1), QStringLiteral("mm"));
    QCOMPARE(QuarkManager::quarkToString(116), QStringLiteral("WindowPos"));
    // Ties the enumerators to positions in the name table; inserting a name in the middle would
    // shift them apart.
    QCOMPARE(int(QkTask), 33);
    QCOMPARE(int(QkCdDayTimes), 102);
}

void tst_QuarkManager::reservedIdsAreDistinct()
{
    QSet<QString> seen;
    for (int id : {20, 32, 75, 112}) {
        const QString name = QuarkManager::quarkToString(id);
        // These four ids still need names of their own, 32 characters long, or the lookup by name
        // could not tell them apart.
        QCOMPARE(name.size(), 32);
        QVERIFY(!seen.contains(name));
        seen.insert(name);
    }
}

void tst_QuarkManager::outOfRangeIdsAreEmpty()
{
    // 0 and 117 are the nearest values on either side of the valid range.
    QVERIFY(QuarkManager::quarkToString(0).isEmpty());
    QVERIFY(QuarkManager::quarkToString(-1).isEmpty());
    QVERIFY(QuarkManager::quarkToString(117).isEmpty());
}

QTEST_GUILESS_MAIN(tst_QuarkManager)
#include "tst_quarkmanager.moc"
