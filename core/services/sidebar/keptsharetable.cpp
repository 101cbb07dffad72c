#include "core/services/sidebar/keptsharetable.h"

#include <algorithm>
#include <bit>

void KeptShareTable::reset(size_t count)
{
    // At half the buckets or fewer in use, a probe seldom goes past its first bucket.
    const size_t buckets = std::max<size_t>(16, std::bit_ceil(2 * count));
    m_entries.clear();
    m_entries.reserve(count);
    m_index.assign(buckets, 0);
    m_shift = 64 - std::countr_zero(buckets);
}

KeptShare *KeptShareTable::find(const TaskItem *task)
{
    if (m_index.empty())
        return nullptr;
    const Position position = m_index[probe(task)];
    return position ? &m_entries[position - 1].share : nullptr;
}

void KeptShareTable::insert(const TaskItem *task, const KeptShare &share)
{
    if (KeptShare *kept = find(task))
        *kept = share;
    else
        append(task, share);
}

void KeptShareTable::append(const TaskItem *task, const KeptShare &share)
{
    m_entries.push_back({ task, share });
    if (2 * m_entries.size() > m_index.size()) {
        const size_t buckets = std::max<size_t>(16, std::bit_ceil(4 * m_entries.size()));
        m_index.assign(buckets, 0);
        m_shift = 64 - std::countr_zero(buckets);
        for (size_t entry = 0; entry < m_entries.size(); ++entry)
            index(entry);
        return;
    }
    index(m_entries.size() - 1);
}

void KeptShareTable::erase(const TaskItem *task)
{
    if (m_index.empty())
        return;
    const size_t bucket = probe(task);
    const Position position = m_index[bucket];
    if (!position)
        return;
    removeBucket(bucket);
    // The last entry fills the gap, so the entries stay side by side.
    const size_t last = m_entries.size() - 1;
    if (position - 1 != last) {
        m_index[probe(m_entries[last].task)] = position;
        m_entries[position - 1] = m_entries[last];
    }
    m_entries.pop_back();
}

size_t KeptShareTable::probe(const TaskItem *task) const
{
    size_t bucket = bucketOf(task);
    while (m_index[bucket] && m_entries[m_index[bucket] - 1].task != task)
        bucket = next(bucket);
    return bucket;
}

void KeptShareTable::index(size_t entry)
{
    size_t bucket = bucketOf(m_entries[entry].task);
    while (m_index[bucket])
        bucket = next(bucket);
    m_index[bucket] = Position(entry + 1);
}

void KeptShareTable::removeBucket(size_t hole)
{
    // Moves back the positions after the hole that could sit in it, so that every task stays
    // reachable from its own bucket without a marker for removed ones.
    const size_t mask = m_index.size() - 1;
    for (size_t bucket = next(hole); m_index[bucket]; bucket = next(bucket)) {
        const size_t home = bucketOf(m_entries[m_index[bucket] - 1].task);
        const bool homeIsAfterHole = ((bucket - home) & mask) < ((bucket - hole) & mask);
        if (homeIsAfterHole)
            continue;
        m_index[hole] = m_index[bucket];
        hole = bucket;
    }
    m_index[hole] = 0;
}
