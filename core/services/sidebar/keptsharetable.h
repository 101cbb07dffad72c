#pragma once

#include <QtGlobal>
#include <cstdint>
#include <vector>

class TaskItem;

// What a task adds to the sidebar's counts, as the sidebar count keeper keeps it: its flags, the
// run of slots from at on in the keeper's list of slots, and whether it is in the shared scope.
struct KeptShare {
    quint32 at = 0;
    quint32 size = 0;
    quint8 flags = 0;
    bool isShared = false;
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
    [[nodiscard]] KeptShare *find(const TaskItem *task);
    void insert(const TaskItem *task, const KeptShare &share);
    void erase(const TaskItem *task);

    // Visits every share, in no particular order; it may be changed.
    template<typename Visit> void forEach(Visit visit)
    {
        for (Entry &entry : m_buckets) {
            if (entry.task)
                visit(entry.share);
        }
    }

private:
    [[nodiscard]] size_t bucketOf(const TaskItem *task) const;
    [[nodiscard]] size_t next(size_t bucket) const { return (bucket + 1) & (m_buckets.size() - 1); }
    // Room for that many shares at half the buckets or fewer, empty.
    void reset(size_t count);
    void place(const TaskItem *task, const KeptShare &share);

    std::vector<Entry> m_buckets; // a power of two of them, or none
    size_t m_size = 0;
    int m_shift = 64;
};
