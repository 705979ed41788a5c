/*
 * Implements the day arithmetic declared beside it: moving between whole days with a time of day
 * and the floating-point date value, building dates from parts that roll over, stepping by days,
 * months or years, and reading and writing date texts by the locale's facts. readDateText splits
 * off an optional time and cuts the rest into three tokens at the separators. It resolves at most
 * one token as a month name with monthFromName, places the numbers by the locale's date order, and
 * lets isValidYmd judge the result. formatText sends a text through that reader and back out
 * through formatDay. Results outside kMinDay..kMaxDay come back as nullopt.
 */
#include "dates/DateValue.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace dates {

using platform::DateOrder;
using platform::LocaleFacts;

bool isValidYmd(int y, int m, int d)
{
    // The month is tested before daysInMonth indexes its table with it, so the short-circuit keeps
    // a month of 0 or 13 from reading outside the table.
    return y >= kMinYear && y <= kMaxYear && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

double toDateValue(int day, int msecsOfDay)
{
    const double frac = msecsOfDay / 86400000.0;
    if (day >= 0)
        return day + frac;
    // Negative values keep the time as a positive fraction counted from the
    // day's midnight: -1.25 is 29 December 1899, 06:00.
    return day - frac;
}

double toDateValue(const QDateTime &t)
{
    const QDate d = t.date();
    return toDateValue(daysFromCivil(d.year(), d.month(), d.day()), t.time().msecsSinceStartOfDay());
}

int dayOfValue(double value)
{
    // Outside the calendar (NaN, infinities, a value from a damaged file) the
    // conversion would be undefined: such values have no day.
    if (!isLegalDateValue(value))
        return 0;
    // Truncation towards zero gives the day on both sides of day 0.
    return static_cast<int>(std::trunc(value));
}

bool isLegalDateValue(double value) { return std::isfinite(value) && value > kMinDay - 1.0 && value < kMaxDay + 1.0; }

int msecsOfValue(double value)
{
    const double frac = std::fabs(value - std::trunc(value));
    // Rounding can reach a whole day (a fraction of 0.9999999999 gives 86,400,000), and the modulo
    // folds that back to 0 so the result stays within 0..86,399,999.
    return static_cast<int>(std::llround(frac * 86400000.0)) % 86400000;
}

std::optional<int> dateFromParts(int y, int m, int d)
{
    // Months past December roll into the following years, and back.
    long long months = static_cast<long long>(y) * 12 + (m - 1);
    // Floor division keeps mm in 1..12 even when the month total is negative. Month 13 of 2024 is
    // 24,300 months, so January 2025, and month 0 is 24,287 months, so December 2023.
    const int yy = static_cast<int>(months >= 0 ? months / 12 : (months - 11) / 12);
    const int mm = static_cast<int>(months - static_cast<long long>(yy) * 12) + 1;
    // One year of slack on each side lets the day offset bring the date back in: (99, 12, 32) is 1
    // January 100. The exact limits are enforced on the day count below.
    if (yy < kMinYear - 1 || yy > kMaxYear + 1)
        return std::nullopt;
    // d is an offset from the first of the month, so d = 0 is the last day of the month before.
    const long long day = static_cast<long long>(daysFromCivil(yy, mm, 1)) + (d - 1);
    if (day < kMinDay || day > kMaxDay)
        return std::nullopt;
    return static_cast<int>(day);
}

std::optional<int> addToDate(const QString &interval, int count, int day)
{
    if (day < kMinDay || day > kMaxDay)
        return std::nullopt;
    long long result = 0;
    if (interval == QLatin1String("d")) {
        result = static_cast<long long>(day) + count;
    } else if (interval == QLatin1String("m") || interval == QLatin1String("yyyy")) {
        const Ymd p = civilFromDays(day);
        // Both intervals work on one month total, with "yyyy" counted as 12 months per step.
        const long long months = static_cast<long long>(p.year) * 12 + (p.month - 1) +
                                 (interval == QLatin1String("m") ? count : 12LL * count);
        const long long y = months / 12;
        const int m = static_cast<int>(months % 12) + 1;
        // The year is checked before daysInMonth receives m. A negative month total always yields
        // a year of 0 or below, and the % can then give a month under 1, so this check must come
        // first.
        if (y < kMinYear || y > kMaxYear)
            return std::nullopt;
        // The day is clamped to the target month: 31 January plus one month is 29 February in 2024
        // and 28 February in 2023.
        const int d = std::min(p.day, daysInMonth(static_cast<int>(y), m));
        result = daysFromCivil(static_cast<int>(y), m, d);
    } else {
        return std::nullopt;
    }
    if (result < kMinDay || result > kMaxDay)
        return std::nullopt;
    return static_cast<int>(result);
}

int monthFromName(const QString &text, const LocaleFacts &facts)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    if (t.isEmpty())
        return 0;
    for (int m = 1; m <= 12; ++m) {
        if (t.compare(facts.monthLong[m], Qt::CaseInsensitive) == 0 ||
            t.compare(facts.monthGenitive[m], Qt::CaseInsensitive) == 0)
            return m;
    }
    for (int m = 1; m <= 12; ++m) {
        QString s = facts.monthShort[m];
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
        if (!s.isEmpty() && t.compare(s, Qt::CaseInsensitive) == 0)
            return m;
    }
    // The first three letters of a full name also count as its abbreviation.
    if (t.size() >= 3) {
        for (int m = 1; m <= 12; ++m) {
            // Only an exact three-letter prefix counts. A longer prefix of a full name gives 0
            // unless it is itself a full, genitive or short name.
            if (facts.monthLong[m].startsWith(t, Qt::CaseInsensitive) && t.size() == 3)
                return m;
        }
    }
    return 0;
}

