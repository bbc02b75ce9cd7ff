// SPDX-License-Identifier: GPL-3.0-or-later
#include "paintercanvas.h"

#include "textcache.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>
#include <cstdlib>

namespace pv {

QImage clockImage(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    const int dotsPerMetre = 3780; // 96 pixels per inch
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

namespace {

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Nearest whole number to n/d (d > 0), exact halves going down.
qint64 roundHalfDown(qint64 n, qint64 d)
{
    return -floorDiv(-(2 * n - d), 2 * d);
}

Qt::BrushStyle qtBrushStyle(TBrushStyle style)
{
    switch (style) {
    case bsSolid: return Qt::SolidPattern;
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    }
    return Qt::NoBrush;
}

// The parametric angle, in degrees, at which an ellipse of half-axes a, b
// about c meets the ray from c through p.
qreal parametricAngle(QPointF c, QPoint p, qreal a, qreal b)
{
    const qreal dx = p.x() - c.x();
    const qreal dy = c.y() - p.y();
    if (dx == 0 && dy == 0)
        return 0;
    return qRadiansToDegrees(std::atan2(dy * a, dx * b));
}

// The box of an Ellipse or Pie, corners in either order; right and bottom
// exclusive, so width and height are the plain differences.
QRect boxOf(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QSize(qAbs(x2 - x1), qAbs(y2 - y1)));
}

} // namespace

PainterCanvas::PainterCanvas(QPainter &painter, CanvasState &state, const QFont &baseFont)
    : Canvas(state)
    , p(painter)
{
    // The fonts and shaped texts of earlier passes hold while the typeface
    // and the resolution do.
    const int dpi = p.device()->logicalDpiY();
    if (!s.textCache || s.textCache->dpi != dpi || s.textCache->baseFont != baseFont) {
        s.textCache = std::make_shared<TextCache>();
        s.textCache->baseFont = baseFont;
        s.textCache->dpi = dpi;
    }
    s.textCache->beginPass();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBackgroundMode(Qt::TransparentMode);
    p.setBrushOrigin(0, 0);
}

qsizetype keptGlyphPictures(const CanvasState &state)
{
    return state.textCache ? state.textCache->keptPictures() : 0;
}

QList<QPoint> PainterCanvas::thinLinePixels(QPoint from, QPoint to)
{
    QList<QPoint> pixels;
    appendThinLinePixels(pixels, from, to);
    return pixels;
}

void PainterCanvas::appendThinLinePixels(QList<QPoint> &pixels, QPoint from, QPoint to)
{
    const qint64 dx = qint64(to.x()) - from.x();
    const qint64 dy = qint64(to.y()) - from.y();
    if (dx == 0 && dy == 0)
        return;
    const bool xMajor = std::llabs(dx) > std::llabs(dy);
    const qint64 major = xMajor ? dx : dy;
    const qint64 minor = xMajor ? dy : dx;
    const qint64 step = major > 0 ? 1 : -1;
    const qint64 steps = std::llabs(major);
    const qsizetype needed = pixels.size() + qMin<qint64>(steps, 1 << 20);
    if (pixels.capacity() < needed)
        pixels.reserve(qMax(needed, 2 * pixels.capacity()));
    for (qint64 i = 0; i < steps && i < (1 << 20); ++i) {
        const qint64 along = i * step;
        // minor offset = minor * along / major, with a positive denominator
        qint64 n = minor * along;
        qint64 d = major;
        if (d < 0) {
            n = -n;
            d = -d;
        }
        const qint64 off = roundHalfDown(n, d);
        if (xMajor)
            pixels.append(QPoint(int(from.x() + along), int(from.y() + off)));
        else
            pixels.append(QPoint(int(from.x() + off), int(from.y() + along)));
    }
}

QPen PainterCanvas::widePen() const
{
    return QPen(resolveColor(s.penColor), s.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QBrush PainterCanvas::brush() const
{
    const Qt::BrushStyle style = qtBrushStyle(s.brushStyle);
    if (style == Qt::NoBrush)
        return Qt::NoBrush;
    return QBrush(resolveColor(s.brushColor), style);
}

void PainterCanvas::plotThinLine(QPoint from, QPoint to)
{
    m_pixels.clear();
    appendThinLinePixels(m_pixels, from, to);
    plotPixels(m_pixels);
}

void PainterCanvas::plotPixels(const QList<QPoint> &pixels)
{
    if (pixels.isEmpty())
        return;
    p.setPen(QPen(resolveColor(s.penColor), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPoints(pixels.constData(), int(pixels.size()));
}

QPen PainterCanvas::thinVectorPen(Qt::PenCapStyle cap) const
{
    return QPen(resolveColor(s.penColor), 1, Qt::SolidLine, cap, Qt::MiterJoin);
}

bool PainterCanvas::rasterEngine() const
{
    const QPaintEngine *engine = p.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

void PainterCanvas::drawLine(QPoint from, QPoint to)
{
    if (thinPen()) {
        if (rasterEngine()) {
            plotThinLine(from, to);
            return;
        }
        // A vector device gets one segment through the pixel centres instead
        // of a square per pixel.
        if (from == to)
            return;
        const QPointF centre(0.5, 0.5);
        p.setPen(thinVectorPen(Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(from) + centre, QPointF(to) + centre);
        return;
    }
    const QPointF o(wideOffset(), wideOffset());
    p.setPen(widePen());
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(from) + o, QPointF(to) + o);
}

void PainterCanvas::drawEllipse(int x1, int y1, int x2, int y2)
{
    const QRect box = boxOf(x1, y1, x2, y2);
    const int w = box.width();
    const int h = box.height();
    x1 = box.left();
    y1 = box.top();
    if (w <= 0 || h <= 0)
        return;
    // Boxes two pixels thin or less come out as rectangles.
    const bool small = w <= 2 || h <= 2;
    const auto shape = [&](const auto &box) { // QRect: Qt's integer ellipse
        if (small)
            p.drawRect(box);
        else
            p.drawEllipse(box);
    };
    const QRect pixelPath(x1, y1, w - 1, h - 1);
    if (thinPen()) {
        p.setPen(QPen(resolveColor(s.penColor), 1));
        p.setBrush(brush());
        shape(pixelPath);
        return;
    }
    // Fill first with a one-pixel rim in the fill's own colour, then centre
    // the wide outline on the same pixel path.
    if (s.brushStyle != bsClear) {
        p.setPen(s.brushStyle == bsSolid ? QPen(resolveColor(s.brushColor), 1) : QPen(Qt::NoPen));
        p.setBrush(brush());
        shape(pixelPath);
    }
    p.setPen(widePen());
    p.setBrush(Qt::NoBrush);
    shape(QRectF(pixelPath).translated(wideOffset(), wideOffset()));
}

void PainterCanvas::drawPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const QRect box = boxOf(x1, y1, x2, y2);
    const int w = box.width();
    const int h = box.height();
    x1 = box.left();
    y1 = box.top();
    if (w <= 1 || h <= 1)
        return;
    const QPointF c(x1 + w / 2, y1 + h / 2);
    const qreal a = (w - 1) / 2.0;
    const qreal b = (h - 1) / 2.0;
    const qreal start = parametricAngle(c, QPoint(x3, y3), a, b);
    const qreal end = parametricAngle(c, QPoint(x4, y4), a, b);
    qreal span = std::fmod(end - start, 360.0);
    if (span <= 0)
        span += 360.0;

    QPainterPath path;
    path.moveTo(c);
    path.arcTo(QRectF(x1, y1, w - 1, h - 1), start, span);
    path.closeSubpath();
    if (thinPen()) {
        p.setPen(QPen(resolveColor(s.penColor), 1));
        p.setBrush(brush());
        p.drawPath(path);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(brush());
    p.drawPath(path);
    const qreal o = wideOffset();
    p.setPen(widePen());
    p.setBrush(Qt::NoBrush);
    p.drawPath(path.translated(o, o));
}

void PainterCanvas::drawPolygon(std::span<const QPoint> points)
{
    if (points.empty())
        return;
    if (s.brushStyle != bsClear) {
        // A pixel is inside when its top-left corner is: left and top edges
        // fill, right and bottom edges do not.
        QPolygonF fill;
        fill.reserve(qsizetype(points.size()));
        for (const QPoint &pt : points)
            fill << QPointF(pt) + QPointF(31.0 / 64.0, 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(brush());
        p.drawPolygon(fill, Qt::OddEvenFill);
    }
    if (thinPen() && !rasterEngine()) {
        // One closed outline through the pixel centres on a vector device.
        QPolygonF outline;
        outline.reserve(qsizetype(points.size()));
        for (const QPoint &pt : points)
            outline << QPointF(pt) + QPointF(0.5, 0.5);
        p.setPen(thinVectorPen(Qt::SquareCap));
        p.setBrush(Qt::NoBrush);
        if (points.size() == 1)
            p.drawPoint(outline.first());
        else
            p.drawPolygon(outline);
        return;
    }
    if (thinPen()) {
        // Every edge's pixels in one call, as many as edge by edge.
        m_pixels.clear();
        for (size_t i = 0; i < points.size(); ++i)
            appendThinLinePixels(m_pixels, points[i], points[(i + 1) % points.size()]);
        if (points.size() == 1)
            appendThinLinePixels(m_pixels, points[0], points[0] + QPoint(1, 0));
        plotPixels(m_pixels);
        return;
    }
    const QPointF o(wideOffset(), wideOffset());
    QPolygonF outline;
    outline.reserve(qsizetype(points.size()));
    for (const QPoint &pt : points)
        outline << QPointF(pt) + o;
    p.setPen(widePen());
    p.setBrush(Qt::NoBrush);
    if (points.size() == 1)
        p.drawPoint(outline.first());
    else
        p.drawPolygon(outline);
}

bool PainterCanvas::drawsPixels() const
{
    switch (p.device()->devType()) {
    case QInternal::Image:
    case QInternal::Pixmap:
    case QInternal::Widget: return true;
    default: return false;
    }
}

const QImage *PainterCanvas::pictureTarget(const QColor &color) const
{
    // A picture blends like the fill it stands for when it is blitted
    // unscaled at whole pixels, opaque, over an image, inside one rectangle.
    QPaintEngine *engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    const QTransform &t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return nullptr;
    if (color.alpha() != 255 || p.opacity() != 1.0 || p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    if (engine->systemClip().rectCount() > 1 || p.clipRegion().rectCount() != 1)
        return nullptr;
    return static_cast<const QImage *>(engine->paintDevice());
}

bool PainterCanvas::drawLargeRun(ShapedText &text, qsizetype run, QPoint baseline, QImage::Format format)
{
    // pictureTarget() saw to a translation by whole pixels.
    const QTransform &t = p.deviceTransform();
    const QPoint origin = baseline + QPoint(int(t.dx()), int(t.dy()));
    TextCache &cache = *s.textCache;
    const GlyphPlace place{.clip = p.hasClipping() ? t.mapRect(p.clipBoundingRect()).toAlignedRect().translated(-origin)
                                                   : QRect(),
                           .format = format,
                           .color = p.pen().color().rgba(),
                           .hints = p.renderHints()};
    GlyphPicture &picture = cache.picture(text, run, place);
    if (picture.state == GlyphPicture::New) {
        const QGlyphRun &glyphs = text.runs[run];
        QRect area = outlineBounds(glyphs).toAlignedRect().adjusted(-2, -2, 2, 2);
        if (!place.clip.isNull())
            area &= place.clip;
        QImage image;
        if (!area.isEmpty() && cache.blendsAlike(glyphs, place))
            image = pictureImage(area.size());
        if (image.isNull()) {
            picture.state = GlyphPicture::Filled;
            return false;
        }
        image.fill(Qt::transparent);
        {
            QPainter q(&image);
            q.setRenderHints(q.renderHints() & ~place.hints, false);
            q.setRenderHints(place.hints);
            q.translate(-area.left(), -area.top());
            if (!place.clip.isNull())
                q.setClipRect(place.clip);
            q.setPen(p.pen().color());
            cache.settleOutlines(glyphs);
            q.drawGlyphRun(QPointF(0, 0), glyphs);
        }
        cache.keep(picture, image, area.topLeft());
    }
    if (picture.state != GlyphPicture::Kept)
        return false;
    p.drawImage(baseline + picture.offset, picture.image);
    return true;
}

void PainterCanvas::drawText(const QString &text, const TRect &box)
{
    if (text.isEmpty() || box.Right <= box.Left || box.Bottom <= box.Top)
        return;
    const int pixels = qRound(s.fontSize * p.device()->logicalDpiY() / 72.0);
    if (pixels <= 0)
        return;
    TextCache &cache = *s.textCache;
    SizedFont &font = cache.sized(pixels, p);
    ShapedText &shaped = cache.shaped(font, text, p);
    const int x = int(floorDiv(qint64(box.Left) + box.Right - shaped.advance, 2));
    const QRect clip(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top);

    // A vector device draws the text unclipped when its cell lies inside the
    // box: a clip per numeral is most of a page's bytes.
    const bool pixelDevice = drawsPixels();
    const bool clipped = pixelDevice || !clip.contains(QRect(x, box.Top, shaped.advance, font.height));
    // Without a clip of the caller's, the box's own is simply dropped after.
    const bool callerClip = clipped && p.hasClipping();
    if (callerClip)
        p.save();
    if (clipped)
        p.setClipRect(clip, callerClip ? Qt::IntersectClip : Qt::ReplaceClip);
    if (s.brushStyle == bsSolid)
        p.fillRect(QRect(x, box.Top, shaped.advance, font.height), resolveColor(s.brushColor));
    const QColor color = resolveColor(s.fontColor);
    p.setPen(color);
    const QPoint baseline(x, box.Top + font.ascent);
    if (pixelDevice) {
        const QImage *target = pixels >= LargeGlyphPixels ? pictureTarget(color) : nullptr;
        // Qt fills glyphs this large on the device as outlines.
        const bool outlines
            = qreal(pixels) * pixels * qAbs(p.deviceTransform().determinant()) >= LargeGlyphPixels * LargeGlyphPixels;
        for (qsizetype i = 0; i < shaped.runs.size(); ++i) {
            if (outlines)
                cache.settleOutlines(shaped.runs[i]);
            else
                cache.outlinesSettled = false;
            if (!target || !drawLargeRun(shaped, i, baseline, target->format()))
                p.drawGlyphRun(baseline, shaped.runs[i]);
        }
    } else {
        // Vector devices (SVG, PDF, printers) keep the numerals as text.
        p.setFont(font.font);
        p.drawText(baseline, text);
    }
    if (callerClip)
        p.restore();
    else if (clipped)
        p.setClipping(false);
}

} // namespace pv
