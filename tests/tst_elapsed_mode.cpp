// SPDX-License-Identifier: GPL-3.0-or-later
// The time-and-interval mode of the main window: off at first and then the
// window as it always was; on, the band drawn between the board and the
// numerals, hand set 2 the start and hand set 1 the end with their halves of
// the day carried along by keys and drags, and the number line under the
// clock with its texts.
#include "classroom.h"
#include "elapsedmode.h"
#include "formparvolen.h"
#include "handcontrol.h"
#include "keptsettings.h"
#include "keptwindow.h"
#include "numberlineview.h"
#include "testsupport.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace pv;

namespace {

// Takes the hand at minute position `from` and turns it `minutes` round the
// face (back when negative) in steps of two minute positions.
void dragRound(TWClock &clock, double from, double minutes, double fraction)
{
    QTest::mousePress(&clock, Qt::LeftButton, {}, test::dialPoint(clock, from, fraction));
    const int direction = minutes < 0 ? -1 : 1;
    double travel = std::abs(minutes);
    double at = from;
    while (travel > 0) {
        const double step = std::min(2.0, travel);
        at += direction * step;
        travel -= step;
        QTest::mouseMove(&clock, test::dialPoint(clock, at, fraction));
    }
    QTest::mouseRelease(&clock, Qt::LeftButton, {}, test::dialPoint(clock, at, fraction));
}

QString hms(DayTime t)
{
    return QStringLiteral("%1:%2:%3")
        .arg(t.hour())
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

// The band's lines as paintElapsed draws them on the clock's face.
QStringList bandTrace(TWClock &clock, const Interval &interval)
{
    CanvasState state;
    TraceCanvas canvas(state);
    paintElapsed(canvas, clock.faceGeometry(), interval);
    return canvas.lines();
}

// The pixel size the face draws its minute numerals at.
int minuteNumeralPixels(const TWClock &clock)
{
    return qRound(clock.BoardFontSizeMinute() * clock.logicalDpiY() / 72.0);
}

// What the mode changes on the face, as name=value.
QStringList startHandLook(const TWClock &clock)
{
    QStringList out;
    for (const char *name : {"TypeHands2Show", "TypeHands2BrushStyle", "Hand2HourColor", "Hand2HourBorderColor",
                             "Hand2MinuteColor", "Hand2MinuteBorderColor", "LineWidthHands2"})
        out << QString::fromLatin1(name) + u'=' + clock.property(name).toString();
    return out;
}

// Whether the face draws any piece of the band of `interval`.
bool bandDrawn(TWClock &clock, const Interval &interval)
{
    const QStringList trace = pv::test::trace(clock);
    for (const QString &line : bandTrace(clock, interval))
        if (trace.contains(line))
            return true;
    return false;
}

QStringList labelTexts(const NumberLineView &view, NumberLineView::Label::Kind kind)
{
    QStringList out;
    for (const NumberLineView::Label &label : view.labels())
        if (label.kind == kind)
            out << label.text;
    return out;
}

} // namespace

class TestElapsedMode : public pv::test::Suite
{
    Q_OBJECT

    std::unique_ptr<FormParvolen> form;
    TWClock *clock = nullptr;

    ElapsedMode &mode() { return *form->elapsedMode(); }

    // Ctrl+J, as a teacher switches the mode.
    void toggle()
    {
        // The headless platform cannot pass on the window's new minimum size.
        if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        QTest::keyClick(form.get(), Qt::Key_J, Qt::ControlModifier);
    }
    void switchOn()
    {
        toggle();
        QVERIFY(form->elapsedShown());
    }

private Q_SLOTS:
    void init()
    {
        Suite::init();
        form = std::make_unique<FormParvolen>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        clock = form->WClock1();
    }
    void cleanup() { form.reset(); }

    void offAtFirst()
    {
        QVERIFY(!form->elapsedShown());
        QVERIFY(!form->elapsedMode()); // nothing of it made yet
        auto *action = form->findChild<QAction *>(QStringLiteral("ActionElapsed"));
        QVERIFY(action);
        QVERIFY(action->isCheckable());
        QVERIFY(!action->isChecked());
        QCOMPARE(action->text(), QStringLiteral("時こくと時間(&J)"));
        QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+J")));
        QVERIFY(form->findChild<QMenu *>(QStringLiteral("ContextMenu"))->actions().contains(action));
        // The key that swaps the keyed hand set does nothing while off.
        auto *swap = form->findChild<QAction *>(QStringLiteral("ActionElapsedSwap"));
        QVERIFY(swap);
        QVERIFY(!swap->isVisible());
        QCOMPARE(clock->TypeHands2Show(), h2sHide);
        QVERIFY(!form->findChild<NumberLineView *>());
    }

