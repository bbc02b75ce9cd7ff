// The geometry of one paint pass: where the dial lies in the control and how
// a point of a hand's own frame turns onto it.
//
// Every value is a Real; the radii are whole pixels and the face origin a
// whole or half pixel, so each also survives a trip through a double.
#pragma once

#include "rounding.h"

#include <cmath>

namespace pv {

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
        const Real t = theta;
        return RoundHalfAway(faceRadius - across * std::cos(t) + along * std::sin(t));
    }
    qint32 rotateY(qint32 across, qint32 along, double theta) const
    {
        const Real t = theta;
        return RoundHalfAway(faceRadius - across * std::sin(t) - along * std::cos(t));
    }
};

} // namespace pv
