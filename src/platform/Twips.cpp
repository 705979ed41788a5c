/*
 * Converts between twips and pixels with the screen service's twips per pixel on each axis, or 15
 * when no screen service is installed.
 */
#include "platform/Twips.h"

#include "platform/Services.h"

#include <cmath>

namespace twips {

double perPixelX()
{
    auto *s = platform::services().screen;
    return s != nullptr ? s->twipsPerPixelX() : 15.0;
}

double perPixelY()
{
    auto *s = platform::services().screen;
    return s != nullptr ? s->twipsPerPixelY() : 15.0;
}

int toPxX(double t) { return static_cast<int>(std::lround(t / perPixelX())); }
int toPxY(double t) { return static_cast<int>(std::lround(t / perPixelY())); }
double fromPxX(int px) { return px * perPixelX(); }
double fromPxY(int px) { return px * perPixelY(); }

QRect toPx(double left, double top, double width, double height)
{
    const int x = toPxX(left), y = toPxY(top);
    // Rounding both edges and taking their difference keeps neighbouring rectangles gapless: at
    // 15, left 7 and width 7 give x 0 and right edge 1, so width 1, where rounding 7 alone gives
    // 0.
    return QRect(x, y, toPxX(left + width) - x, toPxY(top + height) - y);
}

} // namespace twips
