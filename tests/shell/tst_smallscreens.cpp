// Every window of the program on a 640 x 480 and an 800 x 600 screen: no
// text cut off by its control, no two controls drawn over each other.
#include "dialogs/stdFAbout.h"
#include "dialogs/stdFCustMsgbx.h"
#include "dialogs/stdFSysInfo.h"
#include "printing/stdFPrtPview.h"
#include "settings/stdFCalOpts.h"
#include "settings/stdFSelectColor.h"
#include "support/EveryWindow.h"
#include "support/FakePrinter.h"
#include "support/LayoutAudit.h"
#include "support/MonthWindowFixture.h"
#include "yearview/stdFCalYr.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {
// Controls that the windows place over each other by design.
bool placedSo(const QWidget *a, const QWidget *b)
{
    const QString n = a->objectName(), m = b->objectName();
    // A day cell's memo box lies inside its day label.
    if (n.startsWith(QLatin1String("lblDay(")) && m == QStringLiteral("tbxDayMemo") + n.mid(6))
        return true;
    // A spin button lies over the right end of its month or year box.
    if ((n == QLatin1String("tbxMoDisplay") && m == QLatin1String("pbxSpinMo")) ||
        (n == QLatin1String("tbxYrDisplay") && m == QLatin1String("pbxSpinYr")))
        return true;
    // The About box's border shapes lie behind everything.
    if (n.startsWith(QLatin1String("shpBorder")))
        return true;
    // The heading text box reaches 30 twips into the heading size frame.
    return n == QLatin1String("tbxHeadingText") && m == QLatin1String("frmFontSize");
}
} // namespace

class TstSmallScreens : public QObject {
    Q_OBJECT
    testsupport::MonthWindowFixture mw;
    testsupport::FakePrinter printer;
    QStringList faults;

    void audit(QWidget *window)
    {
        const QString name = window->objectName();
        for (const QString &f : testsupport::clippedTexts(window))
            faults << name + QStringLiteral(": ") + f;
        for (const QString &f : testsupport::overlappingControls(window, placedSo))
            faults << name + QStringLiteral(": ") + f;
    }

private Q_SLOTS:
    void init() { mw.setUp(); }
    void cleanup() { testsupport::closeEveryWindow(mw); }

    void everyWindow_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("640 x 480") << QSize(640, 480);
        QTest::newRow("800 x 600") << QSize(800, 600);
    }
    void everyWindow()
    {
        QFETCH(QSize, screen);
        faults.clear();
        mw.fx->screen.area = QRectF(0, 0, screen.width() * 15.0, screen.height() * 15.0);
        platform::services().printer = &printer;
        const auto audited = [this](QWidget *window) { audit(window); };
        testsupport::visitModalWindows(mw, audited);
        mw.start();
        QCoreApplication::processEvents();
        testsupport::visitEveryOtherWindow(mw, audited);
        for (const QString &f : faults)
            qInfo("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TstSmallScreens)
#include "tst_smallscreens.moc"
