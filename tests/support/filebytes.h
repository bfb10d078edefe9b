#ifndef FILEBYTES_H
#define FILEBYTES_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files as bytes, for the tests of the writers that must leave whole files behind.
namespace TestSupport {

// Writes data to path, making its folder; fails the calling test when it cannot.
void writeFile(const QString &path, const QByteArray &data);
// The bytes of a file; empty when it cannot be read.
QByteArray readFile(const QString &path);
// Everything in a folder, hidden files included, by name.
QStringList entriesOf(const QString &folder);

} // namespace TestSupport

#endif
