// SPDX-License-Identifier: GPL-3.0-or-later
// The main window in front of a class: full screen (F11, Esc leaves) with a
// button that leaves it for boards without a keyboard, the face centred and
// as large as a big window allows, one key per reading aid, the next time to
// read at the lesson's step (N, Space) and the hands hidden on H.
//
// It adds its items to the window's context menu and its keys to the
// window, and places the clock whenever the window is full screen,
// maximised or large; in a window of an ordinary size the window's own rule
// places it. It follows the window's state and, in full screen, the
// pointer through the window's own signals (clockwindow.h).
#pragma once

#include "aids.h"
#include "facemodel.h"
#include "nexttime.h"
#include "presets.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRandomGenerator>

#include <functional>
#include <optional>

class QAction;
class QActionGroup;
class QFileDialog;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QWidget;

namespace pv {

class ClockWindow;
class TWClock;

/// The largest side, at most `most`, of a square face with `under` below
/// it as wide as the face and as tall as it asks for that width, that fits
/// a height of `room`; the whole of `room` without `under`.
int faceSideOver(const QWidget *under, int most, int room);

class Classroom : public QObject
{
    Q_OBJECT

public:
    /// An outer side, in pixels, from which a window counts as large.
    static constexpr int LargeWindowSide = 1000;
    /// The space kept round the face and its time line in a large window.
    static constexpr int StageMargin = 8;
    /// How long the pointer may rest before the leave button and the
    /// pointer hide in full screen, in milliseconds.
    static constexpr int IdleMilliseconds = 3000;

    /// Adds the items to the end of `menu`.
    Classroom(ClockWindow &window, TWClock &clock, QLabel &timeLine, QMenu &menu);
    ~Classroom() override;

    /// Places the clock, and the time line when it shows, for a full-screen,
    /// maximised or large window and returns true; otherwise puts back what
    /// it changed and returns false, for the window's own rule to place them.
    /// A widget `underFace` (the number line) goes under the clock and the
    /// time line, as wide as the face and as tall as it asks for that width.
    bool placeClock(bool timeLineShown, QWidget *underFace = nullptr);
    /// Whether the window is full screen, maximised or large.
    bool largeLayout() const;

    bool fullScreen() const;
    void setFullScreen(bool on);

    /// Switches an aid, with what it needs when it is switched on.
    void setAidShown(Aid aid, bool on);
    QAction *aidAction(Aid aid) const { return m_aidActions[std::size_t(aid)]; }

    TimeStep timeStep() const { return m_step; }
    void setTimeStep(TimeStep step);
    /// Sets hand set 1 to a new random time at the step, seconds at 0; in
    /// the time-and-interval mode, the lesson's next start and end.
    void showNextTime();
    /// The pairs of the time-and-interval mode: the unit's, or Minutes.
    classroom::ElapsedLesson elapsedLesson() const { return m_elapsedLesson; }
    /// The same times again from this seed.
    void seedRandom(quint32 seed) { m_random.seed(seed); }

    /// Shows the face and sets the step of a unit (classroom::unitPresets),
    /// and switches the time-and-interval mode as the unit has it; false,
    /// changing nothing, for an id that names none.
    bool applyUnitPreset(const QString &id);

    /// The window's time-and-interval mode, which units and preset files
    /// switch: whether it is on, and on (at the times given, or where the
    /// hands are) or off.
    struct ElapsedHooks
    {
        std::function<bool()> shown;
        std::function<void(bool on, const std::optional<classroom::ElapsedTimes> &times)> set;
        /// The start and end while on.
        std::function<classroom::ElapsedTimes()> times;
        /// The face without what the mode changes on it.
        std::function<FaceModel()> plainFace;
    };
    void setElapsedHooks(ElapsedHooks hooks);
    bool elapsedShown() const;
    /// Switches the mode, on at `times` or where the hands are; nothing
    /// without the hooks.
    void setElapsed(bool on, const std::optional<classroom::ElapsedTimes> &times = std::nullopt);
    /// The start and end while the mode is on.
    std::optional<classroom::ElapsedTimes> elapsedTimes() const;
    /// The clock's face as kept and saved: without what the mode changes.
    FaceModel plainFace() const;

    /// Preset files (keptsettings.h): the face's look and the step, read
    /// whole or not at all. False with the reason in `error`.
    bool openPresetFile(const QString &path, QString *error);
    bool savePresetFile(const QString &path, QString *error);
    /// Runs the file dialogs of the preset items; the name chosen or empty.
    using FileDialogRunner = std::function<QString(QFileDialog &)>;
    void setFileDialogRunner(FileDialogRunner runner) { m_runFileDialog = std::move(runner); }

    /// Hides every hand of set 1, or brings back those that were shown.
    void toggleHands();
    bool handsHidden() const;

    /// The pointer has rested: in full screen the leave button and the
    /// pointer hide until it moves.
    void idleElapsed();
    QPushButton *leaveButton() const { return m_leaveButton; }

Q_SIGNALS:
    void timeStepChanged(pv::TimeStep step);
    /// The time-and-interval mode went on or off, or its times changed.
    void elapsedChanged();
    void fullScreenChanged(bool on);
    /// One of its items or keys was chosen, or its button pressed; it comes
    /// before the change the item makes.
    void gestureStarted();

private:
    void createActions(QMenu &menu);
    QAction *addAction(QMenu &menu, const QString &name, const QString &text, const QList<QKeySequence> &keys);
    /// Every trigger of `action` is a gesture; call before connecting what
    /// it does.
    void startsGesture(QAction *action);
    void syncActions();
    void windowStateChanged();
    void pointerMoved();
    void showPointer();
    void placeLeaveButton();
    void askPresetFile(bool saving);
    void tell(const QString &text);

    ClockWindow &m_window;
    TWClock &m_clock;
    QLabel &m_timeLine;
    std::array<QAction *, AllAids.size()> m_aidActions{};
    std::array<QAction *, AllTimeSteps.size()> m_stepActions{};
    QAction *m_fullScreenAction = nullptr;
    QAction *m_leaveAction = nullptr;
    QAction *m_handsAction = nullptr;
    QPushButton *m_leaveButton = nullptr;
    QTimer *m_idle = nullptr;
    bool m_pointerHidden = false;
    bool m_watchingPointer = false;
    bool m_wasMaximised = false;
    TimeStep m_step = TimeStep::Hour;
    QRandomGenerator m_random;
    FileDialogRunner m_runFileDialog;
    ElapsedHooks m_elapsed;
    classroom::ElapsedLesson m_elapsedLesson = classroom::ElapsedLesson::Minutes;
    // Which hands of set 1 showed before H hid them.
    struct ShownHands
    {
        bool hour;
        bool minute;
        bool second;
    };
    std::optional<ShownHands> m_hiddenHands;
    // What the window's own rule had before the large layout took over.
    std::optional<QPoint> m_homePosition;
    std::optional<int> m_homeLinePixels;
};

} // namespace pv
