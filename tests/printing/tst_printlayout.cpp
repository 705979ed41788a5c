// The month laid out for paper: cell grid, memo offsets, weekday headings,
// titles that carry over from one print to the next, and failures.
#include "model/stdBCal.h"
#include "printing/SetupFCalPrint.h"
#include "printing/stdFCalPrt.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"
#include "support/TestServices.h"

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtTest>

namespace {

using stdBCal::kOrientationLandscape;
using stdBCal::kOrientationPortrait;

// Stands in for the printer, the text measurement and the month window.
class FakeHost : public stdBCal::IPrintLayoutHost {
public:
    // Checks stdBCal::SetupFCalPrint, which places the 37 day cells, their memos, the seven
    // weekday headings, the picture cell and the month and year titles on a stdFCalPrt form, for
    // the chosen paper size, print area and printer orientation. FakeHost answers the layout's
    // questions: it returns a settable orientation, gives every caption one fixed width while
    // recording what was measured, counts picture moves, and raises runtime errors 484 or 380 on
    // demand. Each test sets the stdBOptions globals and the host, then lays out through print().
    // Several tests print more than once on one form, because some title settings persist from one
    // print to the next. Reported errors are read from the fixture's message recorder.
    int printerOrientation() override
    {
        if (orientationFails)
            RaiseError(484);
        return orientation;
    }
    double textWidth(const QString &text, const stdFCalPrt::Font &font) override
    {
        // Error 380 while measuring lets a test check that a failed heading measurement is
        // reported and the layout still goes on.
        if (measureFails)
            RaiseError(380);
        // Caption and font size are recorded so a test can confirm that each heading was measured
        // at its new size.
        measured.append({text, font.size});
        // Every caption gets the same width, so heading placement depends only on nameWidth and
        // the column pitch.
        return nameWidth;
    }
    void movePictureCell() override { ++pictureMoves; }

    int orientation = kOrientationPortrait;
    bool orientationFails = false;
    bool measureFails = false;
    double nameWidth = 600;
    QVector<QPair<QString, double>> measured;
    int pictureMoves = 0;
};

// One print request: size is the gnPrintSize index, large the print-area option, orientation what
// the printer reports.
struct Print {
    int size;
    bool large;
    int orientation;
};

// Size 3 is 8.5 × 11, 2 is 5 × 6 and 0 is 3 × 5, as the row names below show.
const Print kPortrait{3, false, kOrientationPortrait};
const Print kLandscape{3, false, kOrientationLandscape};
const Print k3x5{0, false, kOrientationLandscape};
const Print k5x6{2, false, kOrientationLandscape};

// Slot 0 is empty so that kDays[k] lines up with the 1-based heading index k.
const QStringList kDays = {QString(), "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Absolute tolerance for offsets that keep fractions, such as 519.4.
bool near(double a, double b) { return std::abs(a - b) < 1e-6; }

QString where(const stdFCalPrt::Control &c)
{
    return QStringLiteral("%1 at (%2, %3) %4 x %5").arg(c.name).arg(c.left).arg(c.top).arg(c.width).arg(c.height);
}

} // namespace

// Lets QFETCH carry a sequence of prints as one column.
Q_DECLARE_METATYPE(QVector<Print>)

class TestPrintLayout : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::Fixture> fx;
    std::unique_ptr<stdFCalPrt> form;
    FakeHost host;

