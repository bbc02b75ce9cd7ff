// SPDX-License-Identifier: GPL-3.0-or-later
// The layers of a paint pass, drawn in this order over the background:
// board (sectors, rim, ticks), numerals, hand set 2, hand set 1, centre cap.
//
// Each layer reads the geometry of the pass and the published fields, and
// draws through the canvas; the pen, brush and font it leaves behind are
// where the next layer starts.
#pragma once

#include "canvas.h"
#include "clockfields.h"
#include "facegeometry.h"
#include "types.h"

namespace pv {

/// The coloured sectors, and the hour assist numerals that read against
/// them, need every hour numeral, the divided colour and the hour ticks.
bool sectorsShown(const Fields &f);

/// Sectors, rim and ticks (board.cpp).
void paintBoard(Canvas &canvas, const FaceGeometry &g, const Fields &f);
/// Hour assist, hour and minute numerals (numerals.cpp). The even assist
/// numerals take the control's background colour.
void paintNumerals(Canvas &canvas, const FaceGeometry &g, const Fields &f, TColor background);
/// The hands of one set (hands.cpp): hand set 2 draws its hour and minute
/// hands whatever the show switches say, hand set 1 as they say; both draw
/// their second hand while second hands show.
void paintHandSet(Canvas &canvas, const FaceGeometry &g, const Fields &f, HandSet set);
/// The cap over the hands' pivot (hands.cpp).
void paintCap(Canvas &canvas, const FaceGeometry &g, const Fields &f);

} // namespace pv
