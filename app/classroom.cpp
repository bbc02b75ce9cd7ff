// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom.h"

#include "atomicsave.h"
#include "clockwindow.h"
#include "keptsettings.h"
#include "twclock.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace pv {

namespace {

// Turns the clock window into a teaching display: it fills the context menu, binds the keys, sizes
// the face for large windows and switches aids, hands, the lesson step and the time-and-interval
// mode. An item that changes something first emits gestureStarted, then acts on the clock or the
// mode, and syncActions copies the result back to the check marks. Aids and hands are read from
// the clock itself; Classroom holds the step, the lesson, the random generator and what it must
// later put back. The mode is reached only through hooks and counts as off until they are set.
struct AidItem
{
    Aid aid;
    // Becomes the action's object name through fromLatin1, so it stays ASCII; the label below is
    // read as UTF-8.
    const char *name;
    const char *text;
    Qt::Key key;
};

// The digits in the order the aids stand on the face, from the numerals to
// the hands.
constexpr std::array<AidItem, 9> AidItems{{
    {Aid::HourNumerals, "ActionAidHourNumerals", "[時]の数字", Qt::Key_1},
    {Aid::AssistNumerals, "ActionAidAssistNumerals", "ほじょの数字", Qt::Key_2},
    {Aid::Sectors, "ActionAidSectors", "色分け", Qt::Key_3},
    {Aid::MinuteNumerals, "ActionAidMinuteNumerals", "[分]の数字", Qt::Key_4},
    {Aid::Ticks, "ActionAidTicks", "目もり", Qt::Key_5},
    {Aid::SecondHand, "ActionAidSecondHand", "秒針", Qt::Key_6},
    {Aid::MinuteHand, "ActionAidMinuteHand", "長い針 (分針)", Qt::Key_7},
    {Aid::HourHand, "ActionAidHourHand", "短い針 (時針)", Qt::Key_8},
    {Aid::HandSet2, "ActionAidHandSet2", "2組めの針", Qt::Key_9},
}};

// One entry of the step menu; the name becomes the action's object name, the text its label.
struct StepItem
{
    TimeStep step;
    const char *name;
    const char *text;
};

// A step needs a row here before it can be passed to setTimeStep, which uses its entry in
// m_stepActions without a null check.
constexpr std::array<StepItem, 4> StepItems{{
    {TimeStep::Hour, "ActionStepHours", "なんじ (ちょうど)"},
    {TimeStep::Half, "ActionStepHalfHours", "なんじはん (30分ごと)"},
    {TimeStep::Five, "ActionStepFiveMinutes", "5分ごと"},
    {TimeStep::Minute, "ActionStepMinutes", "1分ごと"},
}};

// The time line's letters against the face: a twentieth of the window's
// shorter side, never smaller than the window's own line.
int timeLinePixelsFor(QSize area, int ordinary)
{
    // In a 1920 by 1080 window this gives 1080 / 20 = 54 pixels; at 1000 by 300 it gives 15, and
    // an ordinary line of 16 wins.
    return std::max(ordinary, std::min(area.width(), area.height()) / 20);
}

} // namespace

