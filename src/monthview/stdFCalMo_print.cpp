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

namespace {

// What the paper layout needs of the month window and the printer.
class MonthLayoutHost : public stdBCal::PaperLayoutHost {
public:
    explicit MonthLayoutHost(stdFCalMo *w) : m_w(w) {}
    void movePictureCell() override
    {
        QLabel *pic = m_w->pbxPictureDest;
        const QRect cell37 = m_w->grid->lblDay[37]->geometry();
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

void stdFCalMo::fillPageSnapshot(stdFCalPrt &form)
{
    using twips::fromPxX;
    using twips::fromPxY;
    stdFCalPrt::Snapshot &s = form.snapshot;
    // The layout prints exactly what the window shows.
    for (int d = 1; d <= stdBCal::gnDaysInMonth; ++d) {
        const int c = stdBCal::gnFirstCell + d - 1;
        form.setCellCaption(c, grid->lblDay[c]->text());
        form.setCellText(c, cellText(c));
    }
    for (int c = 1; c <= stdBCal::kCellCount; ++c) {
        s.memoLines[c] = grid->tbxDayMemo[c]->toPlainText().isEmpty() ? QStringList() : grid->shownLines(c);
    }
    const QRect banner = tbxBanner->geometry();
    const QRect day1 = grid->lblDay[1]->geometry();
    s.banner.shown = !tbxBanner->isHidden();
    s.banner.text = tbxBanner->text();
    s.banner.fontFamily = tbxBanner->font().family();
    s.banner.offsetLeft = fromPxX(banner.left() - day1.left());
    s.banner.offsetTop = fromPxY(banner.top() - day1.top());
    s.banner.areaWidth = fromPxX(central->width());
    s.banner.areaHeight = fromPxY(central->height() - day1.top());
    const platform::Picture picture = platform::boxPicture(pbxPictureDest);
    s.picture = picture.isNull() ? QVariant() : QVariant::fromValue(picture);
    s.pictureShown =
        picture.isNull() || !stdBOptions::gbPrintThumbnail ? QVariant() : QVariant(pbxPictureDest->grab().toImage());
    s.printing = pbxPrintingIndicator->isVisible();
    s.showPrinting = [this](bool printing) {
        if (printing) {
            pbxPrintingIndicator->show();
            pbxPrintingIndicator->raise();
            repaint();
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
            pbxPrintingIndicator->hide();
        }
    };
}

void stdFCalMo::mnuPrintMo_Click() { cmdPrintMo_Click(); }

void stdFCalMo::ApplyPrinterOrientation() { stdBPrintOps::SetPrinterOrientation(stdBOptions::gnOrientation); }

void stdFCalMo::RecordStartOrientation()
{
    auto *printer = platform::services().printer;
    stdBGenlCommon::gnStartOrientation =
        (printer != nullptr && stdBPrintOps::fPrinterCount() > 0) ? printer->orientation() : 1;
}

void stdFCalMo::RestorePrinterOrientation() { stdBPrintOps::SetPrinterOrientation(stdBGenlCommon::gnStartOrientation); }
