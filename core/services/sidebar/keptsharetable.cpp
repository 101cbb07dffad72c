#include "core/services/sidebar/keptsharetable.h"

#include <algorithm>
#include <bit>

void KeptShareTable::assign(const std::vector<Entry> &entries)
{
    reset(entries.size());
    // Each share lands in a bucket far from the last one; asking for it a few shares ahead hides
    // most of the wait for memory.
    constexpr size_t distance = 8;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i + distance < entries.size())
            __builtin_prefetch(&m_buckets[bucketOf(entries[i + distance].task)], 1);
        place(entries[i].task, entries[i].share);
    }
}

KeptShare *KeptShareTable::find(const TaskItem *task)
{
    if (m_buckets.empty())
        return nullptr;
    for (size_t bucket = bucketOf(task);; bucket = next(bucket)) {
        Entry &entry = m_buckets[bucket];
        if (entry.task == task)
            return &entry.share;
        if (!entry.task)
            return nullptr;
    }
}

void KeptShareTable::insert(const TaskItem *task, const KeptShare &share)
{
    if (2 * (m_size + 1) > m_buckets.size()) {
        std::vector<Entry> entries;
        entries.reserve(m_size + 1);
        for (const Entry &entry : m_buckets) {
            if (entry.task)
                entries.push_back(entry);
        }
        entries.push_back({ task, share });
        assign(entries);
        return;
    }
    place(task, share);
}

void KeptShareTable::erase(const TaskItem *task)
{
    if (m_buckets.empty())
        return;
    size_t hole = bucketOf(task);
    while (m_buckets[hole].task != task) {
        if (!m_buckets[hole].task)
            return;
        hole = next(hole);
    }
    // Moves back the entries after the hole that could sit in it, so that every entry stays
    // reachable from its own bucket without a marker for removed ones.
    for (size_t bucket = next(hole); m_buckets[bucket].task; bucket = next(bucket)) {
        const size_t home = bucketOf(m_buckets[bucket].task);
        const bool homeIsAfterHole =
            ((bucket - home) & (m_buckets.size() - 1)) < ((bucket - hole) & (m_buckets.size() - 1));
        if (homeIsAfterHole)
            continue;
        m_buckets[hole] = m_buckets[bucket];
        hole = bucket;
    }
    m_buckets[hole] = {};
    --m_size;
}

void KeptShareTable::reset(size_t count)
{
    // At half the buckets or fewer in use, a probe seldom goes past its first bucket.
    const size_t buckets = std::max<size_t>(16, std::bit_ceil(2 * count));
    m_buckets.assign(buckets, {});
    m_shift = 64 - std::countr_zero(buckets);
    m_size = 0;
}

void KeptShareTable::place(const TaskItem *task, const KeptShare &share)
{
    size_t bucket = bucketOf(task);
    while (m_buckets[bucket].task && m_buckets[bucket].task != task)
        bucket = next(bucket);
    if (!m_buckets[bucket].task)
        ++m_size;
    m_buckets[bucket] = { task, share };
}
