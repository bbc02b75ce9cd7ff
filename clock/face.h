// SPDX-License-Identifier: GPL-3.0-or-later
// A paint pass of a face, and a face drawn away from any window.
//
// paintFace() draws the layers in order (board: sectors, rim, ticks; what
// the host lays over the board; numerals; hand set 2; hand set 1; the
// centre cap) from the published fields and the geometry of the pass, onto
// any canvas. The QPainter form fills the face's rectangle with its
// background first and draws through a PainterCanvas.
//
// Face is what a picture, a worksheet, the renderer, the icons and the
// benchmarks draw: a model with the font, the inset and the pen, brush and
// font carried from one pass to the next. TWClock owns one too and paints it
// at the widget's size.
//
// A pass onto a raster device draws in two layers: the static layers
// (background, board and, unless the host draws over the board, the
// numerals) come from a picture made once per size, look and device (when
// the hands first move there: until then every pass draws everything, as
// a window being resized or a picture drawn once needs no second image)
// and kept in the model, which drops it in every setter that changes the
// look;
// the live layers (what the host lays over the board, the numerals under
// it, both hand sets and the cap) are drawn over it on every pass. The
// pixels are those of a whole pass: the static layers draw the same way
// into the picture as onto the device, and the pen, brush and font carry
// on as after them. Other devices (vector pictures, printers, the
// recording canvas) get the whole pass.
#pragma once

#include "canvas.h"
#include "dialtime.h"
#include "facemodel.h"

#include <QFont>
#include <QImage>
#include <QPolygon>
#include <QRect>
#include <QRegion>

#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace pv {

/// Something a host draws on the face between the board and the numerals,
/// so that numerals and hands stay on top of it; it must leave the
/// canvas's pen, brush and font as it found them.
using OverBoard = std::function<void(Canvas &, const FaceGeometry &)>;

/// One whole pass onto any canvas; the background is the caller's. The even
/// assist numerals take `background`.
void paintFace(Canvas &canvas, const Fields &f, const FaceGeometry &g, TColor background,
               const OverBoard &overBoard = {});

/// The static layers of a face drawn over its background, and what they
/// were drawn for besides the look: the size, the device's resolution,
/// pixel format and pixels per inch, the background, the inset, the
/// typeface and whether the numerals are in it. The image is null until
/// a pass for these finds the hands moved from where the first drew them,
/// or until it is made ahead (Face::makeStaticPicture).
struct StaticLayer
{
    QImage image;
    DialTime time1;
    DialTime time2;
    QSize size;
    qreal devicePixelRatio = 1;
    int dpiX = 0;
    int dpiY = 0;
    QImage::Format format = QImage::Format_Invalid;
    QRgb background = 0;
    int inset = 0;
    QFont font;
    bool numerals = false;
};

/// The raster device a pass is expected to draw onto: what a picture of
/// the static layers is drawn for besides the face itself.
struct RasterTarget
{
    QSize size;
    qreal devicePixelRatio = 1;
    QImage::Format format = QImage::Format_Invalid;
    int dpiX = 0;
    int dpiY = 0;
};

/// A shape a live layer draws: its points (a box's corners for an
/// ellipse), the pen's width, and a rectangle round its ink.
struct LiveShape
{
    QPolygon points;
    int penWidth = 1;
    QRect box;
    friend bool operator==(const LiveShape &, const LiveShape &) = default;
};

struct Face
{
    FaceModel model;
    /// Room kept clear round the dial and its minute numerals, in pixels on
    /// every side.
    int inset = 0;
    /// Supplies the typeface of the numerals; only its size is ever changed.
    QFont font;
    /// The pen, brush and font the last pass left, which the next starts from.
    CanvasState state;
    OverBoard overBoard;

    /// The geometry of a pass at the model's size.
    FaceGeometry geometry() const { return model.geometry(model.size(), inset); }
    /// One pass at `size` onto `painter`: the rectangle from the origin filled
    /// with `background`, then the face. Writes the pass's diameter into the
    /// model, as every pass does. Returns the geometry of the pass.
    FaceGeometry paint(QPainter &painter, QSize size, TColor background);
    /// The same onto any canvas, without the background.
    FaceGeometry paint(Canvas &canvas, QSize size, TColor background);
    /// At the model's size, on the model's colour.
    void paint(QPainter &painter) { paint(painter, model.size(), model.Color()); }
    void paint(Canvas &canvas) { paint(canvas, model.size(), model.Color()); }
    /// Each shape the live layers (hand sets, cap) of a pass at `size`
    /// draw, in drawing order, with a rectangle round its ink; nothing
    /// when they may draw anywhere (the host draws over the board).
    std::optional<QList<LiveShape>> liveShapes(QSize size) const;
    /// What a change of the time repaints, from the live shapes before and
    /// after it: one rectangle round the old and new places of the shapes
    /// that moved (the shapes over and under them are drawn again there);
    /// the whole face when either is unknown. One rectangle, because
    /// Qt's raster engine blits and fills through a clip of one rectangle
    /// several times faster than through a region of a few.
    static QRect changedRect(const std::optional<QList<LiveShape>> &before,
                             const std::optional<QList<LiveShape>> &after, QSize size);
    /// Draws the static layers into their picture now, ahead of the first
    /// move of the hands, for the size, look and device of the last pass
    /// onto a raster device when it noted them and no picture is kept yet
    /// (`background` as that pass had it). True when a picture was made; the
    /// passes that blit it give the same pixels as a whole pass.
    bool makeStaticPicture(TColor background);
    /// The picture of the static layers for a pass onto `target` on
    /// `background` with the pen, brush and font the face holds now, as the
    /// pass that makes it would draw it, kept in the model; null when there
    /// is no dial or no memory for it. Another thread may draw it on a copy
    /// of a face that no other thread uses, its text cache dropped: the
    /// fonts it loads are that thread's.
    std::shared_ptr<const StaticLayer> staticPictureFor(const RasterTarget &target, TColor background);
    /// Whether the host draws over the board, so that the live layers
    /// reach beyond the hands.
    bool drawsOverBoard() const { return bool(overBoard); }
    /// What a first pass onto `target` on `back` notes: the device, the
    /// background, this face's inset, typeface and layers, and where the
    /// hands are.
    StaticLayer noted(const RasterTarget &target, const QColor &back) const;
    /// The static layers noted as `layer` into a picture of their own,
    /// kept in the model; null when there is no memory for one. With
    /// `mappedAtOnce`, the picture's pages are mapped in by one call.
    const StaticLayer *drawStaticPicture(const StaticLayer &layer, const FaceGeometry &g, const QColor &back,
                                         TColor background, bool mappedAtOnce = false);
    /// Every layer, over the background, onto `painter`.
    void wholePass(QPainter &painter, QSize size, const QColor &back, TColor background, const FaceGeometry &g);
    /// Sizes the face as a window sizes its clock: the resize rule runs as
    /// when the clock first shows, then the height is set and the rule runs
    /// again if that changed the size.
    void setHeightAsOnScreen(int height);
};

} // namespace pv
