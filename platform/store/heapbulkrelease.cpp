#include "platform/store/heapbulkrelease.h"

#include <cstddef>

#if defined(__GLIBC__)
#include <QByteArray>
#include <QList>
#include <malloc.h>
#endif

namespace {
#if defined(__GLIBC__)
// glibc's own default for the largest block kept in a fast bin, and the most it accepts.
constexpr int defaultLargestFastBlock = int(64 * sizeof(std::size_t) / 4);
constexpr int largestAllowedFastBlock = int(80 * sizeof(std::size_t) / 4);

// What the process started with: the user's own glibc.malloc.mxfast tunable where one is set and
// valid, as glibc itself reads it, or else glibc's default.
int largestFastBlockAtStart()
{
    constexpr QByteArrayView name = "glibc.malloc.mxfast=";
    const QList<QByteArray> tunables = qgetenv("GLIBC_TUNABLES").split(':');
    for (auto tunable = tunables.crbegin(); tunable != tunables.crend(); ++tunable) {
        if (!tunable->startsWith(name))
            continue;
        bool valid = false;
        const qulonglong value = tunable->mid(name.size()).toULongLong(&valid, 0);
        return valid && value <= qulonglong(largestAllowedFastBlock) ? int(value) : defaultLargestFastBlock;
    }
    return defaultLargestFastBlock;
}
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
        (void)mallopt(M_MXFAST, largestFastBlockAtStart());
#endif
}
