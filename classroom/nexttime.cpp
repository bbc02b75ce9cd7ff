// SPDX-License-Identifier: GPL-3.0-or-later
// The next time at a lesson's step, and the lesson's steps read back.
#include "nexttime.h"

#include <algorithm>

namespace pv::classroom {

DialTime nextTime(TimeStep step, DialTime current, QRandomGenerator &random)
{
    const int every = stepSeconds(step);
    const int count = stepTimeCount(step);
    const qint64 now = (wrapInto(current.hour, 12) * 60 + current.minute) * 60;
    // The index of the shown time among the step's times, when it is one.
    const int shown = (current.minute >= 0 && current.minute < 60 && now % every == 0) ? int(now / every) : -1;
    int pick = int(random.bounded(shown < 0 ? count : count - 1));
    if (shown >= 0 && pick >= shown)
        ++pick;
    return stepTime(step, pick);
}

namespace {

// A whole number from `low` to `high`, both taken.
int between(QRandomGenerator &random, int low, int high)
{
    return low + int(random.bounded(quint32(high - low + 1)));
}

ElapsedTimes pairOf(int startMinutes, int minutes)
{
    const DayTime start(0, startMinutes);
    return {start, start.plusMinutes(minutes)};
}

// One pair of the lesson; `across` says whether it should cross an o'clock
// (Minutes only).
ElapsedTimes drawPair(ElapsedLesson lesson, bool across, QRandomGenerator &random)
{
    switch (lesson) {
    case ElapsedLesson::WholeHours: {
        const int hours = between(random, 1, 5);
        // From 7:00 in the morning; the end by 12:00 or from 13:00 to 18:00.
        const bool afternoon = random.bounded(2) == 1;
        const int first = afternoon ? 13 * 2 : 7 * 2;
        const int last = (afternoon ? 18 : 12) * 2 - 2 * hours;
        return pairOf(30 * between(random, first, std::max(first, last)), hours * 60);
    }
    case ElapsedLesson::AcrossNoon: {
        const int start = 5 * between(random, 9 * 12, 12 * 12 - 1);
        const int end = 5 * between(random, 12 * 12 + 1, 16 * 12 - 1);
        return pairOf(start, end - start);
    }
    case ElapsedLesson::Minutes: break;
    }
    // Across an o'clock: any start at five minutes, with enough minutes to
    // pass the next o'clock. Within an hour: the end at most on the next
    // o'clock.
    const bool afternoon = random.bounded(2) == 1;
    const int firstHour = afternoon ? 13 : 7;
    const int lastEnd = (afternoon ? 18 : 12) * 60; // no later than this
    for (;;) {
        const int start = firstHour * 60 + 5 * between(random, 0, (lastEnd - firstHour * 60) / 5 - 2);
        const int toClock = 60 - start % 60;
        const int fewest = across ? toClock + 5 : 5;
        const int most = std::min(across ? 90 : toClock, lastEnd - start);
        if (most < fewest)
            continue;
        return pairOf(start, 5 * between(random, fewest / 5, most / 5));
    }
}

} // namespace

ElapsedTimes nextElapsedTimes(ElapsedLesson lesson, const ElapsedTimes &current, QRandomGenerator &random)
{
    for (;;) {
        const bool across = random.bounded(3) != 0;
        const ElapsedTimes pair = drawPair(lesson, across, random);
        if (!(pair == current))
            return pair;
    }
}

std::optional<TimeStep> lessonStepFromId(const QString &id)
{
    const std::optional<TimeStep> step = stepFromKeptId(id);
    if (step && std::find(LessonSteps.begin(), LessonSteps.end(), *step) != LessonSteps.end())
        return step;
    return std::nullopt;
}

} // namespace pv::classroom
