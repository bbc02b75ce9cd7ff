// SPDX-License-Identifier: GPL-3.0-or-later
#include "keptwindow.h"

#include "atomicsave.h"
#include "classroom.h"
#include "clockwindow.h"
#include "nexttime.h"
#include "propertytext.h"
#include "twclock.h"
#include "windowlook.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace pv {

namespace {

// The first-start clock is the one a fresh window builds: its values are
// copied from a clock held as the window holds it.
void setFirstStartValues(TWClock &clock)
{
    const FaceModel fresh = windowFace().model;
    const bool byHand = clock.fontSizesSetByHand();
    clock.edit([&](FaceModel &face) {
        for (const QMetaProperty &p : kept::keptClockProperties())
            p.writeOnGadget(&face, p.readOnGadget(&fresh));
        // Sizes set by hand give way to the rule's, from the sizes it first
        // starts from.
        if (byHand)
            kept::applyFontSizes(face, kept::handFontSizesOf(fresh, fresh.Height()));
    });
    if (byHand)
        clock.applyResizeRule();
}

// A kept place no larger than `room` and wholly in it.
QRect heldTo(const QRect &place, const QRect &room)
{
    QRect r(place.topLeft(), place.size().boundedTo(room.size()));
    r.moveLeft(std::clamp(r.left(), room.left(), room.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), room.top(), room.bottom() + 1 - r.height()));
    return r;
}

} // namespace

KeptWindow::KeptWindow(ClockWindow &window, Classroom &classroom, std::unique_ptr<kept::KeptFile> file)
    : QObject(&window)
    , m_window(window)
    , m_classroom(classroom)
    , m_file(std::move(file))
    , m_settings(&m_file->settings())
    , m_clock(&window.clock())
{
    m_saveTimer = new QTimer(this);
    m_saveTimer->setObjectName(QStringLiteral("KeptSaveTimer"));
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(SaveDelay);
    connect(m_saveTimer, &QTimer::timeout, this, &KeptWindow::save);

    if (!m_file->notice().isEmpty())
        tell(m_file->notice());
    kept::KeptState state = kept::readKept(*m_settings);
    if (state.step && !classroom::lessonStepFromId(*state.step)) {
        state.unreadable << QStringLiteral("lesson/step");
        state.step.reset();
    }
    if (const QString warning = kept::unreadableWarning(state); !warning.isEmpty())
        qWarning("%s", qPrintable(warning));
    window.clock().edit([&](FaceModel &face) { kept::applyClock(face, state); });
    if (state.timeLine)
        m_window.setTimeLineShown(*state.timeLine);
    if (state.step)
        m_classroom.setTimeStep(*classroom::lessonStepFromId(*state.step));
    // The mode as it was left, at its start and end; kept without them, at
    // the hands.
    if (state.elapsed.value_or(false)) {
        std::optional<classroom::ElapsedTimes> times;
        if (state.elapsedTimes)
            times = classroom::ElapsedTimes{DayTime::fromSeconds(state.elapsedTimes->first),
                                            DayTime::fromSeconds(state.elapsedTimes->second)};
        m_classroom.setElapsed(true, times);
    }
    m_pendingPlace = state.window;
    m_pendingFontSizes = state.fontSizes;
    if (m_pendingPlace && m_window.isVisible())
        restoreWindowPlace();

    connect(m_clock, &TWClock::changed, this, &KeptWindow::clockChanged);
    connect(&m_classroom, &Classroom::timeStepChanged, this, &KeptWindow::saveSoon);
    connect(&m_classroom, &Classroom::elapsedChanged, this, &KeptWindow::saveSoon);
    connect(&m_window, &ClockWindow::timeLineShownChanged, this, &KeptWindow::saveSoon);
    connect(&m_window, &ClockWindow::placeChanged, this, &KeptWindow::saveSoon);
    connect(&m_window, &ClockWindow::windowStateChanged, this, &KeptWindow::saveSoon);
    connect(&m_window, &ClockWindow::shown, this, &KeptWindow::windowShown);
    connect(&m_window, &ClockWindow::hidden, this, &KeptWindow::windowHidden);
    // The teacher's first gesture ends the wait of kept font sizes.
    connect(&m_window, &ClockWindow::gestureStarted, this, &KeptWindow::dropPendingFontSizes);

    m_resetAction = new QAction(QStringLiteral("はじめの 設定に もどす(&R)…"), this);
    m_resetAction->setObjectName(QStringLiteral("ActionResetSettings"));
    // A gesture on the window like its own items, told before it changes
    // anything.
    connect(m_resetAction, &QAction::triggered, &m_window, &ClockWindow::gestureStarted);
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
    m_clock->edit([&](FaceModel &face) { kept::applyFontSizes(face, sizes); });
}

