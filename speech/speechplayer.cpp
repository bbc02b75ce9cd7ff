// SPDX-License-Identifier: GPL-3.0-or-later
#include "speechplayer.h"

#include "speech.h"

#include "moduleloader.h"
#include "soundoutput.h"

namespace pv {

SpeechPlayer::SpeechPlayer(QObject *parent)
    : QObject(parent)
{
}

// Defined here rather than in the header, where SoundOutput is only declared: the unique_ptr needs
// the full type to delete it.
SpeechPlayer::~SpeechPlayer() = default;

SoundOutput *SpeechPlayer::output()
{
    // The flag is set before the attempt, so a failed load is not tried again and later calls just
    // return null.
    if (!m_loadTried) {
        m_loadTried = true;
        QString error;
        if (const auto make = reinterpret_cast<MakeSoundOutput>(
                moduleFunction(QLatin1String(SoundModuleName), MakeSoundOutputSymbol, &error)))
            m_output.reset(make());
        else
            speechNotice(QStringLiteral("the sound module could not be loaded (%1); speech is not played").arg(error));
    }
    return m_output.get();
}

bool SpeechPlayer::hasSoundDevice()
{
    // The answer is kept, so after assumeSoundDevice() the module is not asked.
    if (m_device == Device::Unknown) {
        SoundOutput *out = output();
        const bool present = out && out->hasDevice();
        m_device = present ? Device::Present : Device::Absent;
        // A null output gives no notice here, as output() has already given its own.
        if (out && !present)
            speechNotice(QStringLiteral("no sound device; speech is not played"));
    }
    return m_device == Device::Present;
}

void SpeechPlayer::play(const QString &wavFile)
{
    stop();
    // Both checks are needed: after assumeSoundDevice(true) the first passes without loading the
    // module, so output() loads it here and may still return null.
    if (!hasSoundDevice() || !output())
        return;
    m_output->play(wavFile, [this] { Q_EMIT stopped(); });
}

void SpeechPlayer::stop()
{
    if (m_output && m_output->stop())
        Q_EMIT stopped();
}

bool SpeechPlayer::isPlaying() const
{
    return m_output && m_output->isPlaying();
}

Speaker::Speaker(QObject *parent)
    : QObject(parent)
    , m_engine(new SpeechEngine(this))
    , m_player(new SpeechPlayer(this))
{
    // For a cached sentence ready() comes from inside request(), so play() runs before say()
    // returns.
    connect(m_engine, &SpeechEngine::ready, m_player,
            [this](const QString &, const QString &wavFile) { m_player->play(wavFile); });
    connect(m_engine, &SpeechEngine::failed, this, [](const QString &, const QString &error) { speechNotice(error); });
}

bool Speaker::isAvailable()
{
    const SpeechAvailability a = m_engine->availability();
    if (!a.available)
        speechNotice(a.message);
    return a.available;
}

QString Speaker::unavailableToolTip() const
{
    return m_engine->availability().toolTip;
}

void Speaker::say(const QString &text)
{
    // The stop comes first because request() may start a cached sentence at once, which a later
    // stop would silence.
    m_player->stop();
    m_engine->request(text);
}

void Speaker::stop()
{
    // Without the cancel, a synthesis still running could report ready() later and start playing
    // after the stop.
    m_engine->cancel();
    m_player->stop();
}

} // namespace pv
