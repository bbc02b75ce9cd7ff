// SPDX-License-Identifier: GPL-3.0-or-later
// The next time to read: a random time at the step a lesson has reached,
// never the time the face shows already.
#pragma once

#include <QRandomGenerator>
#include <QString>

#include <array>
#include <optional>

namespace pv::classroom {

enum class TimeStep {
    Hours, // なんじ
    HalfHours, // なんじはん
    FiveMinutes,
    Minutes,
};

inline constexpr std::array<TimeStep, 4> AllTimeSteps{TimeStep::Hours, TimeStep::HalfHours, TimeStep::FiveMinutes,
                                                      TimeStep::Minutes};

/// A time on the dial: hours 0..11 (0 shows twelve), minutes 0..59.
struct DialTime
{
    int hour = 0;
    int minute = 0;
    friend constexpr bool operator==(DialTime, DialTime) = default;
};

/// Minutes between two times of the step.
int stepMinutes(TimeStep step);

/// A time at the step, drawn evenly from every time of the step but
/// `current`. `current` is taken as the dial shows it (hours modulo 12).
DialTime nextTime(TimeStep step, DialTime current, QRandomGenerator &random);

/// The name kept in settings and preset files ("hours", "halfhours",
/// "fiveminutes", "minutes"), and back.
QString stepName(TimeStep step);
std::optional<TimeStep> stepNamed(const QString &name);

} // namespace pv::classroom
