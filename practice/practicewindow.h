// SPDX-License-Identifier: GPL-3.0-or-later
// The practice window 「とけいの れんしゅう」: a child reads or sets its own
// clock, question after question of a PracticeRound, is told what went wrong with
// the aid that shows it lit up on the face, and at the end a teacher reads
// a summary. Everything is as large as a child's finger needs and can be
// done with the mouse, touch or the keyboard; nothing is timed or heard.
//
// Read questions are answered with hour buttons (1..12) and, by unit,
// minute buttons in fives (0..55), 「ちょうど」/「はん」, or a digit pad
// that fills the hour, minute and second boxes; typing digits does what the
// pad does, Backspace takes one back. Set questions are answered by turning
// the hands (dragging or the arrow keys). Enter checks, then goes on.
//
// Questions about an amount of time (the mode 「じかん」) show the start on
// hand set 2 and the end on hand set 1, and are answered with buttons too:
// hours 0..2 and minutes in fives for the amount, hour and minute buttons
// for the time so many minutes after or before. Their feedback draws the
// interval on the face as the band of the time-and-interval mode.
#pragma once

#include "daytime.h"
#include "round.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace pv {

class HandControl;
class Speaker;
class TWClock;

namespace practice {

/// What `--practice [MODE] [--unit ID] [--seed N]` asks for. The arguments
/// are those after the program's name; nothing when they hold no
/// --practice.
struct PracticeRequest
{
    RoundOptions options;
    bool seedGiven = false;
};

/// Reads the practice arguments; on a bad one returns nothing and says why
/// in `error` (one line, the bad value quoted). Returns nothing with an
/// empty error when `arguments` do not ask for practice.
std::optional<PracticeRequest> parsePracticeArguments(const QStringList &arguments, QString *error);

} // namespace practice

class PracticeWindow : public QWidget
{
    Q_OBJECT

public:
    enum class Stage { Asking, Feedback, Summary };

    explicit PracticeWindow(const practice::RoundOptions &options, QWidget *parent = nullptr);

    const practice::PracticeRound &round() const { return m_round; }
    TWClock &clock() const { return *m_clock; }
    Stage stage() const { return m_stage; }
    /// The aids the question being asked showed before any feedback lit more.
    Aids questionAids() const { return m_questionAids; }

    /// The answer the boxes hold now, normalized (hour 0..11; minute and second 0
    /// where the unit does not ask them), or nothing while a box the unit
    /// asks is empty. Read questions only.
    std::optional<DialTime> typedAnswer() const;
    /// The amount of time the boxes hold now, in minutes, or nothing while
    /// the minutes are empty. Questions that ask an amount only.
    std::optional<int> typedAmount() const;
    /// The interval the face shows as a band: while the feedback of a
    /// question about an amount of time shows, nothing otherwise.
    std::optional<Interval> shownInterval() const { return m_band; }

    /// Starts a new round with `options`, from its first question.
    void startRound(const practice::RoundOptions &options);
    /// Called with the options of every round started from now on, to
    /// change them first (a learner's aids and mistakes).
    void setRoundPreparer(std::function<void(practice::RoundOptions &)> prepare) { m_prepare = std::move(prepare); }

    /// Text sizes and the smallest side of a target, in pixels.
    static constexpr int TextPixelSize = 28;
    static constexpr int QuestionPixelSize = 36;
    static constexpr int TargetSide = 56;
    /// Room for the clock beside the largest set of answer buttons.
    static constexpr int MinimumWidth = 900;
    static constexpr int MinimumHeight = 640;

Q_SIGNALS:
    /// An answer was checked and recorded in the round; `seconds` from the
    /// question shown to the check.
    void answerChecked(const pv::practice::Record &record, double seconds);

public Q_SLOTS:
    /// 「こたえあわせ」: checks the answer of the question being asked.
    void checkAnswer();
    /// 「つぎへ」: the next question, or the summary after the last.
    void nextQuestion();
    /// 「もういちど」: a new round with the next seed, of the unit and kind
    /// chosen on the summary, the aids fading or not as chosen there
    /// (all as in the round just played at first).
    void playAgain();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // One box of the typed answer: hour, minute or second.
    struct Field
    {
        QPushButton *box = nullptr;
        QString counter; ///< じ, ふん, びょう (時, 分, 秒 later)
        int maximum = 59;
        int value = -1; ///< -1 while empty
        QString typed; ///< digits typed into it so far
    };

    // What the answer controls are made for: a time on the unit's grid, a
    // time on the five-minute grid, or an amount of time.
    enum class Controls { UnitTime, FiveTime, Amount };
    Controls controlsFor(const practice::Question &q) const;

    void buildPracticePage(QWidget *page);
    void buildSummaryPage(QWidget *page);
    /// The answer controls the unit asks for: boxes, buttons and pad.
    void buildAnswerControls();
    void clearAnswerControls();
    void showQuestion();
    void showSummary();
    void setStage(Stage stage);
    void setClockTime(const DialTime &t);
    /// Both times of a question about an amount of time on the face, the
    /// earlier on hand set 2, and the band between them.
    void showSpan(const practice::Question &q);
    DialTime clockTime() const;

    void typeDigit(int digit);
    void eraseDigit();
    void setField(int index, int value);
    void activateField(int index);
    void updateFields();
    void setFeedback(const QString &message, const QString &rightTime, bool right);
    /// The question in kana, as it is read aloud.
    QString spokenQuestion() const;
    /// Reads kana aloud, cutting off what is still being said.
    void say(const QString &kana);

    practice::PracticeRound m_round;
    Stage m_stage = Stage::Asking;
    Aids m_questionAids;

    QStackedWidget *m_pages = nullptr;
    QLabel *m_progress = nullptr;
    QLabel *m_question = nullptr;
    QWidget *m_clockHost = nullptr;
    TWClock *m_clock = nullptr;
    HandControl *m_hands = nullptr;
    QWidget *m_answerPanel = nullptr;
    QWidget *m_answerControls = nullptr;
    QLabel *m_hint = nullptr;
    QWidget *m_feedbackBox = nullptr;
    QLabel *m_feedback = nullptr;
    QLabel *m_rightTime = nullptr;
    QPushButton *m_check = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_listen = nullptr;
    QCheckBox *m_speakAloud = nullptr;
    Speaker *m_speaker = nullptr; // made on first use

    QLabel *m_summaryTitle = nullptr;
    QLabel *m_stars = nullptr;
    QLabel *m_score = nullptr;
    QLabel *m_mistakes = nullptr;
    QComboBox *m_unitChoice = nullptr;
    QComboBox *m_modeChoice = nullptr;
    QCheckBox *m_fadingChoice = nullptr;
    QPushButton *m_again = nullptr;

    std::vector<Field> m_fields;
    int m_activeField = 0;
    Controls m_controls = Controls::UnitTime;
    std::optional<Interval> m_band;
    QElapsedTimer m_asked;
    std::function<void(practice::RoundOptions &)> m_prepare;
};

} // namespace pv
