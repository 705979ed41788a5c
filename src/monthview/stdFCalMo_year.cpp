// The way from the month window to the year window.
#include "monthview/stdFCalMo.h"

#include "shell/RtError.h"
#include "yearview/stdFCalYr.h"

#include <QAction>
#include <QLineEdit>

void stdFCalMo::connectYearCommands()
{
    mnuViewYr->setEnabled(true);
    connect(mnuViewYr, &QAction::triggered, this,
            guarded("stdFCalMo", "mnuViewYr_Click", [this] { mnuViewYr_Click(); }));
}

void stdFCalMo::mnuViewYr_Click()
{
    Proc p("stdFCalMo", "mnuViewYr_Click");
    stdFCalYr *yr = nullptr;
    p([&] { yr = stdFCalYr::instance(); });
    if (yr == nullptr)
        return;
    // The year window takes this window's place and size; the two windows'
    // frames are alike, so equal inner sizes give equal outer ones.
    p([&] {
        yr->setFixedSize(size());
        yr->move(pos());
        yr->PlaceYearControls();
    });
    // Its year is this window's from the first paint on, not only once the
    // window manager has activated it.
    p([&] { yr->tbxYrDisplay->setText(boxes->tbxYrDisplay->text()); });
    p([&] {
        yr->show();
        yr->raise();
        yr->activateWindow();
    });
    p([&] { hide(); });
}
