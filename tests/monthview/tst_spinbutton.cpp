// The spin button: which half a press holds, how many steps a hold gives,
// the pace of the repeat timer, the faces it shows, and how it stops.
// The timer is never waited for: a test ticks it by calling its slot, and
// only while the real timer is running, so a stopped button shows as no
// further steps.
#include "monthview/stdCspn.h"
#include "shell/RtError.h"
#include "shell/SpeedRating.h"
#include "support/TestServices.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <memory>

using stdBGenlCommon::setSpeedRatingOverride;

namespace {

// 240 x 480 twips at 15 twips a pixel, as the month window sizes its displays.
constexpr int kWidth = 16;
constexpr int kHeight = 32;

// A display with its spin button, and a log of the steps in the order raised.
struct SpinRig {
    explicit SpinRig(int height = kHeight)
    {
        display.resize(kWidth, height);
        spin.Create(&display);
        QObject::connect(&spin, &stdCspn::SpinUp, [this] { steps << QStringLiteral("SpinUp"); });
        QObject::connect(&spin, &stdCspn::SpinDn, [this] { steps << QStringLiteral("SpinDn"); });
        QObject::connect(&spin, &stdCspn::Spin,
                         [this](int direction) { steps << QStringLiteral("Spin(%1)").arg(direction); });
    }

    void press(int y) { QTest::mousePress(&display, Qt::LeftButton, {}, QPoint(kWidth / 2, y)); }
    void release(int y = 0) { QTest::mouseRelease(&display, Qt::LeftButton, {}, QPoint(kWidth / 2, y)); }
    bool running() const { return spin.tmrSpin() && spin.tmrSpin()->isActive(); }
    // One tick, as the real timer would give it: only while it runs.
    void tick()
    {
        if (running())
            spin.tmrSpin_Timer();
    }
    QImage face() { return display.grab().toImage(); }

    QWidget display;
    stdCspn spin;
    QStringList steps;
};

QStringList repeated(const QStringList &pair, int times)
{
    QStringList out;
    for (int i = 0; i < times; ++i)
        out << pair;
    return out;
}

const QStringList kUp{QStringLiteral("SpinUp"), QStringLiteral("Spin(1)")};
const QStringList kDn{QStringLiteral("SpinDn"), QStringLiteral("Spin(-1)")};

} // namespace

class TstSpinButton : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::Fixture> fx;
    // Failures a test means to cause; any other reported failure fails it.
    int expectedReports = 0;

