// The month page, 8.5 x 11 portrait with 31 days of three-line memos,
// rendered to the printer side (an image page at 150 dpi) and to the preview,
// from the month window and with no window at all.
#include "dates/DateValue.h"
#include "document/stdBAlarmOrCal.h"
#include "model/stdBCal.h"
#include "monthview/stdFCalMo.h"
#include "platform/QtTextMeasure.h"
#include "printing/MonthPage.h"
#include "printing/PaperLayoutHost.h"
#include "printing/stdBPrintOps.h"
#include "printing/stdBPrtPview.h"
#include "printing/stdFCalPrt.h"
#include "settings/stdBOptions.h"
#include "support/FakePrinter.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <benchmark/benchmark.h>

// These are defined with the month build benchmarks. The platform of fakes is installed there, the
// calendar of memos is loaded unless it is already loaded, and the month window and its print
// layout are made and shown once on first call and then shared by every benchmark here.
void benchInstallPlatform();
void benchLoadMemos();
stdFCalMo &benchMonthWindow();
stdFCalPrt &benchPrintLayout();
int benchMessageCount();
QString benchLastMessage();

namespace {

// 8.5 x 11 portrait with its border and a heading.
void usePageOptions()
{
    // The page options are globals that the page layout reads. Setting them on every run means
    // each benchmark lays out the same page, whatever an earlier run left in them.
    stdBOptions::gnPrintSize = 3;
    stdBOptions::gnOrientation = 1;
    stdBOptions::gnOrientationChoice = 0;
    stdBOptions::gbPrintBorder = true;
    stdBOptions::gbPrintHeading = true;
    stdBOptions::gsHeadingText = QStringLiteral("Benchmark heading");
}

// January 2025: 31 days; every memo box gets three full lines.
void prepare(stdFCalMo &w)
{
    w.boxes->tbxMoDisplay->setText(QStringLiteral("January"));
    w.boxes->tbxYrDisplay->setText(QStringLiteral("2025"));
    w.rebuildMonth();
    // Day d's memo box is cell gnFirstCell + d - 1. For example, with gnFirstCell 4, day 1 is cell
    // 4 and day 31 is cell 34.
    for (int d = 1; d <= stdBCal::gnDaysInMonth; ++d)
        w.grid->tbxDayMemo[stdBCal::gnFirstCell + d - 1]->setPlainText(
            QStringLiteral("Memo line one\nsecond line %1\nthird and last").arg(d));
    usePageOptions();
}

// Each iteration starts a document on the printer side, copies the window into the print layout's
// snapshot and prints the month from that layout. The fake printer counts finished pages in
// `ends`, which must equal the iteration count.
void BM_PrintMonthPage_Printer(benchmark::State &state)
{
    benchInstallPlatform();
    benchLoadMemos();
    testsupport::FakePrinter printer;
    printer.res = 150;
    platform::services().printer = &printer;
    stdFCalMo &w = benchMonthWindow();
    prepare(w);
    const int messages = benchMessageCount();
    for (auto _ : state) {
        stdBPrtPview::PrintStartDoc(8.5, 11, stdBPrtPview::Printer);
        w.fillPageSnapshot(benchPrintLayout());
        stdBCal::PrintMo(benchPrintLayout());
    }
    // The fake printer is a local of this function. Clearing it here keeps the services from
    // pointing at it after it is destroyed.
    platform::services().printer = nullptr;
    if (benchMessageCount() != messages)
        state.SkipWithError("printing showed a message");
    else if (printer.ends != static_cast<int>(state.iterations()))
        state.SkipWithError("not every page was finished");
    state.SetLabel("page at 150 dpi; goal: under 20 ms");
}
BENCHMARK(BM_PrintMonthPage_Printer)->Unit(benchmark::kMillisecond);

void BM_PrintMonthPage_Preview(benchmark::State &state)
{
    benchInstallPlatform();
    benchLoadMemos();
    testsupport::FakePrinter printer; // the preview measures against the printer
    platform::services().printer = &printer;
    stdFCalMo &w = benchMonthWindow();
    prepare(w);
    QWidget holder; // the preview's page sits in a window of its own
    holder.resize(700, 900);
    // The preview's box is a child of `holder`, so showing `holder` gives the preview a visible
    // surface to draw on.
    stdBPrtPview::PictureBox box(&holder);
    box.resize(640, 830);
    holder.show();
    const int messages = benchMessageCount();
    for (auto _ : state) {
        stdBPrtPview::PrintStartDoc(8.5, 11, &box);
        w.fillPageSnapshot(benchPrintLayout());
        stdBCal::PrintF(benchPrintLayout(), false);
    }
    platform::services().printer = nullptr;
    // The message's CR LF line breaks become " | " so the error text stays on one line.
    if (benchMessageCount() != messages)
        state.SkipWithError(("the preview showed a message: " +
                             benchLastMessage().replace(QStringLiteral("\r\n"), QStringLiteral(" | ")).toStdString())
                                .c_str());
    state.SetLabel("640x830 preview; goal: under 20 ms");
}
BENCHMARK(BM_PrintMonthPage_Preview)->Unit(benchmark::kMillisecond);

// The same page with no window: January 2025 built into a print layout of its
// own from the calendar, each memo broken into lines by the text measure, the
// page laid out on the paper host.
void BM_PrintMonthPage_NoWindow(benchmark::State &state)
{
    benchInstallPlatform();
    testsupport::FakePrinter printer;
    printer.res = 150;
    platform::services().printer = &printer;
    // The month views and the layout host are globals that the window benchmarks also use. They
    // are saved here and put back after the loop, once the local form and host are about to go.
    IMonthView *const savedWindow = stdBCal::gMonthWindow;
    IMonthView *const savedLayout = stdBCal::gPrintLayout;
    stdBCal::IPrintLayoutHost *const savedHost = stdBCal::gPrintLayoutHost;
    stdBCal::PaperLayoutHost host;
    stdBCal::gPrintLayoutHost = &host;
    stdFCalPrt form;
    stdBCal::setViews(&form, &form);
    // The calendar becomes a header counting 31 plus one three-line memo on each day of January
    // 2025. MakeCalMo(1) then fills the form's cells from these memos alone.
    stdBAlarmOrCal::gaEvents = {EventRecord{QStringLiteral("NumEvents"), 45000.5, QStringLiteral("31"), 0, {}}};
    for (int d = 1; d <= 31; ++d)
        stdBAlarmOrCal::gaEvents.append(
            EventRecord{QStringLiteral("Memo"),
                        double(dates::daysFromCivil(2025, 1, d)),
                        QStringLiteral("Memo line one\r\nsecond line %1\r\nthird and last").arg(d),
                        0,
                        {}});
    form.setMoText(QStringLiteral("January"));
    form.setYrText(QStringLiteral("2025"));
    stdBCal::MakeCalMo(1);
    usePageOptions();
    const int messages = benchMessageCount();
    int lines = 0;
    for (auto _ : state) {
        // `lines` restarts each iteration, so the check after the loop sees one page's count: 31
        // memos of 3 lines each make 93.
        lines = 0;
        // Every cell's lines are rebuilt from its text at width 1800 in that cell's font at size
        // 8, as the window would supply them. Empty cells keep an empty list.
        for (int c = 1; c <= stdBCal::kCellCount; ++c) {
            form.snapshot.memoLines[c].clear();
            if (!form.cellText(c).isEmpty())
                form.snapshot.memoLines[c] = platform::textMeasure().memoLines(
                    form.cellText(c), 1800, platform::TextFont{form.tbxDayMemo[c].font.name, 8});
            lines += static_cast<int>(form.snapshot.memoLines[c].size());
        }
        stdBPrtPview::PrintStartDoc(8.5, 11, stdBPrtPview::Printer);
        stdBCal::PrintMo(form);
    }
    platform::services().printer = nullptr;
    stdBCal::gPrintLayoutHost = savedHost;
    stdBCal::setViews(savedWindow, savedLayout);
    if (benchMessageCount() != messages)
        state.SkipWithError(("printing showed a message: " + benchLastMessage().toStdString()).c_str());
    else if (printer.ends != static_cast<int>(state.iterations()))
        state.SkipWithError("not every page was finished");
    else if (lines != 93)
        state.SkipWithError("the memos did not break into 31 x 3 lines");
    state.SetLabel("page at 150 dpi, no window");
}
BENCHMARK(BM_PrintMonthPage_NoWindow)->Unit(benchmark::kMillisecond);

} // namespace

