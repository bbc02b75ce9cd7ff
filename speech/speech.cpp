// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech.h"

#include "propertytext.h"
#include "timewords.h"
#include "wavinfo.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace pv {

namespace {

const QString DefaultDictionary = QStringLiteral("/var/lib/mecab/dic/open-jtalk/naist-jdic");
const QString DefaultVoiceFile
    = QStringLiteral("/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice");
const QString ProgramPackage = QStringLiteral("open-jtalk");
const QString DictionaryPackage = QStringLiteral("open-jtalk-mecab-naist-jdic");
const QString VoicePackage = QStringLiteral("hts-voice-nitech-jp-atr503-m001");

// Longer texts are not sentences about a clock; they would only keep the
// synthesiser busy.
constexpr qsizetype MaxTextLength = 500;

// The cache is trimmed to this when an engine starts; a spoken time takes
// about 200 kB.
constexpr qint64 MaxCacheBytes = 64 * 1024 * 1024;

// Open JTalk starts a sentence with 0.4 s of silence; 10 ms of it are
// kept, so that the first sound starts soft on the device, and no more:
// the silence is the whole wait between a key and the sound.
constexpr double LeadIn = 0.01;

// Part files older than this belong to a run that was killed.
constexpr int StalePartSeconds = 3600;

const char *const PartProperty = "parvolenPartFile";

// One line of plain text: control characters (line breaks included) would
// split the input into several utterances.
QString cleanText(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    return out.simplified();
}

QStringList openJTalkArguments(const SpeechVoice &voice, const QString &wavFile)
{
    return {QStringLiteral("-x"),  voice.dictionary,
            QStringLiteral("-m"),  voice.voiceFile,
            QStringLiteral("-r"),  QString::number(voice.speed, 'f', 2),
            QStringLiteral("-ow"), wavFile};
}

// An empty file beside `target`, with a name no other run uses, for the
// synthesiser to write into; empty when none could be made.
QString makePartFile(const QString &target)
{
    QTemporaryFile part(target + QStringLiteral("-XXXXXX.part"));
    part.setAutoRemove(false);
    if (!part.open())
        return {};
    return part.fileName();
}

// Why the folder of `file` takes no more of a sentence's size, in the
// system's words, or nothing when it does: a trial file beside it, gone
// again.
QString noRoomFor(const QString &file)
{
    QTemporaryFile trial(file + QStringLiteral("-XXXXXX.room"));
    if (!trial.open())
        return oneLine(trial.errorString());
    // Straight to the system, for its own reason.
    const QByteArray block(256 * 1024, '\0');
    qint64 written = 0;
    while (written < block.size()) {
        const ssize_t n = ::write(trial.handle(), block.constData() + written, std::size_t(block.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return oneLine(qt_error_string(n < 0 ? errno : ENOSPC));
        written += n;
    }
    return {};
}

// What went wrong with a finished run, or an empty string when `partFile`
// holds a whole sentence, its lead-in then cut short.
QString runError(const QProcess &process, QByteArray errorOutput, const QString &partFile)
{
    const QString said = QString::fromLocal8Bit(errorOutput).trimmed().section(QLatin1Char('\n'), 0, 0);
    if (process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("open_jtalk crashed");
    if (process.exitCode() != 0)
        return QStringLiteral("open_jtalk failed (exit %1)%2")
            .arg(process.exitCode())
            .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said);
    const WavInfo info = readWavInfo(partFile);
    if (!info.valid || info.frames == 0) {
        // A full disk (or a file size limit) cuts the file short without a
        // word from the synthesiser: the system's reason, when there is one.
        if (const QString full = noRoomFor(partFile); !full.isEmpty())
            return QStringLiteral("cannot write the sound: %1").arg(full);
        return QStringLiteral("open_jtalk wrote no sound%1")
            .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said);
    }
    if (!trimLeadingSilence(partFile, LeadIn))
        return QStringLiteral("cannot rewrite '%1'").arg(partFile);
    return {};
}

// rename(2) replaces the target in one step, so a reader sees the old
// file or the new one, never a part.
bool moveIntoPlace(const QString &part, const QString &target)
{
    return std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) == 0;
}

// A cache file's name as cachedFile() makes it: 32 hexadecimal digits.
bool isCacheName(const QString &name, const QString &suffix)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    return name.endsWith(suffix) && hex.match(name.chopped(suffix.size())).hasMatch();
}

