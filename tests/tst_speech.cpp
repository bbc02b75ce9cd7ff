// SPDX-License-Identifier: GPL-3.0-or-later
// The time read aloud: the kana sentence a time becomes, the WAV files
// Open JTalk makes of it (whole, of a plausible length, not silent), the
// cache, a newer request cutting off an older one, and what happens
// without the program, its data or a sound device. Nothing here plays a
// sound.
#include "speech.h"
#include "speechplayer.h"
#include "testsupport.h"
#include "timewords.h"
#include "wavinfo.h"

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <optional>

using namespace pv;
using pv::test::writeFile;

namespace {

// In milliseconds, as both the QTRY macros and QProcess::waitForFinished take it. It is an upper
// bound: the waits end as soon as their condition holds, so a large value costs time just when
// something fails.
constexpr int Wait = 30000;

// The reason QSKIP prints in the tests that need the real voice, so that a machine without it
// skips them instead of failing.
const char NoOpenJTalk[]
    = "Open JTalk, its dictionary or the nitech voice is not installed (scripts/setup.sh installs them)";

// Sets an environment variable for one scope.
class EnvGuard
{
public:
    // The old state is read in the initialisers, before the body overwrites the variable. The name
    // is kept as a pointer, so the string passed in has to outlive the guard.
    EnvGuard(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    // A variable that was not set is removed again rather than set to an empty value; qgetenv
    // alone cannot tell the two apart, hence m_had. Guards on the same variable may be nested:
    // they are destroyed in reverse order, and each puts back what it found.
    ~EnvGuard()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Not a copy. In unavailable() it points into a QByteArray declared before the guard, which
    // therefore dies after it.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// A 16-bit PCM WAV file, with the chunks given.
QByteArray wav(int rate, int channels, int bits, const QList<qint16> &samples, const QByteArray &extraChunk = {},
               qint64 claimedDataBytes = -1)
{
    // WAV numbers are little-endian whatever the machine is, so the bytes are laid out explicitly
    // instead of copied from memory.
    auto le32 = [](quint32 v) {
        QByteArray b(4, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    auto le16 = [](quint16 v) {
        QByteArray b(2, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    // Samples are written as 16 bits each whatever `bits` says; that argument changes just the
    // header. The "8 bit" row therefore passes no samples.
    QByteArray data;
    for (qint16 s : samples)
        data += le16(quint16(s));
    // The 16 bytes of a plain PCM format chunk: tag 1, channels, rate, bytes per second, bytes per
    // frame, bits per sample. For 16000 Hz mono at 16 bits the two derived values are 32000 and 2.
    QByteArray fmt = le16(1) + le16(quint16(channels)) + le32(quint32(rate)) + le32(quint32(rate * channels * bits / 8))
        + le16(quint16(channels * bits / 8)) + le16(quint16(bits));
    // A negative claimedDataBytes means the true size; another value lets the header promise more
    // data than follows, as in a file cut short. extraChunk is inserted as it is, so it must bring
    // its own header and, if its size is odd, its padding byte.
    QByteArray body = QByteArray("WAVE") + "fmt " + le32(quint32(fmt.size())) + fmt + extraChunk + "data"
        + le32(quint32(claimedDataBytes < 0 ? data.size() : claimedDataBytes)) + data;
    // The RIFF size counts what follows its own eight bytes, and it stays true even when the data
    // size is a false claim. Without an extra chunk the samples start at byte 44.
    return QByteArray("RIFF") + le32(quint32(body.size())) + body;
}

// A 440 Hz tone for a rate of 16000, with the amplitude as a fraction of full scale: 0.5 peaks
// near 16384. Over whole cycles its RMS is amplitude / √2, about 0.354 for 0.5. The first sample
// is 0, but the second is already near 2800, so the tone has practically no lead-in.
QList<qint16> sine(int count, double amplitude)
{
    QList<qint16> out;
    for (int i = 0; i < count; ++i)
        out << qint16(std::lround(amplitude * 32767 * std::sin(2 * M_PI * 440 * i / 16000.0)));
    return out;
}

// A cache file's name as the engine makes one: 32 hexadecimal digits.
QString cacheName(int i)
{
    // The number is printed in base 10 and padded with zeros to 32 places. Decimal digits are
    // hexadecimal digits too, so cacheName(1), 31 zeros and a 1, has the form of a real cache
    // name.
    return QStringLiteral("%1.wav").arg(i, 32, 10, QLatin1Char('0'));
}

// Lists unfinished output. The tests expect none to remain once a request has ended, been replaced
// or been cancelled.
QStringList partFiles(const QString &dir)
{
    return QDir(dir).entryList({QStringLiteral("*.part")}, QDir::Files);
}

} // namespace

// QTest runs the private slots as tests, and a slot named x_data fills the table that x is run
// with, row by row. Tests of the real voice skip themselves when Open JTalk is missing; the others
// use fakeVoice() or hand-made WAV data and run everywhere.
class TestSpeech : public pv::test::Suite
{
    Q_OBJECT

    // Stand-in data files for the tests that run another program in
    // open_jtalk's place: only their presence is checked.
    QTemporaryDir m_fakeData;
    // Builds the paths without checking them, so initTestCase() has to create the files first. The
    // speed keeps its default. unavailable() calls this with an empty program just to get the two
    // data paths.
    SpeechVoice fakeVoice(const QString &program) const
    {
        SpeechVoice v;
        v.program = program;
        v.dictionary = m_fakeData.path() + QStringLiteral("/dic");
        v.voiceFile = m_fakeData.path() + QStringLiteral("/voice.htsvoice");
        return v;
    }

private Q_SLOTS:
    // QTest runs this before the other tests. The dictionary needs a file inside its folder,
    // because an empty folder does not count as a dictionary (see the "no dictionary" row of
    // unavailable_data()).
    void initTestCase()
    {
        QVERIFY(m_fakeData.isValid());
        QVERIFY(QDir(m_fakeData.path()).mkpath(QStringLiteral("dic")));
        QVERIFY(writeFile(m_fakeData.path() + QStringLiteral("/dic/sys.dic"), "x"));
        QVERIFY(writeFile(m_fakeData.path() + QStringLiteral("/voice.htsvoice"), "x"));
    }

    void sentence_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("withSeconds");
        QTest::addColumn<bool>("half");
        QTest::addColumn<QString>("sentence");

        // The values go in by position, so their order must match the columns above. newRow copies
        // the name, which makes the temporary string from qPrintable in the loop below good
        // enough.
        auto row = [](const char *name, int h, int m, int s, bool withSeconds, bool half, const char *sentence) {
            QTest::newRow(name) << h << m << s << withSeconds << half << QString::fromUtf8(sentence);
        };
        // The hours from one to twelve, so hour h is at h - 1. They are spelled out rather than
        // built, because 4, 7 and 9 take readings of their own before じ: よじ, しちじ, くじ.
        const char *hours[] = {"いちじ", "にじ",   "さんじ", "よじ",     "ごじ",         "ろくじ",
                               "しちじ", "はちじ", "くじ",   "じゅうじ", "じゅういちじ", "じゅうにじ"};
        for (int h = 1; h <= 12; ++h)
            row(qPrintable(QStringLiteral("%1:00").arg(h)), h, 0, 0, false, false, hours[h - 1]);
        // Midnight is said with the face's 12, never as ぜろじ; noon too.
        row("0:00 (midnight)", 0, 0, 0, false, false, "じゅうにじ");
        row("12:00 (noon)", 12, 0, 0, false, false, "じゅうにじ");
        row("0:05", 0, 5, 0, false, false, "じゅうにじ、ごふん");
        // The minute counter's sound changes.
        row("1:01", 1, 1, 0, false, false, "いちじ、いっぷん");
        // ふん or ぷん depends on the number before it: 2, 7 and 9 keep ふん, while 1, 3, 4, 6, 8 and 10
        // take ぷん, with 1, 6, 8 and 10 also shortened to a small っ.
        row("2:02", 2, 2, 0, false, false, "にじ、にふん");
        row("3:03", 3, 3, 0, false, false, "さんじ、さんぷん");
        row("4:04", 4, 4, 0, false, false, "よじ、よんぷん");
        row("6:06", 6, 6, 0, false, false, "ろくじ、ろっぷん");
        row("7:07", 7, 7, 0, false, false, "しちじ、ななふん");
        row("8:08", 8, 8, 0, false, false, "はちじ、はっぷん");
        row("9:09", 9, 9, 0, false, false, "くじ、きゅうふん");
        row("9:10", 9, 10, 0, false, false, "くじ、じゅっぷん");
        // For whole tens the change falls on the ten, not on the digit: 40 is よんじゅっぷん.
        row("3:40", 3, 40, 0, false, false, "さんじ、よんじゅっぷん");
        // The same digit read in two ways in one sentence: よ before the hour counter, よん in the
        // minutes.
        row("4:44", 4, 44, 0, false, false, "よじ、よんじゅうよんぷん");
        // Above ten the last digit decides the counter's sound, so 59 ends like 9, in きゅうふん.
        row("11:59", 11, 59, 0, false, false, "じゅういちじ、ごじゅうきゅうふん");
        // A half hour stays one word; without `half` it is さんじゅっぷん.
        row("3:30 half", 3, 30, 0, false, true, "さんじはん");
        row("3:30", 3, 30, 0, false, false, "さんじ、さんじゅっぷん");
        // Seconds: a pause after the minutes too, れいふん before them.
        row("3:40:15", 3, 40, 15, true, false, "さんじ、よんじゅっぷん、じゅうごびょう");
        row("3:00:05", 3, 0, 5, true, false, "さんじ、れいふん、ごびょう");
        // Asking for the half hour has no effect once seconds are spoken: the minutes are said in
        // full, since はん followed by seconds would not be a reading of the time.
        row("3:30:01 half", 3, 30, 1, true, true, "さんじ、さんじゅっぷん、いちびょう");
        // Zero seconds are left out even when seconds are asked for, so the sentence ends with the
        // minutes.
        row("3:40:00 seconds shown", 3, 40, 0, true, false, "さんじ、よんじゅっぷん");
        // The hands decide: 15 o'clock and -1 o'clock as the face shows them.
        row("15:00", 15, 0, 0, false, false, "さんじ");
        // Hours wrap around the twelve-hour face in both directions: -1 becomes 11, as 15 becomes
        // 3 in the row above.
        row("-1:00", -1, 0, 0, false, false, "じゅういちじ");
        // Minutes past 59 carry into the hour: 75 minutes after two is 3:15.
        row("2:75", 2, 75, 0, false, false, "さんじ、じゅうごふん");
    }

    void sentence()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        QFETCH(bool, withSeconds);
        QFETCH(bool, half);
        QFETCH(QString, sentence);
        QCOMPARE(speechSentence({hour, minute, second}, withSeconds, half), sentence);
    }

    // Every minute of the twelve hours: the clock's own reading, only
    // parted by pauses, and nothing but kana.
    void sentenceIsTheReadingEveryMinute()
    {
        // All 720 sentences are checked against timeWords(), which ties the spoken time to the
        // words the clock shows: a change to one reading without the other fails here.
        for (int h = 0; h < 12; ++h)
            for (int m = 0; m < 60; ++m) {
                const QString sentence = speechSentence({h, m, 0}, false);
                QString joined = sentence;
                joined.remove(QStringLiteral("、"));
                QCOMPARE(joined, timeWords({h, m, 0}, false).reading);
                // A full hour is a single phrase without a pause; with minutes there is exactly
                // one pause, between hour and minutes.
                QCOMPARE(sentence.count(QStringLiteral("、")), m == 0 ? 0 : 1);
                // The range is the hiragana block. The pause mark, U+3001, lies outside it, which
                // is why the joined text is checked and not the sentence. A kanji or a digit left
                // in the text would be caught here.
                for (QChar c : joined)
                    QVERIFY2(c.unicode() >= 0x3041 && c.unicode() <= 0x309F, qPrintable(sentence));
            }
    }

    void wavInfo_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("rms");

        // 16000 samples at 16000 Hz make one second, and 440 whole cycles, so the RMS is the plain
        // 0.5 / √2.
        QTest::newRow("one second of sine")
            << wav(16000, 1, 16, sine(16000, 0.5)) << true << 1.0 << 0.5 / std::sqrt(2.0);
        QTest::newRow("silence") << wav(16000, 1, 16, QList<qint16>(8000, 0)) << true << 0.5 << 0.0;
        // The same 16000 samples over two channels are 8000 frames, so half a second: the length
        // must be counted in frames, not in samples.
        QTest::newRow("stereo") << wav(16000, 2, 16, sine(16000, 0.5)) << true << 0.5 << 0.5 / std::sqrt(2.0);
        // The extra chunk has an odd size, 3, and so a padding byte that its size does not count.
        // A reader that skips just 3 bytes would look for the next chunk one byte too early. The
        // length 12 is passed because the literal contains zero bytes.
        QTest::newRow("other chunk first") << wav(16000, 1, 16, sine(4000, 0.5), QByteArray("LIST\x03\0\0\0abc\0", 12))
                                           << true << 0.25 << 0.5 / std::sqrt(2.0);
        // The header promises 16000 bytes, but 4000 samples are just 8000. Such a file must be
        // refused, not read as a shorter sound.
        QTest::newRow("cut data") << wav(16000, 1, 16, sine(4000, 0.5), {}, 16000) << false << 0.0 << 0.0;
        QTest::newRow("8 bit") << wav(16000, 1, 8, {}) << false << 0.0 << 0.0;
        // 36 bytes are the RIFF header (12) and the format chunk (24), so the file stops just
        // before its data chunk.
        QTest::newRow("header only") << wav(16000, 1, 16, {}).left(36) << false << 0.0 << 0.0;
        QTest::newRow("not a wav") << QByteArray("hello, this is not sound") << false << 0.0 << 0.0;
        QTest::newRow("empty") << QByteArray() << false << 0.0 << 0.0;
    }

    void wavInfo()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QFETCH(double, seconds);
        QFETCH(double, rms);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.wav"));
        QVERIFY(writeFile(path, bytes));
        const WavInfo info = readWavInfo(path);
        QCOMPARE(info.valid, valid);
        // The two fields must agree: an error text exactly when the file is not valid, so callers
        // can show it without a further check.
        QCOMPARE(info.error.isEmpty(), valid);
        if (!valid)
            return;
        QCOMPARE(info.seconds, seconds);
        // The tolerance leaves room for rounding to 16 bits and for the choice of 32767 or 32768
        // as full scale.
        QVERIFY2(std::abs(info.rms - rms) < 0.002, qPrintable(QString::number(info.rms)));
        // A tone starts at once; silence is all lead-in.
        QVERIFY2(rms > 0 ? info.lead < 0.001 : info.lead == seconds, qPrintable(QString::number(info.lead)));
    }

    void trimLead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<double>("lead"); // before
        QTest::addColumn<double>("seconds"); // after
        QTest::addColumn<double>("leadAfter");
        // Half a second of sound, put after lead-ins of different kinds. trimLead() keeps at most
        // 0.05 s of lead-in, so a longer one leaves 0.05 + 0.5 = 0.55 s in all.
        const QList<qint16> tone = sine(8000, 0.5);
        QTest::newRow("half a second of silence")
            << wav(16000, 1, 16, QList<qint16>(8000, 0) + tone) << 0.5 << 0.55 << 0.05;
        // A level of 90 is about 0.3 % of full scale. Silence is thus judged by a threshold and
        // not by samples equal to zero, which matters for a voice whose lead-in carries faint
        // noise.
        QTest::newRow("quiet noise counts as silence")
            << wav(16000, 1, 16, QList<qint16>(4000, 90) + tone) << 0.25 << 0.55 << 0.05;
        // With a chunk before the data, the samples do not start at byte 44. The cut has to find
        // them through the chunk headers.
        QTest::newRow("other chunk first")
            << wav(16000, 1, 16, QList<qint16>(8000, 0) + tone, QByteArray("LIST\x02\0\0\0ab", 10)) << 0.5 << 0.55
            << 0.05;
        // 320 samples are 0.02 s, less than the 0.05 s to keep: the file is neither cut nor padded
        // up to 0.05 s.
        QTest::newRow("short lead-in kept") << wav(16000, 1, 16, QList<qint16>(320, 0) + tone) << 0.02 << 0.52 << 0.02;
        QTest::newRow("no silence") << wav(16000, 1, 16, tone) << 0.0 << 0.5 << 0.0;
        // With no sound to cut up to, the file keeps its whole length instead of being reduced to
        // nothing.
        QTest::newRow("all silence") << wav(16000, 1, 16, QList<qint16>(8000, 0)) << 0.5 << 0.5 << 0.5;
    }

