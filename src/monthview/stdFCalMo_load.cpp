// Start-up and shutdown of the month window, which are the program's own.
#include "monthview/ToolbarIcons.h"
#include "monthview/stdCspn.h"
#include "monthview/stdFCalMo.h"

#include "dates/DateValue.h"
#include "dates/stdBDateOps.h"
#include "dialogs/stdFCustMsgbx.h"
#include "document/EventRecord.h"
#include "document/stdBAlarmOrCal.h"
#include "model/stdBCal.h"
#include "platform/PictureFile.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "printing/stdBPrintOps.h"
#include "printing/stdFCalPrt.h"
#include "settings/stdBOptions.h"
#include "settings/stdFCalOpts.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommonGui.h"
#include "shell/stdFSysTray.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

using namespace stdBGenlCommon;

void stdFCalMo::Form_Load()
{
    Proc p("stdFCalMo", "Form_Load");
    const auto &svc = platform::services();

    // 1. Mark the program as loading and clear the options before they are read.
    // (Which window is the main one, and where the model, the document and
    // printing reach it, is installed before the load: see app/Program.)
    p([&] {
        gbLoading = true;
        // Options start from nothing; each is read from the store below.
        stdBOptions::ClearForStartup();
    });
    // 2. Set the program's folder and title.
    p([&] { InitCommon(QCoreApplication::applicationDirPath()); });
    // 3. The day cells, visited by Tab in cell order.
    p([&] { grid->createCells(); });
    // 4. The calendar font.
    p([&] {
        stdBOptions::gsCalendarFont = stdBOptions::fReadSetting(settingskeys::kCalendarFont);
        SetFormFont(this, stdBOptions::gsCalendarFont, QStringLiteral("MS Sans Serif"), QStringLiteral("Arial Narrow"),
                    false);
    });
    // The paper has the same font as the window from the first print on.
    p([&] {
        SetFormFont(*m_prt, stdBOptions::gsCalendarFont, QStringLiteral("MS Sans Serif"),
                    QStringLiteral("Arial Narrow"), false);
    });
    // 5. The banner is half as high as a memo box.
    p([&] { tbxBanner->setFixedHeight(std::max(1, grid->tbxDayMemo[1]->height() / 2)); });
    // 6. Show the current year, keeping the month and year texts to fall back on.
    p([&] {
        stdBDateOps::gsSavedMoText = boxes->tbxMoDisplay->text();
        const dates::Ymd today = dates::civilFromDays(dates::dayOfValue(fBetterNow()));
        boxes->tbxYrDisplay->setText(QStringLiteral("%1").arg(today.year, 4, 10, QLatin1Char('0')));
        stdBDateOps::gsSavedYrText = boxes->tbxYrDisplay->text();
    });
    // 7. Read the view options and open the memo boxes to typing when memos are shown.
    p([&] { LoadViewOptions(); });
    p([&] { grid->applyMemoEditing(stdBOptions::gbShowSavedMemos); });
    // 8. Open the newest calendar of the recent-files list, or a new one.
    p([] { stdBAlarmOrCal::OpenLastCalendar(); });
    // 9. Put the program's icon in the notification area.
    p([&] { AddSystrayIcon(); });
    // 10. No alarms in this program.
    p([&] {
        cmdSetupAlarms->hide();
        mnuViewClock->setVisible(false);
    });
    // 11. Show the current month's name.
    p([&] {
        const dates::Ymd today = dates::civilFromDays(dates::dayOfValue(fBetterNow()));
        boxes->tbxMoDisplay->setText(svc.locale->facts().monthLong[today.month]);
    });
    // 12. Size for the screen and build the current month; do it again
    // whenever the display changes.
    p([&] {
        svc.screen->setDisplayChangedHandler(
            guarded("stdFSysInfo", "sysInfo_DisplayChanged", [this] { sysInfo_DisplayChanged(); }));
    });
    p([&] { sysInfo_DisplayChanged(); });
    // 13. Space check.
    p([&] {
        const QRectF area = svc.screen->workAreaTwips();
        if (area.height() < 6400 || m_layout.winWidth < 7700)
            fMsgBoxSafe(QStringLiteral("Inadequate screen space to fully display calander.") + QStringLiteral("\r\n") +
                            QStringLiteral("Please shrink task bar or increase display resolution."),
                        platform::vbInformation);
    });
    // 14. Weekday headings.
    p([&] {
        stdBCal::ApplyWeekdayHeadings(*this);
        stdBCal::ApplyWeekdayHeadings(*m_prt);
    });
    // 15. The printing indicator, hidden until a month is printed.
    p([&] {
        const QString tag = pbxPrintingIndicator->property("tag").toString();
        pbxPrintingIndicator->setText(tag);
        pbxPrintingIndicator->adjustSize();
        const int w = pbxPrintingIndicator->width();
        pbxPrintingIndicator->move(width() - static_cast<int>(1.2 * w), pbxPrintingIndicator->y());
    });
    // 16. Place the month and year boxes and their spin buttons.
    p([&] { FixMoYrCtrls(); });
    // 17 to 25. Read the print options, set the printer's orientation and set up the heading.
    p([&] { LoadPrintOptions(); });
    // 21. The layout of step 12 has loaded the stored picture; whenever it
    // loaded, it is shown, so a picture the menus offer is also seen.
    p([&] {
        const bool loaded =
            !stdBOptions::fReadSetting(settingskeys::kPicture).isEmpty() && pbxPictureDest->hasPicture();
        pbxPictureDest->setVisible(loaded);
        if (loaded)
            pbxPictureDest->raise();
    });
    // 26. The heading sits under the toolbar.
    p([&] {
        const double tbTop = twips::fromPxY(frmToolbar->y());
        const double tbH = twips::fromPxY(frmToolbar->height());
        lblHeading->move(twips::toPxX(50), twips::toPxY(tbTop + tbH + 0.1 * tbH));
    });
    // 27. The measuring box matches memo box 1.
    p([&] {
        QPlainTextEdit *dummy = grid->tbxDayMemoDummy;
        dummy->setGeometry(dummy->x(), dummy->y(), grid->tbxDayMemo[1]->width(), grid->tbxDayMemo[1]->height());
        dummy->setFont(grid->tbxDayMemo[1]->font());
    });
    // 28. Remember the printer's orientation, to put back on exit.
    p([&] { RecordStartOrientation(); });
    // 29. Stretch the toolbar across the window.
    p([&] { frmToolbar->resize(width() - twips::toPxX(10), frmToolbar->height()); });
    // 30. Name the program in the About menu item.
    p([&] { mnuAboutCal->setText(QStringLiteral("About ") + gsAppTitle + QStringLiteral("...")); });
    // 31. Make the month and year spin buttons.
    p([&] { boxes->CreateSpinButtons(); });
    // 32. Show the window.
    p([&] {
        show();
        QApplication::processEvents();
        // The frame and menu bar are known only once the window is shown; lay
        // out again if they differ from what the first layout assumed.
        const QSize extra = frameGeometry().size() - geometry().size();
        if (extra != m_frameExtraUsed)
            fSizeFCalMoForRes();
        if (isVisible()) {
            activateWindow();
            raise();
        }
    });
    // Memos kept when the program was last ended from outside.
    p([&] {
        const QString notice = stdBAlarmOrCal::fTakeRecoveryNotice();
        if (!notice.isEmpty())
            fMsgBoxSafe(notice, platform::vbInformation);
    });
    // 33. End the loading and start the timer that watches for a new day.
    p([&] {
        gfrmCurrentMain = this;
        gbLoading = false;
        m_tmrToday->start();
    });
}

