#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Byte totals: a damaged zip can claim sizes near the 64-bit limit, and a sum
// of them must stop at the limit rather than wrap.
inline std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// A byte count computed in floating point, held to what a 64-bit count can
// say: 2^63 itself does not fit, and converting it is undefined.
inline std::int64_t saturatingBytes(double bytes)
{
    if (!(bytes > 0))
        return 0;
    if (bytes >= 0x1p63)
        return std::numeric_limits<std::int64_t>::max();
    return std::int64_t(bytes);
}
