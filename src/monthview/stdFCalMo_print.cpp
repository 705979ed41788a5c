// Printing the month from the month window, and the printer orientation that
// start-up applies and every exit puts back.
#include "monthview/stdFCalMo.h"

#include "platform/FontNames.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "printing/MonthPage.h"
#include "printing/SetupFCalPrint.h"
#include "printing/stdBGDI.h"
#include "printing/stdBPrintOps.h"
#include "printing/stdBPrtPview.h"
#include "printing/stdFCalPrt.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>

namespace {

// What the paper layout needs of the month window and the printer.
class MonthLayoutHost : public stdBCal::IPrintLayoutHost {
public:
    explicit MonthLayoutHost(stdFCalMo *w) : m_w(w) {}
    int printerOrientation() override
    {
        auto *printer = platform::services().printer;
        if (printer == nullptr || stdBPrintOps::fPrinterCount() == 0)
            RaiseError(484);
        return printer->orientation();
    }
    double textWidth(const QString &text, const stdFCalPrt::Font &font) override
    {
        return stdBGDI::apiTextHightAndWidth(text, fontnames::makeFont(font.name, font.size, font.bold, font.italic))
            .cx;
    }
    void movePictureCell() override
    {
        QLabel *pic = m_w->pbxPictureDest;
        const QRect cell37 = m_w->lblDay[37]->geometry();
        pic->move(m_w->central->width() - pic->width(), cell37.top());
        pic->update();
    }

private:
    stdFCalMo *m_w;
};

} // namespace

void stdFCalMo::connectPrintCommands()
{
    m_layoutHost = std::make_unique<MonthLayoutHost>(this);
    stdBCal::gPrintLayoutHost = m_layoutHost.get();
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
    // 2.
    p([&] {
        if (stdBOptions::gnOrientationChoice == 0)
            stdBPrtPview::PrintStartDoc(8.5, 11, stdBPrtPview::Printer);
        else
            stdBPrtPview::PrintStartDoc(11, 8.5, stdBPrtPview::Printer);
    });
    if (p.mustStop())
        return;
    // 3.
    p([&] { stdBCal::PrintMo(*m_prt, *this); });
}

void stdFCalMo::mnuPrintMo_Click() { cmdPrintMo_Click(); }

void stdFCalMo::ApplyPrinterOrientation() { stdBPrintOps::SetPrinterOrientation(stdBOptions::gnOrientation); }

void stdFCalMo::RecordStartOrientation()
{
    auto *printer = platform::services().printer;
    stdBGenlCommon::gnStartOrientation =
        (printer != nullptr && stdBPrintOps::fPrinterCount() > 0) ? printer->orientation() : 1;
}

void stdFCalMo::RestorePrinterOrientation()
{
    stdBPrintOps::SetPrinterOrientation(stdBGenlCommon::gnStartOrientation);
}
