// SPDX-License-Identifier: GPL-3.0-or-later
// Times of the day and the time between them: interval arithmetic across the
// hour, noon and midnight, hands dragged on past twelve, the number line, and
// the band on the face read back from the recording surface.
#include "daytime.h"
#include "elapsedband.h"
#include "numberline.h"
#include "testcore.h"
#include "tracecanvas.h"

#include <cmath>

using namespace pv;

namespace {

// Radians per degree. Multiplying by it takes degrees to radians, and dividing by it takes them
// back, as the comparisons in sweeps and band do.
constexpr Real Degree = Pi / 180;

// A face as the clock lays out a 400-pixel dial at (10, 20).
FaceGeometry face()
{
    FaceGeometry g;
    g.left = 10;
    g.top = 20;
    g.diameter = 400;
    g.faceRadius = 200;
    // band_data expects the first minute ring to reach out to this radius and each further ring to
    // lie 16 pixels closer in, so a change here shifts the expected pieces of the minute hand.
    g.scaleRadius = 190;
    // The centre is the corner plus half the diameter, 10 + 200 = 210 across and 20 + 200 = 220
    // down. bandTrace writes 210 and 220 out as plain numbers in its expected points, so the two
    // places have to change together.
    g.cx = 210;
    g.cy = 220;
    return g;
}

// Gives a time as compact 24-hour text for comparison. The hour is left unpadded while minutes and
// seconds are filled to two digits, so midnight is "0:00:00" and six minutes and seven seconds
// past eight is "8:06:07".
QString hms(DayTime t)
{
    return QStringLiteral("%1:%2:%3")
        .arg(t.hour())
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

// One recorded polygon: its points, pen and brush.
struct TracedPolygon
{
    // The corners in drawing order: for a ring piece first the outer arc from start to end, then
    // the inner arc from end to start.
    QList<QPoint> points;
    // Pen and brush keep their whole words, with the "pen=" or "brush=" in front, so a comparison
    // has to spell that part out too.
    QString pen;
    QString brush;
};

// Reads one recorded line, made of the shape's name, pairs of x and y, then the pen and the brush
// as the last two words. It relies on neither of those containing a space. Taking them with
// value() yields an empty string when the index lies outside the list, where operator[] would be
// an invalid access.
TracedPolygon parsePolygon(const QString &line)
{
    const QStringList parts = line.split(QLatin1Char(' '));
    TracedPolygon p;
    p.pen = parts.value(parts.size() - 2);
    p.brush = parts.value(parts.size() - 1);
    // Word 0 is the shape's name, so the pairs begin at 1. The condition looks at the second word
    // of the pair, so that a pair is taken just when both its words come before the pen. With two
    // points there are 7 words: i = 1 and i = 3 pass, since 2 and 4 are below 5, and i = 5 stops.
    for (qsizetype i = 1; i + 1 < parts.size() - 2; i += 2)
        p.points << QPoint(parts[i].toInt(), parts[i + 1].toInt());
    return p;
}

// The clock angle of a client point about the dial centre, 0 up to 2 pi.
Real angleOf(const FaceGeometry &g, QPoint p)
{
    // The arguments are swapped compared with the usual y, x order, which puts zero at twelve
    // o'clock and lets the angle grow clockwise. The vertical difference is centre minus point
    // because pixel rows count downwards. A point straight to the right gives atan2(positive, 0),
    // a quarter turn, which is three o'clock.
    Real a = std::atan2(Real(p.x()) - g.cx, g.cy - Real(p.y()));
    // atan2 returns negative angles for the left half of the dial, so nine o'clock comes out as
    // minus a quarter turn and is lifted to three quarters.
    return a < 0 ? a + 2 * Pi : a;
}

// Together with angleOf this turns a recorded pixel back into dial coordinates, which lets
// bandTrace check the drawn shape without repeating the drawing code.
Real radiusOf(const FaceGeometry &g, QPoint p)
{
    return std::hypot(Real(p.x()) - g.cx, Real(p.y()) - g.cy);
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data: the latter fills a table,
// and the former runs once per row. QFETCH finds a column by its name and checks its type, so a
// column renamed or retyped in the table has to change in the fetching slot as well.
class TestElapsed : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    // The table fixes how out-of-range parts are folded into one day and how the hour reads on a
    // dial. The dial hour runs from 0 to 11, so noon and midnight both give 0 and the period is
    // what tells them apart.
    void dayTime_data()
    {
        QTest::addColumn<DayTime>("time");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<DayPeriod>("period");
        QTest::addColumn<int>("dialHour");

        QTest::newRow("8:50") << DayTime(8, 50) << "8:50:00" << DayPeriod::Am << 8;
        QTest::newRow("15:40:09") << DayTime(15, 40, 9) << "15:40:09" << DayPeriod::Pm << 3;
        QTest::newRow("11:59:59") << DayTime(11, 59, 59) << "11:59:59" << DayPeriod::Am << 11;
        QTest::newRow("noon") << DayTime(12, 0) << "12:00:00" << DayPeriod::Pm << 0;
        QTest::newRow("24:00 is midnight") << DayTime(24, 0) << "0:00:00" << DayPeriod::Am << 0;
        QTest::newRow("8:70 carries") << DayTime(8, 70) << "9:10:00" << DayPeriod::Am << 9;
        // Ten minutes before 0:00 is minute -10 of the day, which wraps to 1430, or 23:50. The
        // remainder has to come out positive, whereas C++'s % keeps the sign of a negative left
        // operand.
        QTest::newRow("0:-10 goes back a day") << DayTime(0, -10) << "23:50:00" << DayPeriod::Pm << 11;
        // Reduced to one day, the largest int leaves 7 hours, the smallest int leaves minus 128
        // minutes, and the largest int in seconds leaves 3:14:07. Together 7:00 - 2:08 + 3:14:07 =
        // 8:06:07. Converting the hours to seconds in plain int would overflow, which is undefined
        // behaviour.
        QTest::newRow("int extremes") << DayTime(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max())
                                      << "8:06:07" << DayPeriod::Am << 8;
        // A hand set's 12-hour time with its half of the day.
        QTest::newRow("dial 3:40 pm") << DayTime::fromDial({3, 40, 0}, DayPeriod::Pm) << "15:40:00" << DayPeriod::Pm
                                      << 3;
        // An hour of 12 on the dial counts as 0 before the half of the day is added, so 12 am
        // becomes 0:00 and 12 pm becomes 12:00 rather than 24:00.
        QTest::newRow("dial 12 am is midnight")
            << DayTime::fromDial({12, 0, 0}, DayPeriod::Am) << "0:00:00" << DayPeriod::Am << 0;
        QTest::newRow("dial 0 am is midnight")
            << DayTime::fromDial({0, 0, 0}, DayPeriod::Am) << "0:00:00" << DayPeriod::Am << 0;
        QTest::newRow("dial 12 pm is noon")
            << DayTime::fromDial({12, 0, 0}, DayPeriod::Pm) << "12:00:00" << DayPeriod::Pm << 0;
        QTest::newRow("dial 0:15 pm") << DayTime::fromDial({0, 15, 0}, DayPeriod::Pm) << "12:15:00" << DayPeriod::Pm
                                      << 0;
        // The hour wraps on the dial first, -1 to 11, and the afternoon then adds twelve, giving
        // 23:00.
        QTest::newRow("dial -1 pm") << DayTime::fromDial({-1, 0, 0}, DayPeriod::Pm) << "23:00:00" << DayPeriod::Pm
                                    << 11;
        // 11:75 is 735 minutes, and 735 - 720 leaves 15. The carry past twelve is dropped instead
        // of turning the morning into the afternoon, because the period given by the caller
        // decides the half of the day.
        QTest::newRow("dial 11:75 am stays am")
            << DayTime::fromDial({11, 75, 0}, DayPeriod::Am) << "0:15:00" << DayPeriod::Am << 0;
        // The same extremes as above leave 8:06:07 on the twelve-hour dial as well, and the
        // afternoon puts twelve hours on top: 20:06:07.
        QTest::newRow("dial extremes pm") << DayTime::fromDial(
            {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
            DayPeriod::Pm) << "20:06:07" << DayPeriod::Pm
                                          << 8;
    }

    void dayTime()
    {
        QFETCH(DayTime, time);
        QFETCH(QString, expected);
        QFETCH(DayPeriod, period);
        QFETCH(int, dialHour);
        QCOMPARE(hms(time), expected);
        QCOMPARE(time.period(), period);
        QCOMPARE(time.dialHour(), dialHour);
        // Two round trips close each row, one through the seconds of the day and one through the
        // dial reading with its period. Either of them loses information if a wrapped time is kept
        // in a form other than its normal one.
        QCOMPARE(DayTime::fromSeconds(time.secondsOfDay()), time);
        QCOMPARE(DayTime::fromDial({time.dialHour(), time.minute(), time.second()}, time.period()), time);
    }

    // 何分後 and 何分前, round the day.
    void plusMinutes_data()
    {
        QTest::addColumn<DayTime>("start");
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("expected");

        QTest::newRow("8:50 + 30") << DayTime(8, 50) << qint64(30) << "9:20:00";
        QTest::newRow("11:45 + 30 into the afternoon") << DayTime(11, 45) << qint64(30) << "12:15:00";
        QTest::newRow("23:50 + 20 into the next day") << DayTime(23, 50) << qint64(20) << "0:10:00";
        QTest::newRow("9:20 - 30") << DayTime(9, 20) << qint64(-30) << "8:50:00";
        QTest::newRow("0:10 - 20 into the day before") << DayTime(0, 10) << qint64(-20) << "23:50:00";
        QTest::newRow("a whole day") << DayTime(9, 0) << qint64(1440) << "9:00:00";
        // Dividing by 60 gives the largest count of minutes whose seconds still fit in a qint64.
        // Modulo 1440 it leaves 930 minutes, or 15:30, so 9:00 goes on to 0:30, and the row after
        // it goes back to 17:30. Adding the start to the unreduced seconds could overflow.
        QTest::newRow("huge forward") << DayTime(9, 0) << std::numeric_limits<qint64>::max() / 60 << "0:30:00";
        QTest::newRow("huge back") << DayTime(9, 0) << -(std::numeric_limits<qint64>::max() / 60) << "17:30:00";
    }

    void plusMinutes()
    {
        QFETCH(DayTime, start);
        QFETCH(qint64, minutes);
        QFETCH(QString, expected);
        QCOMPARE(hms(start.plusMinutes(minutes)), expected);
        // Going forward and then back by the same amount has to return to the start, also for
        // negative amounts and across midnight. The huge rows therefore try the subtraction at its
        // limits too.
        QCOMPARE(start.plusMinutes(minutes).minusMinutes(minutes), start);
    }

    // An end earlier than the start belongs to the next day, so 22:00 to 6:00 is 8 hours. An hour,
    // noon or midnight counts as crossed just when it lies strictly between the ends: 8:00 to 9:00
    // crosses nothing, while 8:59:30 to 9:00:15 crosses the hour in 45 seconds.
    void interval_data()
    {
        QTest::addColumn<DayTime>("start");
        QTest::addColumn<DayTime>("end");
        QTest::addColumn<EqualTimes>("equal");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("crossesHour");
        QTest::addColumn<bool>("crossesNoon");
        QTest::addColumn<bool>("crossesMidnight");

        constexpr EqualTimes Zero = EqualTimes::Zero;
        constexpr EqualTimes Day = EqualTimes::WholeDay;
        QTest::newRow("8:10 to 8:40") << DayTime(8, 10) << DayTime(8, 40) << Zero << 1800 << 0 << 30 << false << false
                                      << false;
        QTest::newRow("8:50 to 9:20 crosses the hour")
            << DayTime(8, 50) << DayTime(9, 20) << Zero << 1800 << 0 << 30 << true << false << false;
        QTest::newRow("8:00 to 9:00 ends on the hour")
            << DayTime(8, 0) << DayTime(9, 0) << Zero << 3600 << 1 << 0 << false << false << false;
        QTest::newRow("8:50 to 10:10") << DayTime(8, 50) << DayTime(10, 10) << Zero << 4800 << 1 << 20 << true << false
                                       << false;
        QTest::newRow("10:30 to 14:15 across noon")
            << DayTime(10, 30) << DayTime(14, 15) << Zero << 13500 << 3 << 45 << true << true << false;
        QTest::newRow("11:00 to noon") << DayTime(11, 0) << DayTime(12, 0) << Zero << 3600 << 1 << 0 << false << false
                                       << false;
        QTest::newRow("noon to 13:00") << DayTime(12, 0) << DayTime(13, 0) << Zero << 3600 << 1 << 0 << false << false
                                       << false;
        QTest::newRow("23:30 to 0:20 across midnight")
            << DayTime(23, 30) << DayTime(0, 20) << Zero << 3000 << 0 << 50 << true << false << true;
        QTest::newRow("22:00 to 6:00 overnight")
            << DayTime(22, 0) << DayTime(6, 0) << Zero << 28800 << 8 << 0 << true << false << true;
        // An end one hour before the start means 23 hours, 82800 seconds, and such an interval
        // passes both midnight and the following noon.
        QTest::newRow("20:00 to 19:00 round the clock")
            << DayTime(20, 0) << DayTime(19, 0) << Zero << 82800 << 23 << 0 << true << true << true;
        QTest::newRow("23:59 to 23:58") << DayTime(23, 59) << DayTime(23, 58) << Zero << 86340 << 23 << 59 << true
                                        << true << true;
        QTest::newRow("8:59:30 to 9:00:15")
            << DayTime(8, 59, 30) << DayTime(9, 0, 15) << Zero << 45 << 0 << 0 << true << false << false;
        // Equal times: nothing has passed, or once round the day where asked.
        QTest::newRow("equal, 0分") << DayTime(9, 15) << DayTime(9, 15) << Zero << 0 << 0 << 0 << false << false
                                    << false;
        QTest::newRow("equal, 24時間") << DayTime(9, 15) << DayTime(9, 15) << Day << 86400 << 24 << 0 << true << true
                                       << true;
        // Once round from midnight has noon inside it but midnight just at its two ends, so
        // midnight is not crossed. The next row is the mirror case with noon at the ends.
        QTest::newRow("midnight to midnight, 24時間")
            << DayTime(0, 0) << DayTime(0, 0) << Day << 86400 << 24 << 0 << true << true << false;
        QTest::newRow("noon to noon, 24時間")
            << DayTime(12, 0) << DayTime(12, 0) << Day << 86400 << 24 << 0 << true << false << true;
        // The choice between nothing and a whole day applies to equal times alone. Here the half
        // hour must stay 1800 seconds and not gain a day.
        QTest::newRow("unequal times ignore the rule")
            << DayTime(8, 50) << DayTime(9, 20) << Day << 1800 << 0 << 30 << true << false << false;
    }

    void interval()
    {
        QFETCH(DayTime, start);
        QFETCH(DayTime, end);
        QFETCH(EqualTimes, equal);
        QFETCH(int, seconds);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(bool, crossesHour);
        QFETCH(bool, crossesNoon);
        QFETCH(bool, crossesMidnight);

        const Interval i = Interval::between(start, end, equal);
        QCOMPARE(i.start(), start);
        QCOMPARE(i.end(), end);
        QCOMPARE(i.seconds(), seconds);
        QCOMPARE(i.hoursPart(), hours);
        QCOMPARE(i.minutesPart(), minutes);
        // Whole minutes are cut off, not rounded: the 45-second row has to give 0.
        QCOMPARE(i.minutes(), seconds / 60);
        QCOMPARE(i.crossesHour(), crossesHour);
        QCOMPARE(i.crossesNoon(), crossesNoon);
        QCOMPARE(i.crossesMidnight(), crossesMidnight);
        // The same interval from its start and its length.
        QCOMPARE(Interval(start, seconds), i);
    }

    // A length is held within 0 and 86400 seconds, both included. Too much is cut to one day and
    // not wrapped, so 86401 becomes 86400 and not 1.
    void intervalLength_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<int>("held");

        QTest::newRow("negative") << qint64(-1) << 0;
        QTest::newRow("a day and a second") << qint64(86401) << 86400;
        // The limit has to be applied while the value is still 64 bits wide. Narrowed to int
        // first, this one would typically turn into -1 and end up as 0 instead of a full day.
        QTest::newRow("huge") << std::numeric_limits<qint64>::max() << 86400;
        QTest::newRow("80 minutes") << qint64(4800) << 4800;
    }

    void intervalLength()
    {
        QFETCH(qint64, seconds);
        QFETCH(int, held);
        QCOMPARE(Interval(DayTime(8, 50), seconds).seconds(), held);
    }

    void intervalWords()
    {
        const Interval i = Interval::between(DayTime(8, 50), DayTime(10, 10));
        QCOMPARE(i.words().written, QStringLiteral("1時間20分"));
        QCOMPARE(i.words().reading, QStringLiteral("いちじかん にじゅっぷん"));
        QCOMPARE(i.words(DurationForm::Minutes).written, QStringLiteral("80分"));
        QCOMPARE(i.words(DurationForm::Minutes).reading, QStringLiteral("はちじゅっぷん"));
        // Ninety seconds show that the words include the seconds left over after whole minutes,
        // which minutes() drops.
        QCOMPARE(Interval(DayTime(9, 0), 90).words().written, QStringLiteral("1分30秒"));
        QCOMPARE(i.start().words().written, QStringLiteral("午前8時50分"));
        // By default noon has its own word; with both flags off it is written as hour 0 of the
        // afternoon, in line with its dial hour of 0.
        QCOMPARE(DayTime(12, 0).words().written, QStringLiteral("正午"));
        QCOMPARE(DayTime(12, 0).words(false, false).written, QStringLiteral("午後0時"));
    }

    // One step of a drag: where the hand set was, where its hands point now.
    void followDial_data()
    {
        // The dial repeats after 720 minutes, so the step is the change in dial minutes modulo
        // 720: up to 360 it goes forward, above that it goes back by the rest. From 8:58 to 9:01
        // is +3. From 9:01 to 8:58 is 717, which means -3.
        QTest::addColumn<DayTime>("previous");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("expected");

        QTest::newRow("within the hour") << DayTime(8, 50) << 8 << 55 << "8:55:00";
        QTest::newRow("on past twelve into the next hour") << DayTime(8, 58) << 9 << 1 << "9:01:00";
        QTest::newRow("back past twelve") << DayTime(9, 1) << 8 << 58 << "8:58:00";
        QTest::newRow("past 12 o'clock into the afternoon") << DayTime(11, 59) << 0 << 0 << "12:00:00";
        QTest::newRow("stored hour 12") << DayTime(11, 58) << 12 << 1 << "12:01:00";
        QTest::newRow("back past noon into the morning") << DayTime(12, 1) << 11 << 59 << "11:59:00";
        QTest::newRow("past midnight into the next morning") << DayTime(23, 59) << 0 << 1 << "0:01:00";
        QTest::newRow("back past midnight") << DayTime(0, 0) << 11 << 59 << "23:59:00";
        QTest::newRow("afternoon stays afternoon") << DayTime(20, 50) << 9 << 20 << "21:20:00";
        // From 10:30 to 2:15 the dial moves 225 minutes forward, less than half a turn, so the
        // time becomes 14:15 and the period changes on the way.
        QTest::newRow("a big step forward") << DayTime(10, 30) << 2 << 15 << "14:15:00";
        QTest::newRow("six hours on is forward") << DayTime(3, 0) << 9 << 0 << "9:00:00";
        // Exactly half a turn could be read either way and is taken as forward: 9:00 plus 360
        // minutes is 15:00.
        QTest::newRow("six hours back is forward too") << DayTime(9, 0) << 3 << 0 << "15:00:00";
        // Here the forward step would be 361 minutes, so it becomes 359 back: 3:00 minus 5:59 is
        // 21:01 on the day before.
        QTest::newRow("just over six hours is back") << DayTime(3, 0) << 9 << 1 << "21:01:00";
        QTest::newRow("standing still") << DayTime(15, 40) << 3 << 40 << "15:40:00";
        // A stored hour of -1 stands for 11 on the dial, which makes this a step of ten minutes on
        // from 23:30.
        QTest::newRow("negative stored hour") << DayTime(23, 30) << -1 << 40 << "23:40:00";
    }

    void followDial()
    {
        QFETCH(DayTime, previous);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, expected);
        QCOMPARE(hms(pv::followDial(previous, {hour, minute})), expected);
    }

    // A whole drag minute by minute, the dial only ever seen in 12-hour
    // times: the day turns to 午後 exactly at 12 o'clock and to the next 午前
    // exactly at midnight.
    void dragAcrossNoonAndMidnight()
    {
        DayTime t(10, 30);
        // -1 marks a crossing that has not been seen, so a drag that missed noon or midnight fails
        // the comparisons at the end.
        int stepsToNoon = -1;
        int stepsToMidnight = -1;
        for (int step = 1; step <= 14 * 60; ++step) {
            // The expected time is worked out from the fixed start at each step and not from t, so
            // an error in the followed time cannot carry over into what it is compared with.
            const DayTime onDial = DayTime(10, 30).plusMinutes(step);
            const DayPeriod before = t.period();
            t = pv::followDial(t, {onDial.dialHour(), onDial.minute()});
            QCOMPARE(t, onDial);
            // The period before the step is compared with the one after it. Starting at 10:30,
            // noon comes at step 90 and midnight at step 810, and the 840 steps end at 0:30. A
            // second change in the same direction would overwrite the number and show up as a
            // wrong step.
            if (before == DayPeriod::Am && t.period() == DayPeriod::Pm)
                stepsToNoon = step;
            if (before == DayPeriod::Pm && t.period() == DayPeriod::Am)
                stepsToMidnight = step;
        }
        QCOMPARE(stepsToNoon, 90);
        QCOMPARE(stepsToMidnight, 13 * 60 + 30);
        QCOMPARE(hms(t), QStringLiteral("0:30:00"));
    }

    void numberLine_data()
    {
        QTest::addColumn<Interval>("interval");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("span");
        QTest::addColumn<QString>("spanReading");
        // Each mark is text: written label, reading, and position as a fraction of the line with
        // four decimals. From 8:50 to 10:10 is 80 minutes, so 9:00 sits at 10 / 80 = 0.1250 and
        // 10:00 at 70 / 80 = 0.8750.
        QTest::addColumn<QStringList>("marks");
        // Counts the ten-minute marks strictly inside the interval, leaving out whole hours. From
        // 10:30 to 14:15 there are 2 before 11:00, 5 in each of the next three hours and 1 after
        // 14:00, which makes 18.
        QTest::addColumn<int>("minorTicks");

        QTest::newRow("8:50 to 9:20") << Interval::between(DayTime(8, 50), DayTime(9, 20)) << "午前8時50分"
                                      << "午前9時20分"
                                      << "30分"
                                      << "さんじゅっぷん" << QStringList{"9時 くじ 0.3333"} << 1;
        // From one hour upwards the span repeats its length in minutes alone in brackets. The 30-
        // and 50-minute rows have no brackets, because both forms would read the same.
        QTest::newRow("8:50 to 10:10") << Interval::between(DayTime(8, 50), DayTime(10, 10)) << "午前8時50分"
                                       << "午前10時10分"
                                       << "1時間20分（80分）"
                                       << "いちじかん にじゅっぷん（はちじゅっぷん）"
                                       << QStringList{"9時 くじ 0.1250", "10時 じゅうじ 0.8750"} << 5;
        QTest::newRow("10:30 to 14:15 across noon")
            << Interval::between(DayTime(10, 30), DayTime(14, 15)) << "午前10時30分"
            << "午後2時15分"
            << "3時間45分（225分）"
            << "さんじかん よんじゅうごふん（にひゃくにじゅうごふん）"
            << QStringList{"11時 じゅういちじ 0.1333", "正午 しょうご 0.4000", "1時 いちじ 0.6667", "2時 にじ 0.9333"}
            << 18;
        QTest::newRow("23:30 to 0:20 across midnight")
            << Interval::between(DayTime(23, 30), DayTime(0, 20)) << "午後11時30分"
            << "午前0時20分"
            << "50分"
            << "ごじゅっぷん" << QStringList{"午前0時 ごぜん れいじ 0.6000"} << 3;
        QTest::newRow("11:00 to noon") << Interval::between(DayTime(11, 0), DayTime(12, 0)) << "午前11時"
                                       << "正午"
                                       << "1時間（60分）"
                                       << "いちじかん（ろくじゅっぷん）" << QStringList{} << 5;
        QTest::newRow("0分") << Interval::between(DayTime(9, 0), DayTime(9, 0)) << "午前9時"
                             << "午前9時"
                             << "0分"
                             << "れいふん" << QStringList{} << 0;
        QTest::newRow("8:05 to 8:07") << Interval::between(DayTime(8, 5), DayTime(8, 7)) << "午前8時5分"
                                      << "午前8時7分"
                                      << "2分"
                                      << "にふん" << QStringList{} << 0;
    }

    void numberLine()
    {
        QFETCH(Interval, interval);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, span);
        QFETCH(QString, spanReading);
        QFETCH(QStringList, marks);
        QFETCH(int, minorTicks);

        const NumberLineLayout line = pv::numberLine(interval);
        QCOMPARE(line.start.written, start);
        QCOMPARE(line.end.written, end);
        QCOMPARE(line.span.written, span);
        QCOMPARE(line.span.reading, spanReading);
        QStringList got;
        // The two texts go into one arg() call, so both are filled in at once and a percent sign
        // in a label could not be taken for a place to fill.
        for (const NumberLineMark &m : line.hours)
            got << QStringLiteral("%1 %2 %3").arg(m.label.written, m.label.reading).arg(m.position, 0, 'f', 4);
        QCOMPARE(got, marks);
        QCOMPARE(line.minorTicks.size(), minorTicks);
        QCOMPARE(line.crossesNoon, interval.crossesNoon());
        QCOMPARE(line.crossesMidnight, interval.crossesMidnight());
        // Everything in between lies strictly between the ends, in order, and
        // no ten-minute mark sits on a whole hour.
        double last = 0;
        for (const NumberLineMark &m : line.hours) {
            QVERIFY(m.position > last && m.position < 1);
            last = m.position;
        }
        last = 0;
        for (double p : line.minorTicks) {
            QVERIFY(p > last && p < 1);
            last = p;
            // Positions are fractions in floating point, so a ten-minute mark that wrongly fell on
            // an hour might differ from it in the last digits. The small tolerance catches that
            // where an exact comparison would not.
            for (const NumberLineMark &m : line.hours)
                QVERIFY(std::abs(m.position - p) > 1e-9);
        }
    }

