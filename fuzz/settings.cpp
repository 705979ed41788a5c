// The start of the program, fed any values as its stored settings.
//
// The input is the values one after another, each ended by a line feed, for
// the settings of settingskeys::kReadAtStart in its order; settings past the
// end of the input are not set (their fallbacks hold). The month window is built and loaded as at start-up:
// it must come up, and the reporter must keep to its limit of four reports.

#include "FuzzTarget.h"

#include "settings/SettingsKeys.h"
#include "support/MonthWindowFixture.h"

#include <QApplication>
#include <QRegularExpression>

namespace {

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
    for (const settingskeys::Setting &setting : settingskeys::kReadAtStart) {
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            break;
        gStart.fx->settings.write(setting.section(), setting.key(), QString::fromUtf8(bytes.mid(at, end - at)));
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
