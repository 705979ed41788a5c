/*
 * Month, date-order and leap-year helpers for the date windows, resolved against the locale facts
 * from the platform services. When no locale service is present they use a built-in English US
 * set. fMonthNum and the year messages share the stdBDateOps globals: spinners are stopped before
 * a bad-month box appears, and ShowYearMessage keeps each year message from opening twice at once.
 */
#include "dates/stdBDateOps.h"

#include "dates/DateValue.h"
#include "platform/Services.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

using stdBGenlCommon::fMsgBoxSafe;

namespace stdBDateOps {

namespace {
const platform::LocaleFacts &facts()
{
    static const platform::LocaleFacts fallback = platform::LocaleFacts::englishUS();
    auto *loc = platform::services().locale;
    return loc != nullptr ? loc->facts() : fallback;
}
} // namespace

void resetState()
{
    gbLowYrMsgOpen = false;
    gbHighYrMsgOpen = false;
    gsSavedMoText.clear();
    gsSavedYrText.clear();
    gbYrSpinning = false;
}

int fMonthNum(const QString &monthText)
{
    int result = 13;
    Proc p("stdBDateOps", "fMonthNum");
    bool found = false;
    p([&] {
        // A whole number 1..12 is that month whatever the locale's order;
        // otherwise a full or abbreviated month name of the user's language.
        const QString t = monthText.trimmed();
        bool isNumber = false;
        const int n = t.toInt(&isNumber);
        // A number wins before names are tried, so "3" is March in every locale. "13" falls
        // through to the name lookup, finds nothing, and ends in the bad-month message.
        if (isNumber && n >= 1 && n <= 12) {
            result = n;
            found = true;
            return;
        }
        const int m = dates::monthFromName(t, facts());
        if (m != 0) {
            result = m;
            found = true;
        }
    });
    if (!found) {
        // The spin buttons are stopped before the message box is shown.
        p([] { StopSpinners(); });
        p([] { fMsgBoxSafe(QStringLiteral("Bad month.  Please try again."), platform::vbExclamation); });
        result = 13;
    }
    return result;
}

int fMonthPosition()
{
    int code = 0;
    Proc p("stdBDateOps", "fMonthPosition");
    p([&] {
        switch (facts().order) {
        case platform::DateOrder::MDY: code = 1; break;
        case platform::DateOrder::DMY:
        // Year-first orders also put the month second, so they share code 2 with day-first orders.
        case platform::DateOrder::YMD: code = 2; break;
        case platform::DateOrder::Unknown: code = 0; break;
        }
    });
    return code;
}

double fValidDate(int day, int month, int year, int hour, int minute, int second)
{
    double result = 0;
    Proc p("stdBDateOps", "fValidDate");
    const int code = fMonthPosition();
    if (code == 0) {
        p([] { fMsgBoxSafe(kStdDateFormatsMsg, platform::vbInformation); });
        return 0;
    }
    // The date is built from its parts directly; no text round trip.
    p([&] {
        if (!dates::isValidYmd(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
            second > 59)
            RaiseError(13);
        // Example: day 30, month 12, year 1899 at 12:00:00 is day 0 plus 43,200,000 ms, which
        // gives 0.5.
        result =
            dates::toDateValue(dates::daysFromCivil(year, month, day), ((hour * 60 + minute) * 60 + second) * 1000);
    });
    return result;
}

bool fIsLeap(const QString &yearText)
{
    bool leap = false;
    Proc p("stdBDateOps", "fIsLeap");
    p([&] {
        bool ok = false;
        const int y = yearText.trimmed().toInt(&ok);
        // Only a plain whole number of 1..9999 is considered: "2000" is leap, "1900" is not, and
        // "2000.5" or "abc" gives false.
        leap = ok && y >= 1 && y <= dates::kMaxYear && dates::isLeapYear(y);
    });
    return leap;
}

QString fIntPortion(const QString &text)
{
    const int dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? text : text.left(dot);
}

void StopSpinners()
{
    Proc p("stdBDateOps", "StopSpinners");
    p([] {
        if (auto *f = stdBGenlCommon::gfrmCurrentMain)
            f->stopSpinners();
    });
}

void ShowYearMessage(const QString &message)
{
    // Any message other than kLowYearMsg uses the high-year guard. A call for a message whose box
    // is still open returns at once.
    bool &guard = message == kLowYearMsg ? gbLowYrMsgOpen : gbHighYrMsgOpen;
    if (guard)
        return;
    guard = true;
    fMsgBoxSafe(message, platform::vbExclamation);
    guard = false;
}

} // namespace stdBDateOps
