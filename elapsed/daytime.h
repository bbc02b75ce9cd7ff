// SPDX-License-Identifier: GPL-3.0-or-later
// Times of the day and the time between two of them, as the second-grade
// clock unit teaches them: 時刻 (a point in the day, 午前 or 午後) and 時間
// (an amount, forward from a start to an end, at most 1日 = 24時間).
//
// The clock's hand sets keep 12-hour times; a time of the day is one of them
// with 午前 or 午後. While a hand is dragged the dial alone cannot say when
// twelve is passed, so followDial carries the day along the path the hands
// take: on past twelve into the next hour, past 12 o'clock into 午後, past
// midnight into the next 午前.
#pragma once

#include "dialtime.h"
#include "timewords.h"

#include <QList>
#include <QtGlobal>

namespace pv {

enum class DayPeriod : quint8 {
    Am, ///< 午前: 0:00 up to noon
    Pm, ///< 午後: noon up to midnight
};

inline constexpr int DaySeconds = 24 * 3600;

/// A time of the day, 0:00:00 (午前0時) to 23:59:59.
class DayTime
{
public:
    /// 午前0時.
    constexpr DayTime() = default;
    /// Any ints, taken round the day as a clock runs: (25, 0) is 1:00,
    /// (8, 70) is 9:10, (0, -10) is 23:50.
    DayTime(int hour, int minute, int second = 0);
    /// Seconds from midnight, taken round the day.
    static DayTime fromSeconds(qint64 secondsOfDay);
    /// A hand set's time (as the clock stores it: any ints; hours 12 and 0
    /// both point at twelve) in the given half of the day: twelve o'clock
    /// 午前 is midnight (0:00), 午後 is noon (12:00). Minutes and seconds
    /// beyond 59 move the hands on within that half of the day.
    static DayTime fromDial(const DialTime &dial, DayPeriod period);

    int hour() const { return m_seconds / 3600; } ///< 0..23
    int minute() const { return m_seconds / 60 % 60; }
    int second() const { return m_seconds % 60; }
    int secondsOfDay() const { return m_seconds; }
    DayPeriod period() const { return m_seconds < DaySeconds / 2 ? DayPeriod::Am : DayPeriod::Pm; }
    /// Where the hands point at this time: hour 0..11.
    DialTime dialTime() const;
    /// The hour for the clock's hour setters, 0..11.
    int dialHour() const { return dialTime().hour; }

    /// The time so many seconds or minutes later (何分後), or earlier when
    /// negative (何分前), round the day.
    DayTime plusSeconds(qint64 seconds) const;
    DayTime plusMinutes(qint64 minutes) const { return plusSeconds(minutes * 60); }
    DayTime minusMinutes(qint64 minutes) const { return plusSeconds(-minutes * 60); }

    /// 「午後3時40分」 (ごご さんじ よんじゅっぷん); with `noon`, 12:00 is 「正午」.
    TimeWords words(bool withSeconds = false, bool noon = true) const;

    friend constexpr bool operator==(DayTime, DayTime) = default;

private:
    int m_seconds = 0;
};

/// The time of the day a dragged hand set reaches: `previous` is where it was
/// a small step ago, `dial` where its hands point now. Of the
/// two times of the day the dial can mean, the one nearer to `previous` is
/// taken (forward on a tie), so a hand moved on past twelve carries into the
/// next hour, 11時 午前 into 午後, 11時 午後 into the next 午前, and back the
/// same way.
DayTime followDial(DayTime previous, const DialTime &dial);

/// What the time from a start to an equal end is.
enum class EqualTimes : quint8 {
    Zero, ///< 0分: nothing has passed (what a child sees on the face)
    WholeDay, ///< 24時間: once round the day
};

/// The time from a start forward to an end, 0 to 24 hours.
class Interval
{
public:
    /// 0分 from 午前0時.
    constexpr Interval() = default;
    /// `seconds` from `start`, held to 0..24 hours.
    Interval(DayTime start, qint64 seconds);
    /// From `start` forward to `end`, across noon and midnight.
    static Interval between(DayTime start, DayTime end, EqualTimes equal = EqualTimes::Zero);

    DayTime start() const { return m_start; }
    DayTime end() const { return m_start.plusSeconds(m_seconds); }
    int seconds() const { return m_seconds; } ///< 0..DaySeconds
    int minutes() const { return m_seconds / 60; } ///< whole minutes: 1時間20分 is 80
    int hoursPart() const { return m_seconds / 3600; } ///< 1 of 1時間20分
    int minutesPart() const { return m_seconds / 60 % 60; } ///< 20 of 1時間20分
    int secondsPart() const { return m_seconds % 60; }

    /// A whole hour, noon or midnight lies strictly between start and end
    /// (8:50 to 9:20 crosses the hour; 8:00 to 9:00 does not: it ends on it).
    bool crossesHour() const;
    bool crossesNoon() const;
    bool crossesMidnight() const;
    /// The times of the whole hours strictly between start and end, in order.
    QList<DayTime> wholeHours() const;

    /// 「1時間20分」 or, as Minutes, 「80分」; seconds when there are any.
    TimeWords words(DurationForm form = DurationForm::HoursAndMinutes) const;

    friend constexpr bool operator==(const Interval &, const Interval &) = default;

private:
    // The time of the day `secondsOfDay` comes strictly after the start and
    // strictly before the end.
    bool passesStrictly(int secondsOfDay) const;

    DayTime m_start;
    int m_seconds = 0;
};

} // namespace pv
