// SPDX-License-Identifier: GPL-3.0-or-later
// Practice read aloud: 「きく」 hands the question's kana to the synthesiser
// as one phrase (without the written text's spaces), and with 「こえで よむ」
// on each question and each answer's right time are read without asking;
// the next question's sentence is made while the child answers. Without the
// voice or a sound device both are disabled and say why. A stand-in takes
// open_jtalk's place; nothing is played.
#include "practicewindow.h"
#include "round.h"
#include "speechplayer.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

using namespace pv;
using pv::test::readText;
using pv::test::writeFile;
using namespace pv::practice;

namespace {

RoundOptions setRound()
{
    RoundOptions options;
    options.unit = Unit::Five;
    options.mode = Mode::Set;
    options.seed = 4;
    return options;
}

} // namespace

class TestPracticeSpeech : public pv::test::Suite
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_said;

    // A voice whose files exist and whose program keeps what it is given
    // (one sentence a line) and makes no sound.
    void useStandIn()
    {
        const QString d = m_dir.path();
        m_said = d + QStringLiteral("/said");
        QVERIFY(QDir(d).mkpath(QStringLiteral("dic")));
        QVERIFY(writeFile(d + QStringLiteral("/dic/sys.dic"), "dictionary"));
        QVERIFY(writeFile(d + QStringLiteral("/voice.htsvoice"), "voice"));
        QVERIFY(writeFile(d + QStringLiteral("/open_jtalk"),
                          "#!/bin/sh\n/bin/cat >> '" + QFile::encodeName(m_said) + "'\necho >> '"
                              + QFile::encodeName(m_said) + "'\nexit 3\n",
                          QFile::ExeOwner));
        qputenv("PARVOLEN_OPEN_JTALK", QFile::encodeName(d + QStringLiteral("/open_jtalk")));
        qputenv("PARVOLEN_OPEN_JTALK_DIC", QFile::encodeName(d + QStringLiteral("/dic")));
        qputenv("PARVOLEN_OPEN_JTALK_VOICE", QFile::encodeName(d + QStringLiteral("/voice.htsvoice")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(d + QStringLiteral("/cache")));
    }

    // Whether the voice was given `kana` as one phrase: without its spaces.
    bool saidLine(QString kana) const
    {
        kana.remove(QLatin1Char(' '));
        return readText(m_said).split(QLatin1Char('\n')).contains(kana);
    }

    // Speech as on a machine with a sound device.
    static void withDevice(PracticeWindow &w)
    {
        QVERIFY(w.speaker());
        w.speaker()->player()->assumeSoundDevice(true);
        w.updateSpeechControls();
    }

private Q_SLOTS:
    void cleanup()
    {
        for (const char *name :
             {"PARVOLEN_OPEN_JTALK", "PARVOLEN_OPEN_JTALK_DIC", "PARVOLEN_OPEN_JTALK_VOICE", "XDG_CACHE_HOME"})
            qunsetenv(name);
    }

    void withoutTheVoice()
    {
        qputenv("PARVOLEN_OPEN_JTALK", "/nonexistent/open_jtalk");
        PracticeWindow w(setRound());
        auto *listen = w.findChild<QPushButton *>(QStringLiteral("ListenButton"));
        auto *aloud = w.findChild<QCheckBox *>(QStringLiteral("SpeakAloud"));
        QVERIFY(listen && aloud);
        QVERIFY(!listen->isEnabled());
        QVERIFY(!aloud->isEnabled());
        QVERIFY2(listen->toolTip().contains(QStringLiteral("open-jtalk")), qPrintable(listen->toolTip()));
        QVERIFY(!aloud->isChecked()); // no sound unless asked for
    }

    void withoutADevice()
    {
        useStandIn();
        PracticeWindow w(setRound());
        QVERIFY(w.speaker());
        w.speaker()->player()->assumeSoundDevice(false);
        w.updateSpeechControls();
        auto *listen = w.findChild<QPushButton *>(QStringLiteral("ListenButton"));
        QVERIFY(!listen->isEnabled());
        QVERIFY(!w.findChild<QCheckBox *>(QStringLiteral("SpeakAloud"))->isEnabled());
        QVERIFY2(listen->toolTip().contains(QStringLiteral("スピーカー")), qPrintable(listen->toolTip()));
        withDevice(w);
        QVERIFY(listen->isEnabled());
        QVERIFY(listen->toolTip().isEmpty());
    }

    // While the first question is asked the second one's sentence is made,
    // unasked, so that 「きく」 finds it ready.
    void nextSentenceMadeAhead()
    {
        useStandIn();
        PracticeWindow w(setRound());
        withDevice(w);
        w.startRound(setRound());
        const Question second = w.round().questions().at(1);
        QTRY_VERIFY2(saidLine(second.spoken), qPrintable(readText(m_said)));
        QVERIFY(!readText(m_said).contains(QLatin1Char(' ')));
    }

    // The half-hour unit says はん, in the question and in the answer.
    void halfSaidAsHan()
    {
        useStandIn();
        RoundOptions options;
        options.unit = Unit::Half;
        options.mode = Mode::Set;
        options.seed = 3;
        options.length = 24;
        PracticeWindow w(options);
        withDevice(w);
        w.findChild<QCheckBox *>(QStringLiteral("SpeakAloud"))->setChecked(true);
        while (w.round().question().time.minute != 30) {
            w.checkAnswer();
            w.nextQuestion();
            QVERIFY(w.round().index() < 23);
        }
        const Question q = w.round().question();
        QVERIFY2(q.spoken.contains(QStringLiteral("はん")) && !q.spoken.contains(QStringLiteral("さんじゅっ")),
                 qPrintable(q.spoken));
        QTRY_VERIFY2(saidLine(q.spoken), qPrintable(readText(m_said)));
        w.checkAnswer();
        QTRY_VERIFY2(saidLine(q.words.reading), qPrintable(readText(m_said)));
        QVERIFY(q.words.reading.endsWith(QStringLiteral("はん")));
    }

    void listenSaysTheQuestion()
    {
        useStandIn();
        PracticeWindow w(setRound());
        withDevice(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const Question q = w.round().question();
        QCOMPARE(q.kind, QuestionKind::Set);
        auto *listen = w.findChild<QPushButton *>(QStringLiteral("ListenButton"));
        QVERIFY(listen && listen->isEnabled());
        QTest::mouseClick(listen, Qt::LeftButton);
        const QString sentence = q.words.reading + QStringLiteral("に あわせましょう");
        QTRY_VERIFY2(saidLine(sentence), qPrintable(readText(m_said)));
        QVERIFY(!sentence.contains(QRegularExpression(QStringLiteral("[0-9]"))));
    }

    void aloudSaysQuestionsAndAnswers()
    {
        useStandIn();
        PracticeWindow w(setRound());
        withDevice(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.findChild<QCheckBox *>(QStringLiteral("SpeakAloud"))->setChecked(true);
        const Question first = w.round().question();
        w.checkAnswer(); // the hands still stand at the start: a wrong time
        QTRY_VERIFY2(saidLine(first.words.reading), qPrintable(readText(m_said)));
        w.nextQuestion();
        const Question second = w.round().question();
        QTRY_VERIFY2(saidLine(second.words.reading + QStringLiteral("に あわせましょう")),
                     qPrintable(readText(m_said)));
    }

    // Questions about amounts of time are read in kana too: the question
    // with its amount, and after the answer the whole of it.
    void spanQuestionsAreSaid()
    {
        useStandIn();
        RoundOptions options;
        options.unit = Unit::Five;
        options.mode = Mode::Elapsed;
        options.seed = 1;
        PracticeWindow w(options);
        withDevice(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const Question first = w.round().question();
        QCOMPARE(first.kind, QuestionKind::After);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("ListenButton")), Qt::LeftButton);
        const QString question
            = durationWords(first.minutes).reading + QStringLiteral(" あとは なんじ なんぷん ですか");
        QTRY_VERIFY2(saidLine(question), qPrintable(readText(m_said)));

        w.findChild<QCheckBox *>(QStringLiteral("SpeakAloud"))->setChecked(true);
        QTest::keyClicks(
            &w, QStringLiteral("%1%2").arg(first.time.dialHour()).arg(first.time.minute, 2, 10, QLatin1Char('0')));
        w.checkAnswer();
        QVERIFY(w.round().records().back().right);
        QVERIFY(first.span.reading.contains(first.words.reading));
        QTRY_VERIFY2(saidLine(first.span.reading), qPrintable(readText(m_said)));
        QVERIFY(!first.span.reading.contains(QRegularExpression(QStringLiteral("[0-9]"))));
    }
};

PARVOLEN_TEST_MAIN(TestPracticeSpeech)
#include "tst_practice_speech.moc"