    // The parts the line splits into where the interval crosses an o'clock:
    // up to the first, the whole hours between, on from the last; their
    // amounts add up to the span, each one's ends on the line in order.
    void numberLineParts_data()
    {
        QTest::addColumn<Interval>("interval");
        QTest::addColumn<QStringList>("parts"); // range amount (from-to)
        QTest::addColumn<bool>("nextDay");
        const auto between
            = [](int h1, int m1, int h2, int m2) { return Interval::between(DayTime(h1, m1), DayTime(h2, m2)); };
        QTest::newRow("8:50 to 9:20") << between(8, 50, 9, 20)
                                      << QStringList{"9時まで 10分 (0.0000-0.3333)", "9時から 20分 (0.3333-1.0000)"}
                                      << false;
        QTest::newRow("8:45 to 9:05") << between(8, 45, 9, 5)
                                      << QStringList{"9時まで 15分 (0.0000-0.7500)", "9時から 5分 (0.7500-1.0000)"}
                                      << false;
        // The line is split just when a whole hour lies strictly inside the interval. These three
        // rows cover no hour at all, an hour at the end and an hour at the start.
        QTest::newRow("within the hour: no parts") << between(9, 5, 9, 50) << QStringList{} << false;
        QTest::newRow("ends on the o'clock: no parts") << between(8, 30, 9, 0) << QStringList{} << false;
        QTest::newRow("from the o'clock: no parts") << between(9, 0, 9, 40) << QStringList{} << false;
        // 95 minutes fall into 20, 60 and 15. The cuts lie at 20 / 95 = 0.2105 and 80 / 95 =
        // 0.8421, and the hours in between form a single part however many there are.
        QTest::newRow("8:40 to 10:15 across two")
            << between(8, 40, 10, 15)
            << QStringList{"9時まで 20分 (0.0000-0.2105)", "9時から 10時まで 1時間 (0.2105-0.8421)",
                           "10時から 15分 (0.8421-1.0000)"}
            << false;
        QTest::newRow("10:30 to 14:15 across noon")
            << between(10, 30, 14, 15)
            << QStringList{"11時まで 30分 (0.0000-0.1333)", "11時から 2時まで 3時間 (0.1333-0.9333)",
                           "2時から 15分 (0.9333-1.0000)"}
            << false;
        QTest::newRow("11:50 to 12:10: 正午")
            << between(11, 50, 12, 10) << QStringList{"正午まで 10分 (0.0000-0.5000)", "正午から 10分 (0.5000-1.0000)"}
            << false;
        // When the start is itself an o'clock there is no short first part, and the whole hours
        // begin at 0. The row with 8:30 to 11:00 does the same at the other end.
        QTest::newRow("8:00 to 10:30: the whole hours first")
            << between(8, 0, 10, 30)
            << QStringList{"8時から 10時まで 2時間 (0.0000-0.8000)", "10時から 30分 (0.8000-1.0000)"} << false;
        QTest::newRow("8:30 to 11:00: the whole hours last")
            << between(8, 30, 11, 0)
            << QStringList{"9時まで 30分 (0.0000-0.2000)", "9時から 11時まで 2時間 (0.2000-1.0000)"} << false;
        QTest::newRow("23:50 to 0:20: midnight, the next day")
            << between(23, 50, 0, 20)
            << QStringList{"午前0時まで 10分 (0.0000-0.3333)", "午前0時から 20分 (0.3333-1.0000)"} << true;
        // The next day is already reached when the end is midnight itself, although no time after
        // it belongs to the interval. 23:00 lies inside, but both ends are whole hours, so there
        // is no partial hour to split off.
        QTest::newRow("22:00 to 0:00: ends on midnight, the next day") << between(22, 0, 0, 0) << QStringList{} << true;
        QTest::newRow("0分") << between(9, 0, 9, 0) << QStringList{} << false;
    }
    void numberLineParts()
    {
        QFETCH(Interval, interval);
        QFETCH(QStringList, parts);
        QFETCH(bool, nextDay);
        const NumberLineLayout line = pv::numberLine(interval);
        QStringList got;
        int sum = 0;
        double last = 0;
        for (const NumberLinePart &p : line.parts) {
            got << QStringLiteral("%1 %2 (%3-%4)")
                       .arg(p.range.written, p.amount.written)
                       .arg(p.from, 0, 'f', 4)
                       .arg(p.to, 0, 'f', 4);
            // Each part has to begin where the one before it ended, the first at 0. Along with the
            // final checks for 1.0 and the full length, this rules out gaps and overlaps.
            QCOMPARE(p.from, last);
            QVERIFY(p.to > p.from);
            QCOMPARE(p.amount.written, durationWords(p.seconds / 60).written);
            last = p.to;
            sum += p.seconds;
        }
        QCOMPARE(got, parts);
        // Without parts, last and sum stay 0, which would not match the end of the line or the
        // length of an interval that merely has nothing to split.
        if (!parts.isEmpty()) {
            QCOMPARE(last, 1.0);
            QCOMPARE(sum, interval.seconds());
        }
        QCOMPARE(line.nextDay, nextDay);
        // The words for the end carry the prefix for the next day exactly when the layout's flag
        // is set, so the flag and the text cannot drift apart.
        QCOMPARE(endWords(line).written.startsWith(QStringLiteral("つぎの日 ")), nextDay);
    }

