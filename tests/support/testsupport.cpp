#include "testsupport.h"

QString TestSupport::dataPath(const QString &name)
{
    return QStringLiteral(VL_TEST_DATA_DIR_SUPPORT "/") + name;
}
