// SPDX-License-Identifier: GPL-3.0-or-later
// The hand layers: outlines, placement, pens and brushes, show gates, and
// how filled, hatched and hollow hands look over the dial.
#include "testsupport.h"

using namespace pv;

// The four polygon hands, named by set and unit.
enum class Hand { Set1Hour, Set1Minute, Set2Hour, Set2Minute };
// The macro specialises a Qt template in the global namespace, so it stands outside the unnamed
// namespace below. The data tables need it to carry a Hand through addColumn and QFETCH.
Q_DECLARE_METATYPE(Hand)

namespace {

// One recorded drawing call: its name, its points, and what follows them
// (the pen and brush it was drawn with).
struct Call
{
    // The first word of the trace line, such as Polygon, MoveTo, LineTo or Ellipse.
    QString kind;
    QList<QPoint> points;
    // The rest of the line joined again by spaces, such as "pen=0x00000021,2
    // brush=bsSolid,0x00000022". The tests compare it as text, so order and spacing count.
    QString style;
};

// Splits a trace line at its spaces. "LineTo 106 46 pen=0x00FF0000,3" gives the kind LineTo, the
// one point (106, 46) and the style "pen=0x00FF0000,3".
Call parseCall(const QString &line)
{
    const QStringList tokens = line.split(QLatin1Char(' '));
    Call call;
    call.kind = tokens.value(0);
    qsizetype i = 1;
    // Coordinates end at the first token with an equals sign. The bound keeps the second number of
    // a pair inside the list; a number left without a partner goes into the style instead of the
    // points.
    while (i + 1 < tokens.size() && !tokens.at(i).contains(QLatin1Char('='))) {
        call.points << QPoint(tokens.at(i).toInt(), tokens.at(i + 1).toInt());
        i += 2;
    }
    call.style = tokens.mid(i).join(QLatin1Char(' '));
    return call;
}

// Runs a whole drawing pass and keeps its polygons in drawing order. The callers tell the hands
// apart by their position in this list, set 2 before set 1 and hour before minute.
QList<Call> polygons(TWClock &clock)
{
    QList<Call> out;
    for (const QString &line : pv::test::linesStartingWith(pv::test::trace(clock), QStringLiteral("Polygon")))
        out << parseCall(line);
    return out;
}

// Pairs up a flat list of numbers as x, y, x, y. The count must be even: the loop reads two values
// a step and ends only when it lands exactly on end().
QList<QPoint> points(std::initializer_list<int> xy)
{
    QList<QPoint> out;
    for (auto it = xy.begin(); it != xy.end(); it += 2)
        out << QPoint(*it, *(it + 1));
    return out;
}

// A clock with the board hidden and only `hand` drawn among the polygon hands
// of set 1 (set 2 always draws both of its own).
void showOnly(TWClock &clock, Hand hand)
{
    clock.setTypeShowBoard(sbHide);
    clock.setTypeShowHandSecond(shsHide);
    clock.setTypeShowHandHour(hand == Hand::Set1Hour ? shhShow : shhHide);
    clock.setTypeShowHandMinute(hand == Hand::Set1Minute ? shmShow : shmHide);
    // Set 2 has one switch for both hands, so asking for either of them puts two polygons in the
    // trace. outlineOf picks the right one.
    const bool set2 = hand == Hand::Set2Hour || hand == Hand::Set2Minute;
    clock.setTypeHands2Show(set2 ? h2sShow : h2sHide);
}

// The properties take a quint8, so callers with an int column cast it first and their rows stay
// within 0 to 255.
void setWidth(TWClock &clock, Hand hand, quint8 w)
{
    switch (hand) {
    case Hand::Set1Hour: clock.setWidthHand1Hour(w); break;
    case Hand::Set1Minute: clock.setWidthHand1Minute(w); break;
    case Hand::Set2Hour: clock.setWidthHand2Hour(w); break;
    case Hand::Set2Minute: clock.setWidthHand2Minute(w); break;
    }
}

void setTime(TWClock &clock, Hand hand, int h, int m, int s)
{
    // This comes before the time is written. Under ouNo the minute and second rules would store an
    // out-of-range value as 0, and the rows with a minute of 75 or a second of 90 would lose what
    // they test.
    clock.setTypeTypeOverUnder(ouOk);
    // The hand only selects the set. All three parts are written for either of its hands, since
    // the hour hand's place depends on the minute as well; the other set keeps its time.
    if (hand == Hand::Set1Hour || hand == Hand::Set1Minute) {
        clock.setTime1Hour(h);
        clock.setTime1Minute(m);
        clock.setTime1Second(s);
    } else {
        clock.setTime2Hour(h);
        clock.setTime2Minute(m);
        clock.setTime2Second(s);
    }
}

// The outline of `hand` as drawn; set 2 draws its hour hand before its minute hand.
QList<QPoint> outlineOf(TWClock &clock, Hand hand)
{
    const QList<Call> drawn = polygons(clock);
    // Relies on showOnly having run: one polygon for a hand of set 1, two for set 2. Any other
    // count returns an empty list, so the caller's comparison fails instead of judging the wrong
    // hand.
    const qsizetype expected = hand == Hand::Set2Hour || hand == Hand::Set2Minute ? 2 : 1;
    if (drawn.size() != expected)
        return {};
    return drawn.at(hand == Hand::Set2Minute ? 1 : 0).points;
}

// Turns a clock colour into the form QImage::pixel returns, so that fillOverDial can compare a
// property's colour with a rendered pixel.
QRgb rgb(TColor c)
{
    return resolveColor(c).rgb();
}

} // namespace

