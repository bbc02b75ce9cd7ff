// SPDX-License-Identifier: GPL-3.0-or-later
// The time-and-interval mode of a clock on screen: hand set 2 shows the
// start (はじめ), hand set 1 the end (おわり), the face shows the band of the
// interval between them and a number line under the clock writes it out.
//
// The clock keeps 12-hour times; the mode keeps each one as a time of the
// day and carries it along as the hands turn (followDial), so that dragging
// or keying the end on past twelve goes into the next hour and past 12
// o'clock into 午後. The interval runs forward from the start to the end.
//
// Switched off, the clock is as it was before: the band is gone, hand set 2
// shows or hides as it did, and the number line is hidden.
#pragma once

#include "daytime.h"
#include "dialtime.h"
#include "elapsedband.h"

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
    DayTime end() const { return m_end; }
    Interval interval() const { return Interval::between(m_start, m_end); }
    /// Puts the hands at two times of the day (while on).
    void setTimes(DayTime start, DayTime end);

    /// The hand set the arrow keys move: 1 the end (at first), 2 the start.
    /// With Alt they move the other one.
    HandSet keyedSet() const { return m_keyedSet; }
    void swapKeyedSet();
    /// While on, the arrow keys as HandControl takes them, for the keyed set
    /// or with Alt the other; true when the key moved a hand.
    bool keyPress(const QKeyEvent &event);

    NumberLineView *numberLine() const { return m_line; }
    const ElapsedLook &look() const { return m_look; }

Q_SIGNALS:
    /// The start, the end or the keyed set changed, or the mode went on or off.
    void changed();

private:
    // Carries the two times along with where the hands now point.
    void followHands();
    void showInterval();

    TWClock &m_clock;
    HandControl &m_hands;
    QPointer<TWClock> m_clockAlive;
    NumberLineView *m_line = nullptr;
    ElapsedLook m_look;
    bool m_on = false;
    DayTime m_start;
    DayTime m_end;
    HandSet m_keyedSet = HandSet::One;
    TTypeHands2Show m_hands2Show = h2sHide; // as it was before the mode came on
    QMetaObject::Connection m_following;
};

} // namespace pv
