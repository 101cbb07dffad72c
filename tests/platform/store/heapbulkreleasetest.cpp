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
// answers how many blocks its fast bins hold then.
std::size_t fastBinBlocksAfterFreeingSmallBlocks()
{
    std::vector<void *> blocks(256);
    for (void *&block : blocks)
        block = std::malloc(48);
    for (void *block : blocks)
        std::free(block);
    return mallinfo2().smblks;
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
        EXPECT_EQ(fastBinBlocksAfterFreeingSmallBlocks(), 0u);
    }
    EXPECT_GT(fastBinBlocksAfterFreeingSmallBlocks(), 0u);
#endif
}
