// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialtime.h"

namespace pv {

int DialTime::secondsOfTurn() const
{
    // 64 bits take any three ints.
    return int(wrapInto(qint64(hour) * 3600 + qint64(minute) * 60 + second, Turn));
}

DialTime DialTime::fromSecondsOfTurn(qint64 seconds)
{
    // Wrapping first keeps the divisions non-negative: -60 becomes 43140, which splits into
    // 11:59:00.
    const qint64 t = wrapInto(seconds, Turn);
    return {int(t / 3600), int(t / 60 % 60), int(t % 60)};
}

int DialTime::dialHour() const
{
    // Normalizing carries surplus minutes into the hour: 12:65 is 1:05, giving 1.
    const int h = normalized().hour;
    return h == 0 ? 12 : h;
}

} // namespace pv
