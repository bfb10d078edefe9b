/*
 * Writes, reads and lists real files by path; the writer reports trouble through Qt Test's checks,
 * while the reader turns a failed open into empty bytes.
 */
#include "filebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

void TestSupport::writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // On failure this returns from the helper only, so the calling test keeps running.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), qint64(data.size()));
}

QByteArray TestSupport::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList TestSupport::entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
