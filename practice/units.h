// SPDX-License-Identifier: GPL-3.0-or-later
// What a practice round is made of: the reading aids of the face a round
// switches and the units of the school curriculum (Unit), each with its time
// step, the aids it starts with and how its words are written.
#pragma once

#include "dialtime.h"
#include "readingaids.h"
#include "timesteps.h"

#include <QString>

#include <array>
#include <optional>

namespace pv::practice {

/// "3:40" or "3:40:15" (hour 1..12), for records and test output.
QString clockTimeText(const DialTime &t);

/// The aids a practice round switches, in the order of AllAids: the
/// numerals, the sectors and the second hand. The coloured sectors and the
/// assist numerals show only with the hour numerals; the assist numerals
/// only with the sectors (the board's rules, readingaids.h).
inline constexpr std::array<Aid, 6> PracticeAids
    = {Aid::HourNumerals, Aid::AssistNumerals, Aid::Sectors, Aid::MinuteNumerals, Aid::EveryMinute, Aid::SecondHand};

enum class Unit : quint8 { Hour, Half, Five, Minute, Second };

inline constexpr std::array<Unit, 5> AllUnits = {Unit::Hour, Unit::Half, Unit::Five, Unit::Minute, Unit::Second};

struct UnitInfo
{
    Unit unit;
    TimeStep step; ///< every time of the unit is a time of this step; its id is the unit's
    QString caption; ///< 「1年 なんじ」
    Aids startingAids;
    bool hiraganaOnly; ///< grade 1: じ, ふん/ぷん, はん; later units write 時, 分, 秒
    bool withSeconds; ///< the second hand shows and answers name seconds
    bool sayHalf; ///< thirty minutes written はん
};

const UnitInfo &unitInfo(Unit unit);
/// The id of the unit's step: `hour`, `half`, `five`, `minute`, `second`.
QString unitId(Unit unit);
/// The unit of a step's id (stepFromId), if the step has a unit.
std::optional<Unit> unitFromId(const QString &id);

/// How many different times the unit asks: stepTimeCount of its step.
int unitTimeCount(Unit unit);
/// The i-th time of the unit (0 <= i < unitTimeCount), from 12:00 on
/// (hour 0..11).
DialTime unitTime(Unit unit, int i);
/// The time as the unit checks it, normalized (hour 0..11): the seconds dropped unless the unit
/// reads them, so that a clock at 3:39:50 with its second hand hidden says
/// 3:39, as its own words do.
DialTime atUnitPrecision(Unit unit, const DialTime &t);
/// The time of the unit nearest to `t` (half way goes on), hour 0..11: the
/// time a set question takes from the hands, so that an hour hand dragged
/// a little past the 11 in the whole-hour unit says 11:00.
DialTime snappedToUnit(Unit unit, const DialTime &t);

} // namespace pv::practice
