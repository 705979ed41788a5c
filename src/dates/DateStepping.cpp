#include "dates/DateStepping.h"

#include "dates/DateValue.h"
#include "dates/stdBDateOps.h"
#include "platform/Services.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace stdBDateOps {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

const platform::LocaleFacts &facts()
{
    static const platform::LocaleFacts fallback = platform::LocaleFacts::englishUS();
    auto *loc = platform::services().locale;
    return loc != nullptr ? loc->facts() : fallback;
}

// A box text counts as a number when, blanks aside, it is a plain decimal
// ("12", "-3", "12.7", ".5"). Only ASCII digits count, the digits that the
// stepping writes and that the whole-part and month readers understand.
std::optional<double> numberIn(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return std::nullopt;
    return t.toDouble();
}

// "3" but not "03", "+3" or " 3": only a month number in its plain form is
// turned into the month's name before it is looked up.
bool isPlainWholeNumber(const QString &text, int &value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && QString::number(value) == text;
}

} // namespace

QString fIncrOrDecrDate(int direction, const QString &interval, const QString &monthText, const QString &dayText,
                        const QString &yearText, QString &newMonth, QString &newDay, QString &newYear)
{
    Proc p("stdBDateOps", "fIncrOrDecrDate");
    QString msg;

    // Read once, so a step across midnight takes all its substitutes from one day.
    dates::Ymd today;
    p([&] { today = dates::civilFromDays(dates::dayOfValue(stdBGenlCommon::fBetterNow())); });

    std::optional<double> dayValue;
    p([&] {
        dayValue = numberIn(dayText);
        if (!dayValue) {
            msg += QStringLiteral("Invalid day.  Days must be numeric.") + kCrLf;
            newDay = QStringLiteral("1");
        } else if (*dayValue > 31 || *dayValue < 1) {
            msg += QStringLiteral("Invalid day.  Valid days are 1 to 31.") + kCrLf;
            newDay = QString::number(today.day);
        } else {
            newDay = dayText;
        }
    });

    p([&] {
        const auto yearValue = numberIn(yearText);
        if (!yearValue) {
            msg += QStringLiteral("Invalid year.  Years must be numeric.") + kCrLf;
            newYear = QString::number(today.year);
        } else if (*yearValue > kHighestYear) {
            msg += kHighYearMsg + kCrLf;
            newYear = QString::number(kHighestYear);
        } else {
            newYear = yearText;
        }
    });

    p([&] {
        const auto monthValue = numberIn(monthText);
        if (monthValue && (*monthValue < 1 || *monthValue > 12)) {
            msg += QStringLiteral("Invalid month.  Valid months are 1 to 12.") + kCrLf;
            newMonth = dates::monthName(today.month, facts());
        } else {
            newMonth = monthText;
        }
    });

    if (!msg.isEmpty()) {
        StopSpinners();
        return msg;
    }

    // The texts have passed their checks: the year is a number no higher than
    // the highest legal year and the day a number from 1 to 31.
    double y = 0;
    int d = 1;
    p([&] {
        const auto whole = numberIn(fIntPortion(yearText));
        y = whole.value_or(0.0); // ".5" has no whole part: year 0
        d = static_cast<int>(std::lround(dayValue.value_or(1.0)));
    });

    int b = 13;
    p([&] {
        QString m = monthText;
        int n = 0;
        if (isPlainWholeNumber(m, n) && n >= 1 && n <= 12)
            m = dates::monthName(n, facts());
        b = fMonthNum(m);
    });

    bool failed = false;
    p([&] {
        if (b == 13) {
            msg += QStringLiteral("Invalid month.  Valid months are ") + dates::monthName(1, facts()) +
                   QStringLiteral(" to ") + dates::monthName(12, facts()) + QStringLiteral(".") + kCrLf;
            failed = true;
        }
    });
    p([&] {
        if (y < 0) {
            msg += QStringLiteral("Invalid year.") + kCrLf;
            failed = true;
        }
    });
    if (failed) {
        StopSpinners();
        return msg;
    }

    const int year = static_cast<int>(y);
    const bool monthly = interval == QLatin1String("m");
    const bool yearly = interval == QLatin1String("yyyy");
    std::optional<int> newDate;
    QString limitMsg;
    p([&] {
        if (monthly && direction == 1 && year == kHighestYear && b == 12) {
            newDate = dates::dateFromParts(kHighestYear, 12, d);
            limitMsg = kHighYearMsg;
        } else if (yearly && direction == 1 && year == kHighestYear) {
            newDate = dates::dateFromParts(kHighestYear, b, d);
            limitMsg = kHighYearMsg;
        } else if (year < kLowestYear) {
            newDate = dates::dateFromParts(kLowestYear, 1, d);
            limitMsg = kLowYearMsg;
        } else if (yearly && direction == -1 && year == kLowestYear) {
            newDate = dates::dateFromParts(kLowestYear, 1, d);
            limitMsg = kLowYearMsg;
        } else if (monthly && direction == -1 && year == kLowestYear && b == 1) {
            newDate = dates::dateFromParts(kLowestYear, 1, d);
            limitMsg = kLowYearMsg;
        } else {
            const auto from = dates::dateFromParts(year, b, d);
            if (!from)
                RaiseError(5);
            newDate = dates::addToDate(interval, direction, *from);
        }
        // Only an interval other than "m" or "yyyy", or a step of more than one,
        // can leave the calendar's range.
        if (!newDate)
            RaiseError(5);
    });

    p([&] {
        if (!newDate)
            return;
        const dates::Ymd n = dates::civilFromDays(*newDate);
        newMonth = dates::monthName(n.month, facts());
        newDay = QString::number(n.day);
        newYear = QString::number(n.year);
    });

    if (!limitMsg.isEmpty())
        StopSpinners();
    return limitMsg;
}

bool fChangeDate(int direction, const QString &interval, ITextBox &month, ITextBox &day, ITextBox &year)
{
    Proc p("stdBDateOps", "fChangeDate");
    QString msg;
    QString newMonth, newDay, newYear;
    const bool stepped = p([&] {
        const QString monthText = month.text();
        const QString dayText = day.text();
        const QString yearText = year.text();
        msg = fIncrOrDecrDate(direction, interval, monthText, dayText, yearText, newMonth, newDay, newYear);
    });
    // Boxes that could not be read keep their texts rather than being emptied.
    if (!stepped)
        return false;

    p([&] { day.setText(newDay); });
    p([&] { month.setText(newMonth); });
    p([&] { year.setText(newYear); });

    if (msg.isEmpty())
        return true;

    // A spin button still repeating under a modal message would step on by
    // itself once the message is closed.
    StopSpinners();
    p([&] {
        // The two limit messages can come again from a repeating spin button
        // while the first is still open; they are shown once at a time.
        if (msg == kLowYearMsg || msg == kHighYearMsg)
            ShowYearMessage(msg);
        else
            stdBGenlCommon::fMsgBoxSafe(msg, platform::vbExclamation);
    });
    StopSpinners();
    return false;
}

} // namespace stdBDateOps
