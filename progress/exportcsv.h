// SPDX-License-Identifier: GPL-3.0-or-later
// The answers as a CSV file a spreadsheet opens as it is: UTF-8 with a
// byte-order mark (which the spreadsheet programs of Japanese schools need
// to read it as UTF-8), CRLF line ends, and every field that holds a comma,
// a quote, a line break or surrounding spaces quoted (quotes doubled). A
// field a spreadsheet would take for a formula (= + - @ first) is written
// with an apostrophe before it.
#pragma once

#include "store.h"

#include <QByteArray>
#include <QStringList>

namespace pv::progress {

/// One CSV field, quoted as needed.
QString csvField(const QString &text);
/// The fields read back from CSV text (BOM, quotes and line ends as written
/// above); one list per row.
std::vector<QStringList> parseCsv(const QString &text);

/// The header and one row per answer, the learners' names from `learners`.
QByteArray answersCsv(const std::vector<Answer> &answers, const std::vector<Learner> &learners);

} // namespace pv::progress
