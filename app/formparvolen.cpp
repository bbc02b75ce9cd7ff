// SPDX-License-Identifier: GPL-3.0-or-later
#include "formparvolen.h"

#include "about.h"
#include "atomicsave.h"
#include "classroom.h"
#include "clockpicture.h"
#include "clockprint.h"
#include "elapsedmode.h"
#include "handcontrol.h"
#include "keptwindow.h"
#include "numberlineview.h"
#include "practicewindow.h"
#include "printing.h"
#include "session.h"
#include "speech.h"
#include "speechplayer.h"
#include "twclock.h"
#include "worksheetdialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QSettings>
#include <QTime>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace pv {

namespace {
// Where the window first stands and its outer size, frame and caption
// included.
constexpr QPoint StoredPosition(10, 43);
constexpr QSize StoredOuterSize(557, 580);
// Smallest window that still leaves the clock a dial of about 100 pixels.
constexpr int MinimumWindowWidth = 160;
constexpr int MinimumWindowHeight = FormParvolen::ClockHeightAllowance + 120;
// The time line: large enough to read across a classroom.
constexpr int TimeLinePixelSize = 36;
} // namespace

FormParvolen::FormParvolen(QWidget *parent)
    : ClockWindow(parent)
{
    setWindowTitle(QStringLiteral("Parvolen"));
    setToolTip(QStringLiteral("クリックすると設定が開きます（Enter キーでも）。右クリックでメニュー。"));
    setFont(windowFont());
    QPalette pal = palette();
    // The window's white, which its clock takes for its background.
    pal.setColor(QPalette::Window, resolveColor(WindowColor));
    setPalette(pal);
    setAutoFillBackground(true);
    setMinimumSize(MinimumWindowWidth, MinimumWindowHeight);
    setFocusPolicy(Qt::StrongFocus); // Enter opens the settings too
    // The hints stay readable while the settings dialog is the active window.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    move(StoredPosition);
    resize(StoredOuterSize);

    m_clock = new TWClock(this);
    m_clock->setObjectName(QStringLiteral("WClock1"));
    m_clock->move(10, 7);
    m_clock->setToolTip(QStringLiteral("ダブルクリック　→　設定"));
    m_clock->setShowHint(true);
    applyStoredClockValues(*m_clock);
    m_hands = new HandControl(*m_clock);
    connect(m_hands, &HandControl::gestureStarted, this, &ClockWindow::gestureStarted);
    connect(m_clock, &TWClock::doubleClicked, this, &FormParvolen::WClock1DblClick);

    m_timeLine = new QLabel(this);
    m_timeLine->setObjectName(QStringLiteral("TimeLine"));
    QFont lineFont = windowFont();
    lineFont.setPixelSize(TimeLinePixelSize);
    m_timeLine->setFont(lineFont);
    m_timeLine->setAlignment(Qt::AlignCenter);
    // Clicks on it are the window's.
    m_timeLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timeLine->hide();
    connect(m_clock, &TWClock::changed, this, &FormParvolen::updateTimeLine);

    createMenu();

    FormCreate();
}

// What is kept is written while the window is still whole: QWidget's own
// destructor hides the window, and a save on that hiding would read a
// window already half taken down.
FormParvolen::~FormParvolen()
{
    delete std::exchange(m_kept, nullptr);
}

// The stored size is the outer one. Before the first showing, once the
// platform window exists and knows its frame (where the platform can tell
// before mapping), the inside is made that much smaller, so that the clock's
// first resize already sees the stored outer height.
void FormParvolen::setVisible(bool visible)
{
    if (visible && !m_placed) {
        m_placed = true;
        create();
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        resize(StoredOuterSize.shrunkBy(frame));
        move(StoredPosition);
    }
    QWidget::setVisible(visible);
}

void FormParvolen::placeAsAtStart()
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    resize(StoredOuterSize.shrunkBy(frame));
    move(StoredPosition);
}

void FormParvolen::keepSettings(std::unique_ptr<kept::KeptFile> file)
{
    delete m_kept;
    m_kept = new KeptWindow(*this, *m_classroom, std::move(file));
    // Before the last part of the menu, the one that ends the program.
    m_menu->insertAction(m_quitAction, m_kept->resetAction());
}

