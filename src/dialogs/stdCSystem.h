// Facts about the computer for the System Information dialog. One is made
// each time the dialog gathers its values, so every opening shows the
// present state; memory is read afresh on each access.
#pragma once

#include <QString>
#include <QtGlobal>

class stdCSystem {
public:
    stdCSystem();

    qint64 TotalMemory() const;
    qint64 FreeMemory() const;
    // Linux has no MS-DOS underneath; the line says so instead of a number.
    QString DosVersion() const;
    bool HasCoprocessor() const;
    bool HasPaging() const;
    bool IsUnder32() const;
    // Distribution, ", ver. ", its version, ", bld. ", kernel release.
    QString OS() const;
    // Architecture and model name.
    QString Processor() const;
    // The desktop session: X11, Wayland or Console.
    QString Mode() const;
    // Folders with a trailing slash; empty when the system has none.
    QString WindowsDir() const;
    QString SystemDir() const;
    // "(Not Known)" when the host name cannot be read.
    QString ComputerName() const;
    // Empty when the user has no name.
    QString UserID() const;

private:
    QString m_processor;
    QString m_mode;
};
