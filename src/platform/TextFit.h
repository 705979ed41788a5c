// Controls that keep their designed places but never cut off their text:
// in the fonts a Linux desktop has, a caption can be wider than the width a
// control was designed with, and then the control grows to show it whole.
#pragma once

class QWidget;

namespace textfit {

// The width `control` needs to show its whole text in its font: a label, a
// push button, check box or option button, or a frame's title. 0 for a
// control without text.
int neededWidth(const QWidget *control);

// Widens `control` to the right until its text fits; answers how many pixels
// it grew.
int growToFit(QWidget *control);

// Every text control of `window` (its own, not those of windows it owns)
// grows to fit its text.
void growAllToFit(QWidget *window);

} // namespace textfit
