// Timings of the event list as calendars grow, over calendars made from a
// fixed seed: memos at midnight on days drawn from 1900 to 2100 (several a
// day in the larger ones), each of one to three lines and 10 to 90
// characters.
//
//   BM_StoreMemo_Replace/N  a memo stored over the memo of a day that has one,
//                           in a calendar of N memos (the list keeps its size)
//   BM_StoreMemo_NewDay/N   a memo stored on a day without one, then taken
//                           back by storing it empty (two stores)
//   BM_BuildCalendar_100k   100,000 memos stored one by one into a new
//                           calendar; a day drawn twice keeps its later memo,
//                           so the counter `memos` is what the calendar holds
//   BM_ReadCalendar/N       a calendar file of N memos read as the program
//                           opens it; `per_memo` is the time a memo, and
//                           `heap_B_per_memo` the memory the loaded calendar
//                           takes a memo beyond its text (`text_B_per_memo`)
//   BM_MonthMemos/N         the memo half of the month build: the memos of
//                           one month of a calendar of N memos
//
// The stores go through stdBAlarmOrCal::SaveEvent as a typed memo does; the
// open calendar's file exists, so no store asks for a name.
#include "dates/DateValue.h"
#include "document/CalFile.h"
#include "document/CalendarDocument.h"
#include "document/EventRecord.h"
#include "document/stdBAlarmOrCal.h"
#include "model/stdBCal.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <malloc.h>

#include <map>
#include <random>

void benchInstallPlatform();
int benchMessageCount();
QString benchLastMessage();

namespace {

const int kFirstDay = dates::daysFromCivil(1900, 1, 1);
const int kLastDay = dates::daysFromCivil(2100, 12, 31);

// A memo of one to three lines (CR LF between them) and 10 to 90 characters.
QString memoText(std::mt19937 &rng)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz     ";
    const int length = 10 + static_cast<int>(rng() % 81);
    const int lines = 1 + static_cast<int>(rng() % 3);
    QString text;
    text.reserve(length + 2 * (lines - 1));
    for (int i = 0; i < length; ++i) {
        if (i > 0 && lines > 1 && (i == length / lines || (lines == 3 && i == 2 * length / 3)))
            text += QStringLiteral("\r\n");
        text += QLatin1Char(kLetters[rng() % (sizeof kLetters - 1)]);
    }
    return text;
}

int randomDay(std::mt19937 &rng) { return kFirstDay + static_cast<int>(rng() % (kLastDay - kFirstDay + 1)); }

// The header and `memos` memos, the same at every run.
const QVector<EventRecord> &calendar(int memos)
{
    static std::map<int, QVector<EventRecord>> made;
    auto it = made.find(memos);
    if (it != made.end())
        return it->second;
    std::mt19937 rng(19000101u + static_cast<unsigned>(memos));
    QVector<EventRecord> e;
    e.reserve(memos + 1);
    e.append(EventRecord{QStringLiteral("NumEvents"), 45366.5, QString::number(memos), 0, QString()});
    const QString memo = QStringLiteral("Memo");
    for (int i = 0; i < memos; ++i) {
        const int day = randomDay(rng);
        e.append(EventRecord{memo, dates::toDateValue(day), memoText(rng), 0, QString()});
    }
    return made.emplace(memos, std::move(e)).first->second;
}

// A list of its own (not shared with the cache), so that no store pays for a
// copy.
void load(const QVector<EventRecord> &events)
{
    stdBAlarmOrCal::gaEvents = QVector<EventRecord>(events.begin(), events.end());
}

struct BenchFolder {
    QTemporaryDir dir;
    QString file(const QString &name) const { return dir.filePath(name); }
};

BenchFolder &folder()
{
    static BenchFolder f;
    return f;
}

// The open calendar is a file that exists, so a store never asks for a name.
bool openCalendarFile(benchmark::State &state)
{
    const QString path = folder().file(QStringLiteral("store.cal"));
    try {
        calfile::writeFileSafely(path, calfile::serialize({stdBAlarmOrCal::fNewHeader()}));
    } catch (const RtError &e) {
        state.SkipWithError(("no calendar file: " + e.description().toStdString()).c_str());
        return false;
    }
    CalendarDocument::instance().setPath(path);
    return true;
}

