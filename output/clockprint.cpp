// SPDX-License-Identifier: GPL-3.0-or-later
#include "clockprint.h"

#include "clockpicture.h"
#include "face.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace pv {

namespace {
constexpr int PrintDpi = 96;
// Room kept free round the face on paper, as a share of the printable area's
// shorter side.
constexpr double PrintMargin = 0.05;
} // namespace

bool printClock(Face &face, QPrinter &printer)
{
    if (face.model.size().isEmpty())
        return false;
    printer.setResolution(PrintDpi);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is the printable area's corner.
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const double margin = PrintMargin * std::min(area.width(), area.height());
    paintFaceInto(face, painter, QRectF(QPointF(), QSizeF(area.size())).adjusted(margin, margin, -margin, -margin));
    return painter.end();
}

} // namespace pv
