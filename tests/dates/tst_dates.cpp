// Month numbers, the locale's date order, dates from day, month and year,
// leap years, and the date facility underneath: day numbers, date values,
// reading and writing date texts, and date arithmetic.
#include "dates/DateValue.h"
#include "dates/stdBDateOps.h"
#include "shell/stdBGenlCommon.h"
#include "support/TestServices.h"

#include <QtTest>
#include <memory>

using testsupport::FakeLocale;

namespace {

// Maps a row's locale key to a set of locale facts. Any key other than the four named ones gets US
// English, so "us" and any misspelt key give the same facts. "unknown" keeps the US month names
// and separators and changes only the date order, so its rows test the order alone.
platform::LocaleFacts localeNamed(const QString &key)
{
    if (key == QLatin1String("gb"))
        return FakeLocale::british();
    if (key == QLatin1String("de"))
        return FakeLocale::german();
    if (key == QLatin1String("sv"))
        return FakeLocale::swedish();
    if (key == QLatin1String("ja"))
        return FakeLocale::japanese();
    // The fall-through for "us", "unknown" and every other key.
    platform::LocaleFacts f = FakeLocale::usEnglish();
    if (key == QLatin1String("unknown"))
        f.order = platform::DateOrder::Unknown;
    return f;
}

// Day number of a date, counted by Qt rather than by the code under test.
int dayOf(const QDate &d) { return static_cast<int>(QDate(1899, 12, 30).daysTo(d)); }

// Inverse of dayOf, with the same day zero: 0 gives 30 December 1899, 1 gives 31 December 1899 and
// -1 gives 29 December 1899. Expected results are checked through it, so they never rest on the
// code under test.
QDate dateOf(int day) { return QDate(1899, 12, 30).addDays(day); }

// Installed as the current main form for every test, so the date code can stop spinners through
// it. The stops field counts the calls, which lets the bad-month rows check for exactly one stop
// and the good rows for none.
class FakeMainForm : public IMainForm {
public:
    QString formName() const override { return QStringLiteral("stdFCalMo"); }
    void stopSpinners() override { ++stops; }
    int stops = 0;
};

} // namespace

// Each test function runs on a fresh fixture made in init and dropped in cleanup, so messages
// shown by one row never reach the next.
class TstDates : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::Fixture> fx;
    // Lives as long as the test object, which is longer than any fixture. The pointer that init
    // installs therefore stays valid after cleanup.
    FakeMainForm mainForm;

    // Replaces only the locale facts of the current fixture. It must run after init has made fx,
    // which holds inside any test function.
    void useLocale(const QString &key) { fx->locale.f = localeNamed(key); }

