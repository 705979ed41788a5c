/*
 * Builds locale facts from Qt's locale data, makes paths that are not plain files for data-driven
 * tests, and sets up and tears down the fixture. The constructor resets module state, points a
 * Services at the fixture's doubles and installs it. The destructor installs an empty Services,
 * then resets module state again.
 */
#include "support/TestServices.h"

#include "dates/stdBDateOps.h"
#include "document/stdBAlarmOrCal.h"
#include "model/stdBCal.h"
#include "settings/stdBOptions.h"
#include "shell/stdBGenlCommon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTest>
#include <sys/stat.h>

namespace testsupport {

namespace {
platform::LocaleFacts fromQt(const QLocale &loc, platform::DateOrder order, const QString &sep)
{
    platform::LocaleFacts f;
    f.name = loc.name();
    for (int m = 1; m <= 12; ++m) {
        // The standalone name fills monthLong and the in-date form fills monthGenitive; these
        // differ in some languages. Slots start at 1, so January is slot 1.
        f.monthLong[m] = loc.standaloneMonthName(m, QLocale::LongFormat);
        f.monthGenitive[m] = loc.monthName(m, QLocale::LongFormat);
        f.monthShort[m] = loc.monthName(m, QLocale::ShortFormat);
    }
    for (int d = 1; d <= 7; ++d)
        f.dayLong[d] = loc.dayName(d, QLocale::LongFormat);
    // Stored as Qt's number: a locale starting on Sunday gives 7, one starting on Monday gives 1.
    f.firstDayOfWeek = static_cast<int>(loc.firstDayOfWeek());
    // Only the US imperial system counts as letter paper, so a locale reporting the UK imperial
    // system gets false.
    f.letterPaper = loc.measurementSystem() == QLocale::ImperialUSSystem;
    f.order = order;
    f.dateSeparator = sep;
    return f;
}
} // namespace

platform::LocaleFacts FakeLocale::usEnglish()
{
    // The date order and separator come from the caller, not from Qt.
    return fromQt(QLocale(QLocale::English, QLocale::UnitedStates), platform::DateOrder::MDY, QStringLiteral("/"));
}
platform::LocaleFacts FakeLocale::british()
{
    return fromQt(QLocale(QLocale::English, QLocale::UnitedKingdom), platform::DateOrder::DMY, QStringLiteral("/"));
}
platform::LocaleFacts FakeLocale::german()
{
    return fromQt(QLocale(QLocale::German, QLocale::Germany), platform::DateOrder::DMY, QStringLiteral("."));
}
platform::LocaleFacts FakeLocale::swedish()
{
    return fromQt(QLocale(QLocale::Swedish, QLocale::Sweden), platform::DateOrder::YMD, QStringLiteral("-"));
}
platform::LocaleFacts FakeLocale::japanese()
{
    return fromQt(QLocale(QLocale::Japanese, QLocale::Japan), platform::DateOrder::YMD, QStringLiteral("/"));
}

void addNoPlainFileRows(bool withFolder)
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << QStringLiteral("fifo");
    // This row's value is the device path itself, which makeNoPlainFile hands back unchanged.
    QTest::newRow("a device") << QStringLiteral("/dev/zero");
    if (withFolder)
        QTest::newRow("a folder") << QStringLiteral("folder");
}

QString makeNoPlainFile(const QString &kind, const QString &path)
{
    if (kind == QLatin1String("fifo")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The parent folder is made first, since mkfifo does not create folders; any failure, such
        // as an existing path, gives an empty string.
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    }
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path) ? path : QString();
    // Any other kind is taken as a device path and returned as given.
    return kind;
}

void Fixture::resetAllState()
{
    stdBGenlCommon::resetState();
    stdBDateOps::resetState();
    stdBCal::resetState();
    stdBOptions::resetState();
    stdBAlarmOrCal::resetState();
}

Fixture::Fixture()
{
    resetAllState();
    platform::Services s;
    s.msg = &msg;
    s.clock = &clock;
    s.locale = &locale;
    s.screen = &screen;
    s.printers = &printers;
    s.help = &help;
    s.settings = &settings;
    s.shell = &shell;
    s.dialogs = &dialogs;
    s.paths = &paths;
    s.tray = &tray;
    // The root is set and the subfolders are made before installation, so the temp, documents and
    // data paths name folders that exist.
    paths.root = dir.path();
    for (const char *sub : {"/tmp", "/docs", "/data"})
        QDir().mkpath(dir.path() + QLatin1String(sub));
    platform::installServices(s);
}

Fixture::~Fixture()
{
    // The empty set goes in first, so no module keeps pointers to doubles that die with the
    // fixture.
    platform::installServices(platform::Services{});
    resetAllState();
}

} // namespace testsupport
