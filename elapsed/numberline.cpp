// SPDX-License-Identifier: GPL-3.0-or-later
#include "numberline.h"

namespace pv {

namespace {

TimeWords markLabel(DayTime t, NumberLineMark::Kind kind)
{
    switch (kind) {
    case NumberLineMark::Noon:
    case NumberLineMark::Midnight: return t.words(false, true);
    case NumberLineMark::Hour: break;
    }
    return timeWords(DialTime{t.hour(), 0, 0}, false);
}

} // namespace

NumberLineLayout numberLine(const Interval &interval, bool withSeconds)
{
    NumberLineLayout line;
    line.start = interval.start().words(withSeconds, true);
    line.end = interval.end().words(withSeconds, true);
    line.span = interval.words(DurationForm::HoursAndMinutes);
    if (interval.hoursPart() > 0) {
        const TimeWords minutes = interval.words(DurationForm::Minutes);
        line.span.written += QStringLiteral("（%1）").arg(minutes.written);
        line.span.reading += QStringLiteral("（%1）").arg(minutes.reading);
    }
    line.crossesNoon = interval.crossesNoon();
    line.crossesMidnight = interval.crossesMidnight();

    const int length = interval.seconds();
    if (length == 0)
        return line;
    const int start = interval.start().secondsOfDay();
    for (const DayTime &t : interval.wholeHours()) {
        NumberLineMark mark;
        int after = t.secondsOfDay() - start;
        if (after < 0)
            after += DaySeconds;
        mark.position = double(after) / length;
        mark.time = t;
        mark.kind = t.hour() == 12 ? NumberLineMark::Noon
            : t.hour() == 0        ? NumberLineMark::Midnight
                                   : NumberLineMark::Hour;
        mark.label = markLabel(t, mark.kind);
        line.hours << mark;
    }
    if (length <= MinorTickHours * 3600) {
        constexpr int Ten = 600;
        for (int after = Ten - start % Ten; after < length; after += Ten)
            if ((start + after) % 3600 != 0)
                line.minorTicks << double(after) / length;
    }
    return line;
}

} // namespace pv
