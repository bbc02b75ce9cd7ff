#include "twclock.h"

namespace pv {

void TWClock::paintBoard(Canvas &)
{
}

} // namespace pv