// Qt Test runs each slot once for every row that its _data partner adds. The outline tests read
// polygon points from a trace, secondHand reads lines, penAndBrush the style text, showGates the
// order of calls, and fillOverDial real pixels. Clocks are built inside the tests, a new one for
// each picture or shape compared, so no setting carries over from one row to the next.
class TestHands : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void localOutline_data();
    void localOutline();
    void placedOutline_data();
    void placedOutline();
    void vertexCount_data();
    void vertexCount();
    void halfPixelFaceOrigin_data();
    void halfPixelFaceOrigin();
    void anyWholeNumberTime_data();
    void anyWholeNumberTime();
    void secondHand_data();
    void secondHand();
    void penAndBrush_data();
    void penAndBrush();
    void showGates_data();
    void showGates();
    void fillOverDial_data();
    void fillOverDial();
};

// At twelve o'clock the turn is exact, so each drawn point gives back the
// vertex in the hand's frame: across = CX - X, along = CY - Y about the dial
// centre (106, 106) of a fresh 212 x 212 clock (FaceRadius 100, origin 6, 6).
void TestHands::localOutline_data()
{
    QTest::addColumn<Hand>("hand");
    QTest::addColumn<TTypeHandsShape>("shape");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("borderLine");
    QTest::addColumn<QList<QPoint>>("local");

    // Eleven points go over the tip from across 5 to -5, and eleven come back round the tail. With
    // width 10 the half width is 5: the straight edge ends at 60 and the cap reaches 65, while the
    // tail starts at -5 and ends at -10, one width behind the centre.
    QTest::newRow("round set 1 hour, tail one width back")
        << Hand::Set1Hour << hsRound << 10 << 1
        << points({5,  60, 5,  62, 4,  63, 3,  64, 2,  65,  0, 65,  -2, 65,  -3, 64, -4, 63, -5, 62, -5, 60,
                   -5, -5, -5, -7, -4, -8, -3, -9, -2, -10, 0, -10, 2,  -10, 3,  -9, 4,  -8, 5,  -7, 5,  -5});
    // The minute hand's edge ends at 85 and its cap reaches 90. Its tail runs from -15 to -20, two
    // widths of 10 behind the centre.
    QTest::newRow("round set 1 minute, tail two widths back")
        << Hand::Set1Minute << hsRound << 10 << 1
        << points({5,  85,  5,  87,  4,  88,  3,  89,  2,  90,  0, 90,  -2, 90,  -3, 89,  -4, 88,  -5, 87,  -5, 85,
                   -5, -15, -5, -17, -4, -18, -3, -19, -2, -20, 0, -20, 2,  -20, 3,  -19, 4,  -18, 5,  -17, 5,  -15});
    QTest::newRow("round set 2 minute, tail two widths back")
        << Hand::Set2Minute << hsRound << 10 << 1
        << points({5,  85,  5,  87,  4,  88,  3,  89,  2,  90,  0, 90,  -2, 90,  -3, 89,  -4, 88,  -5, 87,  -5, 85,
                   -5, -15, -5, -17, -4, -18, -3, -19, -2, -20, 0, -20, 2,  -20, 3,  -19, 4,  -18, 5,  -17, 5,  -15});
    QTest::newRow("round set 2 hour, longer")
        << Hand::Set2Hour << hsRound << 10 << 1
        << points({5,  65, 5,  67, 4,  68, 3,  69, 2,  70,  0, 70,  -2, 70,  -3, 69, -4, 68, -5, 67, -5, 65,
                   -5, -5, -5, -7, -4, -8, -3, -9, -2, -10, 0, -10, 2,  -10, 3,  -9, 4,  -8, 5,  -7, 5,  -5});
    // d = 9: d/2 = 4.5 goes to 4, -4.5 to -4; tails k*d/2 with k = 2, 5, 3, 4.
    QTest::newRow("sharp set 1 hour, k 2")
        << Hand::Set1Hour << hsSharp << 10 << 1 << points({4, -9, 4, 60, 0, 66, -4, 60, -4, -9});
    // The tail is 5 * 4.5 = 22.5 behind the centre and goes to the even 22. In the next row 3 *
    // 4.5 = 13.5 goes up to 14, so the two rows together tell a tie to even from plain rounding up
    // or down.
    QTest::newRow("sharp set 1 minute, k 5, tail tie to even")
        << Hand::Set1Minute << hsSharp << 10 << 1 << points({4, -22, 4, 85, 0, 91, -4, 85, -4, -22});
    QTest::newRow("sharp set 2 hour, k 3, tail tie to even")
        << Hand::Set2Hour << hsSharp << 10 << 1 << points({4, -14, 4, 65, 0, 71, -4, 65, -4, -14});
    // 4 * 4.5 = 18 is whole, so only the across values tie in this row.
    QTest::newRow("sharp set 2 minute, k 4")
        << Hand::Set2Minute << hsSharp << 10 << 1 << points({4, -18, 4, 85, 0, 91, -4, 85, -4, -18});
    // Here d = 5 - 5 = 0. All five points are still drawn: the tail corners meet at the centre,
    // and both shoulders and the tip meet at 60.
    QTest::newRow("sharp, border as wide as the hand: on the axis")
        << Hand::Set1Hour << hsSharp << 5 << 5 << points({0, 0, 0, 60, 0, 60, 0, 60, 0, 0});
    // d = 1 - 5 = -4 is not held at 0. Half of it puts the first corner at across -2 instead of on
    // the plus side, the tail 2 * -2 turns into 4 in front of the centre, and the tip at 57 falls
    // short of the shoulders at 60.
    QTest::newRow("sharp, border wider than the hand: mirrored")
        << Hand::Set1Hour << hsSharp << 1 << 5 << points({-2, 4, -2, 60, 0, 57, 2, 60, 2, 4});
    // With no border d is the full 8, so the half width 4 and the tail 5 * 4 = 20 come out whole.
    QTest::newRow("sharp, border of 0") << Hand::Set1Minute << hsSharp << 8 << 0
                                        << points({4, -20, 4, 85, 0, 91, -4, 85, -4, -20});
}

