// Writing a file so that it is whole or not there: the one way every
// writer of the programs saves.
#pragma once

#include <QString>

#include <functional>

class QIODevice;

namespace pv {

/// Writes the document onto an open device; false when it could not,
/// with `why` set where the writer knows better than the device.
using DocumentWriter = std::function<bool(QIODevice &device, QString *why)>;

/// Writes `path` through `write` into a temporary file beside it, which
/// replaces the file only once complete. On failure the file is left as it
/// was, the temporary one is gone, and `why` says what went wrong.
bool saveAtomically(const QString &path, const DocumentWriter &write, QString *why);

} // namespace pv