QString monthName(int month, const LocaleFacts &facts)
{
    return month >= 1 && month <= 12 ? facts.monthLong[month] : QString();
}

namespace {

struct Token {
    bool isName = false;
    int value = 0; // number, or month for a name
    int digits = 0;
};

int expandYear(const Token &t)
{
    // Two-digit years take the 1930..2029 window; longer ones stand as written.
    if (t.digits <= 2)
        return t.value < 30 ? 2000 + t.value : 1900 + t.value;
    return t.value;
}

std::optional<int> readTime(const QString &text)
{
    // The text must be hours:minutes or hours:minutes:seconds. "14:30" gives (14*60+30)*60*1000 =
    // 52,200,000 ms, and an empty field fails toInt.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int v[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok || v[i] < 0)
            return std::nullopt;
    }
    if (v[0] > 23 || v[1] > 59 || v[2] > 59)
        return std::nullopt;
    return ((v[0] * 60 + v[1]) * 60 + v[2]) * 1000;
}

} // namespace

std::optional<double> readDateText(const QString &text, const LocaleFacts &facts)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;

    // A time of day follows the date, after a blank.
    int msecs = 0;
    {
        const int colon = t.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            // The time begins after the last blank before the first colon, so "3/4/2024 14:30"
            // splits into "3/4/2024" and "14:30". A colon with no blank before it makes the whole
            // text unreadable.
            const int blank = t.lastIndexOf(QLatin1Char(' '), colon);
            if (blank < 0)
                return std::nullopt;
            const auto time = readTime(t.mid(blank + 1).trimmed());
            if (!time)
                return std::nullopt;
            msecs = *time;
            t = t.left(blank).trimmed();
        }
    }

    QString seps = QStringLiteral("/-. ,");
    QString work = t;
    // A separator of several characters is first replaced whole by a blank. Each of its characters
    // then joins the split set, which also covers a one-character separator.
    if (!facts.dateSeparator.isEmpty() && facts.dateSeparator.size() > 1)
        work.replace(facts.dateSeparator, QStringLiteral(" "));
    for (QChar c : facts.dateSeparator)
        if (!seps.contains(c))
            seps += c;

    QList<Token> tokens;
    QString cur;
    auto flush = [&]() -> bool {
        if (cur.isEmpty())
            return true;
        Token tok;
        bool ok = false;
        const int n = cur.toInt(&ok);
        // Only a token that starts with a digit is a number. Anything else, a signed number
        // included, must resolve as a month name or the read fails.
        if (ok && cur.at(0).isDigit()) {
            tok.value = n;
            tok.digits = cur.size();
        } else {
            tok.isName = true;
            tok.value = monthFromName(cur, facts);
            if (tok.value == 0)
                return false;
        }
        tokens.append(tok);
        cur.clear();
        return true;
    };
    for (int i = 0; i < work.size(); ++i) {
        const QChar c = work.at(i);
        if (seps.contains(c)) {
            if (!flush())
                return std::nullopt;
        } else {
            cur += c;
        }
    }
    if (!flush() || tokens.size() != 3)
        return std::nullopt;

    int names = 0;
    for (const Token &tok : tokens)
        names += tok.isName ? 1 : 0;
    if (names > 1)
        return std::nullopt;

    int y = 0, m = 0, d = 0;
    if (names == 1) {
        QList<Token> nums;
        for (const Token &tok : tokens) {
            if (tok.isName)
                m = tok.value;
            else
                nums.append(tok);
        }
        // The year is the number that cannot be a day, or else the one the
        // locale writes last (first for year-first locales).
        const bool yearFirst = facts.order == DateOrder::YMD;
        // In "5 March 12" under a day-first order, neither number can be only a year, so the
        // default index makes 12 the year (2012) and 5 the day. In "2024 March 5" the first number
        // exceeds 31 and becomes the year whatever the order.
        int yi = yearFirst ? 0 : 1;
        if (nums[0].digits > 2 || nums[0].value > 31)
            yi = 0;
        else if (nums[1].digits > 2 || nums[1].value > 31)
            yi = 1;
        y = expandYear(nums[yi]);
        d = nums[1 - yi].value;
    } else {
        const Token &a = tokens[0], &b = tokens[1], &c = tokens[2];
        switch (facts.order) {
        case DateOrder::MDY:
        case DateOrder::Unknown: m = a.value, d = b.value, y = expandYear(c); break;
        case DateOrder::DMY: d = a.value, m = b.value, y = expandYear(c); break;
        case DateOrder::YMD: y = expandYear(a), m = b.value, d = c.value; break;
        }
    }
    if (!isValidYmd(y, m, d))
        return std::nullopt;
    return toDateValue(daysFromCivil(y, m, d), msecs);
}

