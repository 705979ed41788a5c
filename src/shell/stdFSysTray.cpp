#include "shell/stdFSysTray.h"

#include "monthview/IMonthWindow.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "printing/stdBPrintOps.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"
#include "shell/stdBGenlCommonGui.h"
#include "yearview/stdFCalYr.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

using namespace stdBGenlCommon;

namespace {

constexpr const char *kModule = "FSysTray";

platform::ISystemTray *tray() { return platform::services().tray; }

// A loaded window of that name that is on the screen, else null.
QWidget *shownForm(const QString &name)
{
    for (FormBase *f : forms::loaded()) {
        if (f->formName() != name)
            continue;
        QWidget *w = f->formWidget();
        if (w != nullptr && w->isVisible())
            return w;
    }
    return nullptr;
}

QWidget *loadedForm(const QString &name)
{
    FormBase *f = forms::find(name);
    return f != nullptr ? f->formWidget() : nullptr;
}

void showNormalState(QWidget *w) { w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)); }

void bringForward(QWidget *w)
{
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace

namespace stdBSystray {

void AddSystrayIcon(const QString &icon, const QString &tip)
{
    Proc p("stdBSysTray", "AddSystrayIcon");
    p([&] {
        if (auto *t = tray())
            t->add(icon, tip);
    });
}

void ModifySystrayIcon(const QString &icon, const QString &tip)
{
    Proc p("stdBSysTray", "ModifySystrayIcon");
    p([&] {
        if (auto *t = tray())
            t->modify(icon, tip);
    });
}

void DeleteSystrayIcon()
{
    Proc p("stdBSysTray", "DeleteSystrayIcon");
    p([&] {
        if (auto *t = tray())
            t->remove();
    });
}

bool fTrayIconPresent()
{
    bool present = false;
    Proc p("stdBSysTray", "fTrayIconPresent");
    p([&] {
        auto *t = tray();
        present = t != nullptr && t->isShown() && t->isAvailable();
    });
    return present;
}

} // namespace stdBSystray

stdFSysTray::stdFSysTray(QWidget *owner) : QWidget(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("stdFSysTray"));
    // Never shown: it only hears the icon and holds the menu.
    setVisible(false);
}

stdFSysTray::~stdFSysTray() = default;

stdFSysTray *stdFSysTray::instance(QWidget *owner)
{
    if (stdFSysTray *t = existing())
        return t;
    auto *t = new stdFSysTray(owner);
    t->Form_Load();
    return t;
}

stdFSysTray *stdFSysTray::existing()
{
    for (FormBase *f : forms::loaded())
        if (auto *t = dynamic_cast<stdFSysTray *>(f); t != nullptr && !t->m_unloaded)
            return t;
    return nullptr;
}

void stdFSysTray::Form_Load()
{
    Proc p(kModule, "Form_Load");
    p([&] {
        m_menu = std::make_unique<QMenu>(QStringLiteral("&View"));
        mnuView = m_menu.get();
        mnuView->setObjectName(QStringLiteral("mnuView"));
        mnuViewMo = mnuView->addAction(QStringLiteral("&Month"));
        mnuViewMo->setObjectName(QStringLiteral("mnuViewMo"));
        mnuViewYr = mnuView->addAction(QStringLiteral("&Year"));
        mnuViewYr->setObjectName(QStringLiteral("mnuViewYr"));
        mnuView->addSeparator();
        mnuExit = mnuView->addAction(QStringLiteral("&Exit"));
        mnuExit->setObjectName(QStringLiteral("mnuExit"));
        connect(mnuViewMo, &QAction::triggered, this,
                guarded(kModule, "mnuViewMo_Click", [this] { mnuViewMo_Click(); }));
        connect(mnuViewYr, &QAction::triggered, this,
                guarded(kModule, "mnuViewYr_Click", [this] { mnuViewYr_Click(); }));
        connect(mnuExit, &QAction::triggered, this, guarded(kModule, "mnuExit_Click", [this] { mnuExit_Click(); }));
    });
    p([&] {
        auto *t = tray();
        if (t == nullptr)
            return;
        connect(t, &platform::ISystemTray::notified, this,
                [this](int code) { guarded(kModule, "Form_MouseMove", [this, code] { Form_MouseMove(code); })(); });
        connect(t, &platform::ISystemTray::availabilityChanged, this, [this](bool available) {
            guarded(kModule, "Tray_AvailabilityChanged", [this, available] { Tray_AvailabilityChanged(available); })();
        });
    });
}

void stdFSysTray::Form_MouseMove(int code)
{
    // 1. A window brought forward now would sit behind the open message; and
    // once the program is ending nothing new starts.
    if (gbMsgBoxOpen || gbExiting)
        return;
    Proc p(kModule, "Form_MouseMove");
    switch (code) {
    // 3. A right click opens the tray menu.
    case platform::ISystemTray::RightButtonUp:
        p([&] {
            if (auto *t = tray())
                t->popUpMenu(mnuView);
        });
        break;
    // 4. A left click or double click shows the main window used last.
    case platform::ISystemTray::LeftButtonUp:
    case platform::ISystemTray::LeftDoubleClick:
        if (gnLastMainForm == 1)
            p([&] { mnuViewMo_Click(); });
        else if (gnLastMainForm == 2)
            p([&] { mnuViewYr_Click(); });
        break;
    // 5. Any other mouse message does nothing.
    default: break;
    }
}

