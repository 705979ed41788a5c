#include <QtTest>

class Tst_picture : public QObject {
    Q_OBJECT
};

QTEST_MAIN(Tst_picture)
#include "tst_picture.moc"
