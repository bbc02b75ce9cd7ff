// SPDX-License-Identifier: GPL-3.0-or-later
// The board: coloured hour sectors, the rim and the scale of ticks.
//
// Directions go through a = theta + pi/2 (theta clockwise from twelve), so the
// point at distance r from the dial centre is (CX - r cos a, CY - r sin a).
// Every value stays a Real until the drawing call that takes it; only then is
// it rounded (ties to even).
#include "layers.h"

#include <array>
#include <cmath>

namespace pv {

namespace {

// The directions the board draws along, worked out once: a = 2 pi i / n +
// pi/2 for i = 0 .. n - 1.
template <int N>
const std::array<Direction, N> &directions()
{
    static const std::array<Direction, N> table = [] {
        std::array<Direction, N> t;
        for (int i = 0; i < N; ++i)
            t[std::size_t(i)] = Direction::of(Real(2 * i) * Pi / N + Pi / 2);
        return t;
    }();
    return table;
}

// The sector edges: a = k pi / 12 + pi/2 for the half hours k = 0 .. 23.
const std::array<Direction, 24> &sectorEdges()
{
    static const std::array<Direction, 24> table = [] {
        std::array<Direction, 24> t;
        for (int k = 0; k < 24; ++k)
            t[std::size_t(k)] = Direction::of(Real(k) * Pi / 12 + Pi / 2);
        return t;
    }();
    return table;
}

// Six one-hour wedges, twelve to one, two to three, ... ten to eleven. A pie's
// arc runs counter-clockwise from its start ray to its end ray, so the start
// ray lies on the later hour (2i + 1) and the end ray on the earlier one (2i):
// that makes each pie the 30-degree wedge, not the 330-degree rest.
void paintSectors(Canvas &canvas, const FaceGeometry &dial, quint8 borderWidth, TColor fill)
{
    canvas.setPenStyle(psSolid);
    canvas.setPenWidth(1);
    canvas.setPenColor(clSilver);
    canvas.setBrushColor(fill);
    canvas.setBrushStyle(bsSolid);

    // The box reaches under the rim's ink.
    const Real h = borderWidth / 2;
    const qint32 x1 = Round(dial.left - h);
    const qint32 y1 = Round(dial.top - h);
    const qint32 x2 = Round(dial.diameter + dial.left + h);
    const qint32 y2 = Round(dial.diameter + dial.top + h);
    for (int i = 0; i < 6; ++i) {
        const Direction start = sectorEdges()[std::size_t(4 * i + 2)];
        const Direction end = sectorEdges()[std::size_t(4 * i)];
        canvas.Pie(x1, y1, x2, y2, Round(dial.left + dial.faceRadius * (1 - start.c)),
                   Round(dial.top + dial.faceRadius * (1 - start.s)), Round(dial.left + dial.faceRadius * (1 - end.c)),
                   Round(dial.top + dial.faceRadius * (1 - end.s)));
    }
}

// A black circle round the dial, its ink inside the face square; the clear
// brush keeps the sectors visible.
void paintRim(Canvas &canvas, const FaceGeometry &dial, quint8 borderWidth)
{
    canvas.setPenStyle(psSolid);
    canvas.setPenWidth(borderWidth);
    canvas.setPenColor(clBlack);
    canvas.setBrushStyle(bsClear);
    const Real p = canvas.penWidth() / 2;
    canvas.Ellipse(Round(dial.left + p - 1), Round(dial.top + p - 1), Round(dial.diameter + dial.left - p + 1),
                   Round(dial.diameter + dial.top - p + 1));
}

// One tick in direction a with the current pen: from the scale radius out to
// half the pen's width short of the face radius, so that a wide pen's round
// end just reaches the rim.
void paintTick(Canvas &canvas, const FaceGeometry &dial, const Direction &a)
{
    const Real rOut = dial.faceRadius - Real(canvas.penWidth() / 2);
    const Real c = a.c;
    const Real s = a.s;
    canvas.MoveTo(Round(dial.cx - dial.scaleRadius * c), Round(dial.cy - dial.scaleRadius * s));
    canvas.LineTo(Round(dial.cx - rOut * c), Round(dial.cy - rOut * s));
}

} // namespace

bool sectorsShown(const Fields &f)
{
    return f.TypeBoardCharacterHour == bchAll && f.TypeDividedColor == dcYes
        && (f.TypeBoardScale == bsTwelve || f.TypeBoardScale == bsAll);
}

// The pen of each kind of tick is set even when the scale draws none of that
// kind, so the board always leaves a solid black pen of the noon tick's width
// and a clear brush behind it.
void paintBoard(Canvas &canvas, const FaceGeometry &dial, const Fields &f)
{
    const TTypeBoardScale scale = f.TypeBoardScale;
    const bool twelveOrAll = scale == bsTwelve || scale == bsAll;

    if (sectorsShown(f))
        paintSectors(canvas, dial, f.WidthBorderLine, f.BoardDividedColor);

    paintRim(canvas, dial, f.WidthBorderLine);

    // One-minute ticks, the five-minute positions included; none at twelve.
    canvas.setPenColor(clBlack);
    canvas.setPenStyle(psSolid);
    canvas.setPenWidth(f.WidthScale1Minutes);
    if (scale == bsAll) {
        for (int i = 1; i <= 59; ++i)
            paintTick(canvas, dial, directions<60>()[std::size_t(i)]);
    }

    // Five-minute ticks at the hours one to eleven, over the one-minute ones.
    canvas.setPenStyle(psSolid);
    canvas.setPenWidth(f.WidthScale5Minutes);
    for (int i = 1; i <= 11; ++i) {
        if (twelveOrAll || (scale == bsFour && i % 3 == 0))
            paintTick(canvas, dial, directions<12>()[std::size_t(i)]);
    }

    // The noon tick marks twelve on every scale but the empty one.
    canvas.setPenStyle(psSolid);
    canvas.setPenWidth(f.WidthScaleNoon);
    if (scale != bsNone)
        paintTick(canvas, dial, directions<12>()[0]);
}

} // namespace pv