private Q_SLOTS:
    // Runs before every row of every test: it makes a fresh fixture with an empty message list,
    // zeroes the stop counter and installs mainForm as the main form that the date code reaches.
    void init()
    {
        fx = std::make_unique<testsupport::Fixture>();
        mainForm.stops = 0;
        stdBGenlCommon::gfrmCurrentMain = &mainForm;
    }
    // Drops the fixture. gfrmCurrentMain is left pointing at mainForm, which is still alive.
    void cleanup() { fx.reset(); }

    // ---- month numbers ----------------------------------------------------

    void monthNumberFromText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("month");
        QTest::newRow("full name") << "us"
                                   << "March" << 3;
        QTest::newRow("full name in upper case") << "us"
                                                 << "DECEMBER" << 12;
        QTest::newRow("abbreviation in lower case") << "us"
                                                    << "sep" << 9;
        QTest::newRow("abbreviation with a dot") << "us"
                                                 << "Feb." << 2;
        QTest::newRow("blanks around the name") << "us"
                                                << "  July  " << 7;
        // A bare number is read as a month number whatever the date order, as this row and the
        // day-first row after it show.
        QTest::newRow("number under month-first") << "us"
                                                  << "1" << 1;
        QTest::newRow("number under day-first") << "gb"
                                                << "12" << 12;
        QTest::newRow("number with blanks") << "de"
                                            << " 7 " << 7;
        // The British locale accepts a four-letter abbreviation that is not a plain three-letter
        // cut of the name.
        QTest::newRow("British four-letter abbreviation") << "gb"
                                                          << "Sept" << 9;
        QTest::newRow("German name with umlaut") << "de"
                                                 << "märz" << 3;
        QTest::newRow("German abbreviation with its dot") << "de"
                                                          << "Okt." << 10;
        QTest::newRow("Swedish name") << "sv"
                                      << "Augusti" << 8;
        // The month name here includes a non-Latin suffix character, so matching cannot rest on
        // ASCII case folding alone.
        QTest::newRow("Japanese name") << "ja"
                                       << "11月" << 11;
    }
    // A month text that is understood must give its number without any message and without
    // stopping the spinners.
    void monthNumberFromText()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(int, month);
        useLocale(locale);
        QCOMPARE(stdBDateOps::fMonthNum(text), month);
        QVERIFY(fx->msg.shown.isEmpty());
        QCOMPARE(mainForm.stops, 0);
    }

    void badMonthTextStopsSpinnersAndWarns_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "us"
                               << "";
        QTest::newRow("number zero") << "us"
                                     << "0";
        QTest::newRow("number thirteen") << "gb"
                                         << "13";
        QTest::newRow("not a month") << "us"
                                     << "Smarch";
        // Two letters are refused even though they begin a month name; no prefix match is
        // accepted.
        QTest::newRow("two letters of a name") << "us"
                                               << "Ma";
        // Names are matched only against the current locale, so an English name fails under
        // German.
        QTest::newRow("name of another language") << "de"
                                                  << "March";
        // Extra words after a good name make the whole text bad.
        QTest::newRow("month with a year") << "us"
                                           << "March 2024";
    }
    // A bad month text gives 13, one past the last month, so callers can test for it with a range
    // check. It also stops the spinners once and shows exactly one message with the fixed prompt,
    // buttons and title compared here.
    void badMonthTextStopsSpinnersAndWarns()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        useLocale(locale);
        QCOMPARE(stdBDateOps::fMonthNum(text), 13);
        QCOMPARE(mainForm.stops, 1);
        QCOMPARE(fx->msg.shown.size(), 1);
        QCOMPARE(fx->msg.shown[0].prompt, QStringLiteral("Bad month.  Please try again."));
        QCOMPARE(fx->msg.shown[0].buttons, 48);
        QCOMPARE(fx->msg.shown[0].title, QStringLiteral("Dayvane"));
    }

    // The month's place in the locale's date order: 1 when it comes first, 2 when it comes second
    // and 0 when the order is unknown. Year-first orders put the month second, so they give 2 as
    // well.
    void monthPositionFollowsDateOrder_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("position");
        QTest::newRow("month/day/year") << "us" << 1;
        QTest::newRow("day/month/year with slashes") << "gb" << 2;
        QTest::newRow("day.month.year") << "de" << 2;
        QTest::newRow("year-month-day") << "sv" << 2;
        QTest::newRow("year/month/day") << "ja" << 2;
        QTest::newRow("order unknown") << "unknown" << 0;
    }
    void monthPositionFollowsDateOrder()
    {
        QFETCH(QString, locale);
        QFETCH(int, position);
        useLocale(locale);
        QCOMPARE(stdBDateOps::fMonthPosition(), position);
    }

    // ---- dates from day, month and year ------------------------------------

    void validDateFromDayMonthYear_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("hour");
        QTest::addColumn<double>("value");
        // Expected values come from Qt's day count through dayOf, so a wrong day count in the code
        // under test cannot also shift the answer.
        const double mar15 = dayOf(QDate(2004, 3, 15));
        QTest::newRow("15/3/2004 month-first") << "us" << 15 << 3 << 2004 << 0 << mar15;
        QTest::newRow("15/3/2004 day-first") << "gb" << 15 << 3 << 2004 << 0 << mar15;
        QTest::newRow("15/3/2004 year-first") << "sv" << 15 << 3 << 2004 << 0 << mar15;
        // Noon adds half a day: 15 March 2024 is day 45366, so 12 of 24 hours gives 45366.5.
        QTest::newRow("noon") << "us" << 15 << 3 << 2024 << 12 << 45366.5;
        QTest::newRow("leap day") << "de" << 29 << 2 << 2004 << 0 << double(dayOf(QDate(2004, 2, 29)));
        // The two ends of the legal range, 1 January 100 and 31 December 9999, must both be
        // accepted.
        QTest::newRow("first legal day") << "us" << 1 << 1 << 100 << 0 << double(dayOf(QDate(100, 1, 1)));
        QTest::newRow("last legal day") << "us" << 31 << 12 << 9999 << 0 << double(dayOf(QDate(9999, 12, 31)));
    }
    // The same day, month and year give the same value under month-first, day-first and year-first
    // locales, and a good date shows no message.
    void validDateFromDayMonthYear()
    {
        QFETCH(QString, locale);
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, hour);
        QFETCH(double, value);
        useLocale(locale);
        QCOMPARE(stdBDateOps::fValidDate(day, month, year, hour, 0, 0), value);
        QVERIFY(fx->msg.shown.isEmpty());
    }

    // Each row here must return 0.0 and show one error message whose prompt begins with "Error:"
    // and names the failing function.
    void impossibleDateIsReported_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("hour");
        QTest::newRow("31 April") << 31 << 4 << 2004 << 0;
        QTest::newRow("29 February in a common year") << 29 << 2 << 2003 << 0;
        QTest::newRow("month 13") << 1 << 13 << 2004 << 0;
        // Year 99 is refused because the legal days begin in year 100.
        QTest::newRow("year before 100") << 31 << 12 << 99 << 0;
        // Hour 24 is refused rather than rolled into the next day.
        QTest::newRow("hour 24") << 1 << 1 << 2004 << 24;
    }
    void impossibleDateIsReported()
    {
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, hour);
        useLocale(QStringLiteral("gb"));
        QCOMPARE(stdBDateOps::fValidDate(day, month, year, hour, 0, 0), 0.0);
        QCOMPARE(fx->msg.shown.size(), 1);
        QVERIFY(fx->msg.shown[0].prompt.startsWith(QStringLiteral("Error:")));
        QVERIFY(fx->msg.shown[0].prompt.contains(QStringLiteral("stdBDateOps.fValidDate")));
    }

    // With the date order unknown, even a good date returns 0.0. The single message asks for a
    // standard format, and its buttons value differs from the bad-month one.
    void validDateUnderUnknownOrderAsksForStandardFormat()
    {
        useLocale(QStringLiteral("unknown"));
        QCOMPARE(stdBDateOps::fValidDate(15, 3, 2004, 0, 0, 0), 0.0);
        QCOMPARE(fx->msg.shown.size(), 1);
        QCOMPARE(fx->msg.shown[0].prompt,
                 QStringLiteral("Please use one of the standard windows date formats where the month is either "
                                "the first or second number in the date."));
        QCOMPARE(fx->msg.shown[0].buttons, 64);
    }

    // The Gregorian rule: years divisible by 4 are leap years, except centuries, which must be
    // divisible by 400. So 2000 is a leap year and 1900 is not. Empty or non-numeric text is
    // simply not a leap year and shows no message.
    void leapYearText_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("leap");
        QTest::newRow("2000, divisible by 400") << "2000" << true;
        QTest::newRow("2004") << "2004" << true;
        QTest::newRow("1900, century") << "1900" << false;
        QTest::newRow("2003") << "2003" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not a number") << "abcd" << false;
    }
    void leapYearText()
    {
        QFETCH(QString, year);
        QFETCH(bool, leap);
        QCOMPARE(stdBDateOps::fIsLeap(year), leap);
        QVERIFY(fx->msg.shown.isEmpty());
    }

    // Keeps the characters before the decimal point and drops the rest. ".5" therefore gives an
    // empty string rather than "0".
    void integerPortionOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("integer");
        QTest::newRow("whole number") << "2004"
                                      << "2004";
        QTest::newRow("fraction dropped") << "2004.7"
                                          << "2004";
        QTest::newRow("fraction only") << ".5"
                                       << "";
        QTest::newRow("highest year with fraction") << "9997.9"
                                                    << "9997";
    }
    void integerPortionOfText()
    {
        QFETCH(QString, text);
        QFETCH(QString, integer);
        QCOMPARE(stdBDateOps::fIntPortion(text), integer);
    }

    // ---- day numbers ------------------------------------------------------

    void everyLegalDayMatchesQtCalendar()
    {
        // Walks every legal day, from 1 January 100 to 31 December 9999, keeping n in step with
        // Qt's date. For each day it checks civilFromDays, the round trip through daysFromCivil,
        // and isoWeekday against Qt's dayOfWeek, where Monday is 1 and Sunday is 7.
        const QDate first(100, 1, 1);
        const QDate last(9999, 12, 31);
        // The range bounds must be exactly the day numbers of the first and last legal dates,
        // counted by Qt.
        QCOMPARE(dates::kMinDay, dayOf(first));
        QCOMPARE(dates::kMaxDay, dayOf(last));
        int n = dates::kMinDay;
        for (QDate q = first; q <= last; q = q.addDays(1), ++n) {
            const dates::Ymd p = dates::civilFromDays(n);
            const int back = dates::daysFromCivil(q.year(), q.month(), q.day());
            const int wd = dates::isoWeekday(n);
            // Stops at the first disagreement, and the message carries every value so the failing
            // day can be read off.
            if (p.year != q.year() || p.month != q.month() || p.day != q.day() || back != n || wd != q.dayOfWeek()) {
                QFAIL(qPrintable(QStringLiteral("day %1 (%2): got %3-%4-%5, back %6, weekday %7")
                                     .arg(n)
                                     .arg(q.toString(Qt::ISODate))
                                     .arg(p.year)
                                     .arg(p.month)
                                     .arg(p.day)
                                     .arg(back)
                                     .arg(wd)));
            }
        }
        // n ends one past kMaxDay, which proves the loop covered the whole range with no gap.
        QCOMPARE(n, dates::kMaxDay + 1);
    }

    void knownDaysAndWeekdays()
    {
        // Day zero is 30 December 1899, a Saturday, which is 6 in ISO numbering.
        QCOMPARE(dates::daysFromCivil(1899, 12, 30), 0);
        QCOMPARE(dates::isoWeekday(0), 6);  // Saturday
        // Negative days must wrap into 1 to 7 rather than giving 0 or a negative weekday: -1 is a
        // Friday (5) and -6 a Sunday (7).
        QCOMPARE(dates::isoWeekday(-1), 5); // Friday 29 December 1899
        QCOMPARE(dates::isoWeekday(-6), 7); // Sunday 24 December 1899
        QCOMPARE(dates::isoWeekday(dates::daysFromCivil(2000, 1, 1)), 6);
        // 15 March 2024 is day 45366, the day used for the noon rows elsewhere.
        QCOMPARE(dates::daysFromCivil(2024, 3, 15), 45366);
        // Days count on from 1 January 1900 as day 2, so 31 January is day 32 and 28 February is
        // day 60. With no 29 February, 1 March is day 61.
        QCOMPARE(dates::daysFromCivil(1900, 3, 1), 61); // 1900 had no 29 February
    }

    // ---- date values ------------------------------------------------------

    void dateValueOfDayAndTime_data()
    {
        // A date value is the day number plus the fraction of the day passed. The fraction is
        // added for day 0 and later and subtracted for earlier days: day 1 at 18:00 is 1.75, while
        // day -1 at 06:00 is -1.25.
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("msecs");
        QTest::addColumn<double>("value");
        QTest::newRow("day zero at midnight") << 0 << 0 << 0.0;
        QTest::newRow("15 March 2024 at noon") << 45366 << 43200000 << 45366.5;
        QTest::newRow("day after day zero at 18:00") << 1 << 64800000 << 1.75;
        QTest::newRow("day before day zero at midnight") << -1 << 0 << -1.0;
        QTest::newRow("day before day zero at 06:00") << -1 << 21600000 << -1.25;
        QTest::newRow("two days before day zero at 18:00") << -2 << 64800000 << -2.75;
        // kMinDay is negative because year 100 lies before day zero, so 06:00 on it is kMinDay -
        // 0.25.
        QTest::newRow("first legal day at 06:00") << dates::kMinDay << 21600000 << dates::kMinDay - 0.25;
    }
    void dateValueOfDayAndTime()
    {
        QFETCH(int, day);
        QFETCH(int, msecs);
        QFETCH(double, value);
        // The value must split back into the same day and milliseconds, and the QDateTime overload
        // must give the same value as the day-and-milliseconds one.
        QCOMPARE(dates::toDateValue(day, msecs), value);
        QCOMPARE(dates::dayOfValue(value), day);
        QCOMPARE(dates::msecsOfValue(value), msecs);
        const QDateTime t(dateOf(day), QTime::fromMSecsSinceStartOfDay(msecs));
        QCOMPARE(dates::toDateValue(t), value);
    }

    // ---- rolling over, date arithmetic --------------------------------------

    void rollingOverMonthsAndDays_data()
    {
        // dateFromParts rolls over parts out of range instead of refusing them: day 32 of January
        // is 1 February and month 0 is the December before. It gives no date when the result falls
        // outside 100 to 9999.
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("expected"); // invalid: no date
        QTest::newRow("plain date") << 2024 << 3 << 15 << QDate(2024, 3, 15);
        QTest::newRow("day 32 of January") << 2024 << 1 << 32 << QDate(2024, 2, 1);
        QTest::newRow("day 30 of February") << 2023 << 2 << 30 << QDate(2023, 3, 2);
        QTest::newRow("month 13") << 2024 << 13 << 1 << QDate(2025, 1, 1);
        QTest::newRow("month 25") << 2024 << 25 << 10 << QDate(2026, 1, 10);
        // 2024 is a leap year, so day 0 of March is 29 February.
        QTest::newRow("day 0 is the day before") << 2024 << 3 << 0 << QDate(2024, 2, 29);
        QTest::newRow("month 0 is December before") << 2024 << 0 << 5 << QDate(2023, 12, 5);
        QTest::newRow("first legal day") << 100 << 1 << 1 << QDate(100, 1, 1);
        QTest::newRow("last legal day") << 9999 << 12 << 31 << QDate(9999, 12, 31);
        // Month 13 of 9998 rolls to 1 January 9999, which is still legal. The same roll from 9999
        // reaches year 10000 and gives nothing.
        QTest::newRow("month 13 of 9998") << 9998 << 13 << 1 << QDate(9999, 1, 1);
        QTest::newRow("year 99") << 99 << 12 << 31 << QDate();
        QTest::newRow("day before the first legal day") << 100 << 1 << 0 << QDate();
        QTest::newRow("day after the last legal day") << 9999 << 12 << 32 << QDate();
        QTest::newRow("month 13 of 9999") << 9999 << 13 << 1 << QDate();
        QTest::newRow("year 10000") << 10000 << 1 << 1 << QDate();
    }
    void rollingOverMonthsAndDays()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QDate, expected);
        const std::optional<int> got = dates::dateFromParts(year, month, day);
        QCOMPARE(got.has_value(), expected.isValid());
        if (got)
            QCOMPARE(dateOf(*got), expected);
    }

    // Intervals "d", "m" and "yyyy" step days, months and years. A month or year step onto a
    // shorter month lands on that month's last day: 31 January plus one month is 29 February in
    // 2004 and 28 February in 2003.
    void addToDate_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<int>("count");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("expected"); // invalid: no date
        QTest::newRow("days forward over a month end") << "d" << 3 << QDate(2024, 2, 28) << QDate(2024, 3, 2);
        QTest::newRow("days back over a year end") << "d" << -2 << QDate(2024, 1, 1) << QDate(2023, 12, 30);
        QTest::newRow("31 Jan + 1 month, leap year") << "m" << 1 << QDate(2004, 1, 31) << QDate(2004, 2, 29);
        QTest::newRow("31 Jan + 1 month, common year") << "m" << 1 << QDate(2003, 1, 31) << QDate(2003, 2, 28);
        QTest::newRow("31 Mar - 1 month") << "m" << -1 << QDate(2024, 3, 31) << QDate(2024, 2, 29);
        QTest::newRow("months over a year end") << "m" << 14 << QDate(2023, 11, 15) << QDate(2025, 1, 15);
        QTest::newRow("months back over a year end") << "m" << -3 << QDate(2024, 2, 10) << QDate(2023, 11, 10);
        QTest::newRow("29 Feb + 1 year") << "yyyy" << 1 << QDate(2004, 2, 29) << QDate(2005, 2, 28);
        QTest::newRow("29 Feb + 4 years") << "yyyy" << 4 << QDate(2004, 2, 29) << QDate(2008, 2, 29);
        // Stepping back to year 100 is allowed; one more step, in the next row, leaves the range
        // and gives no date.
        QTest::newRow("year back to the first legal year") << "yyyy" << -1 << QDate(101, 6, 1) << QDate(100, 6, 1);
        QTest::newRow("year before 100") << "yyyy" << -1 << QDate(100, 6, 1) << QDate();
        QTest::newRow("month before 100") << "m" << -1 << QDate(100, 1, 31) << QDate();
        QTest::newRow("day before 100") << "d" << -1 << QDate(100, 1, 1) << QDate();
        QTest::newRow("year after 9999") << "yyyy" << 1 << QDate(9999, 1, 1) << QDate();
        QTest::newRow("month after 9999") << "m" << 1 << QDate(9999, 12, 1) << QDate();
        QTest::newRow("day after 9999") << "d" << 1 << QDate(9999, 12, 31) << QDate();
        // An interval other than the three above gives no date.
        QTest::newRow("unknown interval") << "w" << 1 << QDate(2024, 1, 1) << QDate();
    }
    void addToDate()
    {
        QFETCH(QString, interval);
        QFETCH(int, count);
        QFETCH(QDate, start);
        QFETCH(QDate, expected);
        // The start is passed as a day number and the result is read back as a day number through
        // dateOf.
        const std::optional<int> got = dates::addToDate(interval, count, dayOf(start));
        QCOMPARE(got.has_value(), expected.isValid());
        if (got)
            QCOMPARE(dateOf(*got), expected);
    }

    // ---- date texts -------------------------------------------------------

    void readDateText_data()
    {
        // Texts are read with the given locale's date order. Slashes, dashes, dots and blanks all
        // separate the numbers, a month name may stand in any position, and a trailing time adds
        // milliseconds.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid: not a date
        QTest::addColumn<int>("msecs");
        const QDate mar15(2024, 3, 15);
        QTest::newRow("month-first with slashes") << "us"
                                                  << "3/15/2024" << mar15 << 0;
        QTest::newRow("month-first with dashes") << "us"
                                                 << "03-15-2024" << mar15 << 0;
        QTest::newRow("month-first with dots") << "us"
                                               << "3.15.2024" << mar15 << 0;
        QTest::newRow("month-first with blanks") << "us"
                                                 << "3 15 2024" << mar15 << 0;
        QTest::newRow("blanks around") << "us"
                                       << "  3/15/2024  " << mar15 << 0;
        QTest::newRow("day-first") << "gb"
                                   << "15/3/2024" << mar15 << 0;
        QTest::newRow("day-first with dots") << "de"
                                             << "15.03.2024" << mar15 << 0;
        QTest::newRow("year-first with dashes") << "sv"
                                                << "2024-03-15" << mar15 << 0;
        QTest::newRow("year-first with slashes") << "ja"
                                                 << "2024/3/15" << mar15 << 0;
        QTest::newRow("name, day, comma, year") << "us"
                                                << "March 15, 2024" << mar15 << 0;
        QTest::newRow("lower-case abbreviation") << "us"
                                                 << "mar 15 2024" << mar15 << 0;
        QTest::newRow("day, upper-case name, year") << "gb"
                                                    << "15 MARCH 2024" << mar15 << 0;
        // A German day number followed by its dot and then a month name is read.
        QTest::newRow("German day with dot and name") << "de"
                                                      << "15. März 2024" << mar15 << 0;
        QTest::newRow("German abbreviation with dot") << "de"
                                                      << "15. Sept. 2024" << QDate(2024, 9, 15) << 0;
        QTest::newRow("Swedish name") << "sv"
                                      << "15 mars 2024" << mar15 << 0;
        QTest::newRow("year first, name") << "sv"
                                          << "2024 mars 15" << mar15 << 0;
        // 10:30 is 10.5 hours, and 10.5 × 3,600,000 gives 37,800,000 milliseconds.
        QTest::newRow("with hours and minutes") << "us"
                                                << "3/15/2024 10:30" << mar15 << 37800000;
        // 23:59:59 is one second short of a day: 86,400,000 - 1,000 = 86,399,000 milliseconds.
        QTest::newRow("with seconds") << "gb"
                                      << "15/03/2024 23:59:59" << mar15 << 86399000;
        QTest::newRow("name and time") << "us"
                                       << "March 15, 2024 12:00" << mar15 << 43200000;
        // A three-digit year of 100 is read as written, with no two-digit century guess.
        QTest::newRow("three-digit year") << "us"
                                          << "1/1/100" << QDate(100, 1, 1) << 0;
        QTest::newRow("last legal day") << "us"
                                        << "12/31/9999" << QDate(9999, 12, 31) << 0;

        QTest::newRow("empty") << "us"
                               << "" << QDate() << 0;
        QTest::newRow("words") << "us"
                               << "next tuesday" << QDate() << 0;
        QTest::newRow("30 February") << "us"
                                     << "2/30/2024" << QDate() << 0;
        QTest::newRow("month 13") << "us"
                                  << "13/1/2024" << QDate() << 0;
        // Under day-first order the 15 is taken as the month, so the text is refused.
        QTest::newRow("month-first text under day-first") << "gb"
                                                          << "3/15/2024" << QDate() << 0;
        // Without the year there is no date; no year is filled in.
        QTest::newRow("two numbers") << "us"
                                     << "3/15" << QDate() << 0;
        QTest::newRow("four numbers") << "us"
                                      << "3/15/2024/1" << QDate() << 0;
        QTest::newRow("unknown name") << "us"
                                      << "Smarch 15 2024" << QDate() << 0;
        QTest::newRow("two names") << "us"
                                   << "March April 2024" << QDate() << 0;
        QTest::newRow("hour 24") << "us"
                                 << "3/15/2024 24:00" << QDate() << 0;
        // A time with no date is refused.
        QTest::newRow("time only") << "us"
                                   << "10:30" << QDate() << 0;
        // "099" is year 99, which is before the legal range, so leading zeros do not make it a
        // valid year.
        QTest::newRow("year 99 written with three digits") << "us"
                                                           << "1/1/099" << QDate() << 0;
        QTest::newRow("year 10000") << "us"
                                    << "1/1/10000" << QDate() << 0;
    }
    // readDateText and isDateText must agree on whether a text is a date, and a date's day and
    // time are checked apart.
    void readDateText()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(int, msecs);
        const platform::LocaleFacts f = localeNamed(locale);
        const std::optional<double> v = dates::readDateText(text, f);
        QCOMPARE(v.has_value(), date.isValid());
        QCOMPARE(dates::isDateText(text, f), date.isValid());
        if (v) {
            QCOMPARE(dateOf(dates::dayOfValue(*v)), date);
            QCOMPARE(dates::msecsOfValue(*v), msecs);
        }
    }

    // Patterns use "mmmm" for the month name, "mm" and "dd" for two-digit numbers and "yyyy" for
    // the year. A "/" in the pattern is written as the locale's separator: "." for German and "-"
    // for Swedish.
    void formatDay_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        const QDate mar15(2024, 3, 15);
        QTest::newRow("month name") << "us" << mar15 << "mmmm"
                                    << "March";
        QTest::newRow("German month name") << "de" << mar15 << "mmmm"
                                           << "März";
        QTest::newRow("numbers with slashes") << "us" << mar15 << "mm/dd/yyyy"
                                              << "03/15/2024";
        QTest::newRow("numbers with the German separator") << "de" << mar15 << "mm/dd/yyyy"
                                                           << "03.15.2024";
        QTest::newRow("numbers with the Swedish separator") << "sv" << QDate(2024, 1, 5) << "mm/dd/yyyy"
                                                            << "01-05-2024";
        QTest::newRow("day, name, year") << "us" << QDate(2024, 1, 5) << "dd mmmm yyyy"
                                         << "05 January 2024";
        QTest::newRow("year") << "us" << mar15 << "yyyy"
                              << "2024";
    }
    void formatDay()
    {
        QFETCH(QString, locale);
        QFETCH(QDate, date);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(dates::formatDay(dayOf(date), pattern, localeNamed(locale)), text);
    }

    // Every row here uses US English. A readable date text is rewritten in the pattern and any
    // time is dropped. Text that is not a date, including an impossible date, comes back
    // unchanged.
    void formatText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("result");
        QTest::newRow("date text to month name") << "3/15/2024"
                                                 << "mmmm"
                                                 << "March";
        QTest::newRow("date with time to long form") << "March 15, 2024 10:30"
                                                     << "dd mmmm yyyy"
                                                     << "15 March 2024";
        QTest::newRow("not a date") << "Dentist at ten"
                                    << "mmmm"
                                    << "Dentist at ten";
        QTest::newRow("impossible date") << "2/30/2024"
                                         << "yyyy"
                                         << "2/30/2024";
        QTest::newRow("empty") << ""
                               << "yyyy"
                               << "";
    }
    void formatText()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, result);
        QCOMPARE(dates::formatText(text, pattern, FakeLocale::usEnglish()), result);
    }
};

// Runs the tests with a QCoreApplication only, as no window is needed.
QTEST_GUILESS_MAIN(TstDates)
#include "tst_dates.moc"