void stdFCalMo::Form_Activate()
{
    Proc p("stdFCalMo", "Form_Activate");
    // 1. Show the month window's icon in the notification area.
    p([&] { stdBSystray::ModifySystrayIcon(toolbaricons::monthWindowIconName(), QStringLiteral("Calendar")); });
    // 2. Remember the month window as the last main window used.
    p([&] { gnLastMainForm = 1; });
    // 3. The font lists, once.
    if (m_firstActivation) {
        m_firstActivation = false;
        p([] { stdBPrintOps::BuildFontArrays(); });
    }
    // Today may have moved on while the window was away.
    p([] { stdBCal::RefreshToday(); });
}

void stdFCalMo::Form_QueryUnload(int &cancel, int unloadMode)
{
    // The year window is the other main window; while it is shown, closing
    // this one only hides it.
    FormBase *year = forms::find(QStringLiteral("stdFCalYr"));
    const bool yearWindowVisible = year != nullptr && year->formWidget()->isVisible();
    if (unloadMode == 0 && yearWindowVisible) {
        cancel = 1;
        hide();
    }
}

void stdFCalMo::Form_Unload(int &cancel)
{
    Proc p("stdFCalMo", "Form_Unload");
    p.passOver({int(0x8001010DU)});
    // 1. Put the printer's orientation back as it was at start-up.
    p([&] { RestorePrinterOrientation(); });
    // 2. The memo being edited, and any other typing not yet stored.
    p([&] { storeTypedMemos(); });
    p([&] {
        const int i = focusedMemo();
        if (stdBAlarmOrCal::gbCalChanged && i != 0)
            stdBCal::SaveCurrentMemo(i);
    });
    // 3. The save prompt. A save that failed keeps the program open.
    bool goOn = true;
    p([&] { goOn = stdBAlarmOrCal::VerifySave(stdBAlarmOrCal::fCurrentPath()); });
    if (!goOn) {
        cancel = 1;
        return;
    }
    // 4. Take the icon out of the notification area.
    p([] { stdBSystray::DeleteSystrayIcon(); });
    // 5. End the program.
    p([] { ExitApp(); });
}

