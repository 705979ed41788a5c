// The year window is painted, so a screen reader finds nothing in it by
// itself: its page is given one accessible element a month, named by the
// month and year, whose description lists the days with their weekdays and
// the holidays the month window shows.
#pragma once

#include <QString>

class QWidget;

namespace yearaccess {

// Gives `canvas` (the widget the year is painted on) its twelve month
// elements; the places come from the year renderer's last screen drawing.
void makeReadable(QWidget *canvas);

// What a screen reader hears of a month of a year: "Thursday 1: New Years
// Day; Friday 2; ..." with the holidays the month window shows.
QString monthDescription(int month, int year);

} // namespace yearaccess