void TestHands::localOutline()
{
    QFETCH(Hand, hand);
    QFETCH(TTypeHandsShape, shape);
    QFETCH(int, width);
    QFETCH(int, borderLine);
    QFETCH(QList<QPoint>, local);

    TWClock clock;
    showOnly(clock, hand);
    clock.setTypeHandsShape(shape);
    clock.setWidthBorderLine(quint8(borderLine));
    setWidth(clock, hand, quint8(width));

    // Undoes the placing with the time left at the clock's start, twelve: a sharp tip drawn at
    // (106, 40) gives (0, 66). Changing the starting size or time would break this sum. An empty
    // outline stays empty here and fails the comparison.
    QList<QPoint> frame;
    for (const QPoint &p : outlineOf(clock, hand))
        frame << QPoint(106 - p.x(), 106 - p.y());
    QCOMPARE(frame, local);
}

void TestHands::placedOutline_data()
{
    QTest::addColumn<Hand>("hand");
    QTest::addColumn<TTypeHandsShape>("shape");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QList<QPoint>>("drawn");

    // A quarter turn makes X = 106 + along and Y = 106 - across, so the first vertex (5, 60) of
    // the local outline lands on (166, 101) and the tail's (-5, -5) on (101, 111).
    QTest::newRow("round hour at 3:00:00")
        << Hand::Set1Hour << hsRound << QTime(3, 0, 0)
        << points({166, 101, 168, 101, 169, 102, 170, 103, 171, 104, 171, 106, 171, 108, 170,
                   109, 169, 110, 168, 111, 166, 111, 101, 111, 99,  111, 98,  110, 97,  109,
                   96,  108, 96,  106, 96,  104, 97,  103, 98,  102, 99,  101, 101, 101});
    // The same quarter turn as the row above, reached through the minute: the edge ends at 85 and
    // X = 106 + 85 = 191.
    QTest::newRow("round set 2 minute at quarter past")
        << Hand::Set2Minute << hsRound << QTime(0, 15, 0)
        << points({191, 101, 193, 101, 194, 102, 195, 103, 196, 104, 196, 106, 196, 108, 195,
                   109, 194, 110, 193, 111, 191, 111, 91,  111, 89,  111, 88,  110, 87,  109,
                   86,  108, 86,  106, 86,  104, 87,  103, 88,  102, 89,  101, 91,  101});
    QTest::newRow("sharp hour at 0:00:00")
        << Hand::Set1Hour << hsSharp << QTime(0, 0, 0) << points({102, 115, 102, 46, 106, 40, 110, 46, 110, 115});
    // The minutes move the hour hand too: 1.5 hours at 30 degrees each is 45 degrees. The tip, 66
    // along, goes 66 * 0.707 = 46.7 to the right and up, which rounds to (153, 59).
    QTest::newRow("sharp hour at 1:30:00")
        << Hand::Set1Hour << hsSharp << QTime(1, 30, 0) << points({97, 110, 146, 61, 153, 59, 151, 66, 102, 115});
    // The minute hand at half past points down: across and along both flip.
    QTest::newRow("sharp minute at 0:30:00")
        << Hand::Set1Minute << hsSharp << QTime(0, 30, 0) << points({110, 84, 110, 191, 106, 197, 102, 191, 102, 84});
}

void TestHands::placedOutline()
{
    QFETCH(Hand, hand);
    QFETCH(TTypeHandsShape, shape);
    QFETCH(QTime, time);
    QFETCH(QList<QPoint>, drawn);

    TWClock clock;
    showOnly(clock, hand);
    clock.setTypeHandsShape(shape);
    // The border line keeps its starting width, and the sharp rows depend on it: at twelve the
    // corner (102, 115) is 4 across and 9 behind the centre, which is d = 10 - 1 = 9.
    setWidth(clock, hand, 10);
    setTime(clock, hand, time.hour(), time.minute(), time.second());
    QCOMPARE(outlineOf(clock, hand), drawn);
}

