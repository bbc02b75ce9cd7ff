// The hand layers: hand set 2 under hand set 1.
//
// Hour and minute hands are polygons built in the hand's own frame, a pair
// (across, along) per vertex with along running from the dial centre towards
// the tip and across to the left of a hand at twelve. RotateX/RotateY turn
// each vertex to the hand's angle, measured from the face origin; adding the
// face origin and rounding once more gives the client point. Second hands are
// single lines that start a quarter of their length behind the centre.
#include "twclock.h"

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

// A bar of width w = 2h with a semicircular tip around (0, length) and a
// semicircular tail around (0, -tail*h). Vertices 0..10 run over the tip from
// the positive across side to the negative one, 11..21 over the tail back.
std::array<QPoint, RoundVertices> roundOutline(Real h, Real length, int tail)
{
    std::array<QPoint, RoundVertices> v;
    for (int i = 0; i <= 10; ++i) {
        const Real phi = Real(i) * Pi / 10;
        v[std::size_t(i)] = QPoint(Round(std::cos(phi) * h), Round(std::sin(phi) * h + length));
    }
    for (int i = 11; i <= 21; ++i) {
        const Real phi = Real(i - 11) * Pi / 10 + Pi;
        v[std::size_t(i)] = QPoint(Round(std::cos(phi) * h), Round(std::sin(phi) * h - Real(tail) * h));
    }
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

} // namespace

struct TWClock::PolygonHand
{
    double theta; // clock angle
    quint8 width;
    double ratio; // length as a fraction of FaceRadius
    int roundTail;
    int sharpTail;
    quint8 penWidth;
    TColor penColor;
    TBrushStyle brushStyle;
    TColor fillColor;
};

struct TWClock::SecondHand
{
    int seconds;
    quint8 penWidth;
    TColor penColor;
    double ratio;
};

void TWClock::paintPolygonHand(Canvas &canvas, const PolygonHand &hand)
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

    const Real length = Real(m_faceRadius) * hand.ratio;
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

    const Real left = m_faceLeft;
    const Real top = m_faceTop;
    for (QPoint &p : outline) {
        const qint32 x = RotateX(p.x(), p.y(), hand.theta);
        const qint32 y = RotateY(p.x(), p.y(), hand.theta);
        p = QPoint(Round(x + left), Round(y + top));
    }
    canvas.Polygon(outline);
}

void TWClock::paintSecondHand(Canvas &canvas, const SecondHand &hand)
{
    canvas.setPenStyle(psSolid);
    canvas.setPenColor(hand.penColor);
    canvas.setPenWidth(hand.penWidth);

    const Real length = Real(hand.ratio) * m_faceRadius;
    // Twice the seconds taken as a real, so that no second count overflows.
    const Real alpha = Real(2) * hand.seconds * Pi / 60 + Pi / 2;
    const Real c = std::cos(alpha);
    const Real s = std::sin(alpha);
    const Real radius = m_faceRadius;
    const Real left = m_faceLeft;
    const Real top = m_faceTop;
    canvas.MoveTo(Round(c * length / 4 + radius + left), Round(s * length / 4 + radius + top));
    canvas.LineTo(Round(radius - c * length + left), Round(radius - s * length + top));
}

void TWClock::paintHandSet2(Canvas &canvas)
{
    paintPolygonHand(canvas,
                     {double(hourAngle(f.Time2Hour, f.Time2Minute, f.Time2Second)), f.WidthHand2Hour, RatioHand2Hour,
                      RoundTailHour, SharpTailHand2Hour, f.LineWidthHands2, f.Hand2HourBorderColor,
                      f.TypeHands2BrushStyle, f.Hand2HourColor});
    paintPolygonHand(canvas,
                     {double(minuteAngle(f.Time2Minute, f.Time2Second)), f.WidthHand2Minute, RatioHand2Minute,
                      RoundTailMinute, SharpTailHand2Minute, f.LineWidthHands2, f.Hand2MinuteBorderColor,
                      f.TypeHands2BrushStyle, f.Hand2MinuteColor});
    if (f.TypeShowHandSecond == shsShow)
        paintSecondHand(canvas, {f.Time2Second, f.WidthHand2Second, f.Hand2SecondColor, RatioHand2Second});
}

void TWClock::paintHandSet1(Canvas &canvas)
{
    if (f.TypeShowHandHour == shhShow)
        paintPolygonHand(canvas,
                         {double(hourAngle(f.Time1Hour, f.Time1Minute, f.Time1Second)), f.WidthHand1Hour,
                          RatioHand1Hour, RoundTailHour, SharpTailHand1Hour, f.LineWidthHands1, f.Hand1HourBorderColor,
                          f.TypeHands1BrushStyle, f.Hand1HourColor});
    if (f.TypeShowHandMinute == shmShow)
        paintPolygonHand(canvas,
                         {double(minuteAngle(f.Time1Minute, f.Time1Second)), f.WidthHand1Minute, RatioHand1Minute,
                          RoundTailMinute, SharpTailHand1Minute, f.LineWidthHands1, f.Hand1MinuteBorderColor,
                          f.TypeHands1BrushStyle, f.Hand1MinuteColor});
    if (f.TypeShowHandSecond == shsShow)
        paintSecondHand(canvas, {f.Time1Second, f.WidthHand1Second, f.Hand1SecondColor, RatioHand1Second});
}

} // namespace pv