    // On, the band goes between the board and the numerals and nothing else
    // of the pass changes; off again, the pass is exactly the one before.
    void bandOnlyWhileOn_data()
    {
        QTest::addColumn<int>("hands2");
        QTest::addColumn<int>("startHour");
        QTest::addColumn<int>("startMinute");
        QTest::addColumn<int>("endHour");
        QTest::addColumn<int>("endMinute");
        QTest::addColumn<QString>("span");
        QTest::addColumn<bool>("board");
        QTest::newRow("8:50 to 9:20") << int(h2sShow) << 8 << 50 << 9 << 20 << "30分" << true;
        QTest::newRow("hand set 2 hidden before") << int(h2sHide) << 8 << 50 << 9 << 20 << "30分" << true;
        QTest::newRow("10:30 to 2:15 across noon")
            << int(h2sShow) << 10 << 30 << 2 << 15 << "3時間45分（225分）" << true;
        QTest::newRow("board hidden") << int(h2sHide) << 10 << 30 << 2 << 15 << "3時間45分（225分）" << false;
        QTest::newRow("equal: 0分, no band") << int(h2sShow) << 3 << 0 << 3 << 0 << "0分" << true;
    }
    void bandOnlyWhileOn()
    {
        QFETCH(int, hands2);
        QFETCH(int, startHour);
        QFETCH(int, startMinute);
        QFETCH(int, endHour);
        QFETCH(int, endMinute);
        QFETCH(QString, span);
        QFETCH(bool, board);
        clock->setTypeShowBoard(board ? sbShow : sbHide);
        clock->setTypeHands2Show(TTypeHands2Show(hands2));
        clock->setTime2Hour(startHour);
        clock->setTime2Minute(startMinute);
        clock->setTime1Hour(endHour);
        clock->setTime1Minute(endMinute);
        const QStringList before = pv::test::trace(*clock);

        switchOn();
        QCOMPARE(clock->TypeHands2Show(), h2sShow);
        QCOMPARE(hms(mode().start()),
                 QStringLiteral("%1:%2:00").arg(startHour).arg(startMinute, 2, 10, QLatin1Char('0')));
        QCOMPARE(form->elapsedMode()->numberLine()->layout().span.written, span);

        const QStringList on = pv::test::trace(*clock);
        const QStringList band = bandTrace(*clock, mode().interval());
        QCOMPARE(band.isEmpty(), span == QStringLiteral("0分"));
        // The same pass without the drawing over the board.
        clock->setOverBoard({});
        const QStringList shown = pv::test::trace(*clock);
        // The band goes right before the numerals, or before the hands
        // where the board is hidden.
        const auto firstText = std::find_if(shown.cbegin(), shown.cend(), [](const QString &line) {
            return line.startsWith(QStringLiteral("DrawText"));
        });
        const qsizetype numerals = firstText - shown.cbegin();
        QCOMPARE(numerals < shown.size(), board);
        QStringList expected = shown;
        for (qsizetype i = band.size() - 1; i >= 0; --i)
            expected.insert(board ? numerals : 0, band[i]);
        QCOMPARE(on, expected);

        toggle();
        QVERIFY(!form->elapsedShown());
        QCOMPARE(clock->TypeHands2Show(), TTypeHands2Show(hands2));
        // The clock has its size back; its resize rule rounds the way it
        // went, so the pass is compared for the band alone.
        const QStringList off = pv::test::trace(*clock);
        for (const QString &line : bandTrace(*clock, Interval::between(mode().start(), mode().end())))
            QVERIFY(!off.contains(line));
        QCOMPARE(off.size(), before.size());
    }

    // A clock that keeps its size draws exactly what it drew before, once
    // the mode is off again.
    void offAgainAsBefore()
    {
        QWidget host;
        auto *alone = new TWClock(&host);
        alone->setHeight(300);
        alone->applyResizeRule();
        HandControl hands(*alone);
        alone->setTime2Hour(8);
        alone->setTime2Minute(50);
        alone->setTime1Hour(9);
        alone->setTime1Minute(20);
        const QStringList before = pv::test::trace(*alone);
        ElapsedMode elapsed(*alone, hands, host);
        elapsed.setOn(true);
        QVERIFY(pv::test::trace(*alone) != before);
        elapsed.setOn(false);
        QCOMPARE(pv::test::trace(*alone), before);
        QCOMPARE(alone->TypeHands2Show(), h2sHide);
    }

    // The band's first ring runs from the start's minute position; for
    // 1時間20分 one whole ring and a third of the next.
    void bandCountsTurns()
    {
        switchOn();
        mode().setTimes(DayTime(8, 0), DayTime(9, 20));
        const ElapsedSweeps sweeps = elapsedSweeps(mode().interval());
        QCOMPARE(sweeps.minute.fullTurns, 1);
        QVERIFY(std::abs(double(sweeps.minute.lastTurn) - 2 * std::numbers::pi / 3) < 1e-9);
        const QStringList polygons = pv::test::linesStartingWith(pv::test::trace(*clock), QStringLiteral("Polygon"));
        const QStringList band = bandTrace(*clock, mode().interval());
        QCOMPARE(band.size(), 3); // two minute rings, one short-hand piece
        for (const QString &line : band)
            QVERIFY(polygons.contains(line));
    }

    // The window keeps room for the number line under the clock; off, the
    // clock is as large as before.
    void numberLineUnderTheClock()
    {
        const QRect clockBefore = clock->geometry();
        switchOn();
        NumberLineView *line = form->elapsedMode()->numberLine();
        QVERIFY(line->isVisible());
        QVERIFY(clock->height() < clockBefore.height());
        QCOMPARE(line->y(), clock->geometry().bottom() + 1);
        QVERIFY(form->rect().contains(line->geometry()));
        QCOMPARE(line->height(), line->heightForWidth(line->width()));
        QVERIFY(line->labelPixelSize() >= NumberLineView::MinimumLabelPixelSize);
        QVERIFY(line->spanPixelSize() > line->labelPixelSize());
        toggle();
        QVERIFY(!line->isVisible());
        QCOMPARE(clock->geometry(), clockBefore);
    }

