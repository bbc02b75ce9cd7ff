// SPDX-License-Identifier: GPL-3.0-or-later
#include "aim.h"

#include <algorithm>

namespace pv::practice {

// Picks out of a unit's times those on which a given mistake can be made, with invites() as the
// test and timesInviting() as the loop that applies it.
bool invites(Mistake kind, const DialTime &t)
{
    switch (kind) {
    case Mistake::NextHour: return t.minute >= 30;
    case Mistake::SwappedHands:
    case Mistake::OffByFive: return t.minute != 0;
    case Mistake::NumeralAsMinutes: return t.minute >= 10;
    case Mistake::OffByFew: return t.minute % 5 != 0;
    case Mistake::Seconds: return t.second != 0;
    case Mistake::CrossedHour: return false;
    case Mistake::Other: return true;
    }
    return false;
}

std::vector<DialTime> timesInviting(Mistake kind, Unit unit)
{
    std::vector<DialTime> times;
    for (int i = 0; i < unitTimeCount(unit); ++i) {
        const DialTime t = unitTime(unit, i);
        if (invites(kind, t))
            times.push_back(t);
    }
    // Larger minutes come first. The sort is stable, so times with equal minutes, such as 1:55 and
    // 2:55, keep the unit's order.
    if (kind == Mistake::NextHour)
        std::stable_sort(times.begin(), times.end(),
                         [](const DialTime &a, const DialTime &b) { return a.minute > b.minute; });
    return times;
}

} // namespace pv::practice
