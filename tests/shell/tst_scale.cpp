// The program at twice the pixel density (run with QT_SCALE_FACTOR=2): the
// windows keep their proportions in logical pixels, what is painted is
// painted at the screen's density, and the screen is judged by its logical
// size.
#include "platform/QtServices.h"
#include "support/MonthWindowFixture.h"
#include "yearview/stdFCalYr.h"

#include <QAction>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

class TstScale : public QObject {
    Q_OBJECT
    testsupport::MonthWindowFixture mw;

private Q_SLOTS:
    void init() { mw.setUp(); }
    void cleanup()
    {
        delete stdFCalYr::existing();
        mw.tearDown();
    }

    void monthAndYearAtTwiceTheDensity()
    {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        // 1280 x 960 logical pixels: no resolution warning.
        mw.fx->screen.area = QRectF(0, 0, 1280 * 15.0, 960 * 15.0);
        mw.start();
        stdFCalMo *w = mw.w;
        QCOMPARE(w->devicePixelRatioF(), 2.0);
        QCOMPARE(mw.modals, QStringList());
        QVERIFY2(mw.fx->msg.shown.isEmpty(), qPrintable(mw.fx->msg.prompts().join(QLatin1Char('|'))));
        // The cells in logical pixels: a column of 1950 twips is 130 pixels, and
        // the grid lies inside the window.
        QCOMPARE(w->grid->lblDay[1]->width(), 130);
        QVERIFY(w->grid->lblDay[7]->geometry().right() < w->centralWidget()->width());
        QVERIFY(w->grid->lblDay[36]->geometry().bottom() < w->centralWidget()->height());
        QCOMPARE(w->grid->lblDay[9]->x() - w->grid->lblDay[8]->x(), w->grid->lblDay[2]->x() - w->grid->lblDay[1]->x());
        // A toolbar icon is drawn at the density it is shown at.
        const QSize iconSize = w->cmdPrintMo->iconSize();
        const QPixmap icon = w->cmdPrintMo->icon().pixmap(iconSize, 2.0);
        QCOMPARE(icon.size(), iconSize * 2);
        QCOMPARE(icon.devicePixelRatio(), 2.0);

        // The painted year: its page holds a device pixel for each one shown.
        w->mnuViewYr->trigger();
        stdFCalYr *yr = stdFCalYr::existing();
        QVERIFY(yr != nullptr);
        QTRY_VERIFY(!yr->pageImage().isNull());
        QCOMPARE(yr->pageImage().devicePixelRatio(), 2.0);
        QCOMPARE(yr->pageImage().size(), yr->targetWidget()->contentsRect().size() * 2);
    }

    // The screen as the program measures it is the logical one.
    void workAreaIsLogical()
    {
        platform::QtScreen real;
        const QRect logical = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(real.workAreaTwips().width(), logical.width() * 15.0);
        QCOMPARE(real.twipsPerPixelX(), 15.0);
    }
};

QTEST_MAIN(TstScale)
#include "tst_scale.moc"
