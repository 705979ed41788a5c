// The message box the user can switch off, and the month window's warning
// that uses it.
#include "dialogs/stdFCustMsgbx.h"
#include "platform/FormRegistry.h"
#include "platform/ModalRunner.h"
#include "platform/Twips.h"
#include "support/MonthWindowFixture.h"
#include "support/TestServices.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// Every test shows the box under this name, so the choice it stores sits at the settings key
// "Resolution Warning/1". The month window's start-up warning in the last test is expected to use
// the same name.
const QString kName = QStringLiteral("Resolution Warning");

// What the user saw when the box came up.
struct Seen {
    QString name;
    QString text;
    // Tick state as the box came up, recorded before answer() changes it, so a box kept from an
    // earlier show with its tick still set would show up here.
    bool checked = false;
};
} // namespace

class TstCustMsgbox : public QObject {
    Q_OBJECT
    testsupport::MonthWindowFixture mw;
    // One entry for each modal show that answer()'s handler handled, in order. init() empties it
    // so each test counts from zero.
    QVector<Seen> seen;

    testsupport::Fixture &fx() { return *mw.fx; }
    static stdFCustMsgbx *box() { return dynamic_cast<stdFCustMsgbx *>(forms::find(QStringLiteral("stdFCustMsgbx"))); }
    // stored() gives an empty string both for a missing key and for an empty value. isStored()
    // tells the two apart, which onlyOkStoresTheChoice needs to prove nothing was written.
    QString stored(const QString &name) { return fx().settings.values.value(name + QStringLiteral("/1")); }
    bool isStored(const QString &name) { return fx().settings.values.contains(name + QStringLiteral("/1")); }

    // Answers the box as a user would: looks, ticks it when asked, presses OK.
    void answer(bool tick)
    {
        // The fixture calls this for each window it runs modally. Each call to answer() replaces
        // the previous handler, so calling it again between shows decides how the next show is
        // answered.
        mw.answerModal = [this, tick](QWidget *window) {
            auto *b = qobject_cast<stdFCustMsgbx *>(window);
            // A failed check here returns from this handler only, before OK is pressed.
            QVERIFY2(b != nullptr, "a window other than the message box was shown modally");
            QVERIFY2(b->isVisible(), "the message box was not shown");
            // Read before ticking, so checked is the state the box was shown with.
            seen.append({b->MessageName(), b->lblMsg->text(), b->ckbxDisplay->isChecked()});
            // click() toggles the tick rather than setting it, so ticking assumes the box came up
            // unticked.
            if (tick)
                b->ckbxDisplay->click();
            QTest::mouseClick(b->cmdOK, Qt::LeftButton);
        };
    }

private Q_SLOTS:
    void init()
    {
        // Cleared before setUp so nothing recorded by the previous test leaks into this one's
        // counts.
        seen.clear();
        mw.setUp();
    }
    void cleanup() { mw.tearDown(); }

