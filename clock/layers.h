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

#include <QString>

namespace pv {

/// The coloured sectors, and the hour assist numerals that read against
/// them, need every hour numeral, the divided colour and the hour ticks.
bool sectorsShown(const Fields &f);

/// Sectors, rim and ticks (board.cpp).
void paintBoard(Canvas &canvas, const FaceGeometry &g, const Fields &f);
/// Hour assist, hour and minute numerals (numerals.cpp). The even assist
/// numerals take the control's background colour. Each numeral is laid out
/// into numeralRect and numeralText, which keep the last one after the pass.
void paintNumerals(Canvas &canvas, const FaceGeometry &g, const Fields &f, TColor background, TRect &numeralRect,
                   QString &numeralText);
/// The hands of time 2 and of time 1, and the cap over their pivot (hands.cpp).
void paintHandSet2(Canvas &canvas, const FaceGeometry &g, const Fields &f);
void paintHandSet1(Canvas &canvas, const FaceGeometry &g, const Fields &f);
void paintCap(Canvas &canvas, const FaceGeometry &g, const Fields &f);

} // namespace pv
