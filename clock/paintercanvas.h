// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface over QPainter, aliased, keeping the raster conventions
// described in canvas.h. The painter's device gives the pixels per inch that
// turn font sizes in points into pixels.
#pragma once

#include "canvas.h"

#include <QFont>
#include <QImage>

class QPainter;

namespace pv {

struct ShapedText;

/// An image to paint a clock into, at 96 pixels per inch (font sizes in
/// points turn into the same pixels as on a 96 dpi screen).
QImage clockImage(const QSize &size);

/// How many pictures of large glyph runs `state` keeps for the QPainter
/// surface: each run drawn at a size, in a colour and a clip, where a blit
/// blends as a fill does.
qsizetype keptGlyphPictures(const CanvasState &state);

class PainterCanvas final : public Canvas
{
public:
    /// baseFont supplies the typeface; only its size is ever changed.
    PainterCanvas(QPainter &painter, CanvasState &state, const QFont &baseFont);

    /// The pixels a one-pixel line from `from` to `to` covers, end pixel left
    /// out: steps along the longer axis (y when both are equal), the other
    /// coordinate rounded to nearest with exact halves going up or left.
    static QList<QPoint> thinLinePixels(QPoint from, QPoint to);

protected:
    void drawEllipse(int x1, int y1, int x2, int y2) override;
    void drawPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void drawPolygon(std::span<const QPoint> points) override;
    void drawLine(QPoint from, QPoint to) override;
    void drawText(const QString &text, const TRect &box) override;

private:
    /// A raster device, where shaped glyph runs draw the same pixels as text
    /// at a fraction of the cost.
    bool drawsPixels() const;
    /// Glyphs of this many pixels and more are filled as outlines on every
    /// call; smaller ones come from the painter's own glyph cache.
    static constexpr int LargeGlyphPixels = 64;
    /// The image under the painter when a kept picture of a glyph run in
    /// `color` can stand for filling it there; null otherwise.
    const QImage *pictureTarget(const QColor &color) const;
    /// Draws a large glyph run from its picture, made at its first sight;
    /// false when the caller is to fill it.
    bool drawLargeRun(ShapedText &text, qsizetype run, QPoint baseline, QImage::Format format);
    bool thinPen() const { return s.penWidth <= 1; }
    /// Qt's raster engine, where one-pixel lines are plotted pixel by pixel;
    /// other engines (PDF, SVG, printers) get them as vector lines.
    bool rasterEngine() const;
    QPen thinVectorPen(Qt::PenCapStyle cap) const;
    /// Where a wide pen's centre lies relative to the pixel grid.
    qreal wideOffset() const { return (s.penWidth % 2) ? 0.5 : 0.0; }
    QPen widePen() const;
    QBrush brush() const;
    void plotThinLine(QPoint from, QPoint to);
    void plotPixels(const QList<QPoint> &pixels);
    static void appendThinLinePixels(QList<QPoint> &pixels, QPoint from, QPoint to);

    QPainter &p;
    QList<QPoint> m_pixels; // scratch of the one-pixel lines
};

} // namespace pv
