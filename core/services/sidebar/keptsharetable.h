#pragma once

#include "core/services/sidebar/addressbuckets.h"

#include <QtGlobal>
#include <cstdint>
#include <limits>
#include <vector>

class TaskItem;

// What a task adds to the sidebar's counts, as the sidebar count keeper keeps it: its flags, the
// run of slots from at on in the keeper's list of slots, whether it is in the shared scope, and
// the due date the day rules judged, so that another day asks again only of the tasks it moves.
// Every task has one: the run's length shares a word with the flags, so a share takes 16 bytes.
struct KeptShare {
    static constexpr qint64 noDue = std::numeric_limits<qint64>::min();
    static constexpr int flagBits = 7;

    quint32 at = 0;
    quint32 size : 32 - flagBits - 1 = 0; // a list, the task's tags and the saved filters it meets
    quint32 flags : flagBits = 0;
    quint32 isShared : 1 = 0;
    qint64 due = noDue; // milliseconds since 1970
};

// The kept shares by task. The shares lie side by side in the order they came, so filling the
// table for 100,000 tasks writes one block from start to end and a visit of every share reads
// one; a task finds its share through a small index of positions, open addressing over the
// task's address, which is all that is written out of order.
class KeptShareTable {
public:
    struct Entry {
        const TaskItem *task = nullptr;
        KeptShare share;
    };

    // Empties the table, with room for that many shares before it has to grow.
    void reset(size_t count);
    [[nodiscard]] KeptShare *find(const TaskItem *task);
    // Adds the task's share, or replaces it.
    void insert(const TaskItem *task, const KeptShare &share);
    // Adds the share of a task the table does not hold, without looking for it first.
    void append(const TaskItem *task, const KeptShare &share);
    // Asks the memory system for the bucket of the index a task is filed under.
    void prefetch(const TaskItem *task) const
    {
        if (!m_index.empty())
            __builtin_prefetch(&m_index[bucketOf(task)], 1);
    }
    void erase(const TaskItem *task);

    // Visits every task with its share, in no particular order; the share may be changed.
    template<typename Visit> void forEach(Visit visit)
    {
        for (Entry &entry : m_entries)
            visit(entry.task, entry.share);
    }

private:
    using Position = quint32; // one past the entry's index; 0 in an empty bucket

    [[nodiscard]] size_t bucketOf(const TaskItem *task) const { return addressBucket(task, m_shift); }
    [[nodiscard]] size_t next(size_t bucket) const { return (bucket + 1) & (m_index.size() - 1); }
    // The bucket that holds the task's position, or the empty one where the probe ends.
    [[nodiscard]] size_t probe(const TaskItem *task) const;
    // Files the entry at that index, whose task the index does not hold yet.
    void index(size_t entry);
    void removeBucket(size_t hole);

    std::vector<Entry> m_entries;
    std::vector<Position> m_index; // a power of two of buckets at most half full, or none
    int m_shift = 64;
};
