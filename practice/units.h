// SPDX-License-Identifier: GPL-3.0-or-later
// What a practice round is made of: the time a clock shows (ClockTime), the
// reading aids of the face a round switches (Aid, Aids) and the units of the
// school curriculum (Unit), each with its time step, the aids it starts
// with and how its words are written.
#pragma once

#include <QFlags>
#include <QString>

#include <array>
#include <optional>

namespace pv::practice {

/// A time on a twelve-hour face. Any hour, minute and second are taken as
/// the hands point at them; normalized() gives hour 1..12, minute and
/// second 0..59, so hours 0 and 12 name the same time.
struct ClockTime
{
    int hour = 12;
    int minute = 0;
    int second = 0;

    static constexpr int Turn = 12 * 3600;

    /// Seconds into the twelve hours, 0..43199.
    int secondsOfTurn() const;
    static ClockTime fromSecondsOfTurn(qint64 seconds);
    ClockTime normalized() const { return fromSecondsOfTurn(secondsOfTurn()); }
    /// The same place of the hands: 0:05 and 12:05 are the same time.
    bool sameAs(const ClockTime &other) const { return secondsOfTurn() == other.secondsOfTurn(); }

    friend bool operator==(const ClockTime &, const ClockTime &) = default;
};

/// "3:40" or "3:40:15", for records and test output.
QString clockTimeText(const ClockTime &t);

/// One reading aid of the face. The coloured sectors and the assist
/// numerals show only with the hour numerals; the assist numerals only with
/// the sectors (the clock's own drawing rules).
enum class Aid : quint8 {
    HourNumerals = 0x01, ///< 1..12 around the face
    AssistNumerals = 0x02, ///< the hour to read, in the wedge the hour hand crosses
    Sectors = 0x04, ///< coloured one-hour wedges
    MinuteNumerals = 0x08, ///< 0, 5, 10, ... 55 outside the rim
    EveryMinute = 0x10, ///< minute numerals for every minute, 0..59
    SecondHand = 0x20,
};
Q_DECLARE_FLAGS(Aids, Aid)
Q_DECLARE_OPERATORS_FOR_FLAGS(Aids)

inline constexpr std::array<Aid, 6> AllAids
    = {Aid::HourNumerals, Aid::AssistNumerals, Aid::Sectors, Aid::MinuteNumerals, Aid::EveryMinute, Aid::SecondHand};

/// "hour-numerals", "assist-numerals", "sectors", "minute-numerals",
/// "every-minute", "second-hand".
QString aidId(Aid aid);
std::optional<Aid> aidFromId(const QString &id);
/// The aids as ids joined by "+" in the order of AllAids; "" for none.
QString aidsText(Aids aids);

enum class Unit : quint8 { Hour, Half, Five, Minute, Second };

inline constexpr std::array<Unit, 5> AllUnits = {Unit::Hour, Unit::Half, Unit::Five, Unit::Minute, Unit::Second};

struct UnitInfo
{
    Unit unit;
    QString id; ///< `hour`, `half`, `five`, `minute`, `second`
    QString caption; ///< 「1年 なんじ」
    int stepSeconds; ///< every time of the unit is a multiple of this
    Aids startingAids;
    bool hiraganaOnly; ///< grade 1: じ, ふん/ぷん, はん; later units write 時, 分, 秒
    bool withSeconds; ///< the second hand shows and answers name seconds
    bool sayHalf; ///< thirty minutes written はん
};

const UnitInfo &unitInfo(Unit unit);
QString unitId(Unit unit);
std::optional<Unit> unitFromId(const QString &id);

/// How many different times the unit asks: 43200 / stepSeconds.
int unitTimeCount(Unit unit);
/// The i-th time of the unit (0 <= i < unitTimeCount), from 12:00 on.
ClockTime unitTime(Unit unit, int i);
/// The time as the unit checks it: the seconds dropped unless the unit
/// reads them, so that a clock at 3:39:50 with its second hand hidden says
/// 3:39, as its own words do.
ClockTime atUnitPrecision(Unit unit, const ClockTime &t);

} // namespace pv::practice
