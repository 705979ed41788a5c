// The memos of an event list by their day. For each day that has memos it
// holds the records (their indices in the list) that are memos of that day,
// in list order: the first answers "which record is this day's memo", the
// others follow it. It knows indices and days only; EventList says which
// records are memos of which day and keeps the index in step with the list.
//
// A day's records are a ring through `m_next`, one int a record of the
// list, from the first to the last and back to the first; the days
// themselves are an open-addressed hash of day -> last record, eight bytes a
// slot. Adding a record after the others of its day, and finding a day's
// first, take constant time; taking a record out of the list shifts every
// later index, as the list's own removal shifts the records.
#pragma once

#include <QtGlobal>

#include <vector>

class MemoIndex {
public:
    // A list of `records` records (record 0, the header, among them) and no
    // memos yet.
    void reset(qsizetype records);
    void reserve(qsizetype records) { m_next.reserve(records); }

    // The list gained a record at its end.
    void appendRecord() { m_next.push_back(0); }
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
        const qsizetype i = find(day);
        return i < 0 ? 0 : m_next[m_slots[i].last];
    }
    // Gives `visit` the memo records of `day` in list order.
    template <typename Visit> void forEach(int day, Visit visit) const
    {
        const qsizetype i = find(day);
        if (i < 0)
            return;
        const int last = m_slots[i].last;
        for (int k = m_next[last];; k = m_next[k]) {
            visit(k);
            if (k == last)
                break;
        }
    }

private:
    struct Slot {
        int day;
        int last; // 0: a free slot
    };

    qsizetype home(int day) const
    {
        return static_cast<qsizetype>((static_cast<quint32>(day) * 0x9E3779B1u) >> m_shift);
    }
    qsizetype find(int day) const;
    // The slot of `day`, a free one (last 0) when the day has none yet.
    qsizetype place(int day);
    void grow();
    void freeSlot(qsizetype i);

    std::vector<Slot> m_slots; // a power of two of them, or none
    int m_shift = 32;
    qsizetype m_days = 0;
    std::vector<int> m_next; // one for each record of the list; 0 for no memo
};
