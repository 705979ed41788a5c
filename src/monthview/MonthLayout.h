// Geometry of the month window, in twips, computed from the screen's work
// area. Pure arithmetic: the window measures its text and applies the result.
#pragma once

#include <array>

namespace monthlayout {

struct RectT {
    double left = 0, top = 0, width = 0, height = 0;
};

struct FontSizes {
    double day = 8, memo = 7, heading = 9;
};

// Column width and the three font sizes for a work-area width W.
double columnWidth(double W);
FontSizes fontSizes(double W);

struct Input {
    double W = 12000, H = 8550;                        // work area size
    double workLeft = 0, workTop = 0;                  // work area origin
    double dayLineH = 0, memoLineH = 0, headLineH = 0; // measured text heights
    double toolbarH = 765;
    double chromeW = 0, chromeH = 0; // outer minus inner size (frame, menu bar)
};

struct Layout {
    double colW = 0;
    FontSizes fonts;
    double cellH = 0, hPitch = 0, vPitch = 0;
    double winLeft = 0, winTop = 0, winWidth = 0, winHeight = 0; // outer frame
    double innerHeight = 0;
    double gridTop = 0;
    std::array<RectT, 38> cells{}; // 1..37
    std::array<RectT, 38> memos{};
    std::array<double, 38> memoFont{};
    std::array<RectT, 8> headings{}; // 1..7
};

Layout compute(const Input &in);

// Places of the month and year boxes and their spin buttons in the toolbar.
// The month box ends in the middle of the window unless that would put it
// over the toolbar's buttons, which end at `buttonsRight`: on a narrow
// screen it and everything right of it move on.
struct BoxPlaces {
    RectT month, year, spinMonth, spinYear;
};
BoxPlaces placeBoxes(double innerWidth, double toolbarH, double moW, double moH, double yrW, double yrH, double spinW,
                     double spinH, double buttonsRight = 0);

// Rounds half to even, as the layout's rules round.
double roundTwips(double v);

} // namespace monthlayout
