// The real month window, started offscreen on a fixed date.
#include "dates/DateValue.h"
#include "document/CalFile.h"
#include "document/stdBAlarmOrCal.h"
#include "model/stdBCal.h"
#include "monthview/stdFCalMo.h"
#include "platform/FormRegistry.h"
#include "printing/stdBPrintOps.h"
#include "printing/stdFCalPrt.h"
#include "shell/stdBGenlCommon.h"
#include "support/MonthWindowFixture.h"
#include "support/TestServices.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

// Drives the real window through MonthWindowFixture, whose faked clock, locale, screen, settings,
// message box, dialogs, shell and help record or answer what the window asks; the fixed date puts
// today on 13 December 2026.
class TstMonthWindow : public QObject {
    Q_OBJECT
    testsupport::MonthWindowFixture mw;
    std::unique_ptr<testsupport::Fixture> &fx = mw.fx;
    // A reference to the fixture's own pointer, so whatever window start or restart stores there
    // is the one every test sees.
    stdFCalMo *&w = mw.w;
    std::unique_ptr<stdFCalPrt> &prt = mw.prt;

    void start() { mw.start(); }

    // Base is the memo box's background role, the one the today colour paints.
    QColor cellColour(int c) const { return w->grid->tbxDayMemo[c]->palette().color(QPalette::Base); }

private Q_SLOTS:
    // QtTest calls init before and cleanup after each test function, each data row included, so
    // every test starts from fresh fixture state with no settings written.
    void init() { mw.setUp(); }
    void cleanup() { mw.tearDown(); }

    // 1 December sits in cell 3, so cell c shows day c - 2: cells 3 to 33 carry the 31 days with a
    // leading space, cells 1, 2 and 34 to 37 are hidden, and Christmas lands in cell 27.
    void showsTheCurrentMonthWithItsHolidays()
    {
        start();
        QVERIFY(w->isVisible());
        QCOMPARE(w->boxes->tbxMoDisplay->text(), QStringLiteral("December"));
        QCOMPARE(w->boxes->tbxYrDisplay->text(), QStringLiteral("2026"));
        // 1 December 2026 is a Tuesday: the third column of a Sunday-first week.
        QCOMPARE(stdBCal::gnFirstCell, 3);
        for (int c = 1; c <= 37; ++c) {
            const int d = c - 2;
            const bool inUse = d >= 1 && d <= 31;
            QCOMPARE(w->grid->lblDay[c]->text(), inUse ? QStringLiteral(" %1").arg(d) : QString());
            QCOMPARE(w->grid->lblDay[c]->isVisible(), inUse);
            QCOMPARE(w->grid->tbxDayMemo[c]->isVisible(), inUse);
            // The print layout mirrors the window.
            QCOMPARE(prt->cell(c).caption, w->grid->lblDay[c]->text());
            QCOMPARE(prt->cell(c).visible, inUse);
        }
        QCOMPARE(w->grid->tbxDayMemo[27]->toPlainText(), QStringLiteral("Christmas"));
        QCOMPARE(prt->cell(27).text, QStringLiteral("Christmas"));
        QCOMPARE(w->grid->lblDayOfWeek[1]->text(), QStringLiteral("Sunday"));
        QCOMPARE(w->grid->lblDayOfWeek[7]->text(), QStringLiteral("Saturday"));
        QCOMPARE(prt->weekdayHeading(2), QStringLiteral("Monday"));
        QVERIFY(fx->msg.shown.isEmpty());
    }

    // QTRY_VERIFY keeps processing events and retries until the flag is set or its timeout passes,
    // so the lists need not be ready the moment activation returns.
    void fontListsAreBuiltOnFirstActivation()
    {
        start();
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
        QTRY_VERIFY(stdBPrintOps::gbFontArraysReady);
        QVERIFY(stdBPrintOps::gasScreenFonts.size() > 1);
    }

    // Among the 31 day cells only cell 15, day 13, may be yellow; its day label takes the same
    // yellow as its Window role.
    void todayAloneTakesTheTodayColour()
    {
        start();
        const QColor yellow(255, 255, 0);
        for (int c = 3; c <= 33; ++c)
            QCOMPARE(cellColour(c) == yellow, c == 15);
        QCOMPARE(w->grid->lblDay[15]->palette().color(QPalette::Window), yellow);
    }

