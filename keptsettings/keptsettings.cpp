// SPDX-License-Identifier: GPL-3.0-or-later
#include "keptsettings.h"

#include "facemodel.h"
#include "propertytext.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace pv::kept {

namespace {

const QString ClockGroup = QStringLiteral("clock/");
const QString FontSizesGroup = QStringLiteral("handFontSizes/");
const QStringList FontSizeKeys{QStringLiteral("BoardFontSizeHour"), QStringLiteral("BoardFontSizeHourAssist"),
                               QStringLiteral("BoardFontSizeMinute"), QStringLiteral("clockSide")};

bool isKept(const QMetaProperty &p)
{
    static const QStringList windowOwned{
        QStringLiteral("Color"), QStringLiteral("ParentColor"), QStringLiteral("ShowHint"), QStringLiteral("Diameter"),
        QStringLiteral("Align"), QStringLiteral("Width"),       QStringLiteral("Height"),
    };
    const QString name = QString::fromLatin1(p.name());
    // Derived from the size at every resize.
    if (name.startsWith(QLatin1String("WidthScale")) || name.startsWith(QLatin1String("WidthHand"))
        || name == QLatin1String("WidthBorderLine") || name.startsWith(QLatin1String("BoardFontSize")))
        return false;
    return !windowOwned.contains(name);
}

// A stored value as text; anything QSettings made a list or a blob of is
// not one.
std::optional<QString> textOf(const QVariant &value)
{
    if (value.metaType().id() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<bool> boolOf(const QVariant &value)
{
    const auto text = textOf(value);
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<int> intOf(const QVariant &value, int low, int high)
{
    const auto text = textOf(value);
    if (!text)
        return std::nullopt;
    const auto number = parseWholeNumber(*text);
    if (!number)
        return std::nullopt;
    return int(std::clamp<qint64>(*number, low, high));
}

// A byte property's number held to the byte, where the renderer's
// arguments keep the low eight bits.
QString heldToType(const QMetaProperty &p, const QString &text)
{
    if (p.metaType().id() != QMetaType::UChar)
        return text;
    const auto number = parseWholeNumber(text);
    return number ? QString::number(std::clamp<qint64>(*number, 0, 255)) : text;
}

} // namespace

QList<QMetaProperty> keptClockProperties()
{
    QList<QMetaProperty> list;
    for (const QMetaProperty &p : publishedProperties())
        if (isKept(p)) {
            if (QLatin1String(p.name()) == QLatin1String("TypeTypeOverUnder"))
                list.prepend(p);
            else
                list << p;
        }
    return list;
}

KeptState readKept(QSettings &settings)
{
    KeptState state;
    if (settings.status() != QSettings::NoError) {
        state.unreadable << QStringLiteral("file");
        return state;
    }
    const QStringList keys = settings.allKeys();
    if (keys.isEmpty())
        return state;
    if (intOf(settings.value(QStringLiteral("version")), 0, 1 << 30) != FormatVersion) {
        state.unreadable << QStringLiteral("version");
        return state;
    }

    for (const QMetaProperty &p : keptClockProperties()) {
        const QString key = ClockGroup + QString::fromLatin1(p.name());
        if (!settings.contains(key))
            continue;
        const auto text = textOf(settings.value(key));
        const auto value = text ? parsePropertyValue(p, heldToType(p, *text), nullptr) : std::nullopt;
        if (value)
            state.clock.append({p, *value});
        else
            state.unreadable << key;
    }

    const auto readBool = [&](const QString &key) -> std::optional<bool> {
        if (!settings.contains(key))
            return std::nullopt;
        const auto b = boolOf(settings.value(key));
        if (!b)
            state.unreadable << key;
        return b;
    };
    state.timeLine = readBool(QStringLiteral("lesson/timeLine"));
    if (settings.contains(QStringLiteral("lesson/step"))) {
        const auto text = textOf(settings.value(QStringLiteral("lesson/step")));
        if (text)
            state.step = *text;
        else
            state.unreadable << QStringLiteral("lesson/step");
    }

    // The font sizes only whole, each held to the byte its setter takes,
    // with the side they belong to.
    if (std::any_of(FontSizeKeys.begin(), FontSizeKeys.end(),
                    [&](const QString &k) { return settings.contains(FontSizesGroup + k); })) {
        const auto value = [&](int i, int low, int high) {
            return intOf(settings.value(FontSizesGroup + FontSizeKeys[i]), low, high);
        };
        const auto hour = value(0, 0, 255);
        const auto assist = value(1, 0, 255);
        const auto minute = value(2, 0, 255);
        const auto side = value(3, 1, 32767);
        if (hour && assist && minute && side)
            state.fontSizes = HandFontSizes{quint8(*hour), quint8(*assist), quint8(*minute), *side};
        else
            state.unreadable << QStringLiteral("handFontSizes");
    }

    // The window's place only whole: four numbers held to what a window can
    // be, and its two states.
    const QStringList placeKeys{QStringLiteral("window/x"), QStringLiteral("window/y"), QStringLiteral("window/width"),
                                QStringLiteral("window/height")};
    if (std::any_of(placeKeys.begin(), placeKeys.end(), [&](const QString &k) { return settings.contains(k); })) {
        const auto x = intOf(settings.value(placeKeys[0]), -32768, 32767);
        const auto y = intOf(settings.value(placeKeys[1]), -32768, 32767);
        const auto w = intOf(settings.value(placeKeys[2]), 1, 32767);
        const auto h = intOf(settings.value(placeKeys[3]), 1, 32767);
        const auto full = readBool(QStringLiteral("window/fullScreen"));
        const auto max = readBool(QStringLiteral("window/maximised"));
        if (x && y && w && h)
            state.window = WindowPlace{QRect(*x, *y, *w, *h), full.value_or(false), max.value_or(false)};
        else
            state.unreadable << QStringLiteral("window");
    }
    return state;
}

void writeClock(QSettings &settings, const FaceModel &clock)
{
    settings.setValue(QStringLiteral("version"), QString::number(FormatVersion));
    for (const QMetaProperty &p : keptClockProperties())
        settings.setValue(ClockGroup + QString::fromLatin1(p.name()), formatPropertyValue(p, p.readOnGadget(&clock)));
}

void writeTimeLine(QSettings &settings, bool shown)
{
    settings.setValue(QStringLiteral("version"), QString::number(FormatVersion));
    settings.setValue(QStringLiteral("lesson/timeLine"), shown ? QStringLiteral("true") : QStringLiteral("false"));
}

void writeWindow(QSettings &settings, const WindowPlace &place)
{
    settings.setValue(QStringLiteral("version"), QString::number(FormatVersion));
    settings.setValue(QStringLiteral("window/x"), QString::number(place.geometry.x()));
    settings.setValue(QStringLiteral("window/y"), QString::number(place.geometry.y()));
    settings.setValue(QStringLiteral("window/width"), QString::number(place.geometry.width()));
    settings.setValue(QStringLiteral("window/height"), QString::number(place.geometry.height()));
    settings.setValue(QStringLiteral("window/fullScreen"),
                      place.fullScreen ? QStringLiteral("true") : QStringLiteral("false"));
    settings.setValue(QStringLiteral("window/maximised"),
                      place.maximised ? QStringLiteral("true") : QStringLiteral("false"));
}

void writeStep(QSettings &settings, const QString &step)
{
    settings.setValue(QStringLiteral("version"), QString::number(FormatVersion));
    settings.setValue(QStringLiteral("lesson/step"), step);
}

void writeFontSizes(QSettings &settings, const std::optional<HandFontSizes> &sizes)
{
    settings.setValue(QStringLiteral("version"), QString::number(FormatVersion));
    if (!sizes) {
        settings.remove(FontSizesGroup.chopped(1));
        return;
    }
    const int values[]{sizes->hour, sizes->hourAssist, sizes->minute, sizes->clockSide};
    for (int i = 0; i < 4; ++i)
        settings.setValue(FontSizesGroup + FontSizeKeys[i], QString::number(values[i]));
}

HandFontSizes handFontSizesOf(const FaceModel &clock, int side)
{
    return {clock.BoardFontSizeHour(), clock.BoardFontSizeHourAssist(), clock.BoardFontSizeMinute(), side};
}

void applyFontSizes(FaceModel &clock, const HandFontSizes &sizes)
{
    clock.setBoardFontSizeHour(sizes.hour);
    clock.setBoardFontSizeHourAssist(sizes.hourAssist);
    clock.setBoardFontSizeMinute(sizes.minute);
}

void applyClock(FaceModel &clock, const KeptState &state)
{
    for (const auto &[property, value] : state.clock)
        property.writeOnGadget(&clock, value);
}

QString unreadableWarning(const KeptState &state)
{
    if (state.unreadable.isEmpty())
        return {};
    return QStringLiteral("parvolen: kept settings: %1 could not be read; the first-start values stand instead")
        .arg(oneLine(state.unreadable.join(QStringLiteral(", "))));
}

QList<QMetaProperty> presetClockProperties()
{
    QList<QMetaProperty> list;
    for (const QMetaProperty &p : keptClockProperties())
        if (!QLatin1String(p.name()).startsWith(QLatin1String("Time")))
            list << p;
    return list;
}

QByteArray presetText(const FaceModel &clock, const QString &step, bool elapsed)
{
    QByteArray text
        = "[General]\nformat=parvolen-preset\nversion=" + QByteArray::number(PresetVersion) + "\n\n[clock]\n";
    for (const QMetaProperty &p : presetClockProperties())
        text += QByteArray(p.name()) + '=' + formatPropertyValue(p, p.readOnGadget(&clock)).toUtf8() + '\n';
    text += "\n[lesson]\nstep=" + step.toUtf8() + "\nelapsed=" + (elapsed ? "true" : "false") + '\n';
    return text;
}

std::optional<KeptState> readPreset(const QString &path, QString *error)
{
    const auto fail = [&](const QString &why) -> std::optional<KeptState> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return fail(QStringLiteral("ファイルが ありません。または よめません。"));
    if (info.size() > 1 << 20)
        return fail(QStringLiteral("プリセットに しては 大きすぎます。"));
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return fail(QStringLiteral("プリセットの ファイルでは ありません。"));
    if (textOf(settings.value(QStringLiteral("format"))) != QLatin1String("parvolen-preset"))
        return fail(QStringLiteral("プリセットの ファイルでは ありません。"));
    const auto version = intOf(settings.value(QStringLiteral("version")), 0, 1 << 30);
    if (!version || *version < OldestPresetVersion || *version > PresetVersion)
        return fail(QStringLiteral("この版では よめない プリセットです。"));
    KeptState state;
    const QList<QMetaProperty> properties = presetClockProperties();
    for (const QString &key : settings.allKeys()) {
        if (key == QLatin1String("format") || key == QLatin1String("version"))
            continue;
        if (key == QLatin1String("lesson/step")) {
            const auto text = textOf(settings.value(key));
            if (!text)
                return fail(QStringLiteral("%1 が よめません。").arg(key));
            state.step = *text;
            continue;
        }
        if (key == QLatin1String("lesson/elapsed") && *version >= 2) {
            state.elapsed = boolOf(settings.value(key));
            if (!state.elapsed)
                return fail(QStringLiteral("%1 が よめません。").arg(key));
            continue;
        }
        const auto p = std::find_if(properties.begin(), properties.end(), [&](const QMetaProperty &m) {
            return key == ClockGroup + QString::fromLatin1(m.name());
        });
        if (p == properties.end())
            return fail(QStringLiteral("%1 は プリセットに ない 名前です。").arg(oneLine(key)));
        const auto text = textOf(settings.value(key));
        const auto value = text ? parsePropertyValue(*p, heldToType(*p, *text), nullptr) : std::nullopt;
        if (!value)
            return fail(QStringLiteral("%1 の あたいが よめません。").arg(key));
        state.clock.append({*p, *value});
    }
    // In the order the clock takes them, whatever the file's.
    std::sort(state.clock.begin(), state.clock.end(), [&](const auto &a, const auto &b) {
        const auto at = [&](const QMetaProperty &m) {
            return std::find_if(properties.begin(), properties.end(),
                                [&](const QMetaProperty &n) { return n.propertyIndex() == m.propertyIndex(); })
                - properties.begin();
        };
        return at(a.first) < at(b.first);
    });
    return state;
}

} // namespace pv::kept
