// Stepping the date on view by a month or a year: the checks of the month, day
// and year texts with their substitutes, the legal-year limits, and applying a
// step to the boxes with the messages the user then sees.
#include "dates/DateStepping.h"
#include "dates/stdBDateOps.h"
#include "shell/stdBGenlCommon.h"
#include "support/TestServices.h"

#include <QtTest>
#include <memory>

using stdBDateOps::kHighYearMsg;
using stdBDateOps::kLowYearMsg;

namespace {

// Line terminator that ends each failed-check message. The "year above the highest" rows use
// `kHighYearMsg` + `kCrLf`, which sets that message apart from the plain limit message returned
// when a step runs into the highest year.
const QString kCrLf = QStringLiteral("\r\n");
// Prompt of the message box that opens during the step when the month text passes its check but
// names no month. The returned message is a separate text, so rows list it under `shownMeanwhile`,
// apart from the message.
const QString kBadMonth = QStringLiteral("Bad month.  Please try again.");

// Everything the user can observe, in order: "stop" for the spin buttons
// stopped, "day=15" for a box written, "show:<prompt>" for a message box.
using EventLog = QStringList;

// Installed as `stdBGenlCommon::gfrmCurrentMain` in `init`. Each `stopSpinners` call adds "stop"
// to the shared log, in order with box writes and message boxes.
class FakeMainForm : public IMainForm {
public:
    explicit FakeMainForm(EventLog &log) : m_log(log) {}
    QString formName() const override { return QStringLiteral("stdFCalMo"); }
    // The only thing logged by this fake. `spinnersStoppedAroundEachMessage` and the "stop" checks
    // rely on it.
    void stopSpinners() override { m_log << QStringLiteral("stop"); }

private:
    EventLog &m_log;
};

// Reading `text` leaves no trace. Only `setText` logs, as "name=text", so the log shows which
// boxes the code under test wrote and in what order.
class FakeTextBox : public stdBDateOps::ITextBox {
public:
    FakeTextBox(QString name, EventLog &log) : m_name(std::move(name)), m_log(log) {}
    QString text() const override { return value; }
    void setText(const QString &t) override
    {
        value = t;
        m_log << m_name + QLatin1Char('=') + t;
    }
    // Public so `fillBoxes` can seed a box without going through `setText`. Seeding therefore
    // never shows up as a write.
    QString value;

private:
    QString m_name;
    EventLog &m_log;
};

// Only the key "de" selects the German facts; any other key, such as "us", gives US English.
platform::LocaleFacts localeNamed(const QString &key)
{
    return key == QLatin1String("de") ? testsupport::FakeLocale::german() : testsupport::FakeLocale::usEnglish();
}

// Each message box came after the spin buttons were stopped (since the box
// before it), and they were stopped once more after the last one.
bool spinnersStoppedAroundEachMessage(const EventLog &log)
{
    // Set by every "stop" and used up by the next "show:". For example, "stop, show:A, stop"
    // passes. "stop, show:A, show:B" fails, because B had no stop since A. "stop, show:A" fails
    // for want of a stop after the last box.
    bool stopped = false;
    bool anyShown = false;
    for (const QString &e : log) {
        if (e == QLatin1String("stop")) {
            stopped = true;
        } else if (e.startsWith(QLatin1String("show:"))) {
            if (!stopped)
                return false;
            stopped = false;
            anyShown = true;
        }
    }
    // A log with no message box passes whatever its stops. Otherwise the last box must be followed
    // by a stop.
    return !anyShown || stopped;
}

} // namespace

// One log is shared by the fake form and the three fake boxes. Each test reads back from it the
// whole order of stops, writes and message boxes.
class TstDateStepping : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::Fixture> fx;
    EventLog log;
    FakeMainForm mainForm{log};
    FakeTextBox monthBox{QStringLiteral("month"), log};
    FakeTextBox dayBox{QStringLiteral("day"), log};
    FakeTextBox yearBox{QStringLiteral("year"), log};

    // Writes the fields directly so that seeding the boxes adds nothing to the log.
    void fillBoxes(const QString &month, const QString &day, const QString &year)
    {
        monthBox.value = month;
        dayBox.value = day;
        yearBox.value = year;
    }
    QStringList boxTexts() const { return {monthBox.value, dayBox.value, yearBox.value}; }
    // Index of the newest log entry with the prefix, or -1 when there is none. Used to order the
    // last message box against the last year write.
    int lastEventStarting(const QString &prefix) const
    {
        for (qsizetype i = log.size() - 1; i >= 0; --i)
            if (log[i].startsWith(prefix))
                return static_cast<int>(i);
        return -1;
    }
    // Names of the boxes in the order `setText` was called, taken from each entry's text before
    // its '='. "day=15" gives "day".
    QStringList boxesWritten() const
    {
        QStringList names;
        for (const QString &e : log)
            if (e.contains(QLatin1Char('=')))
                names << e.section(QLatin1Char('='), 0, 0);
        return names;
    }

