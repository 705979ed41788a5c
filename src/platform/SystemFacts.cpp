#include "platform/SystemFacts.h"

#include "shell/RtError.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace platform {

namespace {

ISystemFacts *&installedFacts()
{
    static ISystemFacts *facts = nullptr;
    return facts;
}

// The lines of a small text file under /proc or /etc. Throws RtError when it
// cannot be opened: 53 when it is not there, 57 otherwise.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw RtError(file.exists() ? 57 : 53, file.errorString());
    // /proc files report a size of 0, so read until the end instead.
    QStringList lines;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line))
        lines << line;
    return lines;
}

// "MemTotal:  16318412 kB" → 16318412. Nothing when the key is missing.
std::optional<qint64> meminfoKB(const QStringList &lines, const QString &key)
{
    const QString prefix = key + QLatin1Char(':');
    for (const QString &line : lines) {
        if (!line.startsWith(prefix))
            continue;
        const QStringList parts = line.mid(prefix.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = false;
        const qint64 kb = parts.isEmpty() ? 0 : parts.first().toLongLong(&ok);
        if (ok)
            return kb;
    }
    return std::nullopt;
}

qint64 meminfo(const QStringList &keys)
{
    const QString path = QStringLiteral("/proc/meminfo");
    const QStringList lines = readLines(path);
    for (const QString &key : keys)
        if (const auto kb = meminfoKB(lines, key))
            return *kb;
    throw RtError(57, QStringLiteral("%1 has no %2").arg(path, keys.first()));
}

// A value of os-release, its quotes and escapes taken off.
QString osReleaseValue(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    QString out;
    for (int i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size())
            ++i;
        out += value.at(i);
    }
    return out;
}

struct Uname {
    QString sysname, release, machine;
};

Uname readUname()
{
    utsname u{};
    if (::uname(&u) != 0)
        return {};
    return {QString::fromLocal8Bit(u.sysname), QString::fromLocal8Bit(u.release), QString::fromLocal8Bit(u.machine)};
}

QString existingFolder(const QString &path) { return QFileInfo(path).isDir() ? path : QString(); }

} // namespace

ISystemFacts &systemFacts()
{
    static LinuxSystemFacts running;
    ISystemFacts *facts = installedFacts();
    return facts != nullptr ? *facts : running;
}

void setSystemFacts(ISystemFacts *facts) { installedFacts() = facts; }

qint64 LinuxSystemFacts::totalMemoryKB() const { return meminfo({QStringLiteral("MemTotal")}); }

qint64 LinuxSystemFacts::availableMemoryKB() const
{
    // Kernels before 3.14 have no MemAvailable; what is free is the nearest.
    return meminfo({QStringLiteral("MemAvailable"), QStringLiteral("MemFree")});
}

OsRelease LinuxSystemFacts::osRelease() const
{
    OsRelease r;
    QStringList lines;
    // The file in /etc is the administrator's; the one in /usr/lib is the
    // distribution's own, read when /etc has none.
    for (const QString &path : {QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")}) {
        try {
            lines = readLines(path);
            break;
        } catch (const RtError &) {
        }
    }
    for (const QString &line : lines) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || line.startsWith(QLatin1Char('#')))
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = osReleaseValue(line.mid(eq + 1));
        if (key == QLatin1String("NAME"))
            r.name = value;
        else if (key == QLatin1String("PRETTY_NAME"))
            r.prettyName = value;
        else if (key == QLatin1String("VERSION_ID"))
            r.versionId = value;
    }
    return r;
}

QString LinuxSystemFacts::systemName() const { return readUname().sysname; }

QString LinuxSystemFacts::kernelRelease() const { return readUname().release; }

QString LinuxSystemFacts::machine() const { return readUname().machine; }

QString LinuxSystemFacts::cpuModelName() const
{
    QStringList lines;
    try {
        lines = readLines(QStringLiteral("/proc/cpuinfo"));
    } catch (const RtError &) {
        return {};
    }
    for (const QString &line : lines) {
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0 && line.left(colon).trimmed() == QLatin1String("model name"))
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

QString LinuxSystemFacts::systemFolder() const { return existingFolder(QStringLiteral("/usr")); }

QString LinuxSystemFacts::libraryFolder() const { return existingFolder(QStringLiteral("/usr/lib")); }

std::optional<QString> LinuxSystemFacts::hostName() const
{
    std::vector<char> buf(HOST_NAME_MAX + 1, '\0');
    if (::gethostname(buf.data(), buf.size() - 1) != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(buf.data());
}

QString LinuxSystemFacts::userName() const
{
    // The account the program runs as; $USER only when it has no entry
    // (a container started with a bare user id).
    if (const passwd *pw = ::getpwuid(::geteuid()); pw != nullptr && pw->pw_name != nullptr)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString LinuxSystemFacts::sessionType() const
{
    const QString type = qEnvironmentVariable("XDG_SESSION_TYPE").toLower();
    if (type == QLatin1String("x11"))
        return QStringLiteral("X11");
    if (type == QLatin1String("wayland"))
        return QStringLiteral("Wayland");
    if (type == QLatin1String("tty"))
        return QStringLiteral("Console");
    // Started outside a login session (a terminal, a remote shell): the
    // display the program would open says which.
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return QStringLiteral("Wayland");
    if (qEnvironmentVariableIsSet("DISPLAY"))
        return QStringLiteral("X11");
    return {};
}

} // namespace platform
