// What the System Information dialog tells about the computer, taken from the
// running system. The program reads the Linux files and calls below; a test
// installs its own facts, so every line of the dialog can be shown failing.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace platform {

// The distribution as /etc/os-release names it; empty fields when unknown.
struct OsRelease {
    QString name;       // NAME ("Debian GNU/Linux")
    QString prettyName; // PRETTY_NAME ("Debian GNU/Linux 12 (bookworm)")
    QString versionId;  // VERSION_ID ("12")
};

class ISystemFacts {
public:
    virtual ~ISystemFacts() = default;
    // Physical memory in KB. Throw RtError when it cannot be read.
    virtual qint64 totalMemoryKB() const = 0;
    virtual qint64 availableMemoryKB() const = 0;
    virtual OsRelease osRelease() const = 0;
    // uname's system name ("Linux"), release ("6.1.0-18-amd64") and machine
    // ("x86_64"); empty when uname fails.
    virtual QString systemName() const = 0;
    virtual QString kernelRelease() const = 0;
    virtual QString machine() const = 0;
    // The first "model name" of /proc/cpuinfo; empty when there is none.
    virtual QString cpuModelName() const = 0;
    // The system's own program folder and its library folder; empty when the
    // folder is not there.
    virtual QString systemFolder() const = 0;
    virtual QString libraryFolder() const = 0;
    // Nothing when the host name cannot be read.
    virtual std::optional<QString> hostName() const = 0;
    // Empty when the user has no name.
    virtual QString userName() const = 0;
    // "X11", "Wayland", "Console", or empty when the session does not say.
    virtual QString sessionType() const = 0;
};

// The facts installed, or the running system's when none is.
ISystemFacts &systemFacts();
// Null brings back the running system's facts.
void setSystemFacts(ISystemFacts *facts);

// The running system's facts.
class LinuxSystemFacts : public ISystemFacts {
public:
    qint64 totalMemoryKB() const override;
    qint64 availableMemoryKB() const override;
    OsRelease osRelease() const override;
    QString systemName() const override;
    QString kernelRelease() const override;
    QString machine() const override;
    QString cpuModelName() const override;
    QString systemFolder() const override;
    QString libraryFolder() const override;
    std::optional<QString> hostName() const override;
    QString userName() const override;
    QString sessionType() const override;
};

} // namespace platform
