#include "printing/MonthPage.h"

#include "model/stdBCal.h"
#include "platform/FontNames.h"
#include "platform/PictureFile.h"
#include "platform/Services.h"
#include "printing/SetupFCalPrint.h"
#include "printing/stdBGDI.h"
#include "printing/stdBPrintOps.h"
#include "printing/stdBPrtPview.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

#include <QImage>
#include <cmath>

using namespace stdBPrtPview;

namespace stdBCal {

namespace {

// Integer division as the layout's rules write it: both sides rounded to
// whole numbers first, the quotient truncated.
long idiv(double a, long b) { return fRound(a) / b; }

// Half and three quarters of an inch, on the printer or the preview.
long inch(double inches, bool horizontal, bool onPrinter)
{
    if (onPrinter || gPreviewTarget == nullptr)
        return fInchToTwip(inches, horizontal, Printer);
    return fInchToTwip(inches, horizontal, gPreviewTarget->targetWidget());
}

// Whether the printer is installed, asked once per page.
bool g_printerPresent = true;

void endPrinting(const stdFCalPrt &form)
{
    if (form.snapshot.showPrinting)
        form.snapshot.showPrinting(false);
}

} // namespace

ThumbnailPlace fThumbnailPlace(int printSize, int orientation)
{
    const bool portrait = orientation == 1;
    switch (printSize) {
    case 3: return portrait ? ThumbnailPlace{0.23, 0.4} : ThumbnailPlace{0.23, 0.64};
    case 2: return ThumbnailPlace{0.35, 0.9};
    case 1: return ThumbnailPlace{0.6, 0.7};
    case 0: return portrait ? ThumbnailPlace{0.7, 1.95} : ThumbnailPlace{0.9, 2.08};
    default: return {};
    }
}

void DrawTxt(const stdFCalPrt::Control &box, const stdFCalPrt &form, int memoIndex, bool toPrinter)
{
    Proc p("stdBCal", "DrawTxt");
    // 1. Draw nothing on paper when there is no printer.
    if (toPrinter && !g_printerPresent)
        return;
    // 2. The banner has a place of its own.
    if (box.name == QLatin1String("tbxBanner"))
        return;
    // 7. Skip a hidden box.
    if (!box.visible)
        return;
    // 3. Bold and italic come from the box too, never from whatever was
    // drawn before it, so paper and preview agree from the first print on.
    p([&] { PrintFontSize(box.font.size); });
    p([&] { PrintFontName(box.font.name); });
    p([&] { PrintFontBold(box.font.bold); });
    p([&] { PrintFontItalic(box.font.italic); });
    // 4. Move the box in by the page's margins.
    double x = 0, y = 0;
    p([&] {
        x = box.left + fInchToTwip(0.5, true, Printer);
        y = box.top + fInchToTwip(0.75, false, Printer);
    });
    if (box.multiLine && memoIndex > 0) {
        // 5. A memo prints in the lines its box shows on screen.
        const QStringList &lines = form.snapshot.memoLines.at(memoIndex);
        double h = 0;
        p([&] {
            // The line height of the print font, measured on the screen.
            const QFont printFont = fontnames::makeFont(box.font.name, box.font.size, box.font.bold, box.font.italic);
            h = stdBGDI::apiTextHightAndWidth(box.text.isEmpty() ? QStringLiteral("A") : box.text, printFont).cy;
        });
        for (int i = 1; i <= lines.size(); ++i) {
            p([&] {
                PrintCurrentX(x);
                PrintCurrentY(y + (i - 1) * h);
                PrintPrint(lines.at(i - 1));
            });
        }
        return;
    }
    // 6. Any other box prints its text on one line.
    p([&] {
        PrintCurrentX(x);
        PrintCurrentY(y);
        PrintPrint(box.text);
    });
}

void DrawLbl(const stdFCalPrt::Control &label, bool toPrinter)
{
    Proc p("stdBCal", "DrawLbl");
    // 1. Move the label in by the page's margins.
    double x = 0, y = 0;
    p([&] {
        x = label.left + fInchToTwip(0.5, true, Printer);
        y = label.top + fInchToTwip(0.75, false, Printer);
    });
    // 2. Draw nothing on paper when there is no printer.
    if (toPrinter && !g_printerPresent)
        return;
    // 3. Keep the text a fiftieth of the label's size from its edges.
    const long dy = fRound(label.height * 0.02);
    const long dx = fRound(label.width * 0.02);
    // 4. Skip a hidden label.
    if (!label.visible)
        return;
    // 5. Take the label's bold, italic and size.
    p([&] { PrintFontBold(label.font.bold); });
    p([&] { PrintFontItalic(label.font.italic); });
    p([&] { PrintFontSize(label.font.size); });
    // 7. The day cells have their border.
    if (label.border)
        p([&] { PrintBox(x, y, label.width, label.height); });
    // 8 to 10. The layout's labels are all left-aligned.
    p([&] {
        PrintCurrentY(y + dy);
        PrintCurrentX(x + dx);
        PrintPrint(label.text);
    });
}

void PrintF(stdFCalPrt &form, bool toPrinter)
{
    Proc p("stdBCal", "PrintF");
    using namespace stdBOptions;
    auto abandoned = [&] { return p.mustStop() || (toPrinter && gbPrintAbandoned); };

    // 1. Stop when no printer is installed, saying so once when printing on paper.
    bool none = false;
    p([&] {
        none = stdBPrintOps::fMsgCkAbortNoLPT(gbNoPrinterFound, toPrinter);
        gbNoPrinterFound = none;
    });
    if (none)
        return;
    g_printerPresent = true;

    // 2. Show the printing indicator when printing on paper.
    if (toPrinter) {
        p([&] {
            if (form.snapshot.showPrinting)
                form.snapshot.showPrinting(true);
        });
    }
    // 3. Lay the page out for the print size and measure the calendar.
    CalendarExtent extent;
    p([&] { SetupFCalPrint(); });
    p([&] {
        const int orientation =
            platform::services().printer != nullptr ? platform::services().printer->orientation() : gnOrientation;
        extent = fCalendarExtent(form, gnPrintSize, orientation);
    });
    if (abandoned()) {
        endPrinting(form);
        return;
    }
    // 4. Set the printer's colour, line width and orientation, and start the page.
    if (toPrinter) {
        p([&] { platform::services().printer->setColorMode(gbPrintColor); });
        p([&] { PrintDrawWidth(4); });
        p([&] { PrintPrint(QString()); });
        p([&] { stdBPrintOps::SetPrinterOrientation(gnOrientation); });
        if (abandoned()) {
            endPrinting(form);
            return;
        }
    }
    // 5. The border.
    if (gbPrintBorder)
        p([&] { PrintBox(inch(0.5, true, toPrinter), inch(0.5, false, toPrinter), extent.width, extent.height); });
    // 6, 7. The banner keeps its place over the grid.
    p([&] {
        if (fReadSetting(settingskeys::kBannerPrint).trimmed() != QLatin1String("1"))
            return;
        // A banner belongs to one month: a page of any other month, where the
        // window does not show it, prints none.
        const stdFCalPrt::Snapshot::Banner &banner = form.snapshot.banner;
        if (!banner.shown || banner.areaWidth <= 0 || banner.areaHeight <= 0)
            return;
        const double fraction = banner.offsetTop / banner.areaHeight;
        const double x = inch(0.5, true, false) + banner.offsetLeft / banner.areaWidth * 7 * form.colPitch + 500;
        const double y = inch(0.5, false, false) + form.gridTop + 500 + fraction * 6 * form.rowPitch;
        PrintFontName(banner.fontFamily);
        PrintFontSize(form.tbxBanner.font.size);
        PrintCurrentX(x);
        PrintCurrentY(y);
        PrintPrint(banner.text);
    });
    // 8. The heading.
    if (gbPrintHeading) {
        p([&] {
            const QString font = fReadSetting(settingskeys::kCalendarFont, QString());
            PrintFontName(font.isEmpty() ? QStringLiteral("Arial") : gsCalendarFont);
            PrintFontSize(form.lblDayOfWeek[1].font.size + gnHeadingSizeAdj);
            if (font.isEmpty())
                PrintFontName(QStringLiteral("Arial"));
            PrintCurrentX(inch(0.75, true, toPrinter));
            PrintCurrentY(inch(0.75, false, toPrinter));
            PrintPrint(gsHeadingText);
        });
    }
    if (abandoned()) {
        endPrinting(form);
        return;
    }
    // 9. "Arial" for every element that sets no font name of its own.
    const QString noArial = QStringLiteral("Arial printer font is not installed on your machine.  ") +
                            QStringLiteral("Please install this font for best printing results.");
    p([&] {
        if (!fontnames::isInstalled(QStringLiteral("Arial")))
            stdBGenlCommon::fMsgBoxSafe(noArial, platform::vbInformation, QStringLiteral("NoTitle"));
        PrintFontName(QStringLiteral("Arial"));
        PrintFontSize(10);
        if (!fontnames::isInstalled(QStringLiteral("Arial")))
            stdBGenlCommon::fMsgBoxSafe(noArial, platform::vbInformation, QStringLiteral("NoTitle"));
        PrintFontName(QStringLiteral("Arial"));
    });
    // 10. Month and year centred together over the calendar.
    p([&] {
        auto *host = gPrintLayoutHost;
        const double w = host != nullptr ? host->textWidth(form.tbxMoDisplay.text, form.tbxMoDisplay.font) : 0;
        form.tbxMoDisplay.left =
            static_cast<double>(idiv(extent.width, 2) - idiv(1.1 * w, 2) - idiv(form.tbxYrDisplay.width, 2));
        form.tbxYrDisplay.left = form.tbxMoDisplay.left + 1.1 * w;
    });
    // 11. Every label and text box of the layout, in the layout's order.
    for (const stdFCalPrt::Control *c : form.controls()) {
        if (abandoned())
            break;
        int memoIndex = 0;
        for (int i = 1; i <= 37; ++i)
            if (c == &form.tbxDayMemo[i])
                memoIndex = i;
        if (c->kind == stdFCalPrt::Kind::TextBox)
            DrawTxt(*c, form, memoIndex, toPrinter);
        else if (c->kind == stdFCalPrt::Kind::Label)
            DrawLbl(*c, toPrinter);
    }
    if (abandoned()) {
        endPrinting(form);
        return;
    }
    // 12. The thumbnail of the month's picture, near column 7 of row 6, which
    // holds no day cells.
    p([&] {
        if (!gbPrintThumbnail || fReadSetting(settingskeys::kPicture).isEmpty())
            return;
        const platform::Picture picture = form.snapshot.picture.value<platform::Picture>();
        if (picture.isNull())
            return;
        const ThumbnailPlace place = fThumbnailPlace(gnPrintSize, gnOrientation);
        const stdFCalPrt::Control &l28 = form.lblDay[28];
        const stdFCalPrt::Control &l37 = form.lblDay[37];
        // One place on paper and in the preview, in the printer's twips from
        // the corner of the printable area the page is laid out for.
        const double x = static_cast<double>(fRound(l28.left + place.p * l28.width));
        const double y = static_cast<double>(fRound(l37.top + place.q * l37.height));
        if (toPrinter) {
            // The full picture.
            PrintPaintPicture(picture, x, y, l37.width, l37.height);
        } else {
            // The picture as the window shows it, at the same place on the
            // sheet: the printer's corner lies the page's border in.
            PrintPicture(form.snapshot.pictureShown.value<QImage>(), x / 1440.0 + kReferenceMargin,
                         y / 1440.0 + kReferenceMargin, l37.width / 1440.0, l37.height / 1440.0);
        }
    });
    if (abandoned()) {
        endPrinting(form);
        return;
    }
    // 13. Finish the page.
    p([&] { PrintEndDoc(); });
    // 14. Hide the printing indicator.
    endPrinting(form);
}

void PrintMo(stdFCalPrt &form)
{
    Proc p("stdBCal", "PrintMo");
    // 1. A print under way.
    if (form.snapshot.printing)
        return;
    // 2. Turn the printer to the orientation chosen.
    p([] { stdBPrintOps::SetPrinterOrientation(stdBOptions::gnOrientation); });
    if (p.mustStop())
        return;
    // 4. The layout holds what the window shows: its snapshot, taken where
    // this page started.
    // 5. Print the month on paper.
    PrintF(form, true);
}

} // namespace stdBCal
