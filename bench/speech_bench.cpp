// SPDX-License-Identifier: GPL-3.0-or-later
// Key press to first sound for 「よみあげる」: S pressed on the main window
// (offscreen) until the spoken time's WAV file has been handed to the
// player, plus the quiet at the start of that file, which the listener
// waits through too. What the sound device itself adds is not in it.
//
// cache:1 finds the sentence in the cache; cache:0 removes it first, so
// that Open JTalk is started and synthesises it (the system's own file
// cache stays warm: the program and its dictionary were read before).
// blocked_ms is how long the key press kept the window busy: the rest
// happens while the window goes on answering. On a machine without a
// sound device the item is enabled again before each press.
//
// In practice, 「きく」 clicked until the question's WAV file is there:
// practice:0 the first question of a round, with nothing in the cache;
// practice:1 each later one, whose sentence the window made while the
// previous question was answered (the answering is not timed).
//
//   build/bench/parvolen-speech-bench
#include "formparvolen.h"
#include "practicewindow.h"
#include "speech.h"
#include "speechplayer.h"
#include "twclock.h"
#include "wavinfo.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

using namespace pv;

namespace {

FormParvolen *window = nullptr;

// Times of different lengths, said in turn.
const std::array<QTime, 8> Times{QTime(3, 40, 0),  QTime(4, 0, 0),  QTime(7, 9, 0),   QTime(9, 1, 0),
                                 QTime(12, 30, 0), QTime(8, 44, 0), QTime(11, 18, 0), QTime(6, 6, 0)};

struct Press
{
    double readySeconds = 0; // key press until the player has the file
    double blockedSeconds = 0; // key press until the key event returned
    double leadSeconds = 0; // quiet at the start of the file
    QString error;
};

Press pressS()
{
    Press press;
    auto *speaker = window->findChild<Speaker *>();
    QString wav;
    bool done = false;
    QElapsedTimer timer;
    // Connected after the speaker's own connection, so this runs once the
    // player has been given the file.
    const auto ready
        = QObject::connect(speaker->engine(), &SpeechEngine::ready, window, [&](const QString &, const QString &file) {
              press.readySeconds = timer.nsecsElapsed() / 1e9;
              wav = file;
              done = true;
          });
    const auto failed = QObject::connect(speaker->engine(), &SpeechEngine::failed, window,
                                         [&](const QString &, const QString &error) {
                                             press.error = error;
                                             done = true;
                                         });
    // Without a sound device the window disables the item after the first
    // sentence; what is measured here ends before the device.
    window->findChild<QAction *>(QStringLiteral("ActionSpeak"))->setEnabled(true);
    timer.start();
    QTest::keyClick(window, Qt::Key_S);
    press.blockedSeconds = timer.nsecsElapsed() / 1e9;
    QElapsedTimer limit;
    limit.start();
    while (!done && limit.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QObject::disconnect(ready);
    QObject::disconnect(failed);
    if (!done)
        press.error = QStringLiteral("no answer in 30 s");
    if (press.error.isEmpty())
        press.leadSeconds = readWavInfo(wav).lead;
    return press;
}

void BM_KeyToFirstSound(benchmark::State &state)
{
    const bool warm = state.range(0) != 0;
    auto *speaker = window->findChild<Speaker *>();
    TWClock *clock = window->WClock1();
    double worst = 0;
    double lead = 0;
    double blocked = 0;
    const auto show = [clock](const QTime &time) {
        clock->setTime1Hour(time.hour());
        clock->setTime1Minute(time.minute());
        clock->setTime1Second(time.second());
    };
    if (warm) {
        for (const QTime &time : Times) {
            show(time);
            if (const Press press = pressS(); !press.error.isEmpty()) {
                state.SkipWithError(qPrintable(press.error));
                return;
            }
        }
    }
    size_t turn = 0;
    for (auto _ : state) {
        const QTime time = Times[turn++ % Times.size()];
        show(time);
        const QString sentence
            = speechSentence({time.hour(), time.minute(), time.second()}, clock->TypeShowHandSecond() == shsShow);
        if (!warm)
            QFile::remove(speaker->engine()->cachedFile(sentence));
        const Press press = pressS();
        if (!press.error.isEmpty()) {
            state.SkipWithError(qPrintable(press.error));
            return;
        }
        const double firstSound = press.readySeconds + press.leadSeconds;
        state.SetIterationTime(firstSound);
        worst = std::max(worst, firstSound);
        lead += press.leadSeconds;
        blocked = std::max(blocked, press.blockedSeconds);
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["lead_ms"] = lead * 1000 / double(state.iterations());
    state.counters["blocked_ms"] = blocked * 1000;
}
BENCHMARK(BM_KeyToFirstSound)
    ->ArgName("cache")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(16)
    ->Unit(benchmark::kMillisecond);

// 「きく」 in a practice window until the engine has the file.
double listen(PracticeWindow &w, QString *error)
{
    Speaker *speaker = w.speaker();
    bool done = false;
    QElapsedTimer timer;
    const auto ready = QObject::connect(speaker->engine(), &SpeechEngine::ready, &w,
                                        [&](const QString &, const QString &) { done = true; });
    const auto failed
        = QObject::connect(speaker->engine(), &SpeechEngine::failed, &w, [&](const QString &, const QString &e) {
              *error = e;
              done = true;
          });
    timer.start();
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("ListenButton")), Qt::LeftButton);
    QElapsedTimer limit;
    limit.start();
    while (!done && limit.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const double seconds = timer.nsecsElapsed() / 1e9;
    QObject::disconnect(ready);
    QObject::disconnect(failed);
    if (!done)
        *error = QStringLiteral("no answer in 30 s");
    return seconds;
}

void BM_PracticeListen(benchmark::State &state)
{
    const bool ahead = state.range(0) != 0;
    practice::RoundOptions options;
    options.unit = practice::Unit::Minute;
    options.mode = practice::Mode::Set; // checked as the hands stand, right or not
    options.length = 60;
    quint32 seed = 100;
    double worst = 0;
    std::unique_ptr<PracticeWindow> w;
    for (auto _ : state) {
        if (!w || !ahead || w->round().index() + 1 >= w->round().size()) {
            options.seed = seed++;
            w = std::make_unique<PracticeWindow>(options);
            w->speaker()->player()->assumeSoundDevice(true);
            w->updateSpeechControls();
            w->show();
            if (!QTest::qWaitForWindowExposed(w.get())) {
                state.SkipWithError("the practice window did not show");
                return;
            }
            // The first question, from an empty cache.
            QDir(w->speaker()->engine()->cacheDirectory()).removeRecursively();
            w->startRound(options);
        }
        if (ahead) {
            // The child answers while the next sentence is made.
            const practice::Question next = w->round().questions()[std::size_t(w->round().index() + 1)];
            const QString file = w->speaker()->engine()->cachedFile(QString(next.spoken).remove(QLatin1Char(' ')));
            QElapsedTimer limit;
            limit.start();
            while (!QFile::exists(file) && limit.elapsed() < 30000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            w->checkAnswer();
            w->nextQuestion();
        }
        QString error;
        const double seconds = listen(*w, &error);
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        if (!ahead)
            w.reset();
    }
    state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_PracticeListen)
    ->ArgName("practice")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A cache of its own, so that the user's is neither used nor filled.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    QApplication app(argc, argv);
    const SpeechAvailability speech = speechAvailability();
    if (!speech.available) {
        std::fprintf(stderr, "parvolen-speech-bench: %s\n", qPrintable(speech.message));
        return 1;
    }
    FormParvolen form;
    window = &form;
    form.show();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "parvolen-speech-bench: the window did not become active\n");
        return 1;
    }
    // The first press makes the speaker and looks for the sound device.
    QTest::keyClick(&form, Qt::Key_S);
    if (!form.findChild<Speaker *>()) {
        std::fprintf(stderr, "parvolen-speech-bench: S made no speaker\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