    void trimLead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(double, lead);
        QFETCH(double, seconds);
        QFETCH(double, leadAfter);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.wav"));
        QVERIFY(writeFile(path, bytes));
        // The lead is measured before the cut as well, so that a wrong reading by readWavInfo() is
        // told apart from a wrong cut.
        const WavInfo before = readWavInfo(path);
        QVERIFY(before.valid);
        QVERIFY2(std::abs(before.lead - lead) < 0.001, qPrintable(QString::number(before.lead)));
        // Succeeds also for the rows where there is nothing to cut; false is for files that cannot
        // be handled, as the next test shows.
        QVERIFY(trimLeadingSilence(path, 0.05));
        const WavInfo after = readWavInfo(path);
        // Reading the file again proves that the sizes in the header were adjusted along with the
        // data: a size left at the old value would promise more bytes than there are.
        QVERIFY2(after.valid, qPrintable(after.error));
        QVERIFY2(std::abs(after.seconds - seconds) < 0.001, qPrintable(QString::number(after.seconds)));
        QVERIFY2(std::abs(after.lead - leadAfter) < 0.001, qPrintable(QString::number(after.lead)));
        QCOMPARE(after.sampleRate, 16000);
        // The sound itself is untouched: the same last samples.
        QFile a(path);
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll().right(2000), bytes.right(2000));
    }

    void trimLeadRefusesBrokenFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.wav"));
        // 12000 samples are 24000 bytes, while the header claims 40000. There is silence to cut at
        // the start, so the refusal can come just from the false size.
        const QByteArray cut = wav(16000, 1, 16, QList<qint16>(8000, 0) + sine(4000, 0.5), {}, 40000);
        QVERIFY(writeFile(path, cut));
        QVERIFY(!trimLeadingSilence(path, 0.05));
        QVERIFY(!trimLeadingSilence(dir.filePath(QStringLiteral("none.wav")), 0.05));
        QFile a(path);
        QVERIFY(a.open(QIODevice::ReadOnly));
        // A refused file must keep its bytes exactly; a half-done rewrite would show up here.
        QCOMPARE(a.readAll(), cut);
    }

    // 0:00 has no minute part and 11:58 is a long sentence, so the rows spread over the length
    // limits checked below.
    void synthesised_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::newRow("3:40") << 3 << 40;
        QTest::newRow("0:00") << 0 << 0;
        QTest::newRow("7:01") << 7 << 1;
        QTest::newRow("9:10") << 9 << 10;
        QTest::newRow("11:58") << 11 << 58;
    }

    // A few times through the real voice: a whole file in the cache, of a
    // length a spoken time has, with sound in it.
    void synthesised()
    {
        if (!speechAvailability().available)
            QSKIP(NoOpenJTalk);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QTemporaryDir cache;
        // A fresh folder per row, so that no earlier run's file can answer the request and the
        // program really has to run.
        SpeechEngine engine(findSpeechVoice(), cache.path());
        QSignalSpy ready(&engine, &SpeechEngine::ready);
        QSignalSpy failed(&engine, &SpeechEngine::failed);
        const QString text = speechSentence({hour, minute, 0}, false);
        // false means that the result is still to come by signal; true means that it was already
        // reported before the call returned, whether as ready or as failed.
        QVERIFY(!engine.request(text));
        QVERIFY(engine.isBusy());
        // Waits for either signal, so that a failure ends the wait at once and its message is
        // shown, instead of a bare timeout.
        QTRY_VERIFY_WITH_TIMEOUT(!ready.isEmpty() || !failed.isEmpty(), Wait);
        // value() returns a default for an entry that is not there, so the message can also be
        // built when nothing failed; indexing an empty list would not be allowed.
        QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(1).toString()));
        QCOMPARE(ready.size(), 1);
        QCOMPARE(ready[0][0].toString(), text);
        const QString file = ready[0][1].toString();
        QCOMPARE(file, engine.cachedFile(text));
        QVERIFY(file.startsWith(cache.path() + QLatin1Char('/')));
        const WavInfo info = readWavInfo(file);
        QVERIFY2(info.valid, qPrintable(info.error));
        QVERIFY2(info.seconds >= 0.8 && info.seconds <= 4.0, qPrintable(QString::number(info.seconds)));
        // A file of the right length could still hold silence; the RMS shows that there is sound
        // in it.
        QVERIFY2(info.rms > 0.01, qPrintable(QString::number(info.rms)));
        // The voice's lead-in is cut to at most 10 ms, so the first sound
        // comes at once.
        QVERIFY2(info.lead > 0.005 && info.lead <= 0.0101, qPrintable(QString::number(info.lead)));
        QVERIFY(partFiles(cache.path()).isEmpty());
        QVERIFY(!engine.isBusy());
    }

    // A sentence said before is answered from the cache before request()
    // returns, with no program run: even an engine whose program is gone
    // serves it.
    void cacheHit()
    {
        if (!speechAvailability().available)
            QSKIP(NoOpenJTalk);
        QTemporaryDir cache;
        const QString text = speechSentence({4, 4, 0}, false);
        // Declared outside the block because the engine that made the file is destroyed there; the
        // second engine has to find the file on disk, not in memory.
        QString first;
        {
            SpeechEngine engine(findSpeechVoice(), cache.path());
            QSignalSpy ready(&engine, &SpeechEngine::ready);
            QVERIFY(!engine.request(text));
            QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, Wait);
            first = ready[0][1].toString();
            // Checked without waiting: the second signal must already have arrived when request()
            // returns.
            QVERIFY(engine.request(text));
            QCOMPARE(ready.size(), 2);
            QCOMPARE(ready[1][1].toString(), first);
            QVERIFY(!engine.isBusy());
        }
        SpeechVoice gone = findSpeechVoice();
        // A path that cannot be run shows that the cache is asked before the program is looked
        // for, and that the program's path plays no part in the file's name.
        gone.program = QStringLiteral("/nonexistent/open_jtalk");
        SpeechEngine engine(gone, cache.path());
        QSignalSpy ready(&engine, &SpeechEngine::ready);
        QVERIFY(engine.request(text));
        QCOMPARE(ready.size(), 1);
        QCOMPARE(ready[0][1].toString(), first);
        QVERIFY(!engine.isBusy());
        // Another voice speed is another file.
        gone.speed = 1.0;
        // The speed goes into the file name, so after a change of speed a sound made at the old
        // one is not found.
        QVERIFY(SpeechEngine(gone, cache.path()).cachedFile(text) != first);
    }

    // "A speech still running is cut off when another starts": only the
    // newer one is reported, the older leaves no file at all.
    void newerRequestCutsOff()
    {
        if (!speechAvailability().available)
            QSKIP(NoOpenJTalk);
        QTemporaryDir cache;
        SpeechEngine engine(findSpeechVoice(), cache.path());
        QSignalSpy ready(&engine, &SpeechEngine::ready);
        QSignalSpy failed(&engine, &SpeechEngine::failed);
        const QString older = speechSentence({1, 1, 0}, false);
        const QString newer = speechSentence({8, 8, 0}, false);
        QVERIFY(!engine.request(older));
        // Sent without returning to the event loop, so the older request cannot have been finished
        // and reported in between.
        QVERIFY(!engine.request(newer));
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, Wait);
        // The unfinished file of the older request may go a little after the newer one is ready,
        // so its removal is waited for and not checked at once.
        QTRY_VERIFY_WITH_TIMEOUT(partFiles(cache.path()).isEmpty(), Wait);
        QCOMPARE(ready[0][0].toString(), newer);
        QVERIFY(failed.isEmpty());
        QVERIFY(!QFile::exists(engine.cachedFile(older)));
        QCOMPARE(QDir(cache.path()).entryList(QDir::Files), {QFileInfo(engine.cachedFile(newer)).fileName()});
        // Looked at again after the second wait, during which events were processed: a late signal
        // for the older sentence would have been counted by now.
        QCOMPARE(ready.size(), 1);
    }

    void cancelLeavesNothing()
    {
        if (!speechAvailability().available)
            QSKIP(NoOpenJTalk);
        QTemporaryDir cache;
        SpeechEngine engine(findSpeechVoice(), cache.path());
        QSignalSpy ready(&engine, &SpeechEngine::ready);
        QSignalSpy failed(&engine, &SpeechEngine::failed);
        QVERIFY(!engine.request(speechSentence({5, 55, 0}, false)));
        // Cancelling is silent: the engine is free as soon as the call returns, and neither ready
        // nor failed follows. Removing the files may take longer, which is why that check waits.
        engine.cancel();
        QVERIFY(!engine.isBusy());
        QTRY_VERIFY_WITH_TIMEOUT(QDir(cache.path()).entryList(QDir::Files).isEmpty(), Wait);
        QVERIFY(ready.isEmpty());
        QVERIFY(failed.isEmpty());
    }

    // A program that fails or writes nothing in open_jtalk's place: the
    // request fails, and neither the cache nor an output file gets a file.
    void brokenProgram_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("error");
        // Two ways to go wrong: a bad exit code, and a good one with no file behind it. The second
        // shows that the exit code alone is not taken as proof of a sound.
        QTest::newRow("exits 1") << QStringLiteral("/bin/false") << QStringLiteral("open_jtalk failed (exit 1)");
        QTest::newRow("writes nothing") << QStringLiteral("/bin/true") << QStringLiteral("open_jtalk wrote no sound");
    }

    void brokenProgram()
    {
        QFETCH(QString, program);
        QFETCH(QString, error);
        QTemporaryDir cache;
        SpeechEngine engine(fakeVoice(program), cache.path());
        QVERIFY(engine.availability().available);
        QSignalSpy ready(&engine, &SpeechEngine::ready);
        QSignalSpy failed(&engine, &SpeechEngine::failed);
        const QString text = speechSentence({2, 2, 0}, false);
        QVERIFY(!engine.request(text));
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, Wait);
        QCOMPARE(failed[0][0].toString(), text);
        QCOMPARE(failed[0][1].toString(), error);
        QVERIFY(ready.isEmpty());
        QVERIFY(QDir(cache.path()).entryList(QDir::Files).isEmpty());

        QTemporaryDir out;
        const QString wavFile = out.filePath(QStringLiteral("say.wav"));
        // The direct call returns its error as text, an empty string meaning success, and must
        // give the same message as the engine does by signal.
        QCOMPARE(synthesizeSpeech(text, wavFile, fakeVoice(program)), error);
        QVERIFY(QDir(out.path()).entryList(QDir::Files).isEmpty());
    }

    void synthesizeToFile()
    {
        if (!speechAvailability().available)
            QSKIP(NoOpenJTalk);
        QTemporaryDir out;
        // Kana in the file name check that the path survives the way to the program and back.
        const QString wavFile = out.filePath(QStringLiteral("9じ10ぷん.wav"));
        QCOMPARE(synthesizeSpeech(speechSentence({9, 10, 0}, false), wavFile), QString());
        const WavInfo info = readWavInfo(wavFile);
        QVERIFY2(info.valid, qPrintable(info.error));
        QVERIFY2(info.seconds >= 0.8 && info.seconds <= 4.0, qPrintable(QString::number(info.seconds)));
        QVERIFY(info.rms > 0.01);
        // The exact listing also rules out a temporary file left beside the result.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), {QStringLiteral("9じ10ぷん.wav")});
        // An existing file is replaced whole.
        QCOMPARE(synthesizeSpeech(speechSentence({1, 0, 0}, false), wavFile), QString());
        // いちじ is shorter than くじ、じゅっぷん, so a smaller length shows that the new sound replaced the
        // old one and was not refused or merely written over its start.
        QVERIFY(readWavInfo(wavFile).seconds < info.seconds);
        // Nothing to say, or nowhere to write it.
        QCOMPARE(synthesizeSpeech(QStringLiteral(" \n\t"), out.filePath(QStringLiteral("b.wav"))),
                 QStringLiteral("nothing to say"));
        // Just the presence of an error is checked here, not its wording.
        QVERIFY(!synthesizeSpeech(QStringLiteral("くじ"), out.filePath(QStringLiteral("no/such/dir/c.wav"))).isEmpty());
        // Still the one file: the failed calls made neither b.wav nor the missing folders.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    }

    void unavailable_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QString>("value"); // %1: an empty directory
        QTest::addColumn<QStringList>("missing");
        const QString jtalk = QStringLiteral("open-jtalk");
        const QString dic = QStringLiteral("open-jtalk-mecab-naist-jdic");
        const QString voice = QStringLiteral("hts-voice-nitech-jp-atr503-m001");
        QTest::newRow("PATH without open_jtalk") << QByteArray("PATH") << QStringLiteral("%1") << QStringList{jtalk};
        QTest::newRow("named program missing")
            << QByteArray("PARVOLEN_OPEN_JTALK") << QStringLiteral("%1/open_jtalk") << QStringList{jtalk};
        // The file exists, but it is written without the right to execute, so finding a file at
        // the path is not enough.
        QTest::newRow("not executable") << QByteArray("PARVOLEN_OPEN_JTALK") << QStringLiteral("%1/plain")
                                        << QStringList{jtalk};
        // The folder exists but has no sys.dic in it, which must count as no dictionary.
        QTest::newRow("no dictionary") << QByteArray("PARVOLEN_OPEN_JTALK_DIC") << QStringLiteral("%1")
                                       << QStringList{dic};
        QTest::newRow("no voice") << QByteArray("PARVOLEN_OPEN_JTALK_VOICE") << QStringLiteral("%1/m001.htsvoice")
                                  << QStringList{voice};
        // The path exists, but the voice has to be a file.
        QTest::newRow("voice is a directory")
            << QByteArray("PARVOLEN_OPEN_JTALK_VOICE") << QStringLiteral("%1") << QStringList{voice};
    }

    // One part gone at a time (the others are the real ones, or stand-ins
    // when Open JTalk is not installed): unavailable, a tooltip naming the
    // package, and a request that fails at once without a file.
    void unavailable()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QString, value);
        QFETCH(QStringList, missing);
        QTemporaryDir empty;
        QVERIFY(writeFile(empty.filePath(QStringLiteral("plain")), "not a program"));
        // The parts not under test: real ones, or stand-ins that pass.
        const bool real = speechAvailability().available;
        // The settings are fixed to parts known to work before one of them is spoiled, so that a
        // row reports exactly one missing package whatever is installed.
        const EnvGuard program("PARVOLEN_OPEN_JTALK", real ? findSpeechVoice().program.toLocal8Bit() : "/bin/true");
        const EnvGuard dic("PARVOLEN_OPEN_JTALK_DIC",
                           real ? findSpeechVoice().dictionary.toLocal8Bit() : fakeVoice({}).dictionary.toLocal8Bit());
        const EnvGuard voiceFile("PARVOLEN_OPEN_JTALK_VOICE",
                                 real ? findSpeechVoice().voiceFile.toLocal8Bit()
                                      : fakeVoice({}).voiceFile.toLocal8Bit());
        // The starting point has to be available; otherwise the check after the change could pass
        // for another reason.
        QVERIFY(speechAvailability().available);
        // PATH is only looked at for a bare program name.
        const EnvGuard bare("PARVOLEN_OPEN_JTALK", variable == "PATH" ? "open_jtalk" : qgetenv("PARVOLEN_OPEN_JTALK"));
        // Must come last, as it overrides one of the guards above. For PARVOLEN_OPEN_JTALK three
        // guards are then stacked on one variable; destroyed in reverse order, they lead back to
        // the original value.
        const EnvGuard changed(variable.constData(), value.arg(empty.path()).toLocal8Bit());

        const SpeechAvailability a = speechAvailability();
        QVERIFY(!a.available);
        QCOMPARE(a.missingPackages, missing);
        QVERIFY(a.toolTip.startsWith(QStringLiteral("読み上げるには")));
        QVERIFY(a.toolTip.contains(missing[0]));
        QVERIFY(a.message.contains(QStringLiteral("install ") + missing[0]));
        QVERIFY(!a.message.contains(QLatin1Char('\n')));

        QTemporaryDir cache;
        // findSpeechVoice() is called after the change, so the engine gets the voice with the
        // missing part.
        SpeechEngine engine(findSpeechVoice(), cache.path());
        QSignalSpy failed(&engine, &SpeechEngine::failed);
        // With a part missing nothing can be started, so failed is emitted before the call
        // returns, and the result is true although no sound was made.
        QVERIFY(engine.request(QStringLiteral("くじ")));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][1].toString(), a.message);
        QVERIFY(!engine.isBusy());
        QVERIFY(QDir(cache.path()).entryList(QDir::Files).isEmpty());
        QCOMPARE(synthesizeSpeech(QStringLiteral("くじ"), cache.filePath(QStringLiteral("x.wav"))), a.message);
        QVERIFY(QDir(cache.path()).entryList(QDir::Files).isEmpty());
    }

    void nothingToSay()
    {
        QTemporaryDir cache;
        SpeechEngine engine(fakeVoice(QStringLiteral("/bin/true")), cache.path());
        QSignalSpy failed(&engine, &SpeechEngine::failed);
        QVERIFY(engine.request(QStringLiteral("\n \t")));
        // Whitespace alone and a text of 501 characters are both refused at once, before a program
        // is started: both signals are there without waiting.
        QVERIFY(engine.request(QString(501, QChar(u'あ'))));
        QCOMPARE(failed.size(), 2);
        QVERIFY(!engine.isBusy());
    }

    void cacheTrimmedOldestFirst()
    {
        QTemporaryDir cache;
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < 5; ++i) {
            const QString path = cache.filePath(cacheName(i));
            QVERIFY(writeFile(path, QByteArray(1000, 'x')));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The times are set by hand, because files written within the same moment would have
            // no clear order. File 0 is the newest, file 4 is 400 seconds older.
            QVERIFY(f.setFileTime(now.addSecs(-100 * i), QFileDevice::FileModificationTime));
        }
        QVERIFY(writeFile(cache.filePath(QStringLiteral("notes.txt")), QByteArray(5000, 'x')));
        // Five files of 1000 bytes against a limit of 3500: without the oldest, 4000 is still too
        // much; without the next, 3000 fits, so files 0 to 2 stay. The 5000 bytes of notes.txt are
        // not counted, or the three would have had to go as well.
        trimSpeechCache(cache.path(), 3500);
        QCOMPARE(QDir(cache.path()).entryList(QDir::Files, QDir::Name),
                 QStringList({cacheName(0), cacheName(1), cacheName(2), "notes.txt"}));
    }

    // The clean-up removes only the files the cache made, in a folder of
    // its own: a file of another name, a link, and a folder reached through
    // a link stay as they are.
    void cacheTrimLeavesWhatItDidNotMake_data()
    {
        QTest::addColumn<QString>("kind");
        // QTest stores a plain string literal as a QString, which matches the column's type.
        QTest::newRow("a WAV of the user's") << "own name";
        QTest::newRow("a link named as the cache names") << "link to a file";
        QTest::newRow("the cache folder a link") << "linked folder";
        QTest::newRow("the folder above a link") << "linked parent";
    }

    void cacheTrimLeavesWhatItDidNotMake()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere + QStringLiteral("/speech")));
        QString cache = dir.filePath(QStringLiteral("parvolen/speech"));
        QVERIFY(QDir().mkpath(cache));
        // Named as the cache names its files, so that its name does not protect it: in the link
        // cases, what must keep it is that it is reached through a link.
        const QString precious = elsewhere + QStringLiteral("/speech/") + cacheName(1);
        QVERIFY(writeFile(precious, QByteArray(2000, 'p')));
        if (kind == QLatin1String("own name")) {
            QVERIFY(writeFile(cache + QStringLiteral("/lesson.wav"), QByteArray(2000, 'x')));
        } else if (kind == QLatin1String("link to a file")) {
            QVERIFY(QFile::link(precious, cache + QLatin1Char('/') + cacheName(2)));
        } else if (kind == QLatin1String("linked folder")) {
            cache = dir.filePath(QStringLiteral("linked"));
            QVERIFY(QFile::link(elsewhere + QStringLiteral("/speech"), cache));
        } else {
            // The real folder has to go first, as a link cannot be made under a name that is
            // taken. Through the link, parvolen/speech then leads to elsewhere/speech.
            QVERIFY(QDir(dir.filePath(QStringLiteral("parvolen"))).removeRecursively());
            QVERIFY(QFile::link(elsewhere, dir.filePath(QStringLiteral("parvolen"))));
            cache = dir.filePath(QStringLiteral("parvolen/speech"));
        }
        const QStringList before = QDir(cache).entryList(QDir::Files | QDir::System, QDir::Name);
        // Without this, two empty listings would compare equal and the test would prove nothing.
        QVERIFY(!before.isEmpty());
        // With a limit of 0 any file the clean-up takes for its own would be removed, so whatever
        // stays was left on purpose.
        trimSpeechCache(cache, 0);
        QCOMPARE(QDir(cache).entryList(QDir::Files | QDir::System, QDir::Name), before);
        // Reached directly and not through the link: the listing alone would not show that the
        // target had been emptied.
        QCOMPARE(QFileInfo(precious).size(), 2000);
    }

    // A cache file that is not a whole sentence (cut short, only a header,
    // empty, not a WAV) is not played: it is made again, whole.
    void cacheFileCheckedBeforeUse_data()
    {
        QTest::addColumn<QByteArray>("contents");
        // 1600 samples are 3200 bytes, 3244 with the header. Cut by 1000, the file still promises
        // 3200 bytes but has 2200.
        const QByteArray whole = wav(16000, 1, 16, sine(1600, 0.5));
        QTest::newRow("data cut short") << whole.left(whole.size() - 1000);
        // The 44 bytes keep the claim of 3200 bytes of data with none behind it; the "no samples"
        // row differs in that its header truthfully says zero.
        QTest::newRow("only a header") << whole.left(44);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a WAV") << QByteArray(4000, 'x');
        QTest::newRow("no samples") << wav(16000, 1, 16, {});
    }

    void cacheFileCheckedBeforeUse()
    {
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("good.wav"));
        QVERIFY(writeFile(good, wav(16000, 1, 16, sine(16000, 0.5))));
        // In open_jtalk's place: writes a whole WAV where -ow says.
        const QString program = dir.filePath(QStringLiteral("fake-open-jtalk"));
        // The script reads its input to the end, so that the engine can finish writing the text,
        // then copies the good file to its eighth argument. It therefore relies on the order of
        // the arguments the engine passes: if that changes, $8 must change too. ExeOwner makes the
        // script runnable.
        QVERIFY(writeFile(program, QStringLiteral("#!/bin/sh\ncat >/dev/null\ncp '%1' \"$8\"\n").arg(good).toUtf8(),
                          QFile::ExeOwner));
        const QString cache = dir.filePath(QStringLiteral("cache"));
        // Made here because the bad file is put in place before the engine has written anything.
        QVERIFY(QDir().mkpath(cache));
        SpeechEngine engine(fakeVoice(program), cache);
        const QString text = speechSentence({5, 20, 0}, false);
        // Placed under the very name the engine looks up for this sentence, so the file is found
        // and its contents decide.
        QVERIFY(writeFile(engine.cachedFile(text), contents));
        QSignalSpy ready(&engine, &SpeechEngine::ready);
        QSignalSpy failed(&engine, &SpeechEngine::failed);
        QVERIFY(!engine.request(text)); // not served from the cache
        QTRY_VERIFY_WITH_TIMEOUT(!ready.isEmpty() || !failed.isEmpty(), Wait);
        QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(1).toString()));
        QCOMPARE(ready[0][1].toString(), engine.cachedFile(text));
        const WavInfo info = readWavInfo(engine.cachedFile(text));
        QVERIFY2(info.valid && info.frames > 0, qPrintable(info.error));
        // Whole now, and served from the cache.
        QVERIFY(engine.request(text));
        // The file made anew passes the check that the planted one failed, so it is reported
        // without another run.
        QCOMPARE(ready.size(), 2);
    }

    void defaultCacheDirectory()
    {
        // Both sides are worked out in test mode, so they share the same base folder. The generic
        // cache location does not contain the program's name, so the function has to add its own
        // subfolders.
        QStandardPaths::setTestModeEnabled(true);
        QCOMPARE(defaultSpeechCacheDirectory(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                     + QStringLiteral("/parvolen/speech"));
        QStandardPaths::setTestModeEnabled(false);
    }

    // What is missing, the program says in one line on standard error and
    // nothing else, and goes on: run in a child process. Without Open JTalk
    // and without a sound device (a sound server and a PATH that lead
    // nowhere), a speaker and a player each asked twice; without the sound
    // module (the test program copied where no modules are beside it), a
    // player asked to play a WAV file twice.
    void quietWhenSomethingIsMissing_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("notice"); // what the one line holds
        QTest::addColumn<QString>("ending"); // and how it ends
        // The mode has to be set, but any value other than "player" gives the speaker and the
        // player together. The output must match what quietChild() prints, character for
        // character.
        QTest::newRow("no voice, no device")
            << QByteArray("1") << false << QStringLiteral("no device, no voice, 0 playing\n")
            << QStringList{QStringLiteral("speech is off"), QStringLiteral("open-jtalk")} << QString();
        QTest::newRow("no sound module") << QByteArray("player") << true << QStringLiteral("no device, 0 playing\n")
                                         << QStringList{QStringLiteral("the sound module could not be loaded")}
                                         << QStringLiteral("speech is not played");
    }

    void quietWhenSomethingIsMissing()
    {
        QFETCH(QByteArray, mode);
        QFETCH(bool, copied);
        QFETCH(QString, output);
        QFETCH(QStringList, notice);
        QFETCH(QString, ending);

        QTemporaryDir dir;
        // The test program starts itself; the variable set below sends main() to quietChild()
        // instead of the tests.
        QString program = QCoreApplication::applicationFilePath();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PARVOLEN_SPEECH_CHILD"), QString::fromLatin1(mode));
        if (copied) {
            program = pv::test::copyWithoutModules(dir, QCoreApplication::applicationFilePath());
            QVERIFY(!program.isEmpty());
        } else {
            // Paths into the temporary folder, where neither a sound server nor a program exists.
            // The variable naming the program is removed too, as it could point to an installed
            // one in spite of the empty PATH.
            env.insert(QStringLiteral("PULSE_SERVER"), dir.filePath(QStringLiteral("no-server")));
            env.insert(QStringLiteral("PATH"), dir.path());
            env.remove(QStringLiteral("PARVOLEN_OPEN_JTALK"));
        }
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(program, {});
        QVERIFY(child.waitForFinished(Wait));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(child.exitCode() == 0, qPrintable(out + err));
        QCOMPARE(out, output);
        const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One line for two requests: the notice is not repeated, and no other library may add a
        // message of its own.
        QCOMPARE(lines.size(), 1);
        for (const QString &part : notice)
            QVERIFY2(lines[0].contains(part), qPrintable(lines[0]));
        QVERIFY2(lines[0].endsWith(ending), qPrintable(lines[0]));
    }
};

