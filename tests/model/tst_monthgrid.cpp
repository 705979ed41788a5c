// Building a month into the month window and the print layout: which cells
// hold which days, the year limits, today's colour, memos over holidays, the
// weekday letters, the banner, and a month the program cannot name.
#include "dates/stdBDateOps.h"
#include "document/EventRecord.h"
#include "model/stdBCal.h"
#include "printing/stdFCalPrt.h"
#include "settings/stdBOptions.h"
#include "shell/stdBGenlCommon.h"
#include "support/TestServices.h"

#include <QtTest>
#include <memory>

using testsupport::FakeLocale;

namespace {

// A text the build never writes: captions are " d" or empty. A cell that still holds it was never
// touched by the build.
const QString kUntouched = QStringLiteral("<untouched>");

// The month window as the build sees it; every cell starts out marked as
// untouched so that a build that should change nothing can be told apart.
class FakeMonthWindow : public IMonthView {
public:
    // One window cell as the build left it. background is empty for no colour, and backgroundCalls
    // tells a cell cleared with an empty colour from one never coloured at all. date stays -1
    // until setCellDate runs.
    struct Cell {
        QString caption = kUntouched;
        QString text = kUntouched;
        bool visible = true;
        std::optional<qint32> background;
        int backgroundCalls = 0;
        int date = -1;
    };
    // Untouched differs from Hidden, so a build that neither showed nor hid the banner can be told
    // apart from one that hid it.
    enum class Banner { Untouched, Shown, Hidden };

    QString moText() const override { return mo; }
    void setMoText(const QString &text) override { mo = text; }
    QString yrText() const override { return yr; }
    void setYrText(const QString &text) override { yr = text; }
    // std::array::at throws for an index past the 38 cells, so a write outside the grid fails the
    // test and does not corrupt memory.
    void setCellCaption(int c, const QString &caption) override { cells.at(c).caption = caption; }
    void setCellText(int c, const QString &text) override
    {
        cells.at(c).text = text;
        // Every text write is counted, which lets refreshTodayMovesTheColour prove that
        // RefreshToday changes colours only.
        ++textWrites;
    }
    void setCellVisible(int c, bool visible) override { cells.at(c).visible = visible; }
    void setCellBackground(int c, std::optional<qint32> rgb) override
    {
        cells.at(c).background = rgb;
        ++cells.at(c).backgroundCalls;
    }
    void setCellDate(int c, int day) override { cells.at(c).date = day; }
    void setWeekdayHeading(int, const QString &) override {}
    // Records where and what the banner shows, for bannerBelongsToOneMonth to check.
    void showBanner(double l, double t, const QString &text) override
    {
        banner = Banner::Shown;
        bannerLeft = l;
        bannerTop = t;
        bannerText = text;
    }
    void hideBanner() override { banner = Banner::Hidden; }

    // The cells carrying today's colour.
    QList<int> colouredCells() const
    {
        QList<int> out;
        for (int c = 1; c <= stdBCal::kCellCount; ++c)
            if (cells.at(c).background.has_value())
                out << c;
        return out;
    }

    QString mo, yr;
    std::array<Cell, 38> cells{};
    int textWrites = 0;
    Banner banner = Banner::Untouched;
    double bannerLeft = 0, bannerTop = 0;
    QString bannerText;
};

// The main form of the build. stops counts stopSpinners calls, so the year tests can see whether
// an out-of-range year stopped the spinners.
class FakeMainForm : public IMainForm {
public:
    QString formName() const override { return QStringLiteral("stdFCalMo"); }
    void stopSpinners() override { ++stops; }
    int stops = 0;
};

// Any key other than "gb" or "de", "us" included, gets US English, whose week starts on Sunday.
platform::LocaleFacts localeNamed(const QString &key)
{
    if (key == QLatin1String("gb"))
        return FakeLocale::british();
    if (key == QLatin1String("de"))
        return FakeLocale::german();
    return FakeLocale::usEnglish();
}

// The serial day number the build puts in setCellDate and that EventDate holds: the day count from
// 30 December 1899. So 31 December 1899 is 1 and 1 January 1900 is 2, and year 100 gives a
// negative number.
int dayOf(int y, int m, int d) { return static_cast<int>(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); }

// An event with only its kind, date and text set; other fields keep their defaults.
EventRecord entry(const QString &kind, double date, const QString &text)
{
    EventRecord e;
    e.Kind = kind;
    e.EventDate = date;
    e.Text = text;
    return e;
}

// gaEvents always starts with a "NumEvents" header whose text carries the count. The
// holidaysAndMemosSwitches rows show that a header of "0" or "" leaves a saved memo unshown.
void setEvents(const QVector<EventRecord> &entries, const QString &header)
{
    stdBAlarmOrCal::gaEvents = {entry(QStringLiteral("NumEvents"), 0, header)};
    stdBAlarmOrCal::gaEvents += entries;
}

// The usual header, which counts every entry given.
void setEvents(const QVector<EventRecord> &entries) { setEvents(entries, QString::number(entries.size())); }

} // namespace

