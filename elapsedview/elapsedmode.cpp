// SPDX-License-Identifier: GPL-3.0-or-later
#include "elapsedmode.h"

#include "handcontrol.h"
#include "numberlineview.h"
#include "twclock.h"

#include <QKeyEvent>

namespace pv {

namespace {

constexpr int HalfDay = DaySeconds / 2;

// Where a hand set points, as a time in the first half of the day.
DayTime dialTime(const TWClock &clock, HandSet set)
{
    return DayTime::fromSeconds(clock.time(set).secondsOfTurn());
}

qint64 shownSeconds(const TWClock &clock, HandSet set)
{
    return clock.time(set).secondsOfTurn();
}

} // namespace

ElapsedMode::ElapsedMode(TWClock &clock, HandControl &hands, QWidget &lineParent)
    : QObject(&lineParent)
    , m_clock(clock)
    , m_hands(hands)
    , m_clockAlive(&clock)
    , m_line(new NumberLineView(&lineParent))
{
    m_line->hide();
}

ElapsedMode::~ElapsedMode()
{
    // A clock that outlives the mode must not call back into it; one that
    // went first (a sibling made earlier) is left alone.
    if (m_on && m_clockAlive)
        m_clock.setOverBoard({});
}

void ElapsedMode::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    if (on) {
        m_start = dialTime(m_clock, HandSet::Two);
        const qint64 ahead
            = (shownSeconds(m_clock, HandSet::One) - shownSeconds(m_clock, HandSet::Two) + HalfDay) % HalfDay;
        m_end = m_start.plusSeconds(ahead);
        m_hands2Show = m_clock.TypeHands2Show();
        m_clock.setTypeHands2Show(h2sShow);
        m_following = connect(&m_clock, &TWClock::changed, this, &ElapsedMode::followHands);
        m_clock.setOverBoard(
            [this](Canvas &canvas, const FaceGeometry &g) { paintElapsed(canvas, g, interval(), m_look); });
        showInterval();
        m_line->show();
    } else {
        disconnect(m_following);
        m_clock.setOverBoard({});
        m_clock.setTypeHands2Show(m_hands2Show);
        m_line->hide();
    }
    Q_EMIT changed();
}

void ElapsedMode::setTimes(DayTime start, DayTime end)
{
    if (!m_on)
        return;
    // The hands first, while the times are not followed; then the times
    // as given, with their halves of the day.
    disconnect(m_following);
    m_clock.turnHands(HandSet::Two, start.secondsOfDay() % HalfDay - shownSeconds(m_clock, HandSet::Two));
    m_clock.turnHands(HandSet::One, end.secondsOfDay() % HalfDay - shownSeconds(m_clock, HandSet::One));
    m_following = connect(&m_clock, &TWClock::changed, this, &ElapsedMode::followHands);
    m_start = start;
    m_end = end;
    showInterval();
    m_clock.update();
    Q_EMIT changed();
}

void ElapsedMode::swapKeyedSet()
{
    m_keyedSet = otherHandSet(m_keyedSet);
    m_line->setKeyedSet(m_keyedSet);
    Q_EMIT changed();
}

bool ElapsedMode::keyPress(const QKeyEvent &event)
{
    if (!m_on)
        return false;
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool other = mods.testFlag(Qt::AltModifier);
    const HandSet set = other ? otherHandSet(m_keyedSet) : m_keyedSet;
    if (!other)
        return m_hands.keyPress(event, set);
    const QKeyEvent plain(event.type(), event.key(), mods & ~Qt::AltModifier, event.text(), event.isAutoRepeat(),
                          quint16(event.count()));
    return m_hands.keyPress(plain, set);
}

// Each turn of the hands says so once; the steps between two of them are
// small, so the nearer of the two times the dial can mean is the one the
// hands went to.
void ElapsedMode::followHands()
{
    const DayTime start = m_start;
    const DayTime end = m_end;
    for (auto [set, time] : {std::pair{HandSet::Two, &m_start}, std::pair{HandSet::One, &m_end}}) {
        const qint64 shown = shownSeconds(m_clock, set);
        if (shown != time->secondsOfDay() % HalfDay)
            *time = followDial(*time, DialTime::fromSecondsOfTurn(shown));
    }
    // The seconds may have come or gone as well.
    showInterval();
    if (m_start != start || m_end != end)
        Q_EMIT changed();
}

void ElapsedMode::showInterval()
{
    m_line->setInterval(interval(), m_clock.TypeShowHandSecond() == shsShow);
}

} // namespace pv
