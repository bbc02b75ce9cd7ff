// SPDX-License-Identifier: GPL-3.0-or-later
// Setting the time directly on the main window: dragging the hands of the
// clock (gearing, which hand a press takes, clicks that stay clicks,
// cursors), the arrow keys, the current time, the context menu, the time
// line under the clock and the clock's accessible text.
#include "formparvolen.h"
#include "testsupport.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTime>

#include <cmath>
#include <numbers>

using namespace pv;

namespace {

// Presses at `from`, moves round the dial in steps of two minute positions,
// `direction` 1 clockwise or -1 back, and lets go at `to`; the moves run at
// `moveFraction` of the radius (where whole pixels give finer angles) or at
// the press's.
void dragRound(TWClock &clock, double from, double to, int direction, double fraction, double moveFraction = 0)
{
    if (moveFraction == 0)
        moveFraction = fraction;
    QTest::mousePress(&clock, Qt::LeftButton, {}, test::dialPoint(clock, from, fraction));
    double travel = std::fmod(direction * (to - from) + 120, 60);
    double at = from;
    while (travel > 0) {
        const double step = std::min(2.0, travel);
        at += direction * step;
        travel -= step;
        QTest::mouseMove(&clock, test::dialPoint(clock, at, moveFraction));
    }
    QTest::mouseRelease(&clock, Qt::LeftButton, {}, test::dialPoint(clock, to, moveFraction));
}

struct Shown
{
    int hour, minute, second;
    friend bool operator==(const Shown &, const Shown &) = default;
};

Shown time1(const TWClock &c)
{
    return {c.Time1Hour(), c.Time1Minute(), c.Time1Second()};
}
Shown time2(const TWClock &c)
{
    return {c.Time2Hour(), c.Time2Minute(), c.Time2Second()};
}

char *toString(const Shown &t)
{
    return QTest::toString(QStringLiteral("%1:%2:%3").arg(t.hour).arg(t.minute).arg(t.second));
}

void setTime1(TWClock &c, int h, int m, int s = 0)
{
    c.setTime1Hour(h);
    c.setTime1Minute(m);
    c.setTime1Second(s);
}

// The angle, in degrees from twelve, of the tip of the one polygon hand that
// a pass draws with the board and every other polygon hand hidden.
double tipAngle(TWClock &clock)
{
    const QStringList polygons = pv::test::linesStartingWith(pv::test::trace(clock), QStringLiteral("Polygon"));
    if (polygons.size() != 1)
        return std::nan("");
    // The round outline's vertex 5 is the middle of the tip.
    const QStringList tokens = polygons.first().split(QLatin1Char(' '));
    const double x = tokens.value(1 + 2 * 5).toDouble();
    const double y = tokens.value(2 + 2 * 5).toDouble();
    const double cx = clock.FaceLeft() + clock.FaceRadius();
    const double cy = clock.FaceTop() + clock.FaceRadius();
    double a = std::atan2(x - cx, cy - y) * 180 / std::numbers::pi;
    return a < 0 ? a + 360 : a;
}

} // namespace

class TestSetTime : public pv::test::Suite
{
    Q_OBJECT

    std::unique_ptr<FormParvolen> form;
    TWClock *clock = nullptr;

private Q_SLOTS:
    void init()
    {
        Suite::init();
        form = std::make_unique<FormParvolen>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        clock = form->WClock1();
        QCOMPARE(double(clock->faceGeometry().faceRadius), 250.0); // the dial of the shown window
    }
    void cleanup() { form.reset(); }

    void minuteHandTwelveToThree()
    {
        QCOMPARE(time1(*clock), (Shown{0, 0, 0}));
        QSignalSpy changes(clock, &TWClock::changed);
        dragRound(*clock, 0, 15, 1, 0.75);
        QCOMPARE(time1(*clock), (Shown{0, 15, 0}));
        QVERIFY(changes.count() > 0);
        // The hour hand has gone a quarter of the way from twelve to one.
        clock->setTypeShowBoard(sbHide);
        clock->setTypeShowHandMinute(shmHide);
        QVERIFY(std::abs(tipAngle(*clock) - 7.5) < 0.5);
    }

