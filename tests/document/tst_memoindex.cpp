// The memos of the event list by their day: every answer of the index is the
// one a walk down the list gives (a day's memo records in list order, the
// first being the one a store replaces), whatever changed the list: a read,
// stores, removals, "Clear all memos", New, or a record changed in place.
#include "dates/DateValue.h"
#include "document/CalFile.h"
#include "document/IDocumentWindow.h"
#include "document/stdBAlarmOrCal.h"
#include "support/CalendarRecords.h"
#include "support/TestServices.h"

#include <QtTest>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>

using namespace stdBAlarmOrCal;
using testsupport::calendar;
using testsupport::describe;
using testsupport::header;
using testsupport::memo;
using testsupport::record;

namespace {

class QuietDocWindow : public IDocumentWindow {
public:
    void setCaption(const QString &) override {}
    QString recentCaption(int) const override { return {}; }
    void setRecentCaption(int, const QString &) override {}
    bool recentVisible(int) const override { return true; }
    void showRecentItem(int) override {}
    void showRecentSeparator() override {}
    void goToCurrentMonth() override {}
    void rebuildMonth() override {}
    void verifySaveMemo() override {}
};

const int kMar15 = 45366; // 15 March 2024

// What the index must answer for `day`: the records that are memos of that
// day, walking the list from the top.
QVector<int> walk(const EventList &list, int day)
{
    QVector<int> out;
    for (int k = 1; k < list.size(); ++k) {
        const EventRecord &e = list.at(k);
        if (e.Kind == QLatin1String("Memo") && dates::isLegalDateValue(e.EventDate) &&
            dates::dayOfValue(e.EventDate) == day)
            out << k;
    }
    return out;
}

// What the index answers, in list order. A first record other than the
// earliest shows as -1 before them; records that run on past the list's size
// (a ring that lost its way) stop one past it.
QVector<int> indexed(const EventList &list, int day)
{
    QVector<int> out;
    try {
        list.forEachMemo(day, [&](int k) {
            out << k;
            if (out.size() > list.size())
                throw std::length_error("endless");
        });
    } catch (const std::length_error &) {
    }
    if (!out.isEmpty() && out.first() != list.firstMemo(day))
        out.prepend(-1);
    return out;
}

QVector<int> span(int from, int to)
{
    QVector<int> days;
    for (int d = from; d <= to; ++d)
        days << d;
    return days;
}

// Empty when the index answers as the walk does for every day of the list's
// records and every one of `days`; else the first day it does not.
QString mismatch(const EventList &list, QVector<int> days)
{
    for (const EventRecord &e : list)
        if (dates::isLegalDateValue(e.EventDate))
            days << dates::dayOfValue(e.EventDate);
    for (int d : days) {
        const QVector<int> want = walk(list, d), got = indexed(list, d);
        if (want != got) {
            QStringList w, g;
            for (int k : want)
                w << QString::number(k);
            for (int k : got)
                g << QString::number(k);
            return QStringLiteral("day %1: the walk finds [%2], the index [%3]").arg(d).arg(w.join(','), g.join(','));
        }
    }
    return {};
}

#define CHECK_INDEX(list, from, to)                                                                                    \
    do {                                                                                                               \
        const QString why = mismatch(list, span(from, to));                                                            \
        QVERIFY2(why.isEmpty(), qPrintable(why));                                                                      \
    } while (false)

} // namespace

class TestMemoIndex : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::Fixture> fx;
    std::unique_ptr<QuietDocWindow> win;

    QString doc(const QString &name) const { return fx->paths.documentsFolder() + QLatin1Char('/') + name; }

    // `events` on disk and open.
    void openCalendar(const QVector<EventRecord> &events)
    {
        const QString path = doc(QStringLiteral("mine.cal"));
        calfile::writeFileSafely(path, calfile::serialize(events));
        QCOMPARE(ReadEventFile(path), ReadResult::Read);
        UpdateRecentFileList(path);
    }

