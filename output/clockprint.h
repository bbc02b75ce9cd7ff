// SPDX-License-Identifier: GPL-3.0-or-later
// A clock on paper: the face on one page of a printer or a PDF.
#pragma once

class QPagedPaintDevice;

namespace pv {

struct Face;

/// The face on one page of `device`, as paintFaceInto places it in the
/// printable area less a margin, in the device's own dots (print at 96 dots
/// per inch for the window's line widths). False when the device cannot
/// start.
bool paintClockPage(Face &face, QPagedPaintDevice &device);

} // namespace pv
