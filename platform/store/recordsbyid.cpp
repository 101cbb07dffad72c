/*
 * Keeps record pointers in a hash table where a record whose home slot is taken moves on to the
 * next free one, wrapping at the end. Each id takes one slot, held by its first record; the others
 * wait in m_later and are not counted in m_size. Lookup, insertion and removal share the probe in
 * slotOf, which stops only at a match or an empty slot, so the table must have slots and never be
 * full.
 */
#include "platform/store/recordsbyid.h"

#include "platform/store/persistentmodel.h"

#include <QHashFunctions>
#include <algorithm>
#include <bit>
#include <utility>

namespace {
// Up to seven eighths full: probe runs stay short with a hash as even as a UUID's.
bool exceedsLoad(std::size_t size, std::size_t capacity)
{
    // With 16 slots, 14 records fit (112 > 112 is false) and 15 do not (120 > 112). At capacity 0
    // the first record already exceeds the load, which makes insert allocate.
    return size * 8 > capacity * 7;
}
} // namespace

void RecordsByID::reserve(qsizetype size)
{
    std::size_t capacity = std::max<std::size_t>(m_capacity, 16);
    while (exceedsLoad(std::size_t(size), capacity))
        capacity *= 2;
    if (capacity != m_capacity)
        resize(capacity);
}

void RecordsByID::resize(std::size_t capacity)
{
    Q_ASSERT(std::has_single_bit(capacity));
    std::unique_ptr<PersistentModel *[]> previous =
        std::exchange(m_slots, std::make_unique<PersistentModel *[]>(capacity));
    // Left uninitialised: a tag is read only where its slot is occupied, and whoever fills a slot
    // writes its tag.
    m_tags = std::make_unique_for_overwrite<quint8[]>(capacity);
    const std::size_t previousCapacity = std::exchange(m_capacity, capacity);
    for (std::size_t i = 0; i < previousCapacity; ++i) {
        if (previous[i])
            place(previous[i]);
    }
}

void RecordsByID::place(PersistentModel *record)
{
    const std::size_t mask = m_capacity - 1;
    const std::size_t hash = qHash(record->id());
    std::size_t slot = homeOf(hash);
    while (m_slots[slot])
        slot = (slot + 1) & mask;
    m_slots[slot] = record;
    m_tags[slot] = tagOf(hash);
}

std::size_t RecordsByID::slotOf(const QUuid &id, std::size_t hash, const PersistentModel *record) const
{
    const std::size_t mask = m_capacity - 1;
    const quint8 tag = tagOf(hash);
    std::size_t slot = homeOf(hash);
    while (const PersistentModel *occupant = m_slots[slot]) {
        // The pointer test finds a record whose id has already changed, which the id test would
        // pass by.
        if (occupant == record || (m_tags[slot] == tag && occupant->id() == id))
            break;
        slot = (slot + 1) & mask;
    }
    return slot;
}

PersistentModel *RecordsByID::first(const QUuid &id) const
{
    return m_capacity ? m_slots[slotOf(id, qHash(id), nullptr)] : nullptr;
}

void RecordsByID::insert(const QUuid &id, PersistentModel *record)
{
    Q_ASSERT(record->id() == id);
    if (exceedsLoad(m_size + 1, m_capacity))
        resize(std::max<std::size_t>(m_capacity * 2, 16));
    // One probe finds both the record already there and the slot for a new one.
    const std::size_t hash = qHash(id);
    const std::size_t slot = slotOf(id, hash, record);
    if (PersistentModel *const first = m_slots[slot]) {
        if (first != record)
            m_later[id].append(record);
        return;
    }
    m_slots[slot] = record;
    m_tags[slot] = tagOf(hash);
    ++m_size;
}

void RecordsByID::remove(const QUuid &id, const PersistentModel *record)
{
    if (!m_capacity)
        return;
    const std::size_t slot = slotOf(id, qHash(id), record);
    if (!m_slots[slot])
        return;
    const auto later = m_later.find(id);
    if (m_slots[slot] == record) {
        if (later == m_later.end()) {
            erase(slot);
            return;
        }
        // The longest waiting record becomes the first. A list in m_later is never left empty, so
        // there is one to take.
        m_slots[slot] = later->takeFirst(); // the same id, so the same tag
    } else if (later != m_later.end()) {
        later->removeOne(record);
    }
    if (later != m_later.end() && later->isEmpty())
        m_later.remove(id);
}

void RecordsByID::erase(std::size_t slot)
{
    // Moves each later member of the run that may stand in the hole back into it, so that no
    // lookup stops at the hole short of its record.
    const std::size_t mask = m_capacity - 1;
    std::size_t hole = slot;
    for (std::size_t next = (slot + 1) & mask; m_slots[next]; next = (next + 1) & mask) {
        const std::size_t home = homeOf(qHash(m_slots[next]->id()));
        // Distances are masked to stay right across the table's end. A record may move only if its
        // home is not after the hole: with the hole at 5 and a record at 7, home 4 moves it (3 >=
        // 2), home 6 does not (1 < 2).
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            m_slots[hole] = m_slots[next];
            m_tags[hole] = m_tags[next];
            hole = next;
        }
    }
    m_slots[hole] = nullptr;
    --m_size;
}