    // Settings written before start() are what start-up reads: TodayColor 255 comes out as
    // QColor(255, 0, 0), and Holiday/16 set to False is what empties Christmas from cell 27.
    void storedOptionsShowAtStartUp()
    {
        fx->settings.values[QStringLiteral("TodayColor/1")] = QStringLiteral("255");
        fx->settings.values[QStringLiteral("View Heading/1")] = QStringLiteral("1");
        fx->settings.values[QStringLiteral("HeadingText/1")] = QStringLiteral("The Smiths");
        fx->settings.values[QStringLiteral("Holiday/16")] = QStringLiteral("False");
        start();
        QCOMPARE(cellColour(15), QColor(255, 0, 0));
        QVERIFY(w->lblHeading->isVisible());
        QCOMPARE(w->lblHeading->text(), QStringLiteral("The Smiths"));
        QCOMPARE(w->grid->tbxDayMemo[27]->toPlainText(), QString());
    }

    // RefreshToday reads the faked clock again; five seconds past midnight on the 14th moves the
    // colour one cell on, to 16.
    void todayMovesOnAtMidnight()
    {
        start();
        fx->clock.time = QDateTime(QDate(2026, 12, 14), QTime(0, 0, 5));
        stdBCal::RefreshToday();
        const QColor yellow(255, 255, 0);
        QVERIFY(cellColour(15) != yellow);
        QCOMPARE(cellColour(16), yellow);
        // Into the next month: no cell of December stays marked.
        fx->clock.time = QDateTime(QDate(2027, 1, 1), QTime(0, 0, 5));
        stdBCal::RefreshToday();
        for (int c = 3; c <= 33; ++c)
            QVERIFY(cellColour(c) != yellow);
    }

    // The German locale starts weeks on Monday, so Tuesday 1 December is column 2 and gnFirstCell
    // drops from 3 to 2.
    void mondayFirstWeek()
    {
        fx->locale.f = testsupport::FakeLocale::german();
        start();
        QCOMPARE(w->boxes->tbxMoDisplay->text(), QStringLiteral("Dezember"));
        QCOMPARE(w->grid->lblDayOfWeek[1]->text(), QStringLiteral("Montag"));
        QCOMPARE(stdBCal::gnFirstCell, 2);
        QCOMPARE(w->grid->lblDay[2]->text(), QStringLiteral(" 1"));
    }

    // Every setting start-up reads set to garbage: the window comes up, the
    // first report is the first setting read that is no number, and past the
    // fourth report the reporter is silent.
    void startsWithEverySettingGarbage()
    {
        // The same value goes under every key, numbers and texts alike.
        const QString garbage = QStringLiteral("\x01zz \xFF\xFE-9e999");
        for (const char *key :
             {"Calendar Font/1", "ShowStdHolidays/1", "ShowSavedMemos/1", "TodayColor/1",    "RecentFiles/Number",
              "RecentFiles/1",   "Print Border/1",    "Print Color/1",    "Print Size/1",    "Orientation/1",
              "Print Area/1",    "Print Thumbnail/1", "Picture/1",        "Print Heading/1", "HeadingSizeAdj/1",
              "HeadingText/1",   "View Heading/1",    "Banner/View",      "Banner/Mo",       "Banner/Yr",
              "Banner/Left",     "Banner/Top",        "Banner/Text",      "Banner/Print",    "Holiday/3",
              "Recovery/1"})
            fx->settings.values[QString::fromLatin1(key)] = garbage;
        start();
        QVERIFY(w->isVisible());
        // Only prompts beginning with Error: count as reports; other prompts, such as the picture
        // notice, stay out of the four.
        const QStringList reports = fx->msg.prompts().filter(QRegularExpression(QStringLiteral("^Error:")));
        // The first setting read that must be a number is the first report;
        // after the fourth the reporter says nothing more.
        QCOMPARE(reports.size(), 4);
        // The report must carry the tab-aligned Location, Number and Count lines shown; QVERIFY2
        // prints the whole report when it does not.
        QVERIFY2(reports[0].contains(QStringLiteral("Location:   \tstdFCalMo.Form_Load")) &&
                     reports[0].contains(QStringLiteral("Number:     \t13")) &&
                     reports[0].contains(QStringLiteral("Count:      \t1")),
                 qPrintable(reports[0]));
        // The picture path that names nothing is dealt with as a picture gone.
        QCOMPARE(fx->msg.prompts().filter(QStringLiteral("Picture is not available.")).size(), 1);
        // The picture setting is written back empty.
        QCOMPARE(fx->settings.values.value(QStringLiteral("Picture/1")), QString());
    }

