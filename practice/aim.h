// SPDX-License-Identifier: GPL-3.0-or-later
// Questions aimed at a mistake: the times on which a kind of mistake can be
// made at all (3:50 can be read as 4:50, 3:00 cannot), for a round that
// brings a child's mistakes back and a worksheet that practises them.
#pragma once

#include "mistakes.h"

#include <vector>

namespace pv::practice {

/// Whether reading (or setting) `t` at the unit's precision can make
/// `kind`: the hour hand past the middle for NextHour, minutes other than
/// 0 for swapped hands and fives, a minute off the fives for OffByFew,
/// seconds for Seconds. CrossedHour is a mistake of amounts of time, made
/// on no single time; any time can make Other.
bool invites(Mistake kind, const DialTime &t);

/// The unit's times that invite `kind`, in the unit's order; those nearest
/// the hour after first for NextHour (3:55 before 3:30).
std::vector<DialTime> timesInviting(Mistake kind, Unit unit);

} // namespace pv::practice
