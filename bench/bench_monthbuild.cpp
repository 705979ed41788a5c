// Timings of the month build over a calendar of 10,000 memos:
//
//   BM_MakeCalMo_Model   the month model alone, filling a do-nothing month
//                        view and the print layout (goal: under 1 ms a build)
//   BM_MakeCalMo_Window  the real month window, offscreen: the cells rebuilt
//                        and the window repainted (goal: under 5 ms a build)
//
// Each iteration builds the other of two months, so no build finds its cells
// already holding what it is about to put in them.
//
// With DAYVANE_BENCH_CALENDAR=FILE.cal the memos are that calendar's instead
// (scripts/bench passes the calendars it makes).
#include "app/Program.h"
#include "dates/DateValue.h"
#include "document/CalFile.h"
#include "document/EventRecord.h"
#include "model/stdBCal.h"
#include "monthview/stdFCalMo.h"
#include "platform/Services.h"
#include "shell/RtError.h"

#include "printing/stdFCalPrt.h"
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kMemoCount = 10000;
constexpr int kYear = 2024;
// March 2024 begins on a Friday and holds "today"; October 2024 begins on a
// Tuesday and has two holidays. The two fill different cells.
constexpr int kMonths[2] = {10, 3};

// --- The platform the benchmarks run on --------------------------------------

// A message would mean a failed build; it is counted, never shown (a modal box
// would stop the run).
class CountingMessageBox : public platform::IMessageBox {
public:
    int show(const QString &prompt, int buttonsAndIcon, const QString &) override
    {
        ++count;
        last = prompt;
        return (buttonsAndIcon & 0x0F) == platform::vbYesNo ? platform::vbYes : platform::vbOK;
    }
    int count = 0;
    QString last;
};

class FixedClock : public platform::IClock {
public:
    QDateTime now() const override { return QDateTime(QDate(kYear, 3, 15), QTime(10, 30)); }
};

class EnglishLocale : public platform::ILocale {
public:
    const platform::LocaleFacts &facts() const override { return f; }
    void refresh() override {}
    platform::LocaleFacts f = platform::LocaleFacts::englishUS();
};

// A desktop of 1920 x 1080 pixels at 96 dpi with a 30 pixel panel, whatever
// the offscreen platform's own screen is.
class DesktopScreen : public platform::IScreen {
public:
    QRectF workAreaTwips() const override { return QRectF(0, 0, 1920 * 15, 1050 * 15); }
    double twipsPerPixelX() const override { return 15; }
    double twipsPerPixelY() const override { return 15; }
    void setDisplayChangedHandler(std::function<void()>) override {}
};

class NoPrinters : public platform::IPrinters {
public:
    int installedCount() const override { return 0; }
};

class NoHelp : public platform::IHelpViewer {
public:
    void showContents() override {}
    void showContext(int) override {}
    void quit() override {}
};

// In memory, so that the user's own settings (a banner, say) neither change
// the figures nor get touched.
class MemorySettings : public platform::ISettingsStore {
public:
    QString read(const QString &section, const QString &key, const QString &def) const override
    {
        return values.value(section + QLatin1Char('/') + key, def);
    }
    void write(const QString &section, const QString &key, const QString &value) override
    {
        values.insert(section + QLatin1Char('/') + key, value);
    }
    QList<QPair<QString, QString>> sectionValues(const QString &) const override { return {}; }
    void sync() override {}
    QHash<QString, QString> values;
};

class NoShell : public platform::IAppShell {
public:
    bool unloadAllForms() override { return true; }
    void releaseSystemInfo() override {}
    void endProcess() override {}
};

// The default calendar goes to a scratch folder of the run.
class ScratchPaths : public platform::IPaths {
public:
    QString tempFolder() const override { return dir.path(); }
    QString documentsFolder() const override { return dir.path(); }
    QString dataFolder() const override { return dir.path(); }
    QTemporaryDir dir;
};

struct BenchPlatform {
    CountingMessageBox msg;
    FixedClock clock;
    EnglishLocale locale;
    DesktopScreen screen;
    NoPrinters printers;
    NoHelp help;
    MemorySettings settings;
    NoShell shell;
    ScratchPaths paths;

    void install()
    {
        platform::Services s;
        s.msg = &msg;
        s.clock = &clock;
        s.locale = &locale;
        s.screen = &screen;
        s.printers = &printers;
        s.help = &help;
        s.settings = &settings;
        s.shell = &shell;
        s.paths = &paths;
        platform::installServices(s);
    }
};

BenchPlatform &benchPlatform()
{
    static BenchPlatform p;
    return p;
}

// --- The calendar ------------------------------------------------------------

// The header and 10,000 memos at midnight, one every 1.1 days or so from 1995
// to the end of 2024: nearly every day of the two months built has one.
void loadMemos()
{
    auto &events = stdBAlarmOrCal::gaEvents;
    if (const QString file = qEnvironmentVariable("DAYVANE_BENCH_CALENDAR"); !file.isEmpty()) {
        static const QVector<EventRecord> fromFile = [&file] {
            try {
                return calfile::parse(calfile::readFileBytes(file)).events;
            } catch (const RtError &e) {
                std::fprintf(stderr, "DAYVANE_BENCH_CALENDAR: %s\n", qPrintable(e.description()));
                std::exit(1);
            }
        }();
        if (events.size() != fromFile.size())
            events = fromFile;
        return;
    }
    if (events.size() == kMemoCount + 1)
        return;
    events.clear();
    events.reserve(kMemoCount + 1);
    events.append(EventRecord{QStringLiteral("NumEvents"), 0, QString::number(kMemoCount), 0, QString()});
    const int first = dates::daysFromCivil(1995, 1, 1);
    const int span = dates::daysFromCivil(2025, 1, 1) - first;
    for (int i = 0; i < kMemoCount; ++i) {
        const int day = first + static_cast<int>(static_cast<qint64>(i) * span / kMemoCount);
        // Some memos run to a second line, which the calendar keeps with CR LF.
        const QString text = i % 4 == 0 ? QStringLiteral("Call about order %1\r\nbring the receipt").arg(i)
                                        : QStringLiteral("Memo %1").arg(i);
        events.append(EventRecord{QStringLiteral("Memo"), dates::toDateValue(day), text, 0, QString()});
    }
}

