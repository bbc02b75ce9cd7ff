// SPDX-License-Identifier: GPL-3.0-or-later
// The two roundings and the real type of the paint pass.
//
// Every intermediate value of the face is carried as a long double (a 64-bit
// mantissa on x86-64) and becomes a whole pixel only where a drawing call
// needs one.
#pragma once

#include <QtGlobal>

#include <algorithm>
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

/// Values strictly between -NearLimit and NearLimit round through a 64-bit
/// integer exactly.
inline constexpr Real NearLimit = 0x1p62L;

/// The nearest whole number in the current rounding mode (to nearest, ties
/// to even, by default), for |x| < NearLimit: on x87 the one instruction that
/// stores a rounded integer, the same rounding nearbyint does without its
/// save and restore of the floating-point environment.
inline qint64 rintNear(Real x)
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    qint64 r;
    asm("fistpll %0" : "=m"(r) : "t"(x) : "st");
    return r;
#else
    return std::llrint(x);
#endif
}

inline qint32 clampToInt32(qint64 v)
{
    return qint32(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}
} // namespace detail

/// Nearest whole number, ties to the even neighbour: 12.5 -> 12, 13.5 -> 14,
/// -2.5 -> -2. Values beyond 32 bits saturate.
inline qint32 Round(Real x)
{
    if (x > -detail::NearLimit && x < detail::NearLimit)
        return detail::clampToInt32(detail::rintNear(x));
    // The default floating-point environment rounds to nearest, ties to even.
    return detail::toInt32(std::nearbyint(x));
}

/// Nearest whole number, ties away from zero: 2.5 -> 3, -2.5 -> -3.
/// Computed as trunc(x + 0.5) for x >= 0 and trunc(x - 0.5) below.
inline qint32 RoundHalfAway(Real x)
{
    const Real t = x >= 0 ? x + 0.5L : x - 0.5L;
    if (t > -detail::NearLimit && t < detail::NearLimit) {
        // The nearest whole number, moved one step towards zero where it lies
        // beyond t: t truncated.
        qint64 r = detail::rintNear(t);
        if (t >= 0 && Real(r) > t)
            --r;
        else if (t < 0 && Real(r) < t)
            ++r;
        return detail::clampToInt32(r);
    }
    return detail::toInt32(std::trunc(t));
}

} // namespace pv
