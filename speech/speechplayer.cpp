// SPDX-License-Identifier: GPL-3.0-or-later
#include "speechplayer.h"

#include "speech.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace pv {

namespace {

// Qt Multimedia says itself that it found no sound server, in lines of its
// own; those are held back while the device is looked for, so that the
// only line is the notice.
QtMessageHandler previousHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg
        && (message.startsWith(QLatin1String("PulseAudioService:"))
            || message == QLatin1String("No audio device detected")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

SpeechPlayer::SpeechPlayer(QObject *parent)
    : QObject(parent)
{
}

SpeechPlayer::~SpeechPlayer() = default;

bool SpeechPlayer::hasSoundDevice()
{
    if (m_device == Device::Unknown) {
        previousHandler = qInstallMessageHandler(quietHandler);
        const bool present = !QMediaDevices::defaultAudioOutput().isNull();
        qInstallMessageHandler(previousHandler);
        previousHandler = nullptr;
        m_device = present ? Device::Present : Device::Absent;
        if (!present)
            speechNotice(QStringLiteral("no sound device; speech is not played"));
    }
    return m_device == Device::Present;
}

void SpeechPlayer::play(const QString &wavFile)
{
    stop();
    if (!hasSoundDevice())
        return;
    // A fresh effect for each sound: one that is still loading or playing
    // the previous file is simply dropped.
    m_effect = new QSoundEffect(QMediaDevices::defaultAudioOutput(), this);
    connect(m_effect, &QSoundEffect::playingChanged, this, [this] {
        if (m_effect && !m_effect->isPlaying() && m_effect->status() != QSoundEffect::Loading)
            Q_EMIT stopped();
    });
    m_effect->setSource(QUrl::fromLocalFile(wavFile));
    m_effect->play();
}

void SpeechPlayer::stop()
{
    if (!m_effect)
        return;
    QSoundEffect *effect = m_effect;
    m_effect = nullptr;
    effect->disconnect(this);
    const bool wasPlaying = effect->isPlaying();
    effect->stop();
    effect->deleteLater();
    if (wasPlaying)
        Q_EMIT stopped();
}

bool SpeechPlayer::isPlaying() const
{
    return m_effect && m_effect->isPlaying();
}

Speaker::Speaker(QObject *parent)
    : QObject(parent)
    , m_engine(new SpeechEngine(this))
    , m_player(new SpeechPlayer(this))
{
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
    m_player->stop();
    m_engine->request(text);
}

void Speaker::stop()
{
    m_engine->cancel();
    m_player->stop();
}

} // namespace pv
