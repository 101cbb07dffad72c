// A reservation leaves the heap room of its size at the top, which later frees do not trim; a later,
// larger one (a large store's, after the start's) grows it again, and a smaller one changes nothing.
#include "platform/store/heapreservation.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>
#endif

TEST(HeapReservationTest, KeepsRoomAtTheTopAndGrowsOnlyForMore)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only glibc's own allocator grows its heap this way";
#else
    constexpr size_t mebibyte = 1 << 20;
    const auto room = [] { return mallinfo2().keepcost; };
    HeapReservation::reserve(8 * mebibyte);
    EXPECT_GE(room(), 8 * mebibyte);
    char *const end = static_cast<char *>(sbrk(0));

    HeapReservation::reserve(4 * mebibyte);
    HeapReservation::reserveFor(mebibyte);
    EXPECT_EQ(static_cast<char *>(sbrk(0)), end);
    // A block taken from the room and given back is not trimmed away.
    std::free(std::malloc(64 * 1024));
    EXPECT_GE(room(), 8 * mebibyte);

    HeapReservation::reserve(64 * mebibyte);
    EXPECT_GE(room(), 64 * mebibyte);
#endif
}
