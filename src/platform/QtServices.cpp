/*
 * Carries each service the program asks of its platform onto Qt: message boxes, locale facts,
 * screen metrics in twips, settings, file dialogs, folders, help and ending the process.
 * QtServices holds one instance of each, and services() hands out pointers to them, so those
 * members must outlive every Services value made from them. QtScreen funnels every screen event
 * into one handler. QtLocale keeps its facts until refresh() is called. endProcess relies on
 * main() reporting its event loop through setMainLoopRunning.
 */
#include "platform/QtServices.h"
#include "platform/HelpWindow.h"

#include "platform/FormRegistry.h"
#include "platform/LineBreaks.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace platform {

// The combined flags are split in two: bits 0x70 choose the icon and bits 0x0F choose the buttons.
// Only the Yes/No set is recognised; every other button set shows a single OK.
int QtMessageBox::show(const QString &prompt, int buttonsAndIcon, const QString &title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    // Plain text, so a prompt containing markup or angle brackets is shown as written and not
    // interpreted.
    box.setTextFormat(Qt::PlainText);
    box.setText(linebreaks::toShown(prompt));
    switch (buttonsAndIcon & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    if ((buttonsAndIcon & 0x0F) == vbYesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // Any result other than Yes or No answers vbOK.
    const int r = box.exec();
    if (r == QMessageBox::Yes)
        return vbYes;
    if (r == QMessageBox::No)
        return vbNo;
    return vbOK;
}

LocaleFacts QtLocale::factsOf(const QLocale &loc)
{
    LocaleFacts f;
    f.name = loc.name();
    // Arrays are filled from index 1, so slot 0 is never written. The long month comes in two
    // forms: standalone, and the form used inside a date.
    for (int m = 1; m <= 12; ++m) {
        f.monthLong[m] = loc.standaloneMonthName(m, QLocale::LongFormat);
        f.monthGenitive[m] = loc.monthName(m, QLocale::LongFormat);
        f.monthShort[m] = loc.monthName(m, QLocale::ShortFormat);
    }
    for (int d = 1; d <= 7; ++d)
        f.dayLong[d] = loc.dayName(d, QLocale::LongFormat);
    // Qt numbers days from Monday = 1 to Sunday = 7, the same numbering the dayLong slots use.
    f.firstDayOfWeek = static_cast<int>(loc.firstDayOfWeek());
    // Letter where the locale measures in US units, A4 elsewhere.
    f.letterPaper = loc.measurementSystem() == QLocale::ImperialUSSystem;

    // The numeric order and separator come from the short date format.
    const QString fmt = loc.dateFormat(QLocale::ShortFormat);
    // Only the first letter of each field counts. "M/d/yy" puts M at 0, d at 2 and y at 4, giving
    // MDY. "dd.MM.yyyy" puts d at 0, M at 3 and y at 6, giving DMY. A format missing a field, or
    // in another order such as d-y-M, is Unknown.
    const int d = fmt.indexOf(QLatin1Char('d'));
    const int m = fmt.indexOf(QLatin1Char('M'));
    const int y = fmt.indexOf(QLatin1Char('y'));
    if (d < 0 || m < 0 || y < 0)
        f.order = DateOrder::Unknown;
    else if (m < d && d < y)
        f.order = DateOrder::MDY;
    else if (d < m && m < y)
        f.order = DateOrder::DMY;
    else if (y < m && m < d)
        f.order = DateOrder::YMD;
    else
        f.order = DateOrder::Unknown;
    // Finds the end of the leading field: start at the earliest of the three positions (999 stands
    // for absent) and skip every repeat of that letter. For "dd.MM.yyyy" this stops at 2, the dot.
    // When all three fields are absent it returns 999, and the separator falls back.
    const int firstEnd = [&] {
        int i = std::min({d < 0 ? 999 : d, m < 0 ? 999 : m, y < 0 ? 999 : y});
        const QChar c = i < fmt.size() ? fmt.at(i) : QChar();
        while (i < fmt.size() && fmt.at(i) == c)
            ++i;
        return i;
    }();
    // The separator is every non-letter after the leading field, up to the next letter. "dd. MM."
    // yields ". " and "yyyy-MM-dd" yields "-". When nothing is found, "/" is used.
    QString sep;
    for (int i = firstEnd; i < fmt.size() && !fmt.at(i).isLetter(); ++i)
        sep += fmt.at(i);
    f.dateSeparator = sep.isEmpty() ? QStringLiteral("/") : sep;
    return f;
}

// Reads the default locale at the moment of the call, so a later change of the default reaches
// facts() only through another refresh().
void QtLocale::refresh() { m_facts = factsOf(QLocale()); }

QtScreen::QtScreen()
{
    // Only a GUI application has screens to watch. Under a plain core application nothing is
    // connected, and the handler is never called.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        for (QScreen *s : QGuiApplication::screens())
            watch(s);
        // A new screen is watched before it is reported, so its own later changes reach the
        // handler as well.
        connect(app, &QGuiApplication::screenAdded, this, [this](QScreen *s) {
            watch(s);
            changed();
        });
        connect(app, &QGuiApplication::screenRemoved, this, [this](QScreen *) { changed(); });
        connect(app, &QGuiApplication::primaryScreenChanged, this, [this](QScreen *) { changed(); });
    }
}

void QtScreen::watch(QScreen *screen)
{
    connect(screen, &QScreen::availableGeometryChanged, this, [this](const QRect &) { changed(); });
    connect(screen, &QScreen::geometryChanged, this, [this](const QRect &) { changed(); });
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this](qreal) { changed(); });
}

