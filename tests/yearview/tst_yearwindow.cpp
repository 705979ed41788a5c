// The year window next to the real month window: taking its place and giving
// it back, keeping the two windows' years equal, and the close rules.
#include "dates/stdBDateOps.h"
#include "model/stdBCal.h"
#include "monthview/stdCspn.h"
#include "monthview/stdFCalMo.h"
#include "platform/Twips.h"
#include "printing/stdBPrtPview.h"
#include "printing/stdFPrtPview.h"
#include "support/MonthWindowFixture.h"
#include "support/TestServices.h"
#include "yearview/stdFCalYr.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

namespace {
// The exact prompts expected for years below 100 and above 9997, the range the clamp test below
// shows.
const QString kLow = QStringLiteral("Lowest legal year is 100.");
const QString kHigh = QStringLiteral("Invalid year.  Highest legal year is 9997.");
} // namespace

// fx and w are references into the month-window fixture, so they follow whatever mw.setUp() and
// mw.start() put there.
class TstYearWindow : public QObject {
    Q_OBJECT
    testsupport::MonthWindowFixture mw;
    std::unique_ptr<testsupport::Fixture> &fx = mw.fx;
    stdFCalMo *&w = mw.w;
    // Set by openYearWindow() or by closeRules(), and deleted through existing() in cleanup().
    stdFCalYr *yr = nullptr;

