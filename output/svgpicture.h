// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures as SVG. The SVG module (parvolen-svg, Qt SVG) is loaded the first
// time a picture is written as SVG, so a start does not load Qt SVG.
#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QIODevice;
class QPainter;

namespace pv {

struct SvgRequest
{
    QIODevice *device = nullptr;
    QSize size; ///< the picture's size and view box, in pixels
    int resolution = 96; ///< pixels per inch
    QString title;
    /// Paints the picture; false when it could not.
    std::function<bool(QPainter &)> paint;
};

/// Writes the request as an SVG picture; false when the device cannot be
/// written or the module cannot be loaded (the reason then in `error`).
bool writeSvg(const SvgRequest &request, QString *error = nullptr);

/// The module's one function.
using WriteSvg = bool (*)(const SvgRequest &);
inline constexpr char SvgModuleName[] = "parvolen-svg";
inline constexpr char WriteSvgSymbol[] = "parvolen_write_svg";

} // namespace pv
