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

// p, q, a, b of the thumbnail's place for a print size and orientation.
struct ThumbnailPlace {
    double p = 0, q = 0, a = 0, b = 0;
};
ThumbnailPlace fThumbnailPlace(int printSize, int orientation);

} // namespace stdBCal
