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

std::optional<TimeStep> lessonStepFromId(const QString &id)
{
    const std::optional<TimeStep> step = stepFromKeptId(id);
    if (step && std::find(LessonSteps.begin(), LessonSteps.end(), *step) != LessonSteps.end())
        return step;
    return std::nullopt;
}

} // namespace pv::classroom
