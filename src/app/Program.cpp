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

Program::Program() : m_printLayout(std::make_unique<stdFCalPrt>()), m_month(new stdFCalMo(m_printLayout.get()))
{
    install(*m_month, *m_printLayout);
}

Program::~Program()
{
    delete stdFCalYr::existing();
    delete dynamic_cast<stdFPrtPview *>(forms::find(QStringLiteral("stdFPrtPview")));
    delete m_month;
}

void Program::load() { m_month->Form_Load(); }

void Program::openFromOutside(const QString &path)
{
    guarded("stdFCalMo", "OpenFromOutside", [this, path] { m_month->requestFromOutside(path); })();
}

bool Program::hasWindow() const { return !stdBGenlCommon::gbExiting || m_month->isVisible(); }

QObject *Program::context() const { return m_month; }

} // namespace program
