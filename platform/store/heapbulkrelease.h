#pragma once

// Freeing a whole store's records puts hundreds of thousands of small blocks into the heap's
// fast bins, which the allocator merges with their neighbours again and again in later passes,
// long after the blocks left the processor's caches. While a HeapBulkRelease lives, small blocks
// are merged as they are freed instead, while they are still in the cache; glibc's default
// comes back when it goes, or the user's own glibc.malloc.mxfast where one is set. Does nothing
// where the allocator is not glibc's.
class HeapBulkRelease {
public:
    HeapBulkRelease();
    ~HeapBulkRelease();
    HeapBulkRelease(const HeapBulkRelease &) = delete;
    HeapBulkRelease &operator=(const HeapBulkRelease &) = delete;

private:
    bool m_active = false;
};