    // What is said for the interval: start, end and amount, each time with
    // 午前 or 午後, 正午 as such, the next day said.
    void sentence_data()
    {
        QTest::addColumn<Interval>("interval");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("8:50 to 9:20") << Interval::between(
            DayTime(8, 50),
            DayTime(9, 20)) << "はじめ ごぜん はちじ ごじゅっぷん、おわり ごぜん くじ にじゅっぷん、さんじゅっぷん";
        QTest::newRow("10:30 to 14:15")
            << Interval::between(DayTime(10, 30), DayTime(14, 15))
            << "はじめ ごぜん じゅうじ さんじゅっぷん、おわり ごご にじ じゅうごふん、さんじかん "
               "よんじゅうごふん";
        QTest::newRow("11:00 to noon") << Interval::between(DayTime(11, 0), DayTime(12, 0))
                                       << "はじめ ごぜん じゅういちじ、おわり しょうご、いちじかん";
        // 22:00 to 1:05 is 3 hours 5 minutes. The end is announced as the next day before its own
        // half of the day is named.
        QTest::newRow("the next day") << Interval::between(
            DayTime(22, 0),
            DayTime(1, 5)) << "はじめ ごご じゅうじ、おわり つぎの ひ ごぜん いちじ ごふん、さんじかん ごふん";
        QTest::newRow("0分") << Interval::between(DayTime(15, 0), DayTime(15, 0))
                             << "はじめ ごご さんじ、おわり ごご さんじ、れいふん";
    }
    void sentence()
    {
        QFETCH(Interval, interval);
        QFETCH(QString, sentence);
        QCOMPARE(intervalSentence(interval), sentence);
    }

