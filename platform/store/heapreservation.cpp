#include "platform/store/heapreservation.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {
constexpr qint64 smallestWorthIt = 4 << 20;
// Loaded records take five to eight times their size on disk; the rest is room to grow. Only
// address space is reserved: pages cost memory once they are touched.
constexpr qint64 bytesPerFileByte = 16;
constexpr qint64 largestReservation = qint64(1) << 30;

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
constexpr quintptr hugePage = 2 << 20;
// How far ahead of the heap's use pages are made ready. Records shrink and grow with the code and
// the data, so the preparing follows what the loader actually allocates instead of a guess from
// the file's size: a page prepared past the last record is cleared and kept for nothing.
constexpr quintptr preparedAhead = 2 * hugePage;
constexpr auto followInterval = std::chrono::microseconds(500);

// Where the heap's use ends: the loader's allocations come from the top of a fresh heap, so
// everything below its free top is taken.
const char *heapInUseEnd()
{
    return static_cast<const char *>(sbrk(0)) - mallinfo2().keepcost;
}

// Has the kernel clear and map the pages of [begin, end) the way a first write would, one huge
// page at a time from the bottom and never far ahead of the heap's use. The pages' content is
// not touched, so the loader may already be using them.
void preparePages(const std::stop_token &stop, char *begin, char *end)
{
#if defined(MADV_POPULATE_WRITE)
    std::mutex mutex;
    std::condition_variable_any waiting;
    std::unique_lock lock(mutex);
    char *chunk = begin;
    while (chunk < end && !stop.stop_requested()) {
        const auto used = quintptr(heapInUseEnd());
        if (quintptr(chunk) >= used + preparedAhead) {
            waiting.wait_for(lock, stop, followInterval, [] { return false; });
            continue;
        }
        // The pages below the one the loader is filling are mapped already.
        chunk = std::max(chunk, reinterpret_cast<char *>(used & ~(hugePage - 1)));
        if (chunk >= end)
            return;
        if (madvise(chunk, std::min(size_t(end - chunk), size_t(hugePage)), MADV_POPULATE_WRITE) != 0)
            return; // a kernel without it: the loader's own writes fault the pages in
        chunk += hugePage;
    }
#else
    Q_UNUSED(stop);
    Q_UNUSED(begin);
    Q_UNUSED(end);
#endif
}
#endif
} // namespace

HeapReservation::HeapReservation(qint64 fileBytes)
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (fileBytes < smallestWorthIt)
        return;
    static std::once_flag once;
    std::call_once(once, [this, fileBytes] {
        const qint64 reservation = std::min(fileBytes * bytesPerFileByte, largestReservation);
        // The pad makes the heap's next growth this large, and keeps free() from trimming it.
        if (mallopt(M_TOP_PAD, int(reservation)) != 1)
            return;
        // Blocks below the allocator's mmap threshold come from the heap; allocate until it grows.
        constexpr size_t block = 64 << 10;
        auto *const before = static_cast<char *>(sbrk(0));
        const size_t attempts = mallinfo2().keepcost / block + 2;
        std::vector<void *> blocks;
        blocks.reserve(attempts);
        while (blocks.size() < attempts && sbrk(0) == before)
            blocks.push_back(malloc(block));
        auto *const after = static_cast<char *>(sbrk(0));
        for (void *allocated : blocks)
            free(allocated);
        auto *const start = reinterpret_cast<char *>((quintptr(before) + hugePage - 1) & ~(hugePage - 1));
        if (after <= start)
            return;
        (void)madvise(start, size_t(after - start), MADV_HUGEPAGE);
        m_prefault = std::jthread(preparePages, start, after);
    });
#else
    Q_UNUSED(fileBytes);
#endif
}
