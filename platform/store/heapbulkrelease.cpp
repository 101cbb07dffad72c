#include "platform/store/heapbulkrelease.h"

#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
#if defined(__GLIBC__)
// glibc's own default for the largest block kept in a fast bin.
constexpr int defaultLargestFastBlock = int(64 * sizeof(std::size_t) / 4);
#endif
} // namespace

HeapBulkRelease::HeapBulkRelease()
{
#if defined(__GLIBC__)
    m_active = mallopt(M_MXFAST, 0) == 1;
#endif
}

HeapBulkRelease::~HeapBulkRelease()
{
#if defined(__GLIBC__)
    if (m_active)
        (void)mallopt(M_MXFAST, defaultLargestFastBlock);
#endif
}