void QtScreen::changed()
{
    // An empty handler turns every screen event into nothing.
    if (m_handler)
        m_handler();
}

// Based on the primary screen's logical density at 1440 twips an inch: 96 dpi gives 15 and 144 dpi
// gives 10. No screen counts as 96 dpi, and a zero density gives 15.
double QtScreen::twipsPerPixelX() const
{
    const QScreen *s = QGuiApplication::primaryScreen();
    const double dpi = s != nullptr ? s->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double QtScreen::twipsPerPixelY() const
{
    const QScreen *s = QGuiApplication::primaryScreen();
    const double dpi = s != nullptr ? s->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

// The primary screen's available area in twips, with each value rounded separately. At 96 dpi, a
// 1920 by 1040 area at 0,40 becomes 28800 by 15600 at 0,600.
QRectF QtScreen::workAreaTwips() const
{
    const QScreen *s = QGuiApplication::primaryScreen();
    if (s == nullptr)
        RaiseError(5, QStringLiteral("No screen is available"));
    const QRect r = s->availableGeometry();
    const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    return QRectF(std::round(r.x() * tx), std::round(r.y() * ty), std::round(r.width() * tx),
                  std::round(r.height() * ty));
}

// Asks the print system on every call, with no caching.
int QtPrinters::installedCount() const { return static_cast<int>(QPrinterInfo::availablePrinterNames().size()); }

// The help pages are part of the program and show in its own help window.
void QtHelpViewer::showContents() { HelpWindow::showPage(QStringLiteral("index.html")); }

void QtHelpViewer::showContext(int context) { HelpWindow::showPage(HelpWindow::pageForContext(context)); }

void QtHelpViewer::quit() { HelpWindow::closeHelp(); }

// An INI file in the user's scope, so every value is stored and read back as a string.
QtSettingsStore::QtSettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Dayvane"),
                                             QStringLiteral("Dayvane")))
{
}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::read(const QString &section, const QString &key, const QString &def) const
{
    // The key is written as section/key, which QSettings treats as a group. A missing key gives
    // def.
    return m_settings->value(section + QLatin1Char('/') + key, def).toString();
}

void QtSettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    m_settings->setValue(section + QLatin1Char('/') + key, value);
    // QSettings writes to disk later, so this check mostly sees errors that were already recorded;
    // sync() is where a write failure shows up.
    if (m_settings->status() != QSettings::NoError)
        RaiseError(70, QStringLiteral("The settings file %1 cannot be written").arg(m_settings->fileName()));
}

QList<QPair<QString, QString>> QtSettingsStore::sectionValues(const QString &section) const
{
    QList<QPair<QString, QString>> out;
    m_settings->beginGroup(section);
    // childKeys gives only the section's own keys, not those of its subgroups.
    for (const QString &k : m_settings->childKeys())
        out.append({k, m_settings->value(k).toString()});
    m_settings->endGroup();
    return out;
}

void QtSettingsStore::sync()
{
    m_settings->sync();
    // Only AccessError is raised; any other status is let through.
    if (m_settings->status() == QSettings::AccessError)
        RaiseError(70, QStringLiteral("The settings file %1 cannot be written").arg(m_settings->fileName()));
}

bool QtAppShell::unloadAllForms() { return forms::UnloadAllForms(); }

