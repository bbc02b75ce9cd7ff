// SPDX-License-Identifier: GPL-3.0-or-later
// The time-and-interval mode of a clock on screen: hand set 2 shows the
// start (はじめ), hand set 1 the end (おわり), the face shows the band of the
// interval between them and a number line under the clock writes it out.
//
// The clock keeps 12-hour times; the mode keeps the start as a time of the
// day and the time from it to the end, and carries both along as the hands
// turn (followDial), so that dragging or keying the end on past twelve goes
// into the next hour, past 12 o'clock into 午後 and past midnight into the
// next day. The end never goes back past the start, nor the start on past
// the end: a hand moved there stays on the other one, at 0分, so that a
// slip of one minute never makes 23時間59分.
//
// While on, hand set 2 shows the start drawn for a class to see: a light
// fill inside a dark outline a few pixels wide, against hand set 1's solid
// hands. Switched off, the clock is as it was before: the band is gone,
// hand set 2 shows or hides and is drawn as it was, and the number line is
// hidden. plainFace() is the face as it would be without the mode, for
// whatever keeps the face.
#pragma once

#include "daytime.h"
#include "dialtime.h"
#include "elapsedband.h"
#include "facemodel.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace pv {

class HandControl;
class NumberLineView;
class TWClock;

class ElapsedMode : public QObject
{
    Q_OBJECT

public:
    /// Works on `clock` and turns its hands through `hands`; the number line
    /// is made a hidden child of `lineParent`, which places it.
    ElapsedMode(TWClock &clock, HandControl &hands, QWidget &lineParent);
    ~ElapsedMode() override;

    bool isOn() const { return m_on; }
    /// On: the start and end are taken from the hands, the start in 午前 and
    /// the end the first time after it that hand set 1 shows.
    void setOn(bool on);

    DayTime start() const { return m_start; }
    DayTime end() const { return interval().end(); }
    Interval interval() const { return Interval(m_start, m_seconds); }
    /// Puts the hands at two times of the day (while on); an end before the
    /// start is on the next day, an end equal to it 0分 later.
    void setTimes(DayTime start, DayTime end);

    /// The face without what the mode changes: hand set 2 shown or hidden
    /// and drawn as before the mode came on. The clock's own face while off.
    FaceModel plainFace() const;
    /// What is said for the interval (intervalSentence).
    QString sentence() const;

    /// The hand set the arrow keys move: 1 the end (at first), 2 the start.
    /// With Alt they move the other one.
    HandSet keyedSet() const { return m_keyedSet; }
    void swapKeyedSet();
    /// While on, the arrow keys as HandControl takes them, for the keyed set
    /// or with Alt the other, and the start's own keys, which no window
    /// manager takes: A and D a minute back and on (with Shift five), W and
    /// X an hour on and back. True when the key moved a hand.
    bool keyPress(const QKeyEvent &event);

    /// The outline of the start hands on a clock of this side: 3 pixels, and
    /// more on a large face.
    static int startHandOutline(int side);

    NumberLineView *numberLine() const { return m_line; }
    const ElapsedLook &look() const { return m_look; }

Q_SIGNALS:
    /// The start, the end or the keyed set changed, or the mode went on or off.
    void changed();
    /// Something hid the start hands while the mode was on (an undo of the
    /// step that showed them): the mode is one state, and its owner is to
    /// switch it off.
    void startHandsHidden();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Carries the two times along with where the hands now point.
    void followHands();
    void showInterval();
    // Sets hand set `set` to show `time`, without following the change.
    void putHands(HandSet set, DayTime time);
    void setStartHandsLook(int side);

    TWClock &m_clock;
    HandControl &m_hands;
    QPointer<TWClock> m_clockAlive;
    NumberLineView *m_line = nullptr;
    ElapsedLook m_look;
    bool m_on = false;
    DayTime m_start;
    int m_seconds = 0; // from the start to the end, 0..DaySeconds
    HandSet m_keyedSet = HandSet::One;
    FaceModel m_before; // the face as it was before the mode came on
    QMetaObject::Connection m_following;
};

} // namespace pv
