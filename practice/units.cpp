// SPDX-License-Identifier: GPL-3.0-or-later
#include "units.h"

namespace pv::practice {

// Keeps the units of practice in one table and answers from it. unitInfo() is the way in; ids,
// counts and times are then taken from the unit's time step, so they agree with it.
// clockTimeText() stands apart and writes the seconds only when they are not zero.
QString clockTimeText(const DialTime &t)
{
    const DialTime n = t.normalized();
    QString text = QStringLiteral("%1:%2").arg(n.dialHour()).arg(n.minute, 2, 10, QLatin1Char('0'));
    if (n.second != 0)
        text += QStringLiteral(":%1").arg(n.second, 2, 10, QLatin1Char('0'));
    return text;
}

namespace {

constexpr Aids GradeOneAids = Aids(Aid::HourNumerals) | Aid::AssistNumerals | Aid::Sectors;

const std::array<UnitInfo, 5> &units()
{
    // unitInfo() uses the enumerator's value as the index, so the rows must stand in the order of
    // Unit.
    static const std::array<UnitInfo, 5> table = {{
        {Unit::Hour, TimeStep::Hour, QStringLiteral("1年 なんじ"), GradeOneAids, true, false, false},
        {Unit::Half, TimeStep::Half, QStringLiteral("1年 なんじはん"), GradeOneAids | Aid::MinuteNumerals, true, false,
         true},
        {Unit::Five, TimeStep::Five, QStringLiteral("1年 なんじなんぷん (5ふんごと)"),
         GradeOneAids | Aid::MinuteNumerals, true, false, false},
        {Unit::Minute, TimeStep::Minute, QStringLiteral("2年 なんじなんぷん"), GradeOneAids | Aid::MinuteNumerals,
         false, false, false},
        {Unit::Second, TimeStep::Second, QStringLiteral("3年 びょう"),
         GradeOneAids | Aid::MinuteNumerals | Aid::SecondHand, false, true, false},
    }};
    return table;
}

} // namespace

const UnitInfo &unitInfo(Unit unit)
{
    return units()[std::size_t(unit)];
}

QString unitId(Unit unit)
{
    return stepId(unitInfo(unit).step);
}

std::optional<Unit> unitFromId(const QString &id)
{
    const std::optional<TimeStep> step = stepFromId(id);
    // A known step that no row has gives nothing, like an unknown id.
    for (const UnitInfo &info : units())
        if (step && info.step == *step)
            return info.unit;
    return std::nullopt;
}

int unitTimeCount(Unit unit)
{
    return stepTimeCount(unitInfo(unit).step);
}

DialTime unitTime(Unit unit, int i)
{
    return stepTime(unitInfo(unit).step, i);
}

DialTime atUnitPrecision(Unit unit, const DialTime &t)
{
    DialTime n = t.normalized();
    if (!unitInfo(unit).withSeconds)
        n.second = 0;
    return n;
}

DialTime snappedToUnit(Unit unit, const DialTime &t)
{
    const qint64 step = stepSeconds(unitInfo(unit).step);
    const qint64 s = t.normalized().secondsOfTurn();
    // Half a step is added before the whole division, so in the whole-hour unit 3:30 goes to 4:00.
    // 11:40 comes to 43200 seconds, a full turn, which normalized() brings back to hour 0.
    const qint64 snapped = (s + step / 2) / step * step;
    return DialTime::fromSecondsOfTurn(snapped).normalized();
}

} // namespace pv::practice
