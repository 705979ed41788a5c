// The notification-area icon. `stdBSystray` puts it up, changes and removes
// it; the hidden window `stdFSysTray`, never shown, hears its clicks and owns
// its "&View" menu: a left click brings back the main window active last, a
// right click offers either main window or the exit.
#pragma once

#include "platform/FormRegistry.h"

#include <QString>
#include <QWidget>
#include <memory>

class Proc;
class QAction;
class QMenu;

namespace stdBSystray {

// `icon` names one of the program's own icons by its resource path.
void AddSystrayIcon(const QString &icon, const QString &tip);
void ModifySystrayIcon(const QString &icon, const QString &tip);
void DeleteSystrayIcon();

// True when a minimised window may hide: the icon is up and the desktop has a
// notification area to show it in. Asked afresh at each minimise, since a
// panel can go at any time.
bool fTrayIconPresent();

} // namespace stdBSystray

class stdFSysTray : public QWidget, public FormBase {
    Q_OBJECT
public:
    // The tray window, created hidden over `owner` (the month window, whose
    // lifetime it shares) and loaded on first use.
    static stdFSysTray *instance(QWidget *owner);
    // The tray window when it is loaded, else null; never creates it.
    static stdFSysTray *existing();
    ~stdFSysTray() override;

    QWidget *formWidget() override { return this; }
    QString formName() const override { return QStringLiteral("stdFSysTray"); }
    bool unloadForm(int mode) override;

    void Form_Load();
    void Form_Unload(int &cancel);
    // A notification from the icon: 514 left button up, 515 left double
    // click, 517 right button up; any other code is passed over.
    void Form_MouseMove(int code);
    // Puts away the About and System Information boxes; false, after saying
    // why, while the switch-off message box or the Options dialog is open.
    bool fHideModals();
    void mnuViewMo_Click();
    void mnuViewYr_Click();
    void mnuExit_Click();
    // The desktop's notification area came or went.
    void Tray_AvailabilityChanged(bool available);

    // The pop-up menu, never shown as a menu bar.
    QMenu *mnuView = nullptr;
    QAction *mnuViewMo = nullptr;
    QAction *mnuViewYr = nullptr;
    QAction *mnuExit = nullptr;

private:
    explicit stdFSysTray(QWidget *owner);
    void ShowMonthWindow(Proc &p);
    void ShowYearWindow(Proc &p);

    std::unique_ptr<QMenu> m_menu;
    bool m_unloading = false;
    bool m_unloaded = false;
};
