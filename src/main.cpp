// Dayvane: a desktop calendar of months and memos.
#include "model/stdBCal.h"
#include "monthview/stdFCalMo.h"
#include "platform/QtServices.h"
#include "platform/TerminationWatcher.h"
#include "printing/stdFCalPrt.h"
#include "platform/FormRegistry.h"
#include "printing/stdFPrtPview.h"
#include "yearview/stdFCalYr.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>

int main(int argc, char *argv[])
{
    // The program places its own windows, which a Wayland compositor does not
    // allow; run through XWayland unless the user chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dayvane"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(DAYVANE_VERSION_MAJOR)
                                            .arg(DAYVANE_VERSION_MINOR)
                                            .arg(DAYVANE_VERSION_PATCH));
    // The program ends through its own exit path, never by a last window closing.
    QApplication::setQuitOnLastWindowClosed(false);

    platform::QtServices real;
    platform::installServices(real.services());

    stdFCalPrt printLayout;
    auto *month = new stdFCalMo(&printLayout);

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

    month->Form_Load();

    // For start-up timing: end once the window has been shown and painted.
    if (qEnvironmentVariableIntValue("DAYVANE_EXIT_AFTER_SHOWN") == 1)
        QTimer::singleShot(0, &app, [] { stdBGenlCommon::ExitApp(); });

    const int rc = stdBGenlCommon::gbExiting && !month->isVisible() ? 0 : app.exec();
    delete stdFCalYr::existing();
    delete dynamic_cast<stdFPrtPview *>(forms::find(QStringLiteral("stdFPrtPview")));
    delete month;
    return rc;
}