// The search by halves holds only while the widget's height does not shrink as its width grows;
// otherwise a side that fits could be passed over.
int faceSideOver(const QWidget *under, int most, int room)
{
    // A window smaller than its margins gives a negative room, which becomes a side of 0.
    most = std::max(0, std::min(most, room));
    if (!under)
        return most;
    // The line grows with the face: the largest side whose face and line
    // fit, found by halves.
    const auto fits = [&](int side) { return side + under->heightForWidth(std::max(side, 1)) <= room; };
    int low = 0;
    int high = most;
    // Not even a face of no size leaves room for the widget's least height.
    if (!fits(low))
        return 0;
    // Here low is a side that fits, and no side above high does. The middle is rounded up so that
    // the loop ends: with low 4 and high 5 it tries 5, where rounding down would try 4 for ever.
    // With a room of 700 and a widget a quarter as tall as it is wide, the result is 560, since
    // 560 + 140 = 700.
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// The window, the clock and the time line are kept by reference and must stay alive while this
// object uses them; the menu is only filled here.
Classroom::Classroom(ClockWindow &window, TWClock &clock, QLabel &timeLine, QMenu &menu)
    : QObject(&window)
    , m_window(window)
    , m_clock(clock)
    , m_timeLine(timeLine)
    , m_random(QRandomGenerator::global()->generate())
{
    m_leaveButton = new QPushButton(QStringLiteral("✕ もとの 大きさに もどす"), &window);
    m_leaveButton->setObjectName(QStringLiteral("ButtonLeaveFullScreen"));
    m_leaveButton->setAccessibleName(QStringLiteral("全画面を やめる"));
    // The window keeps the keyboard: Space is the next time, not a press.
    m_leaveButton->setFocusPolicy(Qt::NoFocus);
    QFont big = m_leaveButton->font();
    big.setPixelSize(24);
    m_leaveButton->setFont(big);
    m_leaveButton->hide();
    // The button takes the mouse press itself, so ClockWindow::event does not report it as a
    // gesture. pressed comes before clicked, and so before full screen ends.
    connect(m_leaveButton, &QPushButton::pressed, this, &Classroom::gestureStarted);
    connect(m_leaveButton, &QPushButton::clicked, this, [this] { setFullScreen(false); });

    m_idle = new QTimer(this);
    m_idle->setObjectName(QStringLiteral("IdleTimer"));
    m_idle->setSingleShot(true);
    m_idle->setInterval(IdleMilliseconds);
    connect(m_idle, &QTimer::timeout, this, &Classroom::idleElapsed);

    // The button, the timer and the actions must exist before the connections below, since the
    // slots use them without null checks.
    createActions(menu);
    connect(&m_clock, &TWClock::changed, this, &Classroom::syncActions);
    connect(this, &Classroom::elapsedChanged, this, &Classroom::syncActions);
    connect(&m_window, &ClockWindow::windowStateChanged, this, &Classroom::windowStateChanged);
    // Moves told outside full screen are dropped; otherwise the leave button would appear on an
    // ordinary window.
    connect(&m_window, &ClockWindow::pointerMoved, this, [this] {
        if (m_watchingPointer)
            pointerMoved();
    });
    syncActions();
}

// The override cursor belongs to the whole application, so a blank one left here would outlast
// this object.
Classroom::~Classroom()
{
    showPointer();
}

QAction *Classroom::addAction(QMenu &menu, const QString &name, const QString &text, const QList<QKeySequence> &keys)
{
    auto *action = menu.addAction(text);
    action->setObjectName(name);
    action->setShortcuts(keys);
    // An item of a context menu alone gives no working shortcut while the menu is closed; adding
    // the action to the window does.
    m_window.addAction(action);
    // Qt calls slots in the order they were connected, so connecting this before the action is
    // returned puts the gesture ahead of the caller's slot.
    startsGesture(action);
    return action;
}

void Classroom::startsGesture(QAction *action)
{
    connect(action, &QAction::triggered, this, &Classroom::gestureStarted);
}

void Classroom::createActions(QMenu &menu)
{
    menu.addSeparator();
    QList<QKeySequence> fullScreenKeys = QKeySequence::keyBindings(QKeySequence::FullScreen);
    // F11 is added where the platform's own binding lacks it, and goes first because the menu
    // shows the first shortcut.
    if (!fullScreenKeys.contains(QKeySequence(Qt::Key_F11)))
        fullScreenKeys.prepend(QKeySequence(Qt::Key_F11));
    m_fullScreenAction
        = addAction(menu, QStringLiteral("ActionFullScreen"), QStringLiteral("全画面(&F)"), fullScreenKeys);
    m_fullScreenAction->setCheckable(true);
    connect(m_fullScreenAction, &QAction::triggered, this, &Classroom::setFullScreen);

    // Esc leaves full screen; out of it the key is the window's again.
    m_leaveAction = new QAction(QStringLiteral("全画面を やめる"), this);
    m_leaveAction->setObjectName(QStringLiteral("ActionLeaveFullScreen"));
    m_leaveAction->setShortcut(QKeySequence(Qt::Key_Escape));
    // windowStateChanged enables it on entering full screen and disables it on leaving.
    m_leaveAction->setEnabled(false);
    m_window.addAction(m_leaveAction);
    startsGesture(m_leaveAction);
    connect(m_leaveAction, &QAction::triggered, this, [this] { setFullScreen(false); });

    QMenu *aids = menu.addMenu(QStringLiteral("見せるもの(&V)"));
    aids->setObjectName(QStringLiteral("MenuAids"));
    // QMenu hides its items' tooltips unless asked, and the text from aidNeeds is shown as one.
    aids->setToolTipsVisible(true);
    for (const AidItem &item : AidItems) {
        QAction *action
            = addAction(*aids, QString::fromLatin1(item.name), QString::fromUtf8(item.text), {QKeySequence(item.key)});
        action->setCheckable(true);
        const QString needs = classroom::aidNeeds(item.aid);
        if (!needs.isEmpty())
            action->setToolTip(needs);
        const Aid aid = item.aid;
        connect(action, &QAction::triggered, this, [this, aid](bool on) { setAidShown(aid, on); });
        // The place in the array is the enum's value, not the digit on the key.
        m_aidActions[std::size_t(item.aid)] = action;
    }
    aids->addSeparator();
    m_handsAction = addAction(*aids, QStringLiteral("ActionHideHands"), QStringLiteral("針を かくす(&H)"),
                              {QKeySequence(Qt::Key_H)});
    m_handsAction->setCheckable(true);
    // The checked state that triggered carries is ignored: toggleHands decides by the hands
    // themselves, and syncActions then sets the mark.
    connect(m_handsAction, &QAction::triggered, this, &Classroom::toggleHands);

    QAction *next = addAction(menu, QStringLiteral("ActionNextTime"), QStringLiteral("つぎ (べつの時刻)(&X)"),
                              {QKeySequence(Qt::Key_N), QKeySequence(Qt::Key_Space)});
    connect(next, &QAction::triggered, this, &Classroom::showNextTime);

    QMenu *steps = menu.addMenu(QStringLiteral("つぎの時刻の きざみ(&K)"));
    steps->setObjectName(QStringLiteral("MenuTimeStep"));
    // The group is exclusive, so checking one step unchecks the others; setTimeStep relies on
    // this.
    auto *group = new QActionGroup(steps);
    for (const StepItem &item : StepItems) {
        QAction *action = steps->addAction(QString::fromUtf8(item.text));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setCheckable(true);
        action->setChecked(item.step == m_step);
        group->addAction(action);
        startsGesture(action);
        const TimeStep step = item.step;
        connect(action, &QAction::triggered, this, [this, step] { setTimeStep(step); });
        m_stepActions[std::size_t(item.step)] = action;
    }

    QMenu *units = menu.addMenu(QStringLiteral("単元ごとの 見せかた(&U)"));
    units->setObjectName(QStringLiteral("MenuUnitPresets"));
    for (const classroom::UnitPreset &preset : classroom::unitPresets()) {
        QAction *action = units->addAction(preset.title);
        action->setObjectName(QStringLiteral("ActionUnit_") + preset.id);
        startsGesture(action);
        const QString id = preset.id;
        connect(action, &QAction::triggered, this, [this, id] { applyUnitPreset(id); });
    }
    units->addSeparator();
    QAction *open = units->addAction(QStringLiteral("プリセットを開く(&O)…"));
    open->setObjectName(QStringLiteral("ActionOpenPreset"));
    startsGesture(open);
    connect(open, &QAction::triggered, this, [this] { askPresetFile(false); });
    QAction *save = units->addAction(QStringLiteral("いまの 見せかたを プリセットに 保存(&S)…"));
    save->setObjectName(QStringLiteral("ActionSavePreset"));
    // Saving changes nothing on the face, so unlike opening it starts no gesture.
    connect(save, &QAction::triggered, this, [this] { askPresetFile(true); });
}

bool Classroom::openPresetFile(const QString &path, QString *error)
{
    const auto state = kept::readPreset(path, error);
    if (!state)
        return false;
    // The step is decoded before anything is changed, so an unknown id leaves the face, the step
    // and the mode as they were.
    std::optional<TimeStep> step;
    if (state->step) {
        step = classroom::lessonStepFromId(*state->step);
        if (!step) {
            if (error)
                *error = QStringLiteral("lesson/step の あたいが よめません。");
            return false;
        }
    }
    // The mode off first, so that the face's hand set 2 is the file's and
    // the mode shows it only while on.
    const bool switchMode = state->elapsed.has_value();
    if (switchMode)
        setElapsed(false);
    m_clock.edit([&](FaceModel &face) { kept::applyClock(face, *state); });
    if (step)
        setTimeStep(*step);
    // A file that does not name the mode leaves it as it is, and any times in the file are then
    // ignored. If the file has the mode off, the call below does nothing, as it was switched off
    // above.
    if (switchMode) {
        std::optional<classroom::ElapsedTimes> times;
        if (state->elapsedTimes)
            times = classroom::ElapsedTimes{DayTime::fromSeconds(state->elapsedTimes->first),
                                            DayTime::fromSeconds(state->elapsedTimes->second)};
        setElapsed(*state->elapsed, times);
    }
    syncActions();
    return true;
}

// Writes the plain face, not the one on show, so that what the mode changes on the clock does not
// end up in the file. The times are written only while the mode is on.
bool Classroom::savePresetFile(const QString &path, QString *error)
{
    std::optional<std::pair<int, int>> times;
    if (const auto now = elapsedTimes())
        times = std::pair{now->start.secondsOfDay(), now->end.secondsOfDay()};
    const QByteArray text = kept::presetText(plainFace(), stepId(m_step), elapsedShown(), times);
    // A short write counts as a failure, so a cut-off preset is not reported as saved.
    return saveAtomically(
        path, [&](QIODevice &device, QString *) { return device.write(text) == text.size(); }, error);
}

void Classroom::askPresetFile(bool saving)
{
    QFileDialog dialog(&m_window, saving ? QStringLiteral("プリセットに 保存") : QStringLiteral("プリセットを開く"));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Parvolen プリセット (*.parvolen)"), QStringLiteral("すべて (*)")});
    dialog.setDefaultSuffix(QStringLiteral("parvolen"));
    // A cancelled dialog gives an empty name, and value(0) gives one for an empty list too. A
    // runner, when set, takes the place of exec().
    const QString file = m_runFileDialog
        ? m_runFileDialog(dialog)
        : (dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString());
    if (file.isEmpty())
        return;
    QString why;
    const bool done = saving ? savePresetFile(file, &why) : openPresetFile(file, &why);
    // Both wordings complete one sentence: 保存 or 開くことが, followed by できませんでした. The three texts go
    // into a single arg() call, so a "%2" within a file name is not taken for a placeholder.
    if (!done)
        tell(QStringLiteral("%1 を %2できませんでした。%3")
                 .arg(QDir::toNativeSeparators(file), saving ? QStringLiteral("保存") : QStringLiteral("開くことが"),
                      why));
}

void Classroom::tell(const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Parvolen"), text, QMessageBox::Ok, &m_window);
    box->setObjectName(QStringLiteral("PresetMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

bool Classroom::applyUnitPreset(const QString &id)
{
    for (const classroom::UnitPreset &preset : classroom::unitPresets()) {
        if (preset.id != id)
            continue;
        // The mode goes off first, so that the unit's changes land on the plain face and not on
        // the one the mode has altered.
        setElapsed(false);
        // The names must match TWClock's declared properties exactly: setProperty with an unknown
        // name only adds a dynamic property, and its result is not looked at here.
        for (const auto &[name, value] : preset.changes)
            m_clock.setProperty(name.constData(), value);
        setTimeStep(preset.step);
        // Set before the mode is switched, so that whatever runs in answer to the switch already
        // reads the new lesson.
        m_elapsedLesson = preset.lesson;
        setElapsed(preset.elapsed.has_value(), preset.elapsed);
        syncActions();
        return true;
    }
    return false;
}

void Classroom::setElapsedHooks(ElapsedHooks hooks)
{
    m_elapsed = std::move(hooks);
}

// A missing hook reads as the mode being off.
bool Classroom::elapsedShown() const
{
    return m_elapsed.shown && m_elapsed.shown();
}

void Classroom::setElapsed(bool on, const std::optional<classroom::ElapsedTimes> &times)
{
    // Switching off twice does nothing, but switching on while on goes through: showNextTime
    // changes the times that way.
    if (!m_elapsed.set || (!on && !elapsedShown()))
        return;
    m_elapsed.set(on, times);
    syncActions();
}

std::optional<classroom::ElapsedTimes> Classroom::elapsedTimes() const
{
    if (!elapsedShown() || !m_elapsed.times)
        return std::nullopt;
    return m_elapsed.times();
}

FaceModel Classroom::plainFace() const
{
    return m_elapsed.plainFace ? m_elapsed.plainFace() : m_clock.model();
}

// ---- full screen and the large layout ---------------------------------------

bool Classroom::fullScreen() const
{
    return m_window.isFullScreen();
}

void Classroom::setFullScreen(bool on)
{
    // No state change will follow, so windowStateChanged will not run to correct the check mark
    // that a click may have flipped; it is set here.
    if (on == fullScreen()) {
        m_fullScreenAction->setChecked(on);
        return;
    }
    if (on) {
        // Noted on the way in, so that leaving brings back a maximised window as maximised.
        m_wasMaximised = m_window.isMaximized();
        m_window.showFullScreen();
    } else if (m_wasMaximised) {
        m_window.showMaximized();
    } else {
        m_window.showNormal();
    }
}

bool Classroom::largeLayout() const
{
    // The frame is counted in, and one long side is enough: 1000 by 400 is large, 999 by 999 is
    // not.
    const QSize outer = m_window.frameGeometry().size();
    return m_window.isFullScreen() || m_window.isMaximized() || outer.width() >= LargeWindowSide
        || outer.height() >= LargeWindowSide;
}

bool Classroom::placeClock(bool timeLineShown, QWidget *underFace)
{
    // Back to an ordinary size: each exchange clears the kept value as it is used, so this happens
    // once and later calls leave the clock where the window's own rule puts it.
    if (!largeLayout()) {
        if (m_clock.faceInset() != 0) {
            m_clock.setFaceInset(0);
            m_clock.applyResizeRule();
        }
        if (m_homePosition)
            m_clock.move(*std::exchange(m_homePosition, std::nullopt));
        if (m_homeLinePixels) {
            QFont font = m_timeLine.font();
            font.setPixelSize(*std::exchange(m_homeLinePixels, std::nullopt));
            m_timeLine.setFont(font);
        }
        return false;
    }
    // Kept only on the first large placement; later calls would otherwise store the large layout's
    // own position and letter size as the ones to go back to.
    if (!m_homePosition)
        m_homePosition = m_clock.pos();
    if (!m_homeLinePixels)
        m_homeLinePixels = m_timeLine.font().pixelSize();

    const QSize area = m_window.size();
    int line = 0;
    if (timeLineShown) {
        QFont font = m_timeLine.font();
        // Sized from the kept ordinary size and not the current one; otherwise the letters could
        // grow with the window but never shrink again.
        font.setPixelSize(timeLinePixelsFor(area, *m_homeLinePixels));
        m_timeLine.setFont(font);
        line = m_timeLine.sizeHint().height();
    }
    // The number line is as wide as the face and as tall as that width
    // needs.
    const int side = faceSideOver(underFace, area.width() - 2 * StageMargin, area.height() - 2 * StageMargin - line);
    const int under = underFace ? underFace->heightForWidth(std::max(side, 1)) : 0;
    const int left = (area.width() - side) / 2;
    const int top = (area.height() - line - under - side) / 2;
    // The clock's own margin holds a minute numeral's box but not quite the
    // ink of "15" or "45" in a proportional typeface; the inset, about a
    // third of the numerals' size, keeps every one whole.
    const int inset = side / 80 + 2;
    const bool insetChanged = inset != m_clock.faceInset();
    m_clock.setFaceInset(inset);
    m_clock.move(left, top);
    // With the side already right no resize happens, so a changed inset has to be applied by hand,
    // for instance when the inset was still 0 from the ordinary layout.
    if (m_clock.size() != QSize(side, side))
        m_clock.resize(side, side);
    else if (insetChanged)
        m_clock.applyResizeRule();
    if (timeLineShown)
        m_timeLine.setGeometry(0, top + side, area.width(), line);
    if (underFace)
        underFace->setGeometry(left, top + side + line, side, under);
    placeLeaveButton();
    return true;
}

void Classroom::placeLeaveButton()
{
    m_leaveButton->adjustSize();
    // At least 64 pixels each way, and 16 from the top and right edges: a button 400 wide in a
    // window of 1920 starts at 1504.
    const QSize size = m_leaveButton->sizeHint().expandedTo(QSize(64, 64));
    m_leaveButton->setGeometry(m_window.width() - size.width() - 16, 16, size.width(), size.height());
}

// Runs on the window's own event, so it also follows changes not made through setFullScreen, such
// as those of the window manager.
void Classroom::windowStateChanged()
{
    const bool on = fullScreen();
    m_fullScreenAction->setChecked(on);
    m_leaveAction->setEnabled(on);
    if (on != m_watchingPointer) {
        m_watchingPointer = on;
        m_window.setPointerWatched(on);
    }
    if (on) {
        placeLeaveButton();
        // Entering counts as a move: the button shows and the idle time starts even if the pointer
        // stays still.
        pointerMoved();
    } else {
        m_idle->stop();
        m_leaveButton->hide();
        showPointer();
    }
    // Sent at every change of state, even when full screen itself did not change: minimising an
    // ordinary window sends false again.
    Q_EMIT fullScreenChanged(on);
}

void Classroom::pointerMoved()
{
    showPointer();
    m_leaveButton->show();
    m_leaveButton->raise();
    // Starting a running timer begins its wait anew, so the time counts from the last move.
    m_idle->start();
}

void Classroom::idleElapsed()
{
    if (!fullScreen())
        return;
    m_leaveButton->hide();
    // Override cursors stack, and showPointer takes off just one. The flag keeps a second blank
    // cursor from being pushed, which would leave the pointer hidden.
    if (!m_pointerHidden) {
        m_pointerHidden = true;
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    }
}

void Classroom::showPointer()
{
    if (m_pointerHidden) {
        m_pointerHidden = false;
        QGuiApplication::restoreOverrideCursor();
    }
}

// ---- aids -------------------------------------------------------------------

void Classroom::setAidShown(Aid aid, bool on)
{
    // The changes are worked out from the fields as they are now, then applied together in one
    // edit.
    const auto changes = aidChanges(m_clock.fields(), aid, on);
    m_clock.edit([&](FaceModel &face) { applyChanges(face, changes); });
    // Called even if the clock did not change, because choosing the item has already flipped its
    // check mark.
    syncActions();
}

// setChecked does not emit triggered, so setting the marks here neither runs an item's slot nor
// starts a gesture.
void Classroom::syncActions()
{
    for (const Aid aid : classroom::KeyAids)
        m_aidActions[std::size_t(aid)]->setChecked(aidShown(m_clock.fields(), aid));
    // The mode's start hands are the mode's: key 9 waits until it is off.
    m_aidActions[std::size_t(Aid::HandSet2)]->setEnabled(!elapsedShown());
    m_handsAction->setChecked(handsHidden());
}

// ---- the next time and the hands --------------------------------------------

void Classroom::setTimeStep(TimeStep step)
{
    // The mark comes before the early return, and is needed because units and preset files set the
    // step without choosing the menu item.
    m_stepActions[std::size_t(step)]->setChecked(true);
    if (step == m_step)
        return;
    m_step = step;
    Q_EMIT timeStepChanged(step);
}

void Classroom::showNextTime()
{
    // In the mode both times are replaced through the hook, and hand set 1 is not set here.
    if (const auto now = elapsedTimes()) {
        setElapsed(true, classroom::nextElapsedTimes(m_elapsedLesson, *now, m_random));
        return;
    }
    const DialTime next = classroom::nextTime(m_step, {m_clock.Time1Hour(), m_clock.Time1Minute()}, m_random);
    m_clock.setTime1Hour(next.hour);
    m_clock.setTime1Minute(next.minute);
    m_clock.setTime1Second(0);
}

bool Classroom::handsHidden() const
{
    return m_clock.TypeShowHandHour() == shhHide && m_clock.TypeShowHandMinute() == shmHide
        && m_clock.TypeShowHandSecond() == shsHide;
}

// One visible hand is enough for H to hide rather than show. With only the second hand showing,
// the first press keeps {false, false, true} and hides it, and the next brings back that hand
// alone.
void Classroom::toggleHands()
{
    if (!handsHidden()) {
        m_hiddenHands = ShownHands{m_clock.TypeShowHandHour() == shhShow, m_clock.TypeShowHandMinute() == shmShow,
                                   m_clock.TypeShowHandSecond() == shsShow};
        m_clock.setTypeShowHandHour(shhHide);
        m_clock.setTypeShowHandMinute(shmHide);
        m_clock.setTypeShowHandSecond(shsHide);
    } else {
        // Back as they were; with nothing to go back to, the two that tell
        // the time.
        const ShownHands back = m_hiddenHands.value_or(ShownHands{true, true, false});
        // Forgotten once used, so that hands later hidden one by one with the aid keys come back
        // as hour and minute, not as an older set.
        m_hiddenHands.reset();
        m_clock.setTypeShowHandHour(back.hour ? shhShow : shhHide);
        m_clock.setTypeShowHandMinute(back.minute ? shmShow : shmHide);
        m_clock.setTypeShowHandSecond(back.second ? shsShow : shsHide);
    }
    syncActions();
}

} // namespace pv
