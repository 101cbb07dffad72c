#pragma once

#include <QList>
#include <algorithm>
#include <cstddef>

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

// Like forEachPrefetched, for a pass that follows each record's links too: the storage of a
// record's links and the links themselves are asked for in turn, each stage a little after the
// one before has had time to arrive, since each needs the one before to know where to look.
template<typename Record, typename Visit> void forEachPrefetchedWithLinks(const QList<Record *> &records, Visit visit)
{
    constexpr qsizetype recordDistance = 24;
    constexpr qsizetype storageDistance = 16;
    constexpr qsizetype linksDistance = 8;
    const qsizetype count = records.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (i + recordDistance < count)
            prefetchRecord(records[i + recordDistance], 8);
        if (i + storageDistance < count)
            records[i + storageDistance]->prefetchLinkStorage();
        if (i + linksDistance < count)
            records[i + linksDistance]->prefetchLinks();
        visit(records[i]);
    }
}