// The context menu of the window and the clock (right button or the menu
// key). Its actions carry their shortcuts, which work on the window whether
// or not the menu is open.
void FormParvolen::createMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("ContextMenu"));

    QAction *now = addMenuAction(QStringLiteral("ActionCurrentTime"), QStringLiteral("現在の時刻に合わせる(&N)"),
                                 QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(now, &QAction::triggered, this, &FormParvolen::showCurrentTime);

    // Enter, on either key, does what a click does.
    QAction *settings = addMenuAction(QStringLiteral("ActionSettings"), QStringLiteral("設定を開く(&S)"),
                                      QKeySequence(Qt::Key_Enter));
    settings->setShortcuts({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
    connect(settings, &QAction::triggered, this, &FormParvolen::FormClick);

    m_timeLineAction = addMenuAction(QStringLiteral("ActionTimeLine"), QStringLiteral("時刻を文字で表示(&L)"),
                                     QKeySequence(Qt::CTRL | Qt::Key_L));
    m_timeLineAction->setCheckable(true);
    connect(m_timeLineAction, &QAction::toggled, this, &FormParvolen::setTimeLineShown);

    // A single key, so that a child at the keyboard can ask on their own.
    m_speakAction = addMenuAction(QStringLiteral("ActionSpeak"), QStringLiteral("よみあげる"), QKeySequence(Qt::Key_S));
    connect(m_speakAction, &QAction::triggered, this, &FormParvolen::speakTime);
    // Looked at again whenever the menu opens: the voice may be installed
    // while the program runs.
    connect(m_menu, &QMenu::aboutToShow, this, &FormParvolen::updateSpeakAction);
    m_menu->setToolTipsVisible(true);
    updateSpeakAction();
    // The time-and-interval mode, and while it is on a key that gives the
    // arrow keys to the other hand set.
    m_elapsedAction = addMenuAction(QStringLiteral("ActionElapsed"), QStringLiteral("時こくと時間(&J)"),
                                    QKeySequence(Qt::CTRL | Qt::Key_J));
    m_elapsedAction->setCheckable(true);
    connect(m_elapsedAction, &QAction::toggled, this, &FormParvolen::setElapsedShown);
    m_elapsedSwapAction = addMenuAction(QStringLiteral("ActionElapsedSwap"),
                                        QStringLiteral("矢印キーで動かす針を切り替える(&K)"), QKeySequence(Qt::Key_K));
    m_elapsedSwapAction->setVisible(false);

    m_menu->addSeparator();
    connect(
        addMenuAction(QStringLiteral("ActionPrint"), QStringLiteral("印刷(&P)…"), QKeySequence(Qt::CTRL | Qt::Key_P)),
        &QAction::triggered, this, &FormParvolen::printClockFace);
    connect(addMenuAction(QStringLiteral("ActionSavePicture"), QStringLiteral("画像として保存(&I)…"), QKeySequence()),
            &QAction::triggered, this, &FormParvolen::saveClockPicture);
    QAction *worksheet
        = addMenuAction(QStringLiteral("ActionWorksheet"), QStringLiteral("プリントを作る(&W)…"), QKeySequence());
    connect(worksheet, &QAction::triggered, this, &FormParvolen::showWorksheetDialog);
    // Practice: a window of its own with its own clock.
    connect(addMenuAction(QStringLiteral("ActionPractice"), QStringLiteral("れんしゅう…"),
                          QKeySequence(Qt::CTRL | Qt::Key_R)),
            &QAction::triggered, this, &FormParvolen::showPracticeWindow);
    // The records of practice, for a grown-up (past a small question).
    connect(addMenuAction(QStringLiteral("ActionRecords"), QStringLiteral("きろく…"), QKeySequence()),
            &QAction::triggered, this, [this] { practiceSession(false)->showRecords(true); });

    m_classroom = new Classroom(*this, *m_clock, *m_timeLine, *m_menu);
    connect(m_classroom, &Classroom::gestureStarted, this, &ClockWindow::gestureStarted);
    // The layout depends on the window's state as well as its size: a window
    // manager may send the new size before the new state (leaving full
    // screen), so the state change lays the window out again.
    connect(this, &ClockWindow::windowStateChanged, this, &FormParvolen::FormResize);
    m_classroom->setElapsedHooks(
        {.shown = [this] { return elapsedShown(); },
         .set =
             [this](bool on, const std::optional<classroom::ElapsedTimes> &times) {
                 setElapsedShown(on);
                 if (on && times)
                     m_elapsed->setTimes(times->start, times->end);
             },
         .times =
             [this] {
                 return classroom::ElapsedTimes{m_elapsed->start(), m_elapsed->end()};
             },
         .plainFace = [this] { return m_elapsed ? m_elapsed->plainFace() : m_clock->model(); }});
    connect(addMenuAction(QStringLiteral("ActionKeys"), QStringLiteral("キーと 操作(&H)…"),
                          QKeySequence(QKeySequence::HelpContents)),
            &QAction::triggered, this, [this] { showKeys(this); });
    connect(addMenuAction(QStringLiteral("ActionAbout"), QStringLiteral("Parvolen について(&A)…"), QKeySequence()),
            &QAction::triggered, this, [this] { showAbout(this); });

    m_menu->addSeparator();
    // Ctrl+Q ends the program from any of its windows.
    m_quitAction
        = addMenuAction(QStringLiteral("ActionQuit"), QStringLiteral("終了(&Q)"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_quitAction->setShortcutContext(Qt::ApplicationShortcut);
    connect(m_quitAction, &QAction::triggered, this, &QWidget::close);
}

QAction *FormParvolen::addMenuAction(const QString &name, const QString &text, const QKeySequence &shortcut)
{
    auto *action = m_menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, &ClockWindow::gestureStarted);
    return action;
}

void FormParvolen::setPrintDialogRunner(PrintDialogRunner runner)
{
    m_runPrintDialog = std::move(runner);
}

void FormParvolen::setSaveDialogRunner(SaveDialogRunner runner)
{
    m_runSaveDialog = std::move(runner);
}

// The face as it is shown, centred on the page and as large as it allows.
void FormParvolen::printClockFace()
{
    PrintRequest request;
    request.parent = this;
    request.dialogTitle = QStringLiteral("印刷");
    request.documentName = QStringLiteral("Parvolen");
    request.resolution = 96; // the window's line widths on paper
    request.paint = [this](QPagedPaintDevice &device) {
        Face face = m_clock->snapshot();
        return paintClockPage(face, device);
    };
    request.runDialog = m_runPrintDialog;
    QString why;
    const PrintOutcome outcome = printDocument(request, &why);
    if (outcome == PrintOutcome::Unavailable)
        std::fprintf(stderr, "parvolen: printing is not available (%s)\n", qPrintable(why));
    if (outcome == PrintOutcome::Failed || outcome == PrintOutcome::Unavailable)
        reportFailure(QStringLiteral("印刷できませんでした。"));
}

// The face as it is shown, at the clock's size, as PNG, SVG or PDF by the
// suffix of the name chosen.
void FormParvolen::saveClockPicture()
{
    QFileDialog dialog(this, QStringLiteral("画像として保存"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters{QStringLiteral("PNG 画像 (*.png)"), QStringLiteral("SVG 画像 (*.svg)"),
                              QStringLiteral("PDF (*.pdf)")};
    const QStringList suffixes{QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")};
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffixes.first());
    dialog.selectFile(QStringLiteral("parvolen.png"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString &filter) {
        dialog.setDefaultSuffix(suffixes.value(filters.indexOf(filter), suffixes.first()));
    });
    const QString file = m_runSaveDialog
        ? m_runSaveDialog(dialog)
        : (dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString());
    if (file.isEmpty())
        return;
    const auto format = pictureFormatOf(file);
    if (!format) {
        reportFailure(QStringLiteral("%1 を保存できません。名前の末尾を .png、.svg、.pdf のどれかにしてください。")
                          .arg(QDir::toNativeSeparators(file)));
        return;
    }
    Face face = m_clock->snapshot();
    const auto write = [&](QIODevice &device, QString *why) { return writeClockPicture(face, *format, device, why); };
    QString why;
    if (!saveAtomically(file, write, &why))
        reportFailure(QStringLiteral("%1 を保存できませんでした。%2").arg(QDir::toNativeSeparators(file), why));
}

// A warning that does not hold up the caller (window-modal, deleted when
// closed).
void FormParvolen::reportFailure(const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Parvolen"), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("FailureMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Without the voice the item stays in the menu, disabled, and its tooltip
// says what to install; the reason goes once to standard error. Once the
// speaker has looked for a sound device and found none, the item is
// disabled too.
void FormParvolen::updateSpeakAction()
{
    const SpeechAvailability speech = speechAvailability();
    QString reason = speech.toolTip;
    if (speech.available && m_speaker && !m_speaker->player()->hasSoundDevice())
        reason = QStringLiteral("音を出す装置（スピーカー）が見つからないので、読み上げられません");
    m_speakAction->setEnabled(reason.isEmpty());
    m_speakAction->setToolTip(reason);
    m_speakAction->setStatusTip(reason);
    if (!speech.available)
        speechNotice(speech.message);
}

// The time of hand set 1 as the clock shows and writes it. Nothing waits:
// the sentence is made by another process (or found in the cache) and
// played when it is there, and a new request cuts off the one before.
void FormParvolen::speakTime()
{
    const QString sentence = elapsedShown()
        ? m_elapsed->sentence()
        : speechSentence({m_clock->Time1Hour(), m_clock->Time1Minute(), m_clock->Time1Second()},
                         m_clock->TypeShowHandSecond() == shsShow);
    if (!m_speaker) {
        m_speaker = new Speaker(this);
        // The player looks for a sound device when it is first given a
        // sentence, just before this runs.
        connect(m_speaker->engine(), &SpeechEngine::ready, this, &FormParvolen::updateSpeakAction);
    }
    m_speaker->say(sentence);
}

void FormParvolen::contextMenuEvent(QContextMenuEvent *event)
{
    m_menu->popup(event->globalPos());
}

void FormParvolen::FormCreate()
{
    m_clock->move(m_clock->x(), 2);
    m_clock->move(10, m_clock->y());
}

// The clock follows the window's outer height, frame and caption included,
// less the time line where it shows, but stays inside the window: its side
// never exceeds what the outer width leaves right of its left margin with the
// same margin on the right.
void FormParvolen::FormResize()
{
    if (!m_clock)
        return;
    QWidget *numberLine = elapsedShown() ? m_elapsed->numberLine() : nullptr;
    if (m_classroom && m_classroom->placeClock(timeLineShown(), numberLine))
        return;
    const int line = timeLineShown() ? m_timeLine->sizeHint().height() : 0;
    const int byWidth = frameGeometry().width() - 2 * m_clock->x();
    // The number line as wide as the face.
    const int byHeight = frameGeometry().height() - ClockHeightAllowance - line;
    const int side = numberLine ? faceSideOver(numberLine, byWidth, byHeight) : std::min(byHeight, byWidth);
    const int under = numberLine ? numberLine->heightForWidth(std::max(side, 1)) : 0;
    m_clock->setHeight(side);
    if (line > 0)
        m_timeLine->setGeometry(m_clock->x(), m_clock->geometry().bottom() + 1, m_clock->width(), line);
    if (numberLine)
        numberLine->setGeometry(m_clock->x(), m_clock->geometry().bottom() + 1 + line, m_clock->width(), under);
}

bool FormParvolen::timeLineShown() const
{
    return !m_timeLine->isHidden();
}

void FormParvolen::setTimeLineShown(bool on)
{
    if (on == timeLineShown())
        return;
    m_timeLine->setVisible(on);
    m_timeLineAction->setChecked(on);
    const int line = on ? m_timeLine->sizeHint().height() : 0;
    setMinimumHeight(MinimumWindowHeight + line);
    updateTimeLine();
    FormResize();
    Q_EMIT timeLineShownChanged(on);
}

bool FormParvolen::elapsedShown() const
{
    return m_elapsed && m_elapsed->isOn();
}

void FormParvolen::setElapsedShown(bool on)
{
    if (on == elapsedShown())
        return;
    if (!m_elapsed) {
        m_elapsed = new ElapsedMode(*m_clock, *m_hands, *this);
        connect(m_elapsed->numberLine(), &NumberLineView::heightChanged, this, &FormParvolen::FormResize);
        connect(m_elapsedSwapAction, &QAction::triggered, m_elapsed, &ElapsedMode::swapKeyedSet);
        connect(m_elapsed, &ElapsedMode::changed, m_classroom, &Classroom::elapsedChanged);
        connect(
            m_elapsed, &ElapsedMode::startHandsHidden, this, [this] { setElapsedShown(false); }, Qt::QueuedConnection);
    }
    m_elapsed->setOn(on);
    m_elapsedAction->setChecked(on);
    m_elapsedSwapAction->setVisible(on);
    const int lineHeight = m_elapsed->numberLine()->minimumSizeHint().height();
    setMinimumHeight(minimumHeight() + (on ? lineHeight : -lineHeight));
    FormResize();
}

void FormParvolen::updateTimeLine()
{
    if (!timeLineShown())
        return;
    m_timeLine->setText(m_clock->timeInWords().written);
}

// Once, to the second: the clock keeps showing a chosen time.
void FormParvolen::showCurrentTime()
{
    const QTime now = QTime::currentTime();
    m_clock->setTime1Hour(now.hour() % 12);
    m_clock->setTime1Minute(now.minute());
    m_clock->setTime1Second(now.second());
}

void FormParvolen::FormClick()
{
    showSettings();
}
void FormParvolen::FormDblClick()
{
    showSettings();
}
void FormParvolen::WClock1DblClick()
{
    showSettings();
}

namespace {

// Shows a kept dialog, or brings it to the front where it already shows.
void bringUp(QWidget &dialog)
{
    if (dialog.isVisible())
        dialog.raise();
    else
        dialog.show();
    dialog.activateWindow();
}

} // namespace

void FormParvolen::showSettings()
{
    if (!m_settings && m_makeSettings)
        m_settings = m_makeSettings();
    if (m_settings)
        bringUp(*m_settings);
}

// The worksheet dialog, made on first use and kept: it draws the faces with
// the reading aids the clock has when a sheet is saved.
void FormParvolen::showWorksheetDialog()
{
    if (!m_worksheet)
        m_worksheet = new WorksheetDialog(*m_clock, this);
    bringUp(*m_worksheet);
}

// One practice session (who practises, then the practice window), brought
// up again while it lives, with a seed of its own each time it is made. Its
// window opens on the choice of unit and kind, set to the unit of the
// lesson's step (fives for quarters, which have no unit of their own).
void FormParvolen::showPracticeWindow()
{
    const bool made = !m_session;
    PracticeSession *session = practiceSession(true);
    session->openAtStartPage(practice::unitFromId(stepId(m_classroom->timeStep())).value_or(practice::Unit::Five));
    QWidget *shown = session->practiceWindow() ? static_cast<QWidget *>(session->practiceWindow())
                                               : static_cast<QWidget *>(session->learnerPage());
    // Always who practises first, so that a grown-up can add the first
    // learner from there.
    if (made || !shown)
        session->start(std::nullopt, true);
    else
        bringUp(*shown);
}

PracticeSession *FormParvolen::practiceSession(bool practice)
{
    if (!m_session) {
        practice::RoundOptions options;
        options.seed = QRandomGenerator::global()->generate();
        m_session = new PracticeSession(progress::openRecorder(std::nullopt), options, this);
        if (practice)
            connect(m_session, &PracticeSession::finished, m_session, &QObject::deleteLater);
    }
    return m_session;
}

void FormParvolen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void FormParvolen::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void FormParvolen::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
    if (click)
        FormClick();
}

void FormParvolen::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        FormDblClick();
}

// The arrow keys turn hand set 1.
void FormParvolen::keyPressEvent(QKeyEvent *event)
{
    if (elapsedShown() && m_elapsed->keyPress(*event))
        return;
    if (!m_hands->keyPress(*event))
        QWidget::keyPressEvent(event);
}

// Closing the main window ends the program, settings dialog or not.
void FormParvolen::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        QCoreApplication::quit();
}

} // namespace pv
