// The facilities the program takes from its desktop, as small interfaces.
// The running program installs Qt-backed implementations (QtServices); tests
// install their own doubles. Nothing here pulls in a widget header.
#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QMenu;

namespace platform {
class ITextMeasure;
}
class QPainter;
class QPaintDevice;

namespace platform {

// Message box codes, as the program compares them.
enum MsgCode : int {
    vbOKOnly = 0,
    vbYesNo = 4,
    vbCritical = 16,
    vbExclamation = 48,
    vbInformation = 64,
};
enum MsgAnswer : int { vbOK = 1, vbYes = 6, vbNo = 7 };

class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    // Shows a modal message. `prompt` uses CR LF line breaks and TABs as composed;
    // `title` is never empty here (the caller resolves the default title).
    // Returns the button pressed (vbOK, vbYes, vbNo).
    virtual int show(const QString &prompt, int buttonsAndIcon, const QString &title) = 0;
};

class IClock {
public:
    virtual ~IClock() = default;
    // Local wall-clock date and time with milliseconds.
    virtual QDateTime now() const = 0;
};

enum class DateOrder { Unknown, MDY, DMY, YMD };

// Everything the program needs to know about the user's locale.
struct LocaleFacts {
    DateOrder order = DateOrder::MDY;
    QString dateSeparator = QStringLiteral("/");
    std::array<QString, 13> monthLong;     // [1..12] standalone full names ("mmmm")
    std::array<QString, 13> monthGenitive; // [1..12] full names inside a date
    std::array<QString, 13> monthShort;    // [1..12] abbreviations
    std::array<QString, 8> dayLong;        // [1..7] Monday..Sunday
    int firstDayOfWeek = 7;                // 1 = Monday .. 7 = Sunday
    QString name;                          // e.g. "en_US"
    bool letterPaper = true;               // US paper (Letter); else A4

    static LocaleFacts englishUS();
};

class ILocale {
public:
    virtual ~ILocale() = default;
    virtual const LocaleFacts &facts() const = 0;
    // Re-reads the user's locale (after a locale change).
    virtual void refresh() = 0;
};

class IScreen {
public:
    virtual ~IScreen() = default;
    // Work area (screen without panels) in twips, origin included.
    virtual QRectF workAreaTwips() const = 0;
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
    // Called when the work area, the resolution or the dpi changed.
    virtual void setDisplayChangedHandler(std::function<void()> handler) = 0;
};

class IPrinters {
public:
    virtual ~IPrinters() = default;
    virtual int installedCount() const = 0;
};

// The program's one printer: the user's default print queue (or a PDF file
// standing in for it). Failures throw RtError: 482 for a page that cannot be
// started, a job the queue refuses or a printer that is not there.
class IPrinterDevice {
public:
    virtual ~IPrinterDevice() = default;
    virtual int installedCount() const = 0;
    virtual QString defaultName() const = 0;
    // 1 portrait, 2 landscape. Held by the program's printer object only; the
    // user's own queue settings are never written.
    virtual int orientation() const = 0;
    virtual void setOrientation(int orientation) = 0;
    // The queue's sheet and its printable area on it (from the sheet's
    // top-left corner), in inches, for the current orientation.
    virtual QSizeF paperSizeInches() const = 0;
    virtual QRectF printableRectInches() const = 0;
    QSizeF printableAreaInches() const { return printableRectInches().size(); }
    // Device pixels per inch.
    virtual int resolution() const = 0;
    virtual bool colorMode() const = 0;
    virtual void setColorMode(bool color) = 0;
    // A device to measure text on without starting a job.
    virtual QPaintDevice *metricsDevice() = 0;
    // Starts the job's page on first call and answers its painter, whose
    // origin is the corner of the printable area, in device pixels. Later
    // calls answer the same painter until endDoc or abort.
    virtual QPainter *beginPage() = 0;
    // Ends the job so the page is printed; nothing when no page was started.
    virtual void endDoc() = 0;
    // Drops the job under way, so the next print starts clean.
    virtual void abort() = 0;
    // The fonts the printer offers, in the order it reports them.
    virtual QStringList fontNames() const = 0;
};

