// The faces of the month window's toolbar buttons, drawn in code so that they
// follow the screen's density, and the main windows' own icons.
#pragma once

#include <QIcon>

namespace toolbaricons {

QIcon printMonth();
QIcon printPreview();
QIcon currentMonth();
QIcon clearMemos();

// The two main windows' icons, drawn in SVG for this program and built into
// it; the tray names them by these resource paths.
QString monthWindowIconName();
QString yearWindowIconName();
QIcon monthWindow();
QIcon yearWindow();

} // namespace toolbaricons
