/*
 * Keeps the record vector and its MemoIndex in step: while the index is current, each mutator
 * updates it by the record's memo day, and record 0 (the header) is never indexed. A reference
 * from the non-const [] marks the index stale; mutators then skip index work, and the next
 * firstMemo or forEachMemo rebuilds it whole with reindex.
 */
#include "document/EventRecord.h"

#include "dates/DateValue.h"

#include <algorithm>
#include <utility>

namespace {
// Kind == "Memo", compared in line: a read asks it of every record.
bool isMemo(const EventRecord &r)
{
    const QChar *k = r.Kind.constData();
    return r.Kind.size() == 4 && k[0] == u'M' && k[1] == u'e' && k[2] == u'm' && k[3] == u'o';
}
} // namespace

std::optional<int> EventList::memoDay(const EventRecord &record)
{
    // A memo with an illegal date gets no day, so it is never indexed.
    if (!isMemo(record) || !dates::isLegalDateValue(record.EventDate))
        return std::nullopt;
    return dates::dayOfValue(record.EventDate);
}

EventList::EventList(std::initializer_list<EventRecord> records) : m_records(records) { reindex(); }

EventList &EventList::operator=(QVector<EventRecord> records)
{
    m_records = std::move(records);
    reindex();
    return *this;
}

EventList &EventList::operator=(std::initializer_list<EventRecord> records)
{
    return *this = QVector<EventRecord>(records);
}

// One pass in list order: every record joins its day after the ones before.
void EventList::reindex() const
{
    m_index.reset(m_records.size());
    // Starts at 1: the header is never indexed.
    for (qsizetype k = 1; k < m_records.size(); ++k)
        if (const auto day = memoDay(m_records.at(k)))
            m_index.add(static_cast<int>(k), *day);
    m_stale = false;
}

EventRecord &EventList::operator[](qsizetype k)
{
    // The header is never in the index, so changing it cannot make the index wrong.
    if (k != 0)
        m_stale = true;
    return m_records[k];
}

void EventList::reserve(qsizetype records)
{
    m_records.reserve(records);
    m_index.reserve(records);
}

void EventList::clear()
{
    m_records.clear();
    m_index.reset(0);
    m_stale = false;
}

void EventList::append(EventRecord record)
{
    const auto k = static_cast<int>(m_records.size());
    // An append to an empty list makes the header, which takes no day.
    const auto day = k == 0 ? std::nullopt : memoDay(record);
    m_records.append(std::move(record));
    m_index.appendRecord();
    // While stale the slot is still added, but the day is not; the coming reindex adds it.
    if (day && !m_stale)
        m_index.add(k, *day);
}

EventList &EventList::operator+=(const QVector<EventRecord> &records)
{
    for (const EventRecord &r : records)
        append(r);
    return *this;
}

void EventList::replace(qsizetype k, EventRecord record)
{
    if (k != 0 && !m_stale) {
        const auto was = memoDay(m_records.at(k));
        const auto now = memoDay(record);
        // Same day before and after (say, only a memo's text changed): the index stays as it is.
        if (was != now) {
            if (was)
                m_index.take(static_cast<int>(k), *was);
            if (now)
                m_index.add(static_cast<int>(k), *now);
        }
    }
    m_records[k] = std::move(record);
}

void EventList::remove(qsizetype k)
{
    if (!m_stale) {
        if (const auto day = k == 0 ? std::nullopt : memoDay(m_records.at(k)))
            m_index.take(static_cast<int>(k), *day);
        // Every later index in the index moves down one, as the records do below.
        m_index.removeRecord(static_cast<int>(k));
    }
    m_records.remove(k);
}

void EventList::truncate(qsizetype n)
{
    if (n >= m_records.size())
        return;
    if (!m_stale) {
        // Walks down to max(n, 1): with 5 records and n = 2 it takes records 4, 3, 2, never the
        // header.
        for (qsizetype k = m_records.size() - 1; k >= std::max<qsizetype>(n, 1); --k)
            if (const auto day = memoDay(m_records.at(k)))
                m_index.take(static_cast<int>(k), *day);
        m_index.truncate(n);
    }
    m_records.resize(n);
}

qsizetype EventList::removeMemos()
{
    if (m_records.size() <= 1)
        return 0;
    const auto kept = std::remove_if(m_records.begin() + 1, m_records.end(), isMemo);
    const qsizetype removed = m_records.end() - kept;
    m_records.erase(kept, m_records.end());
    // What is left holds no memo.
    m_index.reset(m_records.size());
    m_stale = false;
    return removed;
}

int EventList::firstMemo(int day) const
{
    indexUpToDate();
    return m_index.first(day);
}