// Stops the benchmark when a build raised a message.
bool failedWithMessage(benchmark::State &state, int messagesBefore)
{
    const auto &msg = benchPlatform().msg;
    if (msg.count == messagesBefore)
        return false;
    state.SkipWithError(("the build showed a message: " + msg.last.toStdString()).c_str());
    return true;
}

// --- The month model alone ---------------------------------------------------

// Keeps the month and year boxes and drops everything else.
class NullMonthView : public IMonthView {
public:
    QString moText() const override { return m_mo; }
    void setMoText(const QString &text) override { m_mo = text; }
    QString yrText() const override { return m_yr; }
    void setYrText(const QString &text) override { m_yr = text; }
    void setCellCaption(int, const QString &) override {}
    void setCellText(int, const QString &) override {}
    void setCellVisible(int, bool) override {}
    void setWeekdayHeading(int, const QString &) override {}

private:
    QString m_mo, m_yr;
};

void BM_MakeCalMo_Model(benchmark::State &state)
{
    benchPlatform().install();
    loadMemos();
    NullMonthView view;
    view.setYrText(QString::number(kYear));
    stdFCalPrt print;
    stdBCal::setViews(&view, &print);

    const int messages = benchPlatform().msg.count;
    int i = 0;
    for (auto _ : state) {
        stdBCal::MakeCalMo(kMonths[i++ & 1]);
        benchmark::DoNotOptimize(stdBCal::gasDayText.data());
    }
    stdBCal::setViews(nullptr, nullptr);
    if (failedWithMessage(state, messages))
        return;
    // The last month built should show a memo or holiday on most of its days.
    const auto filled = std::count_if(stdBCal::gasDayText.begin(), stdBCal::gasDayText.end(),
                                      [](const QString &t) { return !t.isEmpty(); });
    if (filled < stdBCal::gnDaysInMonth / 2) {
        state.SkipWithError("the month built shows too few memos");
        return;
    }
    state.counters["filled_days"] = static_cast<double>(filled);
    state.SetLabel("goal: under 1000 us");
}
BENCHMARK(BM_MakeCalMo_Model)->Unit(benchmark::kMicrosecond);

// --- The month window --------------------------------------------------------

// Counts the paints of the window and its children, to show that a build's
// repaint happened inside the timed loop.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    qint64 paints = 0;
};

struct MonthWindow {
    stdFCalPrt print;
    stdFCalMo window{&print};
};

// Made and shown once, on first use; the benchmark may be entered several times.
std::unique_ptr<MonthWindow> g_monthWindow;

MonthWindow &monthWindow()
{
    if (!g_monthWindow) {
        g_monthWindow = std::make_unique<MonthWindow>();
        program::install(g_monthWindow->window, g_monthWindow->print);
        g_monthWindow->window.Form_Load();
        QCoreApplication::processEvents();
    }
    return *g_monthWindow;
}

// One timed step, kept out of line so that a profiler can single it out
// (valgrind --tool=callgrind --toggle-collect='*rebuildWindow*').
[[gnu::noinline]] void rebuildWindow(int month)
{
    stdBCal::MakeCalMo(month);
    QCoreApplication::processEvents();
}

void BM_MakeCalMo_Window(benchmark::State &state)
{
    benchPlatform().install();
    loadMemos();
    // Loading the window must raise no message either.
    const int messages = benchPlatform().msg.count;
    MonthWindow &w = monthWindow();
    stdBCal::setViews(&w.window, &w.print);
    if (!w.window.isVisible()) {
        state.SkipWithError("the month window is not shown");
        return;
    }

    PaintCounter counter;
    qApp->installEventFilter(&counter);
    int i = 0;
    for (auto _ : state)
        rebuildWindow(kMonths[i++ & 1]);
    qApp->removeEventFilter(&counter);
    if (failedWithMessage(state, messages))
        return;
    if (counter.paints == 0)
        state.SkipWithError("the window was never repainted");
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(counter.paints), benchmark::Counter::kAvgIterations);
    state.SetLabel(QStringLiteral("window %1x%2 px; goal: under 5000 us")
                       .arg(w.window.width())
                       .arg(w.window.height())
                       .toStdString());
}
BENCHMARK(BM_MakeCalMo_Window)->Unit(benchmark::kMicrosecond);

} // namespace

// Shared with the month page benchmark.
void benchInstallPlatform() { benchPlatform().install(); }
void benchLoadMemos() { loadMemos(); }
stdFCalMo &benchMonthWindow() { return monthWindow().window; }
stdFCalPrt &benchPrintLayout() { return monthWindow().print; }
int benchMessageCount() { return benchPlatform().msg.count; }
QString benchLastMessage() { return benchPlatform().msg.last; }

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The window goes before the application does.
    g_monthWindow.reset();
    return 0;
}
