// SPDX-License-Identifier: GPL-3.0-or-later
// Turning a clock's hands by hand: with the pointer, as on a real clock, and
// with the arrow keys. HandControl drives the clock's time setters; the
// clock itself knows nothing of it.
//
// The pointer: a left-button press on a visible hand takes it (handshapes.h
// finds it); once the pointer has moved the platform's drag distance the
// hand follows it, snapped to its steps, and the release after a drag is
// no click. A press that hardly moves stays the clock's click. Moves
// without a button show an open hand over a hand that can be taken.
//
// Each turn by hand is a gesture, told before it changes anything: a drag
// starts at the press that takes a hand, a key at its press.
#pragma once

#include "handshapes.h"

#include <QObject>
#include <QPointF>

#include <optional>

class QKeyEvent;
class QMouseEvent;

namespace pv {

class TWClock;

class HandControl : public QObject
{
    Q_OBJECT

public:
    /// Watches the clock's pointer events; owned by the clock.
    explicit HandControl(TWClock &clock);

    /// The arrow keys turn hand set One (or `set`): Right and Left a minute
    /// (with Shift to the next or the previous whole five minutes), Up and
    /// Down an hour, carrying as the geared hands do. True when the key was
    /// one of them.
    bool keyPress(const QKeyEvent &event, HandSet set = HandSet::One);

Q_SIGNALS:
    /// A press took a hand, or an arrow key is about to turn one.
    void gestureStarted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The hand under p that a press would take, if any.
    std::optional<HandShape> handAt(QPointF p) const;
    QPointF dialCentre() const;
    void press(const QMouseEvent &event);
    /// True when the move turned the held hand.
    bool move(const QMouseEvent &event);
    /// True when the release ended a drag.
    bool release(const QMouseEvent &event);
    /// The pointer's turn about the centre since the last move, in radians.
    double pointerTurn(double angle);
    /// Turns the held hand to the pointer at p, which has turned `turned`
    /// radians since the last move.
    void dragTo(QPointF p, double turned);
    void updateHoverCursor(QPointF p);

    TWClock &m_clock;

    // The hand a left-button press took, and how far off the hand's axis
    // (as a clock angle) the pointer took it; it turns only once the pointer
    // has moved the platform's drag distance.
    struct Grip
    {
        HandSet set;
        HandKind kind;
        double offset;
    };
    std::optional<Grip> m_grip;
    QPointF m_pressPos;
    bool m_dragging = false;
    // The pointer's clock angle at the last move, and which way it last
    // turned (1 clockwise, -1 back, 0 not yet).
    double m_pointerAngle = 0;
    int m_turning = 0;
};

} // namespace pv