    // Arrow keys move the end, with Alt the start, each carried across the
    // hour, noon and midnight.
    void keys_data()
    {
        QTest::addColumn<DayTime>("start");
        QTest::addColumn<DayTime>("end");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("newStart");
        QTest::addColumn<QString>("newEnd");
        QTest::addColumn<QString>("span");
        const int none = Qt::NoModifier;
        QTest::newRow("end over the hour")
            << DayTime(8, 50) << DayTime(8, 59) << int(Qt::Key_Right) << none << "8:50:00"
            << "9:00:00"
            << "10分";
        QTest::newRow("end on to the next five, across the hour")
            << DayTime(8, 50) << DayTime(8, 58) << int(Qt::Key_Right) << int(Qt::ShiftModifier) << "8:50:00"
            << "9:00:00"
            << "10分";
        QTest::newRow("end an hour on into 午後")
            << DayTime(10, 30) << DayTime(11, 40) << int(Qt::Key_Up) << none << "10:30:00"
            << "12:40:00"
            << "2時間10分（130分）";
        QTest::newRow("end a minute on to noon")
            << DayTime(10, 30) << DayTime(11, 59) << int(Qt::Key_Right) << none << "10:30:00"
            << "12:00:00"
            << "1時間30分（90分）";
        QTest::newRow("end back into 午前")
            << DayTime(10, 30) << DayTime(12, 10) << int(Qt::Key_Down) << none << "10:30:00"
            << "11:10:00"
            << "40分";
        QTest::newRow("end past midnight") << DayTime(22, 0) << DayTime(23, 30) << int(Qt::Key_Up) << none << "22:00:00"
                                           << "0:30:00"
                                           << "2時間30分（150分）";
        QTest::newRow("Alt: start a minute on")
            << DayTime(8, 50) << DayTime(9, 20) << int(Qt::Key_Right) << int(Qt::AltModifier) << "8:51:00"
            << "9:20:00"
            << "29分";
        QTest::newRow("Alt: start back over noon")
            << DayTime(12, 0) << DayTime(13, 0) << int(Qt::Key_Left) << int(Qt::AltModifier) << "11:59:00"
            << "13:00:00"
            << "1時間1分（61分）";
        QTest::newRow("Alt+Shift: start back to the five") << DayTime(9, 2) << DayTime(9, 20) << int(Qt::Key_Left)
                                                           << int(Qt::AltModifier | Qt::ShiftModifier) << "9:00:00"
                                                           << "9:20:00"
                                                           << "20分";
        // Neither passes the other: a slip of a minute is 0分, never nearly
        // a day.
        QTest::newRow("start an hour on, past the end: stops on it")
            << DayTime(8, 50) << DayTime(8, 51) << int(Qt::Key_Up) << int(Qt::AltModifier) << "8:51:00"
            << "8:51:00"
            << "0分";
        QTest::newRow("end a minute back, before the start: stops on it")
            << DayTime(8, 50) << DayTime(8, 50) << int(Qt::Key_Left) << none << "8:50:00"
            << "8:50:00"
            << "0分";
        QTest::newRow("end an hour back over the start: stops on it")
            << DayTime(8, 50) << DayTime(9, 20) << int(Qt::Key_Down) << none << "8:50:00"
            << "8:50:00"
            << "0分";
        // The start's own keys, which window managers leave alone.
        QTest::newRow("D: start a minute on") << DayTime(8, 50) << DayTime(9, 20) << int(Qt::Key_D) << none << "8:51:00"
                                              << "9:20:00"
                                              << "29分";
        QTest::newRow("A: start back over noon")
            << DayTime(12, 0) << DayTime(13, 0) << int(Qt::Key_A) << none << "11:59:00"
            << "13:00:00"
            << "1時間1分（61分）";
        QTest::newRow("Shift+A: start back to the five")
            << DayTime(9, 2) << DayTime(9, 20) << int(Qt::Key_A) << int(Qt::ShiftModifier) << "9:00:00"
            << "9:20:00"
            << "20分";
        QTest::newRow("W: start an hour on") << DayTime(8, 10) << DayTime(9, 20) << int(Qt::Key_W) << none << "9:10:00"
                                             << "9:20:00"
                                             << "10分";
        QTest::newRow("X: start an hour back over noon")
            << DayTime(12, 30) << DayTime(13, 0) << int(Qt::Key_X) << none << "11:30:00"
            << "13:00:00"
            << "1時間30分（90分）";
    }
    void keys()
    {
        QFETCH(DayTime, start);
        QFETCH(DayTime, end);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, newStart);
        QFETCH(QString, newEnd);
        QFETCH(QString, span);
        switchOn();
        mode().setTimes(start, end);
        QCOMPARE(clock->time(HandSet::Two).secondsOfTurn(), start.secondsOfDay() % (DaySeconds / 2));
        QCOMPARE(clock->time(HandSet::One).secondsOfTurn(), end.secondsOfDay() % (DaySeconds / 2));
        QSignalSpy changes(&mode(), &ElapsedMode::changed);
        QTest::keyClick(form.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(hms(mode().start()), newStart);
        QCOMPARE(hms(mode().end()), newEnd);
        QCOMPARE(mode().numberLine()->layout().span.written, span);
        QCOMPARE(changes.count() > 0, newStart != hms(start) || newEnd != hms(end));
        // The hands show what the mode holds.
        QCOMPARE(clock->time(HandSet::Two).secondsOfTurn(), mode().start().secondsOfDay() % (DaySeconds / 2));
        QCOMPARE(clock->time(HandSet::One).secondsOfTurn(), mode().end().secondsOfDay() % (DaySeconds / 2));
    }

