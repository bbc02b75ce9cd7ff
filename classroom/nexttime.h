// SPDX-License-Identifier: GPL-3.0-or-later
// The next time to read: a random time at the step a lesson has reached,
// never the time the face shows already; and in the time-and-interval
// lessons the next start and end, sized as the lesson has them.
#pragma once

#include "daytime.h"
#include "dialtime.h"
#include "timesteps.h"

#include <QRandomGenerator>
#include <QString>

#include <array>
#include <optional>

namespace pv::classroom {

/// The steps a lesson offers for the next time, in the order of the menu.
inline constexpr std::array<TimeStep, 4> LessonSteps{TimeStep::Hour, TimeStep::Half, TimeStep::Five, TimeStep::Minute};

/// A time at the step, drawn evenly from every time of the step but the
/// one the face shows: `current`'s hour and minute, taken as the dial shows
/// them (hours modulo 12); its seconds are not read. The time drawn has
/// hour 0..11 (0 shows twelve) and second 0.
DialTime nextTime(TimeStep step, DialTime current, QRandomGenerator &random);

/// A start and an end of the time-and-interval mode.
struct ElapsedTimes
{
    DayTime start;
    DayTime end;
    friend bool operator==(const ElapsedTimes &, const ElapsedTimes &) = default;
};

/// What the pairs of a time-and-interval lesson are.
enum class ElapsedLesson : quint8 {
    /// 5 to 90 minutes in fives, two pairs in three across an o'clock,
    /// in the morning or in the afternoon (not across noon).
    Minutes,
    /// 1 to 5 whole hours from an o'clock or a half hour, not across noon.
    WholeHours,
    /// From 午前 to 午後: a start from 午前9時 to 午前11時55分, an end from
    /// 午後0時5分 to 午後3時55分, in fives.
    AcrossNoon,
};

/// The next pair of the lesson, never the pair shown (`current`); the same
/// generator state gives the same pairs.
ElapsedTimes nextElapsedTimes(ElapsedLesson lesson, const ElapsedTimes &current, QRandomGenerator &random);

/// The lesson's step of an id kept in settings or a preset file: the step's
/// id (stepId) or the one earlier files kept ("hours", "halfhours",
/// "fiveminutes", "minutes"); nothing for a step the lesson does not offer.
std::optional<TimeStep> lessonStepFromId(const QString &id);

} // namespace pv::classroom