void TestHands::vertexCount_data()
{
    QTest::addColumn<TTypeHandsShape>("shape");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("count");

    // 0 and 255 are the ends of a quint8, and 1 is the widest round hand that still collapses onto
    // its axis.
    for (int w : {0, 1, 2, 7, 255}) {
        QTest::addRow("round, width %d", w) << hsRound << w << 22;
        QTest::addRow("sharp, width %d", w) << hsSharp << w << 5;
    }
}

// Every outline keeps its vertex count whatever the width; a round hand one
// pixel wide (or none) has every vertex on its axis.
void TestHands::vertexCount()
{
    QFETCH(TTypeHandsShape, shape);
    QFETCH(int, width);
    QFETCH(int, count);

    TWClock clock;
    showOnly(clock, Hand::Set1Minute);
    clock.setTypeHandsShape(shape);
    clock.setWidthHand1Minute(quint8(width));
    const QList<QPoint> drawn = outlineOf(clock, Hand::Set1Minute);
    // Also catches a missing hand, as outlineOf then returns no points and the loop below would
    // check nothing.
    QCOMPARE(drawn.size(), count);
    // The clock still stands at twelve, so the distance from the axis shows in x alone and 106 is
    // the axis itself.
    if (shape == hsRound && width <= 1)
        for (const QPoint &p : drawn)
            QCOMPARE(p.x(), 106);
}

void TestHands::halfPixelFaceOrigin_data()
{
    QTest::addColumn<TTypeHandsShape>("shape");
    QTest::addColumn<QTime>("time");

    QTest::newRow("round 3:00:00") << hsRound << QTime(3, 0, 0);
    QTest::newRow("round 4:47:13") << hsRound << QTime(4, 47, 13);
    QTest::newRow("sharp 3:00:00") << hsSharp << QTime(3, 0, 0);
    QTest::newRow("sharp 10:08:41") << hsSharp << QTime(10, 8, 41);
}

