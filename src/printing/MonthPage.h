// The printed month: one page drawn from the print layout through the output
// surface, for the printer or the preview.
#pragma once

#include "printing/stdFCalPrt.h"

namespace stdBCal {

// Whether the last print found no printer; keeps the message to one.
inline bool gbNoPrinterFound = false;

// Renders one month page from the print layout and its snapshot (see
// stdFCalPrt::Snapshot; the month window fills both with fillPageSnapshot);
// `toPrinter` false draws into the preview target that PrintStartDoc was
// given. No window is needed.
void PrintF(stdFCalPrt &form, bool toPrinter);
// Prints the month the layout holds.
void PrintMo(stdFCalPrt &form);
void DrawTxt(const stdFCalPrt::Control &box, const stdFCalPrt &form, int memoIndex, bool toPrinter);
void DrawLbl(const stdFCalPrt::Control &label, bool toPrinter);

// The thumbnail's place for a print size and orientation: p cell widths
// right of column 7's left edge, q cell heights below row 6's top, less the
// shifts of the page (so it lies in row 6, column 7, which holds no day).
struct ThumbnailPlace {
    double p = 0, q = 0;
};
ThumbnailPlace fThumbnailPlace(int printSize, int orientation);

} // namespace stdBCal
