// The faces of the month window's toolbar buttons, drawn in code so that they
// follow the screen's density.
#pragma once

#include <QIcon>

namespace toolbaricons {

QIcon printMonth();
QIcon printPreview();
QIcon currentMonth();
QIcon clearMemos();
QIcon calendarWindow();

} // namespace toolbaricons
