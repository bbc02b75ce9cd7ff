// SPDX-License-Identifier: GPL-3.0-or-later
// How long one paint pass takes, side by side with a yardstick.
//
// BM_WindowClock paints the main window's clock (its values, its white, the
// window font, the resize rule run for the size) through QPainter into an
// image of the clock's size, as a whole repaint of the window does once the
// hands have moved: the kept picture of the static layers blitted, the
// hands drawn over it; with
// everything on it shows all minute numerals, both hand sets and the second
// hands. BM_MovingHands is what a key step, a drag step or a new question
// costs: hand set 1 turned a minute on, the region of the old and new hands
// worked out and repainted, as the window repaints it. BM_WholePass draws
// every layer, as the pass that makes the picture does (and as every pass
// did before the picture was kept). BM_PeerClock paints a minimal
// antialiased clock (peerclock.h) into an image of the same size; like the
// others it is timed after two passes that are not.
// BM_SetterBurst runs 1,000 setters of the face model and then paints once; BM_TracePass
// records a pass. BM_NewSize times pass 1 or pass 2 at a size the clock has
// not been painted at before (the clock already painted at other sizes, as
// in a window being resized). BM_ResizeSweep resizes as a live drag does,
// 536 to 3840 px a few pixels a frame, one pass per size (three at every
// tenth), and reports the worst pass and the resident memory at the end of
// the sweep and after shrinking back to 536 px.
//
//   build/bench/parvolen-bench
#include "paintercanvas.h"
#include "peerclock.h"
#include "tracecanvas.h"
#include "windowlook.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace pv;

namespace {

// The clock as the main window holds it, its resize rule run for `side`, as
// when the window is that high.
struct WindowClock
{
    Face face = windowFace();
    FaceModel &model = face.model;

