// The month window's side of the calendar document: caption, recent files,
// the File menu's commands and storing the memo of a cell.
#include "monthview/stdFCalMo.h"

#include "dates/DateValue.h"
#include "dates/stdBDateOps.h"
#include "document/stdBAlarmOrCal.h"
#include "model/stdBCal.h"
#include "platform/FormRegistry.h"
#include "platform/Services.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

using namespace stdBAlarmOrCal;

void stdFCalMo::setCaption(const QString &caption) { setWindowTitle(caption); }

// Returns the path stored by setRecentCaption, not the menu text, so doubled ampersands never come
// back to the caller.
QString stdFCalMo::recentCaption(int item) const { return mnuRecentFile.at(item)->data().toString(); }

void stdFCalMo::setRecentCaption(int item, const QString &caption)
{
    // Menu captions treat "&" as a mnemonic; a path shows as it is.
    QString shown = caption;
    // For example, "A&B.cal" becomes "A&&B.cal", which the menu shows as "A&B.cal" instead of
    // underlining B.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    mnuRecentFile.at(item)->setText(shown);
    // The caption as given is kept in the action's data, which is what recentCaption reads.
    mnuRecentFile.at(item)->setData(caption);
}

bool stdFCalMo::recentVisible(int item) const { return mnuRecentFile.at(item)->isVisible(); }

void stdFCalMo::showRecentItem(int item) { mnuRecentFile.at(item)->setVisible(true); }

void stdFCalMo::showRecentSeparator() { mnusepFileList->setVisible(true); }

// The month number comes from the name shown in the month box, so the rebuild follows whatever
// that box currently shows.
void stdFCalMo::rebuildMonth() { stdBCal::MakeCalMo(stdBDateOps::fMonthNum(boxes->tbxMoDisplay->text())); }

void stdFCalMo::connectDocumentCommands()
{
    // Enables each action and connects it through guarded, under this form's name and the given
    // handler name.
    auto on = [this](QAction *a, const char *name, auto fn) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, guarded("stdFCalMo", name, fn));
    };
    on(mnuNewCal, "mnuNew_Click", [this] { mnuNew_Click(); });
    on(mnuOpenCal, "mnuOpen_Click", [this] { mnuOpen_Click(); });
    on(mnuSaveCal, "mnuSave_Click", [this] { mnuSave_Click(); });
    on(mnuSaveCalAs, "mnuSaveAs_Click", [this] { mnuSaveAs_Click(); });
    on(mnuCurrentMo, "mnuCurrentMonth_Click", [this] { cmdCurrentMo_Click(); });
    // Connects recent-file items 1 to 4; item 0 is not connected here. The index is captured by
    // value, so each item opens its own entry.
    for (int i = 1; i <= 4; ++i)
        on(mnuRecentFile[i], "mnuRecentFile_Click", [this, i] { mnuRecentFile_Click(i); });
    cmdCurrentMo->setEnabled(true);
    connect(cmdCurrentMo, &QToolButton::clicked, this,
            guarded("stdFCalMo", "cmdCurrentMo_Click", [this] { cmdCurrentMo_Click(); }));
}

void stdFCalMo::tbxDayMemo_LostFocus(int index)
{
    Proc p("stdFCalMo", "tbxDayMemo_LostFocus");
    // With saved memos hidden, nothing is stored and the month is not rebuilt.
    if (!stdBOptions::gbShowSavedMemos)
        return;
    // Typing in other cells that were left unnoticed (no focus change came,
    // as without a window manager) is stored too.
    p([&] { storeTypedMemos(); });
    p([&] { stdBCal::SaveCurrentMemo(index); });
    // The flag is raised by mnuOptions_Click. The memo is still stored, but the rebuild is skipped
    // once, and clearing the flag lets the next focus loss rebuild.
    if (stdBOptions::gbOptionsChosen) {
        stdBOptions::gbOptionsChosen = false;
        return;
    }
    p([&] { rebuildMonth(); });
}

void stdFCalMo::VerifySaveMemo()
{
    Proc p("stdFCalMo", "VerifySaveMemo");
    p([&] { storeTypedMemos(); });
    p([&] {
        // Zero means no memo box has the focus, and then nothing is stored.
        const int i = focusedMemo();
        if (stdBOptions::gbShowSavedMemos && gbCalChanged && i != 0)
            stdBCal::SaveCurrentMemo(i);
    });
}

void stdFCalMo::cmdCurrentMo_Click()
{
    Proc p("stdFCalMo", "cmdCurrentMo_Click");
    p([&] {
        // Today's date from fBetterNow is turned into a day number and then split into year, month
        // and day.
        const dates::Ymd today = dates::civilFromDays(dates::dayOfValue(stdBGenlCommon::fBetterNow()));
        // The month number indexes monthLong directly, and the year box gets today's year before
        // the month is built.
        boxes->tbxMoDisplay->setText(platform::services().locale->facts().monthLong[today.month]);
        boxes->tbxYrDisplay->setText(QString::number(today.year));
        stdBCal::MakeCalMo(today.month);
    });
}
