// Printing the month from the month window, and the printer orientation that
// start-up applies and every exit puts back.
#include "monthview/stdFCalMo.h"

#include "platform/FontNames.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "printing/MonthPage.h"
#include "printing/PaperLayoutHost.h"
#include "printing/SetupFCalPrint.h"
#include "printing/stdBGDI.h"
#include "printing/stdBPrintOps.h"
#include "printing/stdBPrtPview.h"
#include "printing/stdFCalPrt.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"

#include "model/stdBCal.h"
#include "platform/PictureFile.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

void stdFCalMo::connectPrintCommands()
{
    m_layoutHost =
        std::make_unique<MonthPageSource>(central, *grid, *tbxBanner, *pbxPictureDest, *pbxPrintingIndicator);
    cmdPrintMo->setEnabled(true);
    connect(cmdPrintMo, &QToolButton::clicked, this,
            guarded("stdFCalMo", "cmdPrintMo_Click", [this] { cmdPrintMo_Click(); }));
    mnuPrint->setEnabled(true);
    connect(mnuPrint, &QAction::triggered, this,
            guarded("stdFCalMo", "mnuPrintMonth_Click", [this] { mnuPrintMo_Click(); }));
}

void stdFCalMo::cmdPrintMo_Click()
{
    Proc p("stdFCalMo", "cmdPrintMo_Click");
    // 1. No printer: the message, and nothing more.
    bool none = true;
    p([&] { none = stdBPrintOps::fMsgCkAbortNoLPT(false, true); });
    if (none)
        return;
    // A print under way is left to finish.
    if (pbxPrintingIndicator->isVisible())
        return;
    // 2. Start a page in the orientation chosen.
    p([&] {
        if (stdBOptions::gnOrientationChoice == 0)
            stdBPrtPview::PrintStartDoc(8.5, 11, stdBPrtPview::Printer);
        else
            stdBPrtPview::PrintStartDoc(11, 8.5, stdBPrtPview::Printer);
    });
    if (p.mustStop())
        return;
    // 3. Copy what the window shows into the print layout and print it.
    p([&] {
        fillPageSnapshot(*m_prt);
        stdBCal::PrintMo(*m_prt);
    });
}

void stdFCalMo::fillPageSnapshot(stdFCalPrt &form) { m_layoutHost->fill(form); }

void stdFCalMo::mnuPrintMo_Click() { cmdPrintMo_Click(); }

void stdFCalMo::ApplyPrinterOrientation() { stdBPrintOps::SetPrinterOrientation(stdBOptions::gnOrientation); }

void stdFCalMo::RecordStartOrientation()
{
    auto *printer = platform::services().printer;
    stdBGenlCommon::gnStartOrientation =
        (printer != nullptr && stdBPrintOps::fPrinterCount() > 0) ? printer->orientation() : 1;
}

void stdFCalMo::RestorePrinterOrientation() { stdBPrintOps::SetPrinterOrientation(stdBGenlCommon::gnStartOrientation); }
