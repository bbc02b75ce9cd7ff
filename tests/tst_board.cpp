// SPDX-License-Identifier: GPL-3.0-or-later
// The board layer: coloured hour sectors, rim and ticks, through the
// recording surface and in pictures.
#include "testsupport.h"

#include "windowlook.h"

#include <QRegularExpression>

#include <cmath>

using namespace pv;

namespace {

struct Tick
{
    QPoint from;
    QPoint to;
    int width = -1;
};

/// The main window's clock with its hands hidden.
void storedClock(TWClock &clock)
{
    applyStoredClockValues(clock);
    test::hideHands(clock);
}

/// The drawing calls of the board alone: a pass with the board shown, less
/// the tail it shares with a pass with the board hidden, less the numerals.
/// Empty when the shown pass does not end like the hidden one.
QStringList boardLines(TWClock &clock)
{
    const QStringList shown = test::trace(clock);
    const TTypeShowBoard was = clock.TypeShowBoard();
    clock.setTypeShowBoard(sbHide);
    const QStringList hidden = test::trace(clock);
    clock.setTypeShowBoard(was);
    if (hidden.size() > shown.size() || shown.mid(shown.size() - hidden.size()) != hidden)
        return {};
    QStringList out;
    for (const QString &line : shown.first(shown.size() - hidden.size()))
        if (!line.startsWith(QLatin1String("DrawText")))
            out << line;
    return out;
}

/// The MoveTo/LineTo pairs of a list of drawing calls, in order.
QList<Tick> ticksOf(const QStringList &lines)
{
    static const QRegularExpression moveTo(QStringLiteral("^MoveTo (-?\\d+) (-?\\d+)$"));
    static const QRegularExpression lineTo(QStringLiteral("^LineTo (-?\\d+) (-?\\d+) pen=0x[0-9A-F]{8},(\\d+)$"));
    QList<Tick> ticks;
    std::optional<QPoint> from;
    for (const QString &line : lines) {
        if (const auto m = moveTo.match(line); m.hasMatch()) {
            from = QPoint(m.captured(1).toInt(), m.captured(2).toInt());
        } else if (const auto l = lineTo.match(line); l.hasMatch() && from) {
            ticks.append({*from, QPoint(l.captured(1).toInt(), l.captured(2).toInt()), l.captured(3).toInt()});
            from.reset();
        }
    }
    return ticks;
}

/// The clock position (0..count-1, clockwise from twelve) a point lies
/// nearest to, seen from `centre`.
int positionOf(QPoint p, QPointF centre, int count)
{
    const double theta = std::atan2(p.x() - centre.x(), centre.y() - p.y());
    const int k = int(std::lround(theta / (2 * M_PI) * count));
    return ((k % count) + count) % count;
}

/// A surface that draws nothing and keeps the pen and brush each text call
/// sees, i.e. what the layers before the numerals left behind.
class StateProbe final : public Canvas
{
public:
    using Canvas::Canvas;
    QList<CanvasState> atText;

protected:
    void drawEllipse(int, int, int, int) override {}
    void drawPie(int, int, int, int, int, int, int, int) override {}
    void drawPolygon(std::span<const QPoint>) override {}
    void drawLine(QPoint, QPoint) override {}
    void drawText(const QString &, const TRect &) override { atText.append(s); }
};

} // namespace

class TestBoard : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void storedValuesTicks_data();
    void storedValuesTicks();
    void storedValuesSectorsAndRim();
    void sectorRays();
    void scaleSettings_data();
    void scaleSettings();
    void sectorGate_data();
    void sectorGate();
    void borderWidth_data();
    void borderWidth();
    void tickWidthZero();
    void penLeftForNumerals_data();
    void penLeftForNumerals();
    void hiddenBoard();
    void sectorPicture();
};

