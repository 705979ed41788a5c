/*
 * Measures text in twips on a window's font, an explicit font, the printer or a preview target.
 * Each overload takes the QFontMetricsF advance and height, rounds them up to whole pixels, then
 * multiplies by the surface's twips per pixel. The printer and preview overloads build their font
 * from the surface's draw state, taking name, size and bold from a font source when one is given.
 * A failure is reported through Proc and leaves a zero extent.
 */
#include "printing/stdBGDI.h"

#include "platform/FontNames.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "printing/stdBPrtPview.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

#include <QFontMetricsF>
#include <QImage>
#include <QWidget>
#include <cmath>

namespace stdBGDI {

TextExtent apiTextHightAndWidth(const QString &text, const QFont &font)
{
    TextExtent e;
    Proc p("stdBGDI", "apiTextHightAndWidth");
    p([&] {
        const QFontMetricsF fm(font);
        // Rounded up to whole pixels first; e.g. an advance of 40.2 px at 15 twips per pixel gives
        // 41 × 15 = 615 twips.
        e.cx = std::lround(std::ceil(fm.horizontalAdvance(text)) * twips::perPixelX());
        e.cy = std::lround(std::ceil(fm.height()) * twips::perPixelY());
    });
    return e;
}

TextExtent apiTextHightAndWidth(const QString &text, const QWidget *surface, const QWidget *fontSource)
{
    // The font source wins over the surface; with neither, the extent is 0 by 0.
    const QWidget *src = fontSource != nullptr ? fontSource : surface;
    if (src == nullptr)
        return {};
    return apiTextHightAndWidth(text, src->font());
}

namespace {

QFont surfaceFont(const stdBPrtPview::DrawState &state, const QWidget *fontSource)
{
    QFont f;
    // A font source lends its name, bold attribute and size; the surface's
    // own settings are left untouched.
    const QString name = fontSource != nullptr ? fontSource->font().family() : state.fontName;
    const double size = fontSource != nullptr ? fontSource->font().pointSizeF() : state.fontSize;
    fontnames::setFamily(f, name);
    // A size of 0 or less keeps QFont's default size.
    if (size > 0)
        f.setPointSizeF(size);
    f.setBold(fontSource != nullptr ? fontSource->font().bold() : state.bold);
    // Italic always comes from the surface, even when a font source is given.
    f.setItalic(state.italic);
    return f;
}

TextExtent measureOn(const QString &text, const QFont &font, const QPaintDevice *device, double twipsPerPxX,
                     double twipsPerPxY)
{
    const QFontMetricsF fm(font, device);
    TextExtent e;
    // fRound rounds halves to even, unlike the lround of the explicit-font overload.
    e.cx = stdBPrtPview::fRound(std::ceil(fm.horizontalAdvance(text)) * twipsPerPxX);
    e.cy = stdBPrtPview::fRound(std::ceil(fm.height()) * twipsPerPxY);
    return e;
}

void reportMeasureFailure(int number)
{
    stdBGenlCommon::fMsgBoxSafe(QStringLiteral("apiTextHeightAndWidth error was ") + QString::number(number),
                                platform::vbExclamation);
}

} // namespace

TextExtent apiTextHightAndWidth(const QString &text, stdBPrtPview::PrinterObject, const QWidget *fontSource)
{
    TextExtent e;
    Proc p("stdBGDI", "apiTextHightAndWidth");
    p([&] {
        const QFont font = surfaceFont(stdBPrtPview::printerState(), fontSource);
        try {
            auto *printer = platform::services().printer;
            if (printer == nullptr)
                RaiseError(482, QStringLiteral("No printer is installed"));
            const int res = printer->resolution();
            const QPaintDevice *device = printer->metricsDevice();
            if (res <= 0 || device == nullptr)
                RaiseError(482, QStringLiteral("The printer cannot measure text"));
            // Printer pixels become twips at the printer's own resolution.
            e = measureOn(text, font, device, 1440.0 / res, 1440.0 / res);
        } catch (const RtError &err) {
            // A missing printer or unusable resolution shows a message with the error number
            // instead of reaching Proc; the extent stays 0.
            reportMeasureFailure(err.number());
        }
    });
    return e;
}

TextExtent apiTextHightAndWidth(const QString &text, stdBPrtPview::IPreviewTarget &surface, const QWidget *fontSource)
{
    TextExtent e;
    Proc p("stdBGDI", "apiTextHightAndWidth");
    p([&] {
        const QFont font = surfaceFont(surface.drawState(), fontSource);
        const QImage &page = surface.pageImage();
        // A started preview measures on its page image, whose dots per metre clearTarget sets to
        // screen points.
        if (!page.isNull()) {
            e = measureOn(text, font, &page, twips::perPixelX(), twips::perPixelY());
            return;
        }
        // A target not yet started measures like the screen it is on.
        e = measureOn(text, font, surface.targetWidget(), twips::perPixelX(), twips::perPixelY());
    });
    return e;
}

} // namespace stdBGDI
