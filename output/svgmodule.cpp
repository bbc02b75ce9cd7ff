// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG module: Qt SVG's generator.
#include "svgpicture.h"

#include <QPainter>
#include <QSvgGenerator>

// Points an SVG generator at the request's device and has the paint callback draw on it through a
// local painter.
extern "C" Q_DECL_EXPORT bool parvolen_write_svg(const pv::SvgRequest &request)
{
    QSvgGenerator svg;
    svg.setOutputDevice(request.device);
    svg.setSize(request.size);
    svg.setViewBox(QRect(QPoint(), request.size));
    svg.setResolution(request.resolution);
    svg.setTitle(request.title);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    const bool painted = request.paint && request.paint(painter);
    // end() comes first, so it runs even when painting failed.
    return painter.end() && painted;
}
