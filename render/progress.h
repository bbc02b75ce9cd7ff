// SPDX-License-Identifier: GPL-3.0-or-later
// parvolen-render --progress [--learner NAME] [--database ADDRESS|FILE]
// -o FILE.csv|FILE.pdf: the kept answers (of one learner, or all) as CSV,
// or the one-page report (of the learner, or of the class) as PDF.
#pragma once

#include "location.h"

#include <QStringList>

#include <optional>

namespace pv {

struct ProgressExport
{
    std::optional<QString> learner;
    std::optional<progress::Location> database;
    QString output;
    bool pdf = false;
};

/// Reads the arguments after the program's name, --progress among them;
/// nothing with one line in `error` on a bad one (never repeating a
/// learner's name).
std::optional<ProgressExport> parseProgressExport(const QStringList &arguments, QString *error);

/// Writes the export; the exit status (0 written, 1 not).
int runProgressExport(const ProgressExport &job, int argc, char *argv[]);

} // namespace pv
