// What laying out the print form needs when no window is involved: the
// printer's orientation and text widths measured as the page sets them. The
// month window's host adds moving its own picture cell.
#pragma once

#include "printing/SetupFCalPrint.h"

namespace stdBCal {

class PaperLayoutHost : public IPrintLayoutHost {
public:
    int printerOrientation() override;
    double textWidth(const QString &text, const stdFCalPrt::Font &font) override;
    // There is no window whose picture cell would move.
    void movePictureCell() override {}
};

} // namespace stdBCal
