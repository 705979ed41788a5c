// The month grid: which cell holds which day, the holidays and memos of the
// days, today's colour, and the year limits.
#pragma once

#include "model/IMonthView.h"

#include <QString>
#include <QVector>
#include <array>

namespace stdBCal {

constexpr int kCellCount = 37;

// Describes the last completed build.
inline int gnFirstCell = 1;
inline int gnDaysInMonth = 31;
inline int gnShownMonth = 0;
inline int gnShownYear = 0;
inline std::array<QString, 32> gasDayText;
// The day number of today's cell at the last build, 0 when today was not shown.
inline int gnTodayShown = 0;

// The month window (whose boxes hold the month and year being built) and the
// print layout that mirrors it.
inline IMonthView *gMonthWindow = nullptr;
inline IMonthView *gPrintLayout = nullptr;

void resetState();
void setViews(IMonthView *monthWindow, IMonthView *printLayout);

void MakeCalMo(int month);
void MakeHolidaysAndMemos();
QString fGetDayOfWkChar(int column);
int fMin(const QVector<double> &values);

// The cell text of each holiday that falls in the month, by day (1..31).
void FillHolidays(int month, int year, std::array<QString, 32> &dayText);

// The list texts of the seventeen holidays, in list order.
const std::array<QString, 17> &HolidayListTexts();

// Full weekday names in column order of the user's first day of the week.
void ApplyWeekdayHeadings(IMonthView &view);

// Re-colours today's cell when the date moved on since the last build
// (midnight, or a machine waking up). Texts are left alone.
void RefreshToday();

// Stores the memo of cell i of the month window into the open calendar.
void SaveCurrentMemo(int cell);
// The day (a date value at midnight) that cell i of the month window stands
// for, as the last build gave it; 0 for a blank cell.
double fCellDate(int cell);
// Stores `text` as the memo of `date` into the open calendar.
void SaveMemo(double date, const QString &text);

// The bad-month message, which ends the program.
void BadMonthExit();

} // namespace stdBCal
