// The real platform: Qt's message boxes, clock, locale, screens, printers,
// settings, the help viewer and the notification-area icon.
#pragma once

#include "platform/QtPrinter.h"
#include "platform/Services.h"
#include "platform/SystemTray.h"

#include <QObject>
#include <memory>

class QScreen;
class QSettings;
class QLocale;

namespace platform {

class QtMessageBox : public IMessageBox {
public:
    int show(const QString &prompt, int buttonsAndIcon, const QString &title) override;
};

class QtClock : public IClock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class QtLocale : public ILocale {
public:
    // Takes the default locale's facts at construction; facts() stays as it was until refresh().
    QtLocale() { refresh(); }
    const LocaleFacts &facts() const override { return m_facts; }
    void refresh() override;
    // Static, so the facts of any locale can be computed without changing the cached ones.
    static LocaleFacts factsOf(const QLocale &locale);

private:
    LocaleFacts m_facts;
};

// A QObject so that its connections end with it. It keeps one handler, and each
// setDisplayChangedHandler call replaces the previous one.
class QtScreen : public QObject, public IScreen {
    Q_OBJECT
public:
    QtScreen();
    QRectF workAreaTwips() const override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;
    void setDisplayChangedHandler(std::function<void()> handler) override { m_handler = std::move(handler); }

private:
    void watch(QScreen *screen);
    void changed();
    std::function<void()> m_handler;
};

// Only counts print queues. Printing itself goes through QtPrinter.
class QtPrinters : public IPrinters {
public:
    int installedCount() const override;
};

class QtHelpViewer : public IHelpViewer {
public:
    void showContents() override;
    void showContext(int context) override;
    void quit() override;
};

class QtSettingsStore : public ISettingsStore {
public:
    QtSettingsStore();
    ~QtSettingsStore() override;
    QString read(const QString &section, const QString &key, const QString &def) const override;
    void write(const QString &section, const QString &key, const QString &value) override;
    QList<QPair<QString, QString>> sectionValues(const QString &section) const override;
    void sync() override;

private:
    std::unique_ptr<QSettings> m_settings;
};

class QtAppShell : public IAppShell {
public:
    bool unloadAllForms() override;
    // Has nothing to release.
    void releaseSystemInfo() override {}
    void endProcess() override;
    // Told by main() when its event loop starts.
    static void setMainLoopRunning(bool running);
};

class QtFileDialogs : public IFileDialogs {
public:
    bool getOpenFileName(const FileDialogRequest &request, QString &path) override;
    bool getSaveFileName(const FileDialogRequest &request, QString &path) override;
};

class QtPaths : public IPaths {
public:
    QString tempFolder() const override;
    QString documentsFolder() const override;
    QString dataFolder() const override;
};

// The whole real set, owned by main().
struct QtServices {
    QtMessageBox msg;
    QtClock clock;
    QtLocale locale;
    QtScreen screen;
    QtPrinters printers;
    // Default-constructed, so it uses the user's default queue, looked up on first use.
    QtPrinter printer;
    QtHelpViewer help;
    QtSettingsStore settings;
    QtAppShell shell;
    QtFileDialogs dialogs;
    QtPaths paths;
    QtSystemTray tray;
    // Fills Services with pointers to the members above.
    Services services();
};

} // namespace platform
