// Printer utilities: the installed-printer check, the printer's orientation
// and the font lists for the Options dialog.
#pragma once

#include <QString>
#include <QVector>

namespace stdBPrintOps {

// Font lists, 1-based (element 0 unused), built once by BuildFontArrays.
inline QVector<QString> gasScreenFonts;
inline QVector<QString> gasPrinterFonts; // duplicates removed, first kept
// Set when BuildFontArrays has finished; the lists must not be read before.
inline bool gbFontArraysReady = false;

void resetState();

// The number of printers installed on the system.
int fPrinterCount();

// True when no printer is installed. The message is shown only when
// `previouslyFound` is false and `announce` is true; callers keeping a
// no-printer flag pass it and store the answer back, so it shows once.
bool fMsgCkAbortNoLPT(bool previouslyFound, bool announce);

// 1 portrait, 2 landscape. Does nothing without a printer; failures are
// ignored silently.
void SetPrinterOrientation(int orientation);

// Fills the screen and printer font lists, letting pending events run every
// tenth font.
void BuildFontArrays();

} // namespace stdBPrintOps
