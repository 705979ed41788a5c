#include "printing/stdBGDI.h"

#include "platform/Twips.h"
#include "shell/RtError.h"

#include <QFontMetricsF>
#include <QWidget>
#include <cmath>

namespace stdBGDI {

TextExtent apiTextHightAndWidth(const QString &text, const QFont &font)
{
    TextExtent e;
    Proc p("stdBGDI", "apiTextHightAndWidth");
    p([&] {
        const QFontMetricsF fm(font);
        e.cx = std::lround(std::ceil(fm.horizontalAdvance(text)) * twips::perPixelX());
        e.cy = std::lround(std::ceil(fm.height()) * twips::perPixelY());
    });
    return e;
}

TextExtent apiTextHightAndWidth(const QString &text, const QWidget *surface, const QWidget *fontSource)
{
    const QWidget *src = fontSource != nullptr ? fontSource : surface;
    if (src == nullptr)
        return {};
    return apiTextHightAndWidth(text, src->font());
}

} // namespace stdBGDI
