// SPDX-License-Identifier: GPL-3.0-or-later
#include "face.h"

#include "layers.h"
#include "paintercanvas.h"

#include <QPainter>

namespace pv {

void paintFace(Canvas &canvas, const Fields &f, const FaceGeometry &g, TColor background, const OverBoard &overBoard)
{
    if (g.diameter <= 0)
        return; // no room for a dial: the background alone
    if (f.TypeShowBoard == sbShow)
        paintBoard(canvas, g, f);
    if (overBoard)
        overBoard(canvas, g);
    if (f.TypeShowBoard == sbShow)
        paintNumerals(canvas, g, f, background);
    if (f.TypeHands2Show == h2sShow)
        paintHandSet(canvas, g, f, HandSet::Two);
    paintHandSet(canvas, g, f, HandSet::One);
    paintCap(canvas, g, f);
}

FaceGeometry Face::paint(QPainter &painter, QSize size, TColor background)
{
    painter.fillRect(QRect(QPoint(), size), resolveColor(background));
    PainterCanvas canvas(painter, state, font);
    return paint(canvas, size, background);
}

FaceGeometry Face::paint(Canvas &canvas, QSize size, TColor background)
{
    const FaceGeometry g = model.measure(size, inset);
    paintFace(canvas, model.fields(), g, background, overBoard);
    return g;
}

void Face::setHeightAsOnScreen(int height)
{
    model.resizeOnScreen(inset);
    if (model.setHeight(height))
        model.resizeOnScreen(inset);
}

} // namespace pv
