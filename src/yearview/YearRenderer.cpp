#include "yearview/YearRenderer.h"

#include "dates/DateValue.h"
#include "model/stdBCal.h"
#include "platform/FontNames.h"
#include "platform/FormRegistry.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "printing/stdBGDI.h"
#include "printing/stdBPrintOps.h"
#include "printing/stdBPrtPview.h"
#include "printing/stdFCalPrt.h"
#include "printing/stdFPrtPview.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>
#include <cmath>

using namespace stdBPrtPview;

namespace stdBCal {

namespace {

const platform::LocaleFacts &localeFacts()
{
    static const platform::LocaleFacts fallback = platform::LocaleFacts::englishUS();
    auto *loc = platform::services().locale;
    return loc != nullptr ? loc->facts() : fallback;
}

// The page is always US Letter turned sideways.
constexpr double kSheetWidth = 11;
constexpr double kSheetHeight = 8.5;

// The year window draws with its own font and position, straight into the
// page image it paints, in its own twips (scroll offsets already taken off).
class ScreenPen {
public:
    explicit ScreenPen(IPreviewTarget *target) : m_t(target) {}

    void setFont(const QString &name, double size)
    {
        DrawState &s = m_t->drawState();
        s.fontName = name;
        s.fontSize = size;
        s.bold = false;
        s.italic = false;
    }
    void setFontSize(double size) { m_t->drawState().fontSize = size; }

    stdBGDI::TextExtent measure(const QString &text) { return stdBGDI::apiTextHightAndWidth(text, *m_t); }

