// SPDX-License-Identifier: GPL-3.0-or-later
#include "elapsedmode.h"

#include "handcontrol.h"
#include "numberline.h"
#include "numberlineview.h"
#include "twclock.h"

#include <QKeyEvent>
#include <QMetaProperty>
#include <QResizeEvent>

#include <algorithm>
#include <array>

namespace pv {

namespace {

constexpr int HalfDay = DaySeconds / 2;

// What the mode changes on the face: hand set 2 and how it is drawn.
constexpr std::array StartHandProperties{"TypeHands2Show",       "TypeHands2BrushStyle", "Hand2HourColor",
                                         "Hand2HourBorderColor", "Hand2MinuteColor",     "Hand2MinuteBorderColor",
                                         "LineWidthHands2"};

// The start hands: white inside a dark blue outline, against hand set 1's
// solid red and black; light and dark tell them apart for every eye.
constexpr TColor StartHandFill{0xFFFFFF};
constexpr TColor StartHandEdge{0xA04614}; // RGB 14 46 A0, dark blue

// Where a hand set points, as a time in the first half of the day.
DayTime dialTime(const TWClock &clock, HandSet set)
{
    return DayTime::fromSeconds(clock.time(set).secondsOfTurn());
}

qint64 shownSeconds(const TWClock &clock, HandSet set)
{
    return clock.time(set).secondsOfTurn();
}

// The step from one time of the day to another, -12 up to +12 hours.
int stepBetween(DayTime from, DayTime to)
{
    int step = to.secondsOfDay() - from.secondsOfDay();
    if (step > HalfDay)
        step -= DaySeconds;
    else if (step <= -HalfDay)
        step += DaySeconds;
    return step;
}

void copyProperties(const FaceModel &from, FaceModel &to)
{
    const QMetaObject &meta = FaceModel::staticMetaObject;
    for (const char *name : StartHandProperties) {
        const QMetaProperty p = meta.property(meta.indexOfProperty(name));
        p.writeOnGadget(&to, p.readOnGadget(&from));
    }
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
    m_clock.installEventFilter(this);
}

ElapsedMode::~ElapsedMode()
{
    // A clock that outlives the mode must not call back into it; one that
    // went first (a sibling made earlier) is left alone.
    if (m_on && m_clockAlive)
        m_clock.setOverBoard({});
}

int ElapsedMode::startHandOutline(int side)
{
    return std::max(3, side / 250);
}

void ElapsedMode::setStartHandsLook(int side)
{
    const int outline = startHandOutline(side);
    m_clock.edit([&](FaceModel &face) {
        face.setTypeHands2Show(h2sShow);
        face.setTypeHands2BrushStyle(bsSolid);
        face.setHand2HourColor(StartHandFill);
        face.setHand2MinuteColor(StartHandFill);
        face.setHand2HourBorderColor(StartHandEdge);
        face.setHand2MinuteBorderColor(StartHandEdge);
        face.setLineWidthHands2(quint8(std::min(outline, 255)));
    });
}

bool ElapsedMode::eventFilter(QObject *watched, QEvent *event)
{
    if (m_on && watched == &m_clock && event->type() == QEvent::Resize) {
        const int side = static_cast<QResizeEvent *>(event)->size().width();
        if (startHandOutline(side) != m_clock.LineWidthHands2())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_on)
                        setStartHandsLook(m_clock.width());
                },
                Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void ElapsedMode::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    if (on) {
        m_start = dialTime(m_clock, HandSet::Two);
        m_seconds
            = int((shownSeconds(m_clock, HandSet::One) - shownSeconds(m_clock, HandSet::Two) + HalfDay) % HalfDay);
        m_before = m_clock.model();
        setStartHandsLook(m_clock.width());
        m_following = connect(&m_clock, &TWClock::changed, this, &ElapsedMode::followHands);
        m_clock.setOverBoard(
            [this](Canvas &canvas, const FaceGeometry &g) { paintElapsed(canvas, g, interval(), m_look); });
        showInterval();
        m_line->show();
    } else {
        disconnect(m_following);
        m_clock.setOverBoard({});
        m_clock.edit([&](FaceModel &face) { copyProperties(m_before, face); });
        m_line->hide();
    }
    Q_EMIT changed();
}

FaceModel ElapsedMode::plainFace() const
{
    FaceModel face = m_clock.model();
    if (m_on)
        copyProperties(m_before, face);
    return face;
}

QString ElapsedMode::sentence() const
{
    return intervalSentence(interval(), m_clock.TypeShowHandSecond() == shsShow);
}

void ElapsedMode::putHands(HandSet set, DayTime time)
{
    disconnect(m_following);
    m_clock.turnHands(set, time.secondsOfDay() % HalfDay - shownSeconds(m_clock, set));
    m_following = connect(&m_clock, &TWClock::changed, this, &ElapsedMode::followHands);
}

void ElapsedMode::setTimes(DayTime start, DayTime end)
{
    if (!m_on)
        return;
    // The hands first, while the times are not followed; then the times
    // as given, with their halves of the day.
    putHands(HandSet::Two, start);
    putHands(HandSet::One, end);
    m_start = start;
    m_seconds = Interval::between(start, end).seconds();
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
    // The start's own keys, as the arrows they stand for.
    int arrow = 0;
    switch (event.key()) {
    case Qt::Key_A: arrow = Qt::Key_Left; break;
    case Qt::Key_D: arrow = Qt::Key_Right; break;
    case Qt::Key_W: arrow = Qt::Key_Up; break;
    case Qt::Key_X: arrow = Qt::Key_Down; break;
    default: break;
    }
    if (arrow != 0) {
        if ((mods & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier)
            return false;
        const QKeyEvent asArrow(event.type(), arrow, mods, QString(), event.isAutoRepeat(), quint16(event.count()));
        return m_hands.keyPress(asArrow, HandSet::Two);
    }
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
// hands went to. The start moves with the end staying where it is, and the
// end with the start staying; neither passes the other.
void ElapsedMode::followHands()
{
    if (m_clock.TypeHands2Show() != h2sShow) {
        Q_EMIT startHandsHidden();
        return;
    }
    const DayTime start = m_start;
    const int seconds = m_seconds;
    const qint64 shownStart = shownSeconds(m_clock, HandSet::Two);
    if (shownStart != m_start.secondsOfDay() % HalfDay) {
        const DayTime end = this->end();
        const DayTime moved = followDial(m_start, DialTime::fromSecondsOfTurn(shownStart));
        const int after = m_seconds - stepBetween(m_start, moved);
        m_seconds = std::clamp(after, 0, DaySeconds);
        m_start = end.plusSeconds(-m_seconds);
        if (after != m_seconds)
            putHands(HandSet::Two, m_start);
    }
    const qint64 shownEnd = shownSeconds(m_clock, HandSet::One);
    if (shownEnd != end().secondsOfDay() % HalfDay) {
        const DayTime moved = followDial(end(), DialTime::fromSecondsOfTurn(shownEnd));
        const int after = m_seconds + stepBetween(end(), moved);
        m_seconds = std::clamp(after, 0, DaySeconds);
        if (after != m_seconds)
            putHands(HandSet::One, end());
    }
    // The seconds may have come or gone as well.
    showInterval();
    if (m_start != start || m_seconds != seconds)
        Q_EMIT changed();
}

void ElapsedMode::showInterval()
{
    m_line->setInterval(interval(), m_clock.TypeShowHandSecond() == shsShow);
}

} // namespace pv
