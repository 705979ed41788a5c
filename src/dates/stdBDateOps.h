// Date functions shared by every window: month numbers from month texts, the
// locale's date order, dates from parts, leap years and the legal years.
#pragma once

#include <QString>

namespace stdBDateOps {

inline const QString kLowYearMsg = QStringLiteral("Lowest legal year is 100.");
inline const QString kHighYearMsg = QStringLiteral("Invalid year.  Highest legal year is 9997.");
inline const QString kStdDateFormatsMsg =
    QStringLiteral("Please use one of the standard windows date formats where the month is either the first or second "
                   "number in the date.");
constexpr int kLowestYear = 100;
constexpr int kHighestYear = 9997;

// Show-once guards of the two year messages, and the box texts of the month
// on display.
inline bool gbLowYrMsgOpen = false;
inline bool gbHighYrMsgOpen = false;
inline QString gsSavedMoText;
inline QString gsSavedYrText;
// True while a year spin of the month window is being handled.
inline bool gbYrSpinning = false;

void resetState();

// 1..12, or 13 (after "Bad month.  Please try again.") for a text naming no month.
int fMonthNum(const QString &monthText);
// 1 month first, 2 month second, 0 unknown.
int fMonthPosition();
// A date value; 0 on failure.
double fValidDate(int day, int month, int year, int hour, int minute, int second);
bool fIsLeap(const QString &yearText);
QString fIntPortion(const QString &text);

// Stops the spin buttons of the current main window.
void StopSpinners();

// Shows a year message under its show-once guard.
void ShowYearMessage(const QString &message);

} // namespace stdBDateOps