// The cache folder and the folder it is in, each a folder of its own and
// not a link to one elsewhere: only there is anything removed.
bool isOwnFolder(const QString &directory)
{
    const QFileInfo folder(directory);
    const QFileInfo above(folder.absolutePath());
    return folder.isDir() && !folder.isSymLink() && !above.isSymLink();
}

// A sentence in the cache that can be played as it is: a regular file, no
// link, whose header and length are whole and that holds sound.
bool isWholeCacheFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink())
        return false;
    const WavInfo wav = readWavInfo(path);
    return wav.valid && wav.frames > 0;
}

void removeStaleParts(const QString &directory)
{
    if (!isOwnFolder(directory))
        return;
    const QDateTime old = QDateTime::currentDateTime().addSecs(-StalePartSeconds);
    const QFileInfoList parts
        = QDir(directory).entryInfoList({QStringLiteral("*.wav-??????.part")}, QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &part : parts)
        if (isCacheName(part.fileName().chopped(12), QStringLiteral(".wav")) && part.lastModified() < old)
            QFile::remove(part.filePath());
}

} // namespace

QString speechSentence(const DialTime &time, bool withSeconds, bool half)
{
    const QString reading = timeWords(time, withSeconds, half).reading;
    // The hour the hands show, to find its word at the start of the reading.
    const QString hourWord = timeWords(DialTime{time.normalized().hour, 0, 0}, false).reading;
    Q_ASSERT(reading.startsWith(hourWord));

    QString rest = reading.mid(hourWord.size());
    if (rest.isEmpty() || rest == QStringLiteral("はん"))
        return reading;
    // The minute word ends in ふん or ぷん, and nothing else in it does.
    qsizetype end = rest.indexOf(QStringLiteral("ふん"));
    if (end < 0)
        end = rest.indexOf(QStringLiteral("ぷん"));
    if (end >= 0 && end + 2 < rest.size())
        rest.insert(end + 2, QStringLiteral("、"));
    return hourWord + QStringLiteral("、") + rest;
}

SpeechVoice findSpeechVoice()
{
    SpeechVoice voice;
    const QString program = qEnvironmentVariable("PARVOLEN_OPEN_JTALK", QStringLiteral("open_jtalk"));
    if (program.contains(QLatin1Char('/'))) {
        if (QFileInfo(program).isExecutable())
            voice.program = QFileInfo(program).absoluteFilePath();
    } else if (!program.isEmpty()) {
        voice.program = QStandardPaths::findExecutable(program);
    }
    voice.dictionary = qEnvironmentVariable("PARVOLEN_OPEN_JTALK_DIC", DefaultDictionary);
    voice.voiceFile = qEnvironmentVariable("PARVOLEN_OPEN_JTALK_VOICE", DefaultVoiceFile);
    return voice;
}

SpeechAvailability speechAvailability(const SpeechVoice &voice)
{
    SpeechAvailability a;
    QStringList reasons;
    const QFileInfo program(voice.program);
    if (voice.program.isEmpty() || !program.isFile() || !program.isExecutable()) {
        a.missingPackages << ProgramPackage;
        reasons << QStringLiteral("no open_jtalk program");
    }
    if (voice.dictionary.isEmpty() || !QFileInfo(voice.dictionary + QStringLiteral("/sys.dic")).isReadable()) {
        a.missingPackages << DictionaryPackage;
        reasons << QStringLiteral("no dictionary in '%1'").arg(voice.dictionary);
    }
    const QFileInfo voiceFile(voice.voiceFile);
    if (voice.voiceFile.isEmpty() || !voiceFile.isFile() || !voiceFile.isReadable()) {
        a.missingPackages << VoicePackage;
        reasons << QStringLiteral("no voice '%1'").arg(voice.voiceFile);
    }
    a.available = a.missingPackages.isEmpty();
    if (a.available)
        return a;
    a.toolTip = QStringLiteral("読み上げるには、次のパッケージをインストールしてください: %1")
                    .arg(a.missingPackages.join(QStringLiteral("、")));
    if (a.missingPackages.contains(VoicePackage))
        a.toolTip += QStringLiteral("（%1 は Debian の contrib にあります）").arg(VoicePackage);
    a.message = QStringLiteral("speech is off (%1); install %2")
                    .arg(reasons.join(QStringLiteral(", ")), a.missingPackages.join(QLatin1Char(' ')));
    return a;
}

