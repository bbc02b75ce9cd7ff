// SPDX-License-Identifier: GPL-3.0-or-later
#include "keptsettings.h"

#include "facemodel.h"
#include "propertytext.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pv::kept {

namespace {

const QString ClockGroup = QStringLiteral("clock/");
const QString FontSizesGroup = QStringLiteral("handFontSizes/");
// The order is fixed: readKept and writeFontSizes reach these keys by index, as hour, assist,
// minute, then side. Any reordering here has to be matched in both.
const QStringList FontSizeKeys{QStringLiteral("BoardFontSizeHour"), QStringLiteral("BoardFontSizeHourAssist"),
                               QStringLiteral("BoardFontSizeMinute"), QStringLiteral("clockSide")};

// Decides by name what goes under clock/. A name that starts with BoardFontSize is refused here,
// yet three of those sizes are still stored, under handFontSizes/ and together with the side they
// were made for.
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
    // A key that is not in the file gives an invalid QVariant, which fails this test too, so
    // callers get nothing for an absent key as well as for a list.
    if (value.metaType().id() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<bool> boolOf(const QVariant &value)
{
    // An empty optional equals no string, so a missing or non-text value falls through both tests.
    // The match is exact: "True" or "1" is not a bool here.
    const auto text = textOf(value);
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

// A number out of range is pulled to the nearer bound and not refused: with 0 to 86399, "90000"
// gives 86399 and "-5" gives 0. Only text that is no whole number, or no text at all, gives
// nothing.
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
    // For a byte property "300" becomes "255", where keeping the low eight bits would give 44.
    // Text that is no number passes through unchanged, so that parsePropertyValue is the one to
    // judge it.
    if (p.metaType().id() != QMetaType::UChar)
        return text;
    const auto number = parseWholeNumber(text);
    return number ? QString::number(std::clamp<qint64>(*number, 0, 255)) : text;
}

QString systemReason(int error)
{
    // Kept to one line because the reason is set into the middle of one-line notices.
    return oneLine(qt_error_string(error));
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket");
    return QStringLiteral("it is not a regular file");
}

QString tooLarge(qint64 limit)
{
    // The C locale keeps the size in the same form on every system, without decimals: a limit of
    // 1048576 reads "1 MiB".
    return QStringLiteral("it is larger than %1").arg(QLocale::c().formattedDataSize(limit, 0));
}

// Renames `from` to `to` unless `to` is there; false with errno set.
bool renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    // The kernel checks for `to` and renames in one step, so no file created in between can be
    // overwritten. A separate look for the name first would leave such a gap.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // These two errors mean that the flag or the call is not supported, and lead to the fallback.
    // Any other, EEXIST among them, is a real answer and goes to the caller in errno. link() also
    // fails with EEXIST when the name is taken, so moveAside can treat both ways alike.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a second name, then the first gone.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

// Moves the file at `path` to `path` + `suffix`, or to the first of
// `suffix`-2, -3, ... not taken; the new name, or nothing with the reason.
std::optional<QString> moveAside(const QString &path, const QString &suffix, QString *why)
{
    const QByteArray from = QFile::encodeName(path);
    // The first try has no number, so for ".damaged" the names run .damaged, .damaged-2 and so on
    // up to .damaged-99. An earlier file set aside is thus never overwritten.
    for (int n = 1; n < 100; ++n) {
        const QString to = path + suffix + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        if (renameNoReplace(from, QFile::encodeName(to)))
            return to;
        // Only a taken name is worth another try; a read-only folder, say, would fail for the next
        // name as well.
        if (errno != EEXIST) {
            *why = systemReason(errno);
            return std::nullopt;
        }
    }
    *why = QStringLiteral("every name for a copy is taken");
    return std::nullopt;
}

} // namespace

// Gives the file's bytes only when the state is Read; in the other states `bytes` is empty and
// `why` holds the reason. All checks are made on the open descriptor and not on the path, so the
// file that was judged is the file that is read.
FileRead readRegularFile(const QString &path, qint64 limit)
{
    FileRead result;
    const QByteArray name = QFile::encodeName(path);
    // Without waiting for a writer, should it be a pipe.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Missing is kept apart from Unreadable because KeptFile takes a missing file as an
        // ordinary first start, but stops keeping settings when a file is there and cannot be
        // opened.
        result.state = errno == ENOENT ? FileRead::Missing : FileRead::Unreadable;
        result.why = systemReason(errno);
        return result;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        result.state = FileRead::Unreadable;
        result.why = systemReason(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.state = FileRead::NotRegular;
        result.why = kindOf(info.st_mode);
    } else if (info.st_size > limit) {
        result.state = FileRead::TooLarge;
        result.why = tooLarge(limit);
    } else {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // At most one byte past the limit, should the file grow meanwhile.
        result.bytes.resize(limit + 1);
        // A read may return fewer bytes than asked for, so the loop adds them up until the buffer
        // is full or the file ends. A read broken off by a signal is tried again.
        qint64 got = 0;
        while (got < result.bytes.size()) {
            const ssize_t n = ::read(fd, result.bytes.data() + got, std::size_t(result.bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result.state = FileRead::Unreadable;
                result.why = systemReason(errno);
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        // An empty `why` means that the loop met no read error. With a limit of 10 the buffer
        // holds 11 bytes: got = 10 is a whole file, got = 11 shows that it went past the limit
        // after fstat.
        if (result.why.isEmpty()) {
            result.state = got > limit ? FileRead::TooLarge : FileRead::Read;
            if (got > limit)
                result.why = tooLarge(limit);
        }
        // Cuts the buffer to what was read, or empties it, so that no partial content leaves with
        // a failed state.
        result.bytes.resize(result.state == FileRead::Read ? got : 0);
    }
    ::close(fd);
    return result;
}

// Works on a copy: the bytes of `path` are written to a private folder, tested there, and
// m_settings is opened on that copy. In here the user's own file is at most renamed, never
// written. Each failure ends either in leftAlone, which turns m_writable off, or in the file being
// moved aside so that the run starts from nothing.
KeptFile::KeptFile(const QString &path)
    : m_path(path)
    , m_copyDir(std::make_unique<QTemporaryDir>())
{
    // Without a folder of its own, the copy is no file at all: nothing is
    // kept, and nothing is written where it does not belong.
    const QString copy = m_copyDir->isValid() ? m_copyDir->filePath(QStringLiteral("parvolen.ini")) : QString();
    const QString shown = quoted(QDir::toNativeSeparators(path));
    const auto leftAlone = [&](const QString &what) {
        m_writable = false;
        m_notice = QStringLiteral("parvolen: kept settings: %1 %2; it is left as it is, and the settings of this run "
                                  "will not be kept")
                       .arg(shown, what);
    };
    FileRead file = readRegularFile(path);
    // Without a folder even a missing file becomes Unreadable, since there is nowhere to hold new
    // settings. NotRegular is exempt so that its more exact reason reaches the notice.
    if (!m_copyDir->isValid() && file.state != FileRead::NotRegular) {
        file.state = FileRead::Unreadable;
        file.why = QStringLiteral("no folder for a working copy: %1").arg(oneLine(m_copyDir->errorString()));
    }
    QString aside; // the suffix of a file that cannot be read as ours
    QString reason;
    switch (file.state) {
    // No copy is made, so the settings opened at the end start empty.
    case FileRead::Missing: break;
    case FileRead::NotRegular: leftAlone(QStringLiteral("is not a regular file (%1)").arg(file.why)); break;
    case FileRead::Unreadable: leftAlone(QStringLiteral("could not be read (%1)").arg(file.why)); break;
    case FileRead::TooLarge:
        aside = QStringLiteral(".damaged");
        reason = file.why;
        break;
    case FileRead::Read: {
        QFile out(copy);
        // The flush matters: write() may only fill a buffer, and a full disk would then show up
        // after the check.
        if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() || !out.flush()) {
            leftAlone(QStringLiteral("could not be copied (%1)").arg(oneLine(out.errorString())));
            break;
        }
        out.close();
        QSettings read(copy, QSettings::IniFormat);
        if (read.status() != QSettings::NoError) {
            aside = QStringLiteral(".damaged");
            // A file without any keys is accepted as it is and needs no version; the version is
            // asked for only once there is something to interpret.
            reason = QStringLiteral("it is damaged");
        } else if (!read.allKeys().isEmpty()) {
            const auto version = intOf(read.value(QStringLiteral("version")), 0, 1 << 30);
            if (version && *version > FormatVersion) {
                // The number goes into the name, so a file of version 7 under a lower
                // FormatVersion is moved to the path with ".v7" added, apart from the damaged
                // ones.
                aside = QStringLiteral(".v%1").arg(*version);
                reason = QStringLiteral("it was written by a newer version");
            } else if (version != FormatVersion) {
                aside = QStringLiteral(".damaged");
                reason = QStringLiteral("it has no version of ours");
            }
        }
        break;
    }
    }
    if (!aside.isEmpty()) {
        // The rejected content must not be in the copy when m_settings opens it, or its values
        // would be taken up after all. If the file then cannot be moved, leftAlone keeps it from
        // being replaced later.
        QFile::remove(copy);
        QString why;
        if (const auto moved = moveAside(path, aside, &why))
            m_notice = QStringLiteral("parvolen: kept settings: %1 could not be read (%2); it was moved to %3, and the "
                                      "first-start values stand instead")
                           .arg(shown, reason, quoted(QDir::toNativeSeparators(*moved)));
        else
            leftAlone(QStringLiteral("could not be read (%1) nor moved aside (%2)").arg(reason, why));
    }
    m_settings = std::make_unique<QSettings>(copy, QSettings::IniFormat);
}

// Defined here, where QSettings and QTemporaryDir are complete types, as the unique_ptr members
// need for their destruction. The working folder is deleted along with m_copyDir.
KeptFile::~KeptFile() = default;

// Returns the whole settings as they would stand in the file. An empty array means that there is
// nothing to store, while no value means a failure described in `why`; callers have to tell the
// two apart.
std::optional<QByteArray> KeptFile::text(QString *why) const
{
    // QSettings keeps the system's reason to itself; the last call that
    // failed has left it.
    errno = 0;
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        // Saved at once, because building the message below may itself change errno.
        const int error = errno;
        *why = QStringLiteral("the working copy %1 could not be written").arg(quoted(m_settings->fileName()));
        if (error != 0)
            *why += QStringLiteral(": ") + systemReason(error);
        return std::nullopt;
    }
    QFile copy(m_settings->fileName());
    // With nothing ever set, the sync creates no file, and that is no error.
    if (!copy.exists())
        return QByteArray();
    if (!copy.open(QIODevice::ReadOnly)) {
        *why = oneLine(copy.errorString());
        return std::nullopt;
    }
    return copy.readAll();
}

// The order of this list is the order in which the values are later written to the clock, with
// TypeTypeOverUnder first and the rest as publishedProperties gives them. readKept, writeClock and
// the presets all build on it.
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

// Reads leniently: a bad value is named in `unreadable` and left unset, and the others still
// count. Only a file error or a wrong version stops the whole read. An empty file gives an empty
// state without a complaint.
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

    // Goes through the known properties and not through the file's keys, so unknown keys are
    // passed over in silence and state.clock comes out in the order applyClock needs.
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

    // Both an absent key and a bad one give nothing, but only the bad one is reported.
    const auto readBool = [&](const QString &key) -> std::optional<bool> {
        if (!settings.contains(key))
            return std::nullopt;
        const auto b = boolOf(settings.value(key));
        if (!b)
            state.unreadable << key;
        return b;
    };
    state.timeLine = readBool(QStringLiteral("lesson/timeLine"));
    state.elapsed = readBool(QStringLiteral("lesson/elapsed"));
    // One key is enough to enter, but both are needed to succeed: a start without an end makes
    // intOf return nothing for the end, and the pair is reported as unreadable. The bounds are the
    // seconds of a day, 0 to 86399.
    if (settings.contains(QStringLiteral("lesson/elapsedStart"))
        || settings.contains(QStringLiteral("lesson/elapsedEnd"))) {
        const auto start = intOf(settings.value(QStringLiteral("lesson/elapsedStart")), 0, 86399);
        const auto end = intOf(settings.value(QStringLiteral("lesson/elapsedEnd")), 0, 86399);
        if (start && end)
            state.elapsedTimes = std::pair{*start, *end};
        else
            state.unreadable << QStringLiteral("lesson/elapsedStart, lesson/elapsedEnd");
    }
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
        // The side starts at 1, so a stored "0" is read as 1, whereas the three sizes may be 0.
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
        // The two states are optional: a place without them is used as neither full screen nor
        // maximised. A malformed one also counts as false but is still reported by readBool.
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
    // Every writer sets the version, since any of them may be the first to write, and readKept
    // refuses a file that has keys but no matching version.
    settings.setValue(QStringLiteral("version"), QString::number(FormatVersion));
    for (const QMetaProperty &p : keptClockProperties())
        settings.setValue(ClockGroup + QString::fromLatin1(p.name()), formatPropertyValue(p, p.readOnGadget(&clock)));
}

void writeTimeLine(QSettings &settings, bool shown)
{
    settings.setValue(QStringLiteral("version"), QString::number(FormatVersion));
    // Written as text, in the exact words boolOf accepts. A real bool could come back from the
    // same QSettings as a bool, and textOf takes nothing but strings.
    settings.setValue(QStringLiteral("lesson/timeLine"), shown ? QStringLiteral("true") : QStringLiteral("false"));
}

void writeWindow(QSettings &settings, const WindowPlace &place)
{
    settings.setValue(QStringLiteral("version"), QString::number(FormatVersion));
    settings.setValue(QStringLiteral("window/x"), QString::number(place.geometry.x()));
    settings.setValue(QStringLiteral("window/y"), QString::number(place.geometry.y()));
    settings.setValue(QStringLiteral("window/width"), QString::number(place.geometry.width()));
    settings.setValue(QStringLiteral("window/height"), QString::number(place.geometry.height()));
    // Both states are written even when false, so that a "true" from an earlier run does not stay
    // behind.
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

void writeElapsed(QSettings &settings, bool on, const std::optional<std::pair<int, int>> &times)
{
    settings.setValue(QStringLiteral("version"), QString::number(FormatVersion));
    settings.setValue(QStringLiteral("lesson/elapsed"), on ? QStringLiteral("true") : QStringLiteral("false"));
    if (on && times) {
        settings.setValue(QStringLiteral("lesson/elapsedStart"), QString::number(times->first));
        settings.setValue(QStringLiteral("lesson/elapsedEnd"), QString::number(times->second));
    } else {
        // The old pair has to go, because readKept takes the times whether or not lesson/elapsed
        // is on.
        settings.remove(QStringLiteral("lesson/elapsedStart"));
        settings.remove(QStringLiteral("lesson/elapsedEnd"));
    }
}

void writeFontSizes(QSettings &settings, const std::optional<HandFontSizes> &sizes)
{
    settings.setValue(QStringLiteral("version"), QString::number(FormatVersion));
    if (!sizes) {
        // Drops the trailing slash, giving "handFontSizes"; removing a group's name removes all
        // the keys below it.
        settings.remove(FontSizesGroup.chopped(1));
        return;
    }
    // Same order as FontSizeKeys. The bytes widen to int here, so QString::number prints digits.
    const int values[]{sizes->hour, sizes->hourAssist, sizes->minute, sizes->clockSide};
    for (int i = 0; i < 4; ++i)
        settings.setValue(FontSizesGroup + FontSizeKeys[i], QString::number(values[i]));
}

HandFontSizes handFontSizesOf(const FaceModel &clock, int side)
{
    return {clock.BoardFontSizeHour(), clock.BoardFontSizeHourAssist(), clock.BoardFontSizeMinute(), side};
}

// The side is not applied: it only tells which clock size these values belong to, and comparing it
// is left to the caller.
void applyFontSizes(FaceModel &clock, const HandFontSizes &sizes)
{
    clock.setBoardFontSizeHour(sizes.hour);
    clock.setBoardFontSizeHourAssist(sizes.hourAssist);
    clock.setBoardFontSizeMinute(sizes.minute);
}

void applyClock(FaceModel &clock, const KeptState &state)
{
    // Follows the list's order, so a state has to be filled in the order of keptClockProperties,
    // as readKept and readPreset see to.
    for (const auto &[property, value] : state.clock)
        property.writeOnGadget(&clock, value);
}

QString unreadableWarning(const KeptState &state)
{
    // An empty string means that there is nothing to warn about. Otherwise the names are joined,
    // for example "window, handFontSizes".
    if (state.unreadable.isEmpty())
        return {};
    return QStringLiteral("parvolen: kept settings: %1 could not be read; the first-start values stand instead")
        .arg(oneLine(state.unreadable.join(QStringLiteral(", "))));
}

// The kept properties without those whose names start with "Time", in the same order. readPreset
// uses this list as well, so a preset that holds such a name is refused as unknown.
QList<QMetaProperty> presetClockProperties()
{
    QList<QMetaProperty> list;
    for (const QMetaProperty &p : keptClockProperties())
        if (!QLatin1String(p.name()).startsWith(QLatin1String("Time")))
            list << p;
    return list;
}

QByteArray presetText(const FaceModel &clock, const QString &step, bool elapsed,
                      const std::optional<std::pair<int, int>> &elapsedTimes)
{
    QByteArray text
        = "[General]\nformat=parvolen-preset\nversion=" + QByteArray::number(PresetVersion) + "\n\n[clock]\n";
    // QSettings reads these lines back as clock/ plus the name, which is the form readPreset looks
    // for. Keys under [General] come back without a prefix, as plain "format" and "version".
    for (const QMetaProperty &p : presetClockProperties())
        text += QByteArray(p.name()) + '=' + formatPropertyValue(p, p.readOnGadget(&clock)).toUtf8() + '\n';
    text += "\n[lesson]\nstep=" + step.toUtf8() + "\nelapsed=" + (elapsed ? "true" : "false") + '\n';
    // The times are written as a pair or not at all, as readPreset refuses one without the other.
    if (elapsed && elapsedTimes)
        text += "elapsedStart=" + QByteArray::number(elapsedTimes->first)
            + "\nelapsedEnd=" + QByteArray::number(elapsedTimes->second) + '\n';
    return text;
}

// Strict where readKept is lenient: one unknown name or bad value rejects the whole preset, so the
// caller gets a full state or none. `error` may be null and is set only on failure.
std::optional<KeptState> readPreset(const QString &path, QString *error)
{
    const auto fail = [&](const QString &why) -> std::optional<KeptState> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Read through one descriptor, then parsed from a copy of our own:
    // nothing can stand in the file's place between the look and the read.
    const FileRead file = readRegularFile(path);
    if (file.state == FileRead::TooLarge)
        return fail(QStringLiteral("プリセットに しては 大きすぎます。"));
    if (file.state != FileRead::Read)
        return fail(QStringLiteral("ファイルが ありません。または よめません。"));
    // Declared before the copy and the settings, so it is destroyed after them and the folder is
    // deleted once they are done with it, on each way out.
    QTemporaryDir copyDir;
    QFile copy(copyDir.filePath(QStringLiteral("preset.ini")));
    if (!copyDir.isValid() || !copy.open(QIODevice::WriteOnly) || copy.write(file.bytes) != file.bytes.size()
        || !copy.flush())
        return fail(QStringLiteral("ファイルが ありません。または よめません。"));
    copy.close();
    QSettings settings(copy.fileName(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return fail(QStringLiteral("プリセットの ファイルでは ありません。"));
    // A missing format key gives an empty optional, which is unequal too, so any other INI file is
    // turned away here before its keys are looked at.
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
        // In a file below version 2 this key is not recognised and falls through to the property
        // search, where it fails as a name that presets do not have. The times are treated
        // likewise below version 3.
        if (key == QLatin1String("lesson/elapsed") && *version >= 2) {
            state.elapsed = boolOf(settings.value(key));
            if (!state.elapsed)
                return fail(QStringLiteral("%1 が よめません。").arg(key));
            continue;
        }
        if ((key == QLatin1String("lesson/elapsedStart") || key == QLatin1String("lesson/elapsedEnd"))
            && *version >= 3) {
            // Only checks the value here; the pair is put together after the loop, once both keys
            // have been seen.
            if (!intOf(settings.value(key), 0, 86399))
                return fail(QStringLiteral("%1 が よめません。").arg(key));
            continue;
        }
        const auto p = std::find_if(properties.begin(), properties.end(), [&](const QMetaProperty &m) {
            return key == ClockGroup + QString::fromLatin1(m.name());
        });
        if (p == properties.end())
            return fail(QStringLiteral("%1 は プリセットに ない 名前です。").arg(quoted(key)));
        const auto text = textOf(settings.value(key));
        const auto value = text ? parsePropertyValue(*p, heldToType(*p, *text), nullptr) : std::nullopt;
        if (!value)
            return fail(QStringLiteral("%1 の あたいが よめません。").arg(key));
        state.clock.append({*p, *value});
    }
    if (*version >= 3) {
        const auto start = intOf(settings.value(QStringLiteral("lesson/elapsedStart")), 0, 86399);
        const auto end = intOf(settings.value(QStringLiteral("lesson/elapsedEnd")), 0, 86399);
        // The loop has already refused malformed times, so a missing value at this point means
        // that its key is not in the file.
        if (start.has_value() != end.has_value())
            return fail(QStringLiteral("lesson/elapsedStart と lesson/elapsedEnd は 両方 ひつようです。"));
        if (start)
            state.elapsedTimes = std::pair{*start, *end};
    }
    // In the order the clock takes them, whatever the file's.
    std::sort(state.clock.begin(), state.clock.end(), [&](const auto &a, const auto &b) {
        // A property's place in the preset list, found by its index. Each entry was taken from
        // that list, so the search succeeds, and TypeTypeOverUnder comes first here as well when
        // the preset has it.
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
