// The month window sized and laid out for the screen's work area.
#include "monthview/stdFCalMo.h"

#include "dates/stdBDateOps.h"
#include "model/stdBCal.h"
#include "platform/FontNames.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "printing/stdBGDI.h"
#include "printing/stdFCalPrt.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {
const QString kSample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890");
constexpr double kToolbarHeight = 765;
} // namespace

double stdFCalMo::chromeHeightTwips() const
{
    const int frame = frameGeometry().height() - geometry().height();
    const int menu = menuBar()->isVisible() || !isVisible() ? menuBar()->sizeHint().height() : 0;
    return twips::fromPxY(frame + menu);
}

double stdFCalMo::chromeWidthTwips() const { return twips::fromPxX(frameGeometry().width() - geometry().width()); }

bool stdFCalMo::fSizeFCalMoForRes()
{
    Proc p("stdFCalMo", "fSizeFCalMoForRes");
    monthlayout::Input in;
    // 1. Read the size and place of the screen's work area.
    p([&] {
        const QRectF area = platform::services().screen->workAreaTwips();
        in.W = area.width();
        in.H = area.height();
        in.workLeft = area.left();
        in.workTop = area.top();
    });
    const monthlayout::FontSizes fonts = monthlayout::fontSizes(in.W);
    // 2. Size the day numbers for the screen's width.
    p([&] { grid->setDayFontSize(fonts.day); });
    // 3. The window's own font: the calendar font, not bold.
    QFont wf = font();
    p([&] {
        wf.setBold(false);
        fontnames::setFamily(wf, stdBOptions::gsCalendarFont.isEmpty() ? QStringLiteral("Arial")
                                                                       : stdBOptions::gsCalendarFont);
        setFont(wf);
    });
    // 4. Line heights of the three sizes.
    p([&] {
        QFont f = wf;
        f.setPointSizeF(fonts.day);
        in.dayLineH = stdBGDI::apiTextHightAndWidth(kSample, f).cy;
        f.setPointSizeF(fonts.memo);
        in.memoLineH = stdBGDI::apiTextHightAndWidth(kSample, f).cy;
        f.setPointSizeF(fonts.heading);
        in.headLineH = stdBGDI::apiTextHightAndWidth(kSample, f).cy;
        QFont back = wf;
        back.setPointSizeF(fonts.day);
        setFont(back);
    });
    in.toolbarH = kToolbarHeight;
    p([&] {
        in.chromeH = chromeHeightTwips();
        in.chromeW = chromeWidthTwips();
        m_frameExtraUsed = frameGeometry().size() - geometry().size();
    });
    // 5 to 12. Lay out the cells, memos, headings and window for the screen, and apply it.
    p([&] {
        const monthlayout::Layout l = monthlayout::compute(in);
        m_layout = l;
        applyLayout(l);
    });
    // 13. Repaint, then place the month and year boxes and the picture.
    p([&] { update(); });
    p([&] { FixMoYrCtrls(); });
    bool placed = false;
    p([&] { placed = fLoadPictureToCalMo(); });
    return placed;
}

void stdFCalMo::applyLayout(const monthlayout::Layout &l)
{
    using twips::toPx;
    const bool wasUpdating = updatesEnabled();
    setUpdatesEnabled(false);

    // The cells, the measuring box and the weekday headings.
    grid->applyLayout(l);

    // The toolbar and its buttons.
    frmToolbar->setGeometry(toPx(0, 0, l.winWidth - chromeWidthTwips() - 10, kToolbarHeight));
    frmToolbar->raise();
    const double lefts[] = {30, 645, 1260, 1875};
    QToolButton *buttons[] = {cmdPrintMo, cmdPrintPreview, cmdCurrentMo, cmdDeleteAllMemos};
    for (int i = 0; i < 4; ++i) {
        buttons[i]->setGeometry(toPx(lefts[i], 75, 615, 615));
        buttons[i]->setIconSize(buttons[i]->size() * 0.7);
    }

    // 6, 12. The window: outer size and place from the layout.
    const int innerW = twips::toPxX(l.winWidth - chromeWidthTwips());
    const int innerH = twips::toPxY(l.winHeight) - (frameGeometry().height() - geometry().height());
    setFixedSize(std::max(1, innerW), std::max(1, innerH));
    move(twips::toPxX(l.winLeft), twips::toPxY(l.winTop));

    setUpdatesEnabled(wasUpdating);
}

void stdFCalMo::FixMoYrCtrls()
{
    Proc p("stdFCalMo", "FixMoYrCtrls");
    p([&] {
        const double winW = m_layout.winWidth > 0 ? m_layout.winWidth : twips::fromPxX(frameGeometry().width());
        // Taken from the last button as it stands on the pixel grid.
        const double buttonsRight = twips::fromPxX(cmdDeleteAllMemos->geometry().right() + 1);
        boxes->place(winW, kToolbarHeight, buttonsRight);
    });
}

void stdFCalMo::sysInfo_DisplayChanged()
{
    Proc p("stdFSysInfo", "sysInfo_DisplayChanged");
    p([&] { fSizeFCalMoForRes(); });
    p([&] { stdBCal::MakeCalMo(stdBDateOps::fMonthNum(boxes->tbxMoDisplay->text())); });
    p([&] {
        const QRectF area = platform::services().screen->workAreaTwips();
        if (area.width() >= 12000)
            return;
        ShowResolutionWarning();
    });
}

void stdFCalMo::sysInfo_SettingChanged()
{
    Proc p("stdFSysInfo", "sysInfo_SettingChanged");
    p([&] { platform::services().locale->refresh(); });
    p([&] {
        if (!isVisible() || stdBCal::gnShownMonth < 1 || stdBCal::gnShownMonth > 12)
            return;
        boxes->tbxMoDisplay->setText(platform::services().locale->facts().monthLong[stdBCal::gnShownMonth]);
        stdBCal::MakeCalMo(stdBDateOps::fMonthNum(boxes->tbxMoDisplay->text()));
    });
    p([&] {
        stdBCal::ApplyWeekdayHeadings(*this);
        stdBCal::ApplyWeekdayHeadings(*m_prt);
    });
}

void stdFCalMo::Form_Resize()
{
    // A minimised window hides only while the tray icon can bring it back;
    // otherwise it stays on the task bar, so it is never lost.
    if (isMinimized() && trayIconPresent())
        hide();
}