    WindowClock(int side, bool everything)
    {
        face.setHeightAsOnScreen(side);
        if (everything) {
            model.setTypeBoardCharacterMinute(bcmAll);
            model.setTypeHands2Show(h2sShow);
            model.setTypeShowHandSecond(shsShow);
        }
        model.setTime(HandSet::One, {10, 8, 36});
        model.setTime(HandSet::Two, {4, 42, 17});
    }
};

void BM_WindowClock(benchmark::State &state)
{
    WindowClock w(int(state.range(0)), state.range(1) != 0);
    QImage image = clockImage(w.model.size());
    // A steady pass: the first passes at a size have BM_NewSize; the hands
    // moved once in between, so that the picture of the static layers is
    // made.
    for (int i = 0; i < 2; ++i) {
        QPainter painter(&image);
        w.face.paint(painter);
        w.model.turnHands(HandSet::Two, 1);
    }
    for (auto _ : state) {
        QPainter painter(&image);
        w.face.paint(painter);
    }
}
BENCHMARK(BM_WindowClock)
    ->ArgNames({"px", "everything"})
    ->ArgsProduct({{536, 2160, 4000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_MovingHands(benchmark::State &state)
{
    WindowClock w(int(state.range(0)), state.range(1) != 0);
    QImage image = clockImage(w.model.size());
    // Steady: the passes that draw everything and make the picture of the
    // static layers (a pass after the hands first move) are not timed.
    for (int i = 0; i < 3; ++i) {
        QPainter painter(&image);
        w.face.paint(painter);
        w.model.turnHands(HandSet::One, 60);
    }
    for (auto _ : state) {
        const auto before = w.face.liveShapes(w.model.size());
        w.model.turnHands(HandSet::One, 60);
        QPainter painter(&image);
        painter.setClipRect(Face::changedRect(before, w.face.liveShapes(w.model.size()), w.model.size()));
        w.face.paint(painter);
    }
}
BENCHMARK(BM_MovingHands)
    ->ArgNames({"px", "everything"})
    ->ArgsProduct({{536, 2160, 4000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_WholePass(benchmark::State &state)
{
    WindowClock w(int(state.range(0)), state.range(1) != 0);
    QImage image = clockImage(w.model.size());
    const auto whole = [&] {
        QPainter painter(&image);
        const TColor background = w.model.Color();
        painter.fillRect(image.rect(), resolveColor(background));
        const FaceGeometry g = w.model.measure(w.model.size(), w.face.inset);
        PainterCanvas canvas(painter, w.face.state, w.face.font);
        paintFace(canvas, w.model.fields(), g, background, w.face.overBoard);
    };
    whole();
    whole();
    for (auto _ : state)
        whole();
}
BENCHMARK(BM_WholePass)
    ->ArgNames({"px", "everything"})
    ->ArgsProduct({{536, 2160, 4000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// Resident memory of this process, in MiB.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// One pass of `face` at `side` pixels into a new image of its size; kept
// out of line so that a profiler can count it alone
// (valgrind --tool=callgrind --toggle-collect='*passAtSize*').
Q_NEVER_INLINE void passAtSize(Face &face, QImage &image)
{
    QPainter painter(&image);
    face.paint(painter);
}

// The same, for the passes that are not counted.
Q_NEVER_INLINE void untimedPass(Face &face, QImage &image)
{
    QPainter painter(&image);
    face.paint(painter);
    benchmark::ClobberMemory(); // not folded into passAtSize
}

// A new image's pages are mapped in by the kernel on the first write to
// each, which costs more than painting them at 2160 px and more. A window's
// new backing store is such an image whoever paints it, so BM_NewSize
// touches it before timing (`buffer:touched`) or leaves that to the pass
// (`buffer:fresh`), and BM_PeerNewBuffer shows what the same costs the peer.
void touchBuffer(QImage &image)
{
    image.fill(Qt::black);
}

void BM_NewSize(benchmark::State &state)
{
    const int side = int(state.range(0));
    const int pass = int(state.range(1));
    const bool touched = state.range(2) != 0;
    WindowClock w(536, true);
    QImage image = clockImage(w.model.size());
    untimedPass(w.face, image);
    // Each iteration a size not painted before, close to `side`.
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.face.setHeightAsOnScreen(side + (++step % 2 ? step : -step));
        image = clockImage(w.model.size());
        if (touched)
            touchBuffer(image);
        if (pass == 2)
            untimedPass(w.face, image);
        state.ResumeTiming();
        passAtSize(w.face, image);
    }
}
BENCHMARK(BM_NewSize)
    ->ArgNames({"px", "pass", "touched"})
    ->ArgsProduct({{2160, 3840}, {1, 2}, {0, 1}})
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

// The peer's pass into a new image of each size, as after a resize.
void BM_PeerNewBuffer(benchmark::State &state)
{
    const int side = int(state.range(0));
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int s = side + (++step % 2 ? step : -step);
        QImage image = clockImage(QSize(s, s));
        state.ResumeTiming();
        QPainter painter(&image);
        paintPeerClock(painter, image.size(), QTime(10, 8, 36));
        painter.end();
        state.PauseTiming();
        image = QImage(); // freed untimed
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PeerNewBuffer)->ArgName("px")->Arg(2160)->Arg(3840)->Iterations(6)->Unit(benchmark::kMillisecond);

void BM_ResizeSweep(benchmark::State &state)
{
    const int stride = int(state.range(0));
    for (auto _ : state) {
        WindowClock w(536, true);
        std::vector<double> ms;
        std::vector<double> buffer; // mapping each new image in
        int frame = 0;
        for (int side = 536; side <= 3840; side += stride) {
            w.face.setHeightAsOnScreen(side);
            QImage image = clockImage(w.model.size());
            QElapsedTimer touch;
            touch.start();
            touchBuffer(image);
            buffer.push_back(touch.nsecsElapsed() / 1e6);
            // One pass a frame; every tenth size the drag pauses for two more.
            const int passes = ++frame % 10 ? 1 : 3;
            for (int pass = 0; pass < passes; ++pass) {
                QElapsedTimer timer;
                timer.start();
                passAtSize(w.face, image);
                ms.push_back(timer.nsecsElapsed() / 1e6);
            }
        }
        std::sort(ms.begin(), ms.end());
        state.counters["worst_ms"] = ms.back();
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["passes"] = double(ms.size());
        std::sort(buffer.begin(), buffer.end());
        state.counters["worst_buffer_ms"] = buffer.back();
        state.counters["rss_3840_MiB"] = residentMiB();
        // Back to the start-up size, as when the window is made small again.
        w.face.setHeightAsOnScreen(536);
        QImage image = clockImage(w.model.size());
        for (int pass = 0; pass < 3; ++pass)
            passAtSize(w.face, image);
        state.counters["rss_536_MiB"] = residentMiB();
    }
}
BENCHMARK(BM_ResizeSweep)->ArgName("stride")->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeerClock(benchmark::State &state)
{
    const int side = int(state.range(0));
    QImage image = clockImage(QSize(side, side));
    // Warmed up as the clock's passes are: the first pass at a size maps the
    // image in and fills the painter's caches.
    for (int i = 0; i < 2; ++i) {
        QPainter painter(&image);
        paintPeerClock(painter, image.size(), QTime(10, 8, 36));
    }
    for (auto _ : state) {
        QPainter painter(&image);
        paintPeerClock(painter, image.size(), QTime(10, 8, 36));
    }
}
BENCHMARK(BM_PeerClock)->ArgName("px")->Arg(536)->Arg(2160)->Arg(4000)->Unit(benchmark::kMicrosecond);

// A thousand property changes, then one pass.
void BM_SetterBurst(benchmark::State &state)
{
    WindowClock w(536, false);
    QImage image = clockImage(w.model.size());
    for (auto _ : state) {
        for (int i = 0; i < 1000; i += 2) {
            w.model.setTime1Second(i / 2 % 60);
            w.model.setHand1HourColor(TColor(quint32(i)));
        }
        QPainter painter(&image);
        w.face.paint(painter);
    }
}
BENCHMARK(BM_SetterBurst)->Unit(benchmark::kMicrosecond);

void BM_TracePass(benchmark::State &state)
{
    WindowClock w(536, state.range(0) != 0);
    CanvasState cs;
    for (auto _ : state) {
        TraceCanvas canvas(cs);
        w.face.paint(canvas);
        benchmark::DoNotOptimize(canvas.lines().size());
    }
}
BENCHMARK(BM_TracePass)->ArgName("everything")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