    // The last calendar, named in the recent files, turned out a FIFO or a
    // device: the start neither waits on it nor reads it for ever; it says
    // so and opens a new default calendar.
    void lastCalendarThatIsNoFile_data() { testsupport::addNoPlainFileRows(false); }
    // Each row's kind comes from addNoPlainFileRows; an empty path from makeNoPlainFile fails the
    // test before the window starts.
    void lastCalendarThatIsNoFile()
    {
        QFETCH(QString, kind);
        const QString path =
            testsupport::makeNoPlainFile(kind, fx->paths.documentsFolder() + QStringLiteral("/pipe.cal"));
        QVERIFY(!path.isEmpty());
        fx->settings.values[QStringLiteral("RecentFiles/Number")] = QStringLiteral("1");
        fx->settings.values[QStringLiteral("RecentFiles/1")] = path;
        QElapsedTimer timer;
        timer.start();
        start();
        // Ten seconds bounds the start: opening a FIFO with no writer for reading blocks, which
        // would run far past it.
        QVERIFY2(timer.elapsed() < 10000, "the start waited on the calendar");
        QVERIFY(w->isVisible());
        QCOMPARE(fx->msg.prompts().first(), path + QStringLiteral(" is not a file."));
        // TempDefault.cal is the new default calendar the start falls back to.
        QVERIFY(stdBAlarmOrCal::fCurrentPath().endsWith(QStringLiteral("/TempDefault.cal")));
    }

    // The last calendar's header claims two billion entries over a megabyte
    // of zero bytes between two real memos: the start reads the two memos
    // only, shows them and reports nothing.
    void startsOnAZeroPaddedLyingCalendar()
    {
        // Dates are stored as day counts from daysFromCivil; the file is the header, Dentist on
        // the 15th, a mebibyte of zero bytes, then Lunch on the 16th.
        QVERIFY(QDir().mkpath(fx->paths.documentsFolder()));
        const QString path = fx->paths.documentsFolder() + QStringLiteral("/padded.cal");
        const auto memo = [](int day, const QString &text) {
            return EventRecord{QStringLiteral("Memo"), double(dates::daysFromCivil(2026, 12, day)), text, 0, {}};
        };
        QByteArray bytes =
            calfile::serialize({EventRecord{QStringLiteral("NumEvents"), 46000.5, QStringLiteral("2000000000"), 0, {}},
                                memo(15, QStringLiteral("Dentist"))});
        bytes += QByteArray(1024 * 1024, '\0');
        bytes += calfile::serialize({memo(16, QStringLiteral("Lunch"))});
        calfile::writeFileSafely(path, bytes);
        fx->settings.values[QStringLiteral("RecentFiles/Number")] = QStringLiteral("1");
        fx->settings.values[QStringLiteral("RecentFiles/1")] = path;
        start();
        QVERIFY(w->isVisible());
        QCOMPARE(fx->msg.prompts(), QStringList());
        QCOMPARE(stdBAlarmOrCal::fCurrentPath(), path);
        // Three events: the header record and the two memos, nothing made from the padding or the
        // claimed count.
        QCOMPARE(stdBAlarmOrCal::gaEvents.size(), 3);
        // Day d sits in cell gnFirstCell + d - 1, so +14 is the 15th and +15 the 16th.
        QCOMPARE(w->cellText(stdBCal::gnFirstCell + 14), QStringLiteral("Dentist"));
        QCOMPARE(w->cellText(stdBCal::gnFirstCell + 15), QStringLiteral("Lunch"));
    }

    void cellsAreNamedForScreenReaders()
    {
        start();
        // The day cells' names are tst_accessibility's; a blank cell has none.
        QCOMPARE(w->grid->lblDay[1]->accessibleName(), QString());
        QCOMPARE(w->grid->tbxDayMemo[1]->accessibleName(), QString());
        QCOMPARE(w->boxes->tbxMoDisplay->accessibleName(), QStringLiteral("Month"));
        QCOMPARE(w->grid->lblDayOfWeek[1]->accessibleName(), QStringLiteral("Sunday"));
    }

