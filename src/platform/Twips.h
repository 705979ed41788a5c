// Twips are the program's unit for every place and size; pixels appear only
// where a widget or a painter is told where to go.
#pragma once

#include <QRect>

namespace twips {

double perPixelX();
double perPixelY();

int toPxX(double t);
int toPxY(double t);
double fromPxX(int px);
double fromPxY(int px);
QRect toPx(double left, double top, double width, double height);

} // namespace twips
