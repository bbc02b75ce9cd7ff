// SPDX-License-Identifier: GPL-3.0-or-later
#include "handshapes.h"

#include "canvas.h"
#include "layers.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pv {

namespace {

// Keeps the polygons and lines drawn on it, with their pen widths.
class ShapeCanvas final : public Canvas
{
public:
    ShapeCanvas()
        : Canvas(m_state)
    {
    }

    // Shapes are kept in the order they were drawn, with set and kind (for polygons) still at
    // their defaults; addHandSet fills those in from that order.
    std::vector<HandShape> polygons;
    std::vector<HandShape> lines;

protected:
    void drawEllipse(int, int, int, int) override {}
    void drawPie(int, int, int, int, int, int, int, int) override {}
    void drawPolygon(std::span<const QPoint> points) override
    {
        HandShape shape;
        shape.outline = QPolygon(points.begin(), points.end());
        // The width is read at the moment of drawing, because paintHandSet sets the pen afresh for
        // each hand.
        shape.penWidth = s.penWidth;
        polygons.push_back(shape);
    }
    void drawLine(QPoint from, QPoint to) override
    {
        HandShape shape;
        shape.kind = HandKind::Second;
        shape.outline = QPolygon({from, to});
        shape.penWidth = s.penWidth;
        lines.push_back(shape);
    }
    void drawText(const QString &, const TRect &) override {}

private:
    CanvasState m_state;
};

// One hand set drawn onto a ShapeCanvas; its polygons are the hour hand and
// then the minute hand, each where its fields show it, its line the second
// hand.
void addHandSet(std::vector<HandShape> &out, HandSet set, bool hourShown, bool minuteShown, const ShapeCanvas &canvas)
{
    // Must follow paintHandSet's order, hour before minute. With the hour hand hidden, kinds holds
    // only Minute, so the first polygon is rightly labelled the minute hand.
    std::vector<HandKind> kinds;
    if (hourShown)
        kinds.push_back(HandKind::Hour);
    if (minuteShown)
        kinds.push_back(HandKind::Minute);
    for (std::size_t i = 0; i < canvas.polygons.size() && i < kinds.size(); ++i) {
        HandShape shape = canvas.polygons[i];
        shape.set = set;
        shape.kind = kinds[i];
        out.push_back(shape);
    }
    for (HandShape shape : canvas.lines) {
        shape.set = set;
        out.push_back(shape);
    }
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    // Held to 0..1 so that a point past an end measures to that end: for a segment (0,0) to (10,0)
    // and p at (13,4), 130 / 100 is cut to 1 and the distance is 5. A segment of no length counts
    // as the point a.
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    return QLineF(p, a + t * ab).length();
}

// Distance from p to the line drawn for the shape, its pen's half width
// left out.
double distanceToDrawnLine(const HandShape &shape, QPointF p)
{
    const QPolygon &v = shape.outline;
    double d = std::numeric_limits<double>::infinity();
    if (shape.kind == HandKind::Second) {
        if (v.size() == 2)
            d = distanceToSegment(p, v[0], v[1]);
    } else {
        // The modulo adds the edge from the last vertex back to the first.
        for (qsizetype i = 0; i < v.size(); ++i)
            d = std::min(d, distanceToSegment(p, v[i], v[(i + 1) % v.size()]));
    }
    // A pen of 0 counts as one pixel wide. The result is negative on the stroke itself; with a pen
    // of 4, a point 5 pixels off the line gives 3.
    return d - std::max(shape.penWidth, 1) / 2.0;
}

} // namespace

std::vector<HandShape> handShapes(const FaceGeometry &g, const Fields &f)
{
    std::vector<HandShape> shapes;
    if (f.TypeHands2Show == h2sShow) {
        ShapeCanvas canvas;
        paintHandSet(canvas, g, f, HandSet::Two);
        // Both true because set 2's hour and minute hands are drawn whatever the show switches
        // say.
        addHandSet(shapes, HandSet::Two, true, true, canvas);
    }
    // A fresh canvas, since addHandSet matches polygons to kinds from index 0.
    ShapeCanvas canvas;
    paintHandSet(canvas, g, f, HandSet::One);
    addHandSet(shapes, HandSet::One, f.TypeShowHandHour == shhShow, f.TypeShowHandMinute == shmShow, canvas);
    return shapes;
}

std::optional<HandShape> handAt(const std::vector<HandShape> &shapes, QPointF p, double slack)
{
    // Walks from the top down. A point inside an hour or minute outline takes that hand even where
    // a second hand's line crosses it.
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it)
        if (it->kind != HandKind::Second && QPolygonF(it->outline).containsPoint(p, Qt::OddEvenFill))
            return *it;
    // The topmost hand within reach wins, not the nearest one.
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it)
        if (distanceToDrawnLine(*it, p) <= slack)
            return *it;
    return std::nullopt;
}

} // namespace pv
