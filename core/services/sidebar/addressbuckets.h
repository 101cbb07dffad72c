#pragma once

#include <cstddef>
#include <cstdint>

// The bucket of a record's address in a table of 2^(64 - shift) buckets. Fibonacci hashing: the
// multiply spreads the address's middle bits over the top ones, which the shift keeps.
[[nodiscard]] inline std::size_t addressBucket(const void *address, int shift)
{
    return std::size_t((std::uintptr_t(address) >> 4) * 0x9E3779B97F4A7C15ULL >> shift);
}
