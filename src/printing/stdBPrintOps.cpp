/*
 * Printer utilities over the platform printer service: counting installed printers, the no-printer
 * check, setting orientation and filling the 1-based font lists. BuildFontArrays fills
 * gasScreenFonts from the installed families and gasPrinterFonts from the printer with repeats
 * dropped, then sets gbFontArraysReady.
 */
#include "printing/stdBPrintOps.h"

#include "platform/FontNames.h"
#include "platform/Services.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

#include <QCoreApplication>

namespace stdBPrintOps {

void resetState()
{
    gasScreenFonts.clear();
    gasPrinterFonts.clear();
    gbFontArraysReady = false;
}

int fPrinterCount()
{
    const auto &s = platform::services();
    // The printer device's count comes first, the printers list second; with neither the count is
    // 0.
    if (s.printer != nullptr)
        return s.printer->installedCount();
    return s.printers != nullptr ? s.printers->installedCount() : 0;
}

bool fMsgCkAbortNoLPT(bool previouslyFound, bool announce)
{
    bool none = false;
    Proc p("stdBPrintOps", "fMsgCkAbortNoLPT");
    // Guarded apart from the message, so a failed count leaves none false and shows nothing.
    p([&] { none = fPrinterCount() == 0; });
    p([&] {
        if (none && !previouslyFound && announce)
            stdBGenlCommon::fMsgBoxSafe(QStringLiteral("No printers are installed.  Print aborted."),
                                        platform::vbExclamation);
    });
    return none;
}

void SetPrinterOrientation(int orientation)
{
    try {
        auto *printer = platform::services().printer;
        if (printer != nullptr && fPrinterCount() > 0)
            printer->setOrientation(orientation);
    } catch (...) {
        // A printer that cannot turn keeps its orientation; nobody is told.
    }
}

void BuildFontArrays()
{
    // Events run in the middle of the build; a second activation must not
    // start another one over the lists being filled.
    static bool building = false;
    if (building)
        return;
    building = true;
    Proc p("stdBPrintOps", "BuildFontArrays");
    QStringList printerFonts;
    bool printerFound = false;
    p([&] {
        const QStringList screen = fontnames::installedFamilies();
        // One element more than the families, so family n lands at index n + 1 and element 0 stays
        // empty.
        gasScreenFonts = QVector<QString>(screen.size() + 1);
        for (int n = 0; n < screen.size(); ++n) {
            gasScreenFonts[n + 1] = screen[n];
            if (n % 10 == 0)
                QCoreApplication::processEvents();
        }
    });
    p([&] {
        auto *printer = platform::services().printer;
        // Without a printer the list is emptied and the repeat-removal step is skipped.
        if (printer == nullptr || fPrinterCount() == 0) {
            gasPrinterFonts.clear();
            return;
        }
        printerFonts = printer->fontNames();
        gasPrinterFonts = QVector<QString>(printerFonts.size() + 1);
        printerFound = true;
    });
    if (printerFound) {
        p([&] {
            int duplicates = 0;
            for (int n = 0; n < printerFonts.size(); ++n) {
                bool repeat = false;
                // Compares with entries already kept; e.g. fonts A, B, A: the second A matches
                // slot 1, duplicates becomes 1, and the list shrinks to 3 elements (empty, A, B).
                for (int i = 1; i <= n && !repeat; ++i)
                    repeat = gasPrinterFonts[i] == printerFonts[n];
                if (repeat)
                    ++duplicates;
                else
                    gasPrinterFonts[n - duplicates + 1] = printerFonts[n];
                if (n % 10 == 0)
                    QCoreApplication::processEvents();
            }
            if (duplicates > 0)
                gasPrinterFonts.resize(printerFonts.size() - duplicates + 1);
        });
    }
    // Set even when a step failed.
    gbFontArraysReady = true;
    building = false;
}

} // namespace stdBPrintOps
