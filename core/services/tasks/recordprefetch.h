#pragma once

#include <QList>
#include <algorithm>
#include <cstddef>
#include <functional>

// Asks for the first bytes of a record, up to that many cache lines of it.
template<typename Record> void prefetchRecord(const Record *record, std::size_t cacheLines)
{
    constexpr std::size_t cacheLine = 64;
    const std::size_t span = std::min<std::size_t>(sizeof(Record), cacheLines * cacheLine);
    const char *start = reinterpret_cast<const char *>(record);
    for (std::size_t offset = 0; offset < span; offset += cacheLine)
        __builtin_prefetch(start + offset);
}

// Visits records in order while asking the memory system for the records a little ahead. Records
// live scattered on the heap, so a pass over many thousands of them otherwise stalls on each one;
// views of 100,000 tasks are a quarter faster this way.
template<typename Record, typename Visit> void forEachPrefetched(const QList<Record *> &records, Visit visit)
{
    constexpr qsizetype distance = 12;
    const qsizetype count = records.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (i + distance < count)
            prefetchRecord(records[i + distance], 4);
        visit(records[i]);
    }
}

// Like forEachPrefetched, for a pass that also reads one to-many list of each record (a task's
// tags). Where the record keeps its links, the list, and the list's members are asked for in
// turn, each stage a little after the one before has had time to arrive, since each needs the
// one before to know where to look. Lists the pass does not read are left alone: fetching them
// would cost as much as reading them.
template<typename Record, typename ListOf, typename Visit>
void forEachPrefetchedWithList(const QList<Record *> &records, ListOf listOf, Visit visit)
{
    constexpr qsizetype recordDistance = 32;
    constexpr qsizetype storageDistance = 24;
    constexpr qsizetype listDistance = 16;
    constexpr qsizetype membersDistance = 8;
    const qsizetype count = records.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (i + recordDistance < count)
            prefetchRecord(records[i + recordDistance], 4);
        if (i + storageDistance < count)
            records[i + storageDistance]->prefetchLinkStorage();
        if (i + listDistance < count)
            __builtin_prefetch(&std::invoke(listOf, *records[i + listDistance]));
        if (i + membersDistance < count)
            __builtin_prefetch(std::invoke(listOf, *records[i + membersDistance]).constData());
        visit(records[i]);
    }
}
