// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's moments as signals, told before the window handles them.
#include "clockwindow.h"

#include <QEvent>

namespace pv {

// The hover moves reach every window up the chain from the widget under the
// pointer, whichever child takes the mouse moves themselves. Hover is on
// only while asked: at every enter and leave it repaints the window.
void ClockWindow::setPointerWatched(bool on)
{
    setAttribute(Qt::WA_Hover, on);
}

bool ClockWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show: Q_EMIT shown(); break;
    case QEvent::Hide: Q_EMIT hidden(); break;
    case QEvent::Move:
    case QEvent::Resize: Q_EMIT placeChanged(); break;
    case QEvent::WindowStateChange: Q_EMIT windowStateChanged(); break;
    case QEvent::HoverMove:
        if (testAttribute(Qt::WA_Hover))
            Q_EMIT pointerMoved();
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: Q_EMIT gestureStarted(); break;
    default: break;
    }
    return QWidget::event(event);
}

} // namespace pv