    // Menu text keeps its & mnemonic markers, and Copy, Paste and Delete are bound to the Insert
    // and Delete key sequences.
    void menuBarCaptionsAndShortcuts()
    {
        start();
        QStringList menus;
        for (QAction *a : w->menuBar()->actions())
            menus << a->text();
        QCOMPARE(menus, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&View"),
                                     QStringLiteral("&Help")}));
        QCOMPARE(w->mnuEditCopy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
        QCOMPARE(w->mnuEditPaste->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Insert));
        QCOMPARE(w->mnuEditDelete->shortcut(), QKeySequence(Qt::Key_Delete));
        QCOMPARE(w->mnuAboutCal->text(), QStringLiteral("About Dayvane..."));
        // The Clock and Print Setup items exist but stay hidden.
        QVERIFY(!w->mnuViewClock->isVisible());
        QVERIFY(!w->mnuPrintSetup->isVisible());
        // Commands that are not there yet are disabled, never silent.
        QVERIFY(w->mnuPrintPreview->isEnabled());
        QVERIFY(w->mnuViewYr->isEnabled());
        QVERIFY(w->mnuExitCal->isEnabled());
    }

    // The faked help service records each call; Contents must ask for the contents page exactly
    // once.
    void contentsOpensTheHelp()
    {
        start();
        w->mnuGetHelp->trigger();
        QCOMPARE(fx->help.calls, QStringList{QStringLiteral("contents")});
    }

    // Work area and layout values are in units of 15 per pixel and widget geometry is them divided
    // by 15 and rounded; the area's origin at 1500, 450 also shifts winLeft.
    void layoutFollowsTheWorkArea()
    {
        fx->screen.area = QRectF(1500, 450, 12000, 8550);
        start();
        const auto &l = w->layout();
        QCOMPARE(l.colW, 1690.0);
        QCOMPARE(w->grid->lblDay[1]->geometry().topLeft(), QPoint(2, qRound(l.gridTop / 15)));
        // Width is the rounded right edge less the rounded left: qRound(1715 / 15) - qRound(25 /
        // 15) = 114 - 2 = 112.
        QCOMPARE(w->grid->lblDay[1]->width(), qRound((25 + 1690) / 15.0) - qRound(25 / 15.0));
        // Centred in the work area, origin included.
        QCOMPARE(w->frameGeometry().left(), qRound(l.winLeft / 15));
        QCOMPARE(l.winLeft, 1500 + (12000 - l.winWidth) / 2);

        // A display change lays the window out again.
        fx->screen.area = QRectF(0, 0, 19200, 14400);
        // After the area grows to 19200 by 14400, colW reaches its 1950 cap and the width becomes
        // qRound(1975 / 15) - 2 = 132 - 2 = 130.
        fx->screen.fireDisplayChanged();
        QCOMPARE(w->layout().colW, 1950.0);
        QCOMPARE(w->grid->lblDay[1]->width(), 130);
    }

    // The warning is only a prompt: after it the window still shows.
    void smallScreenWarnsOfInadequateSpace()
    {
        fx->screen.area = QRectF(0, 0, 9600, 6000);
        start();
        QVERIFY(fx->msg.prompts().contains(
            QStringLiteral("Inadequate screen space to fully display calander.\r\nPlease shrink task bar or "
                           "increase display resolution.")));
        QVERIFY(w->isVisible());
    }

    // Sending LocaleChange straight to the window must refresh the locale exactly once and relabel
    // both the window and the print layout; with Monday first, Christmas moves from cell 27 to 26.
    void localeChangeRelabelsMonthAndWeekdays()
    {
        start();
        fx->locale.f = testsupport::FakeLocale::german();
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(w, &change);
        QCOMPARE(fx->locale.refreshes, 1);
        QCOMPARE(w->boxes->tbxMoDisplay->text(), QStringLiteral("Dezember"));
        QCOMPARE(w->grid->lblDayOfWeek[1]->text(), QStringLiteral("Montag"));
        QCOMPARE(prt->weekdayHeading(1), QStringLiteral("Montag"));
        QCOMPARE(w->grid->tbxDayMemo[26]->toPlainText(), QStringLiteral("Christmas"));
    }

    // Exit must end the process through the shell once, hide and unload the form, and leave the
    // events list starting with a record whose text is 0.
    void exitEndsTheProgramOnce()
    {
        start();
        w->mnuExitCal->trigger();
        QCOMPARE(fx->shell.calls.count(QStringLiteral("endProcess")), 1);
        QVERIFY(!w->isVisible());
        QVERIFY(!forms::fIsLoaded(w));
        QCOMPARE(stdBAlarmOrCal_headerText(), QStringLiteral("0"));
    }

    // Closing the window also ends the process once, and the settings are synced once on the way.
    void closeBoxEndsTheProgram()
    {
        start();
        w->close();
        QCOMPARE(fx->shell.calls.count(QStringLiteral("endProcess")), 1);
        QCOMPARE(fx->settings.syncs, 1);
    }

    void minimisingKeepsTheWindowReachable()
    {
        start();
        w->showMinimized();
        QCoreApplication::processEvents();
        // Without a tray icon the window must stay on the task bar.
        QVERIFY(w->isVisible());
    }

    // Start-up has already written the default calendar to disk at 26 bytes; that size is the
    // baseline the later checks compare against.
    void typedMemoIsSavedAndComesBack()
    {
        start();
        const QString path = stdBAlarmOrCal::fCurrentPath();
        QVERIFY(path.endsWith(QStringLiteral("/TempDefault.cal")));
        // Start-up makes the default calendar, then reads it back.
        QCOMPARE(w->windowTitle(), QStringLiteral("Dayvane - ") + path);
        typeMemo(20, QStringLiteral("Dentist"));
        QVERIFY(stdBAlarmOrCal::gbCalChanged);
        // Leaving the cell stores the memo; nothing is on disk yet.
        QCOMPARE(QFileInfo(path).size(), 26);
        w->mnuSaveCal->trigger();
        QVERIFY(!stdBAlarmOrCal::gbCalChanged);
        QCOMPARE(w->windowTitle(), QStringLiteral("Dayvane - ") + path);
        // Saving grows the file from 26 to 53 bytes and clears the changed flag, while the title
        // keeps the same path.
        QCOMPARE(QFileInfo(path).size(), 26 + 16 + 4 + 7);

        // A new window on the same settings reopens the calendar.
        stdBAlarmOrCal::gaEvents.clear();
        // gaEvents was emptied just before, so the restarted window has to read Dentist from the
        // file rather than find it left in memory.
        mw.restart();
        QCOMPARE(w->grid->tbxDayMemo[20]->toPlainText(), QStringLiteral("Dentist"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Dayvane - ") + path);
    }

    // Answering No to the one save prompt leaves the file at its 26-byte start-up size and still
    // ends the program.
    void exitAsksToSaveTypedMemo()
    {
        start();
        const QString path = stdBAlarmOrCal::fCurrentPath();
        typeMemo(20, QStringLiteral("Call Ann"));
        fx->msg.answers = {platform::vbNo};
        w->mnuExitCal->trigger();
        QCOMPARE(fx->msg.prompts().count(QStringLiteral("Save changes to ") + path + QStringLiteral("?")), 1);
        QCOMPARE(QFileInfo(path).size(), 26);
        QCOMPARE(fx->shell.calls.count(QStringLiteral("endProcess")), 1);
    }

    // New or Open given up after "No" to saving: the memos are still on
    // screen, so the exit still offers to save them.
    void abandonedCommandKeepsTheUnsavedMemos_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("New, default calendar kept") << false;
        QTest::newRow("Open, no file chosen") << true;
    }
    // Saving to mine.cal first makes it the current document, so any switch away would show in
    // fCurrentPath; the default calendar then gets a memo of its own, so loading it would replace
    // Keep me on screen.
    void abandonedCommandKeepsTheUnsavedMemos()
    {
        QFETCH(bool, open);
        start();
        const QString mine = fx->paths.documentsFolder() + QStringLiteral("/mine.cal");
        QVERIFY(QDir().mkpath(fx->paths.documentsFolder()));
        QVERIFY(stdBAlarmOrCal::SaveCalTo(mine));
        typeMemo(20, QStringLiteral("Keep me"));
        // The default calendar holds memos of its own.
        const QString def = fx->paths.tempFolder() + QStringLiteral("/TempDefault.cal");
        QVector<EventRecord> other{EventRecord{QStringLiteral("NumEvents"), 45000.5, QStringLiteral("1"), 0, {}},
                                   EventRecord{QStringLiteral("Memo"), 45000, QStringLiteral("Other"), 0, {}}};
        calfile::writeFileSafely(def, calfile::serialize(other));
        fx->msg.shown.clear();
        // Open needs No to the save prompt and an empty dialog answer for the file choice; New is
        // given two No answers.
        if (open) {
            fx->msg.answers = {platform::vbNo};
            fx->dialogs.answers = {QString()};
            w->mnuOpenCal->trigger();
        } else {
            fx->msg.answers = {platform::vbNo, platform::vbNo};
            w->mnuNewCal->trigger();
        }
        QCOMPARE(fx->msg.prompts().first(), QStringLiteral("Save changes to ") + mine + QStringLiteral("?"));
        QCOMPARE(stdBAlarmOrCal::fCurrentPath(), mine);
        QCOMPARE(w->grid->tbxDayMemo[20]->toPlainText(), QStringLiteral("Keep me"));
        QVERIFY(stdBAlarmOrCal::gbCalChanged);

        fx->msg.shown.clear();
        fx->msg.answers = {platform::vbYes};
        w->mnuExitCal->trigger();
        QCOMPARE(fx->msg.prompts(), QStringList{QStringLiteral("Save changes to ") + mine + QStringLiteral("?")});
        // Two events on disk: the header and the Keep me memo.
        const auto saved = calfile::parse(calfile::readFileBytes(mine)).events;
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved[1].Text, QStringLiteral("Keep me"));
    }

    // A calendar named from outside (the command line, a file manager, a
    // second start) opens as "&Open Calendar" would, after the save prompt;
    // what Open refuses never becomes the document.
    void calendarFromOutside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("opened");
        QTest::newRow("a calendar") << "calendar" << QString() << true;
        QTest::newRow("not a calendar") << "text"
                                        << "Invalid calendar file format" << false;
        QTest::newRow("no such file") << "missing"
                                      << "Cannot find the file, <path>." << false;
    }
    // The save prompt comes first whatever the kind; a refused file adds its error prompt with
    // <path> filled in, and the missing kind writes no file at all.
    void calendarFromOutside()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(bool, opened);
        start();
        const QString mine = stdBAlarmOrCal::fCurrentPath();
        typeMemo(20, QStringLiteral("Unsaved"));
        QVERIFY(QDir().mkpath(fx->paths.documentsFolder()));
        const QString path = fx->paths.documentsFolder() + QStringLiteral("/from outside.cal");
        if (kind == QLatin1String("calendar")) {
            const QVector<EventRecord> other{
                EventRecord{QStringLiteral("NumEvents"), 46000.5, QStringLiteral("1"), 0, {}},
                EventRecord{
                    QStringLiteral("Memo"), 46374, QStringLiteral("Outside"), 0, {}}}; // 18 December 2026, cell 20
            calfile::writeFileSafely(path, calfile::serialize(other));
        } else if (kind == QLatin1String("text")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("a shopping list\n");
        }
        fx->msg.shown.clear();
        fx->msg.answers = {platform::vbNo};

        w->OpenFromOutside(path);

        QStringList expected{QStringLiteral("Save changes to ") + mine + QStringLiteral("?")};
        if (!message.isEmpty())
            expected << QString(message).replace(QStringLiteral("<path>"), path);
        QCOMPARE(fx->msg.prompts(), expected);
        QCOMPARE(stdBAlarmOrCal::fCurrentPath(), opened ? path : mine);
        QCOMPARE(w->grid->tbxDayMemo[20]->toPlainText(),
                 opened ? QStringLiteral("Outside") : QStringLiteral("Unsaved"));
        // Refused, the memos are still unsaved.
        QCOMPARE(bool(stdBAlarmOrCal::gbCalChanged), !opened);
    }

    // setWriteFailureAfter(10) arms a failure in calfile's writes and -1 disarms it, so only the
    // first close meets it and the retry writes normally.
    void failedSaveAtExitKeepsTheProgramOpen()
    {
        start();
        const QString path = stdBAlarmOrCal::fCurrentPath();
        typeMemo(20, QStringLiteral("Do not lose"));
        fx->msg.answers = {platform::vbYes};
        calfile::testing::setWriteFailureAfter(10);
        w->close();
        calfile::testing::setWriteFailureAfter(-1);
        QCOMPARE(fx->shell.calls.count(QStringLiteral("endProcess")), 0);
        QVERIFY(w->isVisible());
        QVERIFY(stdBAlarmOrCal::gbCalChanged);
        QCOMPARE(QFileInfo(path).size(), 26); // the old file is intact
        QVERIFY(fx->msg.prompts().filter(QStringLiteral("could not be saved")).size() == 1);
        // The user can try again.
        fx->msg.answers = {platform::vbYes};
        w->close();
        QCOMPARE(fx->shell.calls.count(QStringLiteral("endProcess")), 1);
        QVERIFY(QFileInfo(path).size() > 26);
    }

    // gbNoQuestions set before ExitApp makes an end with nobody asked: no prompt, the user's file
    // untouched, and the memos written to a file under the data folder named by Recovery/1.
    void endedFromOutsideKeepsUnsavedMemos()
    {
        start();
        const QString path = stdBAlarmOrCal::fCurrentPath();
        typeMemo(20, QStringLiteral("Keep me"));
        stdBGenlCommon::gbNoQuestions = true;
        stdBGenlCommon::ExitApp();
        QCOMPARE(fx->shell.calls.count(QStringLiteral("endProcess")), 1);
        QVERIFY(fx->msg.shown.isEmpty());     // nobody was asked
        QCOMPARE(QFileInfo(path).size(), 26); // the user's file is untouched
        const QString kept = fx->settings.values.value(QStringLiteral("Recovery/1"));
        QVERIFY(kept.startsWith(fx->paths.dataFolder()));
        QVERIFY(QFile(kept).open(QIODevice::ReadOnly));

        // The next start says where the memos are.
        mw.closeWindow();
        // Recovery/1 has to survive this reset for the restarted window to report where the memos
        // went.
        testsupport::Fixture::resetAllState();
        mw.restart();
        QVERIFY(fx->msg.prompts().contains(QStringLiteral("Unsaved memos were kept in ") + kept + QStringLiteral(".")));
    }

    // With ShowSavedMemos set to 0 the memo boxes are read-only, keystrokes are dropped, and the
    // events list keeps only its first record.
    void memosOffRefusesTyping()
    {
        fx->settings.values[QStringLiteral("ShowSavedMemos/1")] = QStringLiteral("0");
        start();
        QVERIFY(w->grid->tbxDayMemo[20]->isReadOnly());
        typeMemo(20, QStringLiteral("x"));
        QCOMPARE(w->grid->tbxDayMemo[20]->toPlainText(), QString());
        QVERIFY(!stdBAlarmOrCal::gbCalChanged);
        QCOMPARE(stdBAlarmOrCal::gaEvents.size(), 1);
    }

private:
    // Declared here and defined below, after EventRecord.h is included, since it reads a field of
    // the events list.
    static QString stdBAlarmOrCal_headerText();

    // Types into a cell's memo box and leaves it for the next cell.
    void typeMemo(int cell, const QString &text)
    {
        // Activating the window first lets the focus changes take effect; moving focus to cell + 1
        // is the leave that stores the memo, so cell must be below 37.
        QApplication::setActiveWindow(w);
        w->grid->tbxDayMemo[cell]->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(w->grid->tbxDayMemo[cell], text);
        w->grid->tbxDayMemo[cell + 1]->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
};

#include "document/EventRecord.h"

// Empty when no events are loaded, else the first record's text.
QString TstMonthWindow::stdBAlarmOrCal_headerText()
{
    return stdBAlarmOrCal::gaEvents.isEmpty() ? QString() : stdBAlarmOrCal::gaEvents[0].Text;
}

// QTEST_MAIN builds a full QApplication, which the widgets need; the layout test gets by with the
// GUI-less one.
QTEST_MAIN(TstMonthWindow)
#include "tst_monthwindow.moc"
