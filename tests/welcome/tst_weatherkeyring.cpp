#include "TestMain.h"
class T : public QObject { Q_OBJECT };
RINGLOFT_TEST_MAIN(T)
#include "tst_weatherkeyring.moc"
