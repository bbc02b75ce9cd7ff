#include "propertytext.h"

#include "twclock.h"

#include <QMetaEnum>

#include <limits>

namespace pv {

QList<QMetaProperty> publishedProperties()
{
    const QMetaObject &mo = TWClock::staticMetaObject;
    QList<QMetaProperty> list;
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
        list << mo.property(i);
    return list;
}

std::optional<QMetaProperty> findProperty(const QString &name)
{
    for (const QMetaProperty &p : publishedProperties())
        if (name == QLatin1String(p.name()))
            return p;
    return std::nullopt;
}

namespace {

std::optional<qint64> parseWhole(const QString &text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, 10);
    if (!ok || text.startsWith(QLatin1Char('+')) || text.trimmed() != text)
        return std::nullopt;
    return v;
}

} // namespace

std::optional<QVariant> parsePropertyValue(const QMetaProperty &property, const QString &text, QString *error)
{
    const auto fail = [&](const QString &why) -> std::optional<QVariant> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QMetaType type = property.metaType();
    if (type == QMetaType::fromType<TColor>()) {
        if (const auto c = parseColor(text))
            return QVariant::fromValue(*c);
        return fail(
            QStringLiteral("'%1' is not a colour (a name such as clRed, or 0x and hexadecimal digits)").arg(text));
    }
    if (property.isEnumType()) {
        const QMetaEnum e = property.enumerator();
        bool ok = false;
        const int v = e.keyToValue(text.toLatin1().constData(), &ok);
        // Every enumeration of the clock is stored in one byte.
        if (ok && !text.isEmpty() && text.at(0).isLetter()) {
            const quint8 value = quint8(v);
            return QVariant(type, &value);
        }
        if (const auto n = parseWhole(text); n && *n >= 0 && *n <= 255 && e.valueToKey(int(*n))) {
            const quint8 value = quint8(*n);
            return QVariant(type, &value);
        }
        return fail(QStringLiteral("'%1' is not a value of %2").arg(text, QLatin1String(e.name())));
    }
    const auto n = parseWhole(text);
    if (!n)
        return fail(QStringLiteral("'%1' is not a whole number").arg(text));
    if (*n < std::numeric_limits<qint32>::min() || *n > std::numeric_limits<qint32>::max())
        return fail(QStringLiteral("'%1' does not fit in 32 bits").arg(text));
    switch (type.id()) {
    case QMetaType::UChar: return QVariant::fromValue(quint8(*n & 0xFF));
    case QMetaType::Int: return QVariant::fromValue(int(*n));
    case QMetaType::Bool:
        if (*n != 0 && *n != 1)
            return fail(QStringLiteral("'%1' is not 0 or 1").arg(text));
        return QVariant::fromValue(*n == 1);
    default: break;
    }
    return fail(QStringLiteral("cannot be set from the command line"));
}

QString formatPropertyValue(const QMetaProperty &property, const QVariant &value)
{
    const QMetaType type = property.metaType();
    if (type == QMetaType::fromType<TColor>())
        return colorHex(value.value<TColor>());
    if (property.isEnumType()) {
        const int v = *static_cast<const quint8 *>(value.constData());
        const char *key = property.enumerator().valueToKey(v);
        return key ? QLatin1String(key) : QString::number(v);
    }
    if (type.id() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return QString::number(value.toLongLong());
}

} // namespace pv
