// Calendars built record by record for the document tests, and a plain way
// of showing their entries in a failed comparison.
#pragma once

#include "document/EventRecord.h"

#include <QStringList>
#include <QVector>

namespace testsupport {

inline EventRecord header(const QString &count, double date = 40000.5)
{
    return EventRecord{QStringLiteral("NumEvents"), date, count, 0, {}};
}
inline EventRecord record(const QString &kind, double date, const QString &text)
{
    return EventRecord{kind, date, text, 0, {}};
}
inline EventRecord memo(double date, const QString &text) { return record(QStringLiteral("Memo"), date, text); }

// A calendar of the given entries with a header that counts them.
inline QVector<EventRecord> calendar(const QVector<EventRecord> &entries)
{
    QVector<EventRecord> out{header(QString::number(entries.size()))};
    out += entries;
    return out;
}

// Entries 1..N in a form a failed comparison shows plainly.
inline QStringList describe(const QVector<EventRecord> &events)
{
    QStringList out;
    for (int i = 1; i < events.size(); ++i)
        out << QStringLiteral("%1 %2 %3")
                   .arg(events[i].Kind, QString::number(events[i].EventDate, 'g', 15), events[i].Text);
    return out;
}

} // namespace testsupport