// The child of quietWhenSomethingIsMissing: a speaker asked to speak, and a
// player asked to play a real WAV file, twice each; in "player" mode, the
// player alone.
static int quietChild()
{
    const bool playerAlone = qgetenv("PARVOLEN_SPEECH_CHILD") == "player";
    // Left empty in "player" mode, so that no Speaker is ever constructed there: its notice would
    // be a second line on standard error.
    std::optional<Speaker> speaker;
    bool voice = false;
    if (!playerAlone) {
        speaker.emplace();
        voice = speaker->isAvailable();
        speaker->say(QStringLiteral("くじ"));
        speaker->say(QStringLiteral("じゅうじ"));
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.wav"));
    // A sound file in good order, so that the missing device or module is the one reason for
    // playing nothing.
    writeFile(file, wav(16000, 1, 16, sine(1600, 0.5)));
    SpeechPlayer player;
    player.play(file);
    player.play(file);
    QTextStream out(stdout);
    out << (player.hasSoundDevice() ? "device" : "no device");
    if (speaker)
        out << ", " << (voice ? "voice" : "no voice");
    // The bool is turned into a number, giving "0 playing" when neither player plays. The
    // speaker's own player is asked just when there is a speaker. The stream is flushed when it is
    // destroyed on return.
    out << ", " << int(player.isPlaying() || (speaker && speaker->player()->isPlaying())) << " playing\n";
    return 0;
}

int main(int argc, char *argv[])
{
    // Created before QApplication and, as locals are destroyed in reverse, removed after it, so
    // the application runs entirely within its lifetime.
    pv::test::PrivateFolders folders;
    QApplication app(argc, argv);
    // Checked before the tests are run: without this branch the child would run the whole suite
    // and start children of its own. It needs the application object, so it comes after that.
    if (qEnvironmentVariableIsSet("PARVOLEN_SPEECH_CHILD"))
        return quietChild();
    pv::test::pinLook();
    TestSpeech tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_speech.moc"