    // The month window started on 13 December 2026, then View > Year.
    void openYearWindow()
    {
        // Starts the month window and moves it off the origin, so the geometry comparisons below
        // are not trivially met at 0,0.
        mw.start();
        w->move(40, 30);
        w->mnuViewYr->trigger();
        yr = stdFCalYr::existing();
        QVERIFY2(yr != nullptr, "View > Year made no year window");
        // Activating the year window and processing events lets its show and activate handling
        // finish. The messages are then cleared, so a test counts only its own prompts.
        QApplication::setActiveWindow(yr);
        QCoreApplication::processEvents();
        fx->msg.shown.clear();
    }
    // Types into the year window's year box and ends with Enter or Tab.
    void typeYear(const QString &text, Qt::Key end)
    {
        QLineEdit *box = yr->tbxYrDisplay;
        // Focus first, then select all, so the typed text replaces the year instead of being added
        // to it.
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        box->selectAll();
        QTest::keyClicks(box, text);
        // For Tab, focus moves to the current-year button with a Tab reason, so the box's leave
        // handling runs as it would on a real Tab.
        if (end == Qt::Key_Tab)
            yr->cmdCurrentYr->setFocus(Qt::TabFocusReason);
        else
            QTest::keyClick(box, end);
        QCoreApplication::processEvents();
    }
    // One step of a script: "up", "down", "Enter 2030", "Tab 99", "type 2031".
    void act(const QString &step)
    {
        // Everything after the first space, for example "2030" from "Enter 2030".
        const QString arg = step.section(QLatin1Char(' '), 1);
        if (step == QLatin1String("up"))
            yr->spnYr_Spin(+1);
        else if (step == QLatin1String("down"))
            yr->spnYr_Spin(-1);
        else if (step.startsWith(QLatin1String("Enter ")))
            typeYear(arg, Qt::Key_Return);
        else if (step.startsWith(QLatin1String("Tab ")))
            typeYear(arg, Qt::Key_Tab);
        else if (step.startsWith(QLatin1String("type "))) {
            // Leaves the text in the box with no Enter and no focus change, to test what happens
            // to a year that was never confirmed.
            yr->tbxYrDisplay->setFocus(Qt::MouseFocusReason);
            yr->tbxYrDisplay->selectAll();
            QTest::keyClicks(yr->tbxYrDisplay, arg);
        } else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
    // The month window's cell that shows a date, by its accessible name.
    bool monthShowsDate(const QString &name) const
    {
        // Cells 1 to kCellCount. A hidden cell can still carry a name, so it does not count as
        // shown.
        for (int c = 1; c <= stdBCal::kCellCount; ++c)
            if (w->grid->lblDay[c]->accessibleName() == name && !w->grid->lblDay[c]->isHidden())
                return true;
        return false;
    }

private Q_SLOTS:
    void init() { mw.setUp(); }
    void cleanup()
    {
        // The year window is deleted before the fixture tears down the month window it is linked
        // to.
        delete stdFCalYr::existing();
        yr = nullptr;
        mw.tearDown();
    }

    void scrollingRedrawsPastItsThresholds()
    {
        // A screen too narrow for the whole year gets the scroll bars.
        fx->screen.area = QRectF(0, 0, 9600, 7200);
        openYearWindow();
        QTRY_VERIFY(yr->hscrlYr->isVisible());
        QCoreApplication::processEvents();
        // A copy, because pageImage() returns the image that the next redraw overwrites.
        const QImage before = yr->pageImage().copy();
        // Dragging 400 twips is less than a page: no redraw yet.
        yr->hscrlYr->setSliderDown(true);
        yr->hscrlYr->setValue(400);
        QCoreApplication::processEvents();
        QCOMPARE(yr->pageImage(), before);
        // Dropping it redraws the year shifted.
        yr->hscrlYr->setSliderDown(false);
        QCoreApplication::processEvents();
        QVERIFY(yr->pageImage() != before);
    }

    void viewYearTakesTheMonthWindowsPlace()
    {
        openYearWindow();
        QVERIFY(yr->isVisible());
        QVERIFY(!w->isVisible());
        // The year window takes the month window's frame exactly, toolbar positions included.
        QCOMPARE(yr->frameGeometry(), w->frameGeometry());
        QCOMPARE(yr->windowTitle(), QStringLiteral("Calendar Year"));
        // The toolbars match: the year box and its spin button sit where the
        // month window has its own.
        QCOMPARE(yr->tbxYrDisplay->geometry(), w->boxes->tbxYrDisplay->geometry());
        QCOMPARE(yr->pbxSpinYr->pos(), w->boxes->pbxSpinYr->pos());
        QCOMPARE(yr->tbxYrDisplay->text(), QStringLiteral("2026"));
        QCOMPARE(yr->tbxYrDisplay->text(), w->boxes->tbxYrDisplay->text());
        // The year window is now the one the program answers to.
        QCOMPARE(stdBGenlCommon::gnLastMainForm, 2);
        QVERIFY(stdBGenlCommon::gfrmCurrentMain == yr);
        QCOMPARE(yr->mnuAbout->text(), QStringLiteral("About Dayvane..."));
    }

    void outOfRangeYearIsClampedWhenPainted_data()
    {
        QTest::addColumn<QString>("monthYear");
        QTest::addColumn<QString>("shown");
        // A month-window year outside 100 to 9997 is shown clamped to the nearest end once the
        // year window paints.
        QTest::newRow("9999 taken over shows 9997") << "9999"
                                                    << "9997";
        QTest::newRow("50 taken over shows 100") << "50"
                                                 << "100";
    }
    void outOfRangeYearIsClampedWhenPainted()
    {
        QFETCH(QString, monthYear);
        QFETCH(QString, shown);
        mw.start();
        w->boxes->tbxYrDisplay->setText(monthYear);
        w->mnuViewYr->trigger();
        yr = stdFCalYr::existing();
        QVERIFY(yr != nullptr);
        QTRY_COMPARE(yr->tbxYrDisplay->text(), shown);
    }

    void yearChangesReachBothWindows_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("spin up") << QStringList{"up"} << "2027" << QStringList{};
        QTest::newRow("spin down") << QStringList{"down"} << "2025" << QStringList{};
        QTest::newRow("every click of the spin steps the year")
            << QStringList{"up", "up", "up"} << "2029" << QStringList{};
        QTest::newRow("2030 and Enter") << QStringList{"Enter 2030"} << "2030" << QStringList{};
        QTest::newRow("2030 and Tab") << QStringList{"Tab 2030"} << "2030" << QStringList{};
        // 99 and 9999 by Tab give back the last applied year with a prompt. 9998 by Enter is also
        // reported, but the year stops at 9997.
        QTest::newRow("99 and Tab brings the year back") << QStringList{"Tab 99"} << "2026" << QStringList{kLow};
        QTest::newRow("99 and Enter brings the year back") << QStringList{"Enter 99"} << "2026" << QStringList{kLow};
        QTest::newRow("9999 and Tab brings the year back") << QStringList{"Tab 9999"} << "2026" << QStringList{kHigh};
        QTest::newRow("9998 and Enter stops at 9997") << QStringList{"Enter 9998"} << "9997" << QStringList{kHigh};
        // The year to come back to is the last one applied, not the one the
        // month window was last built for.
        QTest::newRow("a bad year after a spin brings the spun year back")
            << QStringList{"up", "Tab 99"} << "2027" << QStringList{kLow};
        QTest::newRow("a bad year after Enter brings the entered year back")
            << QStringList{"Enter 1999", "Tab 9999"} << "1999" << QStringList{kHigh};
    }
    void yearChangesReachBothWindows()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, year);
        QFETCH(QStringList, messages);
        openYearWindow();
        for (const QString &s : steps)
            act(s);
        QCOMPARE(yr->tbxYrDisplay->text(), year);
        QCOMPARE(w->boxes->tbxYrDisplay->text(), year);
        QCOMPARE(fx->msg.prompts(), messages);
        // Year changes leave the month window's month as it was.
        QCOMPARE(w->boxes->tbxMoDisplay->text(), QStringLiteral("December"));
    }

    void heldSpinButtonStepsEveryTick()
    {
        openYearWindow();
        QWidget *face = yr->pbxSpinYr;
        // Pressed 2 pixels from the top of the spin face. The two timer calls stand in for ticks
        // while the button is held, and from 2026 the year ends on 2028.
        QTest::mousePress(face, Qt::LeftButton, {}, QPoint(face->width() / 2, 2));
        yr->spnYr->tmrSpin_Timer();
        yr->spnYr->tmrSpin_Timer();
        QTest::mouseRelease(face, Qt::LeftButton, {}, QPoint(face->width() / 2, 2));
        QCOMPARE(yr->tbxYrDisplay->text(), QStringLiteral("2028"));
        QCOMPARE(w->boxes->tbxYrDisplay->text(), QStringLiteral("2028"));
    }

    // 1850 and 3001 are both in range, so no prompt comes. Either current-year command returns
    // both windows to 2026.
    void currentYearFromAnywhere()
    {
        openYearWindow();
        act(QStringLiteral("Enter 1850"));
        yr->cmdCurrentYr->click();
        QCOMPARE(yr->tbxYrDisplay->text(), QStringLiteral("2026"));
        QCOMPARE(w->boxes->tbxYrDisplay->text(), QStringLiteral("2026"));
        act(QStringLiteral("Enter 3001"));
        yr->mnuCurrentYr->trigger();
        QCOMPARE(yr->tbxYrDisplay->text(), QStringLiteral("2026"));
        QCOMPARE(w->boxes->tbxYrDisplay->text(), QStringLiteral("2026"));
        QVERIFY(fx->msg.shown.isEmpty());
    }

    void monthGoesBackBuiltForTheYear_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("firstOfMonth");
        // Each row names the first of December in the year the month window should be rebuilt for.
        // The last row shows that a typed year still counts even though it was never entered.
        QTest::newRow("unchanged") << QStringList{} << "Tuesday, December 1, 2026";
        QTest::newRow("spun") << QStringList{"up"} << "Wednesday, December 1, 2027";
        QTest::newRow("entered") << QStringList{"Enter 2030"} << "Sunday, December 1, 2030";
        QTest::newRow("typed, not yet entered") << QStringList{"type 2031"} << "Monday, December 1, 2031";
    }
    void monthGoesBackBuiltForTheYear()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, firstOfMonth);
        openYearWindow();
        for (const QString &s : steps)
            act(s);
        // The year window is moved first, so the check below shows the month window taking the
        // year window's new place.
        yr->move(70, 50);
        yr->mnuViewMonth->trigger();
        QVERIFY(w->isVisible());
        QVERIFY(!yr->isVisible());
        QCOMPARE(w->pos(), yr->pos());
        QCOMPARE(w->boxes->tbxMoDisplay->text(), QStringLiteral("December"));
        // The last four characters of the date are the year.
        QCOMPARE(w->boxes->tbxYrDisplay->text(), firstOfMonth.right(4));
        QVERIFY2(monthShowsDate(firstOfMonth), qPrintable(firstOfMonth));
        QVERIFY(fx->msg.shown.isEmpty());
    }

    void closeRules_data()
    {
        QTest::addColumn<bool>("viaMenu");   // View > Year hides the month window
        QTest::addColumn<QString>("closed"); // "month", "year" or "exit"
        QTest::addColumn<int>("ends");
        QTest::newRow("month window's close box with the year window shown only hides it") << false << "month" << 0;
        QTest::newRow("year window's close box with the month window shown only hides it") << false << "year" << 0;
        QTest::newRow("year window's close box with the month window hidden ends the program") << true << "year" << 1;
        QTest::newRow("year window's Exit ends the program") << true << "exit" << 1;
    }
    void closeRules()
    {
        QFETCH(bool, viaMenu);
        QFETCH(QString, closed);
        QFETCH(int, ends);
        // viaMenu opens the year window through View > Year, which hides the month window.
        // Otherwise the year window is shown next to the still visible month window.
        if (viaMenu) {
            openYearWindow();
        } else {
            mw.start();
            yr = stdFCalYr::instance();
            yr->show();
        }
        QWidget *target = closed == QLatin1String("month") ? static_cast<QWidget *>(w) : yr;
        QWidget *other = target == w ? static_cast<QWidget *>(yr) : w;
        const bool otherWasVisible = other->isVisible();
        if (closed == QLatin1String("exit"))
            yr->mnuExit->trigger();
        else
            target->close();
        // The fake shell records endProcess calls. One means the program would end.
        QCOMPARE(fx->shell.calls.count(QStringLiteral("endProcess")), ends);
        QVERIFY(!target->isVisible());
        if (ends == 0) {
            // When the program does not end, both forms stay loaded and the other window keeps the
            // visibility it had.
            QVERIFY(forms::fIsLoaded(QStringLiteral("stdFCalMo")));
            QVERIFY(forms::fIsLoaded(QStringLiteral("stdFCalYr")));
            QCOMPARE(other->isVisible(), otherWasVisible);
        }
    }

    void minimisedYearWindowStaysReachable()
    {
        openYearWindow();
        yr->showMinimized();
        QCoreApplication::processEvents();
        // No tray icon to bring it back: it must stay on the task bar.
        QVERIFY(yr->isVisible());
    }

    void yearPreviewOpensOverTheYearWindowAndExitReturns()
    {
        openYearWindow();
        yr->cmdPrintPreview->click();
        stdFPrtPview *pv = stdFPrtPview::instance();
        // The toolbar spans the window before any activation (none comes
        // without a window manager).
        QCOMPARE(pv->frmToolBar->width(), twips::toPxX(twips::fromPxX(pv->width()) - 10));
        QCoreApplication::processEvents();
        QVERIFY(pv->isVisible());
        QCOMPARE(pv->tag, QStringLiteral("yr"));
        QCOMPARE(pv->frameGeometry().topLeft(), yr->frameGeometry().topLeft());
        QVERIFY(!stdBPrtPview::gbPreviewBusy);
        QVERIFY2(fx->msg.shown.isEmpty(), qPrintable(fx->msg.prompts().join(QLatin1Char('|'))));
        // The page shows the year: something is drawn on it.
        const QImage page = pv->pbxPrtPreview->pageImage();
        // Every second pixel in each direction is sampled. More than 50 dark samples means the
        // year was drawn.
        int dark = 0;
        for (int y = 0; y < page.height(); y += 2)
            for (int x = 0; x < page.width(); x += 2)
                dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY(dark > 50);
        // Exit hides the preview and brings the year window back. The preview is then deleted so
        // the next test starts without one.
        pv->cmdExit_Click();
        QVERIFY(!pv->isVisible());
        QVERIFY(yr->isVisible());
        delete pv;
    }

    void printCommands()
    {
        openYearWindow();
        // Another preview being prepared turns this one away.
        stdBPrtPview::gbPreviewBusy = true;
        yr->cmdPrintPreview->click();
        QCOMPARE(fx->msg.prompts(), QStringList{QStringLiteral("Close out the other preview first.")});
        QCOMPARE(fx->msg.shown.at(0).buttons, int(platform::vbInformation));
        QVERIFY(stdBPrtPview::gbPreviewBusy);
        stdBPrtPview::gbPreviewBusy = false;
        fx->msg.shown.clear();
        // A preview, whatever becomes of it, leaves the way open to the next.
        yr->mnuPrintPreview->trigger();
        QVERIFY(!stdBPrtPview::gbPreviewBusy);
        QVERIFY(!stdBPrtPview::gbPreviewResizeOff);
        fx->msg.shown.clear();
        // Without a printer both print commands say so, every time.
        fx->printers.count = 0;
        yr->cmdPrintYr->click();
        yr->mnuPrint->trigger();
        const QString none = QStringLiteral("No printers are installed.  Print aborted.");
        QCOMPARE(fx->msg.prompts(), (QStringList{none, none}));
        QVERIFY(!yr->pbxPrintingIndicator->isVisible());
    }
};

QTEST_MAIN(TstYearWindow)
#include "tst_yearwindow.moc"
