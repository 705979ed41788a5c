// The seventeen holiday rules of the month grid, which of them the options
// let through, and the smallest-of helper the Columbus Day rule relies on.
#include "model/stdBCal.h"
#include "settings/stdBOptions.h"
#include "support/TestServices.h"

#include <QtTest>
#include <memory>

namespace {

// The holiday texts in the order of the option entries: entry i of stdBOptions::gabHolidayChecked,
// case i of expectedHoliday and kNames[i] must all name the same rule, because
// eachRuleFallsOnItsDay checks that the text written on the day is exactly kNames[index].
const char *const kNames[17] = {"New Years Day",
                                "Martin Luther King Jr. Day",
                                "St. Valentine's Day",
                                "Presidents Day",
                                "Lincoln's Birthday",
                                "Washington's Birthday",
                                "St. Patrick's Day",
                                "Mother's Day",
                                "Memorial Day",
                                "Father's Day",
                                "Independence Day",
                                "Labor Day",
                                "Columbus Day",
                                "Halloween",
                                "Veterans Day",
                                "Thanksgiving",
                                "Christmas"};

// The n-th given weekday (1 Monday .. 7 Sunday) of a month, found by walking
// its days with Qt's calendar; n = -1 takes the last one.
QDate nthWeekday(int year, int month, int weekday, int n)
{
    QList<QDate> hits;
    // The walk stops as soon as addDays carries the date into the next month, so hits holds every
    // matching weekday of the month in date order, four or five of them.
    for (QDate d(year, month, 1); d.month() == month; d = d.addDays(1))
        if (d.dayOfWeek() == weekday)
            hits.append(d);
    // Any n of zero or below takes the last hit, not only -1; an n past the number of hits makes
    // hits.at fail. For example, the Mondays of May 2020 are the 4th, 11th, 18th and 25th, so n =
    // -1 gives the 25th, which is the Memorial Day row of holidaysOfAMonth.
    return n > 0 ? hits.at(n - 1) : hits.last();
}

// Seven days in a row hold exactly one Monday, so for any valid year the loop returns and the
// empty date below is not reached. For example, in 2018 the Monday is the 15th, and in 2024 it is
// the 14th.
QDate mondayBetween9thAnd15thOfOctober(int year)
{
    for (int day = 9; day <= 15; ++day)
        if (QDate(year, 10, day).dayOfWeek() == Qt::Monday)
            return QDate(year, 10, day);
    return {};
}

// The date each rule is expected to give in year y. The default branch serves index 16, Christmas,
// and also any index above it.
QDate expectedHoliday(int index, int y)
{
    switch (index) {
    case 0: return QDate(y, 1, 1);
    case 1: return nthWeekday(y, 1, Qt::Monday, 3);
    case 2: return QDate(y, 2, 14);
    case 3: return nthWeekday(y, 2, Qt::Monday, 3);
    case 4: return QDate(y, 2, 12);
    case 5: return QDate(y, 2, 22);
    case 6: return QDate(y, 3, 17);
    case 7: return nthWeekday(y, 5, Qt::Sunday, 2);
    case 8: return nthWeekday(y, 5, Qt::Monday, -1);
    case 9: return nthWeekday(y, 6, Qt::Sunday, 3);
    case 10: return QDate(y, 7, 4);
    case 11: return nthWeekday(y, 9, Qt::Monday, 1);
    case 12: return mondayBetween9thAnd15thOfOctober(y);
    case 13: return QDate(y, 10, 31);
    case 14: return QDate(y, 11, 11);
    case 15: return nthWeekday(y, 11, Qt::Thursday, 4);
    default: return QDate(y, 12, 25);
    }
}

// The filled days of a month as "day=text", in day order.
QStringList filledDays(const std::array<QString, 32> &dayText)
{
    // Day 0 of the array is skipped and days run from 1 to 31, so the result follows day order
    // whatever order the build wrote the texts in.
    QStringList out;
    for (int d = 1; d <= 31; ++d)
        if (!dayText[d].isEmpty())
            out << QStringLiteral("%1=%2").arg(d).arg(dayText[d]);
    return out;
}

// Unchecks every entry and then checks one, so FillHolidays may apply only that rule. Any second
// filled day then shows that another rule ignored its option.
void checkOnly(int index)
{
    stdBOptions::gabHolidayChecked.fill(false);
    stdBOptions::gabHolidayChecked[index] = true;
}

} // namespace

class TstHolidays : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::Fixture> fx;

