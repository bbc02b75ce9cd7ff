/*
 * Paints a clock through QPainter, background first and dial over it, and makes images to paint it
 * into.
 */
#include "clockpainter.h"

#include "paintercanvas.h"
#include "twclock.h"

#include <QPainter>

namespace pv {

void paintClock(TWClock &clock, QPainter &painter)
{
    painter.fillRect(clock.rect(), resolveColor(clock.Color()));
    PainterCanvas canvas(painter, clock.canvasState(), clock.font());
    clock.Paint(canvas);
}

QImage clockImage(const QSize &size)
{
    // The pixels start uninitialised; paintClock's fill covers only the clock's own rectangle.
    QImage image(size, QImage::Format_RGB32);
    const int dotsPerMetre = 3780; // 96 pixels per inch
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

} // namespace pv
