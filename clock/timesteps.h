// SPDX-License-Identifier: GPL-3.0-or-later
// The steps between the times a lesson asks: whole hours, half hours,
// quarters, fives, minutes and seconds. Practice units, the classroom's next
// time, worksheet levels and presets all name their step from this one
// table, by one id each.
#pragma once

#include "dialtime.h"

#include <QString>

#include <array>
#include <optional>

namespace pv {

enum class TimeStep : quint8 {
    Hour, ///< なんじ: whole hours
    Half, ///< なんじはん: :00 and :30
    Quarter, ///< :00, :15, :30, :45
    Five, ///< multiples of five minutes
    Minute, ///< any minute
    Second, ///< any second
};

inline constexpr std::array<TimeStep, 6> AllTimeSteps{TimeStep::Hour, TimeStep::Half,   TimeStep::Quarter,
                                                      TimeStep::Five, TimeStep::Minute, TimeStep::Second};

/// Seconds between two times of the step: 3600, 1800, 900, 300, 60, 1.
int stepSeconds(TimeStep step);
/// How many times of the step go round the dial: 43200 / stepSeconds.
int stepTimeCount(TimeStep step);
/// The i-th time of the step from twelve o'clock on, hour 0..11.
DialTime stepTime(TimeStep step, int i);

/// The id written into kept settings and preset files and taken on the
/// command line: "hour", "half", "quarter", "five", "minute", "second".
QString stepId(TimeStep step);
/// The step of an id stepId() writes; nothing for any other text.
std::optional<TimeStep> stepFromId(const QString &id);
/// The same, and the ids the lesson's step was kept under in earlier
/// settings and preset files: "hours", "halfhours", "fiveminutes",
/// "minutes".
std::optional<TimeStep> stepFromKeptId(const QString &id);

} // namespace pv