    void numberLineMinorTicks()
    {
        // 8:50 to 10:10: 9:10, 9:20, 9:30, 9:40, 9:50 and 10:00 is an hour.
        const NumberLineLayout line = pv::numberLine(Interval::between(DayTime(8, 50), DayTime(10, 10)));
        QList<double> expected;
        // Minutes after 8:50, divided by the length of 80. The values 10 and 70 are missing
        // because they are 9:00 and 10:00, which are hour marks.
        for (int m : {20, 30, 40, 50, 60})
            expected << m / 80.0;
        QCOMPARE(line.minorTicks, expected);
    }

    void numberLineWholeDay()
    {
        const NumberLineLayout line
            = pv::numberLine(Interval::between(DayTime(0, 0), DayTime(0, 0), EqualTimes::WholeDay));
        QCOMPARE(line.start.written, QStringLiteral("午前0時"));
        QCOMPARE(line.end.written, QStringLiteral("午前0時"));
        QCOMPARE(line.span.written, QStringLiteral("24時間（1440分）"));
        // The marks run from 1:00 to 23:00, as the two midnights are the ends of the line. Index k
        // is therefore hour k + 1: index 11 is noon, at 720 / 1440 = 0.5, and index 12 is 13:00,
        // labelled as 1 o'clock.
        QCOMPARE(line.hours.size(), 23);
        QCOMPARE(line.hours[11].kind, NumberLineMark::Noon);
        QCOMPARE(line.hours[11].position, 0.5);
        QCOMPARE(line.hours[12].label.written, QStringLiteral("1時"));
        // Over a whole day the line carries no ten-minute marks, though the interval contains many
        // such times.
        QVERIFY(line.minorTicks.isEmpty());
        QVERIFY(line.crossesNoon);
        QVERIFY(!line.crossesMidnight);
    }