    // K gives the plain arrow keys to the start and Alt ones to the end, and
    // back.
    void swapKeyedSet()
    {
        switchOn();
        mode().setTimes(DayTime(8, 50), DayTime(9, 20));
        QCOMPARE(mode().keyedSet(), HandSet::One);
        QTest::keyClick(form.get(), Qt::Key_K);
        QCOMPARE(mode().keyedSet(), HandSet::Two);
        QCOMPARE(mode().numberLine()->keyedSet(), HandSet::Two);
        QTest::keyClick(form.get(), Qt::Key_Right);
        QCOMPARE(hms(mode().start()), QStringLiteral("8:51:00"));
        QTest::keyClick(form.get(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(hms(mode().end()), QStringLiteral("9:21:00"));
        QTest::keyClick(form.get(), Qt::Key_K);
        QCOMPARE(mode().keyedSet(), HandSet::One);
        QTest::keyClick(form.get(), Qt::Key_Right);
        QCOMPARE(hms(mode().end()), QStringLiteral("9:22:00"));
        QCOMPARE(hms(mode().start()), QStringLiteral("8:51:00"));
    }

    // Off, Alt and the arrows do what they did: Alt+arrow nothing, K nothing.
    void keysWhileOff()
    {
        clock->setTime1Hour(8);
        clock->setTime1Minute(50);
        QTest::keyClick(form.get(), Qt::Key_Right, Qt::AltModifier);
        QTest::keyClick(form.get(), Qt::Key_K);
        QCOMPARE(clock->time(HandSet::One).secondsOfTurn(), qint64(8 * 3600 + 50 * 60));
        QCOMPARE(clock->time(HandSet::Two).secondsOfTurn(), qint64(0));
        QTest::keyClick(form.get(), Qt::Key_Right);
        QCOMPARE(clock->time(HandSet::One).secondsOfTurn(), qint64(8 * 3600 + 51 * 60));
    }

    // The end's long hand dragged on past twelve goes into the next hour,
    // and past 12 o'clock into 午後; dragged back, back again. The line's
    // accessible name follows: 正午 is said where the line passes it.
    void dragEnd_data()
    {
        QTest::addColumn<DayTime>("start");
        QTest::addColumn<DayTime>("end");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<QString>("newEnd");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("8:55 on to 9:20")
            << DayTime(8, 50) << DayTime(8, 55) << 25.0 << "9:20:00"
            << "はじめ 午前8時50分、9時まで 10分、9時から 20分、おわり 午前9時20分、あわせて 30分";
        QTest::newRow("11:40 on to 12:15 午後")
            << DayTime(10, 30) << DayTime(11, 40) << 35.0 << "12:15:00"
            << "はじめ 午前10時30分、正午、11時まで 30分、11時から 正午まで 1時間、正午から 15分、おわり "
               "午後0時15分、あわせて 1時間45分（105分）";
        QTest::newRow("11:40 on three times past twelve to 2:15 午後")
            << DayTime(10, 30) << DayTime(11, 40) << 155.0 << "14:15:00"
            << "はじめ 午前10時30分、正午、11時まで 30分、11時から 2時まで 3時間、2時から 15分、おわり "
               "午後2時15分、あわせて 3時間45分（225分）";
        QTest::newRow("12:10 午後 back to 11:50")
            << DayTime(10, 30) << DayTime(12, 10) << -20.0 << "11:50:00"
            << "はじめ 午前10時30分、11時まで 30分、11時から 50分、おわり 午前11時50分、あわせて 1時間20分（80分）";
        QTest::newRow("11:50 午後 on to 0:20 午前, the next day")
            << DayTime(22, 0) << DayTime(23, 50) << 30.0 << "0:20:00"
            << "はじめ 午後10時、午前0時、10時から 午前0時まで 2時間、午前0時から 20分、おわり つぎの日 "
               "午前0時20分、あわせて 2時間20分（140分）";
        QTest::newRow("9:20 back past the start 8:50: stops on it, 0分")
            << DayTime(8, 50) << DayTime(9, 20) << -40.0 << "8:50:00"
            << "はじめ 午前8時50分、おわり 午前8時50分、0分";
    }
    void dragEnd()
    {
        QFETCH(DayTime, start);
        QFETCH(DayTime, end);
        QFETCH(double, minutes);
        QFETCH(QString, newEnd);
        QFETCH(QString, spoken);
        switchOn();
        mode().setTimes(start, end);
        dragRound(*clock, end.minute(), minutes, 0.7);
        QCOMPARE(hms(mode().start()), hms(start));
        QCOMPARE(hms(mode().end()), newEnd);
        const NumberLineView &line = *mode().numberLine();
        QCOMPARE(line.accessibleName(), spoken);
        QCOMPARE(line.layout().span.written,
                 spoken.section(QStringLiteral("、"), -1).remove(QStringLiteral("あわせて ")));
        QCOMPARE(labelTexts(line, NumberLineView::Label::Noon).contains(QStringLiteral("正午")),
                 spoken.contains(QStringLiteral("、正午、")));
        const QStringList band = bandTrace(*clock, mode().interval());
        QCOMPARE(band.isEmpty(), mode().interval().seconds() == 0);
        if (!band.isEmpty())
            QVERIFY(pv::test::linesStartingWith(pv::test::trace(*clock), QStringLiteral("Polygon"))
                        .contains(band.value(0)));
    }

    // The start's hand (hand set 2) drags as well and carries its half of
    // the day.
    void dragStart()
    {
        switchOn();
        mode().setTimes(DayTime(11, 50), DayTime(13, 0));
        dragRound(*clock, 50, 20, 0.7);
        QCOMPARE(hms(mode().start()), QStringLiteral("12:10:00"));
        QCOMPARE(hms(mode().end()), QStringLiteral("13:00:00"));
        QCOMPARE(mode().numberLine()->layout().span.written, QStringLiteral("50分"));
    }

    // The texts of the line at the window's width: the span, the ends with
    // their captions, and the hours (正午 before the plain hours) that fit.
    // A screen reader hears the same: the start, 正午 or 午前0時 where the
    // line passes it, the end and the span, written and in kana.
    void numberLineTexts_data()
    {
        QTest::addColumn<DayTime>("start");
        QTest::addColumn<DayTime>("end");
        QTest::addColumn<QString>("span");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<QString>("endText");
        QTest::addColumn<QStringList>("hours");
        QTest::addColumn<QStringList>("passed"); // 正午, 午前0時
        QTest::addColumn<QStringList>("parts"); // where the line splits at an o'clock
        QTest::addColumn<QString>("reading");
        QTest::newRow("8:50 to 9:20")
            << DayTime(8, 50) << DayTime(9, 20) << "30分"
            << "はじめ 午前8時50分"
            << "おわり 午前9時20分" << QStringList{"9時"} << QStringList{}
            << QStringList{"9時まで 10分", "9時から 20分"}
            << "はじめ ごぜん はちじ ごじゅっぷん、くじまで じゅっぷん、くじから にじゅっぷん、おわり ごぜん くじ "
               "にじゅっぷん、あわせて さんじゅっぷん";
        QTest::newRow("10:30 to 2:15 午後")
            << DayTime(10, 30) << DayTime(14, 15) << "3時間45分（225分）"
            << "はじめ 午前10時30分"
            << "おわり 午後2時15分" << QStringList{"11時", "1時", "2時"} << QStringList{"正午"}
            << QStringList{"11時まで 30分", "11時から 2時まで 3時間", "2時から 15分"}
            << "はじめ ごぜん じゅうじ さんじゅっぷん、しょうご、じゅういちじまで さんじゅっぷん、じゅういちじから "
               "にじまで さんじかん、にじから じゅうごふん、おわり ごご にじ じゅうごふん、あわせて さんじかん "
               "よんじゅうごふん（にひゃくにじゅうごふん）";
        QTest::newRow("10:30 午後 to 1:30 午前 across midnight: the next day")
            << DayTime(22, 30) << DayTime(1, 30) << "3時間（180分）"
            << "はじめ 午後10時30分"
            << "おわり つぎの日 午前1時30分" << QStringList{"11時", "1時"} << QStringList{"午前0時"}
            << QStringList{"11時まで 30分", "11時から 1時まで 2時間", "1時から 30分"}
            << "はじめ ごご じゅうじ さんじゅっぷん、ごぜん れいじ、じゅういちじまで さんじゅっぷん、じゅういちじから "
               "いちじまで にじかん、いちじから さんじゅっぷん、おわり つぎの ひ ごぜん いちじ "
               "さんじゅっぷん、あわせて さんじかん（ひゃくはちじゅっぷん）";
        QTest::newRow("ends on whole hours: nothing to split")
            << DayTime(8, 0) << DayTime(10, 0) << "2時間（120分）"
            << "はじめ 午前8時"
            << "おわり 午前10時" << QStringList{"9時"} << QStringList{} << QStringList{}
            << "はじめ ごぜん はちじ、おわり ごぜん じゅうじ、にじかん（ひゃくにじゅっぷん）";
        QTest::newRow("from an o'clock across two: the whole hours, then the minutes")
            << DayTime(8, 0) << DayTime(10, 30) << "2時間30分（150分）"
            << "はじめ 午前8時"
            << "おわり 午前10時30分" << QStringList{"9時", "10時"} << QStringList{}
            << QStringList{"8時から 10時まで 2時間", "10時から 30分"}
            << "はじめ ごぜん はちじ、はちじから じゅうじまで にじかん、じゅうじから さんじゅっぷん、おわり ごぜん "
               "じゅうじ さんじゅっぷん、あわせて にじかん さんじゅっぷん（ひゃくごじゅっぷん）";
        QTest::newRow("from noon: 正午 is the start, not passed")
            << DayTime(12, 0) << DayTime(12, 45) << "45分"
            << "はじめ 正午"
            << "おわり 午後0時45分" << QStringList{} << QStringList{} << QStringList{}
            << "はじめ しょうご、おわり ごご れいじ よんじゅうごふん、よんじゅうごふん";
        QTest::newRow("end before the start: the next day")
            << DayTime(9, 0) << DayTime(8, 59) << "23時間59分（1439分）"
            << "はじめ 午前9時"
            << "おわり つぎの日 午前8時59分" << QStringList{"10時", "午前0時"} // the labels that fit of 22 hours
            << QStringList{"正午", "午前0時"} << QStringList{"9時から 8時まで 23時間", "8時から 59分"} << QString();
        QTest::newRow("0分: no bar, 「0分」") << DayTime(9, 0) << DayTime(9, 0) << "0分"
                                              << "はじめ 午前9時"
                                              << "おわり 午前9時" << QStringList{} << QStringList{} << QStringList{}
                                              << "はじめ ごぜん くじ、おわり ごぜん くじ、れいふん";
    }
    void numberLineTexts()
    {
        QFETCH(DayTime, start);
        QFETCH(DayTime, end);
        QFETCH(QString, span);
        QFETCH(QString, startText);
        QFETCH(QString, endText);
        QFETCH(QStringList, hours);
        QFETCH(QStringList, passed);
        QFETCH(QStringList, parts);
        QFETCH(QString, reading);
        switchOn();
        mode().setTimes(start, end);
        const NumberLineView &line = *mode().numberLine();
        QCOMPARE(labelTexts(line, NumberLineView::Label::Span), QStringList{span});
        QCOMPARE(labelTexts(line, NumberLineView::Label::Start), QStringList{startText});
        QCOMPARE(labelTexts(line, NumberLineView::Label::End), QStringList{endText});
        if (!QByteArray(QTest::currentDataTag()).startsWith("end before"))
            QCOMPARE(labelTexts(line, NumberLineView::Label::Hour), hours);
        QCOMPARE(labelTexts(line, NumberLineView::Label::Noon) + labelTexts(line, NumberLineView::Label::Midnight),
                 passed);
        // Each part's amount stands over it, in order.
        QStringList amounts;
        for (const QString &part : parts)
            amounts << part.section(QLatin1Char(' '), -1);
        QCOMPARE(labelTexts(line, NumberLineView::Label::Part), amounts);
        const QString total = parts.isEmpty() ? span : QStringLiteral("あわせて ") + span;
        QCOMPARE(line.accessibleName(),
                 (QStringList{startText} + passed + parts + QStringList{endText, total}).join(u'、'));
        if (!reading.isEmpty())
            QCOMPARE(line.accessibleDescription(), reading);
        // Every text inside the widget, none over another.
        const QList<NumberLineView::Label> labels = line.labels();
        for (qsizetype i = 0; i < labels.size(); ++i) {
            QVERIFY2(line.rect().contains(labels[i].box), qPrintable(labels[i].text));
            for (qsizetype j = i + 1; j < labels.size(); ++j)
                QVERIFY2(!labels[i].box.intersects(labels[j].box), qPrintable(labels[i].text + labels[j].text));
        }
        // The hours' labels stand under their marks, in order.
        int last = -1;
        for (const NumberLineView::Label &label : labels)
            if (label.kind == NumberLineView::Label::Hour || label.kind == NumberLineView::Label::Noon) {
                QVERIFY(label.box.left() > last);
                last = label.box.left();
            }
        // It paints without a warning.
        QVERIFY(!mode().numberLine()->grab().isNull());
    }

    // In every state of the window the number line stands right under the
    // clock, as wide as the face, inside the window, in words no smaller
    // than the face's minute numerals; off again, nothing of it shows.
    void windowStates_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("timeLine");
        QTest::newRow("normal") << "normal" << false;
        QTest::newRow("normal, time line") << "normal" << true;
        QTest::newRow("large 1920 x 1080") << "large" << false;
        QTest::newRow("maximised") << "maximised" << false;
        QTest::newRow("maximised, time line") << "maximised" << true;
        QTest::newRow("full screen") << "full" << false;
        QTest::newRow("full screen, time line") << "full" << true;
        QTest::newRow("full screen and back") << "back" << false;
    }
    void windowStates()
    {
        QFETCH(QString, state);
        QFETCH(bool, timeLine);
        clock->setTypeBoardCharacterMinute(bcmAll);
        if (timeLine) {
            if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
                QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
            form->setTimeLineShown(true);
        }
        switchOn();
        mode().setTimes(DayTime(8, 50), DayTime(9, 20));
        if (state == QLatin1String("large")) {
            pv::test::resizeOuter(*form, QSize(1920, 1080));
            QTRY_COMPARE(form->frameGeometry().size(), QSize(1920, 1080));
        } else if (state == QLatin1String("maximised")) {
            form->showMaximized();
            QTRY_VERIFY(form->isMaximized());
        } else if (state == QLatin1String("full") || state == QLatin1String("back")) {
            QTest::keyClick(form.get(), Qt::Key_F11);
            QTRY_VERIFY(form->isFullScreen());
            QTRY_COMPARE(form->size(), form->screen()->geometry().size());
            if (state == QLatin1String("back")) {
                QTest::keyClick(form.get(), Qt::Key_Escape);
                QTRY_VERIFY(!form->isFullScreen());
                QTRY_VERIFY(!form->classroom()->largeLayout());
            }
        }
        QTRY_VERIFY(!form->classroom()->largeLayout() || clock->x() > 10);
        const NumberLineView &line = *mode().numberLine();
        QVERIFY(line.isVisible());
        const QRect face = clock->geometry();
        const int lineTop = timeLine ? form->findChild<QLabel *>(QStringLiteral("TimeLine"))->geometry().bottom() + 1
                                     : face.bottom() + 1;
        QCOMPARE(line.y(), lineTop);
        QCOMPARE(line.x(), face.x());
        QCOMPARE(line.width(), face.width());
        QCOMPARE(line.height(), line.heightForWidth(line.width()));
        QVERIFY2(form->rect().contains(line.geometry()),
                 qPrintable(QStringLiteral("%1 %2").arg(line.geometry().bottom()).arg(form->height())));
        QVERIFY(!line.geometry().intersects(face));
        QVERIFY2(line.labelPixelSize() >= minuteNumeralPixels(*clock),
                 qPrintable(QStringLiteral("%1 < %2").arg(line.labelPixelSize()).arg(minuteNumeralPixels(*clock))));
        // Every text inside the line, none over another.
        const QList<NumberLineView::Label> labels = line.labels();
        for (qsizetype i = 0; i < labels.size(); ++i) {
            QVERIFY2(line.rect().contains(labels[i].box), qPrintable(labels[i].text));
            for (qsizetype j = i + 1; j < labels.size(); ++j)
                QVERIFY(!labels[i].box.intersects(labels[j].box));
        }
        if (form->classroom()->largeLayout()) {
            // The face and its lines together, centred down the window.
            const int bottom = line.geometry().bottom();
            QVERIFY(std::abs((face.top() + bottom) / 2 - form->height() / 2) <= 2);
        }
        toggle();
        QVERIFY(!line.isVisible());
    }

    // The mode is one state: every way out of it takes the start hands, the
    // band and the number line away together and gives hand set 2 back as
    // it was.
    void leavingTheMode_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("Ctrl+J") << "key";
        QTest::newRow("a unit without the mode") << "unit";
        QTest::newRow("はじめの 設定に もどす") << "reset";
        QTest::newRow("a preset file with the mode off") << "preset";
        QTest::newRow("the start hands hidden (an undo)") << "hidden";
    }
    void leavingTheMode()
    {
        QFETCH(QString, path);
        QTemporaryDir dir;
        form->keepSettings(std::make_unique<kept::KeptFile>(dir.filePath(QStringLiteral("parvolen.ini"))));
        const QStringList lookBefore = startHandLook(*clock);
        switchOn();
        mode().setTimes(DayTime(8, 50), DayTime(9, 20));
        const Interval shown = mode().interval();
        QVERIFY(bandDrawn(*clock, shown));
        QVERIFY(startHandLook(*clock) != lookBefore);
        QAction *nine = form->findChild<QAction *>(QStringLiteral("ActionAidHandSet2"));
        QVERIFY(!nine->isEnabled()); // the start hands are the mode's

        if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        if (path == QLatin1String("key")) {
            QTest::keyClick(form.get(), Qt::Key_J, Qt::ControlModifier);
        } else if (path == QLatin1String("unit")) {
            QVERIFY(form->classroom()->applyUnitPreset(QStringLiteral("grade2-minutes")));
        } else if (path == QLatin1String("reset")) {
            form->findChild<QAction *>(QStringLiteral("ActionResetSettings"))->trigger();
        } else if (path == QLatin1String("hidden")) {
            clock->setTypeHands2Show(h2sHide);
            QTRY_VERIFY(!form->elapsedShown());
        } else {
            const QString file = dir.filePath(QStringLiteral("off.parvolen"));
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("[General]\nformat=parvolen-preset\nversion=3\n\n[lesson]\nstep=five\nelapsed=false\n");
            out.close();
            QString why;
            QVERIFY2(form->classroom()->openPresetFile(file, &why), qPrintable(why));
        }
        QVERIFY(!form->elapsedShown());
        QVERIFY(!mode().numberLine()->isVisible());
        QVERIFY(!bandDrawn(*clock, shown));
        QCOMPARE(startHandLook(*clock), lookBefore);
        QCOMPARE(clock->TypeHands2Show(), h2sHide);
        QVERIFY(nine->isEnabled());
        // Ctrl+J on and off once more leaves nothing behind either.
        toggle();
        QCOMPARE(clock->TypeHands2Show(), h2sShow);
        toggle();
        QCOMPARE(startHandLook(*clock), lookBefore);
    }