// With the main window's values: D 494, face origin (18, 18), FaceRadius 247,
// ScaleRadius 235, centre (265, 265). On bsAll the ticks come as minutes 1 to
// 59, then hours 1 to 11, then noon.
void TestBoard::storedValuesTicks_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("width");

    QTest::newRow("minute 1") << 0 << QPoint(290, 31) << QPoint(291, 20) << 3;
    QTest::newRow("minute 15") << 14 << QPoint(500, 265) << QPoint(511, 265) << 3;
    QTest::newRow("minute 30") << 29 << QPoint(265, 500) << QPoint(265, 511) << 3;
    QTest::newRow("minute 59") << 58 << QPoint(240, 31) << QPoint(239, 20) << 3;
    QTest::newRow("three o'clock") << 59 + 2 << QPoint(500, 265) << QPoint(509, 265) << 6;
    QTest::newRow("nine o'clock") << 59 + 8 << QPoint(30, 265) << QPoint(21, 265) << 6;
    QTest::newRow("noon") << 70 << QPoint(265, 30) << QPoint(265, 25) << 15;
}

void TestBoard::storedValuesTicks()
{
    QFETCH(int, index);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, width);

    TWClock clock;
    storedClock(clock);
    const QList<Tick> ticks = ticksOf(boardLines(clock));
    QCOMPARE(ticks.size(), 59 + 11 + 1);
    QCOMPARE(ticks.at(index).from, from);
    QCOMPARE(ticks.at(index).to, to);
    QCOMPARE(ticks.at(index).width, width);
}

void TestBoard::storedValuesSectorsAndRim()
{
    TWClock clock;
    storedClock(clock);
    const QStringList lines = boardLines(clock);
    QVERIFY(!lines.isEmpty());

    const QStringList pies = test::linesStartingWith(lines, QStringLiteral("Pie "));
    QCOMPARE(pies.size(), 6);
    for (const QString &pie : pies) {
        QVERIFY2(pie.startsWith(QLatin1String("Pie 17 17 513 513 ")), qPrintable(pie));
        // Silver one-pixel outline, filled with the divided colour unresolved.
        QVERIFY2(pie.endsWith(QLatin1String(" pen=0x00C0C0C0,1 brush=bsSolid,0x80000011")), qPrintable(pie));
    }
    // The sectors come first, under the rim and the ticks.
    QVERIFY(lines.first().startsWith(QLatin1String("Pie ")));
    QCOMPARE(lines.at(6), QStringLiteral("Ellipse 18 18 512 512 pen=0x00000000,3 brush=bsClear,0x00FFFFFF"));
    QCOMPARE(test::linesStartingWith(lines, QStringLiteral("Ellipse ")).size(), 1);

    // The board sets its own pen and brush whatever the surface held before.
    CanvasState state;
    state.penColor = clRed;
    state.penWidth = 99;
    state.brushStyle = bsCross;
    state.brushColor = clBlue;
    TraceCanvas canvas(state);
    clock.paint(canvas);
    QCOMPARE(canvas.lines().mid(0, 7), lines.mid(0, 7));
}

// Each pie starts on hour 2i + 1 and ends on hour 2i, which makes it the
// thirty-degree wedge from hour 2i to hour 2i + 1. Points of the radials may
// sit on half-pixel ties, so they are compared to within a pixel.
void TestBoard::sectorRays()
{
    TWClock clock;
    storedClock(clock);
    const QStringList pies = test::linesStartingWith(boardLines(clock), QStringLiteral("Pie "));
    QCOMPARE(pies.size(), 6);
    const QPointF centre(265, 265);
    for (int i = 0; i < 6; ++i) {
        const QStringList f = pies.at(i).split(QLatin1Char(' '));
        const QPoint start(f.at(5).toInt(), f.at(6).toInt());
        const QPoint end(f.at(7).toInt(), f.at(8).toInt());
        const auto onRim = [&](int hour) {
            const double theta = hour * M_PI / 6;
            return QPointF(265 + 247 * std::sin(theta), 265 - 247 * std::cos(theta));
        };
        const QPointF wantStart = onRim(2 * i + 1);
        const QPointF wantEnd = onRim(2 * i);
        QVERIFY2(std::abs(start.x() - wantStart.x()) <= 1 && std::abs(start.y() - wantStart.y()) <= 1,
                 qPrintable(pies.at(i)));
        QVERIFY2(std::abs(end.x() - wantEnd.x()) <= 1 && std::abs(end.y() - wantEnd.y()) <= 1, qPrintable(pies.at(i)));
        QCOMPARE(positionOf(start, centre, 12), 2 * i + 1);
        QCOMPARE(positionOf(end, centre, 12), 2 * i);
    }
}