bool speechNotice(const QString &line)
{
    static std::atomic_bool given = false;
    if (given.exchange(true))
        return false;
    QString name = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    if (name.isEmpty())
        name = QStringLiteral("parvolen");
    QTextStream(stderr) << name << ": " << line << '\n';
    return true;
}

QString defaultSpeechCacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/parvolen/speech");
}

QString synthesizeSpeech(const QString &text, const QString &outputWav, const SpeechVoice &voice, int timeoutMs)
{
    const QString sentence = cleanText(text);
    if (sentence.isEmpty())
        return QStringLiteral("nothing to say");
    if (sentence.size() > MaxTextLength)
        return QStringLiteral("the text is longer than %1 characters").arg(MaxTextLength);
    const SpeechAvailability a = speechAvailability(voice);
    if (!a.available)
        return a.message;
    const QString target = QFileInfo(outputWav).absoluteFilePath();
    const QString part = makePartFile(target);
    if (part.isEmpty())
        return QStringLiteral("cannot write in '%1'").arg(QFileInfo(target).absolutePath());

    QProcess process;
    process.start(voice.program, openJTalkArguments(voice, part));
    if (!process.waitForStarted(timeoutMs)) {
        QFile::remove(part);
        return QStringLiteral("cannot start '%1': %2").arg(voice.program, process.errorString());
    }
    process.write(sentence.toUtf8() + '\n');
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        QFile::remove(part);
        return QStringLiteral("open_jtalk took longer than %1 ms").arg(timeoutMs);
    }
    const QString error = runError(process, process.readAllStandardError(), part);
    if (!error.isEmpty()) {
        QFile::remove(part);
        return error;
    }
    if (!moveIntoPlace(part, target)) {
        QFile::remove(part);
        return QStringLiteral("cannot write '%1'").arg(target);
    }
    return {};
}

void trimSpeechCache(const QString &directory, qint64 maxBytes)
{
    // Only the files the cache made, in a folder of its own: never what a
    // link leads to.
    if (!isOwnFolder(directory))
        return;
    QFileInfoList files
        = QDir(directory).entryInfoList({QStringLiteral("*.wav")}, QDir::Files | QDir::NoSymLinks, QDir::Time);
    qint64 total = 0;
    // Newest first: the oldest go once the newer ones fill the allowance.
    for (const QFileInfo &file : files) {
        if (!isCacheName(file.fileName(), QStringLiteral(".wav")))
            continue;
        total += file.size();
        if (total > maxBytes)
            QFile::remove(file.filePath());
    }
}

SpeechEngine::SpeechEngine(QObject *parent)
    : SpeechEngine(findSpeechVoice(), defaultSpeechCacheDirectory(), parent)
{
}

SpeechEngine::SpeechEngine(const SpeechVoice &voice, const QString &cacheDirectory, QObject *parent)
    : QObject(parent)
    , m_voice(voice)
    , m_cacheDirectory(cacheDirectory)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(30000);
    connect(&m_timer, &QTimer::timeout, this, [this] { giveUp(QStringLiteral("open_jtalk took too long")); });
    removeStaleParts(m_cacheDirectory);
    trimSpeechCache(m_cacheDirectory, MaxCacheBytes);
}

SpeechEngine::~SpeechEngine()
{
    cancel();
    // Processes cut off earlier may still be dying.
    const QList<QProcess *> processes = findChildren<QProcess *>(Qt::FindDirectChildrenOnly);
    for (QProcess *process : processes) {
        process->disconnect();
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(2000);
        }
        QFile::remove(process->property(PartProperty).toString());
    }
}

