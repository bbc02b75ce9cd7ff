// SPDX-License-Identifier: GPL-3.0-or-later
// The time read aloud in Japanese. Open JTalk, run as a separate program,
// turns a sentence in kana into a WAV file; the files are kept in the
// user's cache directory under a hash of what they say, so a sentence said
// before is there at once. Playing the files is SpeechPlayer's business
// (speechplayer.h), so nothing here needs a sound device.
//
// The sentence is always the clock's own kana reading, never the written
// form: Open JTalk reads kanji by itself and gets some times wrong.
#pragma once

#include "dialtime.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QProcess;

namespace pv {

/// What is said for the time the hands show: the kana reading of timeWords(),
/// with a short pause (「、」) after the hours and after the minutes, as a
/// teacher says the parts of a time apart to a child. A half hour with
/// `half` stays one word (さんじはん).
QString speechSentence(const DialTime &time, bool withSeconds, bool half = false);

/// Where Open JTalk and its data are.
struct SpeechVoice
{
    QString program; // open_jtalk, an absolute path; empty when none was found
    QString dictionary; // the dictionary directory (holds sys.dic)
    QString voiceFile; // the .htsvoice file
    double speed = 0.9; // a little slower than the voice's own pace
};

/// Open JTalk found where Debian puts it: the program on PATH, the
/// naist-jdic dictionary and the nitech voice in their standard places.
/// PARVOLEN_OPEN_JTALK (a program name or path), PARVOLEN_OPEN_JTALK_DIC
/// and PARVOLEN_OPEN_JTALK_VOICE override each part. Only looks at files:
/// runs nothing.
SpeechVoice findSpeechVoice();

struct SpeechAvailability
{
    bool available = false;
    QStringList missingPackages; // the Debian packages to install
    QString toolTip; // for the disabled menu item, in Japanese
    QString message; // one line for standard error, without a prefix
};

/// Whether `voice` can speak: the program is executable, the dictionary
/// holds sys.dic and the voice file is readable. Looks at files only, so it
/// neither blocks nor prints.
SpeechAvailability speechAvailability(const SpeechVoice &voice);
inline SpeechAvailability speechAvailability()
{
    return speechAvailability(findSpeechVoice());
}

/// Writes "<application name>: <line>" to standard error, only the first
/// time in the process that any speech notice is given, so the voice's
/// absence and a missing sound device together still make one line.
/// Returns whether this call wrote.
bool speechNotice(const QString &line);

/// <generic cache location>/parvolen/speech.
QString defaultSpeechCacheDirectory();

/// Synthesises `text` into `outputWav` and waits for it (for the
/// renderer's --say). The file appears whole or not at all. Returns an
/// empty string on success, else what went wrong, in English.
QString synthesizeSpeech(const QString &text, const QString &outputWav, const SpeechVoice &voice = findSpeechVoice(),
                         int timeoutMs = 30000);

/// Removes the oldest WAV files the cache made (named as cachedFile()
/// names them; links and other files stay) in `directory` until the rest
/// take at most `maxBytes`. Engines do this when they start. A folder that
/// is a link, or is in one, is left as it is.
void trimSpeechCache(const QString &directory, qint64 maxBytes);

/// Makes WAV files for sentences, one at a time, without blocking: a new
/// request cuts off the one still running, whose result is never reported.
/// Each request ends in exactly one ready() or failed(), unless a newer
/// request or cancel() supersedes it.
class SpeechEngine : public QObject
{
    Q_OBJECT
public:
    /// findSpeechVoice() and defaultSpeechCacheDirectory().
    explicit SpeechEngine(QObject *parent = nullptr);
    SpeechEngine(const SpeechVoice &voice, const QString &cacheDirectory, QObject *parent = nullptr);
    ~SpeechEngine() override;

    const SpeechVoice &voice() const { return m_voice; }
    QString cacheDirectory() const { return m_cacheDirectory; }
    SpeechAvailability availability() const { return speechAvailability(m_voice); }

    /// The cache file that holds (or will hold) `text` in this voice.
    QString cachedFile(const QString &text) const;

    /// Asks for `text` as a WAV file. A whole file already in the cache
    /// (a regular file whose WAV header and length agree) is reported by ready() before this returns, and so is a
    /// failure that needs no program run (nothing to say, no voice): both return true. Otherwise Open JTalk is started
    /// and this returns false at once.
    bool request(const QString &text);

    /// Cuts off the running synthesis, if any, without a report.
    void cancel();

    /// Whether a synthesis is running.
    bool isBusy() const { return m_process != nullptr; }

    /// How long a synthesis may take before it is given up.
    void setTimeout(int milliseconds) { m_timer.setInterval(milliseconds); }

Q_SIGNALS:
    void ready(const QString &text, const QString &wavFile);
    void failed(const QString &text, const QString &error);

private:
    void finish();
    void giveUp(const QString &error);

    SpeechVoice m_voice;
    QString m_cacheDirectory;
    QProcess *m_process = nullptr;
    QString m_text;
    QString m_partFile;
    QString m_target;
    QTimer m_timer;
};

} // namespace pv
