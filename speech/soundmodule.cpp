// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module: SoundOutput over Qt Multimedia's QSoundEffect.
#include "soundoutput.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace pv {

namespace {

// Qt Multimedia says itself that it found no sound server, in lines of its
// own; those are held back while the device is looked for, so that the
// only line is the player's notice.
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

class EffectOutput final : public SoundOutput
{
public:
    ~EffectOutput() override { delete m_effect; }

    bool hasDevice() override
    {
        previousHandler = qInstallMessageHandler(quietHandler);
        const bool present = !QMediaDevices::defaultAudioOutput().isNull();
        qInstallMessageHandler(previousHandler);
        previousHandler = nullptr;
        return present;
    }

    void play(const QString &wavFile, std::function<void()> ended) override
    {
        stop();
        // A fresh effect for each sound: one that is still loading or
        // playing the previous file is simply dropped.
        QSoundEffect *effect = new QSoundEffect(QMediaDevices::defaultAudioOutput());
        m_effect = effect;
        m_ended = QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect, ended = std::move(ended)] {
            if (!effect->isPlaying() && effect->status() != QSoundEffect::Loading && ended)
                ended();
        });
        effect->setSource(QUrl::fromLocalFile(wavFile));
        effect->play();
    }

    bool stop() override
    {
        if (!m_effect)
            return false;
        QSoundEffect *effect = m_effect;
        m_effect = nullptr;
        QObject::disconnect(m_ended);
        const bool wasPlaying = effect->isPlaying();
        effect->stop();
        effect->deleteLater();
        return wasPlaying;
    }

    bool isPlaying() const override { return m_effect && m_effect->isPlaying(); }

private:
    QPointer<QSoundEffect> m_effect;
    QMetaObject::Connection m_ended;
};

} // namespace

} // namespace pv

extern "C" Q_DECL_EXPORT pv::SoundOutput *parvolen_make_sound_output()
{
    return new pv::EffectOutput;
}
