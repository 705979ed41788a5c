// The Print Preview window opened from the real month window on the test
// doubles, with a printer whose page is an image.
#include "platform/Twips.h"
#include "printing/stdBPrtPview.h"
#include "printing/stdFPrtPview.h"
#include "settings/stdBOptions.h"
#include "support/FakePrinter.h"
#include "support/MonthWindowFixture.h"

#include <QApplication>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Drives the Print Preview window end to end. Each test builds the month window through
// MonthWindowFixture and swaps in a FakePrinter through platform::services(). It then clicks or
// triggers the month window's preview command and inspects the stdFPrtPview form that comes up.
// Shared state lives in stdBPrtPview's globals, the caller and the busy flag, which init and
// cleanup both reset, and in the fixture's message recorder, cleared after start-up. Page content
// is judged by counting dark pixels, and printer traffic by the fake's begins and ends counters.
const QString kNoPrinter =
    QStringLiteral("No printers are installed.  Please install a printer for proper previewing of months.");

// Counts pixels whose gray level is below the midpoint 128, visiting every pixel; a blank white
// page gives zero, so a count above a threshold shows that something was drawn.
int darkPixels(const QImage &page)
{
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

// Looks the preview up by form name; dynamic_cast gives nullptr both when no such form is loaded
// and when the name maps to another type, so callers can treat nullptr as "not open".
stdFPrtPview *loadedPreview() { return dynamic_cast<stdFPrtPview *>(forms::find(QStringLiteral("stdFPrtPview"))); }

} // namespace

class TstPreview : public QObject {
    Q_OBJECT
    testsupport::MonthWindowFixture mw;
    // References into the fixture, so tests read fx and w directly; w is only meaningful between
    // mw.start() and mw.tearDown().
    std::unique_ptr<testsupport::Fixture> &fx = mw.fx;
    stdFCalMo *&w = mw.w;
    // Owned here while platform::services() holds a raw pointer to it; cleanup clears that pointer
    // before releasing this.
    std::unique_ptr<testsupport::FakePrinter> printer;

    // The month window shown, with the preview opened from it.
    stdFPrtPview *openPreview()
    {
        w->cmdPrintPreview->click();
        stdFPrtPview *pv = loadedPreview();
        // qWait(0) lets queued events run so geometry and the drawn page are settled before the
        // caller checks them; skipped when nothing was loaded, as after the no-printer prompt.
        if (pv != nullptr)
            QTest::qWait(0);
        return pv;
    }

private Q_SLOTS:
    void init()
    {
        mw.setUp();
        // Clears preview globals left by an earlier test; a busy flag left up makes a request be
        // dropped, as secondRequestWhileBuildingIsDropped shows.
        stdBPrtPview::resetPreviewState();
        printer = std::make_unique<testsupport::FakePrinter>();
        // Installed before mw.start() so everything started afterwards uses this printer.
        platform::services().printer = printer.get();
        mw.start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Start-up prompts are discarded so each test's checks on fx->msg.shown see only its own
        // messages.
        fx->msg.shown.clear();
    }
    void cleanup()
    {
        // Previews are top-level windows that the fixture does not own; deleting them keeps
        // loadedPreview() in the next test from finding this test's form.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *pv = qobject_cast<stdFPrtPview *>(top))
                delete pv;
        // Cleared before printer.reset() so the services never point at a freed printer.
        platform::services().printer = nullptr;
        mw.tearDown();
        printer.reset();
        stdBPrtPview::resetPreviewState();
    }

    void pageBoxPlace_data()
    {
        QTest::addColumn<double>("winH");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("atLeast100");
        QTest::addColumn<long>("width");
        QTest::addColumn<long>("height");
        QTest::addColumn<long>("left");
        // Worked: 4695 less the 765 toolbar less 500 leaves a height of 3430; 3430 times the
        // landscape ratio gives 4439 wide, and left is half of 6000 less half the box, 3000 −
        // 2219.
        QTest::newRow("landscape under a 765 toolbar")
            << 4695.0 << stdBPrtPview::kLandscapeRatio << false << 4439L << 3430L << 3000L - 2219L;
        // Same 3430 height; the portrait width is 2650, centred at 3000 − 1325.
        QTest::newRow("portrait under a 765 toolbar")
            << 4695.0 << stdBPrtPview::kPortraitRatio << false << 2650L << 3430L << 3000L - 1325L;
        // 1300 − 765 − 500 is only 35, so atLeast100 raises both sides to 100, centred at 3000 −
        // 50.
        QTest::newRow("tiny window raised to 100")
            << 1300.0 << stdBPrtPview::kLandscapeRatio << true << 100L << 100L << 3000L - 50L;
    }
    void pageBoxPlace()
    {
        QFETCH(double, winH);
        QFETCH(double, ratio);
        QFETCH(bool, atLeast100);
        QFETCH(long, width);
        QFETCH(long, height);
        QFETCH(long, left);
        const auto place = stdBPrtPview::fPageBoxPlace(6000, winH, 765, ratio, atLeast100);
        QCOMPARE(place.width, width);
        QCOMPARE(place.height, height);
        QCOMPARE(place.left, left);
        // In every row the box starts right under the toolbar.
        QCOMPARE(place.top, 765L);
    }