bool failedWithMessage(benchmark::State &state, int messagesBefore)
{
    if (benchMessageCount() == messagesBefore)
        return false;
    state.SkipWithError(("a message was shown: " + benchLastMessage().toStdString()).c_str());
    return true;
}

EventRecord memo(int day, const QString &text)
{
    return EventRecord{QStringLiteral("Memo"), dates::toDateValue(day), text, 0, QString()};
}

// --- Storing ------------------------------------------------------------------

void BM_StoreMemo_Replace(benchmark::State &state)
{
    const int memos = static_cast<int>(state.range(0));
    benchInstallPlatform();
    if (!openCalendarFile(state))
        return;
    const QVector<EventRecord> &events = calendar(memos);
    load(events);
    const int messages = benchMessageCount();
    const QString texts[2] = {QStringLiteral("Replaced\r\nonce"), QStringLiteral("Replaced twice")};
    int i = 0;
    for (auto _ : state) {
        // Record k's day has a memo; the first of that day takes the text.
        const int k = 1 + static_cast<int>((static_cast<qint64>(i) * 7919) % memos);
        stdBAlarmOrCal::SaveEvent(memo(dates::dayOfValue(events.at(k).EventDate), texts[i & 1]), 0);
        ++i;
    }
    const bool sameSize = stdBAlarmOrCal::gaEvents.size() == memos + 1;
    stdBAlarmOrCal::gaEvents.clear();
    if (failedWithMessage(state, messages))
        return;
    if (!sameSize)
        state.SkipWithError("a replaced memo changed the calendar's size");
}
BENCHMARK(BM_StoreMemo_Replace)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_StoreMemo_NewDay(benchmark::State &state)
{
    const int memos = static_cast<int>(state.range(0));
    benchInstallPlatform();
    if (!openCalendarFile(state))
        return;
    load(calendar(memos));
    const int messages = benchMessageCount();
    // 2150 is past every memo of the calendar.
    const int day = dates::daysFromCivil(2150, 6, 1);
    const QString text = QStringLiteral("A new memo\r\non a free day");
    for (auto _ : state) {
        stdBAlarmOrCal::SaveEvent(memo(day, text), 0);
        stdBAlarmOrCal::SaveEvent(memo(day, QString()), 0);
    }
    const bool sameSize = stdBAlarmOrCal::gaEvents.size() == memos + 1;
    stdBAlarmOrCal::gaEvents.clear();
    if (failedWithMessage(state, messages))
        return;
    if (!sameSize)
        state.SkipWithError("the memo taken back is still in the calendar");
}
BENCHMARK(BM_StoreMemo_NewDay)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_BuildCalendar_100k(benchmark::State &state)
{
    constexpr int kStores = 100000;
    benchInstallPlatform();
    if (!openCalendarFile(state))
        return;
    // The memos to store, made before the clock runs.
    std::mt19937 rng(21001231u);
    QVector<EventRecord> entries;
    entries.reserve(kStores);
    for (int i = 0; i < kStores; ++i) {
        const int day = randomDay(rng);
        entries.append(memo(day, memoText(rng)));
    }
    const int messages = benchMessageCount();
    qsizetype held = 0;
    for (auto _ : state) {
        stdBAlarmOrCal::gaEvents = {stdBAlarmOrCal::fNewHeader()};
        for (const EventRecord &e : entries)
            stdBAlarmOrCal::SaveEvent(e, 0);
        held = stdBAlarmOrCal::gaEvents.size() - 1;
    }
    stdBAlarmOrCal::gaEvents.clear();
    if (failedWithMessage(state, messages))
        return;
    state.counters["memos"] = static_cast<double>(held);
}
BENCHMARK(BM_BuildCalendar_100k)->Unit(benchmark::kSecond)->Iterations(1);

// --- Reading ------------------------------------------------------------------

