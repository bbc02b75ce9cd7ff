// SPDX-License-Identifier: GPL-3.0-or-later
#include "numberline.h"

namespace pv {

namespace {

// Noon and midnight are worded as times of the day, so they keep 正午 or 午前; other hours go through
// a dial time, which holds no half of the day.
TimeWords markLabel(DayTime t, NumberLineMark::Kind kind)
{
    switch (kind) {
    case NumberLineMark::Noon:
    case NumberLineMark::Midnight: return t.words(false, true);
    case NumberLineMark::Hour: break;
    }
    return timeWords(DialTime{t.hour(), 0, 0}, false);
}

NumberLineMark::Kind kindOf(DayTime t)
{
    // Looks at the hour alone, so it is meant for whole hours: 12:30 would also count as Noon.
    return t.hour() == 12 ? NumberLineMark::Noon : t.hour() == 0 ? NumberLineMark::Midnight : NumberLineMark::Hour;
}

// An o'clock as its mark is labelled: 「9時」, 「正午」, 「午前0時」.
TimeWords hourWords(DayTime t)
{
    return markLabel(t, kindOf(t));
}

// `from` and `to` are seconds after the interval's start, scaled by `length`, which must not be 0.
NumberLinePart part(int from, int to, int length, const TimeWords &range)
{
    NumberLinePart p;
    p.from = double(from) / length;
    p.to = double(to) / length;
    p.seconds = to - from;
    // All the minutes go in together and the form splits them: 7200 seconds pass as 120 and give
    // 「2時間」.
    p.amount = durationWords(p.seconds / 60, DurationForm::HoursAndMinutes, p.seconds % 60);
    p.range = range;
    return p;
}

TimeWords joined(const TimeWords &a, const QString &written, const QString &reading)
{
    return {a.written + written, a.reading + reading};
}

} // namespace

TimeWords nextDayWords()
{
    return {QStringLiteral("つぎの日"), QStringLiteral("つぎの ひ")};
}

TimeWords endWords(const NumberLineLayout &line)
{
    if (!line.nextDay)
        return line.end;
    const TimeWords next = nextDayWords();
    return {next.written + QLatin1Char(' ') + line.end.written, next.reading + QLatin1Char(' ') + line.end.reading};
}

QString intervalSentence(const Interval &interval, bool withSeconds)
{
    const NumberLineLayout line = numberLine(interval, withSeconds);
    // Taken from the interval because `line.span` repeats the minutes in brackets from an hour on.
    const TimeWords span = interval.words(DurationForm::HoursAndMinutes);
    // Twelve in the day is said as 午後 0時 would be read: しょうご.
    return QStringLiteral("はじめ %1、おわり %2、%3").arg(line.start.reading, endWords(line).reading, span.reading);
}

NumberLineLayout numberLine(const Interval &interval, bool withSeconds)
{
    NumberLineLayout line;
    line.start = interval.start().words(withSeconds, true);
    line.end = interval.end().words(withSeconds, true);
    line.span = interval.words(DurationForm::HoursAndMinutes);
    // Below an hour both forms would read the same, so the bracketed minutes are left out.
    if (interval.hoursPart() > 0) {
        const TimeWords minutes = interval.words(DurationForm::Minutes);
        line.span.written += QStringLiteral("（%1）").arg(minutes.written);
        line.span.reading += QStringLiteral("（%1）").arg(minutes.reading);
    }
    line.crossesNoon = interval.crossesNoon();
    line.crossesMidnight = interval.crossesMidnight();
    const int start = interval.start().secondsOfDay();
    const int length = interval.seconds();
    // An end exactly on midnight counts as the next day: 23:00 plus 3600 seconds is 86400, equal
    // to DaySeconds.
    line.nextDay = length > 0 && start + length >= DaySeconds;

    // The divisions by `length` below rely on this return; the words for both ends and the span
    // are already set.
    if (length == 0)
        return line;
    for (const DayTime &t : interval.wholeHours()) {
        NumberLineMark mark;
        int after = t.secondsOfDay() - start;
        // Hours past midnight have smaller seconds than the start: from 23:30, 0:00 gives -84600,
        // and a day added makes 1800.
        if (after < 0)
            after += DaySeconds;
        mark.position = double(after) / length;
        mark.time = t;
        mark.kind = kindOf(t);
        mark.label = markLabel(t, mark.kind);
        line.hours << mark;
    }
    // Up to the first o'clock, the whole hours from the first o'clock to
    // the last, and on from the last; an end on an o'clock is one of them.
    if (!line.hours.isEmpty()) {
        const auto offset = [&](const NumberLineMark &m) {
            const int after = m.time.secondsOfDay() - start;
            return after <= 0 ? after + DaySeconds : after;
        };
        const bool startOnHour = start % 3600 == 0;
        const bool endOnHour = (start + length) % 3600 == 0;
        // Example 8:50 to 11:20, length 9000: `firstClock` is 600 (9:00) and `lastClock` 7800
        // (11:00), giving parts of 10分, 2時間 and 20分.
        const int firstClock = startOnHour ? 0 : offset(line.hours.first());
        const int lastClock = endOnHour ? length : offset(line.hours.last());
        const TimeWords firstHour = hourWords(interval.start().plusSeconds(firstClock));
        const TimeWords lastHour = hourWords(interval.start().plusSeconds(lastClock));
        if (firstClock > 0)
            line.parts << part(0, firstClock, length,
                               joined(firstHour, QStringLiteral("まで"), QStringLiteral("まで")));
        // With a single o'clock inside, as in 8:50 to 9:20, both offsets are 600 and there is no
        // middle part.
        if (lastClock > firstClock)
            line.parts << part(firstClock, lastClock, length,
                               {QStringLiteral("%1から %2まで").arg(firstHour.written, lastHour.written),
                                QStringLiteral("%1から %2まで").arg(firstHour.reading, lastHour.reading)});
        if (lastClock < length)
            line.parts << part(lastClock, length, length,
                               joined(lastHour, QStringLiteral("から"), QStringLiteral("から")));
        // One part alone is the whole interval: nothing to split.
        if (line.parts.size() < 2)
            line.parts.clear();
    }
    if (length <= MinorTickHours * 3600) {
        constexpr int Ten = 600;
        // Starts at the first ten-minute time after the start, a full 600 seconds on if the start
        // is itself on one, so no tick falls on position 0; `after < length` keeps the end free
        // too.
        for (int after = Ten - start % Ten; after < length; after += Ten)
            if ((start + after) % 3600 != 0)
                line.minorTicks << double(after) / length;
    }
    return line;
}

} // namespace pv