class TstMonthGrid : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::Fixture> fx;
    std::unique_ptr<FakeMonthWindow> win;
    std::unique_ptr<stdFCalPrt> prt;
    FakeMainForm mainForm;

    // MakeCalMo takes only the month, so the year is written into the window's year box first and
    // the build reads it from there. The out-of-range rows show the build writing a corrected year
    // back into that box.
    void build(int month, const QString &year)
    {
        win->yr = year;
        stdBCal::MakeCalMo(month);
    }
    // The cell of a day of the month last built.
    static int cellOf(int day) { return stdBCal::gnFirstCell + day - 1; }

    // The build gave up before touching the grid: the window cells still hold the sentinel and
    // have no background call, and the print cells are as empty and hidden as a new stdFCalPrt has
    // them.
    void checkNothingBuilt()
    {
        for (int c = 1; c <= stdBCal::kCellCount; ++c) {
            QCOMPARE(win->cells[c].caption, kUntouched);
            QCOMPARE(win->cells[c].text, kUntouched);
            QCOMPARE(win->cells[c].backgroundCalls, 0);
            QCOMPARE(prt->cell(c).caption, QString());
            QCOMPARE(prt->cell(c).visible, false);
        }
    }

private Q_SLOTS:
    // Each row gets a new Fixture, window and print layout. setViews points the build at them, and
    // the fake main form becomes current with its stop count at zero.
    void init()
    {
        fx = std::make_unique<testsupport::Fixture>();
        win = std::make_unique<FakeMonthWindow>();
        prt = std::make_unique<stdFCalPrt>();
        stdBCal::setViews(win.get(), prt.get());
        mainForm.stops = 0;
        stdBGenlCommon::gfrmCurrentMain = &mainForm;
    }
    void cleanup()
    {
        // The fixture goes first, then the print layout and the window.
        fx.reset();
        prt.reset();
        win.reset();
    }

    // ---- cells ------------------------------------------------------------

    void cellsOfTheMonth_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("firstCell");
        QTest::addColumn<int>("days");
        // firstCell is the column of the 1st, counted from the locale's first weekday. March 2025
        // starts on a Saturday, the 7th day of a Sunday-first week. March 2024 starts on a Friday,
        // the 5th of a Monday-first week. February 1900 has 28 days because a century year is not
        // a leap year unless it divides by 400, as 2000 does.
        QTest::newRow("Sunday-first, month starting Sunday") << "us" << 9 << 2024 << 1 << 30;
        QTest::newRow("Sunday-first, 31 days starting Saturday") << "us" << 3 << 2025 << 7 << 31;
        QTest::newRow("Monday-first, month starting Monday") << "gb" << 1 << 2024 << 1 << 31;
        QTest::newRow("Monday-first, 31 days starting Sunday") << "gb" << 12 << 2024 << 7 << 31;
        QTest::newRow("Monday-first, German names") << "de" << 3 << 2024 << 5 << 31;
        QTest::newRow("February 2024, leap year") << "us" << 2 << 2024 << 5 << 29;
        QTest::newRow("February 1900, century") << "us" << 2 << 1900 << 5 << 28;
        QTest::newRow("February 2000, fourth century") << "us" << 2 << 2000 << 3 << 29;
        QTest::newRow("January of year 100") << "us" << 1 << 100 << 6 << 31;
        QTest::newRow("December of year 9997") << "gb" << 12 << 9997 << 1 << 31;
    }
    void cellsOfTheMonth()
    {
        QFETCH(QString, locale);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, firstCell);
        QFETCH(int, days);
        fx->locale.f = localeNamed(locale);
        build(month, QString::number(year));

        QCOMPARE(stdBCal::gnFirstCell, firstCell);
        QCOMPARE(stdBCal::gnDaysInMonth, days);
        const QString name = fx->locale.f.monthLong[month];
        QCOMPARE(win->mo, name);
        QCOMPARE(prt->moText(), name);
        QCOMPARE(win->yr, QString::number(year));
        QCOMPARE(prt->yrText(), QString::number(year));
        // The day of cell c is c - firstCell + 1. With firstCell 7, cell 7 is day 1 with caption "
        // 1", and cell 6 is day 0: empty, hidden and dated 0. The print layout must mirror the
        // window cell for cell, text included.
        for (int c = 1; c <= stdBCal::kCellCount; ++c) {
            const int d = c - firstCell + 1;
            const bool inUse = d >= 1 && d <= days;
            const QString caption = inUse ? QStringLiteral(" %1").arg(d) : QString();
            QCOMPARE(win->cells[c].caption, caption);
            QCOMPARE(prt->cell(c).caption, caption);
            QCOMPARE(win->cells[c].visible, inUse);
            QCOMPARE(prt->cell(c).visible, inUse);
            QCOMPARE(win->cells[c].date, inUse ? dayOf(year, month, d) : 0);
            if (inUse)
                QCOMPARE(prt->cell(c).text, win->cells[c].text);
        }
        // A legal year raises no message.
        QVERIFY(fx->msg.shown.isEmpty());
    }

    // A build over a longer month leaves no stale day in a cell now unused.
    void shorterMonthAfterLongerHidesCells()
    {
        build(3, QStringLiteral("2025")); // cells 7..37
        build(2, QStringLiteral("2026")); // starts Sunday: cells 1..28
        QCOMPARE(stdBCal::gnFirstCell, 1);
        // February 2026 fills cells 1 to 28, so every cell from 29 on, used in March 2025, must be
        // emptied and hidden in both views.
        for (int c = 29; c <= stdBCal::kCellCount; ++c) {
            QCOMPARE(win->cells[c].caption, QString());
            QCOMPARE(win->cells[c].visible, false);
            QCOMPARE(prt->cell(c).caption, QString());
            QCOMPARE(prt->cell(c).visible, false);
        }
    }

    // ---- the year box -----------------------------------------------------

    void shortYearBuildsNothing_data()
    {
        QTest::addColumn<QString>("year");
        // A year box of fewer than three characters makes the build stop silently: the month name
        // is still written, but the grid is untouched, no message is shown and the spinners are
        // not stopped. Even "99", below the lowest year, takes this path.
        QTest::newRow("two digits") << "12";
        QTest::newRow("two digits below the lowest year") << "99";
        QTest::newRow("empty") << "";
    }
    void shortYearBuildsNothing()
    {
        QFETCH(QString, year);
        build(3, year);
        QCOMPARE(win->mo, QStringLiteral("March"));
        QCOMPARE(prt->moText(), QStringLiteral("March"));
        QCOMPARE(win->yr, year);
        checkNothingBuilt();
        QVERIFY(fx->msg.shown.isEmpty());
        QCOMPARE(mainForm.stops, 0);
    }

    void yearOutsideTheLegalYears_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("holidayDay");
        QTest::addColumn<QString>("holiday");
        // Three or more characters that are not a legal year are corrected to the nearest limit,
        // with a message: "099" and "abc" both become 100, and "9998" becomes 9997.
        QTest::newRow("year 99 written with three digits") << 1 << "099"
                                                           << "100" << stdBDateOps::kLowYearMsg << 1 << "New Years Day";
        QTest::newRow("not a number") << 1 << "abc"
                                      << "100" << stdBDateOps::kLowYearMsg << 1 << "New Years Day";
        QTest::newRow("year 9998") << 12 << "9998"
                                   << "9997" << stdBDateOps::kHighYearMsg << 25 << "Christmas";
    }
    void yearOutsideTheLegalYears()
    {
        QFETCH(int, month);
        QFETCH(QString, typed);
        QFETCH(QString, year);
        QFETCH(QString, message);
        QFETCH(int, holidayDay);
        QFETCH(QString, holiday);
        build(month, typed);
        // One message with the button code the row expects, one spinner stop, and the corrected
        // year in both views. The month is then built for that year, so its first holiday and its
        // day serials are those of the corrected year.
        QCOMPARE(fx->msg.prompts(), QStringList{message});
        QCOMPARE(fx->msg.shown[0].buttons, 48);
        QCOMPARE(mainForm.stops, 1);
        QCOMPARE(win->yr, year);
        QCOMPARE(prt->yrText(), year);
        QCOMPARE(stdBCal::gnDaysInMonth, 31);
        QCOMPARE(win->cells[cellOf(holidayDay)].text, holiday);
        QCOMPARE(win->cells[cellOf(1)].date, dayOf(year.toInt(), month, 1));
    }

    // The message box lets a spinner tick start another build while the year
    // message is still open; that build must not stack a second message.
    void yearMessageIsShownOnceWhileOpen()
    {
        bool nested = false;
        // onShow runs while the message is open and starts a second build on the same bad year
        // box, as a spinner tick could. Only one prompt may result.
        fx->msg.onShow = [&] {
            if (!nested) {
                nested = true;
                stdBCal::MakeCalMo(1);
            }
        };
        build(1, QStringLiteral("099"));
        QCOMPARE(fx->msg.prompts(), QStringList{stdBDateOps::kLowYearMsg});
        QCOMPARE(win->yr, QStringLiteral("100"));

        // Closed again: the next bad year gets its message.
        fx->msg.onShow = nullptr;
        build(1, QStringLiteral("050"));
        QCOMPARE(fx->msg.shown.size(), 2);
    }

    // ---- today ------------------------------------------------------------

    void todaysCellIsColoured_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<qint32>("colour");
        QTest::addColumn<int>("todayDay"); // 0: today is not in the month
        // The clock stands at 15 March 2024, 10:30.
        QTest::newRow("today's month") << 3 << 2024 << qint32(65535) << 15;
        // The colour is taken from stdBOptions::gnTodayColor unchanged, whatever its value.
        QTest::newRow("today's month, colour from the options") << 3 << 2024 << qint32(0xFF8040) << 15;
        QTest::newRow("another month") << 4 << 2024 << qint32(65535) << 0;
        QTest::newRow("same month of another year") << 3 << 2023 << qint32(65535) << 0;
    }
    void todaysCellIsColoured()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(qint32, colour);
        QFETCH(int, todayDay);
        stdBOptions::gnTodayColor = colour;
        build(month, QString::number(year));
        // Every day cell gets at least one background call, so a colour from an earlier build
        // cannot survive. Only today's cell, if it is in the month, carries the colour; all others
        // have none.
        for (int d = 1; d <= stdBCal::gnDaysInMonth; ++d) {
            const auto &cell = win->cells[cellOf(d)];
            QVERIFY(cell.backgroundCalls > 0);
            QCOMPARE(cell.background, d == todayDay ? std::optional<qint32>(colour) : std::nullopt);
        }
    }

    // Building May after March must clear the colour on the 15th, even though the two months start
    // in different cells.
    void rebuildOfAnotherMonthClearsTodaysColour()
    {
        build(3, QStringLiteral("2024"));
        QCOMPARE(win->colouredCells(), QList<int>{cellOf(15)});
        build(5, QStringLiteral("2024"));
        QCOMPARE(win->colouredCells(), QList<int>{});
    }

    // RefreshToday moves the colour when the clock passes midnight: to the 16th at 00:00:01, and
    // off the grid on 1 April, which is not the month shown. It writes no cell text and leaves the
    // captions as they were.
    void refreshTodayMovesTheColour()
    {
        build(3, QStringLiteral("2024"));
        const int writes = win->textWrites;
        QCOMPARE(win->colouredCells(), QList<int>{cellOf(15)});

        fx->clock.time = QDateTime(QDate(2024, 3, 16), QTime(0, 0, 1));
        stdBCal::RefreshToday();
        QCOMPARE(win->colouredCells(), QList<int>{cellOf(16)});
        QCOMPARE(win->cells[cellOf(16)].background, std::optional<qint32>(stdBOptions::gnTodayColor));

        fx->clock.time = QDateTime(QDate(2024, 4, 1), QTime(7, 0));
        stdBCal::RefreshToday();
        QCOMPARE(win->colouredCells(), QList<int>{});

        QCOMPARE(win->textWrites, writes);
        QCOMPARE(win->cells[cellOf(16)].caption, QStringLiteral(" 16"));
    }

    // With April shown while the clock is still in March, RefreshToday colours 1 April once the
    // clock reaches it, without a rebuild.
    void refreshTodayColoursTheShownMonthWhenTodayArrives()
    {
        build(4, QStringLiteral("2024"));
        QCOMPARE(win->colouredCells(), QList<int>{});
        fx->clock.time = QDateTime(QDate(2024, 4, 1), QTime(0, 0));
        stdBCal::RefreshToday();
        QCOMPARE(win->colouredCells(), QList<int>{cellOf(1)});
    }

    // ---- memos ------------------------------------------------------------

    void memosFillTheirDays()
    {
        // Only entries of kind "Memo", exactly that case, whose date is a whole day of December
        // 2024 and whose text is not empty, may show. Of the two memos on the 3rd, the later one's
        // text is expected. The date with a half day added does not count as the 10th. The memo on
        // the 25th replaces the Christmas holiday text. November, January and the next December
        // stay out.
        setEvents({
            entry("Memo", dayOf(2024, 12, 25), "Family dinner"),
            entry("Memo", dayOf(2024, 12, 3), "Dentist"),
            entry("Memo", dayOf(2024, 12, 3), "Dentist moved to 4 pm"),
            entry("Memo", dayOf(2024, 12, 10) + 0.5, "Has a time of day"),
            entry("Memo", dayOf(2024, 12, 11), ""),
            entry("Alarm", dayOf(2024, 12, 12), "Wake up"),
            entry("memo", dayOf(2024, 12, 13), "Kind in lower case"),
            entry("Memo", dayOf(2024, 11, 30), "Last of November"),
            entry("Memo", dayOf(2025, 1, 1), "First of January"),
            entry("Memo", dayOf(2025, 12, 31), "Same month next year"),
            entry("Memo", dayOf(2024, 12, 31), "New Year's Eve"),
        });
        build(12, QStringLiteral("2024"));

        QStringList filled;
        for (int d = 1; d <= stdBCal::gnDaysInMonth; ++d) {
            const QString text = win->cells[cellOf(d)].text;
            // The print layout must show the same text as the window in every day cell.
            QCOMPARE(prt->cell(cellOf(d)).text, text);
            if (!text.isEmpty())
                filled << QStringLiteral("%1=%2").arg(d).arg(text);
        }
        QCOMPARE(filled, QStringList({"3=Dentist moved to 4 pm", "25=Family dinner", "31=New Year's Eve"}));
    }

    // The holiday and memo switches act on their own. A header count of "0" or empty hides the
    // Dentist memo even with memos switched on, while Christmas still shows.
    void holidaysAndMemosSwitches_data()
    {
        QTest::addColumn<bool>("holidays");
        QTest::addColumn<bool>("memos");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("third");
        QTest::addColumn<QString>("christmas");
        QTest::newRow("both shown") << true << true << "1"
                                    << "Dentist"
                                    << "Christmas";
        QTest::newRow("memos off") << true << false << "1"
                                   << ""
                                   << "Christmas";
        QTest::newRow("holidays off") << false << true << "1"
                                      << "Dentist"
                                      << "";
        QTest::newRow("both off") << false << false << "1"
                                  << ""
                                  << "";
        QTest::newRow("header counts no memo") << true << true << "0"
                                               << ""
                                               << "Christmas";
        QTest::newRow("header count empty") << true << true << ""
                                            << ""
                                            << "Christmas";
    }
    void holidaysAndMemosSwitches()
    {
        QFETCH(bool, holidays);
        QFETCH(bool, memos);
        QFETCH(QString, header);
        QFETCH(QString, third);
        QFETCH(QString, christmas);
        stdBOptions::gbShowStdHolidays = holidays;
        stdBOptions::gbShowSavedMemos = memos;
        setEvents({entry("Memo", dayOf(2024, 12, 3), "Dentist")}, header);
        build(12, QStringLiteral("2024"));
        QCOMPARE(win->cells[cellOf(3)].text, third);
        QCOMPARE(win->cells[cellOf(25)].text, christmas);
    }

    // Texts of the previous month do not linger when the new one has none.
    void rebuildClearsDayTexts()
    {
        setEvents({entry("Memo", dayOf(2024, 12, 3), "Dentist")});
        build(12, QStringLiteral("2024"));
        QCOMPARE(win->cells[cellOf(3)].text, QStringLiteral("Dentist"));
        build(8, QStringLiteral("2024"));
        for (int d = 1; d <= stdBCal::gnDaysInMonth; ++d) {
            QCOMPARE(win->cells[cellOf(d)].text, QString());
            QCOMPARE(prt->cell(cellOf(d)).text, QString());
        }
    }

    // ---- a month the program cannot name ------------------------------------

    void badMonthEndsTheProgram_data()
    {
        QTest::addColumn<int>("month");
        QTest::newRow("month 0") << 0;
        QTest::newRow("month 14") << 14;
        QTest::newRow("negative month") << -1;
    }
    void badMonthEndsTheProgram()
    {
        QFETCH(int, month);
        // Months 0, 14 and -1 raise the "Bad month" message with button code 16, call endProcess
        // on the shell and set gbExiting, all before any cell is written.
        build(month, QStringLiteral("2024"));
        QCOMPARE(fx->msg.prompts(),
                 QStringList{QStringLiteral("Bad month.  Please ensure that this language and it's underlying "
                                            "fonts\r\nare properly installed on this system.  Exiting program.")});
        QCOMPARE(fx->msg.shown[0].buttons, 16);
        QVERIFY(fx->shell.calls.contains(QStringLiteral("endProcess")));
        QVERIFY(stdBGenlCommon::gbExiting);
        checkNothingBuilt();
    }

    // ---- weekday letters --------------------------------------------------

    void weekdayLetters_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("letters");
        QTest::newRow("Sunday-first") << "us"
                                      << "SMTWTFS";
        QTest::newRow("Monday-first") << "gb"
                                      << "MTWTFSS";
        QTest::newRow("Monday-first, German") << "de"
                                              << "MDMDFSS";
    }
    void weekdayLetters()
    {
        QFETCH(QString, locale);
        QFETCH(QString, letters);
        fx->locale.f = localeNamed(locale);
        QString got;
        // k is the column position from 1 to 7 in the locale's week order, so a Monday-first
        // locale starts with M, and German gives the first letters of its own day names.
        for (int k = 1; k <= 7; ++k)
            got += stdBCal::fGetDayOfWkChar(k);
        QCOMPARE(got, letters);
        QVERIFY(fx->msg.shown.isEmpty());
    }

    // ---- the banner -------------------------------------------------------

    void bannerBelongsToOneMonth_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("mo");
        QTest::addColumn<QString>("yr");
        QTest::addColumn<bool>("shown");
        // The banner shows only when Banner/View is "1" and Banner/Mo and Banner/Yr match the
        // month built, 3 and 2024. In every other row the build must call hideBanner, not leave
        // the banner untouched.
        QTest::newRow("banner of the month shown") << "1"
                                                   << "3"
                                                   << "2024" << true;
        QTest::newRow("banner switched off") << "0"
                                             << "3"
                                             << "2024" << false;
        QTest::newRow("banner of another month") << "1"
                                                 << "4"
                                                 << "2024" << false;
        QTest::newRow("banner of another year") << "1"
                                                << "3"
                                                << "2025" << false;
        QTest::newRow("no banner saved") << ""
                                         << ""
                                         << "" << false;
    }
    void bannerBelongsToOneMonth()
    {
        QFETCH(QString, view);
        QFETCH(QString, mo);
        QFETCH(QString, yr);
        QFETCH(bool, shown);
        auto &values = fx->settings.values;
        if (!view.isEmpty()) {
            values[QStringLiteral("Banner/View")] = view;
            values[QStringLiteral("Banner/Mo")] = mo;
            values[QStringLiteral("Banner/Yr")] = yr;
            // Left and Top are saved as text and must reach showBanner as the numbers 1440 and
            // 720.
            values[QStringLiteral("Banner/Left")] = QStringLiteral("1440");
            values[QStringLiteral("Banner/Top")] = QStringLiteral("720");
            values[QStringLiteral("Banner/Text")] = QStringLiteral("Spring sale");
        }
        build(3, QStringLiteral("2024"));
        QCOMPARE(win->banner, shown ? FakeMonthWindow::Banner::Shown : FakeMonthWindow::Banner::Hidden);
        if (shown) {
            QCOMPARE(win->bannerLeft, 1440.0);
            QCOMPARE(win->bannerTop, 720.0);
            QCOMPARE(win->bannerText, QStringLiteral("Spring sale"));
        }
    }
};

// Builds a main with a QCoreApplication and no GUI; the fake views stand in for every window.
QTEST_GUILESS_MAIN(TstMonthGrid)
#include "tst_monthgrid.moc"