QString SpeechEngine::cachedFile(const QString &text) const
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The first line names how the files are made: files kept by an earlier
    // way (a longer lead-in) are never played again, but made anew, and the
    // old ones go when the cache is trimmed.
    hash.addData(QByteArrayLiteral("open_jtalk 3\n"));
    hash.addData(QFileInfo(m_voice.voiceFile).absoluteFilePath().toUtf8() + '\n');
    hash.addData(QByteArray::number(m_voice.speed, 'f', 2) + '\n');
    hash.addData(cleanText(text).toUtf8());
    return m_cacheDirectory + QLatin1Char('/') + QString::fromLatin1(hash.result().toHex().left(32))
        + QStringLiteral(".wav");
}

bool SpeechEngine::request(const QString &text)
{
    cancel();
    const QString sentence = cleanText(text);
    if (sentence.isEmpty()) {
        Q_EMIT failed(text, QStringLiteral("nothing to say"));
        return true;
    }
    if (sentence.size() > MaxTextLength) {
        Q_EMIT failed(text, QStringLiteral("the text is longer than %1 characters").arg(MaxTextLength));
        return true;
    }
    const QString target = cachedFile(text);
    // A file cut short or of another kind is made again in its place.
    if (isWholeCacheFile(target)) {
        Q_EMIT ready(text, target);
        return true;
    }
    const SpeechAvailability a = availability();
    if (!a.available) {
        Q_EMIT failed(text, a.message);
        return true;
    }
    const QString part = QDir().mkpath(m_cacheDirectory) ? makePartFile(target) : QString();
    if (part.isEmpty()) {
        Q_EMIT failed(text, QStringLiteral("cannot write in '%1'").arg(m_cacheDirectory));
        return true;
    }

    m_process = new QProcess(this);
    m_process->setProperty(PartProperty, part);
    m_text = text;
    m_partFile = part;
    m_target = target;
    connect(m_process, &QProcess::finished, this, &SpeechEngine::finish);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            giveUp(QStringLiteral("cannot start '%1'").arg(m_voice.program));
    });
    m_timer.start();
    m_process->start(m_voice.program, openJTalkArguments(m_voice, part));
    if (!m_process) // failed to start, already reported
        return true;
    m_process->write(sentence.toUtf8() + '\n');
    m_process->closeWriteChannel();
    return false;
}

void SpeechEngine::cancel()
{
    m_timer.stop();
    QProcess *process = m_process;
    if (!process)
        return;
    m_process = nullptr;
    m_text.clear();
    m_partFile.clear();
    m_target.clear();
    process->disconnect(this);
    // The part file goes once the process is gone, so it cannot be
    // written again after it was removed.
    auto dispose = [process] {
        QFile::remove(process->property(PartProperty).toString());
        process->deleteLater();
    };
    if (process->state() == QProcess::NotRunning) {
        dispose();
        return;
    }
    connect(process, &QProcess::finished, process, dispose);
    connect(process, &QProcess::errorOccurred, process, [process, dispose](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            dispose();
    });
    process->kill();
}

void SpeechEngine::giveUp(const QString &error)
{
    const QString text = m_text;
    cancel();
    Q_EMIT failed(text, error);
}

void SpeechEngine::finish()
{
    m_timer.stop();
    QProcess *process = m_process;
    const QString text = m_text;
    const QString part = m_partFile;
    const QString target = m_target;
    m_process = nullptr;
    m_text.clear();
    m_partFile.clear();
    m_target.clear();
    process->disconnect(this);
    process->deleteLater();

    QString error = runError(*process, process->readAllStandardError(), part);
    if (error.isEmpty() && !moveIntoPlace(part, target))
        error = QStringLiteral("cannot write '%1'").arg(target);
    if (!error.isEmpty()) {
        QFile::remove(part);
        Q_EMIT failed(text, error);
        return;
    }
    Q_EMIT ready(text, target);
}

} // namespace pv
