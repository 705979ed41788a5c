// The calendar's own date facility. A day is a whole count of days since
// 30 December 1899 (day 0); the floating-point date value (days with the time
// of day as a fraction) appears only at the file boundary and in fBetterNow.
// Proleptic Gregorian, valid from 1 January 100 to 31 December 9999.
#pragma once

#include "platform/Services.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace dates {

constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;

struct Ymd {
    int year = 0;
    int month = 0;
    int day = 0;
};

constexpr bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

constexpr int daysInMonth(int y, int m)
{
    constexpr int len[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (m == 2 && isLeapYear(y)) ? 29 : len[m];
}

// Days since 30 December 1899 of a Gregorian date (no range check).
constexpr int daysFromCivil(int y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25569; // 1970-01-01 is day 25569
}

constexpr Ymd civilFromDays(int n)
{
    int z = n - 25569 + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp + (mp < 10 ? 3 : -9);
    return Ymd{yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

constexpr int kMinDay = daysFromCivil(kMinYear, 1, 1);
constexpr int kMaxDay = daysFromCivil(kMaxYear, 12, 31);

// 1 = Monday .. 7 = Sunday.
constexpr int isoWeekday(int day)
{
    // Day 0 (30 December 1899) was a Saturday.
    int w = (day + 5) % 7;
    if (w < 0)
        w += 7;
    return w + 1;
}

// Column 1..7 of a weekday in a week that starts on `firstDayOfWeek` (1..7).
constexpr int weekColumn(int isoDay, int firstDayOfWeek) { return (isoDay - firstDayOfWeek + 7) % 7 + 1; }

bool isValidYmd(int y, int m, int d);

// Date value <-> whole day and time. Before day 0 the value is negative and
// its fraction still counts the time forward from the day's midnight.
double toDateValue(int day, int msecsOfDay = 0);
double toDateValue(const QDateTime &t);
int dayOfValue(double value);
// True for a date value of the legal calendar (years 100 to 9999); false
// for NaN, infinities and anything outside, which a file may hold.
bool isLegalDateValue(double value);
int msecsOfValue(double value);

// Date from parts: a day or month past its end rolls over into the next month
// or year. Fails outside 1 January 100 to 31 December 9999.
std::optional<int> dateFromParts(int y, int m, int d);

// Adds whole intervals: "d", "m" (a day past the target month's end becomes
// its last day) or "yyyy" (29 February becomes 28 February).
std::optional<int> addToDate(const QString &interval, int count, int day);

// Reads a date text in the locale's order: numbers separated by "/", "-", ".",
// blanks or the locale's separator, or full/abbreviated month names in any
// case, and an optional time of day. Returns the date value.
std::optional<double> readDateText(const QString &text, const platform::LocaleFacts &facts);
bool isDateText(const QString &text, const platform::LocaleFacts &facts);

// Patterns "mmmm", "mm/dd/yyyy", "dd mmmm yyyy", "yyyy".
QString formatDay(int day, const QString &pattern, const platform::LocaleFacts &facts);
// A text that reads as no date comes back unchanged.
QString formatText(const QString &text, const QString &pattern, const platform::LocaleFacts &facts);

// 1..12 for a full, genitive or abbreviated month name (any case, blanks around
// it, an optional trailing dot); 0 otherwise.
int monthFromName(const QString &text, const platform::LocaleFacts &facts);

QString monthName(int month, const platform::LocaleFacts &facts);

// The numeric value that a text begins with, as a lenient reader takes it
// ("2004abc" is 2004, "abc" is 0, " 12.5" is 12.5).
double leadingNumber(const QString &text, bool *any = nullptr);

// A year box's text as the year checks look at it: "0" when the text does not
// start with a number other than 0, else the text itself.
QString checkedYearText(const QString &text);

} // namespace dates
