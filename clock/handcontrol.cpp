// SPDX-License-Identifier: GPL-3.0-or-later
#include "handcontrol.h"

#include "twclock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>

#include <cmath>
#include <numbers>

namespace pv {

namespace {

constexpr double FullTurn = 2 * std::numbers::pi;

// Pixels around a hand's drawn line that still catch it.
constexpr double HandSlack = 3;

// An angle taken into -pi..pi.
double wrapAngle(double a)
{
    return std::remainder(a, FullTurn);
}

// The clock angle of p about centre c: from twelve, clockwise, 0..2 pi.
double clockAngle(QPointF c, QPointF p)
{
    const double a = std::atan2(p.x() - c.x(), c.y() - p.y());
    return a < 0 ? a + FullTurn : a;
}

// One turn of each hand and the steps it snaps to, in seconds.
struct HandGearing
{
    qint64 turn;
    qint64 step;
};

HandGearing gearing(HandKind kind)
{
    switch (kind) {
    case HandKind::Hour: return {12 * 3600, 60}; // whole minutes
    case HandKind::Minute: return {3600, 60};
    case HandKind::Second: return {60, 1};
    }
    return {60, 1};
}

} // namespace

HandControl::HandControl(TWClock &clock)
    : QObject(&clock)
    , m_clock(clock)
{
    // Moves without a button pressed show whether a hand can be taken.
    clock.setMouseTracking(true);
    clock.installEventFilter(this);
}

bool HandControl::keyPress(const QKeyEvent &event, HandSet set)
{
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier)
        return false;
    // With Shift the minute hand goes on to the next whole five minutes,
    // so an odd minute reaches the marks a class counts by.
    const qint64 into = (m_clock.time(set).secondsOfTurn() / 60) % 5;
    const qint64 ahead = mods == Qt::ShiftModifier ? 5 - into : 1;
    const qint64 back = mods == Qt::ShiftModifier ? (into == 0 ? 5 : into) : 1;
    qint64 turn = 0;
    switch (event.key()) {
    case Qt::Key_Right: turn = ahead * 60; break;
    case Qt::Key_Left: turn = -back * 60; break;
    case Qt::Key_Up: turn = 3600; break;
    case Qt::Key_Down: turn = -3600; break;
    default: return false;
    }
    Q_EMIT gestureStarted();
    m_clock.turnHands(set, turn);
    return true;
}

// Presses go on to the clock (a press that does not become a drag is its
// click); moves that turn a hand and the release that ends the turn stop
// here.
bool HandControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_clock) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: press(*static_cast<QMouseEvent *>(event)); break;
        case QEvent::MouseMove: return move(*static_cast<QMouseEvent *>(event));
        case QEvent::MouseButtonRelease: return release(*static_cast<QMouseEvent *>(event));
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

QPointF HandControl::dialCentre() const
{
    const FaceGeometry g = m_clock.faceGeometry();
    return {double(g.cx), double(g.cy)};
}

// The hands as a pass at the clock's present size draws them. The cap over
// their pivot is drawn on top and takes no hand with it: there the
// pointer's angle means nothing.
std::optional<HandShape> HandControl::handAt(QPointF p) const
{
    const FaceGeometry g = m_clock.faceGeometry();
    if (g.faceRadius <= 0)
        return std::nullopt;
    if (QLineF(dialCentre(), p).length() <= m_clock.WidthHand1Minute() / 2.0)
        return std::nullopt;
    return pv::handAt(handShapes(g, m_clock.fields()), p, HandSlack);
}

void HandControl::updateHoverCursor(QPointF p)
{
    if (handAt(p))
        m_clock.setCursor(Qt::OpenHandCursor);
    else
        m_clock.unsetCursor();
}

// How far the pointer turned about the centre since the last move. A
// fast spin can carry the pointer more than half a turn between two
// events, which then reads as a turn back the other way. A hand does not
// reverse by more than a quarter turn between two moves, so a jump of more
// than ReversalLimit against the way it was going is taken as going on.
double HandControl::pointerTurn(double angle)
{
    constexpr double ReversalLimit = 0.55 * std::numbers::pi; // 99 degrees
    double turn = wrapAngle(angle - m_pointerAngle);
    if (std::abs(turn) > ReversalLimit && m_turning != 0 && (turn > 0) != (m_turning > 0))
        turn += m_turning > 0 ? FullTurn : -FullTurn;
    if (turn != 0)
        m_turning = turn > 0 ? 1 : -1;
    m_pointerAngle = angle;
    return turn;
}

// The held hand goes to the pointer's angle (less the offset it was taken
// at), snapped to its steps. Of the ways round to there, the hand takes the
// one nearest to how far the pointer turned, so passing twelve carries into
// the next unit up; the hour hand sets the whole time.
void HandControl::dragTo(QPointF p, double turned)
{
    const Grip grip = *m_grip;
    const HandGearing gear = gearing(grip.kind);
    const qint64 now = m_clock.time(grip.set).secondsOfTurn();
    const qint64 kept = now % gear.step; // below the hand's step: left as it is
    double angle = std::fmod(clockAngle(dialCentre(), p) + grip.offset, FullTurn);
    if (angle < 0)
        angle += FullTurn;
    const double position = angle / FullTurn * double(gear.turn);
    const qint64 steps = qint64(std::llround((position - double(kept)) / double(gear.step)));
    const qint64 target = wrapInto(steps * gear.step + kept, gear.turn);
    qint64 delta = wrapInto(target - now % gear.turn, gear.turn);
    if (delta >= gear.turn - gear.turn / 2)
        delta -= gear.turn;
    const double expected = turned / FullTurn * double(gear.turn);
    for (const qint64 other : {delta - gear.turn, delta + gear.turn})
        if (std::abs(double(other) - expected) < std::abs(double(delta) - expected))
            delta = other;
    m_clock.turnHands(grip.set, delta);
}

void HandControl::press(const QMouseEvent &event)
{
    m_grip.reset();
    m_dragging = false;
    if (event.button() != Qt::LeftButton)
        return;
    const QPointF p = event.position();
    if (const auto hand = handAt(p)) {
        const qint64 t = m_clock.time(hand->set).secondsOfTurn();
        const HandGearing gear = gearing(hand->kind);
        const double handAngle = double(t % gear.turn) / double(gear.turn) * FullTurn;
        m_pointerAngle = clockAngle(dialCentre(), p);
        m_turning = 0;
        m_grip = Grip{hand->set, hand->kind, wrapAngle(handAngle - m_pointerAngle)};
        m_pressPos = p;
        Q_EMIT gestureStarted();
    }
}

bool HandControl::move(const QMouseEvent &event)
{
    const QPointF p = event.position();
    if (m_grip && (event.buttons() & Qt::LeftButton)) {
        if (!m_dragging) {
            if ((p - m_pressPos).manhattanLength() < QApplication::startDragDistance())
                return true;
            m_dragging = true;
            m_clock.setCursor(Qt::ClosedHandCursor);
        }
        dragTo(p, pointerTurn(clockAngle(dialCentre(), p)));
        return true;
    }
    if (event.buttons() == Qt::NoButton)
        updateHoverCursor(p);
    return true;
}

bool HandControl::release(const QMouseEvent &event)
{
    const bool dragged = m_dragging;
    m_grip.reset();
    m_dragging = false;
    updateHoverCursor(event.position());
    return dragged;
}

} // namespace pv
