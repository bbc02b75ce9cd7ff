// SPDX-License-Identifier: GPL-3.0-or-later
// A time on the dial and the hand set that shows it.
//
// The face has twelve hours: any hour, minute and second point the hands
// somewhere on it, so 0:05, 12:05 and 24:05 are one place of the hands. The
// wrap round the twelve hours is written here once; every part that turns a
// time into a place of the hands (the control, practice, the classroom,
// worksheets, speech) goes through it.
#pragma once

#include <QtGlobal>

namespace pv {

/// The clock's two hand sets: One shows time 1 (the black and red hands),
/// Two shows time 2 (hidden at first).
enum class HandSet : quint8 { One, Two };

/// The other hand set.
constexpr HandSet otherHandSet(HandSet set)
{
    return set == HandSet::One ? HandSet::Two : HandSet::One;
}

/// A time on a twelve-hour dial, as given: the fields are not held to any
/// range, and normalized() says where the hands point.
struct DialTime
{
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// Seconds in one turn of the hour hand.
    static constexpr int Turn = 12 * 3600;

    /// Where the hands point, in seconds from twelve o'clock: 0..Turn-1.
    int secondsOfTurn() const;
    /// The time the hands show `seconds` after twelve o'clock, round the
    /// dial either way: hour 0..11, minute and second 0..59.
    static DialTime fromSecondsOfTurn(qint64 seconds);
    /// The same place of the hands, hour 0..11, minute and second 0..59.
    DialTime normalized() const { return fromSecondsOfTurn(secondsOfTurn()); }
    /// The same place of the hands turned on by `seconds` (back when
    /// negative), as the geared hands of a real clock turn.
    DialTime turnedBy(qint64 seconds) const { return fromSecondsOfTurn(secondsOfTurn() + seconds); }
    /// The hour as the dial writes it: 1..12, twelve for hour 0.
    int dialHour() const;
    /// The same place of the hands: 0:05 and 12:05 are the same time.
    bool sameAs(const DialTime &other) const { return secondsOfTurn() == other.secondsOfTurn(); }

    friend constexpr bool operator==(const DialTime &, const DialTime &) = default;
};

/// x taken into 0..m-1 (m > 0), for any sign of x.
constexpr qint64 wrapInto(qint64 x, qint64 m)
{
    const qint64 r = x % m;
    return r < 0 ? r + m : r;
}

} // namespace pv
