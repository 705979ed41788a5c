/*
 * Turns the work area's size and the measured text heights into twips for every cell, memo box,
 * heading and the window frame, and places the toolbar's month and year boxes. The column width
 * and font sizes step with the width W, and below 12000 the cells hold one memo line fewer.
 * compute fills a Layout whose arrays are used from index 1.
 */
#include "monthview/MonthLayout.h"

#include <algorithm>
#include <cmath>

namespace monthlayout {

// Under the default rounding mode, nearbyint rounds 2.5 to 2 and 3.5 to 4.
double roundTwips(double v) { return std::nearbyint(v); }

// W = 12000 gives 12000 / 7.1 = 1690.1, rounded to 1690; any W over 17279 stays at 1950.
double columnWidth(double W) { return W > 17279 ? 1950 : roundTwips(W / 7.1); }

FontSizes fontSizes(double W)
{
    FontSizes f;
    f.day = W < 12000 ? 7 : (W <= 15359 ? 8 : 10);
    f.memo = W <= 15359 ? 7 : 9;
    f.heading = W <= 15359 ? 9 : 10;
    return f;
}

Layout compute(const Input &in)
{
    Layout l;
    const double W = in.W;
    const bool small = W < 12000;
    l.colW = columnWidth(W);
    l.fonts = fontSizes(W);
    // With dayLineH 200, memoLineH 180 and W 12000, cellH = 200 + 4 * 180 + 30 = 950, vPitch 960
    // and hPitch 1700.
    l.cellH = in.dayLineH + in.memoLineH * (small ? 3 : 4) + 30;
    l.hPitch = l.colW + (small ? 5 : 10);
    l.vPitch = l.cellH + 10;

    l.winHeight = roundTwips(6 * l.vPitch + in.headLineH + in.toolbarH + 1400);
    // A screen too short for six rows clamps the window to H, so winTop's centring offset becomes
    // 0.
    if (in.H < l.winHeight)
        l.winHeight = in.H;
    l.winTop = in.workTop + (in.H - l.winHeight) / 2;
    l.innerHeight = l.winHeight - in.chromeH;
    // The six row pitches end about 33 twips above the inner bottom, so the grid's place is
    // counted up from the bottom.
    l.gridTop = roundTwips(l.innerHeight - 6 * l.vPitch - 33.25);

    for (int c = 1; c <= 37; ++c) {
        // Cell 9 lies in row 2, column 2; row 6 holds cells 36 and 37 alone.
        const int row = (c - 1) / 7 + 1;
        const int col = (c - 1) % 7 + 1;
        RectT &cell = l.cells[c];
        cell.left = l.hPitch * (col - 1) + 25;
        cell.top = l.gridTop + l.vPitch * (row - 1);
        cell.width = l.colW;
        cell.height = l.cellH;

        RectT &memo = l.memos[c];
        memo.left = cell.left + 0.05 * l.colW;
        memo.top = cell.top + 1.25 * in.dayLineH;
        memo.width = 0.9 * l.colW;
        memo.height = (small ? 2 : 3) * in.headLineH;
        l.memoFont[c] = small ? (c <= 35 ? 0.8 : 0.85) * l.fonts.memo : l.fonts.memo;
    }
    for (int k = 1; k <= 7; ++k) {
        RectT &h = l.headings[k];
        h.width = l.colW;
        // Headings start at 0, not at the cells' 25-twip margin.
        h.left = l.hPitch * (k - 1);
        h.top = l.cells[1].top - in.headLineH;
        h.height = in.headLineH;
    }
    l.winWidth = l.cells[7].left + l.cells[7].width + 25 + 120;
    l.winLeft = in.workLeft + (W - l.winWidth) / 2;
    return l;
}

BoxPlaces placeBoxes(double innerWidth, double toolbarH, double moW, double moH, double yrW, double yrH, double spinW,
                     double spinH, double buttonsRight)
{
    BoxPlaces b;
    // The buttons stand 30 twips apart; the month box keeps that distance.
    const double left = std::max(roundTwips(innerWidth / 2 - moW), buttonsRight > 0 ? buttonsRight + 30 : 0.0);
    b.month = {left, (toolbarH - moH) / 2 + 50, moW, moH};
    b.year = {b.month.left + moW + 150, b.month.top, yrW, yrH};
    b.spinMonth = {b.month.left + moW - spinW - 20, b.month.top + 28, spinW, spinH};
    b.spinYear = {b.year.left + yrW - spinW - 20, b.year.top + 28, spinW, spinH};
    return b;
}

} // namespace monthlayout
