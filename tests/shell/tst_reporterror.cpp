// The error reporter's texts and limits, the guarded steps, and the common
// helpers of the shell.
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"
#include "support/TestServices.h"

#include <QtTest>
#include <memory>

using namespace stdBGenlCommon;

// Each test relies on init and cleanup giving it a new Fixture, whose fakes record every message
// box asked for. errorFiveIsSilentAndUncounted expects gnErrorCount at zero right after
// fourMessagesThenSilence left it at four, so each test must start from that reset.
class TstReportError : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::Fixture> fx;

    // Builds the details block that every expected prompt ends with: four tab-aligned lines joined
    // by CRLF, with no line break after the last. For example, details("m.p", "d", 483, 1) ends in
    // "Count:      \t1", and count is the running number of the report.
    static QString details(const QString &loc, const QString &desc, int number, int count)
    {
        // arg(loc, desc) fills %1 and %2 in one pass, so a percent sign inside a location or
        // description is not read as a later placeholder.
        return QStringLiteral(
                   "   Location:   \t%1\r\n   Description:\t%2\r\n   Number:     \t%3\r\n   Count:      \t%4")
            .arg(loc, desc)
            .arg(number)
            .arg(count);
    }

private Q_SLOTS:
    // Qt Test calls init before and cleanup after each test function, so the fakes never carry
    // boxes or answers from one test into the next.
    void init() { fx = std::make_unique<testsupport::Fixture>(); }
    void cleanup() { fx.reset(); }

    void plainFailureMessageLayout()
    {
        // An ordinary error number makes ReportError return false, while the printer numbers below
        // return true. The prompt is the "Error:" heading, a blank line, then the details.
        QCOMPARE(ReportError(QStringLiteral("stdBCal.MakeCalMo"), 13, QStringLiteral("Type mismatch")), false);
        QCOMPARE(fx->msg.shown.size(), 1);
        QCOMPARE(fx->msg.shown[0].prompt,
                 QStringLiteral("Error:\r\n\r\n") +
                     details(QStringLiteral("stdBCal.MakeCalMo"), QStringLiteral("Type mismatch"), 13, 1));
        QCOMPARE(fx->msg.shown[0].buttons, 48);
        QCOMPARE(fx->msg.shown[0].title, QStringLiteral("Dayvane"));
    }

    void fourMessagesThenSilence()
    {
        // Five identical reports are made, but only four boxes appear. Box i shows count i + 1,
        // and gnErrorCount stops at four, so the fifth report neither shows nor counts.
        for (int i = 0; i < 5; ++i)
            ReportError(QStringLiteral("m.p"), 9, QStringLiteral("Subscript out of range"));
        QCOMPARE(fx->msg.shown.size(), 4);
        for (int i = 0; i < 4; ++i)
            QVERIFY(fx->msg.shown[i].prompt.endsWith(QStringLiteral("Count:      \t%1").arg(i + 1)));
        QCOMPARE(gnErrorCount, 4);
    }

    void errorFiveIsSilentAndUncounted()
    {
        // Number 5 is dropped before anything is shown or counted.
        QCOMPARE(ReportError(QStringLiteral("m.p"), 5, QStringLiteral("x")), false);
        QVERIFY(fx->msg.shown.isEmpty());
        QCOMPARE(gnErrorCount, 0);
    }

    // Each row sets how many printers the fake reports. With zero printers the opening names the
    // program and says none is installed; otherwise it asks for a proper install.
    void printerErrorShownOncePerRun_data()
    {
        QTest::addColumn<int>("printers");
        QTest::addColumn<QString>("opening");
        QTest::newRow("printer installed")
            << 2
            << QStringLiteral("There is an unspecified printer error.\r\nPlease ensure that a printer is properly "
                              "\r\ninstalled in your operating system.\r\n\r\n");
        QTest::newRow("no printer names the program")
            << 0
            << QStringLiteral("There are no printers installed or active on this machine.\r\nDayvane can only "
                              "print if a printer is properly \r\ninstalled in your operating system.\r\n\r\n");
    }
    void printerErrorShownOncePerRun()
    {
        QFETCH(int, printers);
        QFETCH(QString, opening);
        fx->printers.count = printers;
        // Both reports of 482 return true, yet only the first shows a box, so this message appears
        // once per run even while under the four-message limit.
        QCOMPARE(ReportError(QStringLiteral("stdBPrtPview.PrintBox"), 482, QStringLiteral("Printer error")), true);
        QCOMPARE(ReportError(QStringLiteral("stdBPrtPview.PrintBox"), 482, QStringLiteral("Printer error")), true);
        QCOMPARE(fx->msg.shown.size(), 1);
        QCOMPARE(fx->msg.shown[0].prompt,
                 opening + details(QStringLiteral("stdBPrtPview.PrintBox"), QStringLiteral("Printer error"), 482, 1));
    }

    void printerPropertyErrorsAbortThePrint()
    {
        // 483 uses the abort wording and returns true. 484 also returns true and shows a second
        // box, so these two are not limited to one per run as 482 is.
        QCOMPARE(ReportError(QStringLiteral("m.p"), 483, QStringLiteral("d")), true);
        QCOMPARE(fx->msg.shown[0].prompt, QStringLiteral("Unable to print.  Aborting printout.\r\n\r\n") +
                                              details(QStringLiteral("m.p"), QStringLiteral("d"), 483, 1));
        QCOMPARE(ReportError(QStringLiteral("m.p"), 484, QStringLiteral("d")), true);
        QCOMPARE(fx->msg.shown.size(), 2);
    }

    // Past the limit the messages stop, but a failing print must still stop.
    void printerFailuresStillAbortPastTheLimit()
    {
        // These four reports use up the message limit. After that, 483 and 482 still return true
        // and 13 still returns false, but no new box appears.
        for (int i = 0; i < 4; ++i)
            ReportError(QStringLiteral("m.p"), 57, QStringLiteral("Device I/O error"));
        QCOMPARE(ReportError(QStringLiteral("m.p"), 483, QStringLiteral("d")), true);
        QCOMPARE(ReportError(QStringLiteral("m.p"), 482, QStringLiteral("d")), true);
        QCOMPARE(ReportError(QStringLiteral("m.p"), 13, QStringLiteral("d")), false);
        QCOMPARE(fx->msg.shown.size(), 4);
    }

    void reporterThatFailsSaysSo()
    {
        int calls = 0;
        // Only the first show throws. The test passes only if that exception does not escape
        // ReportError.
        fx->msg.onShow = [&] {
            if (++calls == 1)
                throw std::runtime_error("box failed");
        };
        // fMsgBoxSafe guards its own call; the reporter carries on.
        ReportError(QStringLiteral("m.p"), 13, QStringLiteral("d"));
        QVERIFY(calls >= 1);
    }

    void guardedStepsRunOnAndReport()
    {
        int ran = 0;
        // Each step run through Proc is guarded: a failure is reported under "stdBCal.MakeCalMo",
        // and the next step still runs. RaiseError(9) shows number 9, std::bad_alloc shows 7, and
        // std::logic_error shows 51. Only the step that increments ran completes.
        Proc p("stdBCal", "MakeCalMo");
        p([&] { RaiseError(9); });
        p([&] { ++ran; });
        p([&] { throw std::bad_alloc(); });
        p([&] { throw std::logic_error("odd"); });
        QCOMPARE(ran, 1);
        QCOMPARE(fx->msg.shown.size(), 3);
        QVERIFY(fx->msg.shown[0].prompt.contains(QStringLiteral("stdBCal.MakeCalMo")));
        QVERIFY(fx->msg.shown[0].prompt.contains(QStringLiteral("Number:     \t9")));
        QVERIFY(fx->msg.shown[1].prompt.contains(QStringLiteral("Number:     \t7")));
        QVERIFY(fx->msg.shown[2].prompt.contains(QStringLiteral("Number:     \t51")));
        // None of these numbers asks to stop, so mustStop stays false after all four steps.
        QVERIFY(!p.mustStop());
    }

    void guardedStepAsksToStopOnPrinterFailure()
    {
        Proc p("stdBPrtPview", "PrintBox");
        // 482 raised inside a step sets mustStop, matching the true that ReportError returned for
        // it above.
        p([] { RaiseError(482); });
        QVERIFY(p.mustStop());
    }

    void passedOverNumbersAreNotReported()
    {
        Proc p("stdFCalMo", "Form_Unload");
        // passOver lists numbers the guard swallows without a box, yet failed() still reports that
        // the step did not complete.
        p.passOver({int(0x8001010DU)});
        p([] { RaiseError(int(0x8001010DU), QStringLiteral("call refused")); });
        QVERIFY(fx->msg.shown.isEmpty());
        QVERIFY(p.failed());
    }

    void guardedHandlerSwallowsFailures()
    {
        // guarded wraps the lambda in a handler that accepts and ignores arguments, so it can
        // serve a signal with parameters. The failure is reported under module.procedure and does
        // not reach the caller.
        auto handler = guarded("stdFCalMo", "cmdCurrentMo_Click", [] { RaiseError(13); });
        handler(true); // a signal's argument is dropped
        QCOMPARE(fx->msg.shown.size(), 1);
        QVERIFY(fx->msg.shown[0].prompt.contains(QStringLiteral("stdFCalMo.cmdCurrentMo_Click")));
    }

    void msgBoxSafeTitleAndOpenFlag()
    {
        bool openWhileShown = false;
        // onShow runs while the box is up, so it catches gbMsgBoxOpen set during the show; the
        // flag is checked as cleared afterwards.
        fx->msg.onShow = [&] { openWhileShown = gbMsgBoxOpen; };
        // The title "NoTitle" is replaced by the program's name, while any other title passes
        // through unchanged.
        fMsgBoxSafe(QStringLiteral("Hello"), 64, QStringLiteral("NoTitle"));
        fMsgBoxSafe(QStringLiteral("Hello"), 64, QStringLiteral("Options"));
        QVERIFY(openWhileShown);
        QVERIFY(!gbMsgBoxOpen);
        QCOMPARE(fx->msg.shown[0].title, QStringLiteral("Dayvane"));
        QCOMPARE(fx->msg.shown[1].title, QStringLiteral("Options"));
        // The fake answers the next box with vbNo, and fMsgBoxSafe returns that answer as an int.
        fx->msg.answers = {platform::vbNo};
        QCOMPARE(fMsgBoxSafe(QStringLiteral("Save?"), 4 + 48), int(platform::vbNo));
    }

    void betterNowFollowsTheClockToTheMillisecond()
    {
        // fBetterNow counts days as a double. 15 March 2024 at noon is 45366.5, and the 250 ms add
        // 250 / 86,400,000 of a day. One second later the value grows by 1/86400.
        fx->clock.time = QDateTime(QDate(2024, 3, 15), QTime(12, 0, 0, 250));
        const double a = fBetterNow();
        QCOMPARE(a, 45366.5 + 250.0 / 86400000.0);
        fx->clock.time = fx->clock.time.addSecs(1);
        QVERIFY(qAbs(fBetterNow() - a - 1.0 / 86400) < 1e-9);
    }

    void pathAndTextHelpers()
    {
        // GetRootSlash derives gsRootSlash from gsAppPath: it is empty when the path is "/" itself
        // and "/" for "/usr/bin".
        gsAppPath = QStringLiteral("/");
        GetRootSlash();
        QCOMPARE(gsRootSlash, QString());
        gsAppPath = QStringLiteral("/usr/bin");
        GetRootSlash();
        QCOMPARE(gsRootSlash, QStringLiteral("/"));

        // AddDirSep drops trailing spaces before appending "/". When the trimmed path already ends
        // in "/", the string is left exactly as given, spaces included.
        QString p = QStringLiteral("/usr/share  ");
        AddDirSep(p);
        QCOMPARE(p, QStringLiteral("/usr/share/"));
        p = QStringLiteral("/usr/share/ ");
        AddDirSep(p);
        QCOMPARE(p, QStringLiteral("/usr/share/ "));

        // fStripTerminator cuts at the first NUL character and returns a string without one
        // unchanged.
        QCOMPARE(fStripTerminator(QStringLiteral("abc") + QChar(0) + QStringLiteral("junk")), QStringLiteral("abc"));
        QCOMPARE(fStripTerminator(QStringLiteral("abc")), QStringLiteral("abc"));
    }

    void exitAppRunsOnceInOrder()
    {
        // The unload hook calls ExitApp again from inside ExitApp. The expected call lists show
        // that this nested call and the second top-level call add nothing. Shutdown asks help to
        // quit, runs the three shell steps in order once, and syncs settings once.
        fx->shell.onUnloadAll = [] {
            ExitApp(); // a window's unload calls it again
            return true;
        };
        ExitApp();
        ExitApp();
        QCOMPARE(fx->help.calls, QStringList{QStringLiteral("quit")});
        QCOMPARE(fx->shell.calls, (QStringList{QStringLiteral("unloadAllForms"), QStringLiteral("releaseSystemInfo"),
                                               QStringLiteral("endProcess")}));
        QCOMPARE(fx->settings.syncs, 1);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstReportError)
#include "tst_reporterror.moc"