private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<testsupport::Fixture>();
        QVERIFY(fx->dir.isValid());
        win = std::make_unique<QuietDocWindow>();
        gDocWindow = win.get();
    }
    void cleanup()
    {
        fx.reset();
        win.reset();
    }

    // Memos stored one after another into a calendar read from its file; the
    // list after them is what the walk made of it, and the index agrees.
    void storesFindTheRecordTheWalkFound_data()
    {
        QTest::addColumn<QVector<EventRecord>>("file");
        QTest::addColumn<QVector<EventRecord>>("stores");
        QTest::addColumn<QStringList>("after");

        const auto dentist = memo(kMar15, QStringLiteral("Dentist"));
        const auto dentistToo = memo(kMar15, QStringLiteral("Dentist again"));
        const auto lunch = memo(kMar15 + 1, QStringLiteral("Lunch"));
        const auto gym = memo(kMar15 + 2, QStringLiteral("Gym"));
        const auto erase = [](int day) { return memo(day, QString()); };

        QTest::newRow("two memos of a day: the first is replaced")
            << calendar({dentist, lunch, dentistToo}) << QVector<EventRecord>{memo(kMar15, "At 9")}
            << QStringList{"Memo 45366 At 9", "Memo 45367 Lunch", "Memo 45366 Dentist again"};
        QTest::newRow("two memos of a day: the first emptied, the second answers")
            << calendar({dentist, lunch, dentistToo}) << QVector<EventRecord>{erase(kMar15), memo(kMar15, "At 9")}
            << QStringList{"Memo 45367 Lunch", "Memo 45366 At 9"};
        QTest::newRow("both memos of a day emptied, then a new one appended")
            << calendar({dentist, dentistToo, lunch})
            << QVector<EventRecord>{erase(kMar15), erase(kMar15), memo(kMar15, "New")}
            << QStringList{"Memo 45367 Lunch", "Memo 45366 New"};
        QTest::newRow("removals move the later records down")
            << calendar({dentist, lunch, gym})
            << QVector<EventRecord>{erase(kMar15), memo(kMar15 + 2, "Gym at 6"), erase(kMar15 + 1),
                                    memo(kMar15 + 2, "Gym at 7"), memo(kMar15 + 1, "Lunch again")}
            << QStringList{"Memo 45368 Gym at 7", "Memo 45367 Lunch again"};
        QTest::newRow("a memo with a time of day is its day's memo")
            << calendar({memo(kMar15 + 0.5, "Noon"), dentist}) << QVector<EventRecord>{memo(kMar15, "Midnight")}
            << QStringList{"Memo 45366 Midnight", "Memo 45366 Dentist"};
        QTest::newRow("stores appended to a day build its records in order")
            << calendar({}) << QVector<EventRecord>{dentist, lunch, memo(kMar15, "At 10"), erase(kMar15), gym}
            << QStringList{"Memo 45367 Lunch", "Memo 45368 Gym"};
        QTest::newRow("alarm, appointment and lower-case kind are no day's memo")
            << calendar({record("Alarm", kMar15, "a"), record("Appointment", kMar15, "p"), record("memo", kMar15, "m")})
            << QVector<EventRecord>{memo(kMar15, "Memo")}
            << QStringList{"Alarm 45366 a", "Appointment 45366 p", "memo 45366 m", "Memo 45366 Memo"};
        // NaN and 1e300 have no day; day 0 (30 December 1899) is a day like any.
        QTest::newRow("damaged dates are no day, not day 0")
            << calendar({memo(std::numeric_limits<double>::quiet_NaN(), "nan"), memo(1e300, "far")})
            << QVector<EventRecord>{memo(0, "Day 0")} << QStringList{"Memo nan nan", "Memo 1e+300 far", "Memo 0 Day 0"};
    }
    void storesFindTheRecordTheWalkFound()
    {
        QFETCH(QVector<EventRecord>, file);
        QFETCH(QVector<EventRecord>, stores);
        QFETCH(QStringList, after);
        openCalendar(file);
        CHECK_INDEX(gaEvents, kMar15 - 2, kMar15 + 4);
        for (const EventRecord &e : stores) {
            SaveEvent(e, 0);
            CHECK_INDEX(gaEvents, kMar15 - 2, kMar15 + 4);
        }
        QCOMPARE(describe(gaEvents), after);
        QCOMPARE(gaEvents[0].Text, QString::number(after.size()));
        QCOMPARE(fx->msg.prompts(), QStringList());
    }

    // Records past the header's count are no entries: a store never finds
    // them, and an appended memo drops them first.
    void recordsPastTheCountAreNeverFound()
    {
        QVector<EventRecord> events = calendar({memo(kMar15, "Counted"), memo(kMar15 + 1, "Past the count")});
        events[0].Text = QStringLiteral("1");
        gaEvents = events;
        UpdateRecentFileList(doc(QStringLiteral("mine.cal")));
        calfile::writeFileSafely(fCurrentPath(), calfile::serialize(events));
        CHECK_INDEX(gaEvents, kMar15, kMar15 + 1);

        SaveEvent(memo(kMar15 + 1, QStringLiteral("Stored")), 0);
        QCOMPARE(describe(gaEvents), (QStringList{"Memo 45366 Counted", "Memo 45367 Stored"}));
        QCOMPARE(gaEvents[0].Text, QStringLiteral("2"));
        CHECK_INDEX(gaEvents, kMar15, kMar15 + 1);
    }

    // The document's other ways of changing the whole list.
    void readClearAllAndNewLeaveTheIndexRight()
    {
        openCalendar(calendar(
            {memo(kMar15, "Dentist"), record("Alarm", kMar15, "a"), memo(kMar15, "Again"), memo(kMar15 + 1, "Lunch")}));
        QCOMPARE(gaEvents.firstMemo(kMar15), 1);
        CHECK_INDEX(gaEvents, kMar15, kMar15 + 1);

        DeleteEventFromArray(1);
        QCOMPARE(gaEvents.firstMemo(kMar15), 2);
        CHECK_INDEX(gaEvents, kMar15, kMar15 + 1);

        DeleteAllMemos();
        QCOMPARE(describe(gaEvents), QStringList{"Alarm 45366 a"});
        CHECK_INDEX(gaEvents, kMar15, kMar15 + 1);
        SaveEvent(memo(kMar15, QStringLiteral("After the clearing")), 0);
        QCOMPARE(gaEvents.firstMemo(kMar15), 2);

        QVERIFY(NewCal());
        QCOMPARE(gaEvents.size(), 1);
        CHECK_INDEX(gaEvents, kMar15, kMar15 + 1);
        SaveEvent(memo(kMar15 + 1, QStringLiteral("In the new one")), 0);
        QCOMPARE(gaEvents.firstMemo(kMar15 + 1), 1);
        CHECK_INDEX(gaEvents, kMar15, kMar15 + 1);

        // Reading another file over it.
        openCalendar(calendar({memo(kMar15 + 1, "Read"), memo(kMar15 + 1, "Read twice")}));
        QCOMPARE(indexed(gaEvents, kMar15 + 1), (QVector<int>{1, 2}));
        CHECK_INDEX(gaEvents, kMar15, kMar15 + 1);
    }

    // "Clear all memos" in one pass leaves what removing them one at a time
    // from the back left: the other entries in order, the header counting
    // them (and untouched when no memo went).
    void clearAllMemosAsOneByOne_data()
    {
        QTest::addColumn<QVector<EventRecord>>("events");
        QTest::newRow("memos only") << calendar({memo(kMar15, "a"), memo(kMar15, "b"), memo(kMar15 + 1, "c")});
        QTest::newRow("memos among other entries")
            << calendar({record("Alarm", 1, "a"), memo(kMar15, "m"), record("memo", kMar15, "lower case"),
                         record("Appointment", 2, "p"), memo(kMar15 + 1, "n"), record("Alarm", 3, "b")});
        QTest::newRow("no memos") << calendar({record("Alarm", 1, "a")});
        QTest::newRow("header alone") << calendar({});
        auto stale = calendar({memo(kMar15, "a"), record("Alarm", 1, "b")});
        stale[0].Text = QStringLiteral("7");
        QTest::newRow("header count off the records") << stale;
        auto odd = calendar({record("Alarm", 1, "b")});
        odd[0].Text = QStringLiteral("odd");
        QTest::newRow("header not a number, no memo") << odd;
    }
    void clearAllMemosAsOneByOne()
    {
        QFETCH(QVector<EventRecord>, events);
        gaEvents = events;
        for (int k = static_cast<int>(gaEvents.size()) - 1; k >= 1; --k)
            if (gaEvents.at(k).Kind == QLatin1String("Memo"))
                DeleteEventFromArray(k);
        const QVector<EventRecord> oneByOne = gaEvents;

        gaEvents = events;
        DeleteAllMemos();
        QCOMPARE(calfile::serialize(gaEvents), calfile::serialize(oneByOne));
        CHECK_INDEX(gaEvents, kMar15, kMar15 + 1);
        QCOMPARE(fx->msg.prompts(), QStringList());
    }

    // Any mix of changes, checked against the walk after each: appends,
    // replacements (of day, of kind, to damaged dates), removals anywhere,
    // truncation, clearing the memos, records changed in place, assignment.
    // Over few days, days hold several memos; over many, the days come and
    // go in numbers.
    void anyChangesKeepTheIndexRight_data()
    {
        QTest::addColumn<int>("days");
        QTest::newRow("few days") << 6;
        QTest::newRow("many days") << 300;
    }
    void anyChangesKeepTheIndexRight()
    {
        QFETCH(int, days);
        std::mt19937 rng(20240315u);
        const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        const auto randomRecord = [&]() {
            static const char *const kinds[] = {"Memo", "Memo", "Memo", "Memo", "Alarm", "memo"};
            double date = kMar15 + pick(days);
            switch (pick(10)) {
            case 0: date += 0.25; break;
            case 1: date = std::numeric_limits<double>::quiet_NaN(); break;
            case 2: date = -(date - kMar15) - 0.5; break; // before day 0, as a file may have it
            default: break;
            }
            return record(QString::fromLatin1(kinds[pick(6)]), date, QStringLiteral("t%1").arg(pick(100)));
        };
        EventList list{header(QStringLiteral("0"))};
        for (int step = 0; step < 4000; ++step) {
            const int size = static_cast<int>(list.size());
            const int op = pick(100);
            QString what;
            if (op < 45 || size < 3) {
                what = QStringLiteral("append");
                list.append(randomRecord());
            } else if (op < 65) {
                what = QStringLiteral("replace");
                list.replace(1 + pick(size - 1), randomRecord());
            } else if (op < 85) {
                const int k = pick(3) == 0 ? size - 1 : 1 + pick(size - 1);
                what = QStringLiteral("remove %1 of %2").arg(k).arg(size);
                list.remove(k);
            } else if (op < 90) {
                what = QStringLiteral("truncate");
                list.truncate(1 + pick(size));
            } else if (op < 95) {
                what = QStringLiteral("change in place");
                EventRecord &r = list[1 + pick(size - 1)];
                r = randomRecord();
            } else if (op < 97) {
                what = QStringLiteral("assign");
                QVector<EventRecord> copy = list.records();
                std::shuffle(copy.begin() + 1, copy.end(), rng);
                list = copy;
            } else if (op < 98) {
                what = QStringLiteral("remove memos");
                list.removeMemos();
            } else {
                what = QStringLiteral("header changed");
                list[0] = header(QStringLiteral("9"));
            }
            const QString why = mismatch(list, span(-days, 0) + span(kMar15, kMar15 + days));
            QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("step %1, %2: %3").arg(step).arg(what, why)));
        }
    }
};

QTEST_GUILESS_MAIN(TestMemoIndex)
#include "tst_memoindex.moc"
