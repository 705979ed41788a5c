// The program put together: the month window as the main window, and the
// model, the document layer and printing wired to it. main() builds the
// program with it; the tests wire their month windows with install().
#pragma once

#include <QString>

#include <memory>

class QObject;
class stdFCalMo;
class stdFCalPrt;

namespace program {

// Makes `month` the program's main window and its current one, and installs
// it where the rest of the program reaches it: as the month view that the
// model builds months into, mirrored by `printLayout`; as the window of the
// open calendar; as the host that lays out the printed page.
void install(stdFCalMo &month, stdFCalPrt &printLayout);

class Program {
public:
    // The print layout and the month window, installed, not yet loaded.
    Program();
    // The year window, the preview and the month window, in that order.
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Loads the month window: reads the settings, opens the last calendar
    // and shows the window.
    void load();
    // A later start's request, or this start's file: come forward and, with
    // a path, open it. While a dialog is up the request waits for it to close.
    void openFromOutside(const QString &path);
    // Whether the program has a window to run for: false when the load
    // ended the program before anything was shown.
    bool hasWindow() const;
    // An object that lives as long as the month window, for connections.
    QObject *context() const;

private:
    void requestFromOutside(const QString &path);

    std::unique_ptr<stdFCalPrt> m_printLayout;
    stdFCalMo *m_month = nullptr;
};

} // namespace program