private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<testsupport::Fixture>();
        expectedReports = 0;
        setSpeedRatingOverride(483);
    }
    void cleanup()
    {
        setSpeedRatingOverride(std::nullopt);
        QVERIFY2(fx->msg.shown.size() == expectedReports,
                 qPrintable(fx->msg.prompts().join(QStringLiteral("\n----\n"))));
        fx.reset();
    }

    void holdGivesOneStepPerTick_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("upper half, released after the first tick") << kHeight << 0 << 1 << kUp;
        QTest::newRow("upper half, released before the first tick") << kHeight << 0 << 0 << QStringList();
        QTest::newRow("lower half, held for five ticks") << kHeight << kHeight - 1 << 5 << repeated(kDn, 5);
        QTest::newRow("middle row counts as lower") << kHeight << kHeight / 2 << 1 << kDn;
        QTest::newRow("row above the middle is upper") << kHeight << kHeight / 2 - 1 << 2 << repeated(kUp, 2);
        QTest::newRow("odd height: row 15 of 31 is upper") << 31 << 15 << 1 << kUp;
        QTest::newRow("odd height: row 16 of 31 is lower") << 31 << 16 << 1 << kDn;
    }
    void holdGivesOneStepPerTick()
    {
        QFETCH(int, height);
        QFETCH(int, y);
        QFETCH(int, ticks);
        QFETCH(QStringList, expected);
        SpinRig rig(height);

        rig.press(y);
        QVERIFY(rig.running());
        for (int i = 0; i < ticks; ++i)
            rig.tick();
        rig.release(y);
        QVERIFY2(!rig.running(), "the release must stop the timer");
        rig.tick();
        QCOMPARE(rig.steps, expected);
    }

    void stopFromOutsideWhileHeld()
    {
        SpinRig rig;
        const QImage released = rig.face();
        rig.press(0);
        rig.tick();
        rig.spin.StartSpin(0);
        QVERIFY(!rig.running());
        QCOMPARE(rig.face(), released);
        rig.tick();
        rig.release(0);
        QCOMPARE(rig.steps, kUp);

        // The next press steps again.
        rig.press(kHeight - 1);
        rig.tick();
        rig.release(kHeight - 1);
        QCOMPARE(rig.steps, kUp + kDn);
    }

    // 10 ms to the first step, then the machine's pace, read anew at each tick.
    void repeatPaceFollowsSpeedRating_data()
    {
        QTest::addColumn<int>("rating");
        QTest::addColumn<int>("pace");
        QTest::newRow("fast machine") << 483 << 100;
        QTest::newRow("rating 200 is fast") << 200 << 100;
        QTest::newRow("rating 199 is slow") << 199 << 300;
        QTest::newRow("negative rating is slow") << -50 << 300;
    }
    void repeatPaceFollowsSpeedRating()
    {
        QFETCH(int, rating);
        QFETCH(int, pace);
        setSpeedRatingOverride(rating);
        SpinRig rig;
        QVERIFY(!rig.running());

        rig.press(0);
        QCOMPARE(rig.spin.tmrSpin()->interval(), 10);
        rig.tick();
        QCOMPARE(rig.spin.tmrSpin()->interval(), pace);
        QVERIFY(rig.running());

        const bool fast = pace == 100;
        setSpeedRatingOverride(fast ? 150 : 300);
        rig.tick();
        QCOMPARE(rig.spin.tmrSpin()->interval(), fast ? 300 : 100);
        rig.release(0);
        QCOMPARE(rig.steps, repeated(kUp, 2));
    }

    void heldHalfIsDrawnPressed()
    {
        SpinRig rig;
        const QImage released = rig.face();
        QVERIFY(!released.isNull());

        rig.press(0);
        const QImage upperHeld = rig.face();
        rig.release(0);
        QCOMPARE(rig.face(), released);

        rig.press(kHeight - 1);
        const QImage lowerHeld = rig.face();
        rig.release(kHeight - 1);

        QVERIFY2(upperHeld != released, "holding the upper half must show on its face");
        QVERIFY2(lowerHeld != released, "holding the lower half must show on its face");
        QVERIFY(upperHeld != lowerHeld);
        // Each held face changes its own half only.
        QCOMPARE(upperHeld.copy(0, kHeight / 2, kWidth, kHeight / 2),
                 released.copy(0, kHeight / 2, kWidth, kHeight / 2));
        QCOMPARE(lowerHeld.copy(0, 0, kWidth, kHeight / 2), released.copy(0, 0, kWidth, kHeight / 2));
        // The two arrows differ: the display is not one face drawn twice.
        QVERIFY(released.copy(0, 0, kWidth, kHeight / 2) != released.copy(0, kHeight / 2, kWidth, kHeight / 2));
    }

    // The owner may lay its window out again after Create.
    void halvesFollowANewSize()
    {
        SpinRig rig;
        rig.display.show();
        rig.display.resize(kWidth, 48);
        rig.press(20);
        rig.tick();
        rig.release(20);
        QCOMPARE(rig.steps, kUp);
    }

    void failingHandlerLeavesTheOtherStepsRunning()
    {
        expectedReports = 1;
        SpinRig rig;
        QObject::connect(&rig.spin, &stdCspn::SpinUp, [] { throw RtError(13, QStringLiteral("Type mismatch")); });
        rig.press(0);
        rig.tick();
        QVERIFY(rig.running());
        QCOMPARE(rig.spin.tmrSpin()->interval(), 100);
        rig.release(0);

        QCOMPARE(rig.steps, kUp);
        QCOMPARE(fx->msg.shown.size(), 1);
        QVERIFY2(fx->msg.shown[0].prompt.contains(QStringLiteral("Location:   \tstdCspn.tmrSpin_Timer\r\n")),
                 qPrintable(fx->msg.shown[0].prompt));
        QVERIFY(fx->msg.shown[0].prompt.contains(QStringLiteral("Number:     \t13")));
    }

    void destroyedButtonStepsNoMore()
    {
        SpinRig rig;
        rig.press(0);
        QPointer<QTimer> timer = rig.spin.tmrSpin();
        rig.spin.Destroy();
        QVERIFY(!rig.spin.tmrSpin());
        QVERIFY(!timer->isActive());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(timer.isNull(), "Destroy lets the timer go");

        rig.release(0);
        rig.press(kHeight - 1);
        rig.spin.StartSpin(1);
        rig.spin.tmrSpin_Timer(); // a tick already queued when it was destroyed
        rig.release(kHeight - 1);
        QCOMPARE(rig.steps, kUp);
        QVERIFY(!rig.face().isNull());
    }

    void ownersAccessibleNameIsKept()
    {
        QWidget named;
        named.setAccessibleName(QStringLiteral("Month"));
        stdCspn a;
        a.Create(&named);
        QCOMPARE(named.accessibleName(), QStringLiteral("Month"));

        QWidget unnamed;
        stdCspn b;
        b.Create(&unnamed);
        QVERIFY(!unnamed.accessibleName().isEmpty());
    }

    void speedRatingCountsAndCanBeOverridden()
    {
        setSpeedRatingOverride(std::nullopt);
        // Never more than an instant count gives; how much less depends on
        // the machine, which a unit test does not judge.
        QVERIFY(stdBGenlCommon::fSpeedRating() <= 483);
        setSpeedRatingOverride(150);
        QCOMPARE(stdBGenlCommon::fSpeedRating(), 150);
    }
};

QTEST_MAIN(TstSpinButton)
#include "tst_spinbutton.moc"
