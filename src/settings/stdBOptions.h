// The option values held in memory for the whole run, and the thin store
// operations over the per-user settings store.
#pragma once

#include "settings/SettingsKeys.h"

#include <QList>
#include <QPair>
#include <QString>
#include <array>

namespace stdBOptions {

// Until start-up clears and reads them, the options hold what a store without
// them reads as: their fallbacks in settings/SettingsKeys.h.
inline QString gsCalendarFont = settingskeys::kCalendarFont.def();
inline bool gbShowStdHolidays = settingskeys::kShowStdHolidays.fallbackOn();
inline bool gbShowSavedMemos = settingskeys::kShowSavedMemos.fallbackOn();
inline qint32 gnTodayColor = settingskeys::kTodayColor.fallbackNumber();
inline bool gbPrintBorder = settingskeys::kPrintBorder.fallbackOn();
inline bool gbPrintColor = settingskeys::kPrintColor.fallbackOn();
inline int gnPrintSize = settingskeys::kPrintSize.fallbackNumber();
inline int gnOrientation = settingskeys::kOrientation.fallbackNumber();
inline bool gbPrintAreaLarge = settingskeys::kPrintArea.fallbackOn();
inline bool gbPrintThumbnail = settingskeys::kPrintThumbnail.fallbackOn();
inline bool gbPrintHeading = settingskeys::kPrintHeading.fallbackOn();
inline int gnHeadingSizeAdj = settingskeys::kHeadingSizeAdj.fallbackNumber();
inline QString gsHeadingText;
inline bool gbViewHeading = settingskeys::kViewHeading.fallbackOn();
// Set by the Options dialog's OK so that the memo box losing the focus to
// it does not rebuild the month under the dialog.
inline bool gbOptionsChosen = false;

constexpr int kHolidayCount = 17;
// Whether each entry of the holiday list is checked (missing entries count as checked).
inline std::array<bool, kHolidayCount> gabHolidayChecked = [] {
    std::array<bool, kHolidayCount> a{};
    a.fill(settingskeys::decimal(settingskeys::kHolidayFallback) != 0);
    return a;
}();

void resetState();

// The store's operations; a missing value reads as `def`.
QString fReadSetting(const QString &section, const QString &key, const QString &def = QString());
void WriteSetting(const QString &section, const QString &key, const QString &value);
QList<QPair<QString, QString>> fReadSectionValues(const QString &section);
// The same for a setting of the table (settings/SettingsKeys.h); a missing
// value reads as the table's fallback, or as `def` where a step reads it so.
QString fReadSetting(const settingskeys::Setting &setting);
QString fReadSetting(const settingskeys::Setting &setting, const QString &def);
void WriteSetting(const settingskeys::Setting &setting, const QString &value);

} // namespace stdBOptions

namespace stdBOptions {

// Choices that the Options dialog's buttons hold: -1 when none is selected.
inline int gnOrientationChoice = 1; // 0 "Portrait", 1 "Landscape"
inline int gnAreaChoice = -1;       // 0 "Small", 1 "Large"
inline int gnHeadSizeChoice = 1;    // 0 "Small", 1 "Normal", 2 "Large"
// The heading's font size in points.
inline double gnHeadingFontSize = 8;

// The program's text conversions: a Boolean is "True", "False" or a number;
// an integer is decimal text (rounded when it has a fraction). Anything else
// throws the type-mismatch failure (13).
bool fTextToBool(const QString &text);
qint32 fTextToLong(const QString &text);

// Start-up reading, in the program's order. Each value is its own guarded
// step reported under `location`'s procedure: a value that does not convert
// is reported and the option keeps its start-up value (zero, false, empty).
void ClearForStartup();
void ReadViewOptions(const char *module, const char *procedure);
void ReadHolidayChoices(const char *module, const char *procedure);
void ReadPrintOptions(const char *module, const char *procedure);
// Orientation, Print Area, Thumbnail, Heading: the later start-up reads.
void ReadOrientation(const char *module, const char *procedure);
void ReadLayoutOptions(const char *module, const char *procedure);

} // namespace stdBOptions
