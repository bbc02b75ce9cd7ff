#include "twclock.h"

namespace pv {

void TWClock::paintHandSet2(Canvas &)
{
}

void TWClock::paintHandSet1(Canvas &)
{
}

} // namespace pv
