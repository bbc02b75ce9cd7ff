// Clock properties as text: NAME=VALUE with a decimal whole number, an
// enumeration identifier (bchAll), a colour name (clRed) or 0x and hex digits.
#pragma once

#include <QMetaProperty>
#include <QString>
#include <QVariant>

#include <optional>

namespace pv {

class TWClock;

/// The published properties of the clock, in their published order.
QList<QMetaProperty> publishedProperties();

/// The property named `name`, if the clock publishes one.
std::optional<QMetaProperty> findProperty(const QString &name);

/// Parses `text` for `property`; on failure returns nothing and says why in
/// `error`. Whole numbers for byte properties keep their low eight bits.
std::optional<QVariant> parsePropertyValue(const QMetaProperty &property, const QString &text, QString *error);

/// The property's value as parsePropertyValue reads it back: colours as
/// 0x and eight upper-case hexadecimal digits, enumerations by identifier.
QString formatPropertyValue(const QMetaProperty &property, const QVariant &value);

} // namespace pv