    void minuteHandAcrossTwelve_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("toMinute");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("newHour");
        QTest::newRow("forward") << 2 << 50 << 10 << 1 << 3;
        QTest::newRow("back") << 3 << 10 << 50 << -1 << 2;
        QTest::newRow("forward past eleven") << 11 << 45 << 5 << 1 << 0;
        QTest::newRow("back past twelve") << 0 << 5 << 45 << -1 << 11;
        QTest::newRow("forward, no crossing") << 4 << 5 << 40 << 1 << 4;
        QTest::newRow("back, no crossing") << 4 << 40 << 5 << -1 << 4;
    }

    void minuteHandAcrossTwelve()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, toMinute);
        QFETCH(int, direction);
        QFETCH(int, newHour);
        setTime1(*clock, hour, minute);
        dragRound(*clock, minute, toMinute, direction, 0.75);
        QCOMPARE(time1(*clock), (Shown{newHour, toMinute, 0}));
    }

    // A fast hand: the pointer may jump more than half a turn between two
    // moves. The hand keeps the way it was going, so the hour never drifts.
    void fastSpinKeepsItsTurns_data()
    {
        QTest::addColumn<QList<int>>("jumps"); // minute positions, + clockwise
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::newRow("2 3/4 turns on, a quarter back") << QList<int>{2, 40, 40, 40, 40, 3, -15} << 2 << 30;
        QTest::newRow("three turns in jumps of 198 degrees") << QList<int>{2, 33, 33, 33, 33, 33, 13} << 3 << 0;
        QTest::newRow("back in jumps of 240 degrees") << QList<int>{-2, -40, -40, -40, -18} << 9 << 40;
        QTest::newRow("slow, then back") << QList<int>{5, 5, 5, -5, -20} << 11 << 50;
    }

    void fastSpinKeepsItsTurns()
    {
        QFETCH(QList<int>, jumps);
        QFETCH(int, hour);
        QFETCH(int, minute);
        setTime1(*clock, 0, 0);
        QTest::mousePress(clock, Qt::LeftButton, {}, test::dialPoint(*clock, 0, 0.75));
        int at = 0;
        for (const int jump : jumps) {
            at += jump;
            QTest::mouseMove(clock, test::dialPoint(*clock, at, 0.75));
        }
        QTest::mouseRelease(clock, Qt::LeftButton, {}, test::dialPoint(*clock, at, 0.75));
        QCOMPARE(time1(*clock), (Shown{hour, minute, 0}));
    }

    void hourHandSetsWholeMinutes_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<double>("toPosition"); // in minutes round the face
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("newHour");
        QTest::addColumn<int>("newMinute");
        QTest::newRow("3:00 to halfway to 4") << 3 << 17.5 << 1 << 3 << 30;
        QTest::newRow("3:00 back to 2:12") << 3 << 11.0 << -1 << 2 << 12;
        QTest::newRow("9:00 round past twelve") << 9 << 1.25 << 1 << 0 << 15;
    }

    void hourHandSetsWholeMinutes()
    {
        QFETCH(int, hour);
        QFETCH(double, toPosition);
        QFETCH(int, direction);
        QFETCH(int, newHour);
        QFETCH(int, newMinute);
        setTime1(*clock, hour, 0);
        // Taken halfway along the hour hand, where no other hand lies, on a
        // ray that falls on whole pixels; turned from near the rim, where
        // pixels come closer than the hour hand's half-degree steps.
        dragRound(*clock, hour * 5, toPosition, direction, 0.4, 0.9);
        QCOMPARE(time1(*clock), (Shown{newHour, newMinute, 0}));
    }

    void secondHandCarries_data()
    {
        QTest::addColumn<int>("direction");
        QTest::newRow("forward") << 1;
        QTest::newRow("back") << -1;
    }

    void secondHandCarries()
    {
        QFETCH(int, direction);
        clock->setTypeShowHandSecond(shsShow);
        const Shown before = direction > 0 ? Shown{11, 59, 50} : Shown{0, 0, 10};
        const Shown after = direction > 0 ? Shown{0, 0, 10} : Shown{11, 59, 50};
        setTime1(*clock, before.hour, before.minute, before.second);
        // Beyond the minute hand's reach: only the second hand is there...
        // which is shorter, so along it where the minute hand is far away.
        dragRound(*clock, before.second, after.second, direction, 0.5);
        QCOMPARE(time1(*clock), after);
    }

    // A thin hand is caught a few pixels beside its line.
    void thinHandHasSlack()
    {
        clock->setTypeShowHandSecond(shsShow);
        setTime1(*clock, 0, 0, 15);
        const QPoint beside = test::dialPoint(*clock, 15, 0.5, 3);
        QTest::mousePress(clock, Qt::LeftButton, {}, beside);
        QTest::mouseMove(clock, test::dialPoint(*clock, 22, 0.5));
        QTest::mouseMove(clock, test::dialPoint(*clock, 30, 0.5));
        QTest::mouseRelease(clock, Qt::LeftButton, {}, test::dialPoint(*clock, 30, 0.5));
        QCOMPARE(time1(*clock), (Shown{0, 0, 30}));
    }

    // Hand set 1 lies over hand set 2, and within a set the minute hand over
    // the hour hand: a press where they overlap takes the top one.
    void topHandWins()
    {
        clock->setTypeHands2Show(h2sShow);
        dragRound(*clock, 0, 15, 1, 0.3);
        QCOMPARE(time1(*clock), (Shown{0, 15, 0}));
        QCOMPARE(time2(*clock), (Shown{0, 0, 0}));
    }

    void handSet2SetsTime2()
    {
        clock->setTypeHands2Show(h2sShow);
        setTime1(*clock, 0, 45);
        clock->setTime2Hour(6);
        dragRound(*clock, 0, 15, 1, 0.75);
        QCOMPARE(time2(*clock), (Shown{6, 15, 0}));
        QCOMPARE(time1(*clock), (Shown{0, 45, 0}));
        dragRound(*clock, 30 + 15.0 / 12, 27.5, -1, 0.4, 0.9); // set 2's hour hand, from 6:15
        QCOMPARE(time2(*clock), (Shown{5, 30, 0}));
        QCOMPARE(time1(*clock), (Shown{0, 45, 0}));
    }

    // Values beyond the face stored with ouOk turn from where the hands
    // point; the result goes through the setters as a plain time.
    void storedValuesBeyondTheFace()
    {
        clock->setTypeTypeOverUnder(ouOk);
        setTime1(*clock, 2, 75);
        dragRound(*clock, 15, 20, 1, 0.75);
        QCOMPARE(time1(*clock), (Shown{3, 20, 0}));
    }

    void pressWithoutMoveIsAClick()
    {
        QWidget dialog;
        form->setSettingsDialog(&dialog);
        setTime1(*clock, 4, 20);
        QSignalSpy clicks(clock, &TWClock::clicked);
        const QPoint onMinuteHand = test::dialPoint(*clock, 20, 0.75);

        QTest::mouseClick(clock, Qt::LeftButton, {}, onMinuteHand);
        QCOMPARE(clicks.count(), 1);
        // Less than the drag distance: still a click.
        QTest::mousePress(clock, Qt::LeftButton, {}, onMinuteHand);
        QTest::mouseMove(clock, onMinuteHand + QPoint(QApplication::startDragDistance() - 2, 0));
        QTest::mouseRelease(clock, Qt::LeftButton, {}, onMinuteHand + QPoint(QApplication::startDragDistance() - 2, 0));
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(time1(*clock), (Shown{4, 20, 0}));
        QVERIFY(!dialog.isVisible());

        QTest::mouseDClick(clock, Qt::LeftButton, {}, onMinuteHand);
        QVERIFY(dialog.isVisible());
        QCOMPARE(time1(*clock), (Shown{4, 20, 0}));

        // A drag is no click.
        const qsizetype counted = clicks.count();
        dragRound(*clock, 20, 25, 1, 0.75);
        QCOMPARE(clicks.count(), counted);
        QCOMPARE(time1(*clock), (Shown{4, 25, 0}));
    }

    void cursors()
    {
        const QPoint onHand = test::dialPoint(*clock, 0, 0.75);
        const QPoint offHand = test::dialPoint(*clock, 30, 0.75);
        QTest::mouseMove(clock, offHand);
        QCOMPARE(clock->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseMove(clock, onHand);
        QCOMPARE(clock->cursor().shape(), Qt::OpenHandCursor);
        QTest::mousePress(clock, Qt::LeftButton, {}, onHand);
        QCOMPARE(clock->cursor().shape(), Qt::OpenHandCursor); // not yet a drag
        QTest::mouseMove(clock, test::dialPoint(*clock, 5, 0.75));
        QCOMPARE(clock->cursor().shape(), Qt::ClosedHandCursor);
        QTest::mouseRelease(clock, Qt::LeftButton, {}, test::dialPoint(*clock, 5, 0.75));
        QCOMPARE(clock->cursor().shape(), Qt::OpenHandCursor); // the hand came along
        QTest::mouseMove(clock, offHand);
        QCOMPARE(clock->cursor().shape(), Qt::ArrowCursor);
    }

    void keys_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("newHour");
        QTest::addColumn<int>("newMinute");
        QTest::newRow("Right") << 3 << 40 << int(Qt::Key_Right) << false << 3 << 41;
        QTest::newRow("Shift+Right") << 3 << 40 << int(Qt::Key_Right) << true << 3 << 45;
        QTest::newRow("Left") << 3 << 40 << int(Qt::Key_Left) << false << 3 << 39;
        QTest::newRow("Shift+Left") << 3 << 40 << int(Qt::Key_Left) << true << 3 << 35;
        QTest::newRow("Right carries") << 3 << 59 << int(Qt::Key_Right) << false << 4 << 0;
        QTest::newRow("Shift+Right snaps") << 3 << 42 << int(Qt::Key_Right) << true << 3 << 45;
        QTest::newRow("Shift+Left snaps") << 3 << 42 << int(Qt::Key_Left) << true << 3 << 40;
        QTest::newRow("Shift+Right from a mark") << 3 << 45 << int(Qt::Key_Right) << true << 3 << 50;
        QTest::newRow("Shift+Right carries") << 11 << 57 << int(Qt::Key_Right) << true << 0 << 0;
        QTest::newRow("Shift+Right at 55 carries") << 7 << 55 << int(Qt::Key_Right) << true << 8 << 0;
        QTest::newRow("Left borrows") << 0 << 0 << int(Qt::Key_Left) << false << 11 << 59;
        QTest::newRow("Shift+Left to the hour") << 4 << 2 << int(Qt::Key_Left) << true << 4 << 0;
        QTest::newRow("Shift+Left borrows") << 4 << 0 << int(Qt::Key_Left) << true << 3 << 55;
        QTest::newRow("Up") << 3 << 40 << int(Qt::Key_Up) << false << 4 << 40;
        QTest::newRow("Up past eleven") << 11 << 30 << int(Qt::Key_Up) << false << 0 << 30;
        QTest::newRow("Down") << 3 << 40 << int(Qt::Key_Down) << false << 2 << 40;
        QTest::newRow("Down past twelve") << 0 << 30 << int(Qt::Key_Down) << false << 11 << 30;
    }

    void keys()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(int, newHour);
        QFETCH(int, newMinute);
        setTime1(*clock, hour, minute, 20);
        QTest::keyClick(form.get(), Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(time1(*clock), (Shown{newHour, newMinute, 20}));
        QCOMPARE(time2(*clock), (Shown{0, 0, 0}));
    }

    void currentTime()
    {
        auto *action = form->findChild<QAction *>(QStringLiteral("ActionCurrentTime"));
        QVERIFY(action);
        QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
        setTime1(*clock, 0, 0, 0);
        const QTime before = QTime::currentTime();
        QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
        const QTime after = QTime::currentTime();
        const QTime shown(clock->Time1Hour(), clock->Time1Minute(), clock->Time1Second());
        QVERIFY(clock->Time1Hour() < 12);
        // Shown on a twelve-hour face, to the second.
        auto onFace = [](QTime t) { return QTime(t.hour() % 12, t.minute(), t.second()); };
        QVERIFY2(shown == onFace(before) || shown == onFace(after), qPrintable(shown.toString()));
    }

    void contextMenu()
    {
        auto *menu = form->findChild<QMenu *>(QStringLiteral("ContextMenu"));
        QVERIFY(menu);
        QStringList items;
        for (const QAction *a : menu->actions())
            items << (a->isSeparator() ? QStringLiteral("-")
                                       : a->objectName() + QLatin1Char(' ') + a->text() + QLatin1Char(' ')
                              + a->shortcut().toString());
        QCOMPARE(items,
                 (QStringList{QStringLiteral("ActionCurrentTime 現在の時刻に合わせる(&N) Ctrl+T"),
                              QStringLiteral("ActionSettings 設定を開く(&S) Enter"),
                              QStringLiteral("ActionTimeLine 時刻を文字で表示(&L) Ctrl+L"),
                              QStringLiteral("ActionSpeak よみあげる S"),
                              QStringLiteral("ActionElapsed 時こくと時間(&J) Ctrl+J"),
                              QStringLiteral("ActionElapsedSwap 矢印キーで動かす針を切り替える(&K) K"),
                              QStringLiteral("-"),
                              QStringLiteral("ActionPrint 印刷(&P)… Ctrl+P"),
                              QStringLiteral("ActionSavePicture 画像として保存(&I)… "),
                              QStringLiteral("ActionWorksheet プリントを作る(&W)… "),
                              QStringLiteral("ActionPractice れんしゅう… Ctrl+R"),
                              QStringLiteral("ActionRecords きろく… "),
                              QStringLiteral("-"),
                              QStringLiteral("ActionFullScreen 全画面(&F) F11"),
                              QStringLiteral(" 見せるもの(&V) "),
                              QStringLiteral("ActionNextTime つぎ (べつの時刻)(&X) N"),
                              QStringLiteral(" つぎの時刻の きざみ(&K) "),
                              QStringLiteral(" 単元ごとの 見せかた(&U) "),
                              QStringLiteral("ActionKeys キーと 操作(&H)… F1"),
                              QStringLiteral("ActionAbout Parvolen について(&A)… "),
                              QStringLiteral("-"),
                              QStringLiteral("ActionQuit 終了(&Q) Ctrl+Q")}));

        // The right button on the clock, and the menu key on the window. The
        // headless platform cannot restack or grab for the popup and says so.
        if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
            for (int i = 0; i < 2; ++i) {
                QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
                QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
            }
        }
        QContextMenuEvent onClock(QContextMenuEvent::Mouse, QPoint(100, 100), clock->mapToGlobal(QPoint(100, 100)));
        QApplication::sendEvent(clock, &onClock);
        QTRY_VERIFY(menu->isVisible());
        menu->close();
        QTRY_VERIFY(!menu->isVisible());
        QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(20, 20), form->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(form.get(), &byKey);
        QTRY_VERIFY(menu->isVisible());
        menu->close();
    }

    void settingsItem_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::newRow("Return") << int(Qt::Key_Return) << false;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << false;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("menu item") << 0 << false;
    }

    void settingsItem()
    {
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QWidget dialog;
        form->setSettingsDialog(&dialog);
        if (key != 0)
            QTest::keyClick(form.get(), Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        else
            form->findChild<QAction *>(QStringLiteral("ActionSettings"))->trigger();
        QVERIFY(dialog.isVisible());
        QCOMPARE(time1(*clock), (Shown{0, 0, 0}));
    }

    void timeLine()
    {
        auto *line = form->findChild<QLabel *>(QStringLiteral("TimeLine"));
        QVERIFY(line);
        auto *action = form->findChild<QAction *>(QStringLiteral("ActionTimeLine"));
        QVERIFY(action && action->isCheckable());
        // Off at first: the window as it always was.
        QVERIFY(!line->isVisible());
        QVERIFY(!action->isChecked());
        QCOMPARE(clock->geometry(), QRect(10, 2, 536, 536));

        setTime1(*clock, 3, 40);
        // The headless platform cannot pass on the window's new minimum size.
        if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(line->isVisible());
        QVERIFY(action->isChecked());
        QCOMPARE(line->text(), QStringLiteral("3時40分"));
        // It takes its height from the clock and sits below it, inside the
        // window, as wide as the clock.
        QTRY_COMPARE(clock->height(), 536 - line->height());
        QCOMPARE(clock->width(), clock->height());
        QCOMPARE(line->geometry(), QRect(clock->x(), clock->y() + clock->height(), clock->width(), line->height()));
        QVERIFY(form->rect().contains(line->geometry()));
        QVERIFY(line->height() >= QFontMetrics(line->font()).height());
        QVERIFY(line->font().pixelSize() > 2 * QFontInfo(form->font()).pixelSize());

        // It follows the clock, with seconds while the second hand shows.
        QTest::keyClick(form.get(), Qt::Key_Right);
        QCOMPARE(line->text(), QStringLiteral("3時41分"));
        clock->setTime1Second(15);
        clock->setTypeShowHandSecond(shsShow);
        QCOMPARE(line->text(), QStringLiteral("3時41分15秒"));

        // Resizing keeps it below the clock (wider too, so that the height
        // sets the clock's size).
        form->resize(form->width() + 100, form->height() + 100);
        QTRY_COMPARE(clock->height(), 636 - line->height());
        QCOMPARE(line->y(), clock->y() + clock->height());

        if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        action->trigger(); // off again, from the menu
        QVERIFY(!line->isVisible());
        QTRY_COMPARE(clock->height(), 636);
    }

    void accessibleText()
    {
        QCOMPARE(clock->accessibleName(), QStringLiteral("12時"));
        QCOMPARE(clock->accessibleDescription(), QStringLiteral("じゅうにじ"));
        setTime1(*clock, 3, 40, 15);
        QCOMPARE(clock->accessibleName(), QStringLiteral("3時40分"));
        QCOMPARE(clock->accessibleDescription(), QStringLiteral("さんじよんじゅっぷん"));
        clock->setTypeShowHandSecond(shsShow);
        QCOMPARE(clock->accessibleName(), QStringLiteral("3時40分15秒"));
        QCOMPARE(clock->accessibleDescription(), QStringLiteral("さんじよんじゅっぷんじゅうごびょう"));
        dragRound(*clock, 40 + 0.25, 1 + 0.25, 1, 0.75); // minute hand past twelve
        QCOMPARE(time1(*clock), (Shown{4, 1, 15}));
        QCOMPARE(clock->accessibleName(), QStringLiteral("4時1分15秒"));
        QCOMPARE(clock->accessibleDescription(), QStringLiteral("よじいっぷんじゅうごびょう"));
        // Set 2 is not what is read out.
        clock->setTime2Hour(7);
        QCOMPARE(clock->accessibleName(), QStringLiteral("4時1分15秒"));
    }
};

PARVOLEN_TEST_MAIN(TestSetTime)
#include "tst_settime.moc"
