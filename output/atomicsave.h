// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file so that it is whole or not there: the one way every
// writer of the programs saves.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace pv {

/// Writes the document onto an open device; false when it could not,
/// with `why` set where the writer knows better than the device.
using DocumentWriter = std::function<bool(QIODevice &device, QString *why)>;

/// An argument of the command line as text, when the locale's encoding
/// gives back exactly its bytes; otherwise nothing, and `shown` gets it in
/// one line with every byte outside printable ASCII as \xNN (a file of
/// that name would be read or written under another).
std::optional<QString> argumentText(const char *argument, QString *shown);

/// Why `path` cannot take a saved document, or nothing: only a regular
/// file (also through a symbolic link) or a name that does not exist yet
/// is replaced. A device, a pipe, a directory or a link to any of them, or
/// a link to nothing, is left alone; so is a link in a world-writable
/// sticky folder (such as /tmp) owned by neither the folder's owner nor the
/// user.
QString unsuitableTarget(const QString &path);

/// Makes the whole document in memory through `write`, then writes it into
/// a temporary file beside `path`, checking every byte and the commit, and
/// only then puts it in the place of `path`. On any failure `path` is left
/// as it was, the temporary file is gone, and `why` says what went wrong in
/// one line.
bool saveAtomically(const QString &path, const DocumentWriter &write, QString *why);

} // namespace pv
