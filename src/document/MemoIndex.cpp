#include "document/MemoIndex.h"

void MemoIndex::reset(qsizetype records)
{
    m_days.clear();
    m_next.clear();
    m_next.resize(records);
    m_next.squeeze();
}

void MemoIndex::reserve(qsizetype records) { m_next.reserve(records); }

void MemoIndex::add(int k, int day)
{
    Ends &ends = m_days[day];
    if (ends.first == 0) {
        ends = Ends{k, k};
        m_next[k] = 0;
    } else if (k > ends.last) {
        m_next[ends.last] = k;
        m_next[k] = 0;
        ends.last = k;
    } else if (k < ends.first) {
        m_next[k] = ends.first;
        ends.first = k;
    } else {
        int p = ends.first;
        while (m_next[p] != 0 && m_next[p] < k)
            p = m_next[p];
        m_next[k] = m_next[p];
        m_next[p] = k;
    }
}

void MemoIndex::take(int k, int day)
{
    const auto it = m_days.find(day);
    if (it == m_days.end())
        return;
    Ends &ends = *it;
    if (ends.first == k) {
        if (ends.last == k)
            m_days.erase(it);
        else
            ends.first = m_next[k];
    } else {
        int p = ends.first;
        while (p != 0 && m_next[p] != k)
            p = m_next[p];
        if (p == 0)
            return; // not among the day's records
        m_next[p] = m_next[k];
        if (ends.last == k)
            ends.last = p;
    }
    m_next[k] = 0;
}

void MemoIndex::removeRecord(int k)
{
    const bool wasLast = k == m_next.size() - 1;
    m_next.remove(k);
    // No index refers past the list's end, so after its last record there is
    // nothing to move.
    if (wasLast)
        return;
    for (int &n : m_next)
        if (n > k)
            --n;
    for (Ends &ends : m_days) {
        if (ends.first > k)
            --ends.first;
        if (ends.last > k)
            --ends.last;
    }
}
