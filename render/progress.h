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

/// parvolen-render --sheet --for NAME | --for-class [--database ADDRESS|FILE]:
/// the arguments with those taken out and --times added, the times aimed
/// at the mistakes the learner (or the class) made lately. Nothing, with
/// one line in `error` and the exit status in `status`, when it cannot be.
/// Needs a QCoreApplication.
std::optional<QStringList> aimSheetArguments(const QStringList &arguments, QString *error, int *status);

/// Writes the export; the exit status (0 written, 1 not).
int runProgressExport(const ProgressExport &job, int argc, char *argv[]);

} // namespace pv