// Which ticks each scale draws, told apart by their pen widths (1, 6, 15),
// and whether the sectors come with it (hour numerals all, divided colour on).
void TestBoard::scaleSettings_data()
{
    QTest::addColumn<TTypeBoardScale>("scale");
    QTest::addColumn<QList<int>>("minuteTicks");
    QTest::addColumn<QList<int>>("hourTicks");
    QTest::addColumn<bool>("noon");
    QTest::addColumn<bool>("sectors");

    QList<int> allMinutes;
    for (int i = 1; i <= 59; ++i)
        allMinutes << i;
    const QList<int> allHours{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

    QTest::newRow("bsNone") << bsNone << QList<int>{} << QList<int>{} << false << false;
    QTest::newRow("bsNoon") << bsNoon << QList<int>{} << QList<int>{} << true << false;
    QTest::newRow("bsFour") << bsFour << QList<int>{} << QList<int>{3, 6, 9} << true << false;
    QTest::newRow("bsTwelve") << bsTwelve << QList<int>{} << allHours << true << true;
    QTest::newRow("bsAll") << bsAll << allMinutes << allHours << true << true;
}

void TestBoard::scaleSettings()
{
    QFETCH(TTypeBoardScale, scale);
    QFETCH(QList<int>, minuteTicks);
    QFETCH(QList<int>, hourTicks);
    QFETCH(bool, noon);
    QFETCH(bool, sectors);

    TWClock clock;
    storedClock(clock);
    clock.setWidthScale1Minutes(1);
    clock.setTypeBoardScale(scale);
    const QStringList lines = boardLines(clock);
    QVERIFY(!lines.isEmpty());

    const QPointF centre(265, 265);
    QList<int> minutes, hours;
    int noonTicks = 0;
    for (const Tick &t : ticksOf(lines)) {
        // Every tick starts on the scale radius and points outwards.
        const double inner = std::hypot(t.from.x() - centre.x(), t.from.y() - centre.y());
        const double outer = std::hypot(t.to.x() - centre.x(), t.to.y() - centre.y());
        QVERIFY2(std::abs(inner - 235) <= 1 && outer > inner,
                 qPrintable(QStringLiteral("%1 %2").arg(inner).arg(outer)));
        if (t.width == 1)
            minutes << positionOf(t.from, centre, 60);
        else if (t.width == 6)
            hours << positionOf(t.from, centre, 12);
        else if (t.width == 15 && positionOf(t.from, centre, 60) == 0)
            ++noonTicks;
        else
            QFAIL(qPrintable(QStringLiteral("unexpected tick of width %1").arg(t.width)));
    }
    QCOMPARE(minutes, minuteTicks);
    QCOMPARE(hours, hourTicks);
    QCOMPARE(noonTicks, noon ? 1 : 0);
    QCOMPARE(test::linesStartingWith(lines, QStringLiteral("Pie ")).size(), sectors ? 6 : 0);
    // The rim is there on every scale.
    QCOMPARE(test::linesStartingWith(lines, QStringLiteral("Ellipse 18 18 512 512 ")).size(), 1);
}

void TestBoard::sectorGate_data()
{
    QTest::addColumn<TTypeBoardCharacterHour>("hours");
    QTest::addColumn<TTypeDividedColor>("divided");
    QTest::addColumn<TTypeBoardScale>("scale");
    QTest::addColumn<bool>("sectors");

    QTest::newRow("all hours, divided, twelve") << bchAll << dcYes << bsTwelve << true;
    QTest::newRow("all hours, divided, all") << bchAll << dcYes << bsAll << true;
    QTest::newRow("all hours, divided, four") << bchAll << dcYes << bsFour << false;
    QTest::newRow("all hours, divided, noon") << bchAll << dcYes << bsNoon << false;
    QTest::newRow("all hours, divided, none") << bchAll << dcYes << bsNone << false;
    QTest::newRow("all hours, not divided") << bchAll << dcNo << bsAll << false;
    QTest::newRow("six hours, divided") << bchSix << dcYes << bsAll << false;
    QTest::newRow("four hours, divided") << bchFour << dcYes << bsTwelve << false;
    QTest::newRow("noon only, divided") << bchNoon << dcYes << bsAll << false;
    QTest::newRow("no hours, divided") << bchNone << dcYes << bsAll << false;
}

void TestBoard::sectorGate()
{
    QFETCH(TTypeBoardCharacterHour, hours);
    QFETCH(TTypeDividedColor, divided);
    QFETCH(TTypeBoardScale, scale);
    QFETCH(bool, sectors);

    TWClock clock;
    storedClock(clock);
    clock.setTypeBoardCharacterHour(hours);
    clock.setTypeDividedColor(divided);
    clock.setTypeBoardScale(scale);
    const QStringList lines = boardLines(clock);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(test::linesStartingWith(lines, QStringLiteral("Pie ")).size(), sectors ? 6 : 0);
    // Without sectors the rim is the first thing drawn.
    QCOMPARE(lines.first().startsWith(QLatin1String("Ellipse ")), !sectors);
}

// The sectors' box grows by w div 2 on every side; the rim's box shrinks by
// (w div 2) - 1, so for widths 0 and 1 it grows by one pixel.
void TestBoard::borderWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("sectorBox");
    QTest::addColumn<QString>("rim");

    QTest::newRow("0") << 0 << QStringLiteral("18 18 512 512")
                       << QStringLiteral("Ellipse 17 17 513 513 pen=0x00000000,0 ");
    QTest::newRow("1") << 1 << QStringLiteral("18 18 512 512")
                       << QStringLiteral("Ellipse 17 17 513 513 pen=0x00000000,1 ");
    QTest::newRow("2") << 2 << QStringLiteral("17 17 513 513")
                       << QStringLiteral("Ellipse 18 18 512 512 pen=0x00000000,2 ");
    QTest::newRow("5") << 5 << QStringLiteral("16 16 514 514")
                       << QStringLiteral("Ellipse 19 19 511 511 pen=0x00000000,5 ");
    QTest::newRow("255") << 255 << QStringLiteral("-109 -109 639 639")
                         << QStringLiteral("Ellipse 144 144 386 386 pen=0x00000000,255 ");
}

