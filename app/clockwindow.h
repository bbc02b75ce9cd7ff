// SPDX-License-Identifier: GPL-3.0-or-later
// ClockWindow: the main window as the parts around it see it. Kept
// settings, the classroom and the undo history take the window through
// this: its clock and time line, the moments it shows, hides, moves or
// changes state, the pointer's moves over it while asked, and the start of
// each gesture of the teacher's (a key, a button, a drag, a menu item).
// Nothing here names a part of the window by its object name.
#pragma once

#include <QWidget>

namespace pv {

class TWClock;

class ClockWindow : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual TWClock &clock() const = 0;

    /// The line under the clock that writes its time.
    virtual bool timeLineShown() const = 0;
    virtual void setTimeLineShown(bool on) = 0;

    /// The size and place the window first shows at.
    virtual void placeAsAtStart() = 0;

    /// While on, pointerMoved() comes at every move of the pointer over the
    /// window or anything in it (off at first).
    void setPointerWatched(bool on);

Q_SIGNALS:
    void shown();
    void hidden();
    /// The window moved or changed its size.
    void placeChanged();
    /// Full screen, maximised, minimised or normal.
    void windowStateChanged();
    void pointerMoved();
    void timeLineShownChanged(bool on);
    /// The teacher starts something on the window: a key or a button
    /// pressed, the wheel turned, a hand taken, a menu item or a key of one
    /// chosen. What changes until the next one is one gesture. It comes
    /// before the change it starts.
    void gestureStarted();

protected:
    bool event(QEvent *event) override;
};

} // namespace pv
