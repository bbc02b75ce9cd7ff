// SPDX-License-Identifier: GPL-3.0-or-later
// A clock on paper, through the platform's printing (which needs widgets).
#pragma once

class QPrinter;

namespace pv {

struct Face;

/// The face on one page of `printer`, as paintFaceInto places it in the
/// printable area less a margin. Sets the printer to 96 dots per inch (it prints vectors,
/// so nothing is lost). False when the printer cannot start.
bool printClock(Face &face, QPrinter &printer);

} // namespace pv