void TestBoard::borderWidth()
{
    QFETCH(int, width);
    QFETCH(QString, sectorBox);
    QFETCH(QString, rim);

    TWClock clock;
    storedClock(clock);
    clock.setWidthBorderLine(quint8(width));
    const QStringList lines = boardLines(clock);
    const QStringList pies = test::linesStartingWith(lines, QStringLiteral("Pie "));
    QCOMPARE(pies.size(), 6);
    for (const QString &pie : pies)
        QVERIFY2(pie.startsWith(QStringLiteral("Pie %1 ").arg(sectorBox)), qPrintable(pie));
    const QStringList ellipses = test::linesStartingWith(lines, QStringLiteral("Ellipse "));
    QCOMPARE(ellipses.size(), 1);
    QVERIFY2(ellipses.first().startsWith(rim), qPrintable(ellipses.first()));
}

// A zero-width pen draws one pixel wide, and with nothing to take off the
// tick reaches FaceRadius.
void TestBoard::tickWidthZero()
{
    TWClock clock;
    storedClock(clock);
    clock.setWidthScale1Minutes(0);
    clock.setWidthScale5Minutes(0);
    clock.setWidthScaleNoon(0);
    clock.setTypeBoardCharacterMinute(bcmNone);

    const QList<Tick> ticks = ticksOf(boardLines(clock));
    QCOMPARE(ticks.size(), 71);
    for (const Tick &t : ticks)
        QCOMPARE(t.width, 0);
    QCOMPARE(ticks.at(14).to, QPoint(512, 265)); // minute 15
    QCOMPARE(ticks.at(59 + 2).to, QPoint(512, 265)); // three o'clock
    QCOMPARE(ticks.at(70).from, QPoint(265, 30)); // noon
    QCOMPARE(ticks.at(70).to, QPoint(265, 18));

    // On the picture the noon tick is a single column of black.
    const QImage image = test::render(clock);
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 22; y <= 30; ++y) {
        QCOMPARE(image.pixel(265, y), black);
        QVERIFY(image.pixel(264, y) != black);
        QVERIFY(image.pixel(266, y) != black);
    }
}

