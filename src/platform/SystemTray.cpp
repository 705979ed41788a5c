/*
 * Shows the program's icon in the desktop's notification area through QSystemTrayIcon: add puts it
 * up, modify changes its picture and tip, and remove takes it down while the object lives on. Qt's
 * activation reasons become the program's button notifications. A timer asks Qt every two seconds
 * whether a notification area exists and emits availabilityChanged only when the answer differs
 * from the last one kept. The icon file is loaded again only when its name changes.
 */
#include "platform/SystemTray.h"

#include "shell/RtError.h"

#include <QCursor>
#include <QMenu>

namespace platform {

namespace {
// How often the desktop is asked whether its notification area is still there.
constexpr int kWatchMs = 2000;
} // namespace

QtSystemTray::QtSystemTray()
{
    QObject::connect(&m_icon, &QSystemTrayIcon::activated, this,
                     [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
    // Seeds the value checkAvailability compares against, so the first tick emits nothing unless
    // the answer changed since construction.
    m_available = QSystemTrayIcon::isSystemTrayAvailable();
    m_watch.setInterval(kWatchMs);
    QObject::connect(&m_watch, &QTimer::timeout, this, [this] { checkAvailability(); });
    m_watch.start();
}

// Asks Qt afresh rather than returning m_available, so it can differ from the last emitted value
// until the next tick.
bool QtSystemTray::isAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void QtSystemTray::setIconAndTip(const QString &icon, const QString &tip)
{
    if (icon != m_iconName) {
        const QIcon loaded(icon);
        // A QIcon built from a path that cannot be read need not be null; asking it for a 32-pixel
        // pixmap shows whether any image came of it, and either failure reports error 53.
        if (loaded.isNull() || loaded.pixmap(32).isNull())
            RaiseError(53, QStringLiteral("The icon %1 could not be loaded").arg(icon));
        m_icon.setIcon(loaded);
        m_iconName = icon;
    }
    m_icon.setToolTip(tip);
}

void QtSystemTray::add(const QString &icon, const QString &tip)
{
    setIconAndTip(icon, tip);
    // Without a notification area now, Qt puts the icon up once a panel
    // offers one.
    m_icon.show();
    m_shown = true;
}

void QtSystemTray::modify(const QString &icon, const QString &tip) { setIconAndTip(icon, tip); }

void QtSystemTray::remove()
{
    m_icon.hide();
    m_shown = false;
}

void QtSystemTray::popUpMenu(QMenu *menu)
{
    if (menu != nullptr)
        menu->popup(QCursor::pos());
}

void QtSystemTray::activated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger: Q_EMIT notified(LeftButtonUp); break;
    case QSystemTrayIcon::DoubleClick: Q_EMIT notified(LeftDoubleClick); break;
    case QSystemTrayIcon::Context: Q_EMIT notified(RightButtonUp); break;
    case QSystemTrayIcon::MiddleClick: Q_EMIT notified(MiddleButtonUp); break;
    // Any other reason, such as Unknown, sends nothing.
    default: break;
    }
}

void QtSystemTray::checkAvailability()
{
    const bool now = QSystemTrayIcon::isSystemTrayAvailable();
    if (now == m_available)
        return;
    m_available = now;
    Q_EMIT availabilityChanged(now);
}

} // namespace platform
