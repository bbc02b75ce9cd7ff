// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the WAV files of SpeechEngine, one at a time, through the sound
// module, which is loaded on the first call that needs it. Without a sound
// device, or without the module, it stays quiet: play() does nothing and one
// notice goes to standard error (speechNotice()).
#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace pv {

class SoundOutput;
class SpeechEngine;

class SpeechPlayer : public QObject
{
    Q_OBJECT
public:
    explicit SpeechPlayer(QObject *parent = nullptr);
    ~SpeechPlayer() override;

    /// Whether there is a sound device to play on. Asked of the system once,
    /// on the first call (here or from play()); false when the sound module
    /// cannot be loaded.
    bool hasSoundDevice();
    /// Takes whether there is a device as known, without asking the system
    /// (for a caller that knows, and for tests).
    void assumeSoundDevice(bool present) { m_device = present ? Device::Present : Device::Absent; }

    /// Plays `wavFile`, first stopping what is playing.
    void play(const QString &wavFile);
    void stop();
    bool isPlaying() const;

Q_SIGNALS:
    /// A sound ended by itself or was stopped.
    void stopped();

private:
    /// The module's output, loaded on the first call; null when it cannot
    /// be (the reason goes to standard error once).
    SoundOutput *output();

    enum class Device { Unknown, Present, Absent };
    Device m_device = Device::Unknown;
    bool m_loadTried = false;
    std::unique_ptr<SoundOutput> m_output;
};

/// The engine and the player together, for a menu item or a key: say()
/// stops the sound that is playing, and plays the new sentence as soon as
/// its WAV file is there.
class Speaker : public QObject
{
    Q_OBJECT
public:
    explicit Speaker(QObject *parent = nullptr);

    SpeechEngine *engine() const { return m_engine; }
    SpeechPlayer *player() const { return m_player; }

    /// Whether speech can be made, and if not the tooltip and the notice.
    /// Gives the notice (speechNotice()) the first time it is unavailable.
    bool isAvailable();
    QString unavailableToolTip() const;

    void say(const QString &text);
    void stop();

private:
    SpeechEngine *m_engine;
    SpeechPlayer *m_player;
};

} // namespace pv
