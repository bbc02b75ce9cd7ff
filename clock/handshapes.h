// SPDX-License-Identifier: GPL-3.0-or-later
// Where the hands lie on the face, for pointing at them.
//
// The shapes come from the hand layers themselves (layers.h): they are drawn
// onto a surface that keeps each outline and line instead of pixels, so a
// hand is found exactly where the last paint pass put it.
#pragma once

#include "clockfields.h"
#include "dialtime.h"
#include "facegeometry.h"

#include <QPointF>
#include <QPolygon>

#include <optional>
#include <vector>

namespace pv {

enum class HandKind { Hour, Minute, Second };

struct HandShape
{
    HandSet set = HandSet::One;
    HandKind kind = HandKind::Hour;
    /// Client pixels: the drawn outline of an hour or minute hand, or the
    /// two ends of a second hand's line.
    QPolygon outline;
    int penWidth = 1;
};

/// The hands the paint pass draws for these fields, bottom first: hand set
/// 2 (hour, minute, second) under hand set 1 (hour, minute, second).
std::vector<HandShape> handShapes(const FaceGeometry &g, const Fields &f);

/// The topmost hand whose drawn shape holds p; failing that, the topmost one
/// drawn within `slack` pixels of p, so that thin hands can be caught.
std::optional<HandShape> handAt(const std::vector<HandShape> &shapes, QPointF p, double slack);

} // namespace pv
