// Failure reporting, the safe message box and the small common helpers that
// every part of the program uses.
#pragma once

#include <QString>

// A main window of the program as the core sees it.
class IMainForm {
public:
    virtual ~IMainForm() = default;
    virtual QString formName() const = 0; // "stdFCalMo" or "stdFCalYr"
    virtual void stopSpinners() = 0;
};

namespace stdBGenlCommon {

// Program-wide state established at start-up.
inline IMainForm *gfrmMainApp = nullptr;
inline IMainForm *gfrmCurrentMain = nullptr;
inline int gnLastMainForm = 1; // 1 month window, 2 year window
inline QString gsAppPath;
inline QString gsAppTitle = QStringLiteral("Dayvane");
inline QString gsRootSlash;
inline bool gbLoading = false;
inline int gnStartOrientation = 1;
inline bool gbCommonInitialised = false;

// Error reporting state.
inline int gnErrorCount = 0;
inline bool gbPrinterErrShown = false;
inline bool gbMsgBoxOpen = false;

// Set once ExitApp has begun; nothing may start a new user interaction after it.
inline bool gbExiting = false;
// The program is being ended from outside (a signal, a log-out) with nobody
// to answer a question.
inline bool gbNoQuestions = false;

void resetState();

// Shows one failure message (at most four per run); answers true when a
// printer failure (482, 483, 484) means the print must stop.
bool ReportError(const QString &location, int number, const QString &description);

// Every message of the program goes through here. "NoTitle" stands for the
// program title. Returns the button pressed, 0 when no box could be shown.
int fMsgBoxSafe(const QString &prompt, int buttons, const QString &title = QStringLiteral("NoTitle"));

// The present date and time as a date value, with milliseconds.
double fBetterNow();

void InitCommon(const QString &appPath);
void GetRootSlash();
void AddDirSep(QString &path);
QString fStripTerminator(const QString &text);

// Ends the program: closes help, unloads every window, syncs the settings and
// ends the event loop. Guarded against re-entry; callers return right after it.
void ExitApp();

} // namespace stdBGenlCommon
