// Timings of the calendar file over a calendar of 100,000 memos:
//
//   BM_ReadCalendar_100k  the file's bytes read from disk and parsed into the
//                         event list (goal: under 30 ms)
//   BM_SaveCalendar_100k  the list serialized and saved safely: a new file
//                         flushed to disk and renamed over the old one
//                         (goal: under 30 ms)
//
//   BM_ReadZeroPadded_64MB  a header claiming two billion records over 64 MB
//                         of zero bytes, read from disk and parsed; the
//                         counter peak_MB is the process's peak memory (run it
//                         alone: --benchmark_filter=ZeroPadded)
//
// The file lives in the temporary folder ($TMPDIR), so the save's flush costs
// what that disk makes it cost.
#include "dates/DateValue.h"
#include "document/CalFile.h"
#include "document/EventRecord.h"
#include "shell/RtError.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

constexpr int kMemoCount = 100000;

// The header and 100,000 memos from 1950 on, several a day; a quarter run
// to a second line and a few carry characters above 0x7F.
const QVector<EventRecord> &calendar()
{
    static const QVector<EventRecord> events = [] {
        QVector<EventRecord> e;
        e.reserve(kMemoCount + 1);
        e.append(EventRecord{QStringLiteral("NumEvents"), 45366.5, QString::number(kMemoCount), 0, QString()});
        const int first = dates::daysFromCivil(1950, 1, 1);
        for (int i = 0; i < kMemoCount; ++i) {
            const QString text = i % 4 == 0    ? QStringLiteral("Call about order %1\r\nbring the receipt").arg(i)
                                 : i % 10 == 1 ? QStringLiteral("Caf\u00E9 with Ren\u00E9e \u2013 %1 \u20AC").arg(i)
                                               : QStringLiteral("Memo %1").arg(i);
            e.append(EventRecord{QStringLiteral("Memo"), dates::toDateValue(first + i / 3), text, 0, QString()});
        }
        return e;
    }();
    return events;
}

struct BenchFolder {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("bench.cal"));
};

BenchFolder &folder()
{
    static BenchFolder f;
    return f;
}

bool failedToSave(benchmark::State &state, const QByteArray &bytes)
{
    try {
        calfile::writeFileSafely(folder().path, bytes);
        return false;
    } catch (const RtError &e) {
        state.SkipWithError(("the save failed: " + e.description().toStdString()).c_str());
        return true;
    }
}

// Reads and parses the bench file once an iteration; false (the benchmark
// skipped) when the read fails. `entries` is the list's size.
bool readRepeatedly(benchmark::State &state, qsizetype &entries)
{
    try {
        for (auto _ : state) {
            const calfile::ParseResult r = calfile::parse(calfile::readFileBytes(folder().path));
            entries = r.events.size();
            benchmark::DoNotOptimize(r.events.constData());
        }
    } catch (const RtError &e) {
        state.SkipWithError(("the read failed: " + e.description().toStdString()).c_str());
        return false;
    }
    return true;
}

void BM_ReadCalendar_100k(benchmark::State &state)
{
    const QByteArray bytes = calfile::serialize(calendar());
    if (!folder().dir.isValid() || failedToSave(state, bytes))
        return;
    qsizetype entries = 0;
    if (!readRepeatedly(state, entries))
        return;
    if (entries != kMemoCount + 1) {
        state.SkipWithError("the calendar read back has the wrong number of entries");
        return;
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetLabel("goal: under 30 ms");
}
BENCHMARK(BM_ReadCalendar_100k)->Unit(benchmark::kMillisecond);

void BM_SaveCalendar_100k(benchmark::State &state)
{
    if (!folder().dir.isValid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = calfile::serialize(calendar());
        size = bytes.size();
        if (failedToSave(state, bytes))
            return;
    }
    if (calfile::readFileBytes(folder().path).size() != size) {
        state.SkipWithError("the saved file has the wrong size");
        return;
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.SetLabel("goal: under 30 ms");
}
BENCHMARK(BM_SaveCalendar_100k)->Unit(benchmark::kMillisecond);

void BM_ReadZeroPadded_64MB(benchmark::State &state)
{
    QVector<EventRecord> events{EventRecord{QStringLiteral("NumEvents"), 45366.5, QStringLiteral("2000000000"), 0, {}},
                                EventRecord{QStringLiteral("Memo"), 45366, QStringLiteral("Dentist"), 0, {}}};
    // Written a megabyte at a time, so the peak is the reading's own.
    QFile file(folder().path);
    if (!folder().dir.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(calfile::serialize(events)) < 0) {
        state.SkipWithError("no file to read");
        return;
    }
    const QByteArray zeros(1024 * 1024, '\0');
    for (int i = 0; i < 64; ++i)
        file.write(zeros);
    file.close();
    qsizetype entries = 0;
    if (!readRepeatedly(state, entries))
        return;
    if (entries != 2) {
        state.SkipWithError("blank records were kept as entries");
        return;
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ReadZeroPadded_64MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
