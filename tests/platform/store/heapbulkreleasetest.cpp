// While a bulk release lasts, small blocks that are freed go back into the heap at once instead of
// waiting in its fast bins; once it ends, the fast bins take them again, up to the size the
// process started with.
#include "platform/store/heapbulkrelease.h"

#include <QByteArray>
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
std::size_t fastBinBlocksAddedByFreeing(std::size_t blockSize)
{
    std::vector<void *> blocks(256);
    for (void *&block : blocks)
        block = std::malloc(blockSize);
    const std::size_t before = mallinfo2().smblks;
    for (void *block : blocks)
        std::free(block);
    return mallinfo2().smblks - before;
}

// Sets the allocator's tunables as the process would have started with, and puts glibc's default
// back afterwards.
class StartingTunables {
public:
    explicit StartingTunables(const QByteArray &tunables)
    {
        if (!tunables.isNull())
            qputenv("GLIBC_TUNABLES", tunables);
    }
    ~StartingTunables()
    {
        qunsetenv("GLIBC_TUNABLES");
        const HeapBulkRelease restoresTheDefault;
    }
    StartingTunables(const StartingTunables &) = delete;
    StartingTunables &operator=(const StartingTunables &) = delete;
};
#endif
} // namespace

TEST(HeapBulkReleaseTest, SmallBlocksSkipTheFastBinsOnlyWhileItLasts)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only glibc's own allocator has fast bins";
#else
    {
        const HeapBulkRelease bulk;
        EXPECT_EQ(fastBinBlocksAddedByFreeing(48), 0u);
    }
    EXPECT_GT(fastBinBlocksAddedByFreeing(48), 0u);
#endif
}

TEST(HeapBulkReleaseTest, TheFastBinsComeBackAsTheUsersOwnTunableSetThem)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only glibc's own allocator has fast bins";
#else
    const struct {
        QByteArray tunables;
        bool takesSmallBlocks; // of 24 bytes
        bool takesLargerBlocks; // of 48 bytes
    } cases[] = {
        { {}, true, true },
        { "glibc.malloc.mxfast=32", true, false },
        { "glibc.malloc.check=0:glibc.malloc.mxfast=0x20", true, false },
        { "glibc.malloc.mxfast=128:glibc.malloc.mxfast=0", false, false },
        { "glibc.malloc.mxfast=100000", true, true },
        { "glibc.malloc.mxfast=many", true, true },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.tunables.toStdString());
        const StartingTunables tunables(testCase.tunables);
        {
            const HeapBulkRelease bulk;
        }
        EXPECT_EQ(fastBinBlocksAddedByFreeing(24) > 0, testCase.takesSmallBlocks);
        EXPECT_EQ(fastBinBlocksAddedByFreeing(48) > 0, testCase.takesLargerBlocks);
    }
#endif
}