// Width 211 with minute numerals of 5: D = 196, FaceRadius 98, face origin
// (7.5, 7.5). Whole rotated coordinates plus a half always tie and go even.
void TestHands::halfPixelFaceOrigin()
{
    QFETCH(TTypeHandsShape, shape);
    QFETCH(QTime, time);

    TWClock clock;
    clock.resize(211, 211);
    // Set after the size, because the model's resize rule derives the minute numerals as well and
    // could replace a 5 set earlier. The face is then 211 - 3 * 5 = 196 wide, the margin (211 -
    // 196) / 2 = 7.5 and the centre 105.5.
    clock.setBoardFontSizeMinute(5);
    showOnly(clock, Hand::Set1Hour);
    clock.setTypeHandsShape(shape);
    clock.setWidthHand1Hour(10);
    setTime(clock, Hand::Set1Hour, time.hour(), time.minute(), time.second());

    const QList<QPoint> drawn = outlineOf(clock, Hand::Set1Hour);
    // Confirms the half-pixel origin that the evenness check depends on. With a whole origin the
    // points would not tie, and odd coordinates would be right.
    QCOMPARE(clock.FaceLeft(), 7.5);
    QCOMPARE(clock.FaceRadius(), 98.0);
    QCOMPARE(drawn.size(), shape == hsRound ? 22 : 5);
    for (const QPoint &p : drawn) {
        QVERIFY2(p.x() % 2 == 0 && p.y() % 2 == 0, qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    }
    // From the centre 105.5, a vertex 59 along and 5 across gives 164.5 and 100.5, so (164, 100).
    // The third, 62 along and 4 across, ties up to (168, 102), and the fourth, 63 and 3, ties down
    // to the same point, which is why it appears twice.
    if (shape == hsRound && time == QTime(3, 0, 0))
        QCOMPARE(drawn.mid(0, 4), points({164, 100, 166, 100, 168, 102, 168, 102}));
}

void TestHands::anyWholeNumberTime_data()
{
    QTest::addColumn<bool>("set2");
    QTest::addColumn<TTypeHandsShape>("shape");
    QTest::addColumn<QList<int>>("odd"); // hour, minute, second as stored
    QTest::addColumn<QList<int>>("plain"); // the same position in range

    QTest::newRow("hour -3 is nine") << false << hsRound << QList<int>{-3, 0, 0} << QList<int>{9, 0, 0};
    QTest::newRow("hour -1 and 30 minutes is half past eleven")
        << false << hsSharp << QList<int>{-1, 30, 0} << QList<int>{11, 30, 0};
    // The extra minutes carry into the hour hand as well: 75 minutes must look like 1:15, not like
    // 0:15.
    QTest::newRow("minute 75 is a quarter past one")
        << false << hsRound << QList<int>{0, 75, 0} << QList<int>{1, 15, 0};
    QTest::newRow("second 90 is 0:01:30") << false << hsSharp << QList<int>{0, 0, 90} << QList<int>{0, 1, 30};
    // 23 minutes before twelve is 720 - 23 = 697 minutes, which is 11:37.
    QTest::newRow("minute -23 is 11:37") << false << hsSharp << QList<int>{0, -23, 0} << QList<int>{11, 37, 0};
    // -5 hours and 131 minutes make -300 + 131 = -169 minutes. One turn of 720 added gives 551,
    // which is 9:11.
    QTest::newRow("set 2: hour -5, minute 131 is 9:11")
        << true << hsRound << QList<int>{-5, 131, 0} << QList<int>{9, 11, 0};
}

// Out-of-range times (kept as given with ouOk) place the hands where the same
// moment in range would. The angles avoid multiples of 30 degrees, where a
// half-pixel tie inside the turn would be left to rounding noise.
void TestHands::anyWholeNumberTime()
{
    QFETCH(bool, set2);
    QFETCH(TTypeHandsShape, shape);
    QFETCH(QList<int>, odd);
    QFETCH(QList<int>, plain);

    // What one drawing leaves to compare: the time the clock reports back and the outlines in
    // drawing order.
    struct Drawn
    {
        QList<int> stored;
        QList<QList<QPoint>> outlines;
    };
    // Draws a new clock for the time given, so the odd and the plain picture differ in nothing
    // else. Only the set under test is shown, which leaves its hour hand and then its minute hand
    // in the trace.
    const auto draw = [&](const QList<int> &hms) {
        TWClock clock;
        clock.setTypeShowBoard(sbHide);
        clock.setTypeHandsShape(shape);
        clock.setTypeHands2Show(set2 ? h2sShow : h2sHide);
        clock.setTypeShowHandHour(set2 ? shhHide : shhShow);
        clock.setTypeShowHandMinute(set2 ? shmHide : shmShow);
        setTime(clock, set2 ? Hand::Set2Hour : Hand::Set1Hour, hms[0], hms[1], hms[2]);
        Drawn out;
        out.stored = set2 ? QList<int>{clock.Time2Hour(), clock.Time2Minute(), clock.Time2Second()}
                          : QList<int>{clock.Time1Hour(), clock.Time1Minute(), clock.Time1Second()};
        for (const Call &call : polygons(clock))
            out.outlines << call.points;
        return out;
    };
    const Drawn oddTime = draw(odd);
    const Drawn plainTime = draw(plain);
    // Shows that the odd values were really kept. Had the setters brought them into range, equal
    // outlines would say nothing about how drawing treats them.
    QCOMPARE(oddTime.stored, odd);
    // Without this count, two empty lists would compare as equal and the test would pass with no
    // hand drawn.
    QCOMPARE(oddTime.outlines.size(), 2);
    QCOMPARE(oddTime.outlines, plainTime.outlines);
}

void TestHands::secondHand_data()
{
    QTest::addColumn<bool>("set2");
    QTest::addColumn<int>("second");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");

    // The line starts 15 behind the centre and ends 60 in front of it: Y 106 + 15 = 121 and 106 -
    // 60 = 46.
    QTest::newRow("0: straight up") << false << 0 << QPoint(106, 121) << QPoint(106, 46);
    QTest::newRow("15: to the right") << false << 15 << QPoint(91, 106) << QPoint(166, 106);
    // Seven seconds are 42 degrees. The tip goes 60 * 0.669 = 40.1 right and 60 * 0.743 = 44.6 up
    // to (146, 61); the tail goes 10.0 left and 11.1 down to (96, 117).
    QTest::newRow("7") << false << 7 << QPoint(96, 117) << QPoint(146, 61);
    QTest::newRow("30: straight down") << false << 30 << QPoint(106, 91) << QPoint(106, 166);
    QTest::newRow("75 is 15") << false << 75 << QPoint(91, 106) << QPoint(166, 106);
    // -15 * 6 = -90 degrees points left, as second 45 does. This row and the one with 75 need
    // ouOk, or the setter would store 0.
    QTest::newRow("-15 is 45") << false << -15 << QPoint(121, 106) << QPoint(46, 106);
    // Set 2's second hand is 0.65 of the radius: 65 pixels, 16.25 behind.
    QTest::newRow("set 2, 0") << true << 0 << QPoint(106, 122) << QPoint(106, 41);
    // Pointing left, the tip is at 106 - 65 = 41 and the tail at 106 + 16.25 = 122.25, which
    // rounds to 122.
    QTest::newRow("set 2, 45") << true << 45 << QPoint(122, 106) << QPoint(41, 106);
}

void TestHands::secondHand()
{
    QFETCH(bool, set2);
    QFETCH(int, second);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);

    TWClock clock;
    clock.setTypeShowBoard(sbHide);
    clock.setTypeShowHandHour(shhHide);
    clock.setTypeShowHandMinute(shmHide);
    clock.setTypeShowHandSecond(shsShow);
    clock.setTypeTypeOverUnder(ouOk);
    clock.setWidthHand1Second(3);
    clock.setWidthHand2Second(2);
    if (set2) {
        clock.setTypeHands2Show(h2sShow);
        clock.setTypeShowHandSecond(shsShow);
        clock.setTime2Second(second);
        // Set 1's second hand stays at 0 and is drawn after set 2's.
    } else {
        clock.setTime1Second(second);
    }

    const QStringList lines = pv::test::trace(clock);
    QStringList moves = pv::test::linesStartingWith(lines, QStringLiteral("MoveTo"));
    QStringList draws = pv::test::linesStartingWith(lines, QStringLiteral("LineTo"));
    // One switch shows the second hands of both sets, so with set 2 on there are two lines. Set
    // 2's comes first, and first() below therefore takes the hand under test.
    QCOMPARE(moves.size(), set2 ? 2 : 1);
    QCOMPARE(draws.size(), moves.size());
    const Call move = parseCall(moves.first());
    const Call line = parseCall(draws.first());
    QCOMPARE(move.points, QList<QPoint>{from});
    QCOMPARE(line.points, QList<QPoint>{to});
    // The widths 3 and 2 are the ones set above; the colours are those the clock starts with. A
    // line records only a pen, so no brush follows.
    const QString pen = set2 ? QStringLiteral("pen=0x00FFFF00,2") : QStringLiteral("pen=0x00FF0000,3");
    QCOMPARE(line.style, pen);
    // Straight after its MoveTo.
    QCOMPARE(lines.indexOf(draws.first()), lines.indexOf(moves.first()) + 1);
}

