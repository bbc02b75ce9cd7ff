// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: one clock, kept as tall as the window allows; a click on
// the window or a double-click on the clock brings up the settings dialog.
// The arrow keys turn hand set 1; a context menu sets the current time,
// opens the settings and switches a line under the clock that writes the
// shown time in Japanese, and reads the time aloud.
#pragma once

#include "clockwindow.h"
#include "windowlook.h"

#include <QKeySequence>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QPrintDialog;
class QSettings;

namespace pv::kept {
class KeptFile;
}

namespace pv {

class Classroom;
class PracticeSession;
class ElapsedMode;
class HandControl;
class KeptWindow;
class Speaker;
class TWClock;

class FormParvolen : public ClockWindow
{
    Q_OBJECT

public:
    explicit FormParvolen(QWidget *parent = nullptr);
    ~FormParvolen() override;

    TWClock *WClock1() const { return m_clock; }
    TWClock &clock() const override { return *m_clock; }

    /// The dialog that clicks bring up (shown modeless, or raised).
    void setSettingsDialog(QWidget *dialog) { m_settings = dialog; }
    /// Makes the settings dialog when it is first asked for, instead of
    /// one made beforehand: a start builds no dialog it may not show.
    void setSettingsFactory(std::function<QWidget *()> make) { m_makeSettings = std::move(make); }

    /// Runs the print dialog (prepared with its printer); true to print.
    using PrintDialogRunner = std::function<bool(QPrintDialog &)>;
    /// Runs the save dialog (prepared with its file types); the file name
    /// chosen, or empty for none.
    using SaveDialogRunner = std::function<QString(QFileDialog &)>;
    /// Put in other ways to answer the dialogs (tests do); none for the
    /// modal dialogs themselves.
    void setPrintDialogRunner(PrintDialogRunner runner);
    void setSaveDialogRunner(SaveDialogRunner runner);

    /// Room the clock keeps below it: the clock is the window's outer
    /// height less this.
    static constexpr int ClockHeightAllowance = 44;

    /// The line under the clock that writes its time (off at first). While
    /// it shows, the clock is that much shorter, since the band the window
    /// keeps below the clock is mostly taken by the window frame.
    bool timeLineShown() const override;
    void setTimeLineShown(bool on) override;

    /// The time-and-interval mode (off at first): hand set 2 the start, hand
    /// set 1 the end, the interval on the face and a number line under the
    /// clock. Made on first use; null until then.
    bool elapsedShown() const;
    void setElapsedShown(bool on);
    ElapsedMode *elapsedMode() const { return m_elapsed; }

    void setVisible(bool visible) override;

    /// Full screen, the large layout, the aid keys and the next time.
    Classroom *classroom() const { return m_classroom; }

    /// Keeps what the teacher sets in `settings` from now on, after
    /// restoring what it holds; without a call nothing is read or written.
    void keepSettings(std::unique_ptr<kept::KeptFile> file);
    KeptWindow *keptSettings() const { return m_kept; }
    /// The size and place the window first shows at.
    void placeAsAtStart() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void FormCreate();
    void FormResize();
    void FormClick();
    void FormDblClick();
    void WClock1DblClick();
    void showSettings();
    void showWorksheetDialog();
    void showPracticeWindow();
    /// The practice session, made when there is none (`practice`: one that
    /// ends with its windows).
    PracticeSession *practiceSession(bool practice);
    void showCurrentTime();
    void updateTimeLine();
    void createMenu();
    void printClockFace();
    void saveClockPicture();
    void reportFailure(const QString &text);
    void speakTime();
    void updateSpeakAction();
    /// A menu item that is also a shortcut of the window; each trigger is a
    /// gesture.
    QAction *addMenuAction(const QString &name, const QString &text, const QKeySequence &shortcut);

    TWClock *m_clock = nullptr;
    HandControl *m_hands = nullptr;
    QPointer<QWidget> m_settings;
    std::function<QWidget *()> m_makeSettings;
    QPointer<QWidget> m_worksheet;
    QPointer<PracticeSession> m_session;
    QMenu *m_menu = nullptr;
    PrintDialogRunner m_runPrintDialog;
    SaveDialogRunner m_runSaveDialog;
    QLabel *m_timeLine = nullptr;
    QAction *m_timeLineAction = nullptr;
    QAction *m_speakAction = nullptr;
    Speaker *m_speaker = nullptr; // made at the first request
    ElapsedMode *m_elapsed = nullptr;
    QAction *m_elapsedAction = nullptr;
    QAction *m_elapsedSwapAction = nullptr;
    QAction *m_quitAction = nullptr;
    bool m_pressed = false;
    bool m_placed = false;
    Classroom *m_classroom = nullptr;
    KeptWindow *m_kept = nullptr;
};

} // namespace pv