    void numberLineSeconds()
    {
        // 8:59:30 plus 45 seconds is 9:00:15. The flag adds seconds to the two end labels; the
        // span names its seconds without it, and the hour mark at 9:00 is there either way.
        const Interval i(DayTime(8, 59, 30), 45);
        QCOMPARE(pv::numberLine(i, true).start.written, QStringLiteral("午前8時59分30秒"));
        QCOMPARE(pv::numberLine(i, true).end.written, QStringLiteral("午前9時0分15秒"));
        QCOMPARE(pv::numberLine(i).span.written, QStringLiteral("45秒"));
        QCOMPARE(pv::numberLine(i).hours.size(), 1);
    }

    // Angles in degrees: where each hand started, how far it went, its full
    // turns and the rest of the last one.
    void sweeps_data()
    {
        QTest::addColumn<Interval>("interval");
        QTest::addColumn<double>("minuteStart");
        QTest::addColumn<double>("minuteSweep");
        QTest::addColumn<int>("minuteTurns");
        QTest::addColumn<double>("minuteLast");
        QTest::addColumn<double>("hourStart");
        QTest::addColumn<double>("hourSweep");
        QTest::addColumn<int>("hourTurns");

        // The long hand moves 6 degrees a minute and the short hand half a degree. At 8:50 they
        // stand at 50 * 6 = 300 and 8 * 30 + 25 = 265, and 30 minutes move them by 180 and 15.
        QTest::newRow("8:50 to 9:20") << Interval::between(DayTime(8, 50), DayTime(9, 20)) << 300.0 << 180.0 << 0
                                      << 180.0 << 265.0 << 15.0 << 0;
        QTest::newRow("8:50 to 10:10, a ring and a third")
            << Interval::between(DayTime(8, 50), DayTime(10, 10)) << 300.0 << 480.0 << 1 << 120.0 << 265.0 << 40.0 << 0;
        // A sweep of exact full turns, 720 = 2 * 360, leaves 0 for the last turn and not 360. Code
        // drawing one ring per turn must not add an empty ring for that rest.
        QTest::newRow("9:00 to 11:00, two rings")
            << Interval::between(DayTime(9, 0), DayTime(11, 0)) << 0.0 << 720.0 << 2 << 0.0 << 270.0 << 60.0 << 0;
        QTest::newRow("10:30 to 14:15") << Interval::between(DayTime(10, 30), DayTime(14, 15)) << 180.0 << 1350.0 << 3
                                        << 270.0 << 315.0 << 112.5 << 0;
        // The hands also move with the seconds: at 15:40:30 the long one is at 40.5 * 6 = 243
        // degrees and the short one at 90 + 20.25 = 110.25.
        QTest::newRow("15:40:30 to 15:41") << Interval::between(DayTime(15, 40, 30), DayTime(15, 41)) << 243.0 << 3.0
                                           << 0 << 3.0 << 110.25 << 0.25 << 0;
        QTest::newRow("0分") << Interval::between(DayTime(8, 50), DayTime(8, 50)) << 300.0 << 0.0 << 0 << 0.0 << 265.0
                             << 0.0 << 0;
        QTest::newRow("24時間 from 15:00") << Interval::between(DayTime(15, 0), DayTime(15, 0), EqualTimes::WholeDay)
                                           << 0.0 << 8640.0 << 24 << 0.0 << 90.0 << 720.0 << 2;
    }

