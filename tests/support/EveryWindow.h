// Opens every window of the program from a started month window, one after
// the other, and hands each to `visit` while it is up: the resolution warning
// (when the screen is small), Options and its colour picker, About and its
// System Information, the month preview and the year window.
#pragma once

#include "dialogs/stdFAbout.h"
#include "printing/stdFPrtPview.h"
#include "settings/stdFCalOpts.h"
#include "support/MonthWindowFixture.h"
#include "yearview/stdFCalYr.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <functional>

namespace testsupport {

// Before mw.start(): the modal windows go to `visit` as they show.
inline void visitModalWindows(MonthWindowFixture &mw, const std::function<void(QWidget *)> &visit)
{
    mw.answerModal = [visit](QWidget *window) {
        visit(window);
        if (auto *d = qobject_cast<stdFCalOpts *>(window)) {
            QTest::mouseClick(d->cmdSelTodayColor, Qt::LeftButton);
            QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
        } else if (auto *a = qobject_cast<stdFAbout *>(window)) {
            QTest::mouseClick(a->cmdSysInfo, Qt::LeftButton);
            QTest::mouseClick(a->cmdOK, Qt::LeftButton);
        } else {
            window->close();
        }
    };
}

// After mw.start(): the month window, then every other window in turn.
inline void visitEveryOtherWindow(MonthWindowFixture &mw, const std::function<void(QWidget *)> &visit)
{
    visit(mw.w);
    mw.w->mnuOptions->trigger();
    mw.w->mnuAboutCal->trigger();
    mw.w->cmdPrintPreview->click();
    QCoreApplication::processEvents();
    if (stdFPrtPview *pv = stdFPrtPview::instance()) {
        visit(pv);
        pv->cmdExit_Click();
    }
    mw.w->mnuViewYr->trigger();
    QCoreApplication::processEvents();
    if (stdFCalYr *yr = stdFCalYr::existing())
        visit(yr);
}

// In cleanup: the windows visitEveryOtherWindow opened go before the month
// window's own tear-down, and the printer with them.
inline void closeEveryWindow(MonthWindowFixture &mw)
{
    delete stdFCalYr::existing();
    delete stdFPrtPview::instance();
    platform::services().printer = nullptr;
    mw.tearDown();
}

} // namespace testsupport
