// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer's command line, read into what a run does: no display, no
// output, no exit, so that every bad argument can be checked in-process.
#pragma once

#include "worksheet.h"

#include <QList>
#include <QMetaProperty>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace pv {

struct RenderOptions
{
    bool fromWindow = true;
    /// --time, --time2, then every --set, in order.
    QList<std::pair<QMetaProperty, QVariant>> sets;
    std::optional<int> height;
    bool props = false;
    bool trace = false;
    QString output;
    std::optional<int> pngHeight;
    std::optional<WorksheetSpec> sheet;
    int repeat = 0;
    /// --tick: each pass of --repeat turns hand set 1 one minute on first,
    /// as a key step does, so that the passes draw moving hands.
    bool tick = false;
    /// --say: the time of hand set 1 spoken into `output`, a WAV file.
    bool say = false;
};

/// One of three: a run with its options; a text for standard output that
/// ends the run (--help, --version); or one line saying what is wrong.
struct CommandLine
{
    std::optional<RenderOptions> options;
    QString print;
    QString error;
};

/// Reads the arguments, the program's name first.
CommandLine parseCommandLine(const QStringList &args);

} // namespace pv