    void sweeps()
    {
        QFETCH(Interval, interval);
        QFETCH(double, minuteStart);
        QFETCH(double, minuteSweep);
        QFETCH(int, minuteTurns);
        QFETCH(double, minuteLast);
        QFETCH(double, hourStart);
        QFETCH(double, hourSweep);
        QFETCH(int, hourTurns);

        const ElapsedSweeps s = elapsedSweeps(interval);
        auto near = [](Real radians, double degrees) { return std::abs(radians / Degree - degrees) < 1e-9; };
        QVERIFY2(near(s.minute.startAngle, minuteStart), qPrintable(QString::number(double(s.minute.startAngle))));
        QVERIFY(near(s.minute.sweep, minuteSweep));
        // The end angle is not brought back into one turn. For 8:50 to 10:10 it is 300 + 480 = 780
        // degrees.
        QVERIFY(near(s.minute.endAngle(), minuteStart + minuteSweep));
        QCOMPARE(s.minute.fullTurns, minuteTurns);
        QVERIFY(near(s.minute.lastTurn, minuteLast));
        QVERIFY(near(s.hour.startAngle, hourStart));
        QVERIFY(near(s.hour.sweep, hourSweep));
        QCOMPARE(s.hour.fullTurns, hourTurns);
    }

    // The rings on a face: (hand, turn, inner, outer, from, to) in pixels and
    // degrees.
    void band_data()
    {
        QTest::addColumn<Interval>("interval");
        QTest::addColumn<QStringList>("pieces");

        // 480 degrees make one closed ring, 300 to 660, and a second ring one step further in that
        // starts at 300 again and stops at 420. The short hand has its own ring nearer the centre,
        // 265 to 305.
        QTest::newRow("8:50 to 10:10") << Interval::between(DayTime(8, 50), DayTime(10, 10))
                                       << QStringList{"m0 174 190 300 660", "m1 158 174 300 420", "h0 52 72 265 305"};
        QTest::newRow("9:00 to 11:00") << Interval::between(DayTime(9, 0), DayTime(11, 0))
                                       << QStringList{"m0 174 190 0 360", "m1 158 174 0 360", "h0 52 72 270 330"};
        QTest::newRow("five turns still show")
            << Interval::between(DayTime(9, 0), DayTime(13, 30))
            << QStringList{"m0 174 190 0 360", "m1 158 174 0 360", "m2 142 158 0 360",
                           "m3 126 142 0 360", "m4 110 126 0 180", "h0 52 72 270 405"};
        // 301 minutes would need a sixth ring for the long hand. In that case its rings are left
        // out altogether, not cut off at five, and the short hand alone shows the 150.5 degrees
        // from 270 to 420.5.
        QTest::newRow("beyond five turns only the short hand")
            << Interval::between(DayTime(9, 0), DayTime(14, 1)) << QStringList{"h0 52 72 270 420.5"};
        // The short hand goes round twice in a day, so it gets a second ring inside the first,
        // again from 90 to 450 degrees.
        QTest::newRow("24時間") << Interval::between(DayTime(15, 0), DayTime(15, 0), EqualTimes::WholeDay)
                                << QStringList{"h0 52 72 90 450", "h1 32 52 90 450"};
        QTest::newRow("0分") << Interval::between(DayTime(8, 50), DayTime(8, 50)) << QStringList{};
    }

