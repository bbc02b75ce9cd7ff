#pragma once

namespace pv {
class TWClock;

/// The main window's clock as laid out: applied after construction, in this
/// order, through the ordinary setters.
void applyStoredClockValues(TWClock &clock);

} // namespace pv