    void monthPreviewOpensOverTheMonthWindow_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<double>("ratio");
        QTest::newRow("portrait") << 0 << 8.5 / 11;
        QTest::newRow("landscape") << 1 << 11 / 8.5;
    }
    void monthPreviewOpensOverTheMonthWindow()
    {
        QFETCH(int, choice);
        QFETCH(double, ratio);
        // The orientation option picks the sheet ratio checked below: 0 portrait, 1 landscape.
        stdBOptions::gnOrientationChoice = choice;
        stdFPrtPview *pv = openPreview();
        QVERIFY(pv != nullptr);
        QVERIFY2(fx->msg.shown.isEmpty(), qPrintable(fx->msg.prompts().join(QLatin1Char('|'))));
        QVERIFY(pv->isVisible());
        QCOMPARE(pv->windowTitle(), QStringLiteral("Print Preview"));
        QCOMPARE(pv->tag, QStringLiteral("month"));
        QVERIFY(pv->windowFlags().testFlag(Qt::Tool));
        QCOMPARE(pv->cmdPrint->toolTip(), QStringLiteral("Print Month"));
        QCOMPARE(pv->cmdExit->text(), QStringLiteral("E&xit"));
        // Opening records the month window as the caller for Exit, and the busy flag is down again
        // once the build is done.
        QCOMPARE(stdBPrtPview::gfrmPreviewCaller, static_cast<FormBase *>(w));
        QVERIFY(!stdBPrtPview::gbPreviewBusy);

        // Over the month window: same place and width; the height is the
        // month window's unless the preview would be taller than a
        // landscape sheet.
        const QRect mo = w->frameGeometry();
        const QRect outer = pv->frameGeometry();
        QCOMPARE(outer.topLeft(), mo.topLeft());
        QCOMPARE(outer.width(), mo.width());
        const double wTw = twips::fromPxX(outer.width());
        const double hTw = twips::fromPxY(mo.height());
        // 1.294 is 11/8.5: if the month window's height times it exceeds the width, the preview
        // would be taller than a landscape sheet, so its height is cut to 0.773 of the width,
        // within one pixel's worth of twips.
        const bool snapped = 1.294 * hTw > wTw;
        if (!snapped)
            QCOMPARE(outer.height(), mo.height());
        else
            QVERIFY(qAbs(twips::fromPxY(outer.height()) - 0.773 * wTw) <= twips::perPixelY());

        // The page box: under the preview's toolbar, as high as the window
        // less the toolbar and 500 twips, centred, in the sheet's proportions.
        const QRect box = pv->pbxPrtPreview->geometry();
        // Box height in twips: the window height less the toolbar less 500, as in pageBoxPlace.
        const double c = twips::fromPxY(outer.height()) - twips::fromPxY(pv->frmToolBar->height()) - 500;
        QCOMPARE(box.top(), pv->frmToolBar->height());
        QVERIFY2(qAbs(box.height() - twips::toPxY(c)) <= 1, qPrintable(QString::number(box.height())));
        QVERIFY2(qAbs(double(box.width()) / box.height() - ratio) < 0.02,
                 qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
        // Expected left: half the window width less half the box width, the box width being c
        // times the sheet ratio; both are rounded to whole twips before halving.
        const int leftPx =
            twips::toPxX(std::lround(wTw) / 2 - std::lround(c * (choice == 0 ? 0.772727272727273 : 1.2941167647)) / 2);
        QVERIFY2(qAbs(box.left() - leftPx) <= 1, qPrintable(QString::number(box.left())));

        // The page is drawn, filling the box, and nothing went to the printer.
        const QImage page = pv->pbxPrtPreview->pageImage();
        QCOMPARE(page.size(), box.size());
        QVERIFY(darkPixels(page) > 200);
        // Previewing draws only into the box image; the fake printer must not have started a job.
        QCOMPARE(printer->begins, 0);
    }

    void resizingRedrawsInTheSheetProportion()
    {
        stdFPrtPview *pv = openPreview();
        QVERIFY(pv != nullptr);
        // Blanking the page first means the dark-pixel check below passes only if the resize
        // redrew it.
        pv->pbxPrtPreview->pageImage().fill(Qt::white);
        // Taller than a landscape sheet, smaller than the work area.
        pv->resize(500, 500);
        // QTRY_VERIFY waits until the window has been snapped away from the requested 500 × 500.
        QTRY_VERIFY(pv->size() != QSize(500, 500));
        const QRect outer = pv->frameGeometry();
        QVERIFY(qAbs(twips::fromPxY(outer.height()) - 0.773 * twips::fromPxX(outer.width())) <= twips::perPixelY());
        QVERIFY(darkPixels(pv->pbxPrtPreview->pageImage()) > 100);
        // The box must still fit inside the window after the snap.
        QVERIFY(pv->pbxPrtPreview->geometry().bottom() < pv->height());
    }

    void minimisedPreviewComesBackOverTheMonthWindow()
    {
        stdFPrtPview *pv = openPreview();
        QVERIFY(pv != nullptr);
        pv->showMinimized();
        // Exit hides the preview; minimising it afterwards leaves a hidden, minimised form for the
        // next request to bring back.
        pv->cmdExit->click();
        pv->showMinimized();
        QVERIFY(pv->isMinimized());
        // A second request reuses the loaded form instead of building another, restoring it over
        // the month window.
        QCOMPARE(openPreview(), pv);
        QVERIFY(pv->isVisible());
        QVERIFY(!pv->isMinimized());
        QCOMPARE(pv->frameGeometry().topLeft(), w->frameGeometry().topLeft());
        QVERIFY(darkPixels(pv->pbxPrtPreview->pageImage()) > 200);
    }

    void secondRequestWhileBuildingIsDropped()
    {
        stdBPrtPview::gbPreviewBusy = true; // another preview under way
        w->mnuPrintPreview->trigger();
        QCOMPARE(fx->msg.prompts(), QStringList{QStringLiteral("Close out the other preview first.")});
        QCOMPARE(fx->msg.shown[0].title, stdBGenlCommon::gsAppTitle); // "NoTitle"
        // Masking with 0xF0 keeps only the icon bits of the message style, so button choices do
        // not affect the check.
        QCOMPARE(fx->msg.shown[0].buttons & 0xF0, int(platform::vbInformation));
        QVERIFY(loadedPreview() == nullptr);
        QVERIFY(stdBPrtPview::gbPreviewBusy); // it is the other build's to clear
    }

    void noPrinterTellsEachTime()
    {
        // A count of 0 makes the fake report no installed printers.
        printer->count = 0;
        w->cmdPrintPreview->click();
        w->cmdPrintPreview->click();
        // Two clicks give two prompts, so the warning is not suppressed after the first time.
        QCOMPARE(fx->msg.prompts(), (QStringList{kNoPrinter, kNoPrinter}));
        QCOMPARE(fx->msg.shown[1].buttons & 0xF0, int(platform::vbInformation));
        // Either no preview was loaded or it stayed hidden, and the busy flag must be down, or the
        // next request would be dropped.
        QVERIFY(loadedPreview() == nullptr || !loadedPreview()->isVisible());
        QVERIFY(!stdBPrtPview::gbPreviewBusy);
    }

    void printFromThePreviewPrintsOnePage()
    {
        stdFPrtPview *pv = openPreview();
        QVERIFY(pv != nullptr);
        // A copy of the box image, to show that printing does not redraw the preview.
        const QImage before = pv->pbxPrtPreview->pageImage();
        pv->cmdPrint->click();
        QCOMPARE(printer->begins, 1);
        QCOMPARE(printer->ends, 1);
        QVERIFY(darkPixels(printer->page) > 200);
        QVERIFY(fx->msg.shown.isEmpty());
        QCOMPARE(pv->pbxPrtPreview->pageImage(), before);

        // With no printer, the second Print click warns and never starts a job, so begins stays at
        // 1.
        printer->count = 0;
        pv->cmdPrint->click();
        QCOMPARE(fx->msg.prompts(), QStringList{QStringLiteral("No printers are installed.  Print aborted.")});
        QCOMPARE(printer->begins, 1);
    }

    void exitReturnsToTheCaller()
    {
        stdFPrtPview *pv = openPreview();
        QVERIFY(pv != nullptr);
        // The caller is hidden so the check shows that Exit brings it back.
        w->hide();
        pv->cmdExit->click();
        QVERIFY(!pv->isVisible());
        QVERIFY(w->isVisible());
        QVERIFY(fx->msg.shown.isEmpty());

        // A caller that is gone is not guessed at.
        pv->show();
        // With no caller recorded, Exit still hides the preview and warns with an exclamation
        // icon.
        stdBPrtPview::gfrmPreviewCaller = nullptr;
        pv->cmdExit->click();
        QVERIFY(!pv->isVisible());
        QCOMPARE(fx->msg.prompts(), QStringList{QStringLiteral("Unexpected calling form")});
        QCOMPARE(fx->msg.shown[0].buttons & 0xF0, int(platform::vbExclamation));
    }

    void closeBox_data()
    {
        QTest::addColumn<bool>("monthShown");
        QTest::addColumn<bool>("ends");
        QTest::newRow("month window shown: only hidden") << true << false;
        QTest::newRow("no calendar window shown: the program ends") << false << true;
    }
    void closeBox()
    {
        QFETCH(bool, monthShown);
        QFETCH(bool, ends);
        stdFPrtPview *pv = openPreview();
        QVERIFY(pv != nullptr);
        if (!monthShown)
            w->hide();
        // Closes through the window's close box; with the month window hidden the shell fake
        // records endProcess and the form is unloaded, otherwise it is only hidden.
        pv->close();
        QVERIFY(!pv->isVisible());
        QCOMPARE(fx->shell.calls.contains(QStringLiteral("endProcess")), ends);
        QCOMPARE(loadedPreview() == pv, !ends);
    }
};

// QTEST_MAIN builds a full QApplication, since these tests show real windows and wait for them to
// be exposed.
QTEST_MAIN(TstPreview)
#include "tst_preview.moc"
