// SPDX-License-Identifier: GPL-3.0-or-later
#include "clockpicture.h"

#include "face.h"
#include "paintercanvas.h"
#include "svgpicture.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace pv {

namespace {
// Turns one paint pass of a Face into a PNG, SVG or PDF, or scales it onto a caller's painter. A
// file name's suffix gives the format, by which writeClockPicture picks the writer. shownFace
// measures the square the dial takes up, and paintFaceInto fits that square into a target.
constexpr int PictureDpi = 96;
const QString PictureTitle = QStringLiteral("Parvolen");
} // namespace

std::optional<PictureFormat> pictureFormatOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A slash after the last dot means the dot is in a folder's name: "a.b/clock" has no suffix.
    if (dot < 0 || fileName.indexOf(QLatin1Char('/'), dot) >= 0)
        return std::nullopt;
    const QString suffix = fileName.mid(dot + 1).toLower();
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return PictureFormat::Pdf;
    return std::nullopt;
}

QImage clockPicture(Face &face)
{
    QImage image = clockImage(face.model.size());
    QPainter painter(&image);
    face.paint(painter);
    return image;
}

bool writeClockSvg(Face &face, QIODevice &device, QString *error)
{
    if (face.model.size().isEmpty())
        return false;
    return writeSvg({.device = &device,
                     .size = face.model.size(),
                     .resolution = PictureDpi,
                     .title = PictureTitle,
                     .paint =
                         [&face](QPainter &painter) {
                             face.paint(painter);
                             return true;
                         }},
                    error);
}

bool writeClockPdf(Face &face, QIODevice &device)
{
    if (face.model.size().isEmpty())
        return false;
    QPdfWriter pdf(&device);
    pdf.setTitle(PictureTitle);
    pdf.setCreator(PictureTitle);
    pdf.setResolution(PictureDpi);
    // Pixels at 96 per inch become points at 72: a side of 480 gives 360 points, which the
    // resolution set above makes 480 dots again.
    const QSizeF points = QSizeF(face.model.size()) * 72.0 / PictureDpi;
    pdf.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    face.paint(painter);
    return painter.end();
}

bool writeClockPicture(Face &face, PictureFormat format, QIODevice &device, QString *error)
{
    switch (format) {
    // The size is tested first, as an image without area can be neither painted nor saved.
    case PictureFormat::Png: return !face.model.size().isEmpty() && clockPicture(face).save(&device, "PNG");
    case PictureFormat::Svg: return writeClockSvg(face, device, error);
    case PictureFormat::Pdf: return writeClockPdf(face, device);
    }
    return false;
}

QRectF shownFace(const Face &face)
{
    const FaceGeometry g = face.geometry();
    // Without a dial to measure, the whole control counts as the face.
    if (g.diameter <= 0)
        return QRectF(QRect(QPoint(), face.model.size()));
    // The border line and, where they are written, the minute numerals'
    // boxes, which stand outside the rim: each box reaches 5/6 + 25/24 of the
    // font size beyond it sideways and 5/6 + 2/3 above and below.
    double half = double(g.faceRadius) + face.model.WidthBorderLine();
    const double size = face.model.BoardFontSizeMinute();
    // The sideways reach, the larger one, is used on all four sides to keep the square. At font
    // size 12 it is 12 * 1.875 = 22.5, so a radius of 100 gives a half side of at least 122.5.
    if (face.model.TypeShowBoard() == sbShow && face.model.TypeBoardCharacterMinute() != bcmNone && size > 0)
        half = std::max(half, double(g.faceRadius) + size * (5.0 / 6 + 25.0 / 24));
    return QRectF(double(g.cx) - half, double(g.cy) - half, 2 * half, 2 * half);
}

void paintFaceInto(Face &face, QPainter &painter, const QRectF &target)
{
    const QRectF shown = shownFace(face);
    if (shown.isEmpty() || target.isEmpty())
        return;
    // The smaller ratio fits both ways: a 200 square in a 400 by 300 target is scaled by 1.5,
    // leaving 50 free left and right.
    const double scale = std::min(target.width() / shown.width(), target.height() / shown.height());
    painter.save();
    // Points pass through these steps last to first: the face's centre goes to the origin, is
    // scaled there, then lands on the target's centre.
    painter.translate(target.center());
    painter.scale(scale, scale);
    painter.translate(-shown.center());
    // Given in face pixels, so it must follow the transform; intersecting keeps a clip the caller
    // has set.
    painter.setClipRect(shown, Qt::IntersectClip);
    // Beyond the control the window's background, as on screen.
    painter.fillRect(shown, resolveColor(face.model.Color()));
    face.paint(painter);
    painter.restore();
}

} // namespace pv
