// SPDX-License-Identifier: GPL-3.0-or-later
// What the sound module (parvolen-sound, Qt Multimedia) gives the player:
// a sound device that plays WAV files, one at a time. The module is loaded
// the first time speech is played, so a start does not load the sound stack.
#pragma once

#include <QString>

#include <functional>

namespace pv {

class SoundOutput
{
public:
    virtual ~SoundOutput() = default;

    /// Whether the system has a sound device; asks it each time.
    virtual bool hasDevice() = 0;
    /// Plays `wavFile`, dropping what was playing; `ended` is called when
    /// the sound ends by itself (not when it is stopped).
    virtual void play(const QString &wavFile, std::function<void()> ended) = 0;
    /// Stops what plays; true when something was playing.
    virtual bool stop() = 0;
    virtual bool isPlaying() const = 0;
};

/// The module's one function: a new output, owned by the caller.
using MakeSoundOutput = SoundOutput *(*)();
inline constexpr char SoundModuleName[] = "parvolen-sound";
inline constexpr char MakeSoundOutputSymbol[] = "parvolen_make_sound_output";

} // namespace pv