    void band()
    {
        QFETCH(Interval, interval);
        QFETCH(QStringList, pieces);
        QStringList got;
        for (const BandPiece &p : elapsedBand(face(), interval))
            got << QStringLiteral("%1%2 %3 %4 %5 %6")
                       .arg(p.hand == BandPiece::Minute ? 'm' : 'h')
                       .arg(p.turn)
                       .arg(double(p.inner))
                       .arg(double(p.outer))
                       .arg(double(std::round(p.from / Degree * 1e6) / 1e6))
                       .arg(double(std::round(p.to / Degree * 1e6) / 1e6));
        QCOMPARE(got, pieces);
    }

    // The band as drawn: one polygon per ring piece, read back from the
    // recording surface, its outer arc at the piece's radius from the start
    // angle to the end angle, then the inner arc back.
    void bandTrace()
    {
        const FaceGeometry g = face();
        const Interval i = Interval::between(DayTime(8, 50), DayTime(10, 10));
        CanvasState state;
        TraceCanvas canvas(state);
        const ElapsedLook look;
        paintElapsed(canvas, g, i, look);

        const QStringList lines = canvas.lines();
        // Two rings for the long hand and one for the short. The loop below pairs line k with
        // piece k, so it depends on this count and on the drawing order matching elapsedBand.
        QCOMPARE(lines.size(), 3);
        const QList<BandPiece> pieces = elapsedBand(g, i);
        for (qsizetype k = 0; k < lines.size(); ++k) {
            QVERIFY(lines[k].startsWith(QStringLiteral("Polygon ")));
            const BandPiece &piece = pieces[k];
            const bool minute = piece.hand == BandPiece::Minute;
            const TracedPolygon p = parsePolygon(lines[k]);
            QCOMPARE(p.pen, QStringLiteral("pen=%1,1").arg(colorHex(minute ? look.minuteEdge : look.hourEdge)));
            QCOMPARE(p.brush,
                     QStringLiteral("brush=bsSolid,%1").arg(colorHex(minute ? look.minuteFill : look.hourFill)));
            QCOMPARE(p.points, bandPolygon(g, piece));

            // Steps of at most 2 degrees: 180 for the full ring, 60 for the
            // third, 20 for the short hand's 40 degrees.
            const int steps = int(p.points.size() / 2) - 1;
            QCOMPARE(steps, QList<int>({180, 60, 20}).at(k));
            const Real sweep = piece.to - piece.from;
            for (int s = 0; s <= steps; ++s) {
                const QPoint outer = p.points[s];
                // The inner arc is stored backwards. Step 0 pairs the first point with the last
                // one, and the final step pairs the two neighbours in the middle, at steps and
                // steps + 1.
                const QPoint inner = p.points[2 * steps + 1 - s];
                // Rounding both coordinates to whole pixels moves a point by at most about 0.71
                // pixels, so a limit of 1 allows for the rounding but not for a ring that is a
                // pixel off.
                QVERIFY(std::abs(radiusOf(g, outer) - piece.outer) < 1);
                QVERIFY(std::abs(radiusOf(g, inner) - piece.inner) < 1);
                // Both arcs at the same clock angle, the step's.
                const Real want = std::fmod(piece.from + sweep * s / steps, 2 * Pi);
                for (QPoint q : {outer, inner}) {
                    Real off = std::abs(angleOf(g, q) - want);
                    // Near twelve o'clock one angle may be just under a full turn and the other
                    // just over 0. The shorter way round is the real difference.
                    off = std::min(off, 2 * Pi - off);
                    // The limit follows from the smallest radius: at 52 pixels a rounding shift of
                    // 0.71 pixels is about 0.8 degrees.
                    QVERIFY2(off < 1.5 * Degree, qPrintable(QStringLiteral("piece %1 step %2").arg(k).arg(s)));
                }
            }
        }
        // The first turn closes on itself; the second ends where the end's
        // long hand stands (10 minutes, 60 degrees), at the ring's radius.
        const TracedPolygon first = parsePolygon(lines[0]);
        // Point 180 is the last one of the outer arc. It lies at 660 degrees, the same direction
        // as the 300 where the arc began, so both round to one pixel, (45, 125).
        QCOMPARE(first.points.first(), first.points[180]);
        QCOMPARE(first.points.first(),
                 QPoint(int(std::lround(210 + 190 * std::sin(300 * Degree))),
                        int(std::lround(220 - 190 * std::cos(300 * Degree)))));
        const TracedPolygon second = parsePolygon(lines[1]);
        // Point 60 ends the outer arc of the second ring, at 420 degrees, which is 60 on the dial:
        // (361, 133) after rounding.
        QCOMPARE(second.points[60],
                 QPoint(int(std::lround(210 + 174 * std::sin(60 * Degree))),
                        int(std::lround(220 - 174 * std::cos(60 * Degree)))));
        // The short hand's band from 265 to 305 degrees, 52 to 72 pixels out.
        const TracedPolygon hour = parsePolygon(lines[2]);
        QCOMPARE(hour.points.first(),
                 QPoint(int(std::lround(210 + 72 * std::sin(265 * Degree))),
                        int(std::lround(220 - 72 * std::cos(265 * Degree)))));
        QCOMPARE(hour.points[20],
                 QPoint(int(std::lround(210 + 72 * std::sin(305 * Degree))),
                        int(std::lround(220 - 72 * std::cos(305 * Degree)))));
    }

