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
// Loaded records take five to eight times their size on disk; the rest is room to grow.
constexpr qint64 bytesPerFileByte = 16;
constexpr qint64 largestReservation = qint64(1) << 30;
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
constexpr quintptr hugePage = 2 << 20;
#endif
} // namespace

void HeapReservation::reserve(qint64 bytes)
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    static std::mutex mutex;
    // The pad set last: the heap keeps at least that much room at its top from then on, through
    // every trim.
    static qint64 reserved = 0;
    const std::scoped_lock lock(mutex);
    bytes = std::min(bytes, largestReservation);
    if (bytes <= reserved)
        return;
    // The pad makes the heap's next growth this large, and keeps free() from trimming below it.
    if (mallopt(M_TOP_PAD, int(bytes)) != 1)
        return;
    reserved = bytes;
    auto *const top = static_cast<char *>(sbrk(0));
    // Blocks below the allocator's mmap threshold come from the heap; allocate until it grows.
    constexpr size_t block = 64 << 10;
    const size_t attempts = mallinfo2().keepcost / block + 2;
    std::vector<void *> blocks;
    blocks.reserve(attempts);
    while (blocks.size() < attempts && sbrk(0) == top)
        blocks.push_back(malloc(block));
    auto *const after = static_cast<char *>(sbrk(0));
    for (void *allocated : blocks)
        free(allocated);
    auto *const start = reinterpret_cast<char *>((quintptr(top) + hugePage - 1) & ~(hugePage - 1));
    if (after <= start)
        return;
    (void)madvise(start, size_t(after - start), MADV_HUGEPAGE);
#else
    Q_UNUSED(bytes);
#endif
}

void HeapReservation::reserveFor(qint64 fileBytes)
{
    if (fileBytes >= smallestWorthIt)
        reserve(fileBytes * bytesPerFileByte);
}
