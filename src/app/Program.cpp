/*
 * Builds the program around one month window: the constructor makes the print layout, then the
 * month window it is handed to, and install() stores both in the global slots the model, document
 * layer and shell read. Requests from outside run requestFromOutside under guarded(), and one made
 * while a modal dialog is up is tried again later.
 */
#include "app/Program.h"

#include "document/stdBAlarmOrCal.h"
#include "model/stdBCal.h"
#include "monthview/stdFCalMo.h"
#include "platform/FormRegistry.h"
#include "printing/SetupFCalPrint.h"
#include "printing/stdFCalPrt.h"
#include "printing/stdFPrtPview.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"
#include "yearview/stdFCalYr.h"

#include <QApplication>
#include <QTimer>

namespace program {

void install(stdFCalMo &month, stdFCalPrt &printLayout)
{
    stdBGenlCommon::gfrmMainApp = &month;
    stdBGenlCommon::gnLastMainForm = 1;
    stdBGenlCommon::gfrmCurrentMain = &month;
    stdBCal::setViews(&month, &printLayout);
    stdBAlarmOrCal::gDocWindow = &month;
    stdBCal::gPrintLayoutHost = &month.printLayoutHost();
}

// m_printLayout is declared before m_month, so it exists when the month window is constructed with
// its pointer.
Program::Program() : m_printLayout(std::make_unique<stdFCalPrt>()), m_month(new stdFCalMo(m_printLayout.get()))
{
    install(*m_month, *m_printLayout);
}

// m_printLayout is a member, so it is destroyed after this body, after the month window.
Program::~Program()
{
    delete stdFCalYr::existing();
    delete dynamic_cast<stdFPrtPview *>(forms::find(QStringLiteral("stdFPrtPview")));
    delete m_month;
}

void Program::load() { m_month->Form_Load(); }

void Program::openFromOutside(const QString &path)
{
    guarded("stdFCalMo", "OpenFromOutside", [this, path] { requestFromOutside(path); })();
}

void Program::requestFromOutside(const QString &path)
{
    if (m_month->unloaded() || stdBGenlCommon::gbExiting)
        return;
    // The window the user last had: a dialog that is up, else the main window
    // last active.
    QWidget *front = QApplication::activeModalWidget();
    if (front == nullptr) {
        front = m_month;
        if (stdBGenlCommon::gnLastMainForm == 2)
            if (QWidget *year = dynamic_cast<QWidget *>(forms::find(QStringLiteral("stdFCalYr"))); year != nullptr)
                front = year;
    }
    if (front->isMinimized())
        front->showNormal();
    front->show();
    front->raise();
    front->activateWindow();
    if (path.isEmpty())
        return;
    // A calendar is not switched under an open dialog: try again once it is gone.
    if (QApplication::activeModalWidget() != nullptr) {
        // The retry goes through openFromOutside, so it is guarded again and rechecks unloading;
        // with m_month as the context, it is dropped if the window is deleted first.
        QTimer::singleShot(300, m_month, [this, path] { openFromOutside(path); });
        return;
    }
    m_month->OpenFromOutside(path);
}

bool Program::hasWindow() const { return !stdBGenlCommon::gbExiting || m_month->isVisible(); }

QObject *Program::context() const { return m_month; }

} // namespace program
