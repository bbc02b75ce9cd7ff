// SPDX-License-Identifier: GPL-3.0-or-later
#include "clockpicture.h"

#include "paintercanvas.h"
#include "twclock.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <algorithm>

namespace pv {

namespace {
constexpr int PictureDpi = 96;
const QString PictureTitle = QStringLiteral("Parvolen");
// Room kept free round the face on paper, as a share of the printable area's
// shorter side.
constexpr double PrintMargin = 0.05;
} // namespace

std::optional<PictureFormat> pictureFormatOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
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

QImage clockPicture(TWClock &clock)
{
    QImage image = clockImage(clock.size());
    QPainter painter(&image);
    clock.paint(painter);
    return image;
}

bool writeClockSvg(TWClock &clock, QIODevice &device)
{
    if (clock.width() <= 0 || clock.height() <= 0)
        return false;
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(clock.size());
    svg.setViewBox(clock.rect());
    svg.setResolution(PictureDpi);
    svg.setTitle(PictureTitle);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    clock.paint(painter);
    return painter.end();
}

bool writeClockPdf(TWClock &clock, QIODevice &device)
{
    if (clock.width() <= 0 || clock.height() <= 0)
        return false;
    QPdfWriter pdf(&device);
    pdf.setTitle(PictureTitle);
    pdf.setCreator(PictureTitle);
    pdf.setResolution(PictureDpi);
    const QSizeF points = QSizeF(clock.size()) * 72.0 / PictureDpi;
    pdf.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    clock.paint(painter);
    return painter.end();
}

bool writeClockPicture(TWClock &clock, PictureFormat format, QIODevice &device)
{
    switch (format) {
    case PictureFormat::Png: return clock.width() > 0 && clock.height() > 0 && clockPicture(clock).save(&device, "PNG");
    case PictureFormat::Svg: return writeClockSvg(clock, device);
    case PictureFormat::Pdf: return writeClockPdf(clock, device);
    }
    return false;
}

QRectF shownFace(const TWClock &clock)
{
    const FaceGeometry g = clock.faceGeometry();
    if (g.diameter <= 0)
        return QRectF(clock.rect());
    // The border line and, where they are written, the minute numerals'
    // boxes, which stand outside the rim: each box reaches 5/6 + 25/24 of the
    // font size beyond it sideways and 5/6 + 2/3 above and below.
    double half = double(g.faceRadius) + clock.WidthBorderLine();
    const double size = clock.BoardFontSizeMinute();
    if (clock.TypeShowBoard() == sbShow && clock.TypeBoardCharacterMinute() != bcmNone && size > 0)
        half = std::max(half, double(g.faceRadius) + size * (5.0 / 6 + 25.0 / 24));
    return QRectF(double(g.cx) - half, double(g.cy) - half, 2 * half, 2 * half);
}

void paintFaceInto(TWClock &clock, QPainter &painter, const QRectF &target)
{
    const QRectF face = shownFace(clock);
    if (face.isEmpty() || target.isEmpty())
        return;
    const double scale = std::min(target.width() / face.width(), target.height() / face.height());
    painter.save();
    painter.translate(target.center());
    painter.scale(scale, scale);
    painter.translate(-face.center());
    painter.setClipRect(face, Qt::IntersectClip);
    // Beyond the control the window's background, as on screen.
    painter.fillRect(face, resolveColor(clock.Color()));
    clock.paint(painter);
    painter.restore();
}

bool printClock(TWClock &clock, QPrinter &printer)
{
    if (clock.width() <= 0 || clock.height() <= 0)
        return false;
    printer.setResolution(PictureDpi);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is the printable area's corner.
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const double margin = PrintMargin * std::min(area.width(), area.height());
    paintFaceInto(clock, painter, QRectF(QPointF(), QSizeF(area.size())).adjusted(margin, margin, -margin, -margin));
    return painter.end();
}

} // namespace pv
