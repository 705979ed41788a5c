// The month window's geometry for the screen sizes that matter.
#include "monthview/MonthLayout.h"

#include <QtTest>

using namespace monthlayout;

// Checks the pure geometry functions on numbers alone; widths are in units of 15 per pixel, as the
// row names show (9600 / 640 = 15).
class TstMonthLayout : public QObject {
    Q_OBJECT

    static Input input(double W, double H)
    {
        // Fields not set here, such as workLeft and workTop, keep whatever Input starts with; the
        // tests that need an offset set them afterwards.
        Input in;
        in.W = W;
        in.H = H;
        // Line heights as a screen at 96 dpi measures Arial at 8, 7 and 9 points.
        in.dayLineH = 210;
        in.memoLineH = 195;
        in.headLineH = 240;
        in.toolbarH = 765;
        in.chromeH = 600;
        return in;
    }

private Q_SLOTS:
    // Middle-band widths scale as 1690/12000 of the work area: 9600 gives 1352 and 15359 gives
    // 2163.06, compared as 2163. The rows at 15359 and 15360 (1024 pixels) pin where the fonts
    // step up while the width still follows W; from 17280 it stays at 1950.
    void sizesByWorkAreaWidth_data()
    {
        QTest::addColumn<double>("W");
        QTest::addColumn<double>("colW");
        QTest::addColumn<double>("day");
        QTest::addColumn<double>("memo");
        QTest::addColumn<double>("heading");
        QTest::newRow("640 pixels") << 9600.0 << 1352.0 << 7.0 << 7.0 << 9.0;
        QTest::newRow("800 pixels") << 12000.0 << 1690.0 << 8.0 << 7.0 << 9.0;
        QTest::newRow("last of the middle band") << 15359.0 << 2163.0 << 8.0 << 7.0 << 9.0;
        QTest::newRow("just above the middle band") << 15360.0 << 2163.0 << 10.0 << 9.0 << 10.0;
        QTest::newRow("wide screens keep 1950") << 17280.0 << 1950.0 << 10.0 << 9.0 << 10.0;
        QTest::newRow("very wide") << 28800.0 << 1950.0 << 10.0 << 9.0 << 10.0;
    }
    void sizesByWorkAreaWidth()
    {
        QFETCH(double, W);
        QFETCH(double, colW);
        QFETCH(double, day);
        QFETCH(double, memo);
        QFETCH(double, heading);
        QCOMPARE(columnWidth(W), colW);
        const FontSizes f = fontSizes(W);
        QCOMPARE(f.day, day);
        QCOMPARE(f.memo, memo);
        QCOMPARE(f.heading, heading);
    }

    // Worked through: cellH = 210 + 4 x 195 + 30 = 1020 and vPitch 1030; the grid asks 6 x 1030 +
    // 240 + 765 + 1400 = 8585, above the 8550 work area, so winHeight is 8550 and winTop 0.
    void eightHundredBySixHundred()
    {
        const Layout l = compute(input(12000, 8550));
        QCOMPARE(l.colW, 1690.0);
        QCOMPARE(l.cellH, 210.0 + 4 * 195 + 30);
        QCOMPARE(l.hPitch, 1700.0);
        QCOMPARE(l.vPitch, l.cellH + 10);
        QCOMPARE(l.memos[1].height, 3 * 240.0);
        QCOMPARE(l.memoFont[1], 7.0);
        QCOMPARE(l.memoFont[37], 7.0);
        // Window height from the grid, or the work area when that is lower.
        QCOMPARE(l.winHeight, std::min(8550.0, std::nearbyint(6 * l.vPitch + 240 + 765 + 1400)));
        QCOMPARE(l.winWidth, l.cells[7].left + 1690 + 25 + 120);
        QCOMPARE(l.winLeft, (12000 - l.winWidth) / 2);
        QCOMPARE(l.winTop, (8550 - l.winHeight) / 2);
    }

    // At 640 pixels one memo line fewer fits (cellH 825) and the gap between columns halves to 5;
    // sixth-row memo fonts drop to 0.8 and 0.85 of the 7-point size.
    void sixFortyShrinksTheMemos()
    {
        const Layout l = compute(input(9600, 6750));
        QCOMPARE(l.cellH, 210.0 + 3 * 195 + 30);
        QCOMPARE(l.hPitch, l.colW + 5);
        QCOMPARE(l.memos[1].height, 2 * 240.0);
        QCOMPARE(l.memoFont[35], 5.6);
        QCOMPARE(l.memoFont[36], 5.95);
        QCOMPARE(l.memoFont[37], 5.95);
    }

    // Cells run 1 to 37 row by row, seven to a row, so 35 ends row 5 and 36 and 37 start row 6;
    // cell lefts add the 25 margin to hPitch x (column - 1).
    void gridPlacement()
    {
        const Layout l = compute(input(12000, 8550));
        QCOMPARE(l.gridTop, std::nearbyint(l.innerHeight - 6 * l.vPitch - 33.25));
        // Row 1 column 1, row 5 column 7, and the sixth row's two cells.
        QCOMPARE(l.cells[1].left, 25.0);
        QCOMPARE(l.cells[1].top, l.gridTop);
        QCOMPARE(l.cells[35].left, l.hPitch * 6 + 25);
        QCOMPARE(l.cells[35].top, l.gridTop + 4 * l.vPitch);
        QCOMPARE(l.cells[36].left, 25.0);
        QCOMPARE(l.cells[37].left, l.hPitch + 25);
        QCOMPARE(l.cells[37].top, l.gridTop + 5 * l.vPitch);
        // Memo box inside its cell; headings above row 1 without the 25.
        QCOMPARE(l.memos[9].left, l.cells[9].left + 0.05 * l.colW);
        QCOMPARE(l.memos[9].top, l.cells[9].top + 1.25 * 210);
        QCOMPARE(l.memos[9].width, 0.9 * l.colW);
        QCOMPARE(l.headings[3].left, l.hPitch * 2);
        QCOMPARE(l.headings[3].top, l.cells[1].top - 240);
    }

    void lowWorkAreaTakesItsFullHeight()
    {
        Input in = input(12000, 5000);
        in.workLeft = 900; // a panel on the left
        in.workTop = 300;
        const Layout l = compute(in);
        QCOMPARE(l.winHeight, 5000.0);
        QCOMPARE(l.winTop, 300.0);
        QCOMPARE(l.winLeft, 900 + (12000 - l.winWidth) / 2);
    }

    void toolbarBoxes()
    {
        // The checks show 12000 as the toolbar width, 765 its height, 2400 by 480 the month box,
        // 1000 the year box width and 240 the spinner width: month left 3600, top 192.5, year left
        // 6150.
        const BoxPlaces b = placeBoxes(12000, 765, 2400, 480, 1000, 480, 240, 480);
        QCOMPARE(b.month.left + b.month.width, 6000.0); // right edge in the middle
        QCOMPARE(b.month.top, (765 - 480) / 2.0 + 50);
        QCOMPARE(b.year.left, b.month.left + 2400 + 150);
        QCOMPARE(b.spinMonth.left, b.month.left + 2400 - 240 - 20);
        QCOMPARE(b.spinMonth.top, b.month.top + 28);
        QCOMPARE(b.spinYear.left, b.year.left + 1000 - 240 - 20);
    }
};

QTEST_GUILESS_MAIN(TstMonthLayout)
#include "tst_monthlayout.moc"
