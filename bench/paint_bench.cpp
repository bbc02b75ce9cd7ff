// SPDX-License-Identifier: GPL-3.0-or-later
// How long one paint pass takes, side by side with a yardstick.
//
// BM_WindowClock paints the main window's clock (its values, its white, the
// window font, the resize rule run for the size) through QPainter into an
// image of the clock's size; with everything on it shows all minute
// numerals, both hand sets and the second hands. BM_PeerClock paints a
// minimal antialiased clock (peerclock.h) into an image of the same size.
// BM_SetterBurst runs 1,000 setters and then paints once; BM_TracePass
// records a pass.
//
//   build/bench/parvolen-bench
#include "paintercanvas.h"
#include "peerclock.h"
#include "tracecanvas.h"
#include "twclock.h"
#include "windowlook.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

using namespace pv;

namespace {

// The clock as the main window holds it, its resize rule run for `side`, as
// when the window is that high.
struct WindowClock
{
    WindowClockHost host;
    TWClock *clock = &host.clock();

    WindowClock(int side, bool everything)
    {
        setClockHeightOffScreen(*clock, side);
        if (everything) {
            clock->setTypeBoardCharacterMinute(bcmAll);
            clock->setTypeHands2Show(h2sShow);
            clock->setTypeShowHandSecond(shsShow);
        }
        clock->setTime1Hour(10);
        clock->setTime1Minute(8);
        clock->setTime1Second(36);
        clock->setTime2Hour(4);
        clock->setTime2Minute(42);
        clock->setTime2Second(17);
    }
};

void BM_WindowClock(benchmark::State &state)
{
    WindowClock w(int(state.range(0)), state.range(1) != 0);
    QImage image = clockImage(w.clock->size());
    for (auto _ : state) {
        QPainter painter(&image);
        w.clock->paint(painter);
    }
}
BENCHMARK(BM_WindowClock)
    ->ArgNames({"px", "everything"})
    ->ArgsProduct({{536, 2160}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_PeerClock(benchmark::State &state)
{
    const int side = int(state.range(0));
    QImage image = clockImage(QSize(side, side));
    for (auto _ : state) {
        QPainter painter(&image);
        paintPeerClock(painter, image.size(), QTime(10, 8, 36));
    }
}
BENCHMARK(BM_PeerClock)->ArgName("px")->Arg(536)->Arg(2160)->Unit(benchmark::kMicrosecond);

// A thousand property changes, then one pass.
void BM_SetterBurst(benchmark::State &state)
{
    WindowClock w(536, false);
    QImage image = clockImage(w.clock->size());
    for (auto _ : state) {
        for (int i = 0; i < 1000; i += 2) {
            w.clock->setTime1Second(i / 2 % 60);
            w.clock->setHand1HourColor(TColor(quint32(i)));
        }
        QPainter painter(&image);
        w.clock->paint(painter);
    }
}
BENCHMARK(BM_SetterBurst)->Unit(benchmark::kMicrosecond);

void BM_TracePass(benchmark::State &state)
{
    WindowClock w(536, state.range(0) != 0);
    CanvasState cs;
    for (auto _ : state) {
        TraceCanvas canvas(cs);
        w.clock->Paint(canvas);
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
