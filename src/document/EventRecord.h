// One entry of a calendar and the event list of the open calendar.
#pragma once

#include <QString>
#include <QVector>

struct EventRecord {
    QString Kind;         // "NumEvents", "Memo", "Alarm", "Appointment"
    double EventDate = 0; // date value; a memo's day at 00:00:00
    QString Text;         // memo text, or the entry count in the header
    qint16 Value = 0;
    QString Extra;
};

namespace stdBAlarmOrCal {

// Entries 0..N; entry 0 is the header whose Text holds N.
inline QVector<EventRecord> gaEvents;

inline void resetEvents() { gaEvents.clear(); }

} // namespace stdBAlarmOrCal