private Q_SLOTS:
    // QtTest runs init and cleanup around each data row, so each row gets a Fixture of its own.
    void init() { fx = std::make_unique<testsupport::Fixture>(); }
    void cleanup() { fx.reset(); }

    // Each rule on its own, so that a rule tied to the wrong list entry, the
    // wrong day or the wrong text shows up.
    void eachRuleFallsOnItsDay_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("year");
        // 2018 and 2024 give both placements of Columbus Day (15th, 14th); 2020
        // has a fifth Monday in May; 100 and 9997 are the legal limits.
        const int years[] = {100, 1900, 2018, 2020, 2023, 2024, 2026, 9997};
        // 17 rules times 8 years make 136 rows, each named by the holiday and the year.
        for (int index = 0; index < 17; ++index)
            for (int year : years)
                QTest::addRow("%s %d", kNames[index], year) << index << year;
    }
    void eachRuleFallsOnItsDay()
    {
        QFETCH(int, index);
        QFETCH(int, year);
        // The month built is the month of the expected date. The comparison demands a single
        // filled day with the rule's own text, which catches a wrong day, a wrong text, or another
        // rule leaking through.
        const QDate expected = expectedHoliday(index, year);
        checkOnly(index);
        std::array<QString, 32> dayText;
        stdBCal::FillHolidays(expected.month(), year, dayText);
        QCOMPARE(filledDays(dayText),
                 QStringList{QStringLiteral("%1=%2").arg(expected.day()).arg(QLatin1String(kNames[index]))});
    }

    void holidaysOfAMonth_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("only"); // -1: every entry checked
        QTest::addColumn<QStringList>("days");
        QTest::newRow("January 2024") << 1 << 2024 << -1
                                      << QStringList{"1=New Years Day", "15=Martin Luther King Jr. Day"};
        QTest::newRow("February 2024") << 2 << 2024 << -1
                                       << QStringList{"12=Lincoln's Birthday", "14=St. Valentine's Day",
                                                      "19=Presidents Day", "22=Washington's Birthday"};
        QTest::newRow("May 2020") << 5 << 2020 << -1 << QStringList{"10=Mother's Day", "25=Memorial Day"};
        QTest::newRow("May 2020, only Memorial Day checked") << 5 << 2020 << 8 << QStringList{"25=Memorial Day"};
        QTest::newRow("May 2020, only Mother's Day checked") << 5 << 2020 << 7 << QStringList{"10=Mother's Day"};
        QTest::newRow("October 2018") << 10 << 2018 << -1 << QStringList{"15=Columbus Day", "31=Halloween"};
        QTest::newRow("October 2024") << 10 << 2024 << -1 << QStringList{"14=Columbus Day", "31=Halloween"};
        QTest::newRow("November 2023") << 11 << 2023 << -1 << QStringList{"11=Veterans Day", "23=Thanksgiving"};
        QTest::newRow("April has none") << 4 << 2024 << -1 << QStringList{};
        QTest::newRow("August has none") << 8 << 2024 << -1 << QStringList{};
        // Only entry 0, New Years Day, is checked, so December shows nothing, not even Christmas.
        QTest::newRow("December, Christmas unchecked") << 12 << 2024 << 0 << QStringList{};
    }
    void holidaysOfAMonth()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, only);
        QFETCH(QStringList, days);
        // Rows with -1 leave the options as the row's new Fixture set them, so every rule of the
        // month may show.
        if (only >= 0)
            checkOnly(only);
        std::array<QString, 32> dayText;
        stdBCal::FillHolidays(month, year, dayText);
        QCOMPARE(filledDays(dayText), days);
    }

    void smallestValue_data()
    {
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<int>("least");
        // fMin starts from 32767, so an empty list gives 32767. A list whose values all lie above
        // it also gives 32767, as the last row shows: {40000, 50000} never beats the start.
        QTest::newRow("empty list") << QVector<double>{} << 32767;
        QTest::newRow("least in the middle") << QVector<double>{3, 1, 2} << 1;
        QTest::newRow("least last") << QVector<double>{9, 8, 4} << 4;
        QTest::newRow("zero") << QVector<double>{5, 0, 7} << 0;
        QTest::newRow("negative") << QVector<double>{2, -4} << -4;
        QTest::newRow("all above the start") << QVector<double>{40000, 50000} << 32767;
    }
    void smallestValue()
    {
        QFETCH(QVector<double>, values);
        QFETCH(int, least);
        QCOMPARE(stdBCal::fMin(values), least);
    }
};

// Builds a main with a QCoreApplication and no GUI, which is enough for the holiday rules.
QTEST_GUILESS_MAIN(TstHolidays)
#include "tst_holidays.moc"