bool isDateText(const QString &text, const LocaleFacts &facts) { return readDateText(text, facts).has_value(); }

QString formatDay(int day, const QString &pattern, const LocaleFacts &facts)
{
    const Ymd p = civilFromDays(day);
    // Day 0 with "mm/dd/yyyy" gives 12, 30 and 1899, joined by the locale's separator. A pattern
    // not listed here is returned as its own text.
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    const auto four = [](int v) { return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0')); };
    if (pattern == QLatin1String("mmmm"))
        return facts.monthLong[p.month];
    if (pattern == QLatin1String("mm/dd/yyyy"))
        return two(p.month) + facts.dateSeparator + two(p.day) + facts.dateSeparator + four(p.year);
    if (pattern == QLatin1String("dd mmmm yyyy"))
        return two(p.day) + QLatin1Char(' ') + facts.monthGenitive[p.month] + QLatin1Char(' ') + four(p.year);
    if (pattern == QLatin1String("yyyy"))
        return four(p.year);
    return pattern;
}

QString formatText(const QString &text, const QString &pattern, const LocaleFacts &facts)
{
    const auto v = readDateText(text, facts);
    if (!v)
        return text;
    return formatDay(dayOfValue(*v), pattern, facts);
}

double leadingNumber(const QString &text, bool *any)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const auto m = re.match(text);
    if (any)
        *any = m.hasMatch();
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

QString checkedYearText(const QString &text)
{
    // The number is rounded first: "0.4" gives "0", while "0.6" and "-5x" round to non-zero values
    // and are kept as written.
    const long n = std::lround(leadingNumber(text));
    return n != 0 ? text : QStringLiteral("0");
}

} // namespace dates
