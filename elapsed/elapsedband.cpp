// SPDX-License-Identifier: GPL-3.0-or-later
#include "elapsedband.h"

#include "canvas.h"

#include <cmath>

namespace pv {

namespace {

constexpr Real Turn = 2 * Pi;

HandSweep sweepOf(Real startTurns, Real turns)
{
    HandSweep s;
    s.startAngle = startTurns * Turn;
    s.sweep = turns * Turn;
    s.fullTurns = int(std::floor(turns));
    s.lastTurn = (turns - s.fullTurns) * Turn;
    return s;
}

// The pieces of one hand's rings: turn k from the start angle round to where
// the hand was one turn later, or to the end in the last turn.
void addRings(QList<BandPiece> &pieces, BandPiece::Hand hand, const HandSweep &s, Real outer, Real width)
{
    const int rings = s.fullTurns + (s.lastTurn > 0 ? 1 : 0);
    for (int k = 0; k < rings; ++k) {
        const Real portion = k < s.fullTurns ? Turn : s.lastTurn;
        pieces << BandPiece{.hand = hand,
                            .turn = k,
                            .inner = outer - (k + 1) * width,
                            .outer = outer - k * width,
                            .from = s.startAngle,
                            .to = s.startAngle + portion};
    }
}

} // namespace

ElapsedSweeps elapsedSweeps(const Interval &interval)
{
    const DayTime start = interval.start();
    // Exact in seconds: the hands' angles are taken from whole seconds once.
    const Real minuteStart = Real(start.secondsOfDay() % 3600) / 3600;
    const Real hourStart = Real(start.secondsOfDay() % (DaySeconds / 2)) / (DaySeconds / 2);
    return {.minute = sweepOf(minuteStart, Real(interval.seconds()) / 3600),
            .hour = sweepOf(hourStart, Real(interval.seconds()) / (DaySeconds / 2))};
}

QList<BandPiece> elapsedBand(const FaceGeometry &g, const Interval &interval)
{
    QList<BandPiece> pieces;
    if (interval.seconds() == 0 || g.faceRadius <= 0)
        return pieces;
    const ElapsedSweeps sweeps = elapsedSweeps(interval);
    const int minuteRings = sweeps.minute.fullTurns + (sweeps.minute.lastTurn > 0 ? 1 : 0);
    if (minuteRings <= MaxMinuteRings)
        addRings(pieces, BandPiece::Minute, sweeps.minute, g.scaleRadius, g.faceRadius * MinuteRingWidth);
    addRings(pieces, BandPiece::Hour, sweeps.hour, g.faceRadius * HourBandOuter, g.faceRadius * HourRingWidth);
    return pieces;
}

QList<QPoint> bandPolygon(const FaceGeometry &g, const BandPiece &piece)
{
    const Real sweep = piece.to - piece.from;
    // A whole turn is 180 steps, not 181 for the last bit of the quotient.
    const int steps = std::max(1, int(std::ceil(sweep / BandArcStep - Real(1e-9))));
    auto at = [&](Real r, int i) {
        const Direction d = Direction::of(piece.from + sweep * i / steps);
        return QPoint(Round(g.cx + r * d.s), Round(g.cy - r * d.c));
    };
    QList<QPoint> points;
    points.reserve(2 * (steps + 1));
    for (int i = 0; i <= steps; ++i)
        points << at(piece.outer, i);
    for (int i = steps; i >= 0; --i)
        points << at(piece.inner, i);
    return points;
}

void paintElapsed(Canvas &canvas, const FaceGeometry &g, const Interval &interval, const ElapsedLook &look)
{
    const QList<BandPiece> pieces = elapsedBand(g, interval);
    if (pieces.isEmpty())
        return;

    const TColor penColor = canvas.penColor();
    const int penWidth = canvas.penWidth();
    const TPenStyle penStyle = canvas.penStyle();
    const TBrushStyle brushStyle = canvas.brushStyle();
    const TColor brushColor = canvas.brushColor();

    canvas.setPenStyle(psSolid);
    canvas.setPenWidth(1);
    for (const BandPiece &piece : pieces) {
        const bool minute = piece.hand == BandPiece::Minute;
        canvas.setPenColor(minute ? look.minuteEdge : look.hourEdge);
        // Colour before style: a clear brush would take a colour as solid.
        canvas.setBrushColor(minute ? look.minuteFill : look.hourFill);
        canvas.setBrushStyle(look.brush);
        const QList<QPoint> points = bandPolygon(g, piece);
        canvas.Polygon(points);
    }

    canvas.setPenColor(penColor);
    canvas.setPenWidth(penWidth);
    canvas.setPenStyle(penStyle);
    // A clear brush is always white, which setBrushStyle restores.
    canvas.setBrushColor(brushColor);
    canvas.setBrushStyle(brushStyle);
}

} // namespace pv