class IHelpViewer {
public:
    virtual ~IHelpViewer() = default;
    virtual void showContents() = 0;
    virtual void showContext(int context) = 0;
    virtual void quit() = 0;
};

class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;
    // A missing value reads as `def`.
    virtual QString read(const QString &section, const QString &key, const QString &def) const = 0;
    // Throws an RtError when the store cannot be written.
    virtual void write(const QString &section, const QString &key, const QString &value) = 0;
    // Pairs of (key, value); empty when the section does not exist.
    virtual QList<QPair<QString, QString>> sectionValues(const QString &section) const = 0;
    virtual void sync() = 0;
};

// The Open and Save As dialogs. `filter` holds name and pattern pairs, each
// ended by a NUL, the list ended by a further NUL ("Calendar Files (*.cal)",
// NUL, "*.cal", NUL, NUL). Returns false when the user cancelled.
struct FileDialogRequest {
    QString filter;
    int filterIndex = 0;
    QString initialFolder;
    QString title;
    QString defaultExtension;
    bool mustExist = false;
};

class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    virtual bool getOpenFileName(const FileDialogRequest &request, QString &path) = 0;
    virtual bool getSaveFileName(const FileDialogRequest &request, QString &path) = 0;
};

// Folders the program keeps its files in.
class IPaths {
public:
    virtual ~IPaths() = default;
    // Private to the user and never emptied by the system: the new default
    // calendar lives here.
    virtual QString tempFolder() const = 0;
    // Where a calendar without a chosen name goes.
    virtual QString documentsFolder() const = 0;
    // The program's own data folder (recovered calendars).
    virtual QString dataFolder() const = 0;
};

// What the core needs of the window side of the program.
class IAppShell {
public:
    virtual ~IAppShell() = default;
    // False when a window refused to unload (a save that failed), which
    // cancels the exit.
    virtual bool unloadAllForms() = 0;
    virtual void releaseSystemInfo() = 0;
    // Ends the event loop; tests only record the call.
    virtual void endProcess() = 0;
};

// The icon in the desktop's notification area. Its clicks arrive as
// `notified` with the codes the tray window decodes; the icon itself is one
// of the program's own, named by its resource path. Kept to Qt Core, so the
// test double needs no widgets.
class ISystemTray : public QObject {
    Q_OBJECT
public:
    enum Notification : int {
        LeftButtonUp = 514,
        LeftDoubleClick = 515,
        RightButtonUp = 517,
        MiddleButtonUp = 520,
    };

    using QObject::QObject;
    // True while the desktop has a notification area to show the icon in.
    virtual bool isAvailable() const = 0;
    // Puts the icon up with its tip. An icon that cannot be loaded throws an
    // RtError (53).
    virtual void add(const QString &icon, const QString &tip) = 0;
    virtual void modify(const QString &icon, const QString &tip) = 0;
    virtual void remove() = 0;
    // True from add to remove.
    virtual bool isShown() const = 0;
    // Pops `menu` up at the mouse position.
    virtual void popUpMenu(QMenu *menu) = 0;

Q_SIGNALS:
    void notified(int code);
    void availabilityChanged(bool available);
};

struct Services {
    IMessageBox *msg = nullptr;
    IClock *clock = nullptr;
    ILocale *locale = nullptr;
    IScreen *screen = nullptr;
    IPrinters *printers = nullptr;
    IPrinterDevice *printer = nullptr;
    IHelpViewer *help = nullptr;
    ISettingsStore *settings = nullptr;
    IAppShell *shell = nullptr;
    IFileDialogs *dialogs = nullptr;
    IPaths *paths = nullptr;
    ISystemTray *tray = nullptr;
    // Where memos break into lines; the program's own when none is given.
    const ITextMeasure *textMeasure = nullptr;
};

Services &services();
void installServices(const Services &s);

} // namespace platform
