// SPDX-License-Identifier: GPL-3.0-or-later
#include "propertytext.h"

#include "facemodel.h"

#include <QMetaEnum>

#include <limits>

namespace pv {

// Converts property values between text and typed variants, driven by the meta-object of FaceModel
// instead of a table kept by hand. A name is looked up with findProperty, and the metatype of the
// property found then picks the branch in parsePropertyValue or formatPropertyValue. Failure
// travels as an empty optional, and the text at fault is made printable by quoted before it enters
// a message. The list counts from index 0, so properties inherited by FaceModel are in it too.
QList<QMetaProperty> publishedProperties()
{
    const QMetaObject &mo = FaceModel::staticMetaObject;
    QList<QMetaProperty> list;
    for (int i = 0; i < mo.propertyCount(); ++i)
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

std::optional<qint64> parseWholeNumber(const QString &text)
{
    const qsizetype digits = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Catches both the empty text and a lone minus sign.
    if (text.size() == digits)
        return std::nullopt;
    // toLongLong by itself would also take surrounding spaces and a leading plus, so the
    // characters are checked first; what is left for it to refuse is a number beyond 64 bits.
    for (qsizetype i = digits; i < text.size(); ++i)
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

namespace {

// One character as an error line shows it: controls and other invisible
// characters escaped; with `quoting`, backslashes and single quotes too.
void appendShown(QString &out, char32_t c, bool quoting)
{
    switch (c) {
    case '\\': out += quoting ? QLatin1String("\\\\") : QLatin1String("\\"); return;
    case '\'': out += quoting ? QLatin1String("\\'") : QLatin1String("'"); return;
    case '\n': out += QLatin1String("\\n"); return;
    case '\r': out += QLatin1String("\\r"); return;
    case '\t': out += QLatin1String("\\t"); return;
    default: break;
    }
    if (c == ' ' || (QChar::isPrint(c) && !QChar::isSpace(c)))
        out += QString::fromUcs4(&c, 1);
    else if (c < 0x100)
        out += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    else
        out += QStringLiteral("\\u{%1}").arg(uint(c), 4, 16, QLatin1Char('0'));
}

} // namespace

QString quoted(const QString &value)
{
    constexpr qsizetype Shown = 64;
    // Counting in UCS-4 keeps a surrogate pair whole at the cut. The limit applies before
    // escaping, so the result can be longer than 64 characters.
    const QList<uint> chars = value.toUcs4();
    QString out = QStringLiteral("'");
    for (qsizetype i = 0; i < chars.size() && i < Shown; ++i)
        appendShown(out, chars.at(i), true);
    out += QLatin1Char('\'');
    if (chars.size() > Shown)
        out += QStringLiteral("... (%1 characters)").arg(chars.size());
    return out;
}

// Quotes and backslashes stay as they are, so text that already went through quoted is not escaped
// twice.
QString oneLine(const QString &text)
{
    QString out;
    for (const uint c : text.toUcs4())
        appendShown(out, c, false);
    return out;
}

// error may be null, and it is written only on failure.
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
        return fail(QStringLiteral("%1 is not a colour (a name such as clRed, or 0x and hexadecimal digits)")
                        .arg(quoted(text)));
    }
    if (property.isEnumType()) {
        const QMetaEnum e = property.enumerator();
        // Every enumeration of the clock is stored in one byte.
        for (int i = 0; i < e.keyCount(); ++i) {
            if (text == QLatin1String(e.key(i))) {
                // QVariant copies as many bytes from this address as the type has, so the local
                // must be exactly as wide as the enumeration.
                const quint8 value = quint8(e.value(i));
                return QVariant(type, &value);
            }
        }
        // The range is checked before narrowing, so 300 is refused instead of wrapping to 44; a
        // number without a key is refused as well.
        if (const auto n = parseWholeNumber(text); n && *n >= 0 && *n <= 255 && e.valueToKey(int(*n))) {
            const quint8 value = quint8(*n);
            return QVariant(type, &value);
        }
        return fail(QStringLiteral("%1 is not a value of %2").arg(quoted(text), QLatin1String(e.name())));
    }
    const auto n = parseWholeNumber(text);
    if (!n)
        return fail(QStringLiteral("%1 is not a whole number").arg(quoted(text)));
    if (*n < std::numeric_limits<qint32>::min() || *n > std::numeric_limits<qint32>::max())
        return fail(QStringLiteral("%1 does not fit in 32 bits").arg(quoted(text)));
    switch (type.id()) {
    // Keeps the low byte: 300 becomes 44 and -1 becomes 255.
    case QMetaType::UChar: return QVariant::fromValue(quint8(*n & 0xFF));
    case QMetaType::Int: return QVariant::fromValue(int(*n));
    case QMetaType::Bool:
        if (*n != 0 && *n != 1)
            return fail(QStringLiteral("%1 is not 0 or 1").arg(quoted(text)));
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
        // Reads the variant's storage directly, so value must hold the property's own one-byte
        // enumeration.
        const int v = *static_cast<const quint8 *>(value.constData());
        const char *key = property.enumerator().valueToKey(v);
        return key ? QLatin1String(key) : QString::number(v);
    }
    if (type.id() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return QString::number(value.toLongLong());
}

} // namespace pv
