// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a practice round's reading aids on a clock face, through the
// clock's published properties (readingaids.h), and reads them back.
#pragma once

#include "units.h"

namespace pv {
class FaceModel;
}

namespace pv::practice {

/// Switches the face's aids to exactly `aids` (aidSetChanges): every tick
/// is drawn whatever the aids (the sectors need the twelve-hour ticks),
/// hand set 1 shows its hour and minute hands, and hand set 2 is hidden.
/// EveryMinute wins over MinuteNumerals when both are on.
void applyAids(FaceModel &clock, Aids aids);

/// The practice aids (PracticeAids) a face has switched on now, read back
/// from its getters.
Aids aidsOf(const FaceModel &clock);

} // namespace pv::practice
