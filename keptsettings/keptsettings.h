// SPDX-License-Identifier: GPL-3.0-or-later
// Settings kept between runs, read and written through QSettings.
//
// The clock's values are kept as text, as the renderer's NAME=VALUE
// arguments write them (propertytext.h): enumerations by identifier,
// colours as 0x and hexadecimal digits, whole numbers in decimal, so that
// a hand-edited file reads as the command line does. What cannot be read
// (a damaged file, a file of another format version, a value of the wrong
// kind) is left out, and the caller keeps its first-start value for it; a
// number out of a byte's range is held to it, and the clock's own setters
// take care of the rest, as they do for any caller.
//
// The file itself is read once, from the opened file, into a working copy
// that QSettings reads and writes (KeptFile); the caller puts the copy's
// text in the file's place. A file that cannot be read as ours is moved
// aside before anything is written, and a place that is not a regular file
// is neither read as settings nor written.
#pragma once

#include <QMetaProperty>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class QObject;
class QSettings;
class QTemporaryDir;

namespace pv {
class FaceModel;
}

namespace pv::kept {

/// The version of the keys below; a file of another is not read.
inline constexpr int FormatVersion = 1;
/// A settings file or a preset larger than this is not read.
inline constexpr qint64 LargestFile = 1 << 20;

/// A file read whole through one descriptor: opened without waiting on a
/// pipe, then checked for what it is, so that nothing can stand in its
/// place between the look and the read.
struct FileRead
{
    enum State { Missing, Read, NotRegular, TooLarge, Unreadable };
    State state = Missing;
    QByteArray bytes; // when Read
    QString why; // one line, when neither Missing nor Read
};
FileRead readRegularFile(const QString &path, qint64 limit = LargestFile);

/// The settings file of one run: the file's text in a working copy of the
/// program's own, which settings() reads and writes. A file that cannot be
/// read as ours (damaged, of a newer version, larger than LargestFile) is
/// first moved aside, to NAME.damaged or NAME.vN (never over an earlier
/// copy: NAME.damaged-2 and on then), and the run starts from the first
/// start. A place that is not a regular file, or a file that cannot be
/// read or moved aside, is left as it is and never written.
class KeptFile
{
public:
    explicit KeptFile(const QString &path);
    ~KeptFile();
    KeptFile(const KeptFile &) = delete;
    KeptFile &operator=(const KeptFile &) = delete;

    QString path() const { return m_path; }
    QSettings &settings() const { return *m_settings; }
    /// One line about the file as found, or empty.
    QString notice() const { return m_notice; }
    /// Whether the file's place may take the settings.
    bool writable() const { return m_writable; }
    /// The working copy's text, with everything set so far; nothing, with
    /// the reason, when it could not be made.
    std::optional<QByteArray> text(QString *why) const;

private:
    QString m_path;
    std::unique_ptr<QTemporaryDir> m_copyDir;
    std::unique_ptr<QSettings> m_settings;
    QString m_notice;
    bool m_writable = true;
};

/// The clock's published properties that are kept, in the order they are
/// restored: TypeTypeOverUnder first, since the time setters follow it.
/// The control's place and size, the values the resize rule derives from
/// it (line widths, font sizes, the diameter) and the colour and hints it
/// takes from the window are the window's, not kept; font sizes the teacher
/// set are kept apart, with the size they belong to (HandFontSizes).
QList<QMetaProperty> keptClockProperties();

struct WindowPlace
{
    QRect geometry; // the window's inside, out of full screen and maximised
    bool fullScreen = false;
    bool maximised = false;
    friend bool operator==(const WindowPlace &, const WindowPlace &) = default;
};

/// The clock's three font sizes where the teacher set them rather than the
/// resize rule, and the clock's side they were set at: the rule recomputes
/// them at any other size.
struct HandFontSizes
{
    quint8 hour = 0;
    quint8 hourAssist = 0;
    quint8 minute = 0;
    int clockSide = 0;
    friend bool operator==(const HandFontSizes &, const HandFontSizes &) = default;
};

/// What a settings file holds, as far as it could be read.
struct KeptState
{
    QList<QPair<QMetaProperty, QVariant>> clock;
    std::optional<HandFontSizes> fontSizes;
    std::optional<bool> timeLine;
    std::optional<WindowPlace> window;
    std::optional<QString> step;
    /// The time-and-interval mode, as a preset file or the kept settings
    /// set it, and its start and end in seconds of the day (0..86399).
    std::optional<bool> elapsed;
    std::optional<std::pair<int, int>> elapsedTimes;
    /// Keys that were there but could not be read ("file" for the whole).
    QStringList unreadable;
};

KeptState readKept(QSettings &settings);

/// Writes what `state` holds (the rest is left as it is) and the version.
void writeClock(QSettings &settings, const FaceModel &clock);
void writeTimeLine(QSettings &settings, bool shown);
void writeWindow(QSettings &settings, const WindowPlace &place);
void writeStep(QSettings &settings, const QString &step);
/// Writes the time-and-interval mode and, while on, its start and end in
/// seconds of the day.
void writeElapsed(QSettings &settings, bool on, const std::optional<std::pair<int, int>> &times);
/// Writes the font sizes set by hand, or takes them out of the file.
void writeFontSizes(QSettings &settings, const std::optional<HandFontSizes> &sizes);

/// The font sizes a clock shows, set by hand at the side it has.
HandFontSizes handFontSizesOf(const FaceModel &clock, int side);
/// Sets a clock's three font sizes through its setters.
void applyFontSizes(FaceModel &clock, const HandFontSizes &sizes);

/// Writes the kept clock values through the model's setters, in order.
void applyClock(FaceModel &clock, const KeptState &state);

/// One line for standard error naming what could not be read, or empty.
QString unreadableWarning(const KeptState &state);

/// Preset files, shared between teachers: the look of the face, the step
/// and whether the time-and-interval mode is on, without the time or the
/// window. INI text:
///   [General] format=parvolen-preset, version=2
///   [clock]   NAME=VALUE for presetClockProperties(), any of them
///   [lesson]  step=hour|half|five|minute (read too: hours|halfhours|fiveminutes|minutes)
///             elapsed=true|false (version 2; a file without it leaves the
///             mode as it is)
///             elapsedStart=S, elapsedEnd=S (version 3: the mode's start and
///             end, seconds of the day 0..86399; both or neither)
/// Files of versions 1 and 2, which have less, are read as well. A file is
/// read whole or not at all.
inline constexpr int PresetVersion = 3;
inline constexpr int OldestPresetVersion = 1;
QList<QMetaProperty> presetClockProperties();
/// The file's text for the clock's look, the step's name and the mode.
QByteArray presetText(const FaceModel &clock, const QString &step, bool elapsed,
                      const std::optional<std::pair<int, int>> &elapsedTimes = std::nullopt);
/// What the file holds; nothing, with the reason in `error`, when any of it cannot be read.
std::optional<KeptState> readPreset(const QString &path, QString *error);

} // namespace pv::kept
