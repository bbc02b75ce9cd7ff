// SPDX-License-Identifier: GPL-3.0-or-later
// The interval on the face: the way the long hand swept from the start to
// the end as a light band, one ring for each turn so that a child can count
// them (1時間20分: one full ring and a third of the next), and the short
// hand's sweep as a narrower band near the centre.
//
// The long hand's rings lie just inside the ticks, the first turn outermost
// and each further turn one ring further in; the short hand's lie around
// the pivot, its second turn (past 12 hours) inside the first. Each ring
// piece is a polygon through the canvas (even-odd fill, so a full ring is an
// annulus with its seam on the start ray). The canvas has no translucent
// fill, so the band is a light solid colour (or a hatched brush, which
// leaves the face showing through its gaps), drawn after the board and
// before the numerals: numerals and hands stay on top of it, the ticks stay
// outside it, and only the board's sectors under the rings are covered.
#pragma once

#include "daytime.h"
#include "facegeometry.h"
#include "types.h"

#include <QList>
#include <QPoint>

namespace pv {

class Canvas;

/// One hand's way from the start to the end. Angles are clock angles in
/// radians, clockwise from twelve, as the hands are drawn.
struct HandSweep
{
    Real startAngle = 0; ///< where the hand stood at the start, 0 up to 2 pi
    Real sweep = 0; ///< how far it turned, 0 or more
    Real endAngle() const { return startAngle + sweep; } ///< not taken round
    int fullTurns = 0; ///< whole turns in the sweep: 1 for 1時間20分
    Real lastTurn = 0; ///< what is left after them, 0 up to 2 pi: a third of a turn for 1時間20分
};

struct ElapsedSweeps
{
    HandSweep minute; ///< the long hand: one turn an hour
    HandSweep hour; ///< the short hand: one turn in 12 hours
};

ElapsedSweeps elapsedSweeps(const Interval &interval);

/// Part of one ring: between two radii (pixels from the dial centre) from one
/// clock angle clockwise to another.
struct BandPiece
{
    enum Hand : quint8 { Minute, Hour };

    Hand hand = Minute;
    int turn = 0; ///< 0 for the first turn of the hand
    Real inner = 0;
    Real outer = 0;
    Real from = 0;
    Real to = 0; ///< from plus at most one turn
};

/// The long hand's rings are left out beyond this many turns (the number line
/// and the words carry longer intervals; the short hand's band still shows).
inline constexpr int MaxMinuteRings = 5;
/// Ring widths and the short hand's outermost radius, as parts of the face
/// radius.
inline constexpr Real MinuteRingWidth = 0.08L;
inline constexpr Real HourRingWidth = 0.1L;
inline constexpr Real HourBandOuter = 0.36L;
/// Each polygon follows its arcs in steps of at most this angle.
inline constexpr Real BandArcStep = Pi / 90;

/// The ring pieces of the interval on a face: the long hand's turns first,
/// then the short hand's. None for 0分.
QList<BandPiece> elapsedBand(const FaceGeometry &g, const Interval &interval);

/// The polygon of one piece, in client pixels: along the outer arc from
/// `from` to `to`, then back along the inner arc.
QList<QPoint> bandPolygon(const FaceGeometry &g, const BandPiece &piece);

/// Calm colours that leave the numerals and hands readable.
struct ElapsedLook
{
    TColor minuteFill{0xF5E1BE}; // light sky blue
    TColor minuteEdge{0xC8965A};
    TColor hourFill{0xAADDFF}; // light apricot
    TColor hourEdge{0x3C96D7};
    TBrushStyle brush = bsSolid;
};

/// Draws the band of `interval` on the face `g`: each piece of elapsedBand as
/// its polygon, filled and edged with a one-pixel pen. The canvas's pen and
/// brush are as they were afterwards, so the layers drawn next draw as they
/// would without the band.
void paintElapsed(Canvas &canvas, const FaceGeometry &g, const Interval &interval, const ElapsedLook &look = {});

} // namespace pv