    // Reset while on: the first-start face with the mode off, in the window
    // and in the file.
    void resetTurnsTheModeOff()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parvolen.ini"));
        form->keepSettings(std::make_unique<kept::KeptFile>(file));
        const FaceModel first = form->WClock1()->model();
        switchOn();
        mode().setTimes(DayTime(10, 30), DayTime(14, 15));
        if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        form->findChild<QAction *>(QStringLiteral("ActionResetSettings"))->trigger();
        QVERIFY(!form->elapsedShown());
        for (const QMetaProperty &p : kept::keptClockProperties())
            if (!QByteArray(p.name()).startsWith("Time"))
                QCOMPARE(clock->property(p.name()), p.readOnGadget(&first));
        QSettings kept(file, QSettings::IniFormat);
        QCOMPARE(kept.value(QStringLiteral("lesson/elapsed")).toString(), QStringLiteral("false"));
        QCOMPARE(kept.value(QStringLiteral("clock/TypeHands2Show")).toString(), QStringLiteral("h2sHide"));
    }

    // The kept settings hold the mode and its start apart from the face: a
    // new start comes back in the mode at its times, and the face kept is
    // the one without it, so that leaving the mode then leaves no start
    // hands behind.
    void keptWithItsStart_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("left on") << true;
        QTest::newRow("left off") << false;
    }
    void keptWithItsStart()
    {
        QFETCH(bool, on);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parvolen.ini"));
        form->keepSettings(std::make_unique<kept::KeptFile>(file));
        const QStringList lookBefore = startHandLook(*clock);
        switchOn();
        mode().setTimes(DayTime(22, 30), DayTime(1, 15));
        if (!on)
            toggle();
        form->keptSettings()->save();
        QSettings kept(file, QSettings::IniFormat);
        QCOMPARE(kept.value(QStringLiteral("clock/TypeHands2Show")).toString(), QStringLiteral("h2sHide"));
        QCOMPARE(kept.value(QStringLiteral("clock/LineWidthHands2")).toString(), QStringLiteral("1"));
        QCOMPARE(kept.value(QStringLiteral("lesson/elapsed")).toString(),
                 on ? QStringLiteral("true") : QStringLiteral("false"));
        form.reset();

        FormParvolen again;
        again.keepSettings(std::make_unique<kept::KeptFile>(file));
        QCOMPARE(again.elapsedShown(), on);
        QCOMPARE(again.WClock1()->TypeHands2Show(), on ? h2sShow : h2sHide);
        if (on) {
            QCOMPARE(hms(again.elapsedMode()->start()), QStringLiteral("22:30:00"));
            QCOMPARE(hms(again.elapsedMode()->end()), QStringLiteral("1:15:00"));
            QVERIFY(again.elapsedMode()->numberLine()->layout().nextDay);
            again.setElapsedShown(false);
        }
        QCOMPARE(startHandLook(*again.WClock1()), lookBefore);
    }

    // The start hands are drawn for a class to see: a light fill inside an
    // outline of at least 3 pixels, more on a large face, unlike hand set
    // 1's solid dark hands.
    void startHandsSeen_data()
    {
        QTest::addColumn<QSize>("outer");
        QTest::newRow("stored size") << QSize(557, 580);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
        QTest::newRow("3840 x 2160") << QSize(3840, 2160);
    }
    void startHandsSeen()
    {
        QFETCH(QSize, outer);
        pv::test::resizeOuter(*form, outer);
        QTRY_COMPARE(form->frameGeometry().size(), outer);
        switchOn();
        QCOMPARE(clock->TypeHands2Show(), h2sShow);
        QCOMPARE(clock->TypeHands2BrushStyle(), bsSolid);
        QTRY_COMPARE(int(clock->LineWidthHands2()), ElapsedMode::startHandOutline(clock->width()));
        QVERIFY(clock->LineWidthHands2() >= 3);
        QVERIFY(clock->LineWidthHands2() >= clock->width() / 250);
        // Light against hand set 1's dark and red: apart in lightness too.
        const auto lightness = [](TColor c) { return resolveColor(c).lightness(); };
        QVERIFY(lightness(clock->Hand2MinuteColor()) - lightness(clock->Hand1MinuteColor()) > 150);
        QVERIFY(lightness(clock->Hand2HourColor()) - lightness(clock->Hand1HourColor()) > 100);
        QVERIFY(lightness(clock->Hand2MinuteBorderColor()) < 100);
        // The hands layer draws them so.
        const QStringList polygons = pv::test::linesStartingWith(pv::test::trace(*clock), QStringLiteral("Polygon"));
        QVERIFY(!polygons.isEmpty());
    }

    // The line's bar: none for 0分, the span's light fill otherwise.
    void zeroHasNoBar()
    {
        NumberLineView line;
        line.resize(400, line.heightForWidth(400));
        const QColor fill = resolveColor(ElapsedLook{}.minuteFill);
        const auto fillPixels = [&] {
            const QImage image = line.grab().toImage();
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += image.pixelColor(x, y) == fill;
            return n;
        };
        line.setInterval(Interval::between(DayTime(9, 0), DayTime(9, 30)));
        QVERIFY(fillPixels() > 1000);
        line.setInterval(Interval::between(DayTime(9, 0), DayTime(9, 0)));
        QCOMPARE(fillPixels(), 0);
        QCOMPARE(labelTexts(line, NumberLineView::Label::Span), QStringList{QStringLiteral("0分")});
    }

    // S in the mode says the start, the end and the amount.
    void sentence()
    {
        switchOn();
        mode().setTimes(DayTime(8, 50), DayTime(9, 20));
        QCOMPARE(mode().sentence(),
                 QStringLiteral("はじめ ごぜん はちじ ごじゅっぷん、おわり ごぜん くじ にじゅっぷん、さんじゅっぷん"));
    }

    // 「つぎ」 in the mode: both times move, to the lesson's next pair.
    void nextPair()
    {
        if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        QVERIFY(form->classroom()->applyUnitPreset(QStringLiteral("grade2-elapsed")));
        const DayTime start = mode().start();
        const DayTime end = mode().end();
        form->classroom()->seedRandom(7);
        QTest::keyClick(form.get(), Qt::Key_N);
        QVERIFY(mode().start() != start || mode().end() != end);
        const Interval first = mode().interval();
        QVERIFY(first.minutes() >= 5 && first.minutes() <= 90 && first.minutes() % 5 == 0);
        QCOMPARE(clock->time(HandSet::Two).secondsOfTurn(), mode().start().secondsOfDay() % (DaySeconds / 2));
        QCOMPARE(clock->time(HandSet::One).secondsOfTurn(), mode().end().secondsOfDay() % (DaySeconds / 2));
        // The same seed, the same pair.
        form->classroom()->seedRandom(7);
        mode().setTimes(start, end);
        QTest::keyClick(form.get(), Qt::Key_Space);
        QCOMPARE(mode().interval(), first);
    }

    // Hour labels that would run into one another are left out, 正午 kept.
    void crowdedHoursLeftOut()
    {
        NumberLineView line;
        line.resize(300, line.heightForWidth(300));
        line.setInterval(Interval::between(DayTime(6, 0), DayTime(18, 0)));
        QCOMPARE(line.layout().hours.size(), 11);
        const QStringList hours = labelTexts(line, NumberLineView::Label::Hour);
        QVERIFY(hours.size() < 11);
        QVERIFY(!hours.isEmpty());
        QCOMPARE(labelTexts(line, NumberLineView::Label::Noon), QStringList{QStringLiteral("正午")});
        const QList<NumberLineView::Label> labels = line.labels();
        for (qsizetype i = 0; i < labels.size(); ++i)
            for (qsizetype j = i + 1; j < labels.size(); ++j)
                QVERIFY(!labels[i].box.intersects(labels[j].box));
    }
};

PARVOLEN_TEST_MAIN(TestElapsedMode)
#include "tst_elapsed_mode.moc"
