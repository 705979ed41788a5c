// One entry of a calendar and the event list of the open calendar.
#pragma once

#include "document/MemoIndex.h"

#include <QString>
#include <QVector>

#include <initializer_list>
#include <optional>

struct EventRecord {
    QString Kind;         // "NumEvents", "Memo", "Alarm", "Appointment"
    double EventDate = 0; // date value; a memo's day at 00:00:00
    QString Text;         // memo text, or the entry count in the header
    qint16 Value = 0;
    QString Extra;
};
// Its strings may move in memory as they are: the list grows and closes up
// with a move of bytes.
Q_DECLARE_TYPEINFO(EventRecord, Q_RELOCATABLE_TYPE);

// The entries of a calendar in file order, entry 0 the header, with the
// memos indexed by their day beside them. The list is the calendar: the
// index is only ever derived from it. Every change goes through a member
// that keeps the index in step (or, for a record changed in place through
// the non-const [], marks it to be made again from the list when next
// asked), so the index cannot answer for a list it no longer matches.
class EventList {
public:
    using const_iterator = QVector<EventRecord>::const_iterator;

    EventList() = default;
    EventList(std::initializer_list<EventRecord> records);
    EventList &operator=(QVector<EventRecord> records);
    EventList &operator=(std::initializer_list<EventRecord> records);

    qsizetype size() const { return m_records.size(); }
    bool isEmpty() const { return m_records.isEmpty(); }
    const EventRecord &at(qsizetype k) const { return m_records.at(k); }
    const EventRecord &operator[](qsizetype k) const { return m_records.at(k); }
    const_iterator begin() const { return m_records.cbegin(); }
    const_iterator end() const { return m_records.cend(); }
    const QVector<EventRecord> &records() const { return m_records; }
    operator const QVector<EventRecord> &() const { return m_records; }

    // Record k to change in place. Changing the header (k = 0) leaves the
    // index as it is; any other record makes the index be made again before
    // its next answer, so use the reference at once, not after a lookup.
    EventRecord &operator[](qsizetype k);

    void reserve(qsizetype records);
    void clear();
    void append(EventRecord record);
    EventList &operator+=(const QVector<EventRecord> &records);
    void replace(qsizetype k, EventRecord record);
    // Removes record k; the records after it move up, in order.
    void remove(qsizetype k);
    // Keeps records 0..n-1 (a list never grows this way).
    void truncate(qsizetype n);
    // Removes every record of kind "Memo" after the header in one pass; the
    // others keep their order. Answers how many went.
    qsizetype removeMemos();

    // The first record (in list order) that is a memo of `day`, or 0.
    int firstMemo(int day) const;
    // Gives `visit` the index of every record that is a memo of `day`, in
    // list order.
    template <typename Visit> void forEachMemo(int day, Visit visit) const
    {
        indexUpToDate();
        m_index.forEach(day, visit);
    }

    // The day a record is indexed under: a memo's day, when its date is one
    // of the calendar's; nothing for other kinds and for damaged dates.
    static std::optional<int> memoDay(const EventRecord &record);

private:
    void reindex() const;
    void indexUpToDate() const
    {
        if (m_stale)
            reindex();
    }

    QVector<EventRecord> m_records;
    mutable MemoIndex m_index;
    mutable bool m_stale = false;
};

namespace stdBAlarmOrCal {

// Entries 0..N; entry 0 is the header whose Text holds N.
inline EventList gaEvents;

inline void resetEvents() { gaEvents.clear(); }

} // namespace stdBAlarmOrCal
