// The month picture's commands: loading, placing, removing and printing it.
#include "monthview/stdFCalMo.h"

#include "platform/Twips.h"
#include "shell/RtError.h"

#include <QAction>

void stdFCalMo::connectPictureCommands()
{
    // The picture cell is given the Remove and Print actions; unlike Load, they are not enabled
    // here.
    pbxPictureDest->setCommands(mnuRemovePicture, mnuPrintPicture);
    mnuLoadPicture->setEnabled(true);
    connect(mnuLoadPicture, &QAction::triggered, this,
            guarded("stdFCalMo", "mnuLoadPicture_Click", [this] { mnuLoadPicture_Click(); }));
    connect(mnuRemovePicture, &QAction::triggered, this,
            guarded("stdFCalMo", "mnuRemovepicture_Click", [this] { mnuRemovepicture_Click(); }));
    connect(mnuPrintPicture, &QAction::triggered, this,
            guarded("stdFCalMo", "mnuPrintPicture_Click", [this] { mnuPrintPicture_Click(); }));
}

// Both calls pass the current layout and the window width in twips. m_layout must already hold a
// computed layout, which fSizeFCalMoForRes sets before it calls fLoadPictureToCalMo.
void stdFCalMo::mnuLoadPicture_Click() { pbxPictureDest->mnuLoadPicture_Click(m_layout, twips::fromPxX(width())); }

bool stdFCalMo::fLoadPictureToCalMo() { return pbxPictureDest->fLoadPictureToCalMo(m_layout, twips::fromPxX(width())); }

void stdFCalMo::mnuRemovepicture_Click() { pbxPictureDest->mnuRemovepicture_Click(); }

// This dereferences m_layoutHost, which connectPrintCommands creates, so that connection must have
// been made first.
void stdFCalMo::mnuPrintPicture_Click() { PictureCell::printPicture(printLayout(), *m_layoutHost); }
