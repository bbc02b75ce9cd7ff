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
//
// The history does not watch for input: whoever makes a gesture says so,
// before the change, with startGesture() (the window's keys, its menu items,
// a hand taken) or startEdit() (a box of the dialog). Changes that come with
// no new gesture join the last step.
#pragma once

#include <QList>
#include <QObject>
#include <QVariant>

class QUndoStack;

namespace pv {

class TWClock;

class ClockHistory : public QObject
{
    Q_OBJECT

public:
    /// Watches `clock`, which must outlive the history.
    explicit ClockHistory(TWClock &clock, QObject *parent = nullptr);
    ~ClockHistory() override;

    bool canUndo() const;
    /// Puts back the values from before the last step; nothing when there
    /// is none.
    void undo();

    /// A new gesture: the changes from now on are a step of their own.
    void startGesture();
    /// An edit of `box`: edits of the same box in a row, with no other
    /// gesture between, are one step.
    void startEdit(const QObject *box);

    /// The clock properties a step keeps, in the order they are put back.
    static const QList<QByteArray> &propertyNames();

Q_SIGNALS:
    void canUndoChanged(bool canUndo);

private:
    class Step;
    using Values = QList<QVariant>;
    Values read() const;
    void write(const Values &values);
    void clockChanged();

    TWClock &m_clock;
    QUndoStack *m_steps = nullptr;
    Values m_now;
    // The gesture the changes belong to now, and the box it edits, if any.
    quint64 m_gesture = 0;
    const QObject *m_box = nullptr;
    bool m_undoing = false;
};

} // namespace pv
