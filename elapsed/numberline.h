// SPDX-License-Identifier: GPL-3.0-or-later
// The number line (数直線) of an interval as a teacher draws it under the
// clock: a line from the start to the end, broken at the whole hours, 正午
// marked where it is passed, the two times written at its ends and the
// amount over the span: 「1時間20分（80分）」.
//
// The layout is data only, positions running from 0 at the start to 1 at
// the end, so that any widget, picture or sheet can draw it at its own size.
#pragma once

#include "daytime.h"

#include <QList>

namespace pv {

struct NumberLineMark
{
    enum Kind : quint8 {
        Hour, ///< 「9時」 (くじ), the hour as the dial shows it
        Noon, ///< 「正午」 (しょうご)
        Midnight, ///< 「午前0時」 (ごぜん れいじ)
    };

    double position = 0; ///< 0 at the start to 1 at the end
    DayTime time;
    Kind kind = Hour;
    TimeWords label;
};

struct NumberLineLayout
{
    TimeWords start; ///< 「午前8時50分」, 「正午」
    TimeWords end;
    /// 「30分」 below an hour; from an hour on, the minutes too: 「1時間20分（80分）」,
    /// 「2時間（120分）」.
    TimeWords span;
    /// The whole hours strictly between the ends, in order. An end that
    /// falls on a whole hour, noon or midnight is written as that end.
    QList<NumberLineMark> hours;
    /// The ten-minute marks strictly between the ends that are not whole
    /// hours, while the interval is at most MinorTickHours long.
    QList<double> minorTicks;
    bool crossesNoon = false;
    bool crossesMidnight = false;
};

/// Beyond this many hours, ten-minute marks would crowd the line.
inline constexpr int MinorTickHours = 4;

/// The number line of `interval`; with `withSeconds`, the end times say their
/// seconds. An interval of 0分 has no marks.
NumberLineLayout numberLine(const Interval &interval, bool withSeconds = false);

} // namespace pv
