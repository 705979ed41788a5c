/*
 * Keeps the program-wide state and the error path. Proc steps that fail reach ReportError, which
 * counts its messages in gnErrorCount, shows them through fMsgBoxSafe and tells the caller whether
 * a printer failure must stop the print. fMsgBoxSafe and fBetterNow run their own work inside a
 * Proc, so a failure there is reported rather than thrown. InitCommon acts once until resetState
 * clears its flag. ExitApp runs its shutdown steps in order and backs out if a window refuses to
 * unload.
 */
#include "shell/stdBGenlCommon.h"

#include "dates/DateValue.h"
#include "platform/Services.h"
#include "shell/RtError.h"

namespace stdBGenlCommon {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Count shows gnErrorCount as it stands when the block is built, after the increment for this
// message.
QString detailsBlock(const QString &location, int number, const QString &description)
{
    return QStringLiteral("   Location:   \t") + location + kCrLf + QStringLiteral("   Description:\t") + description +
           kCrLf + QStringLiteral("   Number:     \t") + QString::number(number) + kCrLf +
           QStringLiteral("   Count:      \t") + QString::number(gnErrorCount);
}

bool isPrinterError(int number) { return number == 482 || number == 483 || number == 484; }
} // namespace

// Restores every global to the value its declaration gives, so a new run or test starts from
// nothing.
void resetState()
{
    gfrmMainApp = nullptr;
    gfrmCurrentMain = nullptr;
    gnLastMainForm = 1;
    gsAppPath.clear();
    gsAppTitle = QStringLiteral("Dayvane");
    gsRootSlash.clear();
    gbLoading = false;
    gnStartOrientation = 1;
    gbCommonInitialised = false;
    gnErrorCount = 0;
    gbPrinterErrShown = false;
    gbMsgBoxOpen = false;
    gbExiting = false;
    gbNoQuestions = false;
}

bool ReportError(const QString &location, int number, const QString &description)
{
    try {
        // Past the fourth message the reporter is silent, but a printer failure
        // still stops the print it came from.
        if (gnErrorCount > 3)
            return isPrinterError(number);
        // Error 5 is neither shown nor counted. This also keeps fMsgBoxSafe's own RaiseError(5)
        // from looping back into another message box.
        if (number == 5)
            return false;
        if (number == 482) {
            // The 482 box appears once per run, and later 482s still stop the print.
            if (gbPrinterErrShown)
                return true;
            gbPrinterErrShown = true;
            ++gnErrorCount;
            const auto *printers = platform::services().printers;
            // A missing printer service is treated the same as no printers installed, which
            // chooses the second wording.
            const bool none = printers == nullptr || printers->installedCount() == 0;
            QString text;
            if (!none) {
                text = QStringLiteral("There is an unspecified printer error.") + kCrLf +
                       QStringLiteral("Please ensure that a printer is properly ") + kCrLf +
                       QStringLiteral("installed in your operating system.");
            } else {
                text = QStringLiteral("There are no printers installed or active on this machine.") + kCrLf +
                       gsAppTitle + QStringLiteral(" can only print if a printer is properly ") + kCrLf +
                       QStringLiteral("installed in your operating system.");
            }
            text += kCrLf + kCrLf + detailsBlock(location, number, description);
            fMsgBoxSafe(text, platform::vbExclamation | platform::vbOKOnly, gsAppTitle);
            return true;
        }
        // The count rises before the box, so the first message shows Count 1.
        ++gnErrorCount;
        if (isPrinterError(number)) {
            fMsgBoxSafe(QStringLiteral("Unable to print.  Aborting printout.") + kCrLf + kCrLf +
                            detailsBlock(location, number, description),
                        platform::vbExclamation | platform::vbOKOnly, gsAppTitle);
            return true;
        }
        fMsgBoxSafe(QStringLiteral("Error:") + kCrLf + kCrLf + detailsBlock(location, number, description),
                    platform::vbExclamation | platform::vbOKOnly, gsAppTitle);
        return false;
    } catch (...) {
        try {
            fMsgBoxSafe(QStringLiteral("Error in error handler."), platform::vbCritical);
        } catch (...) {
        }
        return false;
    }
}

int fMsgBoxSafe(const QString &prompt, int buttons, const QString &title)
{
    int answer = 0;
    // The flag is cleared after the Proc, which catches everything, so it never stays set after a
    // failed box.
    gbMsgBoxOpen = true;
    Proc p("stdBGenlCommon", "fMsgBoxSafe");
    p([&] {
        auto *box = platform::services().msg;
        if (box == nullptr)
            RaiseError(5);
        // "NoTitle" is replaced by the program title, and any other title passes through.
        answer = box->show(prompt, buttons, title == QLatin1String("NoTitle") ? gsAppTitle : title);
    });
    gbMsgBoxOpen = false;
    return answer;
}

double fBetterNow()
{
    double now = 0;
    Proc p("stdBGenlCommon", "fBetterNow");
    p([&] {
        auto *clock = platform::services().clock;
        // Uses the clock service when one is set, and the system clock otherwise.
        const QDateTime t = clock != nullptr ? clock->now() : QDateTime::currentDateTime();
        now = dates::toDateValue(t);
    });
    // Answers 0 when the conversion fails.
    return now;
}

void InitCommon(const QString &appPath)
{
    // A second call does nothing, even with a different path.
    if (gbCommonInitialised)
        return;
    gbCommonInitialised = true;
    gsAppPath = appPath;
    gsAppTitle = QStringLiteral("Dayvane");
    GetRootSlash();
}

// "/opt/app/" gives an empty gsRootSlash and "/opt/app" gives "/".
void GetRootSlash() { gsRootSlash = gsAppPath.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/"); }

void AddDirSep(QString &path)
{
    int end = path.size();
    // Trailing spaces are dropped before the check, so "dir  " becomes "dir/" and "" becomes "/".
    while (end > 0 && path.at(end - 1) == QLatin1Char(' '))
        --end;
    const QString trimmed = path.left(end);
    if (trimmed.endsWith(QLatin1Char('/')))
        return;
    path = trimmed + QLatin1Char('/');
}

QString fStripTerminator(const QString &text)
{
    // Cuts at the first NUL: "abc", NUL, "xyz" gives "abc". Text with no NUL comes back whole.
    const int nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

void ExitApp()
{
    if (gbExiting)
        return;
    gbExiting = true;
    Proc p("stdBGenlCommon", "ExitApp");
    auto &s = platform::services();
    p([&] {
        if (s.help)
            s.help->quit();
    });
    // unloaded starts true, so a missing shell, or an unloadAllForms call that throws, counts as
    // unloaded.
    bool unloaded = true;
    p([&] {
        if (s.shell)
            unloaded = s.shell->unloadAllForms();
    });
    if (!unloaded) {
        // A window refused to go (its calendar could not be saved): the
        // program stays, so that nothing typed is lost.
        gbExiting = false;
        return;
    }
    // Each remaining step runs in its own Proc call, so one failure does not skip the steps after
    // it.
    p([&] {
        if (s.shell)
            s.shell->releaseSystemInfo();
    });
    p([&] {
        if (s.settings)
            s.settings->sync();
    });
    p([&] {
        if (s.shell)
            s.shell->endProcess();
    });
}

} // namespace stdBGenlCommon
