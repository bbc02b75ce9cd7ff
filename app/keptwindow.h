// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's settings kept between runs: read once, before the
// window first shows (its place once it shows), and written whenever the
// clock, the time line, the window's place or the lesson's step changes.
// 「はじめの 設定に もどす」 puts everything back as at the first start.
//
// Font sizes the teacher set by hand are kept with the clock's side they
// were set at. The resize rule sets its own sizes at every new size, the
// restored window's first layout included; the kept ones are set again
// once the clock has that side, until the teacher's first gesture on the
// window, and a later resize follows the rule.
//
// It takes the window through its interface (clockwindow.h): what it reads
// and sets, and the signals that say when to write. The settings are
// written into the kept file's working copy and from there, whole, into
// the file's place with the one atomic save; what went wrong with the file
// as found, and the first save that fails, are said on standard error and
// in the window's tip, once each.
#pragma once

#include "keptsettings.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class QAction;
class QSettings;
class QTimer;

namespace pv::kept {
class KeptFile;
}

namespace pv {

class Classroom;
class ClockWindow;
class TWClock;

class KeptWindow : public QObject
{
    Q_OBJECT

public:
    /// How long changes gather before they are written, in milliseconds.
    static constexpr int SaveDelay = 300;

    /// Restores what `file` holds to the window (its place once it shows)
    /// and keeps it up to date from then on.
    KeptWindow(ClockWindow &window, Classroom &classroom, std::unique_ptr<kept::KeptFile> file);
    ~KeptWindow() override;

    /// 「はじめの 設定に もどす」, for the window to put in its menu.
    QAction *resetAction() const { return m_resetAction; }

    /// Writes everything now.
    void save();
    /// The first-start clock, time line, step and window, and a settings
    /// file that holds just that.
    void resetToFirstStart();
    QSettings &settings() const;

private:
    void windowShown();
    void windowHidden();
    void restoreWindowPlace();
    void saveSoon();
    void clockChanged();
    // Sets the kept font sizes when the clock has their side.
    void applyPendingFontSizes();
    void dropPendingFontSizes();
    // The working copy into the file's place.
    void store();
    // One line on standard error and in the window's tip.
    void tell(const QString &line);

    ClockWindow &m_window;
    Classroom &m_classroom;
    std::unique_ptr<kept::KeptFile> m_file;
    QSettings *m_settings = nullptr;
    QPointer<TWClock> m_clock;
    QTimer *m_saveTimer = nullptr;
    QAction *m_resetAction = nullptr;
    // The place to give the window once it shows, when one was kept.
    std::optional<kept::WindowPlace> m_pendingPlace;
    // Font sizes set by hand in an earlier run, not yet set again.
    std::optional<kept::HandFontSizes> m_pendingFontSizes;
    // While the window is put in its place, its moves are not changes.
    bool m_restoring = false;
    // The window's place is its own only once it has shown.
    bool m_shown = false;
    // A failed save is said once a run.
    bool m_failureTold = false;
};

} // namespace pv
