// SPDX-License-Identifier: GPL-3.0-or-later
// The hand layers: hand set 2 under hand set 1, and the cap over their pivot.
//
// Hour and minute hands are polygons built in the hand's own frame, a pair
// (across, along) per vertex with along running from the dial centre towards
// the tip and across to the left of a hand at twelve. The geometry's
// rotateX/rotateY turn each vertex to the hand's angle, measured from the face
// origin; adding the face origin and rounding once more gives the client
// point. Second hands are single lines that start a quarter of their length
// behind the centre.
#include "layers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace pv {

namespace {

// Tail of a round outline: a semicircle around (0, -c*w/2), so the hand
// reaches (c + 1)*w/2 behind the centre: w for hour hands, 2w for minute hands.
constexpr int RoundTailHour = 1;
constexpr int RoundTailMinute = 3;
// Tail of a sharp outline: k*d/2 behind the centre, different in each set.
constexpr int SharpTailHand1Hour = 2;
constexpr int SharpTailHand1Minute = 5;
constexpr int SharpTailHand2Hour = 3;
constexpr int SharpTailHand2Minute = 4;

// Length of each hand as a fraction of the face radius.
constexpr double RatioHand1Second = 0.6;
constexpr double RatioHand1Minute = 0.85;
constexpr double RatioHand1Hour = 0.6;
constexpr double RatioHand2Second = 0.65;
constexpr double RatioHand2Minute = 0.85;
constexpr double RatioHand2Hour = 0.65;

constexpr std::size_t RoundVertices = 22;
constexpr std::size_t SharpVertices = 5;

// Clock angles in radians from twelve, clockwise; any whole numbers are
// taken, negative hours and minutes or seconds past 59 included.
Real hourAngle(int hour, int minute, int second)
{
    return (Real(hour) + Real(minute) / 60 + Real(second) / 3600) * Pi / 6;
}

Real minuteAngle(int minute, int second)
{
    return ((Real(minute) + Real(second) / 60) / 5) * Pi / 6;
}

// The directions of a round outline's vertices, worked out once: phi = i pi
// / 10 over the tip (i = 0..10), and (i - 11) pi / 10 + pi over the tail.
const std::array<Direction, RoundVertices> &roundDirections()
{
    static const std::array<Direction, RoundVertices> table = [] {
        std::array<Direction, RoundVertices> t;
        for (int i = 0; i <= 10; ++i)
            t[std::size_t(i)] = Direction::of(Real(i) * Pi / 10);
        for (int i = 11; i <= 21; ++i)
            t[std::size_t(i)] = Direction::of(Real(i - 11) * Pi / 10 + Pi);
        return t;
    }();
    return table;
}

// A bar of width w = 2h with a semicircular tip around (0, length) and a
// semicircular tail around (0, -tail*h). Vertices 0..10 run over the tip from
// the positive across side to the negative one, 11..21 over the tail back.
std::array<QPoint, RoundVertices> roundOutline(Real h, Real length, int tail)
{
    const auto &phi = roundDirections();
    std::array<QPoint, RoundVertices> v;
    for (std::size_t i = 0; i <= 10; ++i)
        v[i] = QPoint(Round(phi[i].c * h), Round(phi[i].s * h + length));
    for (std::size_t i = 11; i <= 21; ++i)
        v[i] = QPoint(Round(phi[i].c * h), Round(phi[i].s * h - Real(tail) * h));
    return v;
}

// A bar of width d from tail*d/2 behind the centre to length, capped by a
// triangle whose apex lies d*sqrt(1/2) beyond it. A d of zero collapses the
// outline onto the axis; a negative d mirrors it.
std::array<QPoint, SharpVertices> sharpOutline(int d, Real length, int tail)
{
    const Real half = Real(d) / 2;
    const Real back = -Real(d) / 2 * tail;
    return {
        QPoint(Round(half), Round(back)),
        QPoint(Round(half), Round(length)),
        QPoint(0, Round(std::sqrt(0.5L) * d + length)),
        QPoint(Round(-half), Round(length)),
        QPoint(Round(-half), Round(back)),
    };
}

struct PolygonHand
{
    double theta; // clock angle
    quint8 width;
    double ratio; // length as a fraction of the face radius
    int roundTail;
    int sharpTail;
    quint8 penWidth;
    TColor penColor;
    TBrushStyle brushStyle;
    TColor fillColor;
};

struct SecondHand
{
    int seconds;
    quint8 penWidth;
    TColor penColor;
    double ratio;
};

// The outline is drawn with the hand's own pen; its shape and the border
// width that narrows a sharp outline are the face's.
void paintPolygonHand(Canvas &canvas, const FaceGeometry &g, const Fields &f, const PolygonHand &hand)
{
    canvas.setPenWidth(hand.penWidth);
    canvas.setPenColor(hand.penColor);
    canvas.setPenStyle(psSolid);
    if (hand.brushStyle == bsClear) {
        canvas.setBrushStyle(bsClear); // outline only
    } else {
        // Style first: a colour given to a clear brush would make it solid.
        canvas.setBrushStyle(hand.brushStyle);
        canvas.setBrushColor(hand.fillColor);
    }

    const Real length = g.faceRadius * hand.ratio;
    std::array<QPoint, RoundVertices> points;
    std::span<QPoint> outline;
    if (f.TypeHandsShape == hsSharp) {
        const int d = int(hand.width) - int(f.WidthBorderLine);
        const auto local = sharpOutline(d, length, hand.sharpTail);
        outline = std::span(points).first(local.size());
        std::copy(local.begin(), local.end(), outline.begin());
    } else {
        points = roundOutline(Real(hand.width) / 2, length, hand.roundTail);
        outline = points;
    }

    const Direction theta = Direction::of(hand.theta);
    for (QPoint &p : outline) {
        const qint32 x = g.rotateX(p.x(), p.y(), theta);
        const qint32 y = g.rotateY(p.x(), p.y(), theta);
        p = QPoint(Round(x + g.left), Round(y + g.top));
    }
    canvas.Polygon(outline);
}

void paintSecondHand(Canvas &canvas, const FaceGeometry &g, const SecondHand &hand)
{
    canvas.setPenStyle(psSolid);
    canvas.setPenColor(hand.penColor);
    canvas.setPenWidth(hand.penWidth);

    const Real length = Real(hand.ratio) * g.faceRadius;
    // Twice the seconds taken as a real, so that no second count overflows.
    const Real alpha = Real(2) * hand.seconds * Pi / 60 + Pi / 2;
    const Real c = std::cos(alpha);
    const Real s = std::sin(alpha);
    const Real radius = g.faceRadius;
    const Real left = g.left;
    const Real top = g.top;
    canvas.MoveTo(Round(c * length / 4 + radius + left), Round(s * length / 4 + radius + top));
    canvas.LineTo(Round(radius - c * length + left), Round(radius - s * length + top));
}

} // namespace

