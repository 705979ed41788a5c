#include <QtTest>

class Tst_tray : public QObject {
    Q_OBJECT
};

QTEST_MAIN(Tst_tray)
#include "tst_tray.moc"
