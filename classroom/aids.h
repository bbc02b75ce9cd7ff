// SPDX-License-Identifier: GPL-3.0-or-later
// The reading aids a teacher switches one at a time, each as one key.
//
// Switching an aid on also switches on what it needs (aidChanges in
// readingaids.h), so that the key always has a visible effect; a key is checked
// when the face draws its aid (aidShown).
#pragma once

#include "readingaids.h"

#include <QString>

#include <array>

namespace pv::classroom {

/// The aids that have a key, in the order of the keys 1 to 9.
inline constexpr std::array<Aid, 9> KeyAids{Aid::HourNumerals,   Aid::AssistNumerals, Aid::Sectors,
                                            Aid::MinuteNumerals, Aid::Ticks,          Aid::SecondHand,
                                            Aid::MinuteHand,     Aid::HourHand,       Aid::HandSet2};

/// What else switching the aid on turns on, for a menu's hint; empty when
/// the aid stands alone.
QString aidNeeds(Aid aid);

} // namespace pv::classroom
