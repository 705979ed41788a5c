#include "printing/SetupFCalPrint.h"

#include "model/stdBCal.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"

#include <cmath>

namespace stdBCal {

namespace {

int knownSize(int printSize)
{
    return printSize >= kPrintSize3x5 && printSize <= kPrintSize85x11 ? printSize : kPrintSize85x11;
}

// Integer division as the layout rules write it: both operands rounded to
// whole twips (half to even) first, then the quotient truncated.
double intDiv(double a, double b)
{
    const auto x = static_cast<long long>(std::nearbyint(a));
    const auto y = static_cast<long long>(std::nearbyint(b));
    return static_cast<double>(x / y);
}

} // namespace

PrintLayoutRow fPrintLayoutRow(int printSize, bool areaLarge, int orientation)
{
    PrintLayoutRow r;
    switch (knownSize(printSize)) {
    case kPrintSize85x11:
        if (orientation == kOrientationPortrait) {
            r.gridTop = areaLarge ? 1250 : 1200;
            r.cellWidth = areaLarge ? 1460 : 1400;
            r.cellHeight = areaLarge ? 2100 : 2050;
            r.gridLeft = 100;
            r.memoSize = 7;
            r.weekdaySize = 12;
            r.titleSize = 24;
            r.titleTop = 100;
        } else if (orientation == kOrientationLandscape) {
            r.gridTop = areaLarge ? 1650 : 1500;
            r.cellWidth = 1900;
            r.cellHeight = areaLarge ? 1425 : 1300;
            r.memoSize = 9;
        }
        // Any other orientation keeps the defaults: no cell size, grid top and
        // titles as the last print left them.
        break;
    case kPrintSize5x6:
        r.gridTop = 1650;
        r.cellWidth = 1085;
        r.cellHeight = 855;
        r.daySize = 8;
        r.memoSize = 5;
        r.weekdaySize = orientation == kOrientationPortrait ? 8 : 10;
        r.titleSize = 24;
        break;
    case kPrintSize35x65:
        r.gridTop = 1650;
        r.cellWidth = 680;
        r.cellHeight = 1098;
        r.daySize = 8;
        r.memoSize = 3;
        r.weekdaySize = 6;
        r.titleSize = 24;
        break;
    case kPrintSize3x5:
        r.gridTop = 1650;
        r.cellWidth = 485;
        r.cellHeight = 390;
        r.daySize = 7;
        r.memoSize = 2;
        r.weekdaySize = 4;
        r.titleSize = 18;
        break;
    }
    return r;
}

CalendarExtent fCalendarExtent(const stdFCalPrt &form, int printSize, int orientation)
{
    // Portrait 8.5 x 11 fills the sheet, so its block gets narrower margins.
    if (knownSize(printSize) == kPrintSize85x11 && orientation == kOrientationPortrait)
        return {7 * form.colPitch + 750, form.gridTop + 6 * form.rowPitch + 450};
    return {7 * form.colPitch + 1000, form.gridTop + 6 * form.rowPitch + 500};
}

void SetupFCalPrint(stdFCalPrt &f, IPrintLayoutHost &host)
{
    Proc p("stdBCal", "SetupFCalPrint");
    const int size = knownSize(stdBOptions::gnPrintSize);
    const bool tall = size == kPrintSize85x11;

    // 1. The row. Only 8.5 x 11 and the headings of "5 x 6" depend on the
    // printer; an orientation that cannot be read leaves 0, the row of an
    // unknown orientation.
    int orientation = 0;
    if (size == kPrintSize85x11 || size == kPrintSize5x6)
        p([&] { orientation = host.printerOrientation(); });
    const PrintLayoutRow row = fPrintLayoutRow(size, stdBOptions::gbPrintAreaLarge, orientation);
    if (row.gridTop)
        f.gridTop = *row.gridTop;
    f.colPitch = row.cellWidth + 10;
    f.rowPitch = row.cellHeight + 10;

    // 2. The titles, where the row sets them; otherwise they keep what an
    // earlier print of this run gave them.
    p([&] {
        for (stdFCalPrt::Control *t : {&f.tbxMoDisplay, &f.tbxYrDisplay}) {
            if (row.titleSize)
                t->font.size = *row.titleSize;
            if (row.titleTop)
                t->top = *row.titleTop;
        }
    });

    auto placeLabel = [&](int j, int column, int rowIndex) {
        stdFCalPrt::Control &l = f.lblDay[j];
        l.left = row.gridLeft + (column - 1) * f.colPitch;
        l.top = f.gridTop + (rowIndex - 1) * f.rowPitch;
        l.width = row.cellWidth;
        l.height = row.cellHeight;
        l.font.size = row.daySize;
    };

    // 3. Rows 1 to 5.
    p([&] {
        const double down = size == kPrintSize3x5 ? 0.33 : 0.28;
        for (int r = 1; r <= 5; ++r) {
            for (int c = 1; c <= 7; ++c) {
                const int j = 7 * (r - 1) + c;
                placeLabel(j, c, r);
                stdFCalPrt::Control &m = f.tbxDayMemo[j];
                m.left = f.lblDay[j].left + 0.04 * row.cellWidth;
                m.top = f.lblDay[j].top + down * row.cellHeight;
                m.font.size = row.memoSize;
            }
        }
    });

    // 4. Cells 36 and 37 in row 6; their memos sit further in and higher up.
    p([&] {
        for (int i = 1; i <= 2; ++i) {
            const int j = 35 + i;
            placeLabel(j, i, 6);
            stdFCalPrt::Control &m = f.tbxDayMemo[j];
            m.left = f.lblDay[j].left + 0.1 * row.cellWidth;
            m.top = f.lblDay[j].top + 0.2 * row.cellHeight;
            m.font.size = row.memoSize;
        }
    });

    // 5. Weekday headings, each name centred over its column; a name wider
    // than the column starts at the column's left edge. Each heading is its
    // own step so one failed measurement leaves the others placed.
    for (int k = 1; k <= 7; ++k) {
        stdFCalPrt::Control &h = f.lblDayOfWeek[k];
        const double columnLeft = row.gridLeft + (k - 1) * f.colPitch;
        p([&] { h.font.size = row.weekdaySize; });
        p([&] {
            const double w = host.textWidth(h.text, h.font);
            h.left = w > f.colPitch ? columnLeft : columnLeft + intDiv(f.colPitch - w, 2);
        });
        p([&] {
            h.top = f.lblDay[k].top - h.height + (tall ? -80 : 40);
            h.width = row.cellWidth;
        });
    }

    // 6. The banner prints at the memo size.
    p([&] { f.tbxBanner.font.size = row.memoSize; });

    // 7. The picture cell takes the free place in row 6, column 7.
    p([&] {
        f.pbxPictureDest.left = f.lblDay[35].left;
        f.pbxPictureDest.top = f.lblDay[37].top;
        f.pbxPictureDest.width = f.lblDay[37].width;
        f.pbxPictureDest.height = f.lblDay[37].height;
    });

    // 8. The month window's own picture box.
    p([&] { host.movePictureCell(); });
}

void SetupFCalPrint()
{
    auto *form = dynamic_cast<stdFCalPrt *>(gPrintLayout);
    if (!form || !gPrintLayoutHost) {
        Proc p("stdBCal", "SetupFCalPrint");
        p([] { RaiseError(91, QStringLiteral("Object variable or With block variable not set")); });
        return;
    }
    SetupFCalPrint(*form, *gPrintLayoutHost);
}

} // namespace stdBCal
