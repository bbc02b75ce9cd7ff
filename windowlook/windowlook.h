// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's look, for everything that draws the window's clock: the
// window itself, pictures, worksheets, the renderer, the benchmark and the
// tests. One place says what the window's font, its white and its clock's
// stored values are.
#pragma once

#include "face.h"
#include "types.h"

#include <QFont>

namespace pv {

/// "ＭＳ Ｐゴシック" at 9 points, falling back to Japanese-capable
/// typefaces that Debian ships.
QFont windowFont();

/// Empty when `font`, with the fallbacks the platform finds for it, has
/// glyphs for the program's Japanese texts; otherwise one line that says so
/// and names the Debian package to install (fonts-ipafont-gothic). Written
/// in ASCII, so that it reads even without the font it asks for.
QString japaneseFontWarning(const QFont &font);

/// The window's background, which its clock takes for its own.
inline constexpr TColor WindowColor = clWhite;

/// The main window's clock as laid out: applied after construction, in this
/// order, through the ordinary setters of a TWClock or a FaceModel.
template <typename Clock>
void applyStoredClockValues(Clock &clock)
{
    clock.setWidth(530);
    clock.setHeight(530);
    clock.setBoardFontSizeHour(40);
    clock.setBoardFontSizeHourAssist(20);
    clock.setBoardFontSizeMinute(12);
    clock.setBoardFontColorHour(clRed);
    clock.setBoardDividedColor(clGrayText);
    clock.setHand1HourBorderColor(clBlack);
    clock.setHand2HourBorderColor(clBlack);
    clock.setHand2MinuteBorderColor(clBlack);
    clock.setWidthBorderLine(3);
    clock.setWidthScale1Minutes(3);
    clock.setWidthScale5Minutes(6);
    clock.setWidthScaleNoon(15);
    clock.setWidthHand1Hour(25);
    clock.setWidthHand1Minute(15);
    clock.setWidthHand1Second(3);
    clock.setWidthHand2Hour(29);
    clock.setWidthHand2Minute(19);
    clock.setWidthHand2Second(3);
    clock.setDiameter(494);
}

/// The main window's clock away from the window: the stored values, the
/// window's white behind it, hints on, the window's font.
Face windowFace();

/// A new clock's face away from any window, in the application's font.
Face newFace();

} // namespace pv
