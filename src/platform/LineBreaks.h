// Line breaks between the program's texts and Qt's. The program keeps a line
// break as CR LF (in memos, messages and the calendar file); Qt's text boxes,
// labels and layouts break at a lone LF.
#pragma once

#include <QString>
#include <utility>

namespace linebreaks {

// CR LF becomes LF.
inline QString toShown(QString stored) { return stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// The same, and a lone CR (from another program) breaks a line too.
inline QString toShownAnyBreak(QString stored)
{
    return toShown(std::move(stored)).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// LF becomes CR LF.
inline QString toStored(QString shown) { return shown.replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

} // namespace linebreaks
