/*
 * Answers the print layout without a window: the printer's orientation, raising error 484 when
 * there is no printer, and text widths in twips for a layout font.
 */
#include "printing/PaperLayoutHost.h"

#include "platform/FontNames.h"
#include "platform/Services.h"
#include "printing/stdBGDI.h"
#include "printing/stdBPrintOps.h"
#include "shell/RtError.h"

namespace stdBCal {

int PaperLayoutHost::printerOrientation()
{
    auto *printer = platform::services().printer;
    if (printer == nullptr || stdBPrintOps::fPrinterCount() == 0)
        RaiseError(484);
    return printer->orientation();
}

double PaperLayoutHost::textWidth(const QString &text, const stdFCalPrt::Font &font)
{
    return stdBGDI::apiTextHightAndWidth(text, fontnames::makeFont(font.name, font.size, font.bold, font.italic)).cx;
}

} // namespace stdBCal