    // The layers after the band start from the pen and brush they would
    // have had without it.
    void bandKeepsCanvasState_data()
    {
        QTest::addColumn<TBrushStyle>("brushStyle");
        // The first column is the style already set on the canvas, the second the one the band is
        // drawn with. The rows cover styles that differ in either direction and a band that is
        // itself clear.
        QTest::addColumn<TBrushStyle>("lookBrush");

        QTest::newRow("clear brush, solid band") << bsClear << bsSolid;
        QTest::newRow("hatched brush, solid band") << bsCross << bsSolid;
        QTest::newRow("solid brush, hatched band") << bsSolid << bsFDiagonal;
        QTest::newRow("clear brush, clear band") << bsClear << bsClear;
    }

    void bandKeepsCanvasState()
    {
        QFETCH(TBrushStyle, brushStyle);
        QFETCH(TBrushStyle, lookBrush);
        CanvasState state;
        TraceCanvas canvas(state);
        canvas.setPenColor(clNavy);
        // A width of 7 differs from the 1 that the band's own pen uses, so a width left behind by
        // the band would be noticed.
        canvas.setPenWidth(7);
        canvas.setBrushColor(clMaroon);
        canvas.setBrushStyle(brushStyle);
        // The colour is read back after the style is set and later compared with this value
        // instead of clMaroon. The test thus holds whatever colour the canvas reports for a given
        // style.
        const TColor brushColor = canvas.brushColor();

        ElapsedLook look;
        look.brush = lookBrush;
        paintElapsed(canvas, face(), Interval::between(DayTime(8, 50), DayTime(9, 20)), look);
        // Half an hour gives one ring for each hand. Without this check the state could come
        // through unchanged just because nothing was drawn.
        QCOMPARE(canvas.lines().size(), 2);
        const QString brush = parsePolygon(canvas.lines()[0]).brush;
        const char *style = QMetaEnum::fromType<TBrushStyle>().valueToKey(lookBrush);
        // The recorded brush begins with the style's enum name, looked up through Qt's meta-object
        // data. The comma belongs to the pattern, so a name cannot match as the beginning of a
        // longer one.
        QVERIFY2(brush.startsWith(QStringLiteral("brush=%1,").arg(QLatin1String(style))), qPrintable(brush));
        QCOMPARE(canvas.penColor(), clNavy);
        QCOMPARE(canvas.penWidth(), 7);
        QCOMPARE(canvas.brushStyle(), brushStyle);
        QCOMPARE(canvas.brushColor(), brushColor);
    }

    void bandNothingToDraw()
    {
        CanvasState state;
        TraceCanvas canvas(state);
        paintElapsed(canvas, face(), Interval::between(DayTime(9, 0), DayTime(9, 0)));
        QVERIFY(canvas.lines().isEmpty());
        // A face not laid out yet.
        paintElapsed(canvas, FaceGeometry{}, Interval::between(DayTime(9, 0), DayTime(10, 0)));
        QVERIFY(canvas.lines().isEmpty());
    }
};

// The class declares Q_OBJECT inside a .cpp, so its generated moc code has to be included after
// the class definition; without it the build would fail for lack of the meta-object.
PARVOLEN_ENGINE_TEST_MAIN(TestElapsed)
#include "tst_elapsed.moc"