void TestHands::penAndBrush_data()
{
    QTest::addColumn<TBrushStyle>("style1");
    QTest::addColumn<TBrushStyle>("style2");
    QTest::addColumn<QStringList>("looks"); // set 2 hour, set 2 minute, set 1 hour, set 1 minute

    // In the colour codes the first digit is the set; the second is 1 for the hour border, 2 for
    // the hour fill, 3 for the minute border and 4 for the minute fill. Eight different values
    // show any mix-up between hands.
    QTest::newRow("solid over solid") << bsSolid << bsSolid
                                      << QStringList{"pen=0x00000021,2 brush=bsSolid,0x00000022",
                                                     "pen=0x00000023,2 brush=bsSolid,0x00000024",
                                                     "pen=0x00000011,3 brush=bsSolid,0x00000012",
                                                     "pen=0x00000013,3 brush=bsSolid,0x00000014"};
    // A clear brush is recorded with 0x00FFFFFF instead of the hand's fill colour, while the
    // border pen stays as it was.
    QTest::newRow("hatched over clear") << bsHorizontal << bsClear
                                        << QStringList{"pen=0x00000021,2 brush=bsClear,0x00FFFFFF",
                                                       "pen=0x00000023,2 brush=bsClear,0x00FFFFFF",
                                                       "pen=0x00000011,3 brush=bsHorizontal,0x00000012",
                                                       "pen=0x00000013,3 brush=bsHorizontal,0x00000014"};
    // Set 1 is drawn after set 2, so a hatch or fill colour left on the canvas would show in the
    // last two entries.
    QTest::newRow("clear over hatched") << bsClear << bsDiagCross
                                        << QStringList{"pen=0x00000021,2 brush=bsDiagCross,0x00000022",
                                                       "pen=0x00000023,2 brush=bsDiagCross,0x00000024",
                                                       "pen=0x00000011,3 brush=bsClear,0x00FFFFFF",
                                                       "pen=0x00000013,3 brush=bsClear,0x00FFFFFF"};
    QTest::newRow("solid over clear") << bsSolid << bsClear
                                      << QStringList{"pen=0x00000021,2 brush=bsClear,0x00FFFFFF",
                                                     "pen=0x00000023,2 brush=bsClear,0x00FFFFFF",
                                                     "pen=0x00000011,3 brush=bsSolid,0x00000012",
                                                     "pen=0x00000013,3 brush=bsSolid,0x00000014"};
    QTest::newRow("vertical over forward diagonal")
        << bsVertical << bsFDiagonal
        << QStringList{"pen=0x00000021,2 brush=bsFDiagonal,0x00000022", "pen=0x00000023,2 brush=bsFDiagonal,0x00000024",
                       "pen=0x00000011,3 brush=bsVertical,0x00000012", "pen=0x00000013,3 brush=bsVertical,0x00000014"};
    QTest::newRow("backward diagonal over cross")
        << bsBDiagonal << bsCross
        << QStringList{"pen=0x00000021,2 brush=bsCross,0x00000022", "pen=0x00000023,2 brush=bsCross,0x00000024",
                       "pen=0x00000011,3 brush=bsBDiagonal,0x00000012",
                       "pen=0x00000013,3 brush=bsBDiagonal,0x00000014"};
}

