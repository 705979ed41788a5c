// Dayvane: a desktop calendar of months and memos.
#include "app/Program.h"
#include "platform/QtServices.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationWatcher.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QSessionManager>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

const char *const kVersion = DAYVANE_VERSION_TEXT;

const char *const kUsage = "Usage: dayvane [FILE.cal]\n"
                           "\n"
                           "A desktop calendar: a month of day cells that you type memos into.\n"
                           "\n"
                           "  FILE.cal    open this calendar (in the program already running, if any)\n"
                           "  --version   print the version and end\n"
                           "  --help      print this text and end\n";

// Ends the program, through its exit path, after the watched widget's first
// paint; never before arm(), so a paint during the load cannot end the
// program halfway through it.
class ExitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

    void arm()
    {
        m_armed = true;
        if (m_painted)
            queueExit();
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            if (m_armed)
                queueExit();
        }
        return false;
    }

private:
    void queueExit()
    {
        // Not on this object, which the exit deletes with the window.
        QTimer::singleShot(0, QCoreApplication::instance(), [] { stdBGenlCommon::ExitApp(); });
    }

    bool m_armed = false;
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    // The command line is read before anything needs a display.
    QString file;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (std::strcmp(a, "--version") == 0) {
            std::printf("Dayvane %s\n", kVersion);
            return 0;
        }
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a[0] == '-' && a[1] != '\0') {
            // Qt's own options (-platform, -style ...) are Qt's to take.
            if (std::strcmp(a, "-platform") == 0 || std::strcmp(a, "-style") == 0 || std::strcmp(a, "-display") == 0)
                ++i;
            continue;
        }
        // One calendar at a time: the first file named is the one opened.
        if (file.isEmpty())
            file = QFileInfo(QString::fromLocal8Bit(a)).absoluteFilePath();
    }

    // A program already running takes the file (or only comes forward), so
    // two programs never save over each other's calendar.
    const QString socket = platform::SingleInstance::defaultSocketPath();
    if (platform::SingleInstance::handOver(socket, file))
        return 0;

    // The program places its own windows, which a Wayland compositor does not
    // allow; run through XWayland unless the user chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dayvane"));
    QApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.dayvane.Dayvane"));
    // The program ends through its own exit path, never by a last window closing.
    QApplication::setQuitOnLastWindowClosed(false);

    platform::SingleInstance instance(socket);
    if (!instance.listen() && platform::SingleInstance::handOver(socket, file))
        return 0; // another start got there first

    platform::QtServices real;
    platform::installServices(real.services());

    program::Program dayvane;

    // A polite request to end (SIGTERM) and a log-out that allows no
    // questions both end the program through its exit path.
    auto endWithoutQuestions = guarded("stdBGenlCommon", "ExitApp", [] {
        stdBGenlCommon::gbNoQuestions = true;
        stdBGenlCommon::ExitApp();
    });
    platform::TerminationWatcher term(endWithoutQuestions);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [endWithoutQuestions](QSessionManager &manager) {
        if (!manager.allowsInteraction())
            endWithoutQuestions();
    });

    // For start-up timing: end right after the month window's first paint.
    // The toolbar is painted with the rest of the window in one pass, so the
    // exit queued from its first paint runs once the whole window is on screen.
    ExitAfterFirstPaint *exitAfterPaint = nullptr;
    if (qEnvironmentVariableIntValue("DAYVANE_EXIT_AFTER_SHOWN") == 1)
        if (auto *toolbar = dayvane.context()->findChild<QWidget *>(QStringLiteral("frmToolbar"))) {
            exitAfterPaint = new ExitAfterFirstPaint(toolbar);
            toolbar->installEventFilter(exitAfterPaint);
        }

    dayvane.load();
    if (exitAfterPaint != nullptr)
        exitAfterPaint->arm();

    // Files named by later starts, and this start's own.
    QObject::connect(&instance, &platform::SingleInstance::requested, dayvane.context(),
                     [&dayvane](const QString &path) { dayvane.openFromOutside(path); });
    if (!file.isEmpty())
        QTimer::singleShot(0, dayvane.context(), [&dayvane, file] { dayvane.openFromOutside(file); });

    int rc = 0;
    if (dayvane.hasWindow()) {
        platform::QtAppShell::setMainLoopRunning(true);
        rc = app.exec();
        platform::QtAppShell::setMainLoopRunning(false);
    }
    return rc;
}
