// SPDX-License-Identifier: GPL-3.0-or-later
// The practice window 「とけいの れんしゅう」: a child reads or sets its own
// clock, question after question of a PracticeRound, is told what went wrong with
// the aid that shows it lit up on the face, and at the end a teacher reads
// a summary of every question and can print it. Everything is as large as
// a child's finger needs and can be done with the mouse, touch or the
// keyboard alone.
//
// The window's pages are in one stack: the choice of unit and kind
// (StartPage, skipped when the command line names the round), the
// questions, and the summary.
//
// Read questions are answered in one answer area: labelled fields
// 「□じ □ふん」 (「□じかん □ふん」 for an amount) filled by one keypad or by
// typed digits as AnswerEntry reads them; a field is chosen by tapping it.
// Grade-1 units offer three pictures of the face with their words first,
// the keypad a tap away. Set questions are answered by turning the hands
// (dragging, or the arrow keys; PageUp and PageDown turn the seconds); the
// hands settle on the unit's step. Enter checks, then goes on.
//
// Every checked answer is told by answerChecked().
#pragma once

#include "answerentry.h"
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
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace pv {

class HandControl;
class Speaker;
class SpeechEngine;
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

/// Text with a word joiner between the letters of each word, so that a
/// line breaks only at the spaces the text has (Japanese would otherwise
/// break between any two letters).
QString wrapOnlyBetweenWords(const QString &text);

class PracticeWindow : public QWidget
{
    Q_OBJECT

public:
    enum class Stage { Choosing, Asking, Feedback, Summary };
    /// Where the window opens: the page that chooses unit and kind, or the
    /// first question of the round given.
    enum class Opening { StartPage, FirstQuestion };

    explicit PracticeWindow(const practice::RoundOptions &options, QWidget *parent = nullptr,
                            Opening opening = Opening::FirstQuestion);

    const practice::PracticeRound &round() const { return m_round; }
    TWClock &clock() const { return *m_clock; }
    Stage stage() const { return m_stage; }
    /// The aids the question being asked showed before any feedback lit more.
    Aids questionAids() const { return m_questionAids; }
    /// The stack of pages; further pages may be put in front of the start page.
    QStackedWidget *pages() const { return m_pages; }
    QWidget *startPage() const { return m_startPage; }
    QWidget *questionPage() const { return m_questionPage; }
    QWidget *summaryPage() const { return m_summaryPage; }

    /// The digits typed so far.
    const practice::AnswerEntry &entry() const { return m_entry; }
    /// The answer the fields hold now, normalized, or nothing while one the
    /// unit asks is empty. Read questions only.
    std::optional<DialTime> typedAnswer() const;
    /// The amount of time the fields hold now, in minutes, or nothing while
    /// both are empty. Questions that ask an amount only.
    std::optional<int> typedAmount() const;
    /// Whether the three pictures to choose from are showing (else the keypad).
    bool choicesShown() const;
    /// The interval the face shows as a band: while the feedback of a
    /// question about an amount of time shows, nothing otherwise.
    std::optional<Interval> shownInterval() const { return m_band; }

    /// Enables 「きく」 and 「こえで よむ」 where the voice and a sound device
    /// are there; else disables them with a tooltip that says why. The
    /// window does this when it is made.
    void updateSpeechControls();
    Speaker *speaker() const { return m_speaker; }

    /// Starts a new round with `options`, from its first question.
    void startRound(const practice::RoundOptions &options);
    /// Shows the page that chooses unit and kind, set to `options`; with
    /// `keptKind`, to the kind (and the fading) chosen there last, kept
    /// between runs.
    void showStartPage(const practice::RoundOptions &options, bool keptKind = true);

    /// The summary of the round as a document of one page (a table of
    /// every question with its face), for the printer or a PDF file.
    void printSummary(QPagedPaintDevice &device) const;
    /// Writes the summary to a PDF file of one A4 page; false when the file
    /// cannot be written.
    bool writeSummaryPdf(const QString &path) const;
    /// Called with the options of every round started from now on, to
    /// change them first (a learner's aids and mistakes).
    void setRoundPreparer(std::function<void(practice::RoundOptions &)> prepare) { m_prepare = std::move(prepare); }

    /// Text sizes and the smallest side of a target, in pixels.
    static constexpr int TextPixelSize = 28;
    static constexpr int QuestionPixelSize = 36;
    static constexpr int TargetSide = 56;
    /// The side of a face to choose from, and of a face in the summary.
    static constexpr int ChoicePictureSide = 96;
    static constexpr int SummaryPictureSide = 64;
    /// Room for the clock beside the answer area.
    static constexpr int MinimumWidth = 900;
    static constexpr int MinimumHeight = 640;

Q_SIGNALS:
    /// An answer was checked: what it was, whether right, the mistake, the
    /// aids the face showed (all in `record`), and how long the child took
    /// from the question to the check.
    void answerChecked(const pv::practice::Record &record, qint64 milliseconds);

public Q_SLOTS:
    /// 「こたえあわせ」: checks the answer of the question being asked.
    void checkAnswer();
    /// 「つぎへ」: the next question, or the summary after the last.
    void nextQuestion();
    /// 「もういちど」: a new round of the same unit and kind, with the next seed.
    void playAgain();
    /// The start page's 「はじめる」: a round of the unit and kind chosen there.
    void startChosen();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One labelled field of the answer: hour, minute or second (hours and
    // minutes of an amount).
    struct Field
    {
        QPushButton *box = nullptr;
        QLabel *counter = nullptr;
    };

    void buildStartPage(QWidget *page);
    void buildQuestionPage(QWidget *page);
    void buildSummaryPage(QWidget *page);
    /// The fields for the question's shape of answer.
    void buildFields(practice::EntryShape shape);
    practice::EntryShape shapeFor(const practice::Question &q) const;
    void showQuestion();
    void showSummary();
    void setStage(Stage stage);
    void setClockTime(const DialTime &t);
    /// Both times of a question about an amount of time on the face, the
    /// earlier on hand set 2, and the band between them.
    void showSpan(const practice::Question &q);
    DialTime clockTime() const;
    /// The hands of a set question moved to the unit's nearest time.
    void snapHands();
    void showChoices(bool shown);
    void fitQuestion();
    void choose(int index);
    /// The face at `t` with `aids`, `side` pixels square.
    QPixmap facePicture(const DialTime &t, Aids aids, int side) const;

    void typeDigit(int digit);
    void eraseDigit();
    void chooseField(int index);
    void updateFields();
    void setHint(const QString &text);
    void setFeedback(const QString &message, const QString &rightTime, bool right);
    void finishCheck(const practice::Outcome &outcome);
    /// The question in kana, as it is read aloud.
    QString spokenQuestion() const;
    /// Reads kana aloud, cutting off what is still being said.
    void say(const QString &kana);
    /// Makes the sound of the next question ready while this one is answered.
    void prepareNextSpeech();

    practice::PracticeRound m_round;
    Stage m_stage = Stage::Asking;
    Aids m_questionAids;
    practice::AnswerEntry m_entry;
    QElapsedTimer m_asked;

    QStackedWidget *m_pages = nullptr;
    QWidget *m_startPage = nullptr;
    QWidget *m_questionPage = nullptr;
    QWidget *m_summaryPage = nullptr;

    QComboBox *m_unitChoice = nullptr;
    QComboBox *m_modeChoice = nullptr;
    QCheckBox *m_fadingChoice = nullptr;
    QPushButton *m_start = nullptr;

    QLabel *m_progress = nullptr;
    QLabel *m_question = nullptr;
    QWidget *m_clockHost = nullptr;
    TWClock *m_clock = nullptr;
    TWClock *m_pictureClock = nullptr; // draws the faces to choose from and the summary's
    HandControl *m_hands = nullptr;
    QWidget *m_answerPanel = nullptr;
    QStackedWidget *m_answerModes = nullptr; // the pictures, the keypad, nothing (set questions)
    QWidget *m_choicePage = nullptr;
    QWidget *m_keypadPage = nullptr;
    QWidget *m_handsPage = nullptr;
    std::vector<QPushButton *> m_choiceButtons;
    QPushButton *m_toKeypad = nullptr;
    QPushButton *m_toChoices = nullptr;
    QWidget *m_fieldRow = nullptr;
    QLabel *m_hint = nullptr;
    QLabel *m_handsHint = nullptr;
    QWidget *m_feedbackBox = nullptr;
    QLabel *m_feedback = nullptr;
    QLabel *m_rightTime = nullptr;
    QPushButton *m_check = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_listen = nullptr;
    QCheckBox *m_speakAloud = nullptr;
    Speaker *m_speaker = nullptr; // made on first use
    SpeechEngine *m_speechAhead = nullptr; // made on first use

    QLabel *m_summaryTitle = nullptr;
    QLabel *m_stars = nullptr;
    QLabel *m_score = nullptr;
    QLabel *m_mistakes = nullptr;
    QScrollArea *m_rowsArea = nullptr;
    QWidget *m_rows = nullptr;
    QPushButton *m_again = nullptr;
    QPushButton *m_other = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_savePdf = nullptr;

    std::vector<Field> m_fields;
    std::optional<Interval> m_band;
    std::function<void(practice::RoundOptions &)> m_prepare;
};

} // namespace pv