// Each tick pen is set even when the scale draws none of its kind, so the
// numerals always follow a solid black pen of the noon tick's width over a
// clear brush.
void TestBoard::penLeftForNumerals_data()
{
    QTest::addColumn<TTypeBoardScale>("scale");
    QTest::addColumn<TTypeDividedColor>("divided");

    QTest::newRow("bsNone") << bsNone << dcYes;
    QTest::newRow("bsNoon") << bsNoon << dcYes;
    QTest::newRow("bsFour") << bsFour << dcYes;
    QTest::newRow("bsAll") << bsAll << dcYes;
    QTest::newRow("bsAll, not divided") << bsAll << dcNo;
}

void TestBoard::penLeftForNumerals()
{
    QFETCH(TTypeBoardScale, scale);
    QFETCH(TTypeDividedColor, divided);

    TWClock clock;
    storedClock(clock);
    clock.setTypeBoardScale(scale);
    clock.setTypeDividedColor(divided);
    clock.setWidthScaleNoon(17);
    clock.setTypeBoardCharacterHourAssist(bchaHide);

    // Start from a state no pass would leave, to see the board set its own.
    CanvasState state;
    state.penColor = clRed;
    state.penWidth = 99;
    state.brushStyle = bsCross;
    StateProbe probe(state);
    clock.paint(probe);
    QVERIFY(!probe.atText.isEmpty());
    const CanvasState &first = probe.atText.first();
    QCOMPARE(first.penWidth, 17);
    QCOMPARE(first.penColor, clBlack);
    QCOMPARE(first.penStyle, psSolid);
    QCOMPARE(first.brushStyle, bsClear);
}

void TestBoard::hiddenBoard()
{
    TWClock clock;
    storedClock(clock);
    clock.setTypeShowBoard(sbHide);
    const QStringList lines = test::trace(clock);
    // Only the cap is left.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QLatin1String("Ellipse 258 258 272 272 ")), qPrintable(lines.first()));
}

// The coloured wedges are twelve to one, two to three, ... ten to eleven, and
// the others keep the background: a pixel in the middle of each wedge, well
// inside the numerals and away from the hands.
void TestBoard::sectorPicture()
{
    TWClock clock;
    storedClock(clock);
    clock.setBoardDividedColor(clRed);
    clock.setColor(clWhite);
    clock.setTypeBoardCharacterHourAssist(bchaHide);
    const QImage image = test::render(clock);

    const QRgb divided = qRgb(255, 0, 0);
    const QRgb background = qRgb(255, 255, 255);
    for (int hour = 0; hour < 12; ++hour) {
        for (double r : {60.0, 120.0, 150.0}) {
            const double theta = (hour + 0.5) * M_PI / 6;
            const int x = int(std::lround(265 + r * std::sin(theta)));
            const int y = int(std::lround(265 - r * std::cos(theta)));
            const QRgb want = hour % 2 == 0 ? divided : background;
            QVERIFY2(image.pixel(x, y) == want,
                     qPrintable(QStringLiteral("wedge from hour %1 at (%2, %3): %4")
                                    .arg(hour)
                                    .arg(x)
                                    .arg(y)
                                    .arg(image.pixel(x, y), 8, 16, QLatin1Char('0'))));
        }
    }
    // Outside the rim nothing is coloured.
    QCOMPARE(image.pixel(265 + 200, 265 - 200), background);
}

PARVOLEN_TEST_MAIN(TestBoard)
#include "tst_board.moc"
