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
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
constexpr quintptr hugePage = 2 << 20;
#endif
} // namespace

void HeapReservation::reserveFor(qint64 fileBytes)
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (fileBytes < smallestWorthIt)
        return;
    static std::once_flag once;
    std::call_once(once, [fileBytes] {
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
    });
#else
    Q_UNUSED(fileBytes);
#endif
}
