// SPDX-License-Identifier: GPL-3.0-or-later
// The table of time steps, their ids and the ids kept in earlier files.
#include "timesteps.h"

namespace pv {

namespace {

struct StepRow
{
    TimeStep step;
    const char *id;
    int seconds;
};

constexpr std::array<StepRow, 6> Steps{{
    {TimeStep::Hour, "hour", 3600},
    {TimeStep::Half, "half", 1800},
    {TimeStep::Quarter, "quarter", 900},
    {TimeStep::Five, "five", 300},
    {TimeStep::Minute, "minute", 60},
    {TimeStep::Second, "second", 1},
}};

// The ids the lesson's step was kept under before the steps had one table.
struct OldId
{
    const char *id;
    TimeStep step;
};

constexpr std::array<OldId, 4> OldIds{{
    {"hours", TimeStep::Hour},
    {"halfhours", TimeStep::Half},
    {"fiveminutes", TimeStep::Five},
    {"minutes", TimeStep::Minute},
}};

const StepRow &row(TimeStep step)
{
    for (const StepRow &r : Steps)
        if (r.step == step)
            return r;
    return Steps.front();
}

} // namespace

int stepSeconds(TimeStep step)
{
    return row(step).seconds;
}

int stepTimeCount(TimeStep step)
{
    return DialTime::Turn / stepSeconds(step);
}

DialTime stepTime(TimeStep step, int i)
{
    return DialTime::fromSecondsOfTurn(qint64(i) * stepSeconds(step));
}

QString stepId(TimeStep step)
{
    return QString::fromLatin1(row(step).id);
}

std::optional<TimeStep> stepFromId(const QString &id)
{
    for (const StepRow &r : Steps)
        if (id == QLatin1String(r.id))
            return r.step;
    return std::nullopt;
}

std::optional<TimeStep> stepFromKeptId(const QString &id)
{
    if (const auto step = stepFromId(id))
        return step;
    for (const OldId &old : OldIds)
        if (id == QLatin1String(old.id))
            return old.step;
    return std::nullopt;
}

} // namespace pv
