#include <QtTest>

class Tst_banner : public QObject {
    Q_OBJECT
};

QTEST_MAIN(Tst_banner)
#include "tst_banner.moc"
