// Painting a clock through QPainter: the one way the window, the renderer,
// the tests and the benchmark draw it.
#pragma once

#include <QImage>

class QPainter;
class QSize;

namespace pv {

class TWClock;

/// One paint pass of `clock` onto `painter`: the clock's rectangle filled
/// with its colour, then the dial from the pen, brush and font the last
/// pass left.
void paintClock(TWClock &clock, QPainter &painter);

/// An image to paint a clock into, at 96 pixels per inch (font sizes in
/// points turn into the same pixels as on a 96 dpi screen).
QImage clockImage(const QSize &size);

} // namespace pv
