// SPDX-License-Identifier: GPL-3.0-or-later
#include "nexttime.h"

namespace pv::classroom {

int stepMinutes(TimeStep step)
{
    switch (step) {
    case TimeStep::Hours: return 60;
    case TimeStep::HalfHours: return 30;
    case TimeStep::FiveMinutes: return 5;
    case TimeStep::Minutes: return 1;
    }
    return 1;
}

DialTime nextTime(TimeStep step, DialTime current, QRandomGenerator &random)
{
    const int every = stepMinutes(step);
    const int count = 12 * 60 / every;
    const int hour = ((current.hour % 12) + 12) % 12;
    const int now = hour * 60 + current.minute;
    // The index of the shown time among the step's times, when it is one.
    const int shown = (current.minute >= 0 && current.minute < 60 && now % every == 0) ? now / every : -1;
    int pick = int(random.bounded(shown < 0 ? count : count - 1));
    if (shown >= 0 && pick >= shown)
        ++pick;
    const int minutes = pick * every;
    return {minutes / 60, minutes % 60};
}

QString stepName(TimeStep step)
{
    switch (step) {
    case TimeStep::Hours: return QStringLiteral("hours");
    case TimeStep::HalfHours: return QStringLiteral("halfhours");
    case TimeStep::FiveMinutes: return QStringLiteral("fiveminutes");
    case TimeStep::Minutes: return QStringLiteral("minutes");
    }
    return {};
}

std::optional<TimeStep> stepNamed(const QString &name)
{
    for (const TimeStep step : AllTimeSteps)
        if (stepName(step) == name)
            return step;
    return std::nullopt;
}

} // namespace pv::classroom
