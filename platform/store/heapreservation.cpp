#include "platform/store/heapreservation.h"

#include <algorithm>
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
// The share of the reservation made ready ahead of the loader: at most what the records take, so
// that no page is prepared for nothing; the loader faults in the rest itself.
constexpr qint64 preparedPerFileByte = 5;

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
constexpr quintptr hugePage = 2 << 20;

// Has the kernel clear and map the pages of [begin, end) the way a first write would, one huge
// page at a time from the bottom, where the allocator hands out memory first. The pages' content
// is not touched, so the loader may already be using them.
void preparePages(const std::stop_token &stop, char *begin, char *end)
{
#if defined(MADV_POPULATE_WRITE)
    for (char *chunk = begin; chunk < end && !stop.stop_requested(); chunk += hugePage) {
        if (madvise(chunk, std::min(size_t(end - chunk), size_t(hugePage)), MADV_POPULATE_WRITE) != 0)
            return; // a kernel without it: the loader's own writes fault the pages in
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
        char *const prepared = std::min(after, start + std::min(fileBytes * preparedPerFileByte, reservation));
        m_prefault = std::jthread(preparePages, start, prepared);
    });
#else
    Q_UNUSED(fileBytes);
#endif
}
