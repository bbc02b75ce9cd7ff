// SPDX-License-Identifier: GPL-3.0-or-later
// The records drawn: the colour of a count in the class table, the chart of
// right answers per day, and the one-page PDF report of a learner or of the
// class.
#pragma once

#include "store.h"

#include <QColor>
#include <QDate>
#include <QRectF>

#include <optional>
#include <vector>

class QPainter;

namespace pv::progress {

/// A calm colour for `count` mistakes out of `of` answers: white for none,
/// then paler to deeper orange as the share grows (a third or more is the
/// deepest).
QColor frequencyColour(int count, int of);

/// Bars of `counts` (oldest first, the last for `last`) in `area`, with the
/// largest count and the first and last dates written.
void drawRightsChart(QPainter &painter, const QRectF &area, const std::vector<int> &counts, const QDate &last);

/// Writes the one-page PDF report of `learner` (units, recent mistakes,
/// chart) or, with none, of the class (learners by mistake kinds, chart),
/// as of `today`. False with a reason (naming no learner) in `error`.
bool writeReport(const QString &file, Store &store, std::optional<qint64> learner, const QDate &today, QString *error);

} // namespace pv::progress
