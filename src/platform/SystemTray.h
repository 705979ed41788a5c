// The notification-area icon through Qt's tray support: the desktop's
// StatusNotifierItem host where there is one, the older XEmbed tray
// otherwise.
#pragma once

#include "platform/Services.h"

#include <QIcon>
#include <QSystemTrayIcon>
#include <QTimer>

namespace platform {

class QtSystemTray : public ISystemTray {
public:
    QtSystemTray();

    bool isAvailable() const override;
    void add(const QString &icon, const QString &tip) override;
    void modify(const QString &icon, const QString &tip) override;
    void remove() override;
    bool isShown() const override { return m_shown; }
    void popUpMenu(QMenu *menu) override;

private:
    void setIconAndTip(const QString &icon, const QString &tip);
    void activated(QSystemTrayIcon::ActivationReason reason);
    void checkAvailability();

    QSystemTrayIcon m_icon;
    QString m_iconName;
    bool m_shown = false;
    bool m_available = false;
    // Qt tells nobody when a panel goes away or comes back, so it is asked.
    QTimer m_watch;
};

} // namespace platform
