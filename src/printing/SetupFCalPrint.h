// Lays the print form out for the chosen paper size, orientation and area:
// every day cell, the weekday headings, the titles, the banner's print size
// and the picture cell. Reports as stdBCal.SetupFCalPrint.
#pragma once

#include "printing/stdFCalPrt.h"

#include <QString>
#include <optional>

namespace stdBCal {

// What laying out the print form needs of the window side. The GUI library
// implements it; main() or a test installs it.
class IPrintLayoutHost {
public:
    virtual ~IPrintLayoutHost() = default;
    // The printer's current orientation, 1 portrait or 2 landscape (a driver
    // may answer something else). Throws RtError when the printer cannot say.
    virtual int printerOrientation() = 0;
    // The width in twips of `text` set in `font` on the print form.
    virtual double textWidth(const QString &text, const stdFCalPrt::Font &font) = 0;
    // On the month window: moves its picture box, size unchanged, so that its
    // right edge is at the window's inner right edge and its top at the top of
    // the on-screen day cell 37, and repaints it.
    virtual void movePictureCell() = 0;
};

inline IPrintLayoutHost *gPrintLayoutHost = nullptr;

constexpr int kPrintSize3x5 = 0;
constexpr int kPrintSize35x65 = 1;
constexpr int kPrintSize5x6 = 2;
constexpr int kPrintSize85x11 = 3;
constexpr int kOrientationPortrait = 1;
constexpr int kOrientationLandscape = 2;

// One row of the layout table. Sizes in twips, font sizes in points. An empty
// value is left as the last print set it.
struct PrintLayoutRow {
    std::optional<double> gridTop;
    double cellWidth = 0;
    double cellHeight = 0;
    double gridLeft = 500;
    double daySize = 17;
    double memoSize = 0;
    double weekdaySize = 14;
    std::optional<double> titleSize;
    std::optional<double> titleTop;
};

// The row for a print size (0..3; any other value lays out as "8.5 x 11"),
// the area (which only 8.5 x 11 heeds) and the printer's orientation (which
// 8.5 x 11 and the weekday size of "5 x 6" heed).
PrintLayoutRow fPrintLayoutRow(int printSize, bool areaLarge, int orientation);

// The printed calendar block, from what SetupFCalPrint last set on the form
// and the printer's current orientation.
struct CalendarExtent {
    double width = 0;
    double height = 0;
};
CalendarExtent fCalendarExtent(const stdFCalPrt &form, int printSize, int orientation);

// Reads "Print Size", "Print Area" and the printer's orientation through the
// host, and lays `form` out. Each failing step is reported and the next runs.
void SetupFCalPrint(stdFCalPrt &form, IPrintLayoutHost &host);
// The same on the print form the month build fills (gPrintLayout) with the
// installed host; reports 91 when either is missing.
void SetupFCalPrint();

} // namespace stdBCal
