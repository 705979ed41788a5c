// The print preview of the shown month, opened from the month window.
#include "monthview/stdFCalMo.h"

#include "platform/Services.h"
#include "platform/Twips.h"
#include "printing/stdBPrintOps.h"
#include "printing/stdFPrtPview.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"

#include <QAction>
#include <QFrame>
#include <QToolButton>

void stdFCalMo::connectPreviewCommands()
{
    cmdPrintPreview->setEnabled(true);
    connect(cmdPrintPreview, &QToolButton::clicked, this,
            guarded("stdFCalMo", "cmdPrtPview_Click", [this] { cmdPrtPview_Click(); }));
    mnuPrintPreview->setEnabled(true);
    connect(mnuPrintPreview, &QAction::triggered, this,
            guarded("stdFCalMo", "mnuPrtPview_Click", [this] { mnuPrtPview_Click(); }));
}

void stdFCalMo::cmdPrtPview_Click()
{
    using namespace stdBPrtPview;
    Proc p("stdFCalMo", "cmdPrtPview_Click");
    // 1. The preview being built belongs to someone else: its flag stays.
    if (gbPreviewBusy) {
        p([] {
            stdBGenlCommon::fMsgBoxSafe(QStringLiteral("Close out the other preview first."), platform::vbInformation);
        });
        return;
    }
    // 2. From here on every way out clears the flag.
    gbPreviewBusy = true;
    struct BusyEnds {
        ~BusyEnds() { gbPreviewBusy = false; }
    } busyEnds;
    // 3. Stop, saying so, when no printer is installed.
    bool none = false;
    p([&] { none = stdBPrintOps::fPrinterCount() == 0; });
    if (none) {
        p([] {
            stdBGenlCommon::fMsgBoxSafe(
                QStringLiteral("No printers are installed.  Please install a printer for proper previewing of months."),
                platform::vbInformation);
        });
        return;
    }
    stdFPrtPview *pv = nullptr;
    p([&] { pv = stdFPrtPview::instance(); });
    if (pv == nullptr)
        return;
    // 4. Draw into the preview's page box.
    p([&] { gPreviewTarget = pv->pbxPrtPreview; });
    // 5. The page box keeps its drawing by itself.
    p([&] { pv->hide(); });
    pv->tag = QStringLiteral("month");
    // 6. Bring a minimised or maximised preview back to normal, without a redraw.
    p([&] {
        if (pv->isMinimized() || pv->isMaximized()) {
            gbPreviewResizeOff = true;
            pv->showNormal();
            gbPreviewResizeOff = false;
        }
    });
    gbPreviewResizeOff = false;
    // 7. Lay the preview over the month window.
    p([&] { pv->coverWindow(this); });
    // 8, 9. Size and place the page box for the paper's proportions.
    p([&] {
        const double ratio = fPaperRatio(stdBOptions::gnOrientationChoice != 0);
        pv->placePageBox(fPageBoxPlace(twips::fromPxX(frameGeometry().width()),
                                       twips::fromPxY(frameGeometry().height()), twips::fromPxY(frmToolbar->height()),
                                       ratio));
    });
    // 10 to 13. Draw the month's page in the preview.
    pv->drawMonthPage(p, *this, true);
    // 14. Remember the month window as the one the preview returns to.
    gfrmPreviewCaller = this;
    // 15. Show the preview.
    p([&] {
        pv->show();
        pv->raise();
        pv->activateWindow();
    });
    // 16. BusyEnds.
}

void stdFCalMo::mnuPrtPview_Click() { cmdPrtPview_Click(); }
