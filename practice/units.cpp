// SPDX-License-Identifier: GPL-3.0-or-later
#include "units.h"

#include <QStringList>

namespace pv::practice {

int ClockTime::secondsOfTurn() const
{
    // 64 bits take any three ints.
    qint64 total = (qint64(hour) * 3600 + qint64(minute) * 60 + second) % Turn;
    if (total < 0)
        total += Turn;
    return int(total);
}

ClockTime ClockTime::fromSecondsOfTurn(qint64 seconds)
{
    qint64 total = seconds % Turn;
    if (total < 0)
        total += Turn;
    const int h = int(total / 3600);
    return {h == 0 ? 12 : h, int(total / 60 % 60), int(total % 60)};
}

QString clockTimeText(const ClockTime &t)
{
    const ClockTime n = t.normalized();
    QString text = QStringLiteral("%1:%2").arg(n.hour).arg(n.minute, 2, 10, QLatin1Char('0'));
    if (n.second != 0)
        text += QStringLiteral(":%1").arg(n.second, 2, 10, QLatin1Char('0'));
    return text;
}

QString aidId(Aid aid)
{
    switch (aid) {
    case Aid::HourNumerals: return QStringLiteral("hour-numerals");
    case Aid::AssistNumerals: return QStringLiteral("assist-numerals");
    case Aid::Sectors: return QStringLiteral("sectors");
    case Aid::MinuteNumerals: return QStringLiteral("minute-numerals");
    case Aid::EveryMinute: return QStringLiteral("every-minute");
    case Aid::SecondHand: return QStringLiteral("second-hand");
    }
    return {};
}

std::optional<Aid> aidFromId(const QString &id)
{
    for (Aid aid : AllAids)
        if (aidId(aid) == id)
            return aid;
    return std::nullopt;
}

QString aidsText(Aids aids)
{
    QStringList ids;
    for (Aid aid : AllAids)
        if (aids.testFlag(aid))
            ids << aidId(aid);
    return ids.join(QLatin1Char('+'));
}

namespace {

constexpr Aids GradeOneAids = Aids(Aid::HourNumerals) | Aid::AssistNumerals | Aid::Sectors;

const std::array<UnitInfo, 5> &units()
{
    static const std::array<UnitInfo, 5> table = {{
        {Unit::Hour, QStringLiteral("hour"), QStringLiteral("1年 なんじ"), 3600, GradeOneAids, true, false, false},
        {Unit::Half, QStringLiteral("half"), QStringLiteral("1年 なんじはん"), 1800, GradeOneAids | Aid::MinuteNumerals,
         true, false, true},
        {Unit::Five, QStringLiteral("five"), QStringLiteral("1年 なんじなんぷん (5ふんごと)"), 300,
         GradeOneAids | Aid::MinuteNumerals, true, false, false},
        {Unit::Minute, QStringLiteral("minute"), QStringLiteral("2年 なんじなんぷん"), 60,
         GradeOneAids | Aid::MinuteNumerals, false, false, false},
        {Unit::Second, QStringLiteral("second"), QStringLiteral("3年 びょう"), 1,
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
    return unitInfo(unit).id;
}

std::optional<Unit> unitFromId(const QString &id)
{
    for (const UnitInfo &info : units())
        if (info.id == id)
            return info.unit;
    return std::nullopt;
}

int unitTimeCount(Unit unit)
{
    return ClockTime::Turn / unitInfo(unit).stepSeconds;
}

ClockTime unitTime(Unit unit, int i)
{
    return ClockTime::fromSecondsOfTurn(qint64(i) * unitInfo(unit).stepSeconds);
}

ClockTime atUnitPrecision(Unit unit, const ClockTime &t)
{
    ClockTime n = t.normalized();
    if (!unitInfo(unit).withSeconds)
        n.second = 0;
    return n;
}

} // namespace pv::practice
