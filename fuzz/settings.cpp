// The start of the program, fed any values as its stored settings.
//
// The input is the values one after another, each ended by a line feed, for
// the keys below in their order; keys past the end of the input are not set
// (their defaults hold). The month window is built and loaded as at start-up:
// it must come up, and the reporter must keep to its limit of four reports.

#include "FuzzTarget.h"

#include "support/MonthWindowFixture.h"

#include <QApplication>
#include <QRegularExpression>

namespace {

const char *const kKeys[] = {
    "Calendar Font/1", "ShowStdHolidays/1", "ShowSavedMemos/1", "TodayColor/1",  "RecentFiles/Number",
    "RecentFiles/1",   "RecentFiles/2",     "RecentFiles/3",    "RecentFiles/4", "Print Border/1",
    "Print Color/1",   "Print Size/1",      "Orientation/1",    "Print Area/1",  "Print Thumbnail/1",
    "Picture/1",       "Print Heading/1",   "HeadingSizeAdj/1", "HeadingText/1", "View Heading/1",
    "Banner/View",     "Banner/Mo",         "Banner/Yr",        "Banner/Left",   "Banner/Top",
    "Banner/Text",     "Banner/Print",      "Recovery/1",       "Holiday/0",     "Holiday/1",
    "Holiday/2",       "Holiday/3",         "Holiday/4",        "Holiday/5",     "Holiday/6",
    "Holiday/7",       "Holiday/8",         "Holiday/9",        "Holiday/10",    "Holiday/11",
    "Holiday/12",      "Holiday/13",        "Holiday/14",       "Holiday/15",    "Holiday/16",
};

testsupport::MonthWindowFixture gStart;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives until the process ends: destroyed at exit, after the program
    // state the fixture resets, it would leave its fonts to the leak check.
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    gStart.setUp();
    qsizetype at = 0;
    for (const char *key : kKeys) {
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            break;
        gStart.fx->settings.values[QString::fromLatin1(key)] = QString::fromUtf8(bytes.mid(at, end - at));
        at = end + 1;
    }
    gStart.start();
    const bool ended = gStart.fx->shell.calls.contains(QStringLiteral("endProcess"));
    if (!ended && !gStart.w->isVisible())
        fuzzing::fail("the month window did not come up and the program did not end");
    const QStringList reports = gStart.fx->msg.prompts().filter(QRegularExpression(QStringLiteral("^Error:")));
    if (reports.size() > 4)
        fuzzing::fail("more than four failure reports at one start");
    gStart.tearDown();
    // What the start handed to the event loop goes now, as a running program's
    // loop would take it: deletions, and the timers that trim Qt's caches.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return 0;
}
