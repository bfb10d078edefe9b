#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QString>

namespace TestSupport {
// Absolute path of a file under tests/data.
QString dataPath(const QString &name);
}

#endif
