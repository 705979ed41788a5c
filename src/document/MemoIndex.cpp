#include "document/MemoIndex.h"

void MemoIndex::reset(qsizetype records)
{
    m_slots = std::vector<Slot>();
    m_shift = 32;
    m_days = 0;
    // Made at its size: a list read anew keeps no room of the one before.
    m_next = std::vector<int>(records);
}

qsizetype MemoIndex::find(int day) const
{
    if (m_slots.empty())
        return -1;
    const qsizetype mask = static_cast<qsizetype>(m_slots.size()) - 1;
    for (qsizetype i = home(day);; i = (i + 1) & mask) {
        const Slot &s = m_slots[i];
        if (s.last == 0)
            return -1;
        if (s.day == day)
            return i;
    }
}

qsizetype MemoIndex::place(int day)
{
    // At most three quarters full, so every search ends at a free slot soon.
    if ((m_days + 1) * 4 > static_cast<qsizetype>(m_slots.size()) * 3)
        grow();
    const qsizetype mask = static_cast<qsizetype>(m_slots.size()) - 1;
    for (qsizetype i = home(day);; i = (i + 1) & mask) {
        Slot &s = m_slots[i];
        if (s.last == 0) {
            s.day = day;
            return i;
        }
        if (s.day == day)
            return i;
    }
}

void MemoIndex::grow()
{
    const size_t size = m_slots.empty() ? 16 : m_slots.size() * 2;
    std::vector<Slot> old(size, Slot{0, 0});
    old.swap(m_slots);
    int bits = 0;
    while ((size_t(1) << bits) < size)
        ++bits;
    m_shift = 32 - bits;
    const qsizetype mask = static_cast<qsizetype>(m_slots.size()) - 1;
    for (const Slot &s : old) {
        if (s.last == 0)
            continue;
        qsizetype i = home(s.day);
        while (m_slots[i].last != 0)
            i = (i + 1) & mask;
        m_slots[i] = s;
    }
}

// Frees slot i, moving back any later slot of its run that would no longer
// be found from its home past the gap.
void MemoIndex::freeSlot(qsizetype i)
{
    const qsizetype mask = static_cast<qsizetype>(m_slots.size()) - 1;
    for (qsizetype j = (i + 1) & mask; m_slots[j].last != 0; j = (j + 1) & mask) {
        const qsizetype h = home(m_slots[j].day);
        // Slot j stays when its home lies cyclically in (i, j].
        const bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
        if (!stays) {
            m_slots[i] = m_slots[j];
            i = j;
        }
    }
    m_slots[i] = Slot{0, 0};
    --m_days;
}

void MemoIndex::add(int k, int day)
{
    Slot &s = m_slots[place(day)];
    if (s.last == 0) {
        ++m_days;
        s.last = k;
        m_next[k] = k;
        return;
    }
    const int last = s.last;
    const int first = m_next[last];
    if (k > last) {
        m_next[k] = first;
        m_next[last] = k;
        s.last = k;
    } else if (k < first) {
        m_next[k] = first;
        m_next[last] = k;
    } else {
        int before = first;
        while (m_next[before] < k)
            before = m_next[before];
        m_next[k] = m_next[before];
        m_next[before] = k;
    }
}

void MemoIndex::take(int k, int day)
{
    const qsizetype i = find(day);
    if (i < 0)
        return;
    const int last = m_slots[i].last;
    // The record before k in the ring (the last, when k is the first).
    int before = last;
    while (m_next[before] != k) {
        before = m_next[before];
        if (before == last || before == 0)
            return; // not among the day's records
    }
    if (before == k) {
        freeSlot(i); // its only record
    } else {
        m_next[before] = m_next[k];
        if (k == last)
            m_slots[i].last = before;
    }
    m_next[k] = 0;
}

void MemoIndex::removeRecord(int k)
{
    const bool wasLast = k == static_cast<qsizetype>(m_next.size()) - 1;
    m_next.erase(m_next.begin() + k);
    // No index refers past the list's end, so after its last record there is
    // nothing to move.
    if (wasLast)
        return;
    for (int &n : m_next)
        if (n > k)
            --n;
    for (Slot &s : m_slots)
        if (s.last > k)
            --s.last;
}
