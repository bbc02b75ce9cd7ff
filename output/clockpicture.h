// SPDX-License-Identifier: GPL-3.0-or-later
// A clock as a picture (PNG, SVG or PDF): what the renderer and the main
// window share. Each draws one paint pass of a Face (a
// model, its size and look), never a widget.
#pragma once

#include <QImage>
#include <QString>

#include <optional>

class QIODevice;
class QPainter;
class QRectF;

namespace pv {

struct Face;

enum class PictureFormat { Png, Svg, Pdf };

/// The format a file name's suffix names (.png, .svg, .pdf, in any case).
std::optional<PictureFormat> pictureFormatOf(const QString &fileName);

/// One paint pass at the face's size, 96 pixels per inch.
QImage clockPicture(Face &face);

/// One paint pass as an SVG picture of the face's size (numerals as text)
/// or as a one-page PDF whose page is the face's size at 96 pixels per
/// inch. False when the device cannot be written or the face has no area;
/// also, for SVG, when the SVG module cannot be loaded (the reason then in
/// `error`).
bool writeClockSvg(Face &face, QIODevice &device, QString *error = nullptr);
bool writeClockPdf(Face &face, QIODevice &device);

/// One paint pass in `format` (a PNG as clockPicture draws it).
bool writeClockPicture(Face &face, PictureFormat format, QIODevice &device, QString *error = nullptr);

/// The square, in the face's pixels and centred on the dial, that holds
/// the face as shown: the border line and every minute numeral's box.
QRectF shownFace(const Face &face);

/// One paint pass scaled so that the shown face stands centred in `target`,
/// as large as fits; nothing is drawn outside it. The
/// numerals keep their proportion on a painter whose device has 96 dots per
/// inch, as the canvas sizes them by the device's resolution.
void paintFaceInto(Face &face, QPainter &painter, const QRectF &target);

} // namespace pv