// What the document asks of the month window, done by nobody.
class NullDocWindow : public IDocumentWindow {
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

// The heap's bytes in use, the large blocks it maps on their own among them.
size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void BM_ReadCalendar(benchmark::State &state)
{
    const int memos = static_cast<int>(state.range(0));
    benchInstallPlatform();
    const QString path = folder().file(QStringLiteral("read-%1.cal").arg(memos));
    const QVector<EventRecord> &events = calendar(memos);
    try {
        calfile::writeFileSafely(path, calfile::serialize(events));
    } catch (const RtError &e) {
        state.SkipWithError(("no calendar file: " + e.description().toStdString()).c_str());
        return;
    }
    qint64 textBytes = 0;
    for (const EventRecord &e : events)
        textBytes += e.Text.size() * qint64(sizeof(QChar));
    NullDocWindow window;
    IDocumentWindow *const was = stdBAlarmOrCal::gDocWindow;
    stdBAlarmOrCal::gDocWindow = &window;
    const int messages = benchMessageCount();

    bool read = true;
    for (auto _ : state) {
        // The list read before goes first, as when the program reads a file
        // over a calendar it had already read.
        state.PauseTiming();
        stdBAlarmOrCal::gaEvents = QVector<EventRecord>();
        state.ResumeTiming();
        read = read && stdBAlarmOrCal::ReadEventFile(path) == stdBAlarmOrCal::ReadResult::Read;
    }
    // The memory of one calendar read into an empty program state (a list
    // cleared keeps its capacity: a new one has none).
    stdBAlarmOrCal::gaEvents = QVector<EventRecord>();
    malloc_trim(0);
    const size_t before = heapInUse();
    stdBAlarmOrCal::ReadEventFile(path);
    const double heap = static_cast<double>(heapInUse()) - static_cast<double>(before);
    const bool whole = stdBAlarmOrCal::gaEvents.size() == memos + 1;
    stdBAlarmOrCal::gaEvents.clear();
    stdBAlarmOrCal::gDocWindow = was;

    if (failedWithMessage(state, messages))
        return;
    if (!read || !whole) {
        state.SkipWithError("the calendar was not read whole");
        return;
    }
    state.counters["per_memo"] =
        benchmark::Counter(memos, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["heap_B_per_memo"] = (heap - static_cast<double>(textBytes)) / memos;
    state.counters["text_B_per_memo"] = static_cast<double>(textBytes) / memos;
}
BENCHMARK(BM_ReadCalendar)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// --- The month build's memos ------------------------------------------------

// A month and year box and nothing else.
class MonthBoxes : public IMonthView {
public:
    QString moText() const override { return QStringLiteral("June"); }
    void setMoText(const QString &) override {}
    QString yrText() const override { return QStringLiteral("2000"); }
    void setYrText(const QString &) override {}
    void setCellCaption(int, const QString &) override {}
    void setCellText(int, const QString &) override {}
    void setCellVisible(int, bool) override {}
    void setWeekdayHeading(int, const QString &) override {}
};

void BM_MonthMemos(benchmark::State &state)
{
    const int memos = static_cast<int>(state.range(0));
    benchInstallPlatform();
    load(calendar(memos));
    MonthBoxes view;
    stdBCal::setViews(&view, nullptr);
    const bool shown = stdBOptions::gbShowSavedMemos;
    stdBOptions::gbShowSavedMemos = true;
    const int messages = benchMessageCount();
    for (auto _ : state) {
        stdBCal::MakeHolidaysAndMemos();
        benchmark::DoNotOptimize(stdBCal::gasDayText.data());
    }
    const auto filled = std::count_if(stdBCal::gasDayText.begin(), stdBCal::gasDayText.end(),
                                      [](const QString &t) { return !t.isEmpty(); });
    stdBOptions::gbShowSavedMemos = shown;
    stdBCal::setViews(nullptr, nullptr);
    stdBAlarmOrCal::gaEvents.clear();
    if (failedWithMessage(state, messages))
        return;
    state.counters["filled_days"] = static_cast<double>(filled);
}
BENCHMARK(BM_MonthMemos)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
