// SPDX-License-Identifier: GPL-3.0-or-later
// Clock properties as text: NAME=VALUE with a decimal whole number, an
// enumeration identifier (bchAll), a colour name (clRed) or 0x and hex digits.
#pragma once

#include <QMetaProperty>
#include <QString>
#include <QVariant>

#include <optional>

namespace pv {

/// The published properties of the clock, in their published order:
/// FaceModel's, which a TWClock publishes under the same names. Read and
/// written on a model with readOnGadget/writeOnGadget, on a clock by name.
QList<QMetaProperty> publishedProperties();

/// The property named `name`, if the clock publishes one.
std::optional<QMetaProperty> findProperty(const QString &name);

/// Parses `text` for `property`; on failure returns nothing and says why in
/// `error`. Whole numbers for byte properties keep their low eight bits.
std::optional<QVariant> parsePropertyValue(const QMetaProperty &property, const QString &text, QString *error);

/// A decimal whole number as the command line takes it: an optional minus
/// sign and ASCII digits, nothing else (no spaces, no plus sign); nothing
/// when the text is not one or does not fit in 64 bits.
std::optional<qint64> parseWholeNumber(const QString &text);

/// What someone typed, between single quotes, as an error line shows it:
/// backslashes, quotes, control and other invisible characters escaped
/// (\n, \t, \x1b, \u{202e}), so that the line stays one line and sends the
/// terminal nothing but text; a value longer than 64 characters is cut off
/// there and followed by its full length.
QString quoted(const QString &value);

/// A message from elsewhere (Qt's, the system's) that may repeat outside
/// input, such as a path: whole, unquoted, with control and invisible
/// characters escaped as quoted() does, so that it stays one line.
QString oneLine(const QString &text);

/// The property's value as parsePropertyValue reads it back: colours as
/// 0x and eight upper-case hexadecimal digits, enumerations by identifier.
QString formatPropertyValue(const QMetaProperty &property, const QVariant &value);

} // namespace pv
