// SPDX-License-Identifier: GPL-3.0-or-later
// The program's optional modules, loaded by name from the folder the build
// and the install put them in (relative to the program's binary), the first
// time something asks for them, and kept loaded.
#pragma once

#include <QString>

namespace pv {

/// The folder the modules are looked for in.
QString moduleFolder();

/// The function `symbol` of module `name` ("parvolen-sound"), loading the
/// module on the first call. Null when the module or the function is missing,
/// with the reason in `error`.
QFunctionPointer moduleFunction(const QString &name, const char *symbol, QString *error);

} // namespace pv