    // The options go into the globals first, because SetupFCalPrint receives only the form and the
    // host.
    void print(const Print &p)
    {
        stdBOptions::gnPrintSize = p.size;
        stdBOptions::gbPrintAreaLarge = p.large;
        host.orientation = p.orientation;
        stdBCal::SetupFCalPrint(*form, host);
    }

private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<testsupport::Fixture>();
        // A fresh form for each test; within a test it lives across every print() call.
        form = std::make_unique<stdFCalPrt>();
        // Headings get their day names before any layout, since the measurement checks look for
        // these captions.
        for (int k = 1; k <= 7; ++k)
            form->setWeekdayHeading(k, kDays[k]);
        // host is a member that outlives each test, so it is reassigned to drop the last test's
        // flags, counters and measurements.
        host = FakeHost();
    }
    void cleanup()
    {
        // installedFormAndHost points this global at the member host; it is cleared so no later
        // test picks it up.
        stdBCal::gPrintLayoutHost = nullptr;
        form.reset();
        fx.reset();
    }

    void grid_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QRectF>("cell1");
        QTest::addColumn<QPointF>("cell9");
        QTest::addColumn<QPointF>("cell36");
        QTest::addColumn<QPointF>("cell37");
        QTest::addColumn<double>("pictureLeft"); // column 7, row 6
        QTest::addColumn<double>("daySize");
        QTest::addColumn<double>("memoSize");
        QTest::addColumn<double>("weekdaySize");
        // Worked for portrait Small: pitches are 1410 across and 2060 down from cell 1 at (100,
        // 1200). Cell 9 sits in row 2, column 2, at (1510, 3260), and cell 36 at 1200 + 5 × 2060 =
        // 11500. The picture is in column 7, at 100 + 6 × 1410 = 8560. The extent is 7 × 1410 +
        // 750 = 10620 wide and 1200 + 6 × 2060 + 450 = 14010 high.
        QTest::addColumn<QSizeF>("extent");

        // Pitches are the cell size plus a 10-twip gap; portrait 8.5 x 11 has
        // margins of 750 and 450 around the block, every other case 1000 and 500.
        QTest::newRow("8.5 x 11 portrait Small")
            << 3 << false << 1 << QRectF(100, 1200, 1400, 2050) << QPointF(1510, 3260) << QPointF(100, 11500)
            << QPointF(1510, 11500) << 8560.0 << 17.0 << 7.0 << 12.0 << QSizeF(10620, 14010);
        // Large enlarges the 8.5 × 11 portrait cells to 1460 × 2100 and moves the grid down to
        // 1250.
        QTest::newRow("8.5 x 11 portrait Large")
            << 3 << true << 1 << QRectF(100, 1250, 1460, 2100) << QPointF(1570, 3360) << QPointF(100, 11800)
            << QPointF(1570, 11800) << 8920.0 << 17.0 << 7.0 << 12.0 << QSizeF(11040, 14360);
        // Landscape 8.5 × 11 starts the grid at left 500; Large changes the cell height (1300 to
        // 1425) and the grid top (1500 to 1650) but not the width.
        QTest::newRow("8.5 x 11 landscape Large")
            << 3 << true << 2 << QRectF(500, 1650, 1900, 1425) << QPointF(2410, 3085) << QPointF(500, 8825)
            << QPointF(2410, 8825) << 11960.0 << 17.0 << 9.0 << 14.0 << QSizeF(14370, 10760);
        QTest::newRow("8.5 x 11 landscape Small")
            << 3 << false << 2 << QRectF(500, 1500, 1900, 1300) << QPointF(2410, 2810) << QPointF(500, 8050)
            << QPointF(2410, 8050) << 11960.0 << 17.0 << 9.0 << 14.0 << QSizeF(14370, 9860);
        // On 5 × 6 the grid is the same in both orientations; portrait differs only in its 8-point
        // headings.
        QTest::newRow("5 x 6 landscape") << 2 << false << 2 << QRectF(500, 1650, 1085, 855) << QPointF(1595, 2515)
                                         << QPointF(500, 5975) << QPointF(1595, 5975) << 7070.0 << 8.0 << 5.0 << 10.0
                                         << QSizeF(8665, 7340);
        QTest::newRow("5 x 6 portrait: 8-point headings, wide margins")
            << 2 << false << 1 << QRectF(500, 1650, 1085, 855) << QPointF(1595, 2515) << QPointF(500, 5975)
            << QPointF(1595, 5975) << 7070.0 << 8.0 << 5.0 << 8.0 << QSizeF(8665, 7340);
        QTest::newRow("3.5 x 6.5 portrait")
            << 1 << false << 1 << QRectF(500, 1650, 680, 1098) << QPointF(1190, 2758) << QPointF(500, 7190)
            << QPointF(1190, 7190) << 4640.0 << 8.0 << 3.0 << 6.0 << QSizeF(5830, 8798);
        QTest::newRow("3 x 5 landscape") << 0 << false << 2 << QRectF(500, 1650, 485, 390) << QPointF(995, 2050)
                                         << QPointF(500, 3650) << QPointF(995, 3650) << 3470.0 << 7.0 << 2.0 << 4.0
                                         << QSizeF(4465, 4550);
        // 3 × 5 ignores the Large option and gives the same numbers as the row above.
        QTest::newRow("3 x 5 portrait Large: area ignored")
            << 0 << true << 1 << QRectF(500, 1650, 485, 390) << QPointF(995, 2050) << QPointF(500, 3650)
            << QPointF(995, 3650) << 3470.0 << 7.0 << 2.0 << 4.0 << QSizeF(4465, 4550);
        // A stored size of 7 gives exactly the portrait Small numbers.
        QTest::newRow("stored size 7 lays out as 8.5 x 11")
            << 7 << false << 1 << QRectF(100, 1200, 1400, 2050) << QPointF(1510, 3260) << QPointF(100, 11500)
            << QPointF(1510, 11500) << 8560.0 << 17.0 << 7.0 << 12.0 << QSizeF(10620, 14010);
    }
    void grid()
    {
        QFETCH(int, size);
        QFETCH(bool, large);
        QFETCH(int, orientation);
        QFETCH(QRectF, cell1);
        QFETCH(QPointF, cell9);
        QFETCH(QPointF, cell36);
        QFETCH(QPointF, cell37);
        QFETCH(double, pictureLeft);
        QFETCH(double, daySize);
        QFETCH(double, memoSize);
        QFETCH(double, weekdaySize);
        QFETCH(QSizeF, extent);

        print({size, large, orientation});

        const auto &l = form->lblDay;
        QCOMPARE(QRectF(l[1].left, l[1].top, l[1].width, l[1].height), cell1);
        QCOMPARE(QPointF(l[9].left, l[9].top), cell9);
        QCOMPARE(QPointF(l[36].left, l[36].top), cell36);
        QCOMPARE(QPointF(l[37].left, l[37].top), cell37);
        for (int c = 1; c <= 37; ++c) {
            // Every cell has cell 1's size, and every cell and memo carries the row's font sizes.
            QVERIFY2(l[c].width == cell1.width() && l[c].height == cell1.height(), qPrintable(where(l[c])));
            QCOMPARE(l[c].font.size, daySize);
            QCOMPARE(form->tbxDayMemo[c].font.size, memoSize);
        }
        for (int k = 1; k <= 7; ++k) {
            QCOMPARE(form->lblDayOfWeek[k].font.size, weekdaySize);
            // Each heading is as wide as one cell.
            QCOMPARE(form->lblDayOfWeek[k].width, cell1.width());
        }
        // The banner takes the memo font size.
        QCOMPARE(form->tbxBanner.font.size, memoSize);

        const auto &pic = form->pbxPictureDest;
        // The picture cell sits in column 7 of row 6, sized like a cell.
        QCOMPARE(QRectF(pic.left, pic.top, pic.width, pic.height),
                 QRectF(pictureLeft, cell36.y(), cell1.width(), cell1.height()));
        // The host's picture move is called exactly once per layout.
        QCOMPARE(host.pictureMoves, 1);

        // fCalendarExtent takes size and orientation as separate arguments, and it must agree with
        // the form just laid out.
        const auto e = stdBCal::fCalendarExtent(*form, size, orientation);
        QCOMPARE(QSizeF(e.width, e.height), extent);
        QVERIFY(fx->msg.shown.isEmpty());
    }

    void memoOffsets_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QPointF>("memo");

        // Rows 1 to 5: 0.04 of a cell width in, 0.28 of a height down (0.33 for
        // "3 x 5"); row 6: 0.1 in and 0.2 down for every size. No rounding.
        QTest::newRow("portrait 8.5 x 11 cell 9") << 3 << 9 << QPointF(1510 + 56, 3260 + 574);
        // Cell 9: 0.04 × 1400 = 56 and 0.28 × 2050 = 574; cell 36 in row 6: 0.1 × 1400 = 140 and
        // 0.2 × 2050 = 410.
        QTest::newRow("portrait 8.5 x 11 cell 36") << 3 << 36 << QPointF(100 + 140, 11500 + 410);
        QTest::newRow("portrait 8.5 x 11 cell 37") << 3 << 37 << QPointF(1510 + 140, 11500 + 410);
        // 500 + 0.04 × 485 = 519.4 and 1650 + 0.33 × 390 = 1778.7.
        QTest::newRow("3 x 5 cell 1 keeps fractions") << 0 << 1 << QPointF(519.4, 1778.7);
        // 500 + 0.1 × 485 = 548.5 and 3650 + 0.2 × 390 = 3728.
        QTest::newRow("3 x 5 cell 36") << 0 << 36 << QPointF(548.5, 3728);
    }
    void memoOffsets()
    {
        QFETCH(int, size);
        QFETCH(int, cell);
        QFETCH(QPointF, memo);

        // Portrait for every row; the grid rows show 3 × 5 laid out the same in either
        // orientation.
        print({size, false, kOrientationPortrait});

        const auto &m = form->tbxDayMemo[cell];
        QVERIFY2(near(m.left, memo.x()) && near(m.top, memo.y()), qPrintable(where(m)));
    }

    void weekdayHeadings_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<double>("nameWidth");
        QTest::addColumn<int>("heading");
        QTest::addColumn<QPointF>("place");

        // Headings are 255 twips high: 80 above the first row on 8.5 x 11,
        // overlapping it by 40 on the smaller sizes.
        QTest::newRow("Sunday centred over column 1") << 3 << 1 << 600.0 << 1 << QPointF(100 + 405, 1200 - 255 - 80);
        // Centred within the 1410 pitch, not the 1400 cell: (1410 − 600) / 2 = 405 from the
        // column's left.
        QTest::newRow("Saturday centred over column 7")
            << 3 << 1 << 600.0 << 7 << QPointF(100 + 6 * 1410 + 405, 1200 - 255 - 80);
        // (1410 − 601) / 2 = 404.5, kept as 404; the top 865 is 1200 − 255 − 80.
        QTest::newRow("odd remainder halved downwards") << 3 << 1 << 601.0 << 1 << QPointF(100 + 404, 865);
        // 5 × 6 pitch 1095: (1095 − 300) / 2 = 397.5 becomes 397; the top is 1650 − 255 + 40 =
        // 1435.
        QTest::newRow("5 x 6 heading overlaps the first row")
            << 2 << 2 << 300.0 << 2 << QPointF(1595 + 397, 1650 - 255 + 40);
        // 700 exceeds the 495 pitch, so the heading starts at column 3's left edge, 500 + 2 × 495,
        // with the same 1435 top.
        QTest::newRow("3 x 5 name wider than its column starts at its left edge")
            << 0 << 2 << 700.0 << 3 << QPointF(500 + 2 * 495, 1435);
    }
    void weekdayHeadings()
    {
        QFETCH(int, size);
        QFETCH(int, orientation);
        QFETCH(double, nameWidth);
        QFETCH(int, heading);
        QFETCH(QPointF, place);

        // Set before print(), since headings are measured during layout.
        host.nameWidth = nameWidth;
        print({size, false, orientation});

        const auto &h = form->lblDayOfWeek[heading];
        QCOMPARE(QPointF(h.left, h.top), place);
        // Measured as printed: its own caption at the heading's new size.
        QVERIFY(host.measured.contains(qMakePair(kDays[heading], h.font.size)));
    }

    // The form lives for the whole run: a case that leaves the titles alone
    // prints them as the last print before it set them.
    void titlesCarryOver_data()
    {
        QTest::addColumn<QVector<Print>>("prints");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("size");

        // With nothing printed before, landscape leaves the titles at their design top 336 and 24
        // points.
        QTest::newRow("landscape first after start-up: design titles") << QVector<Print>{kLandscape} << 336.0 << 24.0;
        // Portrait moves the titles to top 100, and landscape keeps that.
        QTest::newRow("landscape after portrait: top 100") << QVector<Print>{kPortrait, kLandscape} << 100.0 << 24.0;
        // 3 × 5 sets 18 points only; landscape changes neither that nor the design top.
        QTest::newRow("landscape after 3 x 5: 18 points") << QVector<Print>{k3x5, kLandscape} << 336.0 << 18.0;
        QTest::newRow("3 x 5 after portrait: top 100") << QVector<Print>{kPortrait, k3x5} << 100.0 << 18.0;
        // 5 × 6 sets 24 points but not the top.
        QTest::newRow("5 x 6 after 3 x 5: 24 points again") << QVector<Print>{k3x5, k5x6} << 336.0 << 24.0;
        // Portrait sets both top and size, overriding what 3 × 5 left.
        QTest::newRow("portrait after 3 x 5 sets both") << QVector<Print>{k3x5, kPortrait} << 100.0 << 24.0;
    }
    void titlesCarryOver()
    {
        QFETCH(QVector<Print>, prints);
        QFETCH(double, top);
        QFETCH(double, size);

        for (const Print &p : prints)
            print(p);

        for (const auto *t : {&form->tbxMoDisplay, &form->tbxYrDisplay}) {
            QCOMPARE(t->top, top);
            QCOMPARE(t->font.size, size);
            QVERIFY(t->font.bold);
        }
        // The year title's width is the same after every sequence.
        QCOMPARE(form->tbxYrDisplay.width, 1284.0);
    }

    void resetBringsBackDesignTitlesButKeepsTheMonth()
    {
        // Month text, a caption and a visibility flag are set to show that resetLayout leaves
        // content alone.
        form->setMoText("March");
        form->setCellCaption(5, " 1");
        form->setCellVisible(5, true);
        print(k3x5);
        print(kPortrait);

        // After 3 × 5 then portrait the titles sit at top 100; resetLayout restores the design
        // values, so landscape then gives 336.
        form->resetLayout();
        print(kLandscape);

        QCOMPARE(form->tbxMoDisplay.top, 336.0);
        QCOMPARE(form->tbxMoDisplay.font.size, 24.0);
        QCOMPARE(form->moText(), QStringLiteral("March"));
        QCOMPARE(form->cell(5).caption, QStringLiteral(" 1"));
        QVERIFY(form->cell(5).visible);
        QCOMPARE(form->weekdayHeading(1), QStringLiteral("Sunday"));
    }

    // A driver answering neither portrait nor landscape, or a printer that
    // cannot be asked, gives empty cells at grid left 500 and keeps what the
    // last print set for the grid top and the titles.
    void unknownOrientationKeepsGridTopAndTitles_data()
    {
        QTest::addColumn<bool>("readFails");
        QTest::newRow("driver answers 0") << false;
        QTest::newRow("orientation cannot be read") << true;
    }
    void unknownOrientationKeepsGridTopAndTitles()
    {
        QFETCH(bool, readFails);
        // The portrait print fixes grid top 1200 and the titles that the next print must keep.
        print(kPortrait);

        host.orientationFails = readFails;
        // With readFails the host raises 484 instead of answering, and the layout must match an
        // answer of 0.
        print({3, false, 0});

        const auto &l = form->lblDay;
        // Cells get zero size, so the pitch is just the 10-twip gap and cell 9 lands at (510,
        // 1210).
        QCOMPARE(QRectF(l[1].left, l[1].top, l[1].width, l[1].height), QRectF(500, 1200, 0, 0));
        QCOMPARE(QPointF(l[9].left, l[9].top), QPointF(510, 1210));
        QCOMPARE(l[1].font.size, 17.0);
        // The memo font drops to 0 while the day and heading sizes stay at 17 and 14.
        QCOMPARE(form->tbxDayMemo[1].font.size, 0.0);
        QCOMPARE(form->lblDayOfWeek[1].font.size, 14.0);
        QCOMPARE(form->tbxMoDisplay.top, 100.0);
        QCOMPARE(form->tbxMoDisplay.font.size, 24.0);
        const auto e = stdBCal::fCalendarExtent(*form, 3, 0);
        // Extent from zero-sized cells: 7 gaps plus 1000 wide, the grid top plus 6 gaps plus 500
        // high.
        QCOMPARE(QSizeF(e.width, e.height), QSizeF(7 * 10 + 1000, 1200 + 6 * 10 + 500));

        if (readFails) {
            // The failure is reported once, with location and error number in tab-aligned fields,
            // matched exactly here.
            QCOMPARE(fx->msg.shown.size(), 1);
            QVERIFY2(fx->msg.shown[0].prompt.contains("Location:   \tstdBCal.SetupFCalPrint"),
                     qPrintable(fx->msg.shown[0].prompt));
            QVERIFY(fx->msg.shown[0].prompt.contains("Number:     \t484"));
        } else {
            QVERIFY(fx->msg.shown.isEmpty());
        }
    }

    void failedMeasurementIsReportedAndTheRestIsLaidOut()
    {
        host.measureFails = true;
        print(kPortrait);

        QVERIFY(!fx->msg.shown.isEmpty());
        QVERIFY(fx->msg.shown[0].prompt.contains("Location:   \tstdBCal.SetupFCalPrint"));
        // After the failed measurement every heading still gets its top of 865, and the picture
        // cell is still placed and moved.
        for (int k = 1; k <= 7; ++k)
            QCOMPARE(form->lblDayOfWeek[k].top, 865.0);
        QCOMPARE(form->pbxPictureDest.top, 11500.0);
        QCOMPARE(host.pictureMoves, 1);
    }

    void installedFormAndHost()
    {
        // Form installed but no host: the parameterless SetupFCalPrint reports error 91 and leaves
        // cell widths at 0.
        stdBCal::setViews(nullptr, form.get());
        stdBOptions::gnPrintSize = 0;
        stdBCal::SetupFCalPrint();
        QCOMPARE(fx->msg.shown.size(), 1);
        QVERIFY(fx->msg.shown[0].prompt.contains("Number:     \t91"));
        QCOMPARE(form->lblDay[1].width, 0.0);

        // With the host installed the same call lays out 3 × 5 (width 485) and adds no message.
        stdBCal::gPrintLayoutHost = &host;
        stdBCal::SetupFCalPrint();
        QCOMPARE(form->lblDay[1].width, 485.0);
        QCOMPARE(fx->msg.shown.size(), 1);
    }

    void calendarFontReachesEveryControlAndKeepsSizes()
    {
        print(kPortrait);
        // The font name is set after layout, to check that it keeps sizes and bold.
        form->setFontName("Tinos");

        // Every control, the titles included, takes the new name.
        for (const auto *c : form->controls())
            QVERIFY2(c->font.name == QLatin1String("Tinos"), qPrintable(c->name));
        QCOMPARE(form->lblDay[12].font.size, 17.0);
        QVERIFY(form->lblDay[12].font.bold);
        QVERIFY(!form->lblDayOfWeek[3].font.bold);
        QCOMPARE(form->tbxYrDisplay.font.size, 24.0);
    }

    void loadPutsTheFormOutOfSightWithHiddenCells()
    {
        fx->screen.area = QRectF(1200, 300, 19200, 10500);
        form->Form_Load();

        QCOMPARE(form->caption, QStringLiteral("Printing Calendar"));
        // Load places the form at the work area's bottom-right corner, 1200 + 19200 and 300 +
        // 10500, out of sight.
        QCOMPARE(QPointF(form->left, form->top), QPointF(20400, 10800));
        for (int c = 1; c <= 37; ++c) {
            QVERIFY(!form->cell(c).visible);
            QVERIFY(!form->tbxDayMemo[c].visible);
            QVERIFY(form->lblDay[c].border && form->lblDay[c].font.bold);
        }
        // Control names carry their index in parentheses.
        QCOMPARE(form->lblDay[37].name, QStringLiteral("lblDay(37)"));
    }

    void cellOutOfRangeIsSubscriptError()
    {
        try {
            // Index 38 is past the last cell, 37, so this throws RtError 9 instead of returning.
            form->setCellCaption(38, " 1");
            QFAIL("no error");
        } catch (const RtError &e) {
            QCOMPARE(e.number(), 9);
        }
    }
};

// Runs with only a QCoreApplication; the layout is checked through the form's fields without
// showing any window.
QTEST_GUILESS_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