// Each hand takes its own border and fill colours and its set's line width
// and brush style, whatever the previous hand left on the canvas.
void TestHands::penAndBrush()
{
    QFETCH(TBrushStyle, style1);
    QFETCH(TBrushStyle, style2);
    QFETCH(QStringList, looks);

    // The shape changes the points but not the look, so both shapes must give the same four
    // styles.
    for (TTypeHandsShape shape : {hsRound, hsSharp}) {
        TWClock clock;
        clock.setTypeShowBoard(sbHide);
        clock.setTypeHands2Show(h2sShow);
        clock.setTypeHandsShape(shape);
        clock.setTypeHands1BrushStyle(style1);
        clock.setTypeHands2BrushStyle(style2);
        clock.setLineWidthHands1(3);
        clock.setLineWidthHands2(2);
        clock.setHand1HourBorderColor(TColor(0x11));
        clock.setHand1HourColor(TColor(0x12));
        clock.setHand1MinuteBorderColor(TColor(0x13));
        clock.setHand1MinuteColor(TColor(0x14));
        clock.setHand2HourBorderColor(TColor(0x21));
        clock.setHand2HourColor(TColor(0x22));
        clock.setHand2MinuteBorderColor(TColor(0x23));
        clock.setHand2MinuteColor(TColor(0x24));

        QStringList drawn;
        for (const Call &call : polygons(clock))
            drawn << call.style;
        QCOMPARE(drawn, looks);
    }
}

void TestHands::showGates_data()
{
    QTest::addColumn<TTypeHands2Show>("set2");
    QTest::addColumn<TTypeShowHandHour>("hour");
    QTest::addColumn<TTypeShowHandMinute>("minute");
    QTest::addColumn<TTypeShowHandSecond>("second");
    QTest::addColumn<QStringList>("drawn");

    QTest::newRow("as started") << h2sHide << shhShow << shmShow << shsHide << QStringList{"1h", "1m"};
    QTest::newRow("everything") << h2sShow << shhShow << shmShow << shsShow
                                << QStringList{"2h", "2m", "2s", "1h", "1m", "1s"};
    QTest::newRow("both sets, no seconds")
        << h2sShow << shhShow << shmShow << shsHide << QStringList{"2h", "2m", "1h", "1m"};
    QTest::newRow("set 1 hour and minute hidden leave set 2")
        << h2sShow << shhHide << shmHide << shsHide << QStringList{"2h", "2m"};
    // Set 2's second hand needs both its set and the seconds switched on; set 1's needs the
    // seconds alone, even while its other hands are hidden.
    QTest::newRow("seconds of both sets only with set 2")
        << h2sShow << shhHide << shmHide << shsShow << QStringList{"2h", "2m", "2s", "1s"};
    QTest::newRow("set 2 hidden keeps its second hand away")
        << h2sHide << shhHide << shmShow << shsShow << QStringList{"1m", "1s"};
    QTest::newRow("set 1 hour only with set 2")
        << h2sShow << shhShow << shmHide << shsHide << QStringList{"2h", "2m", "1h"};
    // The trace then holds the cap alone, so the loop in showGates has no turn and the empty list
    // matches.
    QTest::newRow("nothing") << h2sHide << shhHide << shmHide << shsHide << QStringList{};
}

// Which hands a pass draws, in drawing order; the cap always ends the pass.
void TestHands::showGates()
{
    QFETCH(TTypeHands2Show, set2);
    QFETCH(TTypeShowHandHour, hour);
    QFETCH(TTypeShowHandMinute, minute);
    QFETCH(TTypeShowHandSecond, second);
    QFETCH(QStringList, drawn);

    TWClock clock;
    clock.setTypeShowBoard(sbHide);
    clock.setTypeHands2Show(set2);
    clock.setTypeShowHandHour(hour);
    clock.setTypeShowHandMinute(minute);
    clock.setTypeShowHandSecond(second);
    // Tell the hands apart by their pens.
    clock.setHand1HourBorderColor(TColor(0x11));
    clock.setHand1MinuteBorderColor(TColor(0x13));
    clock.setHand1SecondColor(TColor(0x15));
    clock.setHand2HourBorderColor(TColor(0x21));
    clock.setHand2MinuteBorderColor(TColor(0x23));
    clock.setHand2SecondColor(TColor(0x25));
    // From pen colour to a short name: the set's number, then h, m or s. The keys must match the
    // colours set above, written as the trace writes them.
    const QHash<QString, QString> names{{"0x00000011", "1h"}, {"0x00000013", "1m"}, {"0x00000015", "1s"},
                                        {"0x00000021", "2h"}, {"0x00000023", "2m"}, {"0x00000025", "2s"}};

    const QStringList lines = pv::test::trace(clock);
    // last() needs a list that is not empty, so this check comes first.
    QVERIFY(!lines.isEmpty());
    QVERIFY2(lines.last().startsWith("Ellipse"), qPrintable(lines.last()));
    QStringList hands;
    // Stops before the last line, which is the cap already checked above.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const Call call = parseCall(lines.at(i));
        if (call.kind == "MoveTo") {
            // The LineTo after a MoveTo must exist and must not be the last line, as the loop
            // leaves that one out and the second hand would go uncounted.
            QVERIFY(i + 2 < lines.size());
            QCOMPARE(parseCall(lines.at(i + 1)).kind, QStringLiteral("LineTo"));
            continue;
        }
        QVERIFY2(call.kind == "Polygon" || call.kind == "LineTo", qPrintable(lines.at(i)));
        // Cuts the colour out in three steps: "pen=0x00000011,1 brush=..." to "pen=0x00000011,1",
        // then to "0x00000011,1", then to "0x00000011".
        const QString pen
            = call.style.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('='), 1).section(QLatin1Char(','), 0, 0);
        // An unknown pen becomes "?", which no row expects, so a stray polygon or line fails the
        // test instead of being passed over.
        const QString name = names.value(pen, QStringLiteral("?"));
        QCOMPARE(call.kind, QString(name.endsWith('s') ? "LineTo" : "Polygon"));
        hands << name;
    }
    QCOMPARE(hands, drawn);
}

