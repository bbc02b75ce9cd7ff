// SPDX-License-Identifier: GPL-3.0-or-later
// The reading aids a teacher switches one at a time, each as one key.
//
// An aid counts as on when the face shows it, which is not always what its
// own field says: the board's rules tie the coloured sectors to every hour
// numeral, the divided colour and the hour ticks, and the assist numerals to
// the sectors, and the whole board to TypeShowBoard. Switching an aid on
// therefore also switches on what it needs, so that the key always has a
// visible effect.
#pragma once

#include "clockfields.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <array>

namespace pv::classroom {

enum class Aid {
    HourNumerals,
    AssistNumerals,
    Sectors,
    MinuteNumerals,
    Ticks,
    SecondHand,
    MinuteHand,
    HourHand,
    HandSet2,
};

inline constexpr std::array<Aid, 9> AllAids{Aid::HourNumerals,   Aid::AssistNumerals, Aid::Sectors,
                                            Aid::MinuteNumerals, Aid::Ticks,          Aid::SecondHand,
                                            Aid::MinuteHand,     Aid::HourHand,       Aid::HandSet2};

/// A published property of the clock and the value to write to it.
using PropertyChange = QPair<QByteArray, QVariant>;

/// Whether the face shows the aid now.
bool aidShown(const Fields &f, Aid aid);

/// The writes, in order, that make the face show the aid (`on`) or stop
/// showing it. On also writes what the aid needs; off writes only the aid's
/// own field. Minute numerals come back every five minutes and the ticks
/// every minute, as the clock starts.
QList<PropertyChange> aidChanges(const Fields &f, Aid aid, bool on);

/// The fields after the writes of aidChanges, without a clock.
Fields withChanges(Fields f, const QList<PropertyChange> &changes);

/// What else switching the aid on turns on, for a menu's hint; empty when
/// the aid stands alone.
QString aidNeeds(Aid aid);

} // namespace pv::classroom
