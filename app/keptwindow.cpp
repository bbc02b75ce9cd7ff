// SPDX-License-Identifier: GPL-3.0-or-later
#include "keptwindow.h"

#include "classroom.h"
#include "formparvolen.h"
#include "nexttime.h"
#include "twclock.h"
#include "windowlook.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <functional>

namespace pv {

namespace {

// Calls back at the first key, button or wheel anywhere in the program.
class InputWatch : public QObject
{
public:
    InputWatch(QObject *parent, std::function<void()> onInput)
        : QObject(parent)
        , m_onInput(std::move(onInput))
    {
        qApp->installEventFilter(this);
    }
    ~InputWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        // A key that is a shortcut is offered as one first and, taken, never
        // comes as a press.
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            if (m_onInput)
                std::exchange(m_onInput, nullptr)();
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onInput;
};

} // namespace

KeptWindow::KeptWindow(FormParvolen &window, Classroom &classroom, std::unique_ptr<QSettings> settings)
    : QObject(&window)
    , m_window(window)
    , m_classroom(classroom)
    , m_settings(std::move(settings))
    , m_clock(window.WClock1())
{
    m_saveTimer = new QTimer(this);
    m_saveTimer->setObjectName(QStringLiteral("KeptSaveTimer"));
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(SaveDelay);
    connect(m_saveTimer, &QTimer::timeout, this, &KeptWindow::save);

    kept::KeptState state = kept::readKept(*m_settings);
    if (state.step && !classroom::lessonStepFromId(*state.step)) {
        state.unreadable << QStringLiteral("lesson/step");
        state.step.reset();
    }
    if (const QString warning = kept::unreadableWarning(state); !warning.isEmpty())
        qWarning("%s", qPrintable(warning));
    kept::applyClock(*m_window.WClock1(), state);
    if (state.timeLine)
        m_window.setTimeLineShown(*state.timeLine);
    if (state.step)
        m_classroom.setTimeStep(*classroom::lessonStepFromId(*state.step));
    m_pendingPlace = state.window;
    m_pendingFontSizes = state.fontSizes;
    if (m_pendingFontSizes)
        m_inputWatch = new InputWatch(this, [this] { dropPendingFontSizes(); });
    if (m_pendingPlace && m_window.isVisible())
        restoreWindowPlace();

    connect(m_window.WClock1(), &TWClock::changed, this, &KeptWindow::clockChanged);
    connect(&m_classroom, &Classroom::timeStepChanged, this, &KeptWindow::saveSoon);
    if (auto *line = m_window.findChild<QAction *>(QStringLiteral("ActionTimeLine")))
        connect(line, &QAction::toggled, this, &KeptWindow::saveSoon);
    m_window.installEventFilter(this);

    // Before the last part of the menu, the one that ends the program.
    auto *menu = m_window.findChild<QMenu *>(QStringLiteral("ContextMenu"));
    m_resetAction = new QAction(QStringLiteral("はじめの 設定に もどす(&R)…"), this);
    m_resetAction->setObjectName(QStringLiteral("ActionResetSettings"));
    if (menu) {
        QAction *quit = m_window.findChild<QAction *>(QStringLiteral("ActionQuit"));
        menu->insertAction(quit, m_resetAction);
    }
    connect(m_resetAction, &QAction::triggered, this, &KeptWindow::resetToFirstStart);
}

// The window's children go before this one, the clock among them: what is
// left to write was written when the window hid, and only a clock still
// there is read.
KeptWindow::~KeptWindow()
{
    if (m_saveTimer->isActive() && m_clock)
        save();
}

// The rule may run inside a run of its own (a side it sets sends a resize
// of its own), and the outer run sets its sizes last: the kept ones are
// set once it has finished.
void KeptWindow::clockChanged()
{
    if (m_pendingFontSizes)
        QTimer::singleShot(0, this, &KeptWindow::applyPendingFontSizes);
    saveSoon();
}

// After the rule has set its sizes for the side the kept ones belong to.
void KeptWindow::applyPendingFontSizes()
{
    if (!m_pendingFontSizes || !m_shown || m_pendingPlace || !m_clock || m_clock->fontSizesSetByHand()
        || m_clock->height() != m_pendingFontSizes->clockSide)
        return;
    const kept::HandFontSizes sizes = *m_pendingFontSizes;
    dropPendingFontSizes();
    kept::applyFontSizes(*m_clock, sizes);
}

// The watch may be in its own filter: it goes once that has returned.
void KeptWindow::dropPendingFontSizes()
{
    m_pendingFontSizes.reset();
    if (m_inputWatch)
        std::exchange(m_inputWatch, nullptr)->deleteLater();
}

void KeptWindow::saveSoon()
{
    if (!m_restoring)
        m_saveTimer->start();
}

void KeptWindow::save()
{
    m_saveTimer->stop();
    if (!m_clock)
        return;
    kept::writeClock(*m_settings, *m_clock);
    kept::writeTimeLine(*m_settings, m_window.timeLineShown());
    kept::writeStep(*m_settings, stepId(m_classroom.timeStep()));
    std::optional<kept::HandFontSizes> sizes = m_pendingFontSizes;
    if (!sizes && m_shown && m_clock->fontSizesSetByHand())
        sizes = kept::handFontSizesOf(*m_clock);
    kept::writeFontSizes(*m_settings, sizes);
    // The place out of full screen and maximised, and the state on top.
    if (!m_pendingPlace && m_shown)
        kept::writeWindow(
            *m_settings, kept::WindowPlace{m_window.normalGeometry(), m_window.isFullScreen(), m_window.isMaximized()});
    m_settings->sync();
}

// A kept place that no screen shows any more (a projector taken away) is
// not used: the window stays where it first stands.
void KeptWindow::restoreWindowPlace()
{
    const kept::WindowPlace place = *std::exchange(m_pendingPlace, std::nullopt);
    bool onScreen = false;
    for (const QScreen *screen : QGuiApplication::screens())
        onScreen = onScreen || screen->availableGeometry().intersects(place.geometry);
    m_restoring = true;
    if (onScreen)
        m_window.setGeometry(place.geometry);
    if (place.fullScreen)
        m_classroom.setFullScreen(true);
    else if (place.maximised)
        m_window.showMaximized();
    m_restoring = false;
    applyPendingFontSizes();
}

void KeptWindow::resetToFirstStart()
{
    m_restoring = true;
    dropPendingFontSizes();
    m_settings->clear();
    m_classroom.setFullScreen(false);
    if (m_window.isMaximized())
        m_window.showNormal();
    // The first-start clock is the one a fresh window builds.
    WindowClockHost fresh;
    TWClock &clock = *m_window.WClock1();
    for (const QMetaProperty &p : kept::keptClockProperties())
        p.write(&clock, p.read(&fresh.clock()));
    // Sizes set by hand give way to the rule's, from the sizes it first
    // starts from.
    if (clock.fontSizesSetByHand()) {
        kept::applyFontSizes(clock, kept::handFontSizesOf(fresh.clock()));
        clock.applyResizeRule();
    }
    m_window.setTimeLineShown(false);
    m_classroom.setTimeStep(TimeStep::Hour);
    m_window.placeAsAtStart();
    m_restoring = false;
    save();
}

bool KeptWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::Show:
            m_shown = true;
            if (m_pendingPlace)
                QTimer::singleShot(0, this, [this] {
                    if (m_pendingPlace)
                        restoreWindowPlace();
                });
            else
                applyPendingFontSizes();
            break;
        case QEvent::Hide:
            if (m_saveTimer->isActive())
                save();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange: saveSoon(); break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pv
