// SPDX-License-Identifier: GPL-3.0-or-later
// ClockHistory: the steps back through what the user changed on a clock,
// in the settings dialog or on the clock itself (dragged hands, keys).
//
// It keeps the values the dialog can set and the time of hand set 1 as they
// were before each change. One gesture is one step: all that one key or
// button press changes (a drag until its release, a choice that switches
// another off), and the edits of one box in a row (typing "15", or stepping
// it several times). The font sizes are left out: the window's size decides
// them whenever it changes.
#pragma once

#include <QList>
#include <QObject>
#include <QVariant>

namespace pv {

class TWClock;

class ClockHistory : public QObject
{
    Q_OBJECT

public:
    /// Watches `clock`, which must outlive the history.
    explicit ClockHistory(TWClock &clock, QObject *parent = nullptr);

    bool canUndo() const { return !m_steps.isEmpty(); }
    /// Puts back the values from before the last step; nothing when there
    /// is none.
    void undo();

    /// The clock properties a step keeps, in the order they are put back.
    static const QList<QByteArray> &propertyNames();

Q_SIGNALS:
    void canUndoChanged(bool canUndo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Values = QList<QVariant>;
    Values read() const;
    void clockChanged();

    TWClock &m_clock;
    QList<Values> m_steps;
    Values m_now;
    // What the last step belongs to (the press it came of, the box being
    // edited), so that the next change of the same gesture joins it.
    quint64 m_input = 0;
    quint64 m_stepInput = ~quint64(0);
    const QObject *m_box = nullptr;
    bool m_undoing = false;
};

} // namespace pv
