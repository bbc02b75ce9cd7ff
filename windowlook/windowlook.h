// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's look, for everything that draws the window's clock: the
// window itself, pictures, worksheets, the renderer, the benchmark and the
// tests. One place says what the window's font, its white and its clock's
// stored values are.
#pragma once

#include "types.h"

#include <QFont>
#include <QWidget>

namespace pv {

class TWClock;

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
/// order, through the ordinary setters.
void applyStoredClockValues(TWClock &clock);

/// Sizes a clock kept off screen as the window sizes its clock on screen:
/// the resize rule runs as when the clock first shows, then the height is
/// set and the rule runs again if that changed the size.
void setClockHeightOffScreen(TWClock &clock, int height);

/// Stands in for the main window as far as its clock reads it: its white,
/// its hint switch and its font. The clock it holds has the stored values
/// and stays off screen; setClockHeightOffScreen() sizes it as the window
/// would.
class WindowClockHost : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(pv::TColor Color READ Color CONSTANT)
    Q_PROPERTY(bool ShowHint READ ShowHint CONSTANT)

public:
    explicit WindowClockHost(QWidget *parent = nullptr);

    TColor Color() const { return WindowColor; }
    bool ShowHint() const { return true; }
    TWClock &clock() const { return *m_clock; }

private:
    TWClock *m_clock;
};

} // namespace pv
