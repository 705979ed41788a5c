// The Edit menu, "Clear all memos" and the window's own event filter.
#include "monthview/stdFCalMo.h"

#include "document/stdBAlarmOrCal.h"
#include "model/stdBCal.h"
#include "monthview/EditCommands.h"
#include "shell/RtError.h"

#include <QAction>
#include <QKeyEvent>
#include <QToolButton>

void stdFCalMo::connectEditCommands()
{
    auto on = [this](QAction *a, const char *name, auto fn) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, guarded("stdFCalMo", name, fn));
    };
    on(mnuEditCopy, "mnuCopy_Click", [this] { mnuCopy_Click(); });
    on(mnuEditPaste, "mnuPaste_Click", [this] { mnuPaste_Click(); });
    on(mnuEditDelete, "mnuDelete_Click", [this] { mnuDelete_Click(); });
    // Del belongs to the window: the text boxes pass it on (see eventFilter).
    mnuEditDelete->setShortcutContext(Qt::WindowShortcut);
    on(mnuDeleteMemos, "mnuDeleteMemos_Click", [this] { cmdDeleteAllMemos_Click(); });
    cmdDeleteAllMemos->setEnabled(true);
    connect(cmdDeleteAllMemos, &QToolButton::clicked, this,
            guarded("stdFCalMo", "cmdDeleteAllMemos_Click", [this] { cmdDeleteAllMemos_Click(); }));
}

void stdFCalMo::mnuCopy_Click() { editcommands::copy(); }

void stdFCalMo::mnuPaste_Click()
{
    Proc p("stdFCalMo", "mnuPaste_Click");
    if (!editcommands::paste(p))
        return;
    // 4. Store the memo pasted into.
    const int i = focusedMemo();
    if (i != 0)
        p([&] { stdBCal::SaveCurrentMemo(i); });
}

void stdFCalMo::mnuDelete_Click()
{
    Proc p("stdFCalMo", "mnuDelete_Click");
    if (!editcommands::deleteForward(p))
        return;
    const int i = focusedMemo();
    if (i != 0)
        p([&] { stdBCal::SaveCurrentMemo(i); });
}

void stdFCalMo::cmdDeleteAllMemos_Click()
{
    Proc p("stdFCalMo", "cmdDeleteAllMemos_Click");
    // What is being typed goes with the rest.
    calendarReplaced();
    // 1. The memos of every month.
    p([] { stdBAlarmOrCal::DeleteAllMemos(); });
    // 2, 3. Save the calendar and build the month again.
    p([] { stdBAlarmOrCal::SaveCal(); });
    p([&] { rebuildMonth(); });
}

// Key, focus and Del handling of the window's text boxes other than the
// memo boxes (which the day grid handles).
bool stdFCalMo::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        // Del runs the Edit menu's Delete wherever the focus is in the window.
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            e->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}
