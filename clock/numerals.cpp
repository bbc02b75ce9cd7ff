#include "twclock.h"

namespace pv {

void TWClock::paintNumerals(Canvas &)
{
}

} // namespace pv
