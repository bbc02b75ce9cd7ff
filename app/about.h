// SPDX-License-Identifier: GPL-3.0-or-later
// The About box (the program's name, version and licence) and the list of
// keys and gestures that F1 shows.
#pragma once

#include <QString>

class QWidget;

namespace pv {

/// The box's text, in Japanese with the version.
QString aboutText();

/// Shows the box without holding up the caller (window-modal, deleted when
/// closed).
void showAbout(QWidget *parent);

/// Every key and gesture of the main window, in Japanese, one a line.
QString keysText();

/// Shows the keys in a box that does not hold up the caller; F1 again or
/// Esc closes it.
void showKeys(QWidget *parent);

} // namespace pv
