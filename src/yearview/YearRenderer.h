// The year drawn as twelve small months, on the year window, the preview's
// page box or the printer.
#pragma once

#include <QRectF>

#include <array>

class QWidget;

namespace stdBCal {

enum YearMode { kYearScreen = 1, kYearPreview = 2, kYearPrinter = 3 };

// The scroll bars of the year window. The year window implements this so the
// renderer can show them on a screen too narrow for the whole year; a form
// without it simply gets no scroll bars.
class IYearScrollBars {
public:
    virtual ~IYearScrollBars() = default;
    // Whether the horizontal bar is visible.
    virtual bool scrollBarsShown() const = 0;
    // Both bars and the corner mask between them become visible.
    virtual void showScrollBars() = 0;
    // Both bars are hidden and set to 0, and the corner mask is hidden.
    virtual void hideScrollBars() = 0;
};

// What the renderer needs of the year window's own frame. The year window
// implements it; the renderer reads no window's geometry itself.
class IYearWindowFit {
public:
    virtual ~IYearWindowFit() = default;
    // The year window is never wider than the month window: it narrows
    // itself to the month window's width (when neither is minimised or
    // maximised).
    virtual void fitToMonthWindow() = 0;
    // Its width with its frame, in twips.
    virtual double outerWidthTwips() const = 0;
};

// Row (1..3) and column (1..4) of each month's block, element 0 unused;
// filled on the first run.
inline std::array<int, 13> ganYrMonthRow{};
inline std::array<int, 13> ganYrMonthCol{};
inline bool gbYrPlacementFilled = false;

// The year being drawn, by day number 1..366 (element 0 unused): weekday
// counted from the locale's first day of the week (1 = that day), month and
// day of the month. Rebuilt on every call.
inline std::array<int, 367> ganYrDayWeekday{};
inline std::array<int, 367> ganYrDayMonth{};
inline std::array<int, 367> ganYrDayOfMonth{};
inline int gnYrDayCount = 0;

// Where the screen shows each month (element 0 unused), in twips of the year
// window's inner area, and the year shown; screen readers find the months
// there.
inline std::array<QRectF, 13> gaYrMonthPlaces{};
inline int gnYrShownYear = 0;

// Set while no printer was found, so the message shows once.
inline bool gbYrNoPrinter = false;

// Back to the state of a fresh run.
void resetYearRenderer();

void FillYearPlacement();
void BuildYearDays(int year);

// Mode 1 draws on `form`, the year window, which keeps the drawing as an image
// it paints (it is a stdBPrtPview::IPreviewTarget); mode 2 on the preview
// window's page box; mode 3 on the printer. `indicator` is shown while printing.
void PrtOrViewYr(int mode, int year, int vOffset, int hOffset, QWidget *form, QWidget *indicator);

} // namespace stdBCal
