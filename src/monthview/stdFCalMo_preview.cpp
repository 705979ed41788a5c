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
    // The toolbar button and the menu item open the same preview.
    cmdPrintPreview->setEnabled(true);
    connect(cmdPrintPreview, &QToolButton::clicked, this,
            guarded("stdFCalMo", "cmdPrtPview_Click", [this] { cmdPrtPview_Click(); }));
    mnuPrintPreview->setEnabled(true);
    connect(mnuPrintPreview, &QAction::triggered, this,
            guarded("stdFCalMo", "mnuPrtPview_Click", [this] { mnuPrtPview_Click(); }));
}

// The window is passed both as the source of the month and as the parent, with the toolbar height
// converted to twips.
void stdFCalMo::cmdPrtPview_Click() { stdFPrtPview::previewMonth(*this, this, twips::fromPxY(frmToolbar->height())); }

void stdFCalMo::mnuPrtPview_Click() { cmdPrtPview_Click(); }
