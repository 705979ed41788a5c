// The option values held in memory for the whole run, and the thin store
// operations over the per-user settings store.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <array>

namespace stdBOptions {

inline QString gsCalendarFont = QStringLiteral("Arial");
inline bool gbShowStdHolidays = true;
inline bool gbShowSavedMemos = true;
inline qint32 gnTodayColor = 65535;
inline bool gbPrintBorder = true;
inline bool gbPrintColor = false;
inline int gnPrintSize = 3;
inline int gnOrientation = 2;
inline bool gbPrintAreaLarge = false;
inline bool gbPrintThumbnail = false;
inline bool gbPrintHeading = false;
inline int gnHeadingSizeAdj = 0;
inline QString gsHeadingText;
inline bool gbViewHeading = false;

constexpr int kHolidayCount = 17;
// Whether each entry of the holiday list is checked (missing entries count as checked).
inline std::array<bool, kHolidayCount> gabHolidayChecked = [] {
    std::array<bool, kHolidayCount> a{};
    a.fill(true);
    return a;
}();

void resetState();

// The store's operations; a missing value reads as `def`.
QString fReadSetting(const QString &section, const QString &key, const QString &def = QString());
void WriteSetting(const QString &section, const QString &key, const QString &value);
QList<QPair<QString, QString>> fReadSectionValues(const QString &section);

} // namespace stdBOptions
