// Test doubles of the platform and a fixture that installs them and gives
// every test a fresh program state.
#pragma once

#include "platform/Services.h"
#include "shell/RtError.h"

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <functional>

namespace testsupport {

struct ShownMessage {
    QString prompt;
    int buttons = 0;
    QString title;
};

class FakeMessageBox : public platform::IMessageBox {
public:
    int show(const QString &prompt, int buttonsAndIcon, const QString &title) override
    {
        shown.append({prompt, buttonsAndIcon, title});
        if (onShow)
            onShow();
        if (!answers.isEmpty())
            return answers.takeFirst();
        return (buttonsAndIcon & 0x0F) == platform::vbYesNo ? platform::vbYes : platform::vbOK;
    }
    QStringList prompts() const
    {
        QStringList out;
        for (const auto &m : shown)
            out << m.prompt;
        return out;
    }
    QVector<ShownMessage> shown;
    QVector<int> answers;
    std::function<void()> onShow;
};

class FakeClock : public platform::IClock {
public:
    QDateTime now() const override { return time; }
    QDateTime time = QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0));
};

class FakeLocale : public platform::ILocale {
public:
    FakeLocale() : f(platform::LocaleFacts::englishUS()) {}
    const platform::LocaleFacts &facts() const override { return f; }
    void refresh() override { ++refreshes; }
    platform::LocaleFacts f;
    int refreshes = 0;

    // Locales the tests use, built from Qt's own data.
    static platform::LocaleFacts usEnglish();
    static platform::LocaleFacts british();
    static platform::LocaleFacts german();
    static platform::LocaleFacts swedish();
    static platform::LocaleFacts japanese();
};

class FakeScreen : public platform::IScreen {
public:
    QRectF workAreaTwips() const override { return area; }
    double twipsPerPixelX() const override { return tpp; }
    double twipsPerPixelY() const override { return tpp; }
    void setDisplayChangedHandler(std::function<void()> h) override { handler = std::move(h); }
    void fireDisplayChanged()
    {
        if (handler)
            handler();
    }
    QRectF area = QRectF(0, 0, 12000, 8550);
    double tpp = 15;
    std::function<void()> handler;
};

class FakePrinters : public platform::IPrinters {
public:
    int installedCount() const override { return count; }
    int count = 1;
};

class FakeHelp : public platform::IHelpViewer {
public:
    void showContents() override { calls << QStringLiteral("contents"); }
    void showContext(int c) override { calls << QStringLiteral("context %1").arg(c); }
    void quit() override { calls << QStringLiteral("quit"); }
    QStringList calls;
};

class FakeSettings : public platform::ISettingsStore {
public:
    QString read(const QString &section, const QString &key, const QString &def) const override
    {
        return values.value(section + QLatin1Char('/') + key, def);
    }
    void write(const QString &section, const QString &key, const QString &value) override
    {
        values[section + QLatin1Char('/') + key] = value;
    }
    QList<QPair<QString, QString>> sectionValues(const QString &section) const override
    {
        QList<QPair<QString, QString>> out;
        const QString prefix = section + QLatin1Char('/');
        for (auto it = values.begin(); it != values.end(); ++it)
            if (it.key().startsWith(prefix))
                out.append({it.key().mid(prefix.size()), it.value()});
        return out;
    }
    void sync() override { ++syncs; }
    QMap<QString, QString> values;
    int syncs = 0;
};

class FakeShell : public platform::IAppShell {
public:
    bool unloadAllForms() override
    {
        calls << QStringLiteral("unloadAllForms");
        return onUnloadAll ? onUnloadAll() : true;
    }
    void releaseSystemInfo() override { calls << QStringLiteral("releaseSystemInfo"); }
    void endProcess() override { calls << QStringLiteral("endProcess"); }
    QStringList calls;
    std::function<bool()> onUnloadAll;
};

class FakeFileDialogs : public platform::IFileDialogs {
public:
    bool getOpenFileName(const platform::FileDialogRequest &r, QString &path) override { return next(r, path); }
    bool getSaveFileName(const platform::FileDialogRequest &r, QString &path) override { return next(r, path); }
    // Scripted answers: a path, or an empty string for Cancel.
    QStringList answers;
    QVector<platform::FileDialogRequest> asked;

private:
    bool next(const platform::FileDialogRequest &r, QString &path)
    {
        asked.append(r);
        path = answers.isEmpty() ? QString() : answers.takeFirst();
        return !path.isEmpty();
    }
};

class FakePaths : public platform::IPaths {
public:
    QString tempFolder() const override { return root + QStringLiteral("/tmp"); }
    QString documentsFolder() const override { return root + QStringLiteral("/docs"); }
    QString dataFolder() const override { return root + QStringLiteral("/data"); }
    QString root;
};

// The notification area: records the icon and tip and what was asked of it;
// a test clicks the icon with `notify` and takes the panel away with
// `setAvailable`. A desktop without a tray unless a test says otherwise.
class FakeSystemTray : public platform::ISystemTray {
public:
    bool isAvailable() const override { return available; }
    void add(const QString &i, const QString &t) override { record(QStringLiteral("add"), i, t, true); }
    void modify(const QString &i, const QString &t) override { record(QStringLiteral("modify"), i, t, shown); }
    void remove() override
    {
        calls << QStringLiteral("remove");
        shown = false;
    }
    bool isShown() const override { return shown; }
    void popUpMenu(QMenu *m) override
    {
        calls << QStringLiteral("popUpMenu");
        menu = m;
    }
    void notify(int code) { Q_EMIT notified(code); }
    void setAvailable(bool a)
    {
        available = a;
        Q_EMIT availabilityChanged(a);
    }

    bool available = false;
    bool shown = false;
    QString icon;
    QString tip;
    // "add <icon> <tip>", "modify <icon> <tip>", "remove", "popUpMenu".
    QStringList calls;
    QMenu *menu = nullptr;
    // Operations ("add", "modify") that fail once, as a tray that refuses.
    QStringList failing;

private:
    void record(const QString &op, const QString &i, const QString &t, bool nowShown)
    {
        calls << op + QLatin1Char(' ') + i + QLatin1Char(' ') + t;
        if (failing.removeOne(op))
            RaiseError(53, QStringLiteral("The icon could not be loaded"));
        icon = i;
        tip = t;
        shown = nowShown;
    }
};

// Paths that are no plain file, as the rows of a data-driven test (column
// "kind"): a FIFO, a device and, unless `withFolder` is false, a folder.
void addNoPlainFileRows(bool withFolder = true);
// What a row's `kind` names: a FIFO or a folder made as `path`, or the
// device itself. Empty when it could not be made.
QString makeNoPlainFile(const QString &kind, const QString &path);

// Installs a full set of doubles and resets every module's state; undoes
// both when it goes.
class Fixture {
public:
    Fixture();
    ~Fixture();
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    FakeMessageBox msg;
    FakeClock clock;
    FakeLocale locale;
    FakeScreen screen;
    FakePrinters printers;
    FakeHelp help;
    FakeSettings settings;
    FakeShell shell;
    FakeFileDialogs dialogs;
    FakePaths paths;
    FakeSystemTray tray;
    QTemporaryDir dir;

    static void resetAllState();
};

} // namespace testsupport
