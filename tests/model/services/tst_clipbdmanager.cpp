#include <QtTest>
class tst_ClipbdManager : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(tst_ClipbdManager)
#include "tst_clipbdmanager.moc"
