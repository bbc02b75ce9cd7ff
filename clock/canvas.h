// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface the clock paints on.
//
// A Canvas carries a pen, a brush and a font whose settings live in a
// CanvasState owned by the clock, so that they survive from one drawing call
// to the next and from one paint pass to the next. The drawing calls follow
// the classic raster conventions the face relies on:
//   - Ellipse and Pie boxes leave out their right column and bottom row;
//   - a Pie's arc runs counter-clockwise on screen from the start ray to the
//     end ray;
//   - LineTo leaves out its end pixel (one-pixel pens);
//   - pens wider than one pixel are centred on the path, round ends and joins;
//   - polygons fill by the alternate (even-odd) rule;
//   - hatched brushes draw their lines in the brush colour and leave the gaps
//     transparent.
// PainterCanvas draws through QPainter; TraceCanvas records each call.
#pragma once

#include "types.h"

#include <QPoint>
#include <QString>

#include <memory>
#include <span>

namespace pv {

struct TextCache;

struct CanvasState
{
    TColor penColor = clBlack;
    int penWidth = 1;
    TPenStyle penStyle = psSolid;
    TBrushStyle brushStyle = bsSolid;
    TColor brushColor = clWhite;
    int fontSize = 8; // points
    TColor fontColor = clWindowText;
    QPoint penPos;
    /// Fonts, metrics, shaped texts and pictures of single large glyph runs
    /// the QPainter surface keeps from one pass to the next; drawing
    /// resources only, never pixels of the face or the board.
    std::shared_ptr<TextCache> textCache;
    friend bool operator==(const CanvasState &, const CanvasState &) = default;
};

class Canvas
{
public:
    explicit Canvas(CanvasState &state)
        : s(state)
    {
    }
    virtual ~Canvas() = default;
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    void setPenColor(TColor c) { s.penColor = c; }
    TColor penColor() const { return s.penColor; }
    /// 0..255 in practice; read back unchanged. 0 and 1 both draw one pixel wide.
    void setPenWidth(int w) { s.penWidth = w; }
    int penWidth() const { return s.penWidth; }
    void setPenStyle(TPenStyle style) { s.penStyle = style; }
    TPenStyle penStyle() const { return s.penStyle; }

    /// bsClear fills nothing and resets the brush colour to white.
    void setBrushStyle(TBrushStyle style);
    TBrushStyle brushStyle() const { return s.brushStyle; }
    /// Giving a clear brush a colour makes it solid.
    void setBrushColor(TColor c);
    TColor brushColor() const { return s.brushColor; }

    /// Size in points; drawn at size x pixels-per-inch / 72 pixels.
    void setFontSize(int points) { s.fontSize = points; }
    int fontSize() const { return s.fontSize; }
    void setFontColor(TColor c) { s.fontColor = c; }
    TColor fontColor() const { return s.fontColor; }

    void Ellipse(int x1, int y1, int x2, int y2) { drawEllipse(x1, y1, x2, y2); }
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        drawPie(x1, y1, x2, y2, x3, y3, x4, y4);
    }
    /// Closed from the last point back to the first; alternate fill.
    void Polygon(std::span<const QPoint> points) { drawPolygon(points); }
    void MoveTo(int x, int y)
    {
        s.penPos = QPoint(x, y);
        movedTo(s.penPos);
    }
    /// From the current position to (x, y), leaving out the end pixel.
    void LineTo(int x, int y)
    {
        const QPoint from = s.penPos;
        s.penPos = QPoint(x, y);
        drawLine(from, s.penPos);
    }
    /// One line of text, centred between the box's left and right, its top
    /// at the box's top, clipped to the box. The background is transparent
    /// unless the brush is solid.
    void DrawText(const QString &text, const TRect &box) { drawText(text, box); }

protected:
    virtual void drawEllipse(int x1, int y1, int x2, int y2) = 0;
    virtual void drawPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void drawPolygon(std::span<const QPoint> points) = 0;
    virtual void movedTo(QPoint) {}
    virtual void drawLine(QPoint from, QPoint to) = 0;
    virtual void drawText(const QString &text, const TRect &box) = 0;

    CanvasState &s;
};

inline void Canvas::setBrushStyle(TBrushStyle style)
{
    s.brushStyle = style;
    if (style == bsClear)
        s.brushColor = clWhite;
}

inline void Canvas::setBrushColor(TColor c)
{
    s.brushColor = c;
    if (s.brushStyle == bsClear)
        s.brushStyle = bsSolid;
}

} // namespace pv
