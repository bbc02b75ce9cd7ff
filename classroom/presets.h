// SPDX-License-Identifier: GPL-3.0-or-later
// The face and the step of "the next time" for each unit of the lessons on
// reading the clock, from the first grade's whole and half hours to the
// third grade's seconds, with the second grade's times and the time between
// them (時こくと時間).
#pragma once

#include "aids.h"
#include "daytime.h"
#include "nexttime.h"

#include <QList>
#include <QString>

#include <optional>

namespace pv::classroom {

struct UnitPreset
{
    QString id; // a name that stays: "grade1-hours"
    QString title; // as the menu shows it
    QList<PropertyChange> changes; // written in order
    TimeStep step;
    /// The time-and-interval mode on at these times; without, the mode off.
    std::optional<ElapsedTimes> elapsed;
    /// The pairs 「つぎ」 gives while the mode is on.
    ElapsedLesson lesson = ElapsedLesson::Minutes;
};

/// Every unit, in the order of the lessons.
const QList<UnitPreset> &unitPresets();

} // namespace pv::classroom
