// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry of one paint pass: where the dial lies in the control and how
// a point of a hand's own frame turns onto it.
//
// Every value is a Real; the radii are whole pixels and the face origin a
// whole or half pixel, so each also survives a trip through a double.
#pragma once

#include "rounding.h"

#include <cmath>
#include <math.h> // sincosl

namespace pv {

/// The cosine and sine of one angle, computed together (the one libm call
/// that returns both), so that a table of them holds the very values a
/// computation in place gives.
struct Direction
{
    Real c = 1;
    Real s = 0;

    static Direction of(Real angle)
    {
        Direction d;
        ::sincosl(angle, &d.s, &d.c);
        return d;
    }
};

struct FaceGeometry
{
    Real left = 0; // face origin: the top-left corner of the face square
    Real top = 0;
    Real diameter = 0;
    Real faceRadius = 0;
    Real scaleRadius = 0; // inner end of the ticks
    Real cx = 0; // dial centre: face origin plus face radius
    Real cy = 0;

    /// A point of a hand's own frame (across to the left of a hand at twelve,
    /// along towards its tip) turned by the clock angle theta, in pixels from
    /// the face origin, rounded half away from zero.
    qint32 rotateX(qint32 across, qint32 along, double theta) const
    {
        return rotateX(across, along, Direction::of(theta));
    }
    qint32 rotateY(qint32 across, qint32 along, double theta) const
    {
        return rotateY(across, along, Direction::of(theta));
    }
    /// The same with the direction of theta worked out once for many points.
    qint32 rotateX(qint32 across, qint32 along, const Direction &theta) const
    {
        return RoundHalfAway(faceRadius - across * theta.c + along * theta.s);
    }
    qint32 rotateY(qint32 across, qint32 along, const Direction &theta) const
    {
        return RoundHalfAway(faceRadius - across * theta.s - along * theta.c);
    }
};

} // namespace pv