void TestHands::fillOverDial_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<TBrushStyle>("style");
    QTest::addColumn<TBrushStyle>("otherStyle");

    const TBrushStyle styles[]
        = {bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross};
    for (int set : {1, 2}) {
        for (TBrushStyle style : styles) {
            // Takes the row's name from the enum's meta-object, so the table needs no second list
            // of style names.
            const char *name = QMetaEnum::fromType<TBrushStyle>().valueToKey(style);
            QTest::addRow("set %d %s over solid", set, name) << set << style << bsSolid;
        }
        QTest::addRow("set %d bsClear over hatched", set) << set << bsClear << bsCross;
        QTest::addRow("set %d bsVertical over clear", set) << set << bsVertical << bsClear;
    }
}

// A wide hour hand at three o'clock, drawn through QPainter, compared inside
// its outline with the same clock without it. A solid hand covers what lies
// below; a hollow one leaves it all; a hatched one shows it between its lines.
// Set 1 is tested over set 2's hour hand, set 2 beside set 1's.
void TestHands::fillOverDial()
{
    QFETCH(int, set);
    QFETCH(TBrushStyle, style);
    QFETCH(TBrushStyle, otherStyle);

    const TColor fill(0x00204080);
    // Draws the same clock with or without the hand under test. Everything else in the sampled
    // square must match between the two pictures, or the comparison would blame the hand for it.
    const auto picture = [&](bool withHand) {
        TWClock clock;
        clock.setTypeShowHandMinute(shmHide);
        clock.setTypeHands2Show(h2sShow);
        clock.setTypeTypeOverUnder(ouOk);
        clock.setTime2Hour(3);
        if (set == 1) {
            clock.setTime1Hour(3);
            clock.setWidthHand1Hour(40);
            clock.setTypeHands1BrushStyle(style);
            clock.setHand1HourColor(fill);
            // Narrower than the 40 of the hand above but still covering y 91 to 121, so the
            // sampled rows lie over set 2's hand and not over the bare dial.
            clock.setWidthHand2Hour(30);
            clock.setTypeHands2BrushStyle(otherStyle);
            clock.setHand2HourColor(clYellow);
            clock.setTypeShowHandHour(withHand ? shhShow : shhHide);
        } else {
            // Set 1 is drawn later and would cover set 2's hand. At nine it points the other way
            // and leaves the sampled square free.
            clock.setTime1Hour(9);
            clock.setWidthHand2Hour(40);
            clock.setTypeHands2BrushStyle(style);
            clock.setHand2HourColor(fill);
            clock.setTypeHands1BrushStyle(otherStyle);
            // This takes set 2's minute hand away too, but it stands at twelve while the sampled
            // square lies to the right of the centre.
            if (!withHand)
                clock.setTypeHands2Show(h2sHide);
        }
        return pv::test::render(clock);
    };
    const QImage with = picture(true);
    const QImage without = picture(false);
    // The pixel positions below hold for a picture of 212 x 212; at another scale the square would
    // miss the hand.
    QCOMPARE(with.size(), QSize(212, 212));

    // Well inside the bar (y 86 to 126, x up to 186), clear of the cap.
    int filled = 0;
    int through = 0;
    for (int y = 98; y < 114; ++y) {
        for (int x = 130; x < 146; ++x) {
            const QRgb below = without.pixel(x, y);
            // If the fill colour were already there, a covered pixel and an open one would look
            // the same and the counts would mean nothing.
            QVERIFY2(below != rgb(fill), "the fill colour must not occur below the hand");
            const QRgb seen = with.pixel(x, y);
            // Every one of the 16 * 16 = 256 pixels must be exactly the fill or exactly what lies
            // below. A blend of the two fails.
            QVERIFY2(seen == rgb(fill) || seen == below,
                     qPrintable(QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(seen, 8, 16)));
            (seen == rgb(fill) ? filled : through) += 1;
        }
    }
    switch (style) {
    case bsSolid: QCOMPARE(through, 0); break;
    case bsClear: QCOMPARE(filled, 0); break;
    // The hatched styles must show both kinds of pixel, and the lines must take up less than half
    // of the square.
    default:
        QVERIFY2(filled > 0 && through > 0,
                 qPrintable(QStringLiteral("%1 filled, %2 through").arg(filled).arg(through)));
        QVERIFY2(filled < through, qPrintable(QStringLiteral("%1 filled, %2 through").arg(filled).arg(through)));
    }
}

// The class with Q_OBJECT is defined in this source file, so its moc output is included after it,
// below the main function.
PARVOLEN_TEST_MAIN(TestHands)
#include "tst_hands.moc"
