// SPDX-License-Identifier: GPL-3.0-or-later
// The history as an undo stack whose steps merge while their gesture lasts.
#include "clockhistory.h"

#include "twclock.h"

#include <QScopedValueRollback>
#include <QUndoStack>

#include <utility>

namespace pv {

namespace {
// Enough for a lesson's worth of changes; the oldest go first.
constexpr int MostSteps = 200;
} // namespace

// The values before and after the changes of one gesture. It is pushed
// once the change has been made, so its first redo does nothing.
class ClockHistory::Step : public QUndoCommand
{
public:
    Step(ClockHistory &history, Values before, Values after, quint64 gesture)
        : m_history(history)
        , m_before(std::move(before))
        , m_after(std::move(after))
        , m_gesture(gesture)
    {
    }

    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const Step *>(other);
        if (next->m_gesture != m_gesture)
            return false;
        m_after = next->m_after;
        return true;
    }
    void undo() override { m_history.write(m_before); }
    void redo() override
    {
        if (std::exchange(m_done, false))
            return;
        m_history.write(m_after);
    }

private:
    ClockHistory &m_history;
    Values m_before;
    Values m_after;
    quint64 m_gesture;
    bool m_done = true;
};

ClockHistory::ClockHistory(TWClock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_steps(new QUndoStack(this))
    , m_now(read())
{
    m_steps->setUndoLimit(MostSteps);
    connect(&m_clock, &TWClock::changed, this, &ClockHistory::clockChanged);
    connect(m_steps, &QUndoStack::canUndoChanged, this, &ClockHistory::canUndoChanged);
}

ClockHistory::~ClockHistory() = default;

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

bool ClockHistory::canUndo() const
{
    return m_steps->canUndo();
}

ClockHistory::Values ClockHistory::read() const
{
    Values values;
    for (const QByteArray &name : propertyNames())
        values << m_clock.property(name.constData());
    return values;
}

// The clock's own notices of what is put back are not steps.
void ClockHistory::write(const Values &values)
{
    {
        const QScopedValueRollback<bool> undoing(m_undoing, true);
        const QList<QByteArray> &names = propertyNames();
        for (qsizetype i = 0; i < names.size(); ++i)
            m_clock.setProperty(names[i].constData(), values[i]);
    }
    m_now = read();
}

void ClockHistory::startGesture()
{
    ++m_gesture;
    m_box = nullptr;
}

void ClockHistory::startEdit(const QObject *box)
{
    if (!box || box != m_box)
        startGesture();
    m_box = box;
}

void ClockHistory::clockChanged()
{
    if (m_undoing)
        return;
    const Values now = read();
    if (now == m_now)
        return;
    m_steps->push(new Step(*this, std::exchange(m_now, now), now, m_gesture));
}

// The next change, even without a gesture, is a step of its own.
void ClockHistory::undo()
{
    if (!m_steps->canUndo())
        return;
    m_steps->undo();
    startGesture();
}

} // namespace pv