    void firstShowIsUncheckedAndOkKeepsTheMessageComing()
    {
        answer(false);
        QVERIFY(stdFCustMsgbx::ShowUnlessSuppressed(kName, QStringLiteral("Mind the gap.")));
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].name, kName);
        QCOMPARE(seen[0].text, QStringLiteral("Mind the gap."));
        QVERIFY(!seen[0].checked);
        // OK with no tick still writes "0", so a stored value exists even for a message that keeps
        // showing.
        QCOMPARE(stored(kName), QStringLiteral("0"));

        // Put away, not unloaded: the same box comes back.
        QPointer<stdFCustMsgbx> first = box();
        // Hidden rather than destroyed: the QPointer would be null had the box been deleted.
        QVERIFY(first);
        QVERIFY(!first->isVisible());
        QCOMPARE(first->windowTitle(), QStringLiteral("Dayvane"));
        // The frame is 450 twips wider than the message label, converted to pixels with
        // twips::toPxX.
        QCOMPARE(first->frameGeometry().width(), first->lblMsg->width() + twips::toPxX(450));

        QVERIFY(!stdFCustMsgbx::fIsCustMsgBxSuppressed(kName));
        QVERIFY(stdFCustMsgbx::ShowUnlessSuppressed(kName, QStringLiteral("Mind the gap.")));
        QCOMPARE(seen.size(), 2);
        QCOMPARE(box(), first.data());
        // No error was reported through the fixture's message recorder during either show.
        QVERIFY(fx().msg.shown.isEmpty());
    }

    void tickedAndOkSwitchesTheMessageOff()
    {
        answer(true);
        QVERIFY(stdFCustMsgbx::ShowUnlessSuppressed(kName, QStringLiteral("Mind the gap.")));
        QCOMPARE(stored(kName), QStringLiteral("1"));
        QVERIFY(stdFCustMsgbx::fIsCustMsgBxSuppressed(kName));
        // With "1" stored, the call returns false and shows nothing, so neither seen nor the
        // fixture's list of modal shows grows.
        QVERIFY(!stdFCustMsgbx::ShowUnlessSuppressed(kName, QStringLiteral("Mind the gap.")));
        QCOMPARE(seen.size(), 1);
        QCOMPARE(mw.modals.size(), 1);
    }

    void twoMessagesAreSwitchedOffApart()
    {
        const QString other = QStringLiteral("Other Advice");
        answer(true);
        // Leaves the kept box ticked after storing "1" for kName.
        stdFCustMsgbx::ShowUnlessSuppressed(kName, QStringLiteral("first"));
        // The box is kept with its tick; a message never shown starts unticked.
        answer(false);
        // Shown under another name, the box comes up unticked even though the same kept box was
        // last ticked. Each name gets its own stored value.
        QVERIFY(stdFCustMsgbx::ShowUnlessSuppressed(other, QStringLiteral("second")));
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[1].name, other);
        QVERIFY(!seen[1].checked);
        QCOMPARE(stored(kName), QStringLiteral("1"));
        QCOMPARE(stored(other), QStringLiteral("0"));
        QVERIFY(stdFCustMsgbx::fIsCustMsgBxSuppressed(kName));
        QVERIFY(!stdFCustMsgbx::fIsCustMsgBxSuppressed(other));
    }

    void suppression_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("suppressed");
        QTest::addColumn<bool>("reported");
        // A null value means no key is written at all (see the check before the write), unlike
        // "0", which is stored.
        QTest::newRow("never stored") << QString() << false << false;
        QTest::newRow("zero") << QStringLiteral("0") << false << false;
        QTest::newRow("one") << QStringLiteral("1") << true << false;
        // Any nonzero number suppresses, negatives included. Only text that is not a number is
        // reported, through the fixture's message recorder, and it then counts as not suppressed.
        QTest::newRow("any other number") << QStringLiteral("2") << true << false;
        QTest::newRow("negative") << QStringLiteral("-1") << true << false;
        QTest::newRow("no number") << QStringLiteral("abc") << false << true;
    }
    void suppression()
    {
        QFETCH(QString, value);
        QFETCH(bool, suppressed);
        QFETCH(bool, reported);
        if (!value.isNull())
            fx().settings.values[kName + QStringLiteral("/1")] = value;
        QCOMPARE(stdFCustMsgbx::fIsCustMsgBxSuppressed(kName), suppressed);
        if (!reported) {
            QVERIFY(fx().msg.shown.isEmpty());
            return;
        }
        QCOMPARE(fx().msg.shown.size(), 1);
        const QString report = fx().msg.shown[0].prompt;
        // The report names the function and carries error number 13 in its text.
        QVERIFY2(report.contains(QStringLiteral("stdFCustMsgbx.fIsCustMsgBxSuppressed")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Number:     \t13")), qPrintable(report));
    }

    void onlyOkStoresTheChoice()
    {
        bool visibleAfterSwitching = false;
        bool storedAfterSwitching = true;
        mw.answerModal = [&](QWidget *window) {
            auto *b = qobject_cast<stdFCustMsgbx *>(window);
            // Ticked, but OK is never pressed.
            b->ckbxDisplay->click();
            // The user turns to another program and back.
            QEvent away(QEvent::WindowDeactivate);
            // sendEvent delivers the deactivation at once, so the checks right after it see its
            // effect.
            QCoreApplication::sendEvent(b, &away);
            visibleAfterSwitching = b->isVisible();
            storedAfterSwitching = isStored(kName);
            // Closing the window, as its close box does, ends the modal show without storing the
            // tick.
            b->close();
        };
        stdFCustMsgbx::ShowUnlessSuppressed(kName, QStringLiteral("Mind the gap."));
        QVERIFY(visibleAfterSwitching);
        QVERIFY(!storedAfterSwitching);
        QVERIFY(!isStored(kName));

        // The close box unloaded it: the next use gets a fresh box, unticked.
        QPointer<stdFCustMsgbx> closed = box();
        // Still reachable after close, but hidden.
        QVERIFY(closed && !closed->isVisible());
        answer(false);
        QVERIFY(stdFCustMsgbx::ShowUnlessSuppressed(kName, QStringLiteral("Mind the gap.")));
        // By the time the next show returns, the closed box is gone, so a new box was made, and it
        // came up unticked.
        QVERIFY(!closed);
        QVERIFY(!seen[0].checked);
    }

    void programsOwnRunnerWaitsUntilOkPutsTheBoxAway()
    {
        // An empty runner stops mw.answerModal from answering, so ShowUnlessSuppressed waits in
        // the program's own runner. The timer below fires inside that wait and answers the box.
        platform::setModalRunner({});
        // Answered from inside the wait, as the user would.
        QTimer::singleShot(0, [] {
            // The guard keeps the timer from clicking when no box is visible yet.
            if (auto *b = box(); b != nullptr && b->isVisible()) {
                b->ckbxDisplay->click();
                b->cmdOK->click();
            }
        });
        QVERIFY(stdFCustMsgbx::ShowUnlessSuppressed(kName, QStringLiteral("Mind the gap.")));
        // OK put the box away, and the wait ended only after that.
        QVERIFY(!box()->isVisible());
        QCOMPARE(stored(kName), QStringLiteral("1"));
    }

    void narrowWorkAreaWarnsAtStartUntilSwitchedOff()
    {
        // A work area this size makes start() show the resolution warning.
        fx().screen.area = QRectF(0, 0, 9600, 7200);
        answer(true);
        mw.start();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].name, kName);
        QCOMPARE(seen[0].text,
                 QStringLiteral("Dayvane is optimized for 800 x 600 or better resolution with default task bar "
                                "size.  For optimum display, decrease the size of the task bar or change to a "
                                "higher resolution."));
        QCOMPARE(stored(kName), QStringLiteral("1"));
        // The month window is still shown after the warning is answered.
        QVERIFY(mw.w->isVisible());

        // After a restart and a display change, the stored "1" keeps the warning from showing
        // again.
        mw.restart();
        fx().screen.fireDisplayChanged();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(mw.modals.size(), 1);
        QVERIFY(mw.w->isVisible());
    }
};

QTEST_MAIN(TstCustMsgbox)
#include "tst_custmsgbox.moc"
