// While a bulk release lasts, small blocks that are freed go back into the heap at once instead of
// waiting in its fast bins; once it ends, the fast bins take them again.
#include "platform/store/heapbulkrelease.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
#if defined(__GLIBC__)
// Frees more small blocks than the thread's own cache keeps, so that the rest reach the heap, and
// answers how many blocks that added to the fast bins. The count covers the fast bins of every
// thread's heap, which earlier threads may have left holding blocks.
std::size_t fastBinBlocksAddedByFreeingSmallBlocks()
{
    std::vector<void *> blocks(256);
    for (void *&block : blocks)
        block = std::malloc(48);
    const std::size_t before = mallinfo2().smblks;
    for (void *block : blocks)
        std::free(block);
    return mallinfo2().smblks - before;
}
#endif
} // namespace

TEST(HeapBulkReleaseTest, SmallBlocksSkipTheFastBinsOnlyWhileItLasts)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only glibc's own allocator has fast bins";
#else
    {
        const HeapBulkRelease bulk;
        EXPECT_EQ(fastBinBlocksAddedByFreeingSmallBlocks(), 0u);
    }
    EXPECT_GT(fastBinBlocksAddedByFreeingSmallBlocks(), 0u);
#endif
}
