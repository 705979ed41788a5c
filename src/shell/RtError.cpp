/*
 * Maps error numbers to their standard descriptions and throws RtError. It also records failures
 * for Proc: fail marks the procedure as failed and keeps the number. Unless the number is passed
 * over, fail hands it to ReportError, and a report that answers true sets mustStop.
 */
#include "shell/RtError.h"

#include "shell/stdBGenlCommon.h"

// The one-argument form takes its description from fErrorText.
RtError::RtError(int number) : m_number(number), m_description(fErrorText(number)) {}

QString fErrorText(int number)
{
    switch (number) {
    case 5: return QStringLiteral("Invalid procedure call or argument");
    case 6: return QStringLiteral("Overflow");
    case 7: return QStringLiteral("Out of memory");
    case 9: return QStringLiteral("Subscript out of range");
    case 11: return QStringLiteral("Division by zero");
    case 13: return QStringLiteral("Type mismatch");
    case 51: return QStringLiteral("Internal error");
    case 52: return QStringLiteral("Bad file name or number");
    case 53: return QStringLiteral("File not found");
    case 57: return QStringLiteral("Device I/O error");
    case 61: return QStringLiteral("Disk full");
    case 62: return QStringLiteral("Input past end of file");
    case 70: return QStringLiteral("Permission denied");
    case 75: return QStringLiteral("Path/File access error");
    case 76: return QStringLiteral("Path not found");
    case 380: return QStringLiteral("Invalid property value");
    case 482: return QStringLiteral("Printer error");
    case 483: return QStringLiteral("Printer driver does not support specified property");
    case 484:
        return QStringLiteral("Problem getting printer information from the system. Make sure the printer "
                              "is set up correctly");
    // Any number not listed, such as 1000, gets this generic text.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

void RaiseError(int number, const QString &description)
{
    // An empty description is replaced by the standard text, so RaiseError(53) throws "File not
    // found".
    throw RtError(number, description.isEmpty() ? fErrorText(number) : description);
}

QString Proc::location() const
{
    // The location is module.procedure, for example "stdBCal.MakeCalMo".
    return QString::fromLatin1(m_module) + QLatin1Char('.') + QString::fromLatin1(m_procedure);
}

void Proc::fail(int number, const QString &description)
{
    // failed and lastError are set even for passed-over numbers, so callers can still test them.
    m_failed = true;
    m_lastError = number;
    // A passed-over number returns here, before any message or stop request.
    for (int n : m_passOver)
        if (n == number)
            return;
    // Only ReportError's true answer, given for printer failures, asks the caller to stop.
    if (stdBGenlCommon::ReportError(location(), number, description))
        m_mustStop = true;
}