namespace {

// NUL-separated name/pattern pairs. Qt takes a filter's patterns from the
// last parenthesised group of its text, so the program's patterns always go
// there; a name that shows patterns of its own ("Image Files (*.gif, ...)")
// is kept as it is and Qt's group is hidden from the user.
QStringList qtFilters(const QString &filter, bool *hideDetails)
{
    QStringList out;
    *hideDetails = false;
    // For "Text\0*.txt;*.log\0\0" the parts are Text, *.txt;*.log, empty and empty. The loop stops
    // at the empty name and yields "Text (*.txt *.log)". An unpaired trailing part is ignored.
    const QStringList parts = filter.split(QChar(0));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        const QString pattern = parts[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
        // One name that has its own parenthesis hides the generated pattern group for every
        // filter.
        if (parts[i].contains(QLatin1Char('(')))
            *hideDetails = true;
        out << parts[i] + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return out;
}

bool runDialog(const FileDialogRequest &r, QString &path, bool save)
{
    QFileDialog dlg(QApplication::activeWindow(), r.title, r.initialFolder);
    bool hideDetails = false;
    const QStringList filters = qtFilters(r.filter, &hideDetails);
    dlg.setOption(QFileDialog::HideNameFilterDetails, hideDetails);
    dlg.setNameFilters(filters);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open accepts only an existing file, while save accepts any name. When a default extension is
    // given, Qt adds it to a typed name that has none.
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!r.defaultExtension.isEmpty())
        dlg.setDefaultSuffix(r.defaultExtension);
    // Cancel, or acceptance with nothing chosen, clears path and answers false. Otherwise the
    // first selected file is taken.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) {
        path.clear();
        return false;
    }
    path = dlg.selectedFiles().constFirst();
    return true;
}

QString ensurePrivateFolder(const QString &path)
{
    // Creates the whole chain, then restricts only the last folder to its owner. Neither step's
    // failure is checked, and the path is returned either way.
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

} // namespace

bool QtFileDialogs::getOpenFileName(const FileDialogRequest &request, QString &path)
{
    return runDialog(request, path, false);
}

bool QtFileDialogs::getSaveFileName(const FileDialogRequest &request, QString &path)
{
    return runDialog(request, path, true);
}

QString QtPaths::dataFolder() const
{
    // Created and made owner-only each time it is asked for.
    return ensurePrivateFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                               QStringLiteral("/Dayvane"));
}

// Lies inside dataFolder, so asking for it also creates and restricts its parent.
QString QtPaths::tempFolder() const { return ensurePrivateFolder(dataFolder() + QStringLiteral("/Default")); }

QString QtPaths::documentsFolder() const
{
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When Qt reports no location, Documents under the home folder is used. It is created but
    // keeps default permissions.
    if (docs.isEmpty())
        docs = QDir::homePath() + QStringLiteral("/Documents");
    QDir().mkpath(docs);
    return docs;
}

namespace {
// Written through setMainLoopRunning and read only by endProcess.
bool g_mainLoopRunning = false;
} // namespace

void QtAppShell::setMainLoopRunning(bool running) { g_mainLoopRunning = running; }

void QtAppShell::endProcess()
{
    // In the main loop itself the program ends when the loop returns. Before
    // that loop runs (start-up), or inside a dialog's or message box's own
    // loop, returning would carry on with whatever was under way, and a
    // request to end (SIGTERM) would be lost. The exit path has kept all
    // there is to keep by now (the calendar saved or recovered, the settings
    // written), so the process ends here.
    if (g_mainLoopRunning && QThread::currentThread()->loopLevel() <= 1) {
        // A loop level of 1 means only the main loop is running; exit makes that loop return 0.
        QCoreApplication::exit(0);
        return;
    }
    // _exit skips stdio flushing, atexit handlers and static destructors, so C stream buffers are
    // flushed by hand first.
    std::fflush(nullptr);
    ::_exit(0);
}

Services QtServices::services()
{
    // Each field points into this object, so the returned value is valid only while this
    // QtServices lives.
    Services s;
    s.msg = &msg;
    s.clock = &clock;
    s.locale = &locale;
    s.screen = &screen;
    s.printers = &printers;
    s.printer = &printer;
    s.help = &help;
    s.settings = &settings;
    s.shell = &shell;
    s.dialogs = &dialogs;
    s.paths = &paths;
    s.tray = &tray;
    return s;
}

} // namespace platform
