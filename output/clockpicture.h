// SPDX-License-Identifier: GPL-3.0-or-later
// A clock as a picture (PNG, SVG or PDF) and on paper: what the renderer and
// the main window share. Each draws one paint pass through the clock's paint().
#pragma once

#include <QImage>
#include <QString>

#include <optional>

class QIODevice;
class QPainter;
class QPrinter;
class QRectF;

namespace pv {

class TWClock;

enum class PictureFormat { Png, Svg, Pdf };

/// The format a file name's suffix names (.png, .svg, .pdf, in any case).
std::optional<PictureFormat> pictureFormatOf(const QString &fileName);

/// One paint pass at the clock's size, 96 pixels per inch.
QImage clockPicture(TWClock &clock);

/// One paint pass as an SVG picture of the clock's size (numerals as text)
/// or as a one-page PDF whose page is the clock's size at 96 pixels per
/// inch. False when the device cannot be written or the clock has no area.
bool writeClockSvg(TWClock &clock, QIODevice &device);
bool writeClockPdf(TWClock &clock, QIODevice &device);

/// One paint pass in `format` (a PNG as clockPicture draws it).
bool writeClockPicture(TWClock &clock, PictureFormat format, QIODevice &device);

/// The square, in the clock's pixels and centred on the dial, that holds
/// the face as shown: the border line and every minute numeral's box.
QRectF shownFace(const TWClock &clock);

/// One paint pass scaled so that the shown face stands centred in `target`,
/// as large as fits; nothing is drawn outside it. The
/// numerals keep their proportion on a painter whose device has 96 dots per
/// inch, as the canvas sizes them by the device's resolution.
void paintFaceInto(TWClock &clock, QPainter &painter, const QRectF &target);

/// The face on one page of `printer`, as paintFaceInto places it in the
/// printable area less a margin. Sets the printer to 96 dots per inch (it prints vectors,
/// so nothing is lost). False when the printer cannot start.
bool printClock(TWClock &clock, QPrinter &printer);

} // namespace pv