private Q_SLOTS:
    void init()
    {
        // A new fixture each run, so clock, locale and message-box records never carry over
        // between rows.
        fx = std::make_unique<testsupport::Fixture>();
        // A today unlike any text in the cases, so a substitute is told apart
        // from a text kept.
        fx->clock.time = QDateTime(QDate(2031, 7, 9), QTime(10, 30, 0));
        log.clear();
        // Routes every message box into the same log as the stops and box writes, tagged "show:"
        // with the prompt just recorded.
        fx->msg.onShow = [this] { log << QStringLiteral("show:") + fx->msg.shown.last().prompt; };
        // Makes the date code's spinner stops reach the fake form and so the log.
        stdBGenlCommon::gfrmCurrentMain = &mainForm;
    }
    void cleanup() { fx.reset(); }

    // ---- one step of the date -------------------------------------------------

    void stepOfTheDate_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QStringList>("texts");    // month, day, year
        QTest::addColumn<QStringList>("newTexts"); // month, day, year
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("shownMeanwhile");

        // Used for rows where no message box opens during the step itself.
        const QStringList none;
        // Builds the month, day and year texts of a row in that order from literals.
        const auto t = [](const char *m, const char *d, const char *y) {
            return QStringList{QString::fromUtf8(m), QString::fromUtf8(d), QString::fromUtf8(y)};
        };

        // Plain steps.
        QTest::newRow("December forward into the next year")
            << "us" << 1 << "m" << t("December", "15", "2004") << t("January", "15", "2005") << "" << none;
        // Stepping back from January also lowers the year: January 2005 becomes December 2004.
        QTest::newRow("January back into the year before")
            << "us" << -1 << "m" << t("January", "15", "2005") << t("December", "15", "2004") << "" << none;
        QTest::newRow("a year forward") << "us" << 1 << "yyyy" << t("March", "15", "2004") << t("March", "15", "2005")
                                        << "" << none;
        QTest::newRow("month name in any case")
            << "us" << 1 << "m" << t("dECEMBER", "15", "2004") << t("January", "15", "2005") << "" << none;
        // A month number is accepted in place of a name, but the result is always written as the
        // locale's month name.
        QTest::newRow("month number") << "us" << 1 << "m" << t("3", "15", "2004") << t("April", "15", "2004") << ""
                                      << none;
        QTest::newRow("month number with a leading zero")
            << "us" << 1 << "m" << t("03", "15", "2004") << t("April", "15", "2004") << "" << none;
        QTest::newRow("German names read and written")
            << "de" << 1 << "m" << t("dezember", "15", "2004") << t("Januar", "15", "2005") << "" << none;
        QTest::newRow("month number under German names")
            << "de" << -1 << "m" << t("3", "15", "2004") << t("Februar", "15", "2004") << "" << none;

        // Day past the end of a month.
        QTest::newRow("31 January into a leap February keeps its last day")
            << "us" << 1 << "m" << t("January", "31", "2004") << t("February", "29", "2004") << "" << none;
        // 2004 is a leap year, so 31 February is 2 days past the 29th, which is 2 March. One month
        // forward from there gives 2 April.
        QTest::newRow("31 February rolls into March before the step")
            << "us" << 1 << "m" << t("February", "31", "2004") << t("April", "2", "2004") << "" << none;
        // 2005 is not a leap year, so 29 February clamps to 28.
        QTest::newRow("29 February a year on is 28 February")
            << "us" << 1 << "yyyy" << t("February", "29", "2004") << t("February", "28", "2005") << "" << none;

        // The legal-year limits.
        QTest::newRow("a year past the highest year stays")
            << "us" << 1 << "yyyy" << t("March", "15", "9997") << t("March", "15", "9997") << kHighYearMsg << none;
        QTest::newRow("a month past December of the highest year stays")
            << "us" << 1 << "m" << t("December", "15", "9997") << t("December", "15", "9997") << kHighYearMsg << none;
        // Only a step past the limit is refused. Stepping back from the highest year works
        // normally.
        QTest::newRow("a month back from December of the highest year")
            << "us" << -1 << "m" << t("December", "15", "9997") << t("November", "15", "9997") << "" << none;
        // 100 is the lowest legal year. A year back from it is not refused outright: the month
        // goes to January and the low message comes back.
        QTest::newRow("a year back from the lowest year goes to its January")
            << "us" << -1 << "yyyy" << t("June", "15", "100") << t("January", "15", "100") << kLowYearMsg << none;
        QTest::newRow("a month back from January of the lowest year stays")
            << "us" << -1 << "m" << t("January", "15", "100") << t("January", "15", "100") << kLowYearMsg << none;
        QTest::newRow("a month forward from the lowest year")
            << "us" << 1 << "m" << t("January", "15", "100") << t("February", "15", "100") << "" << none;
        // The lowest-year rule is applied even on a forward month step. Year 50 is below 100, so
        // the result is January 100 with `kLowYearMsg`.
        QTest::newRow("year below the lowest goes to January of the lowest")
            << "us" << 1 << "m" << t("June", "15", "50") << t("January", "15", "100") << kLowYearMsg << none;
        // "12.7" is read as 12, which is below 100, so it goes the same way as year 50.
        QTest::newRow("only the whole part of a year counts")
            << "us" << 1 << "m" << t("June", "15", "12.7") << t("January", "15", "100") << kLowYearMsg << none;

        // Texts that fail their checks get substitutes, one line each.
        QTest::newRow("letters for the year") << "us" << 1 << "m" << t("March", "15", "abc") << t("March", "15", "2031")
                                              << "Invalid year.  Years must be numeric.\r\n"
                                              << none;
        // Like the letters row above, a failed check returns substitutes instead of a step. The
        // year becomes today's 2031 and March stays March although the direction is forward.
        QTest::newRow("empty year") << "us" << 1 << "m" << t("March", "15", "") << t("March", "15", "2031")
                                    << "Invalid year.  Years must be numeric.\r\n"
                                    << none;
        // A typed year above the limit is replaced by 9997, not stepped. Its message comes from
        // the check, so it ends in CR LF.
        QTest::newRow("year above the highest")
            << "us" << 1 << "m" << t("March", "15", "9998") << t("March", "15", "9997") << kHighYearMsg + kCrLf << none;
        // Letters in the day give day 1, not today's day.
        QTest::newRow("letters for the day") << "us" << 1 << "m" << t("March", "x", "2004") << t("March", "1", "2004")
                                             << "Invalid day.  Days must be numeric.\r\n"
                                             << none;
        // An out-of-range number gives today's day, 9. Letters (row above) give 1 instead.
        QTest::newRow("day 32") << "us" << 1 << "m" << t("March", "32", "2004") << t("March", "9", "2004")
                                << "Invalid day.  Valid days are 1 to 31.\r\n"
                                << none;
        QTest::newRow("day 0") << "us" << 1 << "m" << t("March", "0", "2004") << t("March", "9", "2004")
                               << "Invalid day.  Valid days are 1 to 31.\r\n"
                               << none;
        // Month 13 gives today's month, July.
        QTest::newRow("month number 13") << "us" << 1 << "m" << t("13", "15", "2004") << t("July", "15", "2004")
                                         << "Invalid month.  Valid months are 1 to 12.\r\n"
                                         << none;
        // The substituted month is written in the locale's language: today's July becomes "Juli".
        QTest::newRow("today's month substituted in German")
            << "de" << 1 << "m" << t("0", "15", "2004") << t("Juli", "15", "2004")
            << "Invalid month.  Valid months are 1 to 12.\r\n"
            << none;
        // Messages are joined in a fixed order, day before year. Both substitutes come from their
        // own rules: empty day gives 1, letters for the year give 2031.
        QTest::newRow("day and year not numbers, day first")
            << "us" << 1 << "m" << t("March", "", "abc") << t("March", "1", "2031")
            << "Invalid day.  Days must be numeric.\r\nInvalid year.  Years must be numeric.\r\n"
            << none;
        // Three failures give three lines in the order day, year, month. Day 32 becomes today's 9,
        // "x" becomes 2031 and 13 becomes July.
        QTest::newRow("day, year and month all bad, in that order")
            << "us" << 1 << "m" << t("13", "32", "x") << t("July", "9", "2031")
            << "Invalid day.  Valid days are 1 to 31.\r\nInvalid year.  Years must be numeric.\r\n"
               "Invalid month.  Valid months are 1 to 12.\r\n"
            << none;

        // Texts that pass their checks but name no date keep their texts.
        QTest::newRow("negative year") << "us" << 1 << "m" << t("March", "15", "-5") << t("March", "15", "-5")
                                       << "Invalid year.\r\n"
                                       << none;
        // "Smarch" passes the month check but names no month. Its texts are kept, the `kBadMonth`
        // box opens during the step, and the returned message names the locale's first and last
        // months.
        QTest::newRow("text naming no month")
            << "us" << 1 << "m" << t("Smarch", "15", "2004") << t("Smarch", "15", "2004")
            << "Invalid month.  Valid months are January to December.\r\n"
            << QStringList{kBadMonth};
        // Under German names an English month name fails to read. The returned message names the
        // range in German.
        QTest::newRow("English month name under German names")
            << "de" << 1 << "m" << t("March", "15", "2004") << t("March", "15", "2004")
            << "Invalid month.  Valid months are Januar to Dezember.\r\n"
            << QStringList{kBadMonth};
    }
    void stepOfTheDate()
    {
        QFETCH(QString, locale);
        QFETCH(int, direction);
        QFETCH(QString, interval);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, newTexts);
        QFETCH(QString, message);
        QFETCH(QStringList, shownMeanwhile);
        // Set before the call because month names are both read and written through the locale.
        fx->locale.f = localeNamed(locale);

        QString newMonth, newDay, newYear;
        const QString got =
            stdBDateOps::fIncrOrDecrDate(direction, interval, texts[0], texts[1], texts[2], newMonth, newDay, newYear);
        // An empty result means a plain step; any text is what the caller would show.
        QCOMPARE(got, message);
        QCOMPARE((QStringList{newMonth, newDay, newYear}), newTexts);
        // Only boxes opened by the step itself; the returned message is not shown here.
        QCOMPARE(fx->msg.prompts(), shownMeanwhile);
        // A plain step leaves the spin buttons repeating; any message stops them.
        QCOMPARE(log.contains(QStringLiteral("stop")), !message.isEmpty());
        // Every box opened during the step, and any message to come, must have the spinners
        // stopped around it.
        QVERIFY(spinnersStoppedAroundEachMessage(log));
    }

    // ---- applying a step to the boxes -------------------------------------------

    void stepAppliedToBoxes_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QStringList>("texts");    // month, day, year
        QTest::addColumn<QStringList>("boxTexts"); // month, day, year afterwards
        QTest::addColumn<bool>("stepped");
        QTest::addColumn<QStringList>("prompts");

        // Only a plain step returns true and shows nothing.
        QTest::newRow("plain step") << 1 << "m" << QStringList{"December", "15", "2004"}
                                    << QStringList{"January", "15", "2005"} << true << QStringList{};
        // The boxes take the January-100 result even though the call reports no step.
        QTest::newRow("below the lowest year")
            << 1 << "m" << QStringList{"June", "15", "50"} << QStringList{"January", "15", "100"} << false
            << QStringList{kLowYearMsg};
        QTest::newRow("past the highest year")
            << 1 << "yyyy" << QStringList{"March", "15", "9997"} << QStringList{"March", "15", "9997"} << false
            << QStringList{kHighYearMsg};
        // A typed year above the limit shows its check message unchanged, including the trailing
        // CR LF.
        QTest::newRow("typed year above the highest, shown as it came")
            << 1 << "m" << QStringList{"March", "15", "9998"} << QStringList{"March", "15", "9997"} << false
            << QStringList{kHighYearMsg + kCrLf};
        // Several failed checks share one message box. Direction -1 has no effect because
        // substitutes replace the step.
        QTest::newRow("two bad texts in one message box")
            << -1 << "m" << QStringList{"March", "x", "abc"} << QStringList{"March", "1", "2031"} << false
            << QStringList{"Invalid day.  Days must be numeric.\r\nInvalid year.  Years must be numeric.\r\n"};
        // The box opened during the step comes first; then the returned message is shown in a
        // second box.
        QTest::newRow("text naming no month: both messages in turn")
            << 1 << "m" << QStringList{"Smarch", "15", "2004"} << QStringList{"Smarch", "15", "2004"} << false
            << QStringList{kBadMonth, "Invalid month.  Valid months are January to December.\r\n"};
    }
    void stepAppliedToBoxes()
    {
        QFETCH(int, direction);
        QFETCH(QString, interval);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, boxTexts);
        QFETCH(bool, stepped);
        QFETCH(QStringList, prompts);
        fillBoxes(texts[0], texts[1], texts[2]);

        // The result tells whether a step was taken. Any message, limit or substitute, makes it
        // false.
        QCOMPARE(stdBDateOps::fChangeDate(direction, interval, monthBox, dayBox, yearBox), stepped);
        QCOMPARE(this->boxTexts(), boxTexts);
        // All three boxes are written every time, even when their texts do not change, and always
        // in the order day, month, year.
        QCOMPARE(boxesWritten(), (QStringList{"day", "month", "year"}));
        QCOMPARE(fx->msg.prompts(), prompts);
        for (const auto &m : fx->msg.shown) {
            // Every message box, whatever its prompt, uses the same buttons value and the
            // program's title.
            QCOMPARE(m.buttons, 48);
            QCOMPARE(m.title, QStringLiteral("Dayvane"));
        }
        // The spinners are stopped exactly when the step fails.
        QCOMPARE(log.contains(QStringLiteral("stop")), !stepped);
        // On failure the whole event log is printed, one event per " | " segment.
        QVERIFY2(spinnersStoppedAroundEachMessage(log), qPrintable(log.join(QLatin1String(" | "))));
        // The boxes already hold what the step's message is about when it shows.
        if (!prompts.isEmpty())
            QVERIFY(lastEventStarting(QStringLiteral("show:")) > lastEventStarting(QStringLiteral("year=")));
    }

    // A spin button repeating while a limit message is open steps again into
    // the same limit; the message is not stacked a second time.
    void limitMessageShownOnceWhileOpen_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message");
        // Month back from January of year 100, which runs into the lowest limit.
        QTest::newRow("lowest year") << -1 << "m" << QStringList{"January", "15", "100"} << kLowYearMsg;
        // Month forward from December of year 9997, which runs into the highest limit.
        QTest::newRow("highest year") << 1 << "m" << QStringList{"December", "15", "9997"} << kHighYearMsg;
    }
    void limitMessageShownOnceWhileOpen()
    {
        QFETCH(int, direction);
        QFETCH(QString, interval);
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        fillBoxes(texts[0], texts[1], texts[2]);

        // Counts message boxes opened, so that only the first one re-enters the step.
        int reentries = 0;
        bool innerStepped = true;
        // This replaces the logging hook from `init`, so the log is not checked in this test.
        // While the first limit box is open, the step is called again as a repeating spin button
        // would call it.
        fx->msg.onShow = [&] {
            if (reentries++ == 0)
                innerStepped = stdBDateOps::fChangeDate(direction, interval, monthBox, dayBox, yearBox);
        };
        QVERIFY(!stdBDateOps::fChangeDate(direction, interval, monthBox, dayBox, yearBox));
        // The inner call also reports no step, even though it shows nothing.
        QVERIFY(!innerStepped);
        // Exactly one prompt: the inner call ran into the same limit while its box was open and
        // did not show it again.
        QCOMPARE(fx->msg.prompts(), QStringList{message});
        // At the limit neither call changes the texts the boxes hold.
        QCOMPARE(boxTexts(), texts);

        // Once closed, the next step to the limit shows it again.
        QVERIFY(!stdBDateOps::fChangeDate(direction, interval, monthBox, dayBox, yearBox));
        // With the first box closed, the same limit shows its message a second time.
        QCOMPARE(fx->msg.prompts(), (QStringList{message, message}));
        // Both open-message flags are down once every call has returned.
        QVERIFY(!stdBDateOps::gbLowYrMsgOpen);
        QVERIFY(!stdBDateOps::gbHighYrMsgOpen);
    }
};

// Runs the test class without a GUI application.
QTEST_GUILESS_MAIN(TstDateStepping)
#include "tst_datestepping.moc"
