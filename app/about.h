// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: the program's name, version and licence.
#pragma once

#include <QString>

class QWidget;

namespace pv {

/// The box's text, in Japanese with the version.
QString aboutText();

/// Shows the box without holding up the caller (window-modal, deleted when
/// closed).
void showAbout(QWidget *parent);

} // namespace pv
