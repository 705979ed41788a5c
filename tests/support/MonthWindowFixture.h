// The real month window on the test doubles, started on a fixed day:
// Sunday 13 December 2026, US English.
#pragma once

#include "app/Program.h"
#include "dialogs/stdFCustMsgbx.h"
#include "monthview/stdFCalMo.h"
#include "platform/FormRegistry.h"
#include "platform/ModalRunner.h"
#include "printing/MonthPage.h"
#include "printing/stdBPrintOps.h"
#include "printing/stdBPrtPview.h"
#include "printing/stdFCalPrt.h"
#include "printing/stdFPrtPview.h"
#include "settings/stdFCalOpts.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QStringList>
#include <functional>
#include <memory>

namespace testsupport {

class MonthWindowFixture {
public:
    std::unique_ptr<Fixture> fx;
    std::unique_ptr<stdFCalPrt> prt;
    stdFCalMo *w = nullptr;
    // Windows shown modally, by object name. `answerModal` answers each one;
    // without it the window is shut by its close box, so nothing waits.
    QStringList modals;
    std::function<void(QWidget *)> answerModal;

    void setUp()
    {
        modals.clear();
        answerModal = nullptr;
        platform::setModalRunner([this](QWidget *window) {
            modals << window->objectName();
            window->show();
            if (answerModal)
                answerModal(window);
            else
                window->close();
        });
        fx = std::make_unique<Fixture>();
        fx->locale.f = FakeLocale::usEnglish();
        fx->clock.time = QDateTime(QDate(2026, 12, 13), QTime(9, 0));
        fx->shell.onUnloadAll = [] { return forms::UnloadAllForms(); };
        prt = std::make_unique<stdFCalPrt>();
        resetPrinting();
    }
    void tearDown()
    {
        closeWindow();
        // The message box lives for the run; the next test starts without it.
        for (FormBase *f : forms::loaded())
            delete dynamic_cast<stdFCustMsgbx *>(f);
        for (FormBase *f : forms::loaded())
            delete dynamic_cast<stdFCalOpts *>(f);
        platform::setModalRunner({});
        prt.reset();
        fx.reset();
        resetPrinting();
    }
    static void resetPrinting()
    {
        stdBPrtPview::resetState();
        stdBPrintOps::resetState();
        stdBCal::gbNoPrinterFound = false;
        stdBPrtPview::resetPreviewState();
    }
    void start()
    {
        w = new stdFCalMo(prt.get());
        program::install(*w, *prt);
        w->Form_Load();
        QApplication::setActiveWindow(w);
    }
    void closeWindow()
    {
        delete w;
        w = nullptr;
    }
    // A second start on the same settings and files.
    void restart()
    {
        closeWindow();
        prt = std::make_unique<stdFCalPrt>();
        start();
    }
};

} // namespace testsupport
