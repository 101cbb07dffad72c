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
struct KeptShare {
    static constexpr qint64 noDue = std::numeric_limits<qint64>::min();

    quint32 at = 0;
    quint32 size = 0;
    quint8 flags = 0;
    bool isShared = false;
    qint64 due = noDue; // milliseconds since 1970
};

// The kept shares by task in one block of memory: open addressing over the task's address, so
// that filling it for 100,000 tasks allocates once and asks for each bucket ahead of its use.
class KeptShareTable {
public:
    struct Entry {
        const TaskItem *task = nullptr; // none in an empty bucket
        KeptShare share;
    };

    // Replaces every share with these, one per task.
    void assign(const std::vector<Entry> &entries);
    // Empties the table, with room for that many shares before it has to grow.
    void reset(size_t count);
    // Asks the memory system for the bucket a task's share is in or goes to.
    void prefetch(const TaskItem *task) const
    {
        if (!m_buckets.empty())
            __builtin_prefetch(&m_buckets[bucketOf(task)], 1);
    }
    [[nodiscard]] KeptShare *find(const TaskItem *task);
    void insert(const TaskItem *task, const KeptShare &share);
    void erase(const TaskItem *task);

    // Visits every task with its share, in no particular order; the share may be changed.
    template<typename Visit> void forEach(Visit visit)
    {
        for (Entry &entry : m_buckets) {
            if (entry.task)
                visit(entry.task, entry.share);
        }
    }

private:
    [[nodiscard]] size_t bucketOf(const TaskItem *task) const { return addressBucket(task, m_shift); }
    [[nodiscard]] size_t next(size_t bucket) const { return (bucket + 1) & (m_buckets.size() - 1); }
    void place(const TaskItem *task, const KeptShare &share);

    std::vector<Entry> m_buckets; // a power of two of them, or none
    size_t m_size = 0;
    int m_shift = 64;
};
