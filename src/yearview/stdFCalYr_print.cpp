// Printing and previewing the year from the year window.
#include "yearview/stdFCalYr.h"

#include "platform/Services.h"
#include "platform/Twips.h"
#include "printing/stdBPrintOps.h"
#include "printing/stdBPrtPview.h"
#include "printing/stdFPrtPview.h"
#include "shell/RtError.h"
#include "yearview/YearRenderer.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

using namespace stdBPrtPview;

void stdFCalYr::cmdPrintYr_Click()
{
    Proc p("stdFCalYr", "cmdPrintYr_Click");
    bool none = true;
    p([&] { none = stdBPrintOps::fMsgCkAbortNoLPT(false, true); });
    if (none)
        return;
    p([&] { stdBCal::PrtOrViewYr(stdBCal::kYearPrinter, yearValue(), 0, 0, this, pbxPrintingIndicator); });
}

void stdFCalYr::mnuPrint_Click() { cmdPrintYr_Click(); }

void stdFCalYr::cmdPrintPreview_Click()
{
    Proc p("stdFCalYr", "cmdPrintPreview_Click");
    // 1. Refuse while another preview is being made.
    if (gbPreviewBusy) {
        p([] {
            stdBGenlCommon::fMsgBoxSafe(QStringLiteral("Close out the other preview first."), platform::vbInformation);
        });
        return;
    }
    gbPreviewBusy = true;
    // The flag comes down however the steps end, so one failure cannot lock
    // out every later preview.
    struct Done {
        ~Done()
        {
            gbPreviewResizeOff = false;
            gbPreviewBusy = false;
        }
    } done;

    stdFPrtPview *pv = nullptr;
    p([&] { pv = stdFPrtPview::instance(); });
    if (pv == nullptr)
        return;
    // 2. The page box always keeps its drawing.
    p([&] {
        pv->hide();
        pv->tag = QStringLiteral("yr");
    });
    // 3. Bring a minimised or maximised preview back to normal, without a redraw.
    p([&] {
        gbPreviewResizeOff = true;
        if (pv->isMinimized() || pv->isMaximized()) {
            pv->show();
            pv->showNormal();
        }
    });
    // 4. The preview covers this window exactly.
    p([&] {
        pv->move(pos());
        pv->resize(size());
    });
    // 5. The year page is always landscape.
    p([&] {
        const long c = fRound(twips::fromPxY(frameGeometry().height()) - kToolbarHeight - 500);
        const long b = fRound(c * fPaperRatio(true));
        const long left = fRound(twips::fromPxX(frameGeometry().width())) / 2 - b / 2;
        pv->pbxPrtPreview->setGeometry(twips::toPx(left, kToolbarHeight, b, c));
    });
    // 6. Let a resize redraw the preview again.
    gbPreviewResizeOff = false;
    // 7. Draw the year in the preview.
    p([&] { stdBCal::PrtOrViewYr(stdBCal::kYearPreview, yearValue(), 0, 0, this, pbxPrintingIndicator); });
    // 8. Show the preview and remember the year window as its caller.
    p([&] {
        pv->show();
        gfrmPreviewCaller = this;
    });
}

void stdFCalYr::mnuPrintPreview_Click() { cmdPrintPreview_Click(); }
