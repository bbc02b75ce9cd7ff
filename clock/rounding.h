// The two roundings and the real type of the paint pass.
//
// Every intermediate value of the face is carried as a long double (a 64-bit
// mantissa on x86-64) and becomes a whole pixel only where a drawing call
// needs one.
#pragma once

#include <QtGlobal>

#include <cfenv>
#include <cmath>
#include <limits>

namespace pv {

using Real = long double;

inline constexpr Real Pi = 3.141592653589793238462643383279502884L;

namespace detail {
inline qint32 toInt32(Real whole)
{
    constexpr Real lo = std::numeric_limits<qint32>::min();
    constexpr Real hi = std::numeric_limits<qint32>::max();
    if (!(whole >= lo)) // also catches NaN
        return std::isnan(whole) ? 0 : std::numeric_limits<qint32>::min();
    if (whole > hi)
        return std::numeric_limits<qint32>::max();
    return qint32(whole);
}
} // namespace detail

/// Nearest whole number, ties to the even neighbour: 12.5 -> 12, 13.5 -> 14,
/// -2.5 -> -2. Values beyond 32 bits saturate.
inline qint32 Round(Real x)
{
    // The default floating-point environment rounds to nearest, ties to even.
    return detail::toInt32(std::nearbyint(x));
}

/// Nearest whole number, ties away from zero: 2.5 -> 3, -2.5 -> -3.
inline qint32 RoundHalfAway(Real x)
{
    return detail::toInt32(x >= 0 ? std::trunc(x + 0.5L) : std::trunc(x - 0.5L));
}

} // namespace pv
