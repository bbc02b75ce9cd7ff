// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracecanvas.h"

#include <QMetaEnum>

namespace pv {

namespace {

// Joins with single spaces and none at the ends, so {0, 0, 10, 10} gives "0 0 10 10".
QString numbers(std::initializer_list<int> values)
{
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return parts.join(QLatin1Char(' '));
}

} // namespace

// Reads the state at the moment of the call, so a recorded line keeps the pen it was drawn with
// when the state changes later.
QString TraceCanvas::pen() const
{
    return QStringLiteral("pen=%1,%2").arg(colorHex(s.penColor)).arg(s.penWidth);
}

QString TraceCanvas::brush() const
{
    // valueToKey() gives null for a value that is no enumerator; such a style is recorded as "?".
    const char *style = QMetaEnum::fromType<TBrushStyle>().valueToKey(s.brushStyle);
    return QStringLiteral("brush=%1,%2").arg(QLatin1String(style ? style : "?"), colorHex(s.brushColor));
}

void TraceCanvas::drawEllipse(int x1, int y1, int x2, int y2)
{
    m_lines << QStringLiteral("Ellipse %1 %2 %3").arg(numbers({x1, y1, x2, y2}), pen(), brush());
}

void TraceCanvas::drawPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    m_lines << QStringLiteral("Pie %1 %2 %3").arg(numbers({x1, y1, x2, y2, x3, y3, x4, y4}), pen(), brush());
}

void TraceCanvas::drawPolygon(std::span<const QPoint> points)
{
    QString line = QStringLiteral("Polygon");
    // Each point adds its own leading space: (1,2) and (3,4) make "Polygon 1 2 3 4", and no points
    // leave the bare word.
    for (const QPoint &p : points)
        line += QStringLiteral(" %1 %2").arg(p.x()).arg(p.y());
    m_lines << QStringLiteral("%1 %2 %3").arg(line, pen(), brush());
}

void TraceCanvas::movedTo(QPoint to)
{
    m_lines << QStringLiteral("MoveTo %1 %2").arg(to.x()).arg(to.y());
}

// The start point is not recorded, only the end.
void TraceCanvas::drawLine(QPoint, QPoint to)
{
    m_lines << QStringLiteral("LineTo %1 %2 %3").arg(to.x()).arg(to.y()).arg(pen());
}

// Only the font is recorded with the text, so a change of pen or brush alone leaves this line the
// same.
void TraceCanvas::drawText(const QString &text, const TRect &box)
{
    m_lines << QStringLiteral("DrawText \"%1\" %2 font=%3,%4")
                   .arg(text, numbers({box.Left, box.Top, box.Right, box.Bottom}))
                   .arg(s.fontSize)
                   .arg(colorHex(s.fontColor));
}

} // namespace pv
