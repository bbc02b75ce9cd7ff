// How long one paint pass of the main window's clock takes, recorded and
// drawn through QPainter into an image of the clock's size.
#include "clockpainter.h"
#include "storedclock.h"
#include "tracecanvas.h"
#include "twclock.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace pv;

namespace {

void configure(TWClock &clock, bool everything)
{
    applyStoredClockValues(clock);
    clock.setColor(clWhite); // the main window's, which the clock takes on there
    clock.setHeight(536);
    clock.setWidth(536);
    if (everything) {
        clock.setTypeBoardCharacterMinute(bcmAll);
        clock.setTypeHands2Show(h2sShow);
        clock.setTypeShowHandSecond(shsShow);
    }
}

void BM_TracePass(benchmark::State &state)
{
    TWClock clock;
    configure(clock, state.range(0) != 0);
    CanvasState cs;
    for (auto _ : state) {
        TraceCanvas canvas(cs);
        clock.Paint(canvas);
        benchmark::DoNotOptimize(canvas.lines().size());
    }
}
BENCHMARK(BM_TracePass)->Arg(0)->Arg(1);

void BM_PainterPass(benchmark::State &state)
{
    TWClock clock;
    configure(clock, state.range(0) != 0);
    QImage image = clockImage(clock.size());
    for (auto _ : state) {
        QPainter painter(&image);
        paintClock(clock, painter);
    }
}
BENCHMARK(BM_PainterPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