bool stdFSysTray::fHideModals()
{
    Proc p(kModule, "fHideModals");
    bool refused = false;
    // 1. Refuse while a message box of the program is open.
    p([&] {
        if (shownForm(QStringLiteral("stdFCustMsgbx")) != nullptr) {
            refused = true;
            fMsgBoxSafe(QStringLiteral("Close out message first"), platform::vbExclamation);
        }
    });
    if (refused)
        return false;
    // 2. System Information first: it is open over the About box.
    p([&] {
        if (QWidget *w = shownForm(QStringLiteral("stdFSysInfo")))
            w->hide();
    });
    // 3. Hide the About box.
    p([&] {
        if (QWidget *w = shownForm(QStringLiteral("stdFAbout")))
            w->hide();
    });
    // 4. Refuse while the Options dialog is open.
    p([&] {
        if (shownForm(QStringLiteral("stdFCalOpts")) != nullptr) {
            refused = true;
            fMsgBoxSafe(QStringLiteral("Close out options first."), platform::vbExclamation);
        }
    });
    // 5. A window may be shown unless something refused.
    return !refused;
}

void stdFSysTray::mnuViewMo_Click()
{
    Proc p(kModule, "mnuViewMo_Click");
    bool mayShow = false;
    p([&] { mayShow = fHideModals(); });
    if (mayShow)
        ShowMonthWindow(p);
}

void stdFSysTray::mnuViewYr_Click()
{
    Proc p(kModule, "mnuViewYr_Click");
    bool mayShow = false;
    p([&] { mayShow = fHideModals(); });
    if (mayShow)
        ShowYearWindow(p);
}

void stdFSysTray::mnuExit_Click()
{
    Proc p(kModule, "mnuExit_Click");
    // The printer is put back even when the exit is refused below.
    p([] { stdBPrintOps::SetPrinterOrientation(gnStartOrientation); });
    bool mayExit = false;
    p([&] { mayExit = fHideModals(); });
    if (mayExit)
        p([] { ExitApp(); });
}

void stdFSysTray::ShowMonthWindow(Proc &p)
{
    QWidget *month = loadedForm(QStringLiteral("stdFCalMo"));
    if (month == nullptr)
        return;
    p([&] { showNormalState(month); });
    p([&] { CenterForm(month); });
    p([&] { bringForward(month); });
}

void stdFSysTray::ShowYearWindow(Proc &p)
{
    stdFCalYr *year = nullptr;
    p([&] { year = stdFCalYr::instance(); });
    if (year == nullptr)
        return;
    // Its year is the month window's from the first paint on, not only once
    // the window manager has activated it.
    p([&] {
        if (IMonthWindow *month = IMonthWindow::find())
            year->tbxYrDisplay->setText(month->yearText());
    });
    p([&] { showNormalState(year); });
    // Never larger than the work area; the window is not resizable by the
    // user, so its fixed size is what changes.
    p([&] {
        const QRectF area = platform::services().screen->workAreaTwips();
        const QRect outer = year->frameGeometry();
        if (twips::fromPxY(outer.height()) > area.height()) {
            const int inner = twips::toPxY(area.height()) - (outer.height() - year->height());
            if (year->minimumHeight() == year->maximumHeight())
                year->setFixedHeight(inner);
            else
                year->resize(year->width(), inner);
        }
        if (twips::fromPxX(outer.width()) > area.width()) {
            const int inner = twips::toPxX(area.width()) - (outer.width() - year->width());
            if (year->minimumWidth() == year->maximumWidth())
                year->setFixedWidth(inner);
            else
                year->resize(inner, year->height());
        }
    });
    p([&] { CenterForm(year); });
    p([&] { bringForward(year); });
}

void stdFSysTray::Tray_AvailabilityChanged(bool available)
{
    if (available || gbExiting)
        return;
    Proc p(kModule, "Tray_AvailabilityChanged");
    // The panel went: windows put away behind the icon would be out of reach,
    // so the main window active last comes back.
    bool mainShown = false;
    p([&] {
        mainShown =
            shownForm(QStringLiteral("stdFCalMo")) != nullptr || shownForm(QStringLiteral("stdFCalYr")) != nullptr;
    });
    if (mainShown)
        return;
    if (gnLastMainForm == 2)
        ShowYearWindow(p);
    else
        ShowMonthWindow(p);
}

void stdFSysTray::Form_Unload(int &cancel)
{
    // The icon lasts as long as the month window: an exit the month window
    // refused (its calendar could not be saved) leaves the program running,
    // and reachable from the icon.
    if (forms::fIsLoaded(QStringLiteral("stdFCalMo"))) {
        cancel = 1;
        return;
    }
    Proc p(kModule, "Form_Unload");
    p([] { stdBSystray::DeleteSystrayIcon(); });
    p([&] {
        if (auto *t = tray())
            t->disconnect(this);
    });
}

bool stdFSysTray::unloadForm(int mode)
{
    const auto r = forms::RunUnload(
        mode, m_unloading, m_unloaded, [](int &) {},
        [&](int &cancel) { guarded(kModule, "Form_Unload", [&] { Form_Unload(cancel); })(); });
    return r != forms::UnloadResult::Cancelled;
}
