// SPDX-License-Identifier: GPL-3.0-or-later
#include "face.h"

#include "layers.h"
#include "paintercanvas.h"
#include "textcache.h"

#include <QPaintEngine>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace pv {

namespace {

// The static layers: the board and, when nothing is laid over the board,
// the numerals.
void paintStaticLayers(Canvas &canvas, const Fields &f, const FaceGeometry &g, TColor background, bool numerals)
{
    if (f.TypeShowBoard != sbShow)
        return;
    paintBoard(canvas, g, f);
    if (numerals)
        paintNumerals(canvas, g, f, background);
}

// The live layers over them, in the order of a whole pass.
void paintLiveLayers(Canvas &canvas, const Fields &f, const FaceGeometry &g, TColor background,
                     const OverBoard &overBoard)
{
    if (overBoard) {
        overBoard(canvas, g);
        if (f.TypeShowBoard == sbShow)
            paintNumerals(canvas, g, f, background);
    }
    if (f.TypeHands2Show == h2sShow)
        paintHandSet(canvas, g, f, HandSet::Two);
    paintHandSet(canvas, g, f, HandSet::One);
    paintCap(canvas, g, f);
}

// Draws nothing: the static layers run through it so that the pen, brush,
// font and pen position go on exactly as after drawing them.
class StateCanvas final : public Canvas
{
public:
    using Canvas::Canvas;

protected:
    void drawEllipse(int, int, int, int) override {}
    void drawPie(int, int, int, int, int, int, int, int) override {}
    void drawPolygon(std::span<const QPoint>) override {}
    void drawLine(QPoint, QPoint) override {}
    void drawText(const QString &, const TRect &) override {}
};

// Collects every shape drawn, in drawing order: its points and a
// rectangle round it wide enough for the pen's ink on either side of the
// path and the rounding of its ends.
class BoundsCanvas final : public Canvas
{
public:
    using Canvas::Canvas;
    QList<LiveShape> shapes;
    bool whole = false;

protected:
    void drawEllipse(int x1, int y1, int x2, int y2) override { add({QPoint(x1, y1), QPoint(x2, y2)}); }
    void drawPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override
    {
        add({QPoint(x1, y1), QPoint(x2, y2), QPoint(x3, y3), QPoint(x4, y4)});
    }
    void drawPolygon(std::span<const QPoint> points) override
    {
        if (!points.empty())
            add(QPolygon(QList<QPoint>(points.begin(), points.end())));
    }
    void drawLine(QPoint from, QPoint to) override { add({from, to}); }
    // Text is not clipped to its box on every device: the whole face.
    void drawText(const QString &, const TRect &) override { whole = true; }

private:
    void add(const QPolygon &points)
    {
        const int margin = std::max(penWidth(), 1) + 2;
        QRect box = points.boundingRect();
        shapes << LiveShape{points, penWidth(), box.adjusted(-margin, -margin, margin, margin)};
    }
};

// The image a raster painter draws into, when a picture of the static
// layers blitted onto it lands pixel for pixel: Qt's raster engine over an
// image (a widget's backing store included) as large as the pass, the
// painter scaled by the device pixel ratio alone and moved by whole pixels,
// opaque, drawing over.
const QImage *layeredTarget(QPainter &painter, QSize size)
{
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    const auto *image = static_cast<const QImage *>(engine->paintDevice());
    const QPaintDevice *device = painter.device();
    if (!device || device->width() != size.width() || device->height() != size.height())
        return nullptr;
    const qreal dpr = image->devicePixelRatio();
    if (dpr != std::floor(dpr))
        return nullptr; // a picture scaled by a fraction would be resampled
    const QTransform &t = painter.deviceTransform();
    if (t.m11() != dpr || t.m22() != dpr || t.m12() != 0 || t.m21() != 0 || t.m13() != 0 || t.m23() != 0
        || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return nullptr;
    if (painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    return image;
}

} // namespace

void paintFace(Canvas &canvas, const Fields &f, const FaceGeometry &g, TColor background, const OverBoard &overBoard)
{
    if (g.diameter <= 0)
        return; // no room for a dial: the background alone
    paintStaticLayers(canvas, f, g, background, !overBoard);
    paintLiveLayers(canvas, f, g, background, overBoard);
}

FaceGeometry Face::paint(QPainter &painter, QSize size, TColor background)
{
    const QColor back = resolveColor(background);
    const QImage *target = layeredTarget(painter, size);
    const FaceGeometry g = model.measure(size, inset);
    if (!target || g.diameter <= 0) {
        wholePass(painter, size, back, background, g);
        return g;
    }

    const QPaintDevice *device = painter.device();
    const bool numerals = !overBoard;
    const StaticLayer *layer = model.staticLayer().get();
    const bool drawnFor = layer && layer->size == size && layer->devicePixelRatio == target->devicePixelRatio()
        && layer->format == target->format() && layer->dpiX == device->logicalDpiX()
        && layer->dpiY == device->logicalDpiY() && layer->background == back.rgba() && layer->inset == inset
        && layer->numerals == numerals && layer->font == font;
    const DialTime time1 = model.time(HandSet::One);
    const DialTime time2 = model.time(HandSet::Two);
    if (drawnFor && layer->image.isNull() && layer->time1 == time1 && layer->time2 == time2) {
        wholePass(painter, size, back, background, g);
        return g;
    }
    if (!drawnFor) {
        // The first pass at a size, look and device draws everything and
        // only notes what it drew for and where the hands were: a window
        // being resized gets a new size every frame, and a picture drawn
        // once needs no second image.
        model.keepStaticLayer(std::make_shared<StaticLayer>(noted(
            {size, target->devicePixelRatio(), target->format(), device->logicalDpiX(), device->logicalDpiY()}, back)));
        wholePass(painter, size, back, background, g);
        return g;
    }
    if (layer->image.isNull()) {
        // The hands have moved: the static layers into a picture of their
        // own, for this pass and the next.
        layer = drawStaticPicture(*layer, g, back, background);
        if (!layer) { // no memory for a second picture: the whole pass
            wholePass(painter, size, back, background, g);
            return g;
        }
    }

    painter.drawImage(QPoint(0, 0), layer->image);
    {
        StateCanvas after(state);
        paintStaticLayers(after, model.fields(), g, background, numerals);
    }
    PainterCanvas canvas(painter, state, font);
    paintLiveLayers(canvas, model.fields(), g, background, overBoard);
    return g;
}

StaticLayer Face::noted(const RasterTarget &target, const QColor &back) const
{
    StaticLayer seen;
    seen.time1 = model.time(HandSet::One);
    seen.time2 = model.time(HandSet::Two);
    seen.size = target.size;
    seen.devicePixelRatio = target.devicePixelRatio;
    seen.format = target.format;
    seen.dpiX = target.dpiX;
    seen.dpiY = target.dpiY;
    seen.background = back.rgba();
    seen.inset = inset;
    seen.font = font;
    seen.numerals = !overBoard;
    return seen;
}

std::shared_ptr<const StaticLayer> Face::staticPictureFor(const RasterTarget &target, TColor background)
{
    const FaceGeometry g = model.geometry(target.size, inset);
    if (g.diameter <= 0)
        return nullptr;
    const QColor back = resolveColor(background);
    // Drawn ahead of a window's first paint, this is the process's first
    // image this large: its pages are mapped in by one call, not faulted in
    // one at a time as the fill reaches them. Later pictures take the heap's
    // blocks, which by then are there to reuse.
    if (!drawStaticPicture(noted(target, back), g, back, background, true))
        return nullptr;
    return model.staticLayer();
}

const StaticLayer *Face::drawStaticPicture(const StaticLayer &layer, const FaceGeometry &g, const QColor &back,
                                           TColor background, bool mappedAtOnce)
{
    auto made = std::make_shared<StaticLayer>(layer);
    const QSize size = layer.size;
    const QSize pixels(qCeil(size.width() * made->devicePixelRatio), qCeil(size.height() * made->devicePixelRatio));
    if (mappedAtOnce)
        made->image = pictureImage(pixels, made->format);
    if (made->image.isNull())
        made->image = QImage(pixels, made->format);
    if (made->image.isNull())
        return nullptr;
    made->image.setDevicePixelRatio(made->devicePixelRatio);
    made->image.setDotsPerMeterX(qRound(made->dpiX / 0.0254));
    made->image.setDotsPerMeterY(qRound(made->dpiY / 0.0254));
    // Drawn from a copy of the pen, brush and font the last pass left: the
    // next pass's own run on from them as after the static layers.
    CanvasState drawing = state;
    QPainter into(&made->image);
    into.fillRect(QRect(QPoint(), size), back);
    PainterCanvas canvas(into, drawing, font);
    paintStaticLayers(canvas, model.fields(), g, background, layer.numerals);
    into.end();
    state.textCache = drawing.textCache;
    const StaticLayer *kept = made.get();
    model.keepStaticLayer(std::move(made));
    return kept;
}

bool Face::makeStaticPicture(TColor background)
{
    const StaticLayer *layer = model.staticLayer().get();
    const QColor back = resolveColor(background);
    if (!layer || !layer->image.isNull() || back.rgba() != layer->background || layer->numerals != !overBoard
        || layer->inset != inset || layer->font != font)
        return false;
    const FaceGeometry g = model.geometry(layer->size, inset);
    if (g.diameter <= 0)
        return false;
    return drawStaticPicture(*layer, g, back, background) != nullptr;
}

void Face::wholePass(QPainter &painter, QSize size, const QColor &back, TColor background, const FaceGeometry &g)
{
    painter.fillRect(QRect(QPoint(), size), back);
    PainterCanvas canvas(painter, state, font);
    paintFace(canvas, model.fields(), g, background, overBoard);
}

FaceGeometry Face::paint(Canvas &canvas, QSize size, TColor background)
{
    const FaceGeometry g = model.measure(size, inset);
    paintFace(canvas, model.fields(), g, background, overBoard);
    return g;
}

std::optional<QList<LiveShape>> Face::liveShapes(QSize size) const
{
    const FaceGeometry g = model.geometry(size, inset);
    if (g.diameter <= 0)
        return QList<LiveShape>();
    // The host's band and the numerals over it may go anywhere.
    if (overBoard)
        return std::nullopt;
    CanvasState scratch = state;
    scratch.textCache.reset();
    BoundsCanvas bounds(scratch);
    paintLiveLayers(bounds, model.fields(), g, model.Color(), {});
    if (bounds.whole)
        return std::nullopt;
    return bounds.shapes;
}

QRect Face::changedRect(const std::optional<QList<LiveShape>> &before, const std::optional<QList<LiveShape>> &after,
                        QSize size)
{
    const QRect face(QPoint(), size);
    if (!before || !after)
        return face;
    QRect changed;
    if (before->size() != after->size()) {
        for (const LiveShape &shape : *before + *after)
            changed |= shape.box;
    } else {
        for (qsizetype i = 0; i < before->size(); ++i) {
            if ((*before)[i] != (*after)[i])
                changed |= (*before)[i].box | (*after)[i].box;
        }
    }
    return changed & face;
}

void Face::setHeightAsOnScreen(int height)
{
    model.resizeOnScreen(inset);
    if (model.setHeight(height))
        model.resizeOnScreen(inset);
}

} // namespace pv
