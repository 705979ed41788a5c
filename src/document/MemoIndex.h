// The memos of an event list by their day. For each day that has memos it
// holds the records (their indices in the list) that are memos of that day,
// in list order: the first answers "which record is this day's memo", the
// others follow it. It knows indices and days only; EventList says which
// records are memos of which day and keeps the index in step with the list.
//
// A day's records are chained through `next`, one int a record of the list;
// the days themselves are a hash of day -> (first, last record). Adding a
// record after the others of its day, and finding a day's first, take
// constant time; taking a record out of the list shifts every later index,
// as the list's own removal shifts the records.
#pragma once

#include <QHash>
#include <QVector>

class MemoIndex {
public:
    // A list of `records` records (record 0, the header, among them) and no
    // memos yet.
    void reset(qsizetype records);
    void reserve(qsizetype records);

    // The list gained a record at its end (index `records` - 1 before the
    // call is the last one already there).
    void appendRecord() { m_next.append(0); }
    // Record `k` is a memo of `day`; it goes among that day's records by its
    // index, so records may be added in any order.
    void add(int k, int day);
    // Record `k`, a memo of `day`, is one no more (the list still holds it).
    void take(int k, int day);
    // Record `k` has left the list (taken first if it was a memo): every
    // later record moves one down. Cheap for the last record.
    void removeRecord(int k);
    // The list ends before record `records`; those past it were taken.
    void truncate(qsizetype records) { m_next.resize(records); }

    // The first memo record of `day`, or 0.
    int first(int day) const
    {
        const auto it = m_days.constFind(day);
        return it == m_days.cend() ? 0 : it->first;
    }
    // The memo record of the same day after record `k`, or 0.
    int next(int k) const { return m_next.at(k); }

    qsizetype dayCount() const { return m_days.size(); }

private:
    struct Ends {
        int first = 0;
        int last = 0;
    };
    QHash<int, Ends> m_days;
    QVector<int> m_next; // one for each record of the list; 0 ends a day
};
