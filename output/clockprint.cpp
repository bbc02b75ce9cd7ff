// SPDX-License-Identifier: GPL-3.0-or-later
#include "clockprint.h"

#include "clockpicture.h"
#include "face.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace pv {

namespace {
// Room kept free round the face on paper, as a share of the printable area's
// shorter side.
constexpr double PrintMargin = 0.05;
} // namespace

bool paintClockPage(Face &face, QPagedPaintDevice &device)
{
    if (face.model.size().isEmpty())
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter's origin is the printable area's corner.
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const double margin = PrintMargin * std::min(area.width(), area.height());
    paintFaceInto(face, painter, QRectF(QPointF(), QSizeF(area.size())).adjusted(margin, margin, -margin, -margin));
    return painter.end();
}

} // namespace pv