void KeptWindow::dropPendingFontSizes()
{
    m_pendingFontSizes.reset();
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
    // The face as it is without the mode; the mode and its times apart.
    kept::writeClock(*m_settings, m_classroom.plainFace());
    kept::writeTimeLine(*m_settings, m_window.timeLineShown());
    kept::writeStep(*m_settings, stepId(m_classroom.timeStep()));
    std::optional<std::pair<int, int>> times;
    if (const auto now = m_classroom.elapsedTimes())
        times = std::pair{now->start.secondsOfDay(), now->end.secondsOfDay()};
    kept::writeElapsed(*m_settings, m_classroom.elapsedShown(), times);
    std::optional<kept::HandFontSizes> sizes = m_pendingFontSizes;
    if (!sizes && m_shown && m_clock->fontSizesSetByHand())
        sizes = kept::handFontSizesOf(m_clock->model(), m_clock->height());
    kept::writeFontSizes(*m_settings, sizes);
    // The place out of full screen and maximised, and the state on top.
    if (!m_pendingPlace && m_shown)
        kept::writeWindow(
            *m_settings, kept::WindowPlace{m_window.normalGeometry(), m_window.isFullScreen(), m_window.isMaximized()});
    store();
}

QSettings &KeptWindow::settings() const
{
    return *m_settings;
}

void KeptWindow::store()
{
    if (!m_file->writable())
        return;
    const QString path = m_file->path();
    QString why;
    const std::optional<QByteArray> text = m_file->text(&why);
    bool saved = false;
    if (text) {
        // The folder too, at the first save of all.
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            why = QStringLiteral("the folder %1 could not be made").arg(quoted(QDir::toNativeSeparators(folder)));
        else
            saved = saveAtomically(
                path, [&](QIODevice &device, QString *) { return device.write(*text) == text->size(); }, &why);
    }
    if (!saved && !std::exchange(m_failureTold, true))
        tell(QStringLiteral("parvolen: kept settings: the settings could not be saved in %1 (%2); they will be lost "
                            "when the program ends")
                 .arg(quoted(QDir::toNativeSeparators(path)), why));
}

void KeptWindow::tell(const QString &line)
{
    qWarning("%s", qPrintable(line));
    const QString tip = m_window.toolTip();
    m_window.setToolTip(tip.isEmpty() ? line : tip + QLatin1Char('\n') + line);
}

// A kept place that no screen shows any more (a projector taken away) is
// not used: the window stays where it first stands. Otherwise the window
// opens on the screen that shows most of it, never larger than that
// screen's room and wholly on it.
void KeptWindow::restoreWindowPlace()
{
    const kept::WindowPlace place = *std::exchange(m_pendingPlace, std::nullopt);
    QRect room;
    qint64 shown = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect part = screen->availableGeometry().intersected(place.geometry);
        if (!part.isEmpty() && qint64(part.width()) * part.height() > shown) {
            shown = qint64(part.width()) * part.height();
            room = screen->availableGeometry();
        }
    }
    m_restoring = true;
    if (!room.isEmpty()) {
        // The room for the window's inside, inside its frame.
        const QMargins frame = m_window.windowHandle() ? m_window.windowHandle()->frameMargins() : QMargins();
        m_window.setGeometry(heldTo(place.geometry, room.marginsRemoved(frame)));
    }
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
    // The mode off first, so that the face it put back is the one reset.
    m_classroom.setElapsed(false);
    m_classroom.setFullScreen(false);
    if (m_window.isMaximized())
        m_window.showNormal();
    setFirstStartValues(m_window.clock());
    m_window.setTimeLineShown(false);
    m_classroom.setTimeStep(TimeStep::Hour);
    m_window.placeAsAtStart();
    m_restoring = false;
    save();
}

void KeptWindow::windowShown()
{
    m_shown = true;
    if (m_pendingPlace)
        QTimer::singleShot(0, this, [this] {
            if (m_pendingPlace)
                restoreWindowPlace();
        });
    else
        applyPendingFontSizes();
}

void KeptWindow::windowHidden()
{
    if (m_saveTimer->isActive())
        save();
}

} // namespace pv