    void print(double x, double y, const QString &text)
    {
        QImage &page = m_t->pageImage();
        if (page.isNull())
            return;
        const DrawState &s = m_t->drawState();
        QFont font;
        fontnames::setFamily(font, s.fontName);
        if (s.fontSize > 0)
            font.setPointSizeF(s.fontSize);
        font.setBold(s.bold);
        QPainter painter(&page);
        painter.setFont(font);
        painter.setPen(s.foreColor);
        const QFontMetricsF fm(font, &page);
        painter.drawText(QPointF(x / twips::perPixelX(), y / twips::perPixelY() + fm.ascent()), text);
    }

private:
    IPreviewTarget *m_t;
};

QWidget *findWindow(const QString &name)
{
    FormBase *f = forms::find(name);
    return f != nullptr ? f->formWidget() : nullptr;
}

} // namespace

void resetYearRenderer()
{
    ganYrMonthRow.fill(0);
    ganYrMonthCol.fill(0);
    gbYrPlacementFilled = false;
    ganYrDayWeekday.fill(0);
    ganYrDayMonth.fill(0);
    ganYrDayOfMonth.fill(0);
    gnYrDayCount = 0;
    gbYrNoPrinter = false;
}

void FillYearPlacement()
{
    for (int m = 1; m <= 12; ++m) {
        ganYrMonthRow[m] = (m - 1) / 4 + 1;
        ganYrMonthCol[m] = (m - 1) % 4 + 1;
    }
}

void BuildYearDays(int year)
{
    if (year < dates::kMinYear || year > dates::kMaxYear)
        RaiseError(5, QStringLiteral("The year %1 cannot be drawn").arg(year));
    const int first = dates::daysFromCivil(year, 1, 1);
    const int firstDayOfWeek = localeFacts().firstDayOfWeek;
    gnYrDayCount = dates::isLeapYear(year) ? 366 : 365;
    for (int n = 1; n <= gnYrDayCount; ++n) {
        const int day = first + n - 1;
        const dates::Ymd ymd = dates::civilFromDays(day);
        ganYrDayWeekday[n] = dates::weekColumn(dates::isoWeekday(day), firstDayOfWeek);
        ganYrDayMonth[n] = ymd.month;
        ganYrDayOfMonth[n] = ymd.day;
    }
}

void PrtOrViewYr(int mode, int year, int vOffset, int hOffset, QWidget *form, QWidget *indicator)
{
    using namespace stdBOptions;
    Proc p("stdBCal", "PrtOrViewYr");
    const bool screen = mode == kYearScreen;
    const bool onPaper = mode == kYearPreview || mode == kYearPrinter;
    const bool toPrinter = mode == kYearPrinter;
    if (!screen && !onPaper) {
        p([&] { RaiseError(5, QStringLiteral("Drawing mode %1 is unknown").arg(mode)); });
        return;
    }
    if (!screen) {
        vOffset = 0;
        hOffset = 0;
    }

    IPreviewTarget *target = nullptr;
    bool switchedToLandscape = false;
    QString savedFontName;
    double savedFontSize = 0;

    auto finishPrinting = [&] {
        if (!onPaper)
            return;
        if (switchedToLandscape)
            p([&] { stdBPrintOps::SetPrinterOrientation(1); });
        p([&] {
            if (form != nullptr)
                form->unsetCursor();
        });
        p([&] {
            if (indicator != nullptr)
                indicator->hide();
        });
    };
    // A printer failure answered "stop" ends the page here; the surface has
    // already dropped the job.
    auto stopped = [&] {
        if (!p.mustStop() && !(toPrinter && gbPrintAbandoned))
            return false;
        finishPrinting();
        return true;
    };

    // 1. Place the twelve months in three rows of four.
    if (!gbYrPlacementFilled)
        p([&] { FillYearPlacement(); });

    // 2. Ready the printer: stop without one, show the indicator, turn to landscape, set colour.
    if (toPrinter) {
        bool none = false;
        p([&] {
            none = stdBPrintOps::fMsgCkAbortNoLPT(gbYrNoPrinter, true);
            gbYrNoPrinter = none;
        });
        if (none)
            return;
        p([&] {
            savedFontName = printerState().fontName;
            savedFontSize = printerState().fontSize;
        });
        p([&] {
            if (indicator != nullptr) {
                indicator->show();
                indicator->raise();
                indicator->repaint();
            }
            if (form != nullptr)
                form->setCursor(Qt::WaitCursor);
        });
        p([&] {
            auto *printer = platform::services().printer;
            if (printer != nullptr && printer->orientation() == 1) {
                switchedToLandscape = true;
                stdBPrintOps::SetPrinterOrientation(2);
            }
        });
        p([&] {
            if (auto *printer = platform::services().printer)
                printer->setColorMode(gbPrintColor);
        });
        if (stopped())
            return;
    }

    // 3. The leap day follows the year being drawn, whatever the year box
    // holds at the moment.
    p([&] { BuildYearDays(year); });

    // 4. Find the surface to draw on and start the page.
    p([&] {
        if (mode == kYearScreen) {
            target = dynamic_cast<IPreviewTarget *>(form);
            if (target == nullptr)
                RaiseError(91, QStringLiteral("The year window cannot show a page"));
        } else if (mode == kYearPreview) {
            stdFPrtPview *preview = stdFPrtPview::instance();
            target = preview != nullptr ? preview->pbxPrtPreview : nullptr;
            if (target == nullptr)
                RaiseError(91, QStringLiteral("The preview has no page box"));
            // A screen reader hears which year the page shows.
            preview->pbxPrtPreview->setAccessibleDescription(QString::number(year));
        }
    });
    if (target == nullptr && !toPrinter)
        return; // nowhere to draw
    if (toPrinter) {
        p([&] { PrintStartDoc(kSheetWidth, kSheetHeight, Printer); });
    } else {
        // Without a printer the surface takes the sheet itself as the
        // printable area, silently: looking at a year needs no printer.
        p([&] { PrintStartDoc(kSheetWidth, kSheetHeight, target); });
    }
    if (stopped())
        return;

    ScreenPen pen(target);
    // Text extents in twips in the surface's current font.
    auto measure = [&](const QString &text) {
        if (screen)
            return pen.measure(text);
        if (toPrinter)
            return stdBGDI::apiTextHightAndWidth(text, Printer);
        return stdBGDI::apiTextHightAndWidth(text, *target);
    };
    // Inches as twips of the surface being drawn on.
    auto inch = [&](double inches, bool horizontal) -> double {
        if (toPrinter)
            return static_cast<double>(fInchToTwip(inches, horizontal, Printer));
        return static_cast<double>(fInchToTwip(inches, horizontal, target->targetWidget()));
    };
    auto printAt = [&](double x, double y, const QString &text) {
        if (screen) {
            pen.print(x, y, text);
        } else {
            PrintCurrentX(x);
            PrintCurrentY(y);
            PrintPrint(text);
        }
    };

    // 5. The year, centred as a four-digit year would be.
    if (onPaper) {
        p([&] {
            PrintFontName(QStringLiteral("Arial"));
            PrintFontSize(32);
            // The surface as the page is laid out for it: the printable width
            // of the 11-inch sheet, or the page box's width for that sheet,
            // whatever paper the queue really has.
            double surfaceWidth = 0;
            if (toPrinter)
                surfaceWidth = (kSheetWidth - 2 * kReferenceMargin) * 1440.0;
            else
                surfaceWidth = kSheetWidth * 1440.0 * gsngPreviewScale;
            if (surfaceWidth <= 0)
                RaiseError(11, QStringLiteral("The page has no width"));
            const double w = measure(QStringLiteral("9999")).cx;
            printAt(kSheetWidth * 1440.0 * (surfaceWidth / 2 - w / 2) / surfaceWidth, inch(0.75, false),
                    QString::number(year));
        });
        if (stopped())
            return;
    }

    // 6. Measure the height of the header above the months.
    double headerHeight = 0;
    p([&] { headerHeight = measure(QStringLiteral("Ap")).cy + (screen ? 576 : 1440); });

    // 7. Draw the border on paper when it is chosen.
    if (onPaper && gbPrintBorder) {
        p([&] { PrintDrawWidth(10); });
        p([&] { PrintBox(inch(0.5, true), inch(0.5, false), inch(10, true), inch(7.5, false)); });
        if (stopped())
            return;
    }

    // 8. Size each month's block, in inches on paper.
    double blockWidth = 3300, blockHeight = 2150;
    if (onPaper) {
        p([&] {
            blockWidth = inch(2.5, true);
            blockHeight = inch(2.333, false);
        });
    }

    // 9. Write the month names at 12 points.
    p([&] {
        if (screen) {
            pen.setFontSize(12);
        } else {
            PrintFontSize(12);
        }
    });

    // 10. The year window is never wider than the month window.
    auto *yearWindow = dynamic_cast<IYearWindowFit *>(screen ? form : findWindow(QStringLiteral("stdFCalYr")));
    p([&] {
        if (yearWindow != nullptr)
            yearWindow->fitToMonthWindow();
    });

    // 11. Centre the four columns of months in the window.
    double left = 100;
    p([&] {
        const double width = yearWindow != nullptr ? yearWindow->outerWidthTwips() : 0;
        left = std::max(100.0, (width - 4 * blockWidth) / 2);
    });

    // Where each month lies on the screen: its name above, six week rows
    // below.
    if (screen) {
        p([&] {
            for (int m = 1; m <= 12; ++m) {
                const int r = ganYrMonthRow[m], c = ganYrMonthCol[m];
                const double x0 = left + blockWidth * (c - 1) - hOffset;
                const double nameLeft = blockWidth * (c - 1) - hOffset;
                const double top = headerHeight + blockHeight * (r - 1) - vOffset;
                const double bottom = 2 * headerHeight + blockHeight * (r - 1) - vOffset + 6 * 240.0;
                const double l = std::min(x0, nameLeft);
                gaYrMonthPlaces[m] = QRectF(l, top, std::max(x0 + 7 * 420.0, nameLeft + blockWidth) - l, bottom - top);
            }
            gnYrShownYear = year;
        });
    }

    // 12. Write each month's name centred over its block.
    const auto &facts = localeFacts();
    for (int m = 1; m <= 12; ++m) {
        p([&] {
            const QString name = facts.monthLong.at(m);
            const double w = measure(name).cx;
            const int r = ganYrMonthRow[m], c = ganYrMonthCol[m];
            if (screen)
                printAt(blockWidth * (c - 1) - hOffset + blockWidth / 2 - w / 2,
                        headerHeight + blockHeight * (r - 1) - vOffset, name);
            else
                printAt(left + 600 + blockWidth * (c - 1) + blockWidth / 2 - w / 2,
                        headerHeight + blockHeight * (r - 1) + 144, name);
        });
        if (stopped())
            return;
    }

    // 13. Show the scroll bars only when the screen is too narrow for the year.
    if (screen) {
        p([&] {
            auto *bars = dynamic_cast<IYearScrollBars *>(form);
            auto *scr = platform::services().screen;
            if (bars == nullptr || scr == nullptr)
                return;
            if (scr->workAreaTwips().width() < 15360) {
                if (!bars->scrollBarsShown())
                    bars->showScrollBars();
            } else if (bars->scrollBarsShown()) {
                bars->hideScrollBars();
            }
        });
    }

    // 14. Set the font of the days, warning when it is not installed.
    const QString dayFont = QStringLiteral("Courier New");
    const double dayFontSize = screen ? 8 : 10;
    p([&] {
        if (!fontnames::isInstalled(dayFont))
            stdBGenlCommon::fMsgBoxSafe(dayFont + QLatin1Char(' ') +
                                            (toPrinter ? QStringLiteral("printer ") : QString()) +
                                            QStringLiteral("font is not installed on your machine.  ") +
                                            QStringLiteral("Please install this font for best results."),
                                        platform::vbInformation, QStringLiteral("NoTitle"));
        if (screen) {
            pen.setFont(dayFont, dayFontSize);
        } else {
            PrintFontName(dayFont);
            PrintFontSize(dayFontSize);
        }
    });

    // 15. Write each day under its weekday, with the weekday letters over the first week.
    double zeroWidth = 0, letterDrop = 0;
    p([&] {
        zeroWidth = measure(QStringLiteral("0")).cx;
        letterDrop = static_cast<double>(fRound(1.2 * measure(QStringLiteral("January")).cy));
    });
    int weekRow = 1;
    for (int n = 1; n <= gnYrDayCount; ++n) {
        p([&] {
            const int m = ganYrDayMonth[n], d = ganYrDayOfMonth[n], k = ganYrDayWeekday[n];
            const int r = ganYrMonthRow[m], c = ganYrMonthCol[m];
            double x0, y0;
            if (screen) {
                x0 = left + blockWidth * (c - 1) - hOffset;
                y0 = 2 * headerHeight + blockHeight * (r - 1) - vOffset;
            } else {
                x0 = blockWidth * (c - 1) + 1150;
                y0 = static_cast<double>(fRound(headerHeight + 500 + blockHeight * (r - 1) + inch(0.25, false)));
            }
            if (n == 1 || d == 1)
                weekRow = 1;
            else if (k == 1)
                ++weekRow;
            const double xl = x0 + 420.0 * k - 420;
            const double xr = x0 + 420.0 * k - 200;
            const double y = y0 + 240.0 * (weekRow - 1);

            if (d <= 7) {
                const QString letter = fGetDayOfWkChar(k);
                if (screen) {
                    printAt(xl + zeroWidth, y0 - letterDrop, letter);
                } else {
                    const double w = measure(letter).cx;
                    PrintFontName(QStringLiteral("Arial"));
                    PrintFontSize(8);
                    PrintFontBold(true);
                    printAt(xr - w, y0 - letterDrop, letter);
                    PrintFontName(dayFont);
                    PrintFontSize(dayFontSize);
                    PrintFontBold(false);
                }
            }

            const QString number = QString::number(d);
            if (screen) {
                printAt(d < 10 ? xl + zeroWidth : xl, y, number);
            } else {
                const double w = measure(number).cx;
                if (toPrinter)
                    printAt(xr - w, y, number);
                else
                    printAt(d < 10 ? xr - w : xr - 0.8 * w, y, number);
            }
        });
        if (stopped())
            return;
    }

    // 16. Print the heading when it is chosen.
    if (onPaper && gbPrintHeading) {
        p([&] {
            double weekdaySize = stdFCalPrt::kDesignFontSize;
            if (auto *layout = dynamic_cast<stdFCalPrt *>(gPrintLayout))
                weekdaySize = layout->lblDayOfWeek[1].font.size;
            PrintFontName(gsCalendarFont.isEmpty() ? QStringLiteral("Arial") : gsCalendarFont);
            PrintFontSize(weekdaySize + gnHeadingSizeAdj);
            printAt(inch(0.75, true), inch(0.75, false), gsHeadingText);
        });
        if (stopped())
            return;
    }

    // 17. Show the result: repaint the window, show the preview, or finish the printing.
    if (screen) {
        p([&] { target->targetWidget()->update(); });
    } else if (mode == kYearPreview) {
        p([&] {
            // Showing the preview resizes it; its resize handler must not
            // draw the year over again.
            gbPreviewResizeOff = true;
            struct Lower {
                ~Lower() { gbPreviewResizeOff = false; }
            } lower;
            if (stdFPrtPview *preview = stdFPrtPview::instance())
                preview->show();
        });
        p([&] { PrintEndDoc(); });
    } else {
        if (switchedToLandscape) {
            p([&] { stdBPrintOps::SetPrinterOrientation(1); });
            switchedToLandscape = false;
        }
        p([&] {
            PrintFontName(savedFontName);
            PrintFontSize(savedFontSize);
            PrintFontName(savedFontName);
        });
        p([&] { PrintEndDoc(); });
    }
    finishPrinting();
    gbYrPlacementFilled = true;
}

} // namespace stdBCal
