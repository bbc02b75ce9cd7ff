// SPDX-License-Identifier: GPL-3.0-or-later
// The reading aids of the face (numerals, sectors, ticks, hands), what each
// needs before the face shows it, and the writes to the clock's published
// properties that show or hide it.
//
// An aid counts as shown when the face draws it, which is not always what
// its own field says: the board's rules draw the coloured sectors only with
// every hour numeral, the divided colour and the hour ticks, the assist
// numerals only on the sectors, and nothing of the board without
// TypeShowBoard. Those rules are written here once; the classroom's keys,
// practice's lighting and fading and the settings dialog's greyed boxes all
// take them from here.
#pragma once

#include "clockfields.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace pv {

class FaceModel;

enum class Aid : quint8 {
    HourNumerals, ///< 1..12 around the face
    AssistNumerals, ///< the hour to read, in the wedge the hour hand crosses
    Sectors, ///< coloured one-hour wedges
    MinuteNumerals, ///< 0, 5, 10, ... 55 outside the rim
    EveryMinute, ///< minute numerals for every minute, 0..59
    Ticks, ///< the scale's ticks
    SecondHand,
    MinuteHand, ///< hand set 1's long hand
    HourHand, ///< hand set 1's short hand
    HandSet2, ///< the second hand set
};

inline constexpr std::array<Aid, 10> AllAids{
    Aid::HourNumerals, Aid::AssistNumerals, Aid::Sectors,    Aid::MinuteNumerals, Aid::EveryMinute,
    Aid::Ticks,        Aid::SecondHand,     Aid::MinuteHand, Aid::HourHand,       Aid::HandSet2};

/// A set of aids.
class Aids
{
public:
    constexpr Aids() = default;
    constexpr Aids(Aid aid)
        : m_bits(bit(aid))
    {
    }

    constexpr bool testFlag(Aid aid) const { return (m_bits & bit(aid)) != 0; }
    constexpr Aids &setFlag(Aid aid, bool on = true)
    {
        m_bits = on ? (m_bits | bit(aid)) : (m_bits & ~bit(aid));
        return *this;
    }
    constexpr bool isEmpty() const { return m_bits == 0; }

    constexpr Aids &operator|=(Aids other)
    {
        m_bits |= other.m_bits;
        return *this;
    }
    friend constexpr Aids operator|(Aids a, Aids b) { return a |= b; }
    friend constexpr bool operator==(Aids, Aids) = default;

private:
    static constexpr quint16 bit(Aid aid) { return quint16(1u << unsigned(aid)); }
    quint16 m_bits = 0;
};

constexpr Aids operator|(Aid a, Aid b)
{
    return Aids(a) | b;
}

/// "hour-numerals", "assist-numerals", "sectors", "minute-numerals",
/// "every-minute", "ticks", "second-hand", "minute-hand", "hour-hand",
/// "hand-set-2".
QString aidId(Aid aid);
std::optional<Aid> aidFromId(const QString &id);
/// The aids as ids joined by "+" in the order of AllAids; "" for none.
QString aidsText(Aids aids);

/// What the face must have, besides an aid's own field, before it draws
/// the aid.
enum class AidNeed : quint8 {
    Board, ///< TypeShowBoard on
    EveryHourNumeral, ///< TypeBoardCharacterHour at every numeral
    HourTicks, ///< TypeBoardScale with the hour ticks (every tick or every five minutes)
    DividedColor, ///< the sectors' own field, which the assist numerals need
};

/// What the face lacks now to draw the aid, in the order of AidNeed.
QList<AidNeed> aidMissing(const Fields &f, Aid aid);

/// Whether the face draws the aid now.
bool aidShown(const Fields &f, Aid aid);

/// A published property of the clock and the value to write to it.
using PropertyChange = QPair<QByteArray, QVariant>;

/// The writes, in order, that make the face show the aid (`on`) or stop
/// showing it. On also writes what the aid needs; off writes only the aid's
/// own field. Minute numerals come back every five minutes and the ticks
/// every minute, as the clock starts.
QList<PropertyChange> aidChanges(const Fields &f, Aid aid, bool on);

/// The writes that give a face exactly the numeral, sector and second-hand
/// aids in `aids`, whatever it showed before: the board, every tick and
/// hand set 1's hour and minute hands shown, hand set 2 hidden. EveryMinute
/// wins over MinuteNumerals when both are in.
QList<PropertyChange> aidSetChanges(Aids aids);

/// Writes the changes in order to the model's published properties,
/// through its setters and their rules: the one way an aid is applied. A
/// clock on screen takes them as one edit (TWClock::edit).
void applyChanges(FaceModel &face, const QList<PropertyChange> &changes);

} // namespace pv
