// SPDX-License-Identifier: GPL-3.0-or-later
#include "daytime.h"

#include <QList>

#include <algorithm>

namespace pv {

namespace {

int wrapDay(qint64 seconds)
{
    return int(wrapInto(seconds, DaySeconds));
}

} // namespace

DayTime::DayTime(int hour, int minute, int second)
    : m_seconds(wrapDay(qint64(hour) * 3600 + qint64(minute) * 60 + second))
{
}

DayTime DayTime::fromSeconds(qint64 secondsOfDay)
{
    DayTime t;
    t.m_seconds = wrapDay(secondsOfDay);
    return t;
}

DayTime DayTime::fromDial(const DialTime &dial, DayPeriod period)
{
    return fromSeconds(dial.secondsOfTurn() + (period == DayPeriod::Pm ? DialTime::Turn : 0));
}

DialTime DayTime::dialTime() const
{
    return DialTime::fromSecondsOfTurn(m_seconds);
}

DayTime DayTime::plusSeconds(qint64 seconds) const
{
    // The sum of any two values stays far inside 64 bits once the step is
    // taken round the day first.
    return fromSeconds(m_seconds + seconds % DaySeconds);
}

TimeWords DayTime::words(bool withSeconds, bool noon) const
{
    return dayTimeWords(hour(), minute(), second(), withSeconds, noon);
}

DayTime followDial(DayTime previous, const DialTime &dial)
{
    constexpr int Half = DialTime::Turn;
    const DayTime sameHalf = DayTime::fromDial(dial, previous.period());
    // The step from previous to the dial, as a step of the hands: -6 hours
    // (exclusive) to +6 hours (inclusive).
    int step = (sameHalf.secondsOfDay() - previous.secondsOfDay()) % Half;
    if (step <= -Half / 2)
        step += Half;
    else if (step > Half / 2)
        step -= Half;
    return previous.plusSeconds(step);
}

Interval::Interval(DayTime start, qint64 seconds)
    : m_start(start)
    , m_seconds(int(std::clamp<qint64>(seconds, 0, DaySeconds)))
{
}

Interval Interval::between(DayTime start, DayTime end, EqualTimes equal)
{
    int seconds = end.secondsOfDay() - start.secondsOfDay();
    if (seconds < 0)
        seconds += DaySeconds;
    if (seconds == 0 && equal == EqualTimes::WholeDay)
        seconds = DaySeconds;
    return Interval(start, seconds);
}

bool Interval::passesStrictly(int secondsOfDay) const
{
    int after = secondsOfDay - m_start.secondsOfDay();
    if (after <= 0)
        after += DaySeconds;
    // A point equal to the start lies a whole day on, so never strictly inside.
    return after < m_seconds;
}

bool Interval::crossesHour() const
{
    const int toNextHour = 3600 - m_start.secondsOfDay() % 3600;
    return toNextHour < m_seconds;
}

bool Interval::crossesNoon() const
{
    return passesStrictly(DaySeconds / 2);
}

bool Interval::crossesMidnight() const
{
    return passesStrictly(0);
}

QList<DayTime> Interval::wholeHours() const
{
    QList<DayTime> hours;
    for (int after = 3600 - m_start.secondsOfDay() % 3600; after < m_seconds; after += 3600)
        hours << m_start.plusSeconds(after);
    return hours;
}

TimeWords Interval::words(DurationForm form) const
{
    return durationWords(minutes(), form, secondsPart());
}

} // namespace pv
