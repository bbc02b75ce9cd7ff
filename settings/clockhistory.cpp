// SPDX-License-Identifier: GPL-3.0-or-later
#include "clockhistory.h"

#include "twclock.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QScopedValueRollback>

namespace pv {

namespace {
// Enough for a lesson's worth of changes; the oldest go first.
constexpr qsizetype MostSteps = 200;
} // namespace

ClockHistory::ClockHistory(TWClock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_now(read())
{
    connect(&m_clock, &TWClock::changed, this, &ClockHistory::clockChanged);
    // Every press of a key or a button starts a new gesture.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

const QList<QByteArray> &ClockHistory::propertyNames()
{
    static const QList<QByteArray> names{
        "Time1Hour",
        "Time1Minute",
        "Time1Second",
        "TypeHandsShape",
        "TypeHands1BrushStyle",
        "TypeShowHandHour",
        "TypeShowHandMinute",
        "TypeShowHandSecond",
        "LineWidthHands1",
        "TypeBoardScale",
        "TypeShowBoard",
        "TypeBoardCharacterHour",
        "TypeBoardCharacterHourAssist",
        "TypeDividedColor",
        "TypeBoardCharacterMinute",
        "Hand1HourColor",
        "Hand1MinuteColor",
        "Hand1SecondColor",
        "BoardFontColorHour",
        "BoardFontColorMinute",
        "BoardDividedColor",
    };
    return names;
}

ClockHistory::Values ClockHistory::read() const
{
    Values values;
    for (const QByteArray &name : propertyNames())
        values << m_clock.property(name.constData());
    return values;
}

bool ClockHistory::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: ++m_input; break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void ClockHistory::clockChanged()
{
    if (m_undoing)
        return;
    const Values now = read();
    if (now == m_now)
        return;
    // A change joins the last step when it comes of the same press (a
    // handler that sets several values, a drag until its release) or of
    // the same box being typed in or stepped.
    const QObject *box = qobject_cast<QAbstractSpinBox *>(QApplication::focusWidget());
    const bool sameGesture = m_input == m_stepInput || (box && box == m_box);
    if (!sameGesture || m_steps.isEmpty()) {
        m_steps.append(m_now);
        if (m_steps.size() > MostSteps)
            m_steps.removeFirst();
        if (m_steps.size() == 1)
            Q_EMIT canUndoChanged(true);
    }
    m_box = box;
    m_stepInput = m_input;
    m_now = now;
}

void ClockHistory::undo()
{
    if (m_steps.isEmpty())
        return;
    const Values before = m_steps.takeLast();
    {
        const QScopedValueRollback<bool> undoing(m_undoing, true);
        const QList<QByteArray> &names = propertyNames();
        for (qsizetype i = 0; i < names.size(); ++i)
            m_clock.setProperty(names[i].constData(), before[i]);
    }
    m_now = read();
    m_box = nullptr;
    m_stepInput = ~m_input; // the next change, even without a press, is a step of its own
    if (m_steps.isEmpty())
        Q_EMIT canUndoChanged(false);
}

} // namespace pv
