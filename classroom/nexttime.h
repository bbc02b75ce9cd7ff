// SPDX-License-Identifier: GPL-3.0-or-later
// The next time to read: a random time at the step a lesson has reached,
// never the time the face shows already.
#pragma once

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

/// The lesson's step of an id kept in settings or a preset file: the step's
/// id (stepId) or the one earlier files kept ("hours", "halfhours",
/// "fiveminutes", "minutes"); nothing for a step the lesson does not offer.
std::optional<TimeStep> lessonStepFromId(const QString &id);

} // namespace pv::classroom
