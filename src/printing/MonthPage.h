// The printed month: one page drawn from the print layout through the output
// surface, for the printer or the preview.
#pragma once

#include "printing/stdFCalPrt.h"

class stdFCalMo;

namespace stdBCal {

// Whether the last print found no printer; keeps the message to one.
inline bool gbNoPrinterFound = false;

// Renders one month page; `toPrinter` false draws into the preview target
// that PrintStartDoc was given.
void PrintF(stdFCalPrt &form, stdFCalMo &window, bool toPrinter);
// Prints the month the window shows.
void PrintMo(stdFCalPrt &form, stdFCalMo &window);
void DrawTxt(const stdFCalPrt::Control &box, stdFCalMo &window, int memoIndex, bool toPrinter);
void DrawLbl(const stdFCalPrt::Control &label, bool toPrinter);

// The thumbnail's place for a print size and orientation: p cell widths
// right of column 7's left edge, q cell heights below row 6's top, less the
// shifts of the page (so it lies in row 6, column 7, which holds no day).
struct ThumbnailPlace {
    double p = 0, q = 0;
};
ThumbnailPlace fThumbnailPlace(int printSize, int orientation);

} // namespace stdBCal
