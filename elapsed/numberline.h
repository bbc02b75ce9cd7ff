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

/// One part of an interval split at the whole hours it crosses, as the
/// lesson counts it: up to the first o'clock, the whole hours between, and
/// on from the last o'clock (8:50 to 9:20: 10分 to 9時, then 20分).
struct NumberLinePart
{
    double from = 0; ///< 0 at the start to 1 at the end
    double to = 0;
    int seconds = 0;
    TimeWords amount; ///< 「10分」, 「2時間」
    /// 「9時まで」, 「9時から 11時まで」, 「11時から」 (くじまで ...).
    TimeWords range;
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
    /// The parts either side of the whole hours crossed, in order; none
    /// when no whole hour lies strictly between the ends.
    QList<NumberLinePart> parts;
    bool crossesNoon = false;
    bool crossesMidnight = false;
    /// The end falls on the next day (つぎの日): past midnight, or on it.
    bool nextDay = false;
};

/// 「つぎの日」 (つぎの ひ), written before an end on the next day.
TimeWords nextDayWords();

/// Beyond this many hours, ten-minute marks would crowd the line.
inline constexpr int MinorTickHours = 4;

/// The number line of `interval`; with `withSeconds`, the end times say their
/// seconds. An interval of 0分 has no marks.
NumberLineLayout numberLine(const Interval &interval, bool withSeconds = false);

/// The end as the line writes it: 「午前9時20分」, or on the next day
/// 「つぎの日 午前1時」.
TimeWords endWords(const NumberLineLayout &line);

/// What is said for the interval: the start, the end and the amount, each
/// time with 午前 or 午後: 「はじめ ごぜん はちじ ごじゅっぷん、おわり ごぜん
/// くじ にじゅっぷん、さんじゅっぷん」.
QString intervalSentence(const Interval &interval, bool withSeconds = false);

} // namespace pv