namespace {

// What tells the two sets apart besides their fields: their lengths as
// fractions of the face radius, the tails of their sword hands, and whether
// the show switches of the hour and minute hands apply.
struct SetLook
{
    double hourRatio;
    double minuteRatio;
    double secondRatio;
    int sharpTailHour;
    int sharpTailMinute;
    bool followsShowSwitches;
};

constexpr SetLook Set1Look{.hourRatio = RatioHand1Hour,
                           .minuteRatio = RatioHand1Minute,
                           .secondRatio = RatioHand1Second,
                           .sharpTailHour = SharpTailHand1Hour,
                           .sharpTailMinute = SharpTailHand1Minute,
                           .followsShowSwitches = true};
constexpr SetLook Set2Look{.hourRatio = RatioHand2Hour,
                           .minuteRatio = RatioHand2Minute,
                           .secondRatio = RatioHand2Second,
                           .sharpTailHour = SharpTailHand2Hour,
                           .sharpTailMinute = SharpTailHand2Minute,
                           .followsShowSwitches = false};

} // namespace

void paintHandSet(Canvas &canvas, const FaceGeometry &g, const Fields &f, HandSet set)
{
    const HandSetFields &h = f.hands(set);
    const SetLook &look = set == HandSet::One ? Set1Look : Set2Look;
    if (!look.followsShowSwitches || f.TypeShowHandHour == shhShow)
        paintPolygonHand(canvas, g, f,
                         {.theta = double(hourAngle(h.time.hour, h.time.minute, h.time.second)),
                          .width = h.widthHour,
                          .ratio = look.hourRatio,
                          .roundTail = RoundTailHour,
                          .sharpTail = look.sharpTailHour,
                          .penWidth = h.lineWidth,
                          .penColor = h.hourBorderColor,
                          .brushStyle = h.brushStyle,
                          .fillColor = h.hourColor});
    if (!look.followsShowSwitches || f.TypeShowHandMinute == shmShow)
        paintPolygonHand(canvas, g, f,
                         {.theta = double(minuteAngle(h.time.minute, h.time.second)),
                          .width = h.widthMinute,
                          .ratio = look.minuteRatio,
                          .roundTail = RoundTailMinute,
                          .sharpTail = look.sharpTailMinute,
                          .penWidth = h.lineWidth,
                          .penColor = h.minuteBorderColor,
                          .brushStyle = h.brushStyle,
                          .fillColor = h.minuteColor});
    if (f.TypeShowHandSecond == shsShow)
        paintSecondHand(canvas, g,
                        {.seconds = h.time.second,
                         .penWidth = h.widthSecond,
                         .penColor = h.secondColor,
                         .ratio = look.secondRatio});
}

// The centre cap: a disc as wide as hand set 1's minute hand, centred on the
// middle of the face square (half a pixel off the dial centre when the
// diameter is odd), outlined blue while second hands show.
void paintCap(Canvas &canvas, const FaceGeometry &g, const Fields &f)
{
    canvas.setPenStyle(psSolid);
    canvas.setPenColor(f.TypeShowHandSecond == shsShow ? clBlue : clBlack);
    canvas.setPenWidth(f.WidthBorderLine);
    canvas.setBrushColor(f.BoardColor);
    canvas.setBrushStyle(bsSolid);
    const Real c = g.diameter / 2;
    const Real w = f.hands1.widthMinute;
    const Real left = g.left;
    const Real top = g.top;
    canvas.Ellipse(Round(c + left - w / 2), Round(c + top - w / 2), Round(c + left + w / 2), Round(c + top + w / 2));
}

} // namespace pv
