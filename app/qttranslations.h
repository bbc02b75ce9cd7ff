// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (the standard dialogs' titles, labels and buttons, the
// edit boxes' context menus) in the user's language.
#pragma once

class QLocale;
class QTranslator;

namespace pv {

/// Installs Debian's translation of Qt for `locale`, or the Japanese one when
/// the locale is C or POSIX (not set at all). The translator belongs to the
/// application; nullptr when there is no translation for the language.
QTranslator *installQtTranslations(const QLocale &locale);

} // namespace pv