void stdFCalMo::Form_Terminate()
{
    Proc p("stdFCalMo", "Form_Terminate");
    p([&] { boxes->destroySpinners(); });
}

void stdFCalMo::mnuExitCal_Click()
{
    Proc p("stdFCalMo", "mnuExitCal_Click");
    auto &events = stdBAlarmOrCal::gaEvents;
    // 1. Put the printer's orientation back as it was at start-up.
    p([&] { RestorePrinterOrientation(); });
    // 2. Reduce a calendar without events to one blank record.
    p([&] {
        if (events.size() <= 1)
            events = {EventRecord{}};
    });
    // 3. An empty calendar's header.
    p([&] {
        if (events[0].Text.isEmpty())
            events[0] = stdBAlarmOrCal::fNewHeader();
    });
    // 4. End the program.
    p([] { ExitApp(); });
}

// --- Steps whose work arrives with later parts of the program ---------------

// "ShowStdHolidays", "ShowSavedMemos" and "TodayColor". The Options dialog
// is made here, hidden: its list marks the seventeen holidays as stored.
void stdFCalMo::LoadViewOptions()
{
    stdBOptions::ReadViewOptions("stdFCalMo", "Form_Load");
    Proc p("stdFCalMo", "Form_Load");
    p([] { stdFCalOpts::instance(); });
}

// The notification-area icon, owned by the hidden tray window.
void stdFCalMo::AddSystrayIcon()
{
    stdFSysTray::instance(this);
    stdBSystray::AddSystrayIcon(toolbaricons::monthWindowIconName(), gsAppTitle);
}

// "Print Border" to "View Heading", with the heading they describe.
void stdFCalMo::LoadPrintOptions()
{
    Proc p("stdFCalMo", "Form_Load");
    stdBOptions::ReadPrintOptions("stdFCalMo", "Form_Load");
    stdBOptions::ReadOrientation("stdFCalMo", "Form_Load");
    p([&] { ApplyPrinterOrientation(); });
    stdBOptions::ReadLayoutOptions("stdFCalMo", "Form_Load");
    p([&] {
        QFont f = lblHeading->font();
        f.setPointSizeF(stdBOptions::gnHeadingFontSize);
        lblHeading->setFont(f);
        lblHeading->setText(stdBOptions::gsHeadingText);
        lblHeading->adjustSize();
        lblHeading->setVisible(stdBOptions::gbViewHeading);
    });
}

void stdFCalMo::stopSpinners() { boxes->stopSpinners(); }

// A work area narrower than the program was laid out for: say so, unless the
// user has switched the warning off.
void stdFCalMo::ShowResolutionWarning()
{
    stdFCustMsgbx::ShowUnlessSuppressed(
        QStringLiteral("Resolution Warning"),
        gsAppTitle + QStringLiteral(" is optimized for ") +
            QStringLiteral("800 x 600 or better resolution with default task bar size.  For ") +
            QStringLiteral("optimum display, decrease the size of the task bar or change to a ") +
            QStringLiteral("higher resolution."));
}

bool stdFCalMo::trayIconPresent() const { return stdBSystray::fTrayIconPresent(); }