// --- The year ---------------------------------------------------------------

#include "yearview/YearRenderer.h"
#include "yearview/stdFCalYr.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

void BM_YearWindowPaint(benchmark::State &state)
{
    benchInstallPlatform();
    // The month window is made, loaded and shown on the first call only. Later calls return the
    // same one.
    benchMonthWindow(); // the year window stands in for it
    stdFCalYr *yr = stdFCalYr::instance();
    yr->show();
    QCoreApplication::processEvents();
    const int messages = benchMessageCount();
    int year = 2024;
    // The year alternates between 2024 and 2025, so no draw repeats the one before it. repaint()
    // paints at once, keeping the paint inside the timed loop.
    for (auto _ : state) {
        stdBCal::PrtOrViewYr(stdBCal::kYearScreen, year, 0, 0, yr, nullptr);
        yr->repaint();
        year = year == 2024 ? 2025 : 2024;
    }
    yr->hide();
    if (benchMessageCount() != messages)
        state.SkipWithError(("drawing showed a message: " + benchLastMessage().toStdString()).c_str());
    state.SetLabel("draw and paint; goal: under 16 ms");
}
BENCHMARK(BM_YearWindowPaint)->Unit(benchmark::kMillisecond);

void BM_YearPageRender(benchmark::State &state)
{
    benchInstallPlatform();
    benchMonthWindow();
    testsupport::FakePrinter printer;
    printer.res = 150;
    platform::services().printer = &printer;
    stdFCalYr *yr = stdFCalYr::instance();
    const int messages = benchMessageCount();
    for (auto _ : state)
        stdBCal::PrtOrViewYr(stdBCal::kYearPrinter, 2024, 0, 0, yr, yr->pbxPrintingIndicator);
    platform::services().printer = nullptr;
    if (benchMessageCount() != messages)
        state.SkipWithError(("printing showed a message: " + benchLastMessage().toStdString()).c_str());
    else if (printer.ends != static_cast<int>(state.iterations()))
        state.SkipWithError("not every page was finished");
    state.SetLabel("page at 150 dpi; goal: under 16 ms");
}
BENCHMARK(BM_YearPageRender)->Unit(benchmark::kMillisecond);

} // namespace
