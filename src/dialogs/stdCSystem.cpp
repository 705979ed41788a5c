/*
 * Collects machine facts for the System Information dialog from platform::systemFacts(). The
 * constructor fixes the session mode and processor text once. The memory, OS, folder and name
 * getters query the facts again on every call. Texts that are missing become "(Not Known)",
 * "Unknown" or an empty string, depending on the getter.
 */
#include "dialogs/stdCSystem.h"

#include "platform/SystemFacts.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

namespace {
constexpr const char *kModule = "StdCSystem";
const QString kNotKnown = QStringLiteral("(Not Known)");

QString folder(const QString &path)
{
    // A terminator is stripped first, and a non-empty folder then gets its directory separator, so
    // an empty path stays empty.
    QString dir = stdBGenlCommon::fStripTerminator(path);
    if (!dir.isEmpty())
        stdBGenlCommon::AddDirSep(dir);
    return dir;
}
} // namespace

stdCSystem::stdCSystem()
{
    Proc p(kModule, "Class_Initialize");
    p([&] {
        const QString session = platform::systemFacts().sessionType();
        m_mode = session.isEmpty() ? kNotKnown : session;
    });
    p([&] {
        const auto &facts = platform::systemFacts();
        const QString arch = facts.machine();
        const QString model = facts.cpuModelName();
        // With one part missing the other stands alone; with both present they become
        // "architecture, model".
        if (arch.isEmpty() && model.isEmpty())
            m_processor = QStringLiteral("Unknown");
        else if (arch.isEmpty() || model.isEmpty())
            m_processor = arch + model;
        else
            m_processor = arch + QStringLiteral(", ") + model;
    });
}

qint64 stdCSystem::TotalMemory() const
{
    Proc p(kModule, "Get_TotalMemory");
    qint64 kb = 0;
    // kb starts at 0, so 0 is returned when no value is assigned.
    p([&] { kb = platform::systemFacts().totalMemoryKB(); });
    return kb;
}

qint64 stdCSystem::FreeMemory() const
{
    Proc p(kModule, "Get_FreeMemory");
    qint64 kb = 0;
    p([&] { kb = platform::systemFacts().availableMemoryKB(); });
    return kb;
}

QString stdCSystem::DosVersion() const { return QStringLiteral("None"); }

// Every processor Debian runs on has a floating-point unit and paged memory,
// and none is narrower than 32 bits.
bool stdCSystem::HasCoprocessor() const { return true; }

bool stdCSystem::HasPaging() const { return true; }

bool stdCSystem::IsUnder32() const { return true; }

QString stdCSystem::OS() const
{
    Proc p(kModule, "Get_OS");
    QString os;
    p([&] {
        const auto &facts = platform::systemFacts();
        const platform::OsRelease release = facts.osRelease();
        // The name falls back from the release name to the pretty name, then to the system name.
        QString name = release.name;
        if (name.isEmpty())
            name = release.prettyName;
        if (name.isEmpty())
            name = facts.systemName();
        // Nothing names the system: the line stays empty.
        if (name.isEmpty())
            return;
        // A missing version or kernel release becomes "(Not Known)", so the line keeps its four
        // parts once a name exists.
        const QString version = release.versionId.isEmpty() ? kNotKnown : release.versionId;
        QString build = facts.kernelRelease();
        if (build.isEmpty())
            build = kNotKnown;
        os = name + QStringLiteral(", ver. ") + version + QStringLiteral(", bld. ") + build;
    });
    return os;
}

QString stdCSystem::Processor() const { return m_processor; }

QString stdCSystem::Mode() const { return m_mode; }

QString stdCSystem::WindowsDir() const
{
    Proc p(kModule, "Get_WindowsDir");
    QString dir;
    p([&] { dir = folder(platform::systemFacts().systemFolder()); });
    return dir;
}

QString stdCSystem::SystemDir() const
{
    Proc p(kModule, "Get_SystemDir");
    QString dir;
    p([&] { dir = folder(platform::systemFacts().libraryFolder()); });
    return dir;
}

QString stdCSystem::ComputerName() const
{
    Proc p(kModule, "Get_ComputerName");
    QString name = kNotKnown;
    p([&] {
        // hostName() gives an optional; with no value the "(Not Known)" default stands.
        if (const auto host = platform::systemFacts().hostName())
            name = stdBGenlCommon::fStripTerminator(*host);
    });
    return name;
}

QString stdCSystem::UserID() const
{
    Proc p(kModule, "Get_UserID");
    QString user;
    p([&] { user = stdBGenlCommon::fStripTerminator(platform::systemFacts().userName()); });
    return user;
}
