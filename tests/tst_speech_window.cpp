// SPDX-License-Identifier: GPL-3.0-or-later
// 「よみあげる」 in the main window: the menu item and its key, disabled with
// what to install when Open JTalk, its dictionary or the voice is missing
// and with a reason when there is no sound device, and the sentence the
// window hands to the synthesiser. Stand-in programs take open_jtalk's
// place; nothing is played and no sound device is needed.
#include "elapsedmode.h"
#include "formparvolen.h"
#include "speech.h"
#include "testsupport.h"
#include "twclock.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <QtEndian>

#include <cmath>
#include <csignal>
#include <sys/types.h>

using namespace pv;
using pv::test::readText;
using pv::test::writeFile;

namespace {

const QString ProgramPackage = QStringLiteral("open-jtalk");
const QString DictionaryPackage = QStringLiteral("open-jtalk-mecab-naist-jdic");
const QString VoicePackage = QStringLiteral("hts-voice-nitech-jp-atr503-m001");

// Sets an environment variable (or removes it, for a null value) for one
// scope.
class EnvGuard
{
public:
    EnvGuard(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvGuard()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// A 16-bit mono PCM WAV file at 16 kHz: a fifth of a second of quiet, then
// half a second of a tone.
QByteArray toneWav()
{
    QByteArray data;
    for (int i = 0; i < 11200; ++i) {
        const double v = i < 3200 ? 0.0 : 0.5 * std::sin(2 * M_PI * 440 * i / 16000.0);
        char sample[2];
        qToLittleEndian(qint16(std::lround(v * 32767)), sample);
        data.append(sample, 2);
    }
    const auto le32 = [](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        return QByteArray(b, 4);
    };
    const auto le16 = [](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        return QByteArray(b, 2);
    };
    const QByteArray fmt = le16(1) + le16(1) + le32(16000) + le32(32000) + le16(2) + le16(16);
    const QByteArray body
        = QByteArray("WAVE") + "fmt " + le32(quint32(fmt.size())) + fmt + "data" + le32(quint32(data.size())) + data;
    return QByteArray("RIFF") + le32(quint32(body.size())) + body;
}

bool processAlive(const QString &pidText)
{
    bool ok = false;
    const qint64 pid = pidText.trimmed().toLongLong(&ok);
    return ok && pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

} // namespace

class TestSpeechWindow : public pv::test::Suite
{
    Q_OBJECT

    // PATH, the data files and the cache of one test, all in a fresh
    // directory: bin/ holds open_jtalk when `program` is given.
    struct Voice
    {
        EnvGuard path;
        EnvGuard program{"PARVOLEN_OPEN_JTALK", QByteArray()};
        EnvGuard dictionary;
        EnvGuard voice;
        EnvGuard cache;

        explicit Voice(const QTemporaryDir &base)
            : path("PATH", QFile::encodeName(base.path() + QStringLiteral("/bin")))
            , dictionary("PARVOLEN_OPEN_JTALK_DIC", QFile::encodeName(base.path() + QStringLiteral("/dic")))
            , voice("PARVOLEN_OPEN_JTALK_VOICE", QFile::encodeName(base.path() + QStringLiteral("/voice.htsvoice")))
            , cache("XDG_CACHE_HOME", QFile::encodeName(base.path() + QStringLiteral("/cache")))
        {
        }
    };

    // A stand-in for open_jtalk that keeps what it was given and, when
    // `stay` is set, its process id and then stays until killed; it never
    // writes a sound. `log` names the file for its input: each run appends
    // its line.
    static bool makeFakeProgram(const QString &dir, const QString &log, bool stay)
    {
        QByteArray script = "#!/bin/sh\n/bin/cat >> '" + QFile::encodeName(log) + "'\n";
        if (stay)
            script += "echo $$ > '" + QFile::encodeName(log) + ".pid'\nexec /bin/sleep 60\n";
        else
            script += "exit 3\n";
        return QDir(dir).mkpath(QStringLiteral("bin"))
            && writeFile(dir + QStringLiteral("/bin/open_jtalk"), script,
                         QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    }

    // A stand-in for open_jtalk that writes `sample` as the sentence's
    // sound (the file after -ow, its last argument).
    static bool makeCopyingProgram(const QString &dir, const QString &sample)
    {
        const QByteArray script = "#!/bin/sh\n/bin/cat > /dev/null\nfor last; do :; done\n/bin/cp '"
            + QFile::encodeName(sample) + "' \"$last\"\n";
        return QDir(dir).mkpath(QStringLiteral("bin"))
            && writeFile(dir + QStringLiteral("/bin/open_jtalk"), script,
                         QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    }

    static bool makeData(const QString &dir, bool dictionary, bool voice)
    {
        if (dictionary
            && !(QDir(dir).mkpath(QStringLiteral("dic")) && writeFile(dir + QStringLiteral("/dic/sys.dic"), "x")))
            return false;
        return !voice || writeFile(dir + QStringLiteral("/voice.htsvoice"), "x");
    }

    static QAction *speakAction(FormParvolen &form) { return form.findChild<QAction *>(QStringLiteral("ActionSpeak")); }

private Q_SLOTS:
    // The item is in the context menu with its key whether or not it can
    // speak; without the program, the dictionary or the voice it is
    // disabled and its tooltip names exactly the packages that are missing.
    void itemFollowsWhatIsInstalled_data()
    {
        QTest::addColumn<bool>("program");
        QTest::addColumn<bool>("dictionary");
        QTest::addColumn<bool>("voice");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("all there") << true << true << true << QStringList{};
        QTest::newRow("no program on PATH") << false << true << true << QStringList{ProgramPackage};
        QTest::newRow("no dictionary") << true << false << true << QStringList{DictionaryPackage};
        QTest::newRow("no voice") << true << true << false << QStringList{VoicePackage};
        QTest::newRow("nothing") << false << false << false
                                 << QStringList{ProgramPackage, DictionaryPackage, VoicePackage};
    }

    void itemFollowsWhatIsInstalled()
    {
        QFETCH(bool, program);
        QFETCH(bool, dictionary);
        QFETCH(bool, voice);
        QFETCH(QStringList, missing);
        QTemporaryDir base;
        QVERIFY(base.isValid());
        if (program)
            QVERIFY(makeFakeProgram(base.path(), base.filePath(QStringLiteral("said")), false));
        QVERIFY(makeData(base.path(), dictionary, voice));
        Voice env(base);

        FormParvolen form;
        QAction *speak = speakAction(form);
        QVERIFY(speak);
        QVERIFY(form.findChild<QMenu *>(QStringLiteral("ContextMenu"))->actions().contains(speak));
        QVERIFY(form.actions().contains(speak));
        QCOMPARE(speak->text(), QStringLiteral("よみあげる"));
        QCOMPARE(speak->shortcut(), QKeySequence(Qt::Key_S));
        QCOMPARE(speak->isEnabled(), missing.isEmpty());
        if (missing.isEmpty()) {
            QVERIFY(speak->toolTip().isEmpty() || speak->toolTip() == QStringLiteral("よみあげる"));
            return;
        }
        // "…: open-jtalk、open-jtalk-mecab-naist-jdic（… contrib …）"
        const QString tip = speak->toolTip();
        QVERIFY2(tip.contains(QStringLiteral("インストール")), qPrintable(tip));
        const QString named = tip.section(QStringLiteral(": "), 1).section(QStringLiteral("（"), 0, 0);
        QCOMPARE(named.split(QStringLiteral("、")), missing);
        QCOMPARE(tip.contains(QStringLiteral("contrib")), missing.contains(VoicePackage));
    }

    // Installed while the program runs: the item is enabled the next time
    // the menu opens.
    void itemEnabledOnceInstalled()
    {
        QTemporaryDir base;
        QVERIFY(base.isValid());
        QVERIFY(makeData(base.path(), true, true));
        Voice env(base);
        FormParvolen form;
        QAction *speak = speakAction(form);
        QVERIFY(!speak->isEnabled());
        QVERIFY(makeFakeProgram(base.path(), base.filePath(QStringLiteral("said")), false));
        auto *menu = form.findChild<QMenu *>(QStringLiteral("ContextMenu"));
        Q_EMIT menu->aboutToShow();
        QVERIFY(speak->isEnabled());
        QVERIFY(speak->toolTip().isEmpty() || speak->toolTip() == QStringLiteral("よみあげる"));
    }

    // S hands the synthesiser the kana sentence of hand set 1 as the clock
    // shows it: seconds only while the second hand shows.
    void keySaysTheShownTime_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("seconds");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("three forty") << QTime(3, 40, 15) << false << QStringLiteral("さんじ、よんじゅっぷん");
        QTest::newRow("with seconds") << QTime(3, 40, 15) << true
                                      << QStringLiteral("さんじ、よんじゅっぷん、じゅうごびょう");
        QTest::newRow("four o'clock") << QTime(4, 0, 0) << false << QStringLiteral("よじ");
        QTest::newRow("nine past seven") << QTime(7, 9, 0) << false << QStringLiteral("しちじ、きゅうふん");
        QTest::newRow("twelve") << QTime(0, 1, 0) << false << QStringLiteral("じゅうにじ、いっぷん");
    }

    void keySaysTheShownTime()
    {
        QFETCH(QTime, time);
        QFETCH(bool, seconds);
        QFETCH(QString, sentence);
        QCOMPARE(speechSentence({time.hour(), time.minute(), time.second()}, seconds), sentence);

        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString log = base.filePath(QStringLiteral("said"));
        QVERIFY(makeFakeProgram(base.path(), log, false));
        QVERIFY(makeData(base.path(), true, true));
        Voice env(base);

        FormParvolen form;
        TWClock *clock = form.WClock1();
        clock->setTypeShowHandSecond(seconds ? shsShow : shsHide);
        clock->setTime1Hour(time.hour());
        clock->setTime1Minute(time.minute());
        clock->setTime1Second(time.second());
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(speakAction(form)->isEnabled());
        QTest::keyClick(&form, Qt::Key_S);
        QTRY_COMPARE(readText(log), sentence + QLatin1Char('\n'));
    }

    // In the time-and-interval mode S says the interval: the start and the
    // end, each with 午前 or 午後, and the amount.
    void keySaysTheIntervalInTheMode()
    {
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString log = base.filePath(QStringLiteral("said"));
        QVERIFY(makeFakeProgram(base.path(), log, false));
        QVERIFY(makeData(base.path(), true, true));
        Voice env(base);

        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        form.setElapsedShown(true);
        form.elapsedMode()->setTimes(DayTime(8, 50), DayTime(9, 20));
        QTest::keyClick(&form, Qt::Key_S);
        QTRY_COMPARE(
            readText(log),
            QStringLiteral("はじめ ごぜん はちじ ごじゅっぷん、おわり ごぜん くじ にじゅっぷん、さんじゅっぷん\n"));
    }

    // The key returns while the synthesiser still runs, and a second press
    // cuts that run off and starts one for the time shown now.
    void newRequestCutsTheRunningOneOff()
    {
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString log = base.filePath(QStringLiteral("said"));
        QVERIFY(makeFakeProgram(base.path(), log, true));
        QVERIFY(makeData(base.path(), true, true));
        Voice env(base);

        FormParvolen form;
        form.WClock1()->setTypeShowHandSecond(shsHide);
        form.WClock1()->setTime1Hour(4);
        form.WClock1()->setTime1Minute(0);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        QTest::keyClick(&form, Qt::Key_S);
        QTRY_VERIFY(processAlive(readText(log + QStringLiteral(".pid"))));
        const QString first = readText(log + QStringLiteral(".pid"));
        QCOMPARE(readText(log), QStringLiteral("よじ\n"));

        form.WClock1()->setTime1Hour(9);
        QVERIFY(QFile::remove(log + QStringLiteral(".pid")));
        speakAction(form)->trigger();
        QTRY_VERIFY(processAlive(readText(log + QStringLiteral(".pid"))));
        QTRY_VERIFY(!processAlive(first));
        QCOMPARE(readText(log), QStringLiteral("よじ\nくじ\n"));
    }

    // Without a sound device the first sentence is made but not played, and
    // from then on the item is disabled and says why. The sound server is
    // sent nowhere, so that no device is found on any machine.
    void noSoundDeviceDisablesTheItem()
    {
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString sample = base.filePath(QStringLiteral("sample.wav"));
        QVERIFY(writeFile(sample, toneWav()));
        QVERIFY(makeCopyingProgram(base.path(), sample));
        QVERIFY(makeData(base.path(), true, true));
        Voice env(base);
        EnvGuard pulse("PULSE_SERVER", QFile::encodeName(base.filePath(QStringLiteral("no-server"))));

        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QAction *speak = speakAction(form);
        QVERIFY(speak->isEnabled());
        QTest::keyClick(&form, Qt::Key_S);
        QTRY_VERIFY(!speak->isEnabled());
        QVERIFY2(speak->toolTip().contains(QStringLiteral("スピーカー")), qPrintable(speak->toolTip()));
        // The sentence waits in the cache for a machine that can play it.
        const QDir cache(base.filePath(QStringLiteral("cache/parvolen/speech")));
        QCOMPARE(cache.entryList({QStringLiteral("*.wav")}, QDir::Files).size(), 1);
        QCOMPARE(cache.entryList({QStringLiteral("*.part")}, QDir::Files), QStringList{});
        // Opening the menu again keeps it so.
        Q_EMIT form.findChild<QMenu *>(QStringLiteral("ContextMenu"))->aboutToShow();
        QVERIFY(!speak->isEnabled());
    }
};

PARVOLEN_TEST_MAIN(TestSpeechWindow)
#include "tst_speech_window.moc"
