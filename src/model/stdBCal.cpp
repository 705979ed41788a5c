#include "model/stdBCal.h"

#include "dates/DateValue.h"
#include "dates/stdBDateOps.h"
#include "document/EventRecord.h"
#include "document/stdBAlarmOrCal.h"
#include "platform/Services.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

#include <algorithm>
#include <cmath>

using namespace stdBDateOps;
using stdBGenlCommon::fMsgBoxSafe;

namespace stdBCal {

namespace {

const platform::LocaleFacts &facts()
{
    static const platform::LocaleFacts fallback = platform::LocaleFacts::englishUS();
    auto *loc = platform::services().locale;
    return loc != nullptr ? loc->facts() : fallback;
}

// The number a year box holds, as the build reads it.
int yearOf(const QString &yrText)
{
    // Far outside the legal years every value behaves alike; keep it in range.
    const double v = std::clamp(dates::leadingNumber(yrText), -1.0e6, 1.0e6);
    return static_cast<int>(std::trunc(v));
}

// Day of the month on which a weekday (1 Monday .. 7 Sunday) occurs for the
// n-th time, counting from the 1st.
int nthWeekday(int year, int month, int isoDay, int n)
{
    const int first = dates::daysFromCivil(year, month, 1);
    const int offset = (isoDay - dates::isoWeekday(first) + 7) % 7;
    return 1 + offset + 7 * (n - 1);
}

} // namespace

void resetState()
{
    gnFirstCell = 1;
    gnDaysInMonth = 31;
    gnShownMonth = 0;
    gnShownYear = 0;
    gasDayText.fill(QString());
    gnTodayShown = 0;
    gMonthWindow = nullptr;
    gPrintLayout = nullptr;
}

void setViews(IMonthView *monthWindow, IMonthView *printLayout)
{
    gMonthWindow = monthWindow;
    gPrintLayout = printLayout;
}

void BadMonthExit()
{
    fMsgBoxSafe(QStringLiteral("Bad month.  Please ensure that this language and it's underlying fonts") +
                    QStringLiteral("\r\n") + QStringLiteral("are properly installed on this system.  Exiting program."),
                platform::vbCritical);
    stdBGenlCommon::ExitApp();
}

const std::array<QString, 17> &HolidayListTexts()
{
    static const std::array<QString, 17> texts = {QStringLiteral("New Years Day"),
                                                  QStringLiteral("Martin Luther King, Jr. Day"),
                                                  QStringLiteral("St. Valentine's Day"),
                                                  QStringLiteral("Presidents Day"),
                                                  QStringLiteral("Lincoln's Birthday"),
                                                  QStringLiteral("Washington's Birthday"),
                                                  QStringLiteral("St. Patrick's Day"),
                                                  QStringLiteral("Mother's Day"),
                                                  QStringLiteral("Memorial Day"),
                                                  QStringLiteral("Father's Day"),
                                                  QStringLiteral("Independence Day"),
                                                  QStringLiteral("Labor Day"),
                                                  QStringLiteral("Columbus Day"),
                                                  QStringLiteral("Halloween"),
                                                  QStringLiteral("Veterans Day"),
                                                  QStringLiteral("Thanksgiving"),
                                                  QStringLiteral("Christmas")};
    return texts;
}

int fMin(const QVector<double> &values)
{
    int least = 32767;
    Proc p("stdBCal", "fMin");
    p([&] {
        for (double v : values)
            if (v < least)
                least = static_cast<int>(v);
    });
    return least;
}

void FillHolidays(int month, int year, std::array<QString, 32> &dayText)
{
    const auto &on = stdBOptions::gabHolidayChecked;
    constexpr int Monday = 1, Thursday = 4, Sunday = 7;
    auto put = [&](int index, int day, const char *text) {
        if (on[index])
            dayText[day] = QString::fromLatin1(text);
    };
    switch (month) {
    case 1:
        put(0, 1, "New Years Day");
        put(1, nthWeekday(year, 1, Monday, 3), "Martin Luther King Jr. Day");
        break;
    case 2:
        put(2, 14, "St. Valentine's Day");
        put(3, nthWeekday(year, 2, Monday, 3), "Presidents Day");
        put(4, 12, "Lincoln's Birthday");
        put(5, 22, "Washington's Birthday");
        break;
    case 3: put(6, 17, "St. Patrick's Day"); break;
    case 5:
        if (on[7] || on[8]) {
            put(7, nthWeekday(year, 5, Sunday, 2), "Mother's Day");
            const int lastMonday = nthWeekday(year, 5, Monday, 1) + 21;
            put(8, lastMonday + 7 <= 31 ? lastMonday + 7 : lastMonday, "Memorial Day");
        }
        break;
    case 6: put(9, nthWeekday(year, 6, Sunday, 3), "Father's Day"); break;
    case 7: put(10, 4, "Independence Day"); break;
    case 9: put(11, nthWeekday(year, 9, Monday, 1), "Labor Day"); break;
    case 10: {
        if (on[12]) {
            // The Monday nearest the 12th among the first three Mondays.
            QVector<double> distances;
            int mondays[3];
            for (int i = 0; i < 3; ++i) {
                mondays[i] = nthWeekday(year, 10, Monday, i + 1);
                distances.append(std::abs(12 - mondays[i]));
            }
            const int least = fMin(distances);
            int day = mondays[0];
            for (int i = 0; i < 3; ++i)
                if (distances[i] == least)
                    day = mondays[i];
            put(12, day, "Columbus Day");
        }
        put(13, 31, "Halloween");
        break;
    }
    case 11:
        put(14, 11, "Veterans Day");
        put(15, nthWeekday(year, 11, Thursday, 4), "Thanksgiving");
        break;
    case 12: put(16, 25, "Christmas"); break;
    default: break;
    }
}

void MakeHolidaysAndMemos()
{
    Proc p("stdBCal", "MakeHolidaysAndMemos");
    int month = 13;
    int year = 0;
    p([&] {
        month = fMonthNum(gMonthWindow->moText());
        year = yearOf(gMonthWindow->yrText());
    });
    if (month == 13) {
        BadMonthExit();
        return;
    }
    p([&] { gasDayText.fill(QString()); });
    if (stdBOptions::gbShowStdHolidays) {
        p([&] {
            if (year >= dates::kMinYear && year <= dates::kMaxYear)
                FillHolidays(month, year, gasDayText);
        });
    }
    if (stdBOptions::gbShowSavedMemos) {
        p([&] {
            const auto &events = stdBAlarmOrCal::gaEvents;
            if (events.isEmpty())
                return;
            const QString &count = events.at(0).Text;
            if (count.isEmpty() || count == QLatin1String("0"))
                return;
            const auto first = dates::dateFromParts(year, month, 1);
            if (!first)
                return;
            const int days = dates::daysInMonth(dates::civilFromDays(*first).year, month);
            // The month's days from the index, each day's memos in list order:
            // the later of two memos of a day wins, as a scan of the whole
            // list would have it. A memo with a time of day, or no text, shows
            // nothing.
            for (int d = 0; d < days; ++d) {
                events.forEachMemo(*first + d, [&](int k) {
                    const EventRecord &e = events.at(k);
                    if (e.EventDate == std::floor(e.EventDate) && !e.Text.isEmpty())
                        gasDayText[d + 1] = e.Text;
                });
            }
        });
    }
}

void MakeCalMo(int m)
{
    Proc p("stdBCal", "MakeCalMo");
    IMonthView *mo = gMonthWindow;
    IMonthView *prt = gPrintLayout;
    if (mo == nullptr)
        return;
    const auto &f = facts();

    // 1. Now.
    double now = 0;
    p([&] { now = stdBGenlCommon::fBetterNow(); });

    // 2. Keep the month and year shown until now, to fall back on.
    p([&] {
        gsSavedMoText = mo->moText();
        gsSavedYrText = mo->yrText();
    });

    // 3. The month's name into both month boxes.
    if (m < 1 || m > 13) {
        BadMonthExit();
        return;
    }
    p([&] {
        const QString name = m == 13 ? QString() : f.monthLong[m];
        mo->setMoText(name);
        if (prt)
            prt->setMoText(name);
    });

    // 4. Fewer than three characters in the year box: nothing else changes.
    if (mo->yrText().size() < 3)
        return;

    // 5. Below the lowest legal year.
    p([&] {
        if (yearOf(mo->yrText()) < kLowestYear) {
            StopSpinners();
            ShowYearMessage(kLowYearMsg);
            mo->setYrText(QString::number(kLowestYear));
        }
    });

    // 6. Read the month's number; a text naming no month ends the build.
    int month = 13;
    p([&] { month = fMonthNum(mo->moText()); });
    if (month == 13) {
        BadMonthExit();
        return;
    }

    // 7, 8. The first of the month, within the highest legal year.
    int year = kLowestYear;
    p([&] {
        year = yearOf(mo->yrText());
        if (year > kHighestYear) {
            year = kHighestYear;
            mo->setYrText(QString::number(kHighestYear));
            StopSpinners();
            ShowYearMessage(kHighYearMsg);
        }
        year = std::max(year, kLowestYear);
    });
    const int first = dates::daysFromCivil(year, month, 1);

    mo->beginUpdate();
    // 9. Show the month and year in the window and in the print layout.
    p([&] {
        const QString name = f.monthLong[month];
        const QString yr = QString::number(year);
        mo->setMoText(name);
        mo->setYrText(yr);
        if (prt) {
            prt->setMoText(name);
            prt->setYrText(yr);
        }
    });

    // 10, 11. Find the cell of the 1st and the number of days in the month.
    p([&] { gnFirstCell = dates::weekColumn(dates::isoWeekday(first), f.firstDayOfWeek); });
    p([&] { gnDaysInMonth = dates::daysInMonth(year, month); });

    // 12. Look up the month's holidays and memos.
    MakeHolidaysAndMemos();

    // 13. Number, colour and fill the cells in use.
    const dates::Ymd today = dates::civilFromDays(dates::dayOfValue(now));
    gnTodayShown = 0;
    for (int d = 1; d <= gnDaysInMonth; ++d) {
        const int c = gnFirstCell + d - 1;
        p([&] {
            const bool isToday = year == today.year && m == today.month && d == today.day;
            if (isToday)
                gnTodayShown = d;
            mo->setCellBackground(c, isToday ? std::optional<qint32>(stdBOptions::gnTodayColor) : std::nullopt);
            mo->setCellToday(c, isToday);
        });
        p([&] {
            const QString caption = QLatin1Char(' ') + QString::number(d);
            mo->setCellCaption(c, caption);
            if (prt)
                prt->setCellCaption(c, caption);
        });
        p([&] {
            mo->setCellText(c, gasDayText[d]);
            mo->setCellDate(c, first + d - 1);
            if (prt)
                prt->setCellText(c, gasDayText[d]);
        });
    }

    // 14. Show the cells in use, hide the others.
    for (int c = 1; c <= kCellCount; ++c) {
        p([&] {
            const bool inUse = c >= gnFirstCell && c < gnFirstCell + gnDaysInMonth;
            if (!inUse) {
                mo->setCellCaption(c, QString());
                mo->setCellDate(c, 0);
                mo->setCellToday(c, false);
                if (prt)
                    prt->setCellCaption(c, QString());
            }
            mo->setCellVisible(c, inUse);
            if (prt)
                prt->setCellVisible(c, inUse);
        });
    }

    // 15. The banner belongs to one month and year.
    p([&] {
        using stdBOptions::fReadSetting;
        const QString view = fReadSetting(settingskeys::kBannerView);
        const QString bannerMo = fReadSetting(settingskeys::kBannerMo);
        const QString bannerYr = fReadSetting(settingskeys::kBannerYr);
        const bool on = dates::leadingNumber(view) != 0 && dates::leadingNumber(bannerMo) == fMonthNum(mo->moText()) &&
                        bannerYr == mo->yrText();
        if (on) {
            const double left = dates::leadingNumber(fReadSetting(settingskeys::kBannerLeft));
            const double top = dates::leadingNumber(fReadSetting(settingskeys::kBannerTop));
            mo->showBanner(left, top, fReadSetting(settingskeys::kBannerText));
        } else {
            mo->hideBanner();
        }
    });
    mo->endUpdate();

    // 16. Remember the month and year now shown.
    p([&] {
        gsSavedMoText = mo->moText();
        gnShownMonth = month;
        gnShownYear = year;
    });
}

void SaveCurrentMemo(int cell)
{
    Proc p("stdBCal", "SaveCurrentMemo");
    IMonthView *mo = gMonthWindow;
    // With memos hidden, the cell does not show the day's memo: storing its
    // text would overwrite or remove it.
    if (mo == nullptr || !stdBOptions::gbShowSavedMemos)
        return;
    // 1. A blank cell holds no day.
    bool inUse = false;
    p([&] { inUse = mo->cellVisible(cell); });
    if (!inUse)
        return;
    // 2. The memo of that day, at midnight.
    EventRecord entry;
    bool formed = false;
    p([&] {
        const double date = fCellDate(cell);
        if (date == 0)
            return;
        entry = EventRecord{QStringLiteral("Memo"), date, mo->cellText(cell), 0, QString()};
        formed = true;
    });
    // 3. Save the memo in the calendar.
    if (formed)
        stdBAlarmOrCal::SaveEvent(entry, 0);
}

double fCellDate(int cell)
{
    // The day the cell was built for, not one made from its caption and the
    // month and year boxes: a month typed into its box but not yet applied
    // must not move a memo to another day.
    IMonthView *mo = gMonthWindow;
    if (mo == nullptr || !mo->cellVisible(cell))
        return 0;
    return mo->cellDate(cell);
}

void SaveMemo(double date, const QString &text)
{
    if (date != 0)
        stdBAlarmOrCal::SaveEvent(EventRecord{QStringLiteral("Memo"), date, text, 0, QString()}, 0);
}

QString fGetDayOfWkChar(int column)
{
    QString result;
    Proc p("stdBCal", "fGetDayOfWkChar");
    p([&] {
        if (column < 1 || column > 7)
            RaiseError(9);
        const auto &f = facts();
        const int iso = (f.firstDayOfWeek - 1 + column - 1) % 7 + 1;
        result = f.dayLong[iso].left(1);
    });
    return result;
}

void ApplyWeekdayHeadings(IMonthView &view)
{
    const auto &f = facts();
    for (int k = 1; k <= 7; ++k)
        view.setWeekdayHeading(k, f.dayLong[(f.firstDayOfWeek - 1 + k - 1) % 7 + 1]);
}

void RefreshToday()
{
    Proc p("stdBCal", "RefreshToday");
    p([&] {
        IMonthView *mo = gMonthWindow;
        if (mo == nullptr || gnShownMonth == 0)
            return;
        const dates::Ymd today = dates::civilFromDays(dates::dayOfValue(stdBGenlCommon::fBetterNow()));
        const int nowShown = (gnShownYear == today.year && gnShownMonth == today.month) ? today.day : 0;
        if (nowShown == gnTodayShown)
            return;
        if (gnTodayShown != 0) {
            mo->setCellBackground(gnFirstCell + gnTodayShown - 1, std::nullopt);
            mo->setCellToday(gnFirstCell + gnTodayShown - 1, false);
        }
        if (nowShown != 0) {
            mo->setCellBackground(gnFirstCell + nowShown - 1, stdBOptions::gnTodayColor);
            mo->setCellToday(gnFirstCell + nowShown - 1, true);
        }
        gnTodayShown = nowShown;
    });
}

} // namespace stdBCal
