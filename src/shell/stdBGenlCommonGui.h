// The common helpers that need windows: centring and fonts.
#pragma once

#include <QString>

class QWidget;
class stdFCalPrt;

namespace stdBGenlCommon {

// Centres a window in the screen's work area (restoring it when minimised).
void CenterForm(QWidget *window);

// Gives the window and every control the first installed of three font names,
// keeping each one's size and boldness; controls take the given italic state.
// Returns the name chosen.
QString SetFormFont(QWidget *window, const QString &name1, const QString &name2, const QString &name3, bool italic);

// The same for the paper layout of the month: its form and every control
// take the first installed name and the italic state.
QString SetFormFont(stdFCalPrt &form, const QString &name1, const QString &name2, const QString &name3, bool italic);

} // namespace stdBGenlCommon
