// Opening the Options dialog from the month window.
#include "monthview/stdFCalMo.h"

#include "settings/stdBOptions.h"
#include "settings/stdFCalOpts.h"
#include "shell/RtError.h"

#include <QAction>

void stdFCalMo::connectOptionsCommands()
{
    mnuOptions->setEnabled(true);
    connect(mnuOptions, &QAction::triggered, this,
            guarded("stdFCalMo", "mnuOptions_Click", [this] { mnuOptions_Click(); }));
}

void stdFCalMo::mnuOptions_Click()
{
    Proc p("stdFCalMo", "mnuOptions_Click");
    // The memo box losing the focus to the dialog must not rebuild the month
    // under it.
    p([] { stdBOptions::gbOptionsChosen = true; });
    p([&] { stdFCalOpts::ShowModal(this); });
    // Focus going to a dialog is not a memo losing it, so the flag may still
    // be up; left there it would cost the next real focus loss its rebuild.
    p([] { stdBOptions::gbOptionsChosen = false; });
}
