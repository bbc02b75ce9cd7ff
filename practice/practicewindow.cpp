// SPDX-License-Identifier: GPL-3.0-or-later
#include "practicewindow.h"

#include "clockaids.h"
#include "elapsedband.h"
#include "handcontrol.h"
#include "propertytext.h"
#include "speech.h"
#include "speechplayer.h"
#include "timewords.h"
#include "twclock.h"
#include "windowlook.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>

#include <algorithm>
#include <array>
#include <limits>

namespace pv {

namespace practice {

std::optional<PracticeRequest> parsePracticeArguments(const QStringList &arguments, QString *error)
{
    error->clear();
    if (!arguments.contains(QStringLiteral("--practice")))
        return std::nullopt;

    PracticeRequest request;
    bool practice = false;
    bool unitGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // "--unit five" and "--unit=five" alike.
        QString name = arg;
        std::optional<QString> value;
        if (arg.startsWith(QStringLiteral("--")) && arg.contains(QLatin1Char('='))) {
            name = arg.section(QLatin1Char('='), 0, 0);
            value = arg.section(QLatin1Char('='), 1);
        }
        const auto takeValue = [&]() -> std::optional<QString> {
            if (value)
                return value;
            if (i + 1 < arguments.size())
                return arguments[++i];
            *error = QStringLiteral("parvolen: %1 needs a value").arg(name);
            return std::nullopt;
        };
        if (name == QStringLiteral("--practice") && !value) {
            if (practice) {
                *error = QStringLiteral("parvolen: --practice given twice");
                return std::nullopt;
            }
            practice = true;
            // The kind of question may follow, as a word of its own.
            if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1Char('-'))) {
                const QString &id = arguments[++i];
                const std::optional<Mode> mode = modeFromId(id);
                if (!mode) {
                    *error = QStringLiteral("parvolen: unknown kind of practice %1 (read, set, mixed or elapsed)")
                                 .arg(quoted(id));
                    return std::nullopt;
                }
                request.options.mode = *mode;
            }
        } else if (name == QStringLiteral("--unit")) {
            const std::optional<QString> id = takeValue();
            if (!id)
                return std::nullopt;
            const std::optional<Unit> unit = unitFromId(*id);
            if (!unit || unitGiven) {
                *error = unitGiven
                    ? QStringLiteral("parvolen: --unit given twice")
                    : QStringLiteral("parvolen: unknown unit %1 (hour, half, five, minute or second)").arg(quoted(*id));
                return std::nullopt;
            }
            request.options.unit = *unit;
            unitGiven = true;
        } else if (name == QStringLiteral("--seed")) {
            const std::optional<QString> text = takeValue();
            if (!text)
                return std::nullopt;
            const std::optional<qint64> seed = parseWholeNumber(*text);
            if (!seed || *seed < 0 || *seed > std::numeric_limits<quint32>::max() || request.seedGiven) {
                *error = request.seedGiven
                    ? QStringLiteral("parvolen: --seed given twice")
                    : QStringLiteral("parvolen: the seed %1 is not a whole number from 0 to 4294967295")
                          .arg(quoted(*text));
                return std::nullopt;
            }
            request.options.seed = quint32(*seed);
            request.seedGiven = true;
        } else {
            *error = QStringLiteral("parvolen: unknown argument %1").arg(quoted(arg));
            return std::nullopt;
        }
    }
    return request;
}

} // namespace practice

using namespace practice;

namespace {

// Calm colours: a pale green for a right answer, a pale yellow for a
// mistake; the words stay dark on both.
constexpr QRgb RightBackground = 0xffe3f2e1;
constexpr QRgb MistakeBackground = 0xfffff3d1;
constexpr QRgb QuietBackground = 0xfff4f4f4;
constexpr QRgb TextColour = 0xff202020;
constexpr QRgb StarColour = 0xffc89600;

QFont sizedFont(int pixels)
{
    QFont font = windowFont();
    font.setPixelSize(pixels);
    return font;
}

QPushButton *bigButton(QWidget *parent, const QString &text, const QString &name, const QString &accessibleName = {})
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(sizedFont(PracticeWindow::TextPixelSize));
    button->setMinimumSize(PracticeWindow::TargetSide, PracticeWindow::TargetSide);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setAccessibleName(accessibleName.isEmpty() ? text : accessibleName);
    return button;
}

QLabel *bigLabel(QWidget *parent, const QString &name, int pixels)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(sizedFont(pixels));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void setBackground(QWidget *w, QRgb colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(colour));
    pal.setColor(QPalette::WindowText, QColor::fromRgb(TextColour));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Keeps the clock square and centred in the room it is given: the clock's
// own resize rule squares it, which a layout would fight.
class ClockHost : public QWidget
{
public:
    explicit ClockHost(QWidget *parent)
        : QWidget(parent)
    {
        setMinimumSize(280, 280);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    void setClock(TWClock *clock) { m_clock = clock; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (!m_clock)
            return;
        const int side = std::min(width(), height());
        m_clock->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
    }

private:
    TWClock *m_clock = nullptr;
};

QString counterText(const UnitInfo &info, int field)
{
    static const QString kana[] = {QStringLiteral("じ"), QStringLiteral("ふん"), QStringLiteral("びょう")};
    static const QString kanji[] = {QStringLiteral("時"), QStringLiteral("分"), QStringLiteral("秒")};
    return info.hiraganaOnly ? kana[field] : kanji[field];
}

// The counter of whole hours in an amount of time.
QString hoursCounter(const UnitInfo &info)
{
    return info.hiraganaOnly ? QStringLiteral("じかん") : QStringLiteral("時間");
}

// What the answer panel says above the controls while a question is asked.
QString questionHint(const Question &q)
{
    switch (q.kind) {
    case QuestionKind::Set: return QStringLiteral("はりを うごかして あわせてね");
    case QuestionKind::HowLong: return QStringLiteral("なかが しろい はりが はじめ、くろと あかの はりが おわり");
    case QuestionKind::Read:
    case QuestionKind::After:
    case QuestionKind::Before: break;
    }
    return {};
}

// The largest number of whole hours an amount answered may have.
constexpr int MostAmountHours = 2;

} // namespace

PracticeWindow::PracticeWindow(const RoundOptions &options, QWidget *parent)
    : QWidget(parent)
    , m_round(options)
{
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("とけいの れんしゅう"));
    setObjectName(QStringLiteral("PracticeWindow"));
    setFont(sizedFont(TextPixelSize));
    setBackground(this, 0xffffffff);
    setFocusPolicy(Qt::StrongFocus);
    resize(1000, 720);

    // One smallest size, set before the window exists: a layout that
    // passed on its own would change it with every question's controls.
    setMinimumSize(MinimumWidth, MinimumHeight);
    auto *root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetNoConstraint);
    m_pages = new QStackedWidget(this);
    root->addWidget(m_pages);
    auto *practicePage = new QWidget(m_pages);
    auto *summaryPage = new QWidget(m_pages);
    m_pages->addWidget(practicePage);
    m_pages->addWidget(summaryPage);
    buildPracticePage(practicePage);
    buildSummaryPage(summaryPage);

    // Ctrl+W closes practice, from the keyboard alone.
    auto *close = new QAction(this);
    close->setObjectName(QStringLiteral("ActionClose"));
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    startRound(options);
}

void PracticeWindow::buildPracticePage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);

    auto *top = new QHBoxLayout;
    m_progress = bigLabel(page, QStringLiteral("Progress"), TextPixelSize);
    m_progress->setWordWrap(false);
    m_question = bigLabel(page, QStringLiteral("Question"), QuestionPixelSize);
    top->addWidget(m_progress);
    top->addWidget(m_question, 1);
    // The question read aloud on request; with 「こえで よむ」 on, each
    // question and each answer's right time are read without asking.
    m_listen = bigButton(page, QStringLiteral("きく"), QStringLiteral("ListenButton"));
    m_listen->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_listen->setAccessibleName(QStringLiteral("もんだいを きく"));
    connect(m_listen, &QPushButton::clicked, this, [this] { say(spokenQuestion()); });
    m_speakAloud = new QCheckBox(QStringLiteral("こえで よむ"), page);
    m_speakAloud->setObjectName(QStringLiteral("SpeakAloud"));
    m_speakAloud->setAccessibleName(m_speakAloud->text());
    m_speakAloud->setFont(sizedFont(TextPixelSize));
    m_speakAloud->setMinimumHeight(TargetSide);
    m_speakAloud->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 32px; height: 32px; }"));
    const SpeechAvailability speech = speechAvailability();
    for (QWidget *w : {static_cast<QWidget *>(m_listen), static_cast<QWidget *>(m_speakAloud)}) {
        w->setEnabled(speech.available);
        w->setToolTip(speech.toolTip);
    }
    top->addWidget(m_listen);
    top->addWidget(m_speakAloud);
    layout->addLayout(top);

    auto *middle = new QHBoxLayout;
    auto *host = new ClockHost(page);
    m_clockHost = host;
    m_clock = new TWClock(host);
    m_clock->setObjectName(QStringLiteral("PracticeClock"));
    applyStoredClockValues(*m_clock);
    m_clock->setColor(WindowColor);
    m_clock->setFocusPolicy(Qt::StrongFocus);
    host->setClock(m_clock);
    m_hands = new HandControl(*m_clock);
    middle->addWidget(host, 3);

    m_answerPanel = new QWidget(page);
    m_answerPanel->setObjectName(QStringLiteral("AnswerPanel"));
    auto *panel = new QVBoxLayout(m_answerPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    m_hint = bigLabel(m_answerPanel, QStringLiteral("Hint"), TextPixelSize);
    panel->addWidget(m_hint);
    middle->addWidget(m_answerPanel, 2);
    layout->addLayout(middle, 1);

    m_feedbackBox = new QWidget(page);
    m_feedbackBox->setObjectName(QStringLiteral("FeedbackBox"));
    auto *feedback = new QVBoxLayout(m_feedbackBox);
    m_feedback = bigLabel(m_feedbackBox, QStringLiteral("Feedback"), TextPixelSize);
    m_rightTime = bigLabel(m_feedbackBox, QStringLiteral("RightTime"), TextPixelSize);
    feedback->addWidget(m_feedback);
    feedback->addWidget(m_rightTime);
    // Room for the message and the right time even while empty, so that
    // nothing a child is about to touch moves when feedback comes.
    const QMargins margins = feedback->contentsMargins();
    m_feedbackBox->setMinimumHeight(2 * QFontMetrics(m_feedback->font()).lineSpacing() + feedback->spacing()
                                    + margins.top() + margins.bottom());
    layout->addWidget(m_feedbackBox);

    auto *buttons = new QHBoxLayout;
    m_check = bigButton(page, QStringLiteral("こたえあわせ"), QStringLiteral("CheckButton"));
    m_next = bigButton(page, QStringLiteral("つぎへ"), QStringLiteral("NextButton"));
    m_check->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_next->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_check->setMinimumWidth(4 * TargetSide);
    m_next->setMinimumWidth(4 * TargetSide);
    connect(m_check, &QPushButton::clicked, this, &PracticeWindow::checkAnswer);
    connect(m_next, &QPushButton::clicked, this, &PracticeWindow::nextQuestion);
    buttons->addStretch();
    buttons->addWidget(m_check);
    buttons->addWidget(m_next);
    buttons->addStretch();
    layout->addLayout(buttons);
}

void PracticeWindow::buildSummaryPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    m_summaryTitle = bigLabel(page, QStringLiteral("SummaryTitle"), QuestionPixelSize);
    m_stars = bigLabel(page, QStringLiteral("Stars"), 2 * TextPixelSize);
    QPalette gold = m_stars->palette();
    gold.setColor(QPalette::WindowText, QColor::fromRgb(StarColour));
    m_stars->setPalette(gold);
    m_score = bigLabel(page, QStringLiteral("Score"), QuestionPixelSize);
    m_mistakes = bigLabel(page, QStringLiteral("MistakeSummary"), TextPixelSize);
    m_mistakes->setTextFormat(Qt::PlainText);
    // What the next round asks, for the teacher to change: the same unit
    // and kind as the round just played unless chosen otherwise.
    auto *choices = new QHBoxLayout;
    m_unitChoice = new QComboBox(page);
    m_unitChoice->setObjectName(QStringLiteral("UnitChoice"));
    m_unitChoice->setAccessibleName(QStringLiteral("たんげん"));
    for (Unit unit : AllUnits)
        m_unitChoice->addItem(unitInfo(unit).caption);
    m_modeChoice = new QComboBox(page);
    m_modeChoice->setObjectName(QStringLiteral("ModeChoice"));
    m_modeChoice->setAccessibleName(QStringLiteral("もんだいの しゅるい"));
    m_modeChoice->addItems({QStringLiteral("よみとり"), QStringLiteral("あわせる"), QStringLiteral("まぜる"),
                            QStringLiteral("じかん（なんぷん たった）")});
    for (QComboBox *box : {m_unitChoice, m_modeChoice}) {
        box->setFont(sizedFont(TextPixelSize));
        box->setMinimumHeight(TargetSide);
        choices->addWidget(box);
    }
    m_fadingChoice = new QCheckBox(QStringLiteral("ヒントを だんだん へらす"), page);
    m_fadingChoice->setObjectName(QStringLiteral("FadingChoice"));
    m_fadingChoice->setAccessibleName(m_fadingChoice->text());
    m_fadingChoice->setFont(sizedFont(TextPixelSize));
    m_fadingChoice->setMinimumHeight(TargetSide);
    m_fadingChoice->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 32px; height: 32px; }"));
    m_again = bigButton(page, QStringLiteral("もういちど"), QStringLiteral("AgainButton"));
    m_again->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_again->setMinimumWidth(4 * TargetSide);
    connect(m_again, &QPushButton::clicked, this, &PracticeWindow::playAgain);
    layout->addStretch();
    layout->addWidget(m_summaryTitle);
    layout->addWidget(m_stars);
    layout->addWidget(m_score);
    layout->addWidget(m_mistakes);
    layout->addStretch();
    choices->addWidget(m_again);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addLayout(choices);
    row->addStretch();
    layout->addWidget(m_fadingChoice, 0, Qt::AlignHCenter);
    layout->addLayout(row);
}

void PracticeWindow::startRound(const RoundOptions &options)
{
    RoundOptions prepared = options;
    if (m_prepare)
        m_prepare(prepared);
    m_round = practice::PracticeRound(prepared);
    clearAnswerControls();
    m_controls = controlsFor(m_round.question());
    buildAnswerControls();
    m_pages->setCurrentIndex(0);
    showQuestion();
}

void PracticeWindow::clearAnswerControls()
{
    delete m_answerControls;
    m_answerControls = nullptr;
    m_fields.clear();
    m_activeField = 0;
}

PracticeWindow::Controls PracticeWindow::controlsFor(const Question &q) const
{
    if (q.kind == QuestionKind::HowLong)
        return Controls::Amount;
    return asksAboutSpan(q.kind) ? Controls::FiveTime : Controls::UnitTime;
}

// The boxes the answer is typed into, then the buttons: hours 1..12 for
// every unit; minutes by fives for units on a five-minute grid, 「ちょうど」
// and 「はん」 on the half-hour grid, a digit pad where any minute is asked.
// An amount of time takes hours 0..2 and minutes by fives.
void PracticeWindow::buildAnswerControls()
{
    const UnitInfo &info = m_round.unit();
    const bool amount = m_controls == Controls::Amount;
    const bool unitGrid = m_controls == Controls::UnitTime;
    const int every = unitGrid ? stepSeconds(info.step) : SpanStepMinutes * 60;
    const bool sayHalf = unitGrid && info.sayHalf;
    m_answerControls = new QWidget(m_answerPanel);
    m_answerControls->setObjectName(QStringLiteral("AnswerControls"));
    auto *layout = new QVBoxLayout(m_answerControls);
    layout->setContentsMargins(0, 0, 0, 0);

    const int fieldCount = unitGrid && info.withSeconds ? 3 : every < 3600 ? 2 : 1;
    auto *boxes = new QHBoxLayout;
    for (int i = 0; i < fieldCount; ++i) {
        Field field;
        field.counter = amount && i == 0 ? hoursCounter(info) : counterText(info, i);
        field.maximum = i == 0 ? (amount ? MostAmountHours : 12) : 59;
        field.box = bigButton(m_answerControls, QString(), QStringLiteral("AnswerBox%1").arg(i));
        field.box->setCheckable(true);
        field.box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(field.box, &QPushButton::clicked, this, [this, i] { activateField(i); });
        boxes->addWidget(field.box);
        m_fields.push_back(field);
    }
    layout->addLayout(boxes);

    const QString hourCounter = m_fields.front().counter;
    auto *hours = new QGridLayout;
    const int firstHour = amount ? 0 : 1;
    const int lastHour = amount ? MostAmountHours : 12;
    for (int h = firstHour; h <= lastHour; ++h) {
        QPushButton *b = bigButton(m_answerControls, QString::number(h),
                                   (amount ? QStringLiteral("HoursButton%1") : QStringLiteral("HourButton%1")).arg(h),
                                   QString::number(h) + hourCounter);
        connect(b, &QPushButton::clicked, this, [this, h] {
            setField(0, h);
            activateField(std::min(1, int(m_fields.size()) - 1));
        });
        hours->addWidget(b, (h - firstHour) / 4, (h - firstHour) % 4);
    }
    layout->addLayout(hours);

    if (every == 1800 || every == 300) {
        auto *minutes = new QGridLayout;
        const int step = every / 60;
        for (int m = 0, n = 0; m < 60; m += step, ++n) {
            QString text = QString::number(m);
            QString spoken = kanaMinutes(m);
            if (sayHalf) {
                text = m == 0 ? QStringLiteral("ちょうど") : QStringLiteral("はん");
                spoken = text;
            }
            QPushButton *b = bigButton(m_answerControls, text, QStringLiteral("MinuteButton%1").arg(m), spoken);
            connect(b, &QPushButton::clicked, this, [this, m] { setField(1, m); });
            minutes->addWidget(b, n / 4, n % 4);
        }
        layout->addLayout(minutes);
    } else if (fieldCount > 1) {
        // 1 2 3 / 4 5 6 / 7 8 9 / けす 0
        auto *pad = new QGridLayout;
        for (int d = 0; d <= 9; ++d) {
            QPushButton *b = bigButton(m_answerControls, QString::number(d), QStringLiteral("DigitButton%1").arg(d));
            connect(b, &QPushButton::clicked, this, [this, d] { typeDigit(d); });
            if (d == 0)
                pad->addWidget(b, 3, 1);
            else
                pad->addWidget(b, (d - 1) / 3, (d - 1) % 3);
        }
        QPushButton *erase = bigButton(m_answerControls, QStringLiteral("けす"), QStringLiteral("EraseButton"));
        connect(erase, &QPushButton::clicked, this, &PracticeWindow::eraseDigit);
        pad->addWidget(erase, 3, 0);
        layout->addLayout(pad);
    }
    static_cast<QVBoxLayout *>(m_answerPanel->layout())->addWidget(m_answerControls, 1);
    // Tab goes through the boxes and buttons as they stand, then to
    // 「こたえあわせ」 (made before them, and so first otherwise).
    QWidget *previous = m_clock;
    for (QPushButton *b : m_answerControls->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly)) {
        QWidget::setTabOrder(previous, b);
        previous = b;
    }
    QWidget::setTabOrder(previous, m_check);
    QWidget::setTabOrder(m_check, m_next);
    updateFields();
}

void PracticeWindow::showQuestion()
{
    const Question &q = m_round.question();
    if (const Controls controls = controlsFor(q); controls != m_controls) {
        clearAnswerControls();
        m_controls = controls;
        buildAnswerControls();
    }
    m_questionAids = m_round.aids();
    m_clock->edit([&](FaceModel &face) { applyAids(face, m_questionAids); });
    m_band.reset();
    m_clock->setOverBoard({});
    if (q.kind == QuestionKind::HowLong) {
        // The start on hand set 2, the end on hand set 1; no band yet.
        m_clock->setTime2Hour(q.start.normalized().hour);
        m_clock->setTime2Minute(q.start.minute);
        m_clock->setTime2Second(q.start.second);
        m_clock->setTypeHands2Show(h2sShow);
        setClockTime(q.time);
    } else {
        setClockTime(q.start);
    }

    m_progress->setText(QStringLiteral("%1 / %2").arg(m_round.index() + 1).arg(m_round.size()));
    m_progress->setAccessibleName(
        QStringLiteral("%1もんめ（ぜんぶで %2もん）").arg(m_round.index() + 1).arg(m_round.size()));
    m_question->setText(q.text);
    m_question->setAccessibleName(q.text);

    const bool read = !answeredWithHands(q.kind);
    for (Field &f : m_fields) {
        f.value = -1;
        f.typed.clear();
    }
    m_activeField = 0;
    if (m_controls == Controls::Amount) {
        // Most amounts are under an hour: the hours start at 0 and the
        // digits typed go to the minutes.
        m_fields.front().value = 0;
        m_activeField = 1;
    }
    updateFields();
    m_answerControls->setVisible(read);
    m_hint->setText(questionHint(q));
    m_hint->setVisible(!m_hint->text().isEmpty());
    m_hint->setAccessibleName(m_hint->text());
    // Only a set question lets the hands be turned.
    m_clock->setAttribute(Qt::WA_TransparentForMouseEvents, read);

    setFeedback(QString(), QString(), true);
    setStage(Stage::Asking);
    m_asked.start();
    if (m_speakAloud->isChecked())
        say(spokenQuestion());
    if (read && !m_fields.empty())
        m_answerControls
            ->findChild<QPushButton *>(m_controls == Controls::Amount ? QStringLiteral("HoursButton0")
                                                                      : QStringLiteral("HourButton1"))
            ->setFocus();
    else
        m_clock->setFocus();
}

void PracticeWindow::setStage(Stage stage)
{
    m_stage = stage;
    m_check->setVisible(stage == Stage::Asking);
    m_next->setVisible(stage == Stage::Feedback);
    if (stage == Stage::Feedback)
        m_next->setText(m_round.finished() ? QStringLiteral("おわりへ") : QStringLiteral("つぎへ"));
    m_next->setAccessibleName(m_next->text());
    if (m_answerControls)
        m_answerControls->setEnabled(stage == Stage::Asking);
}

void PracticeWindow::setFeedback(const QString &message, const QString &rightTime, bool right)
{
    m_feedback->setText(message);
    m_feedback->setAccessibleName(message);
    m_rightTime->setText(rightTime);
    m_rightTime->setAccessibleName(rightTime);
    m_rightTime->setVisible(!rightTime.isEmpty());
    setBackground(m_feedbackBox, message.isEmpty() ? 0xffffffff : right ? RightBackground : MistakeBackground);
}

void PracticeWindow::setClockTime(const DialTime &t)
{
    const DialTime n = t.normalized();
    m_clock->setTime1Hour(n.hour);
    m_clock->setTime1Minute(n.minute);
    m_clock->setTime1Second(n.second);
}

void PracticeWindow::showSpan(const Question &q)
{
    const DialTime earlier = q.kind == QuestionKind::Before ? q.time : q.start;
    const DialTime later = q.kind == QuestionKind::Before ? q.start : q.time;
    m_clock->setTime2Hour(earlier.normalized().hour);
    m_clock->setTime2Minute(earlier.minute);
    m_clock->setTime2Second(earlier.second);
    m_clock->setTypeHands2Show(h2sShow);
    setClockTime(later);
    const Interval band(DayTime::fromSeconds(earlier.secondsOfTurn()), qint64(q.minutes) * 60);
    m_band = band;
    m_clock->setOverBoard([band](Canvas &canvas, const FaceGeometry &g) { paintElapsed(canvas, g, band); });
    m_clock->update();
}

DialTime PracticeWindow::clockTime() const
{
    return m_clock->time(HandSet::One).normalized();
}

std::optional<DialTime> PracticeWindow::typedAnswer() const
{
    DialTime t{12, 0, 0};
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].value < 0)
            return std::nullopt;
        (i == 0 ? t.hour : i == 1 ? t.minute : t.second) = m_fields[i].value;
    }
    return t.normalized();
}

std::optional<int> PracticeWindow::typedAmount() const
{
    if (m_controls != Controls::Amount || m_fields.size() != 2 || m_fields[0].value < 0 || m_fields[1].value < 0)
        return std::nullopt;
    return m_fields[0].value * 60 + m_fields[1].value;
}

void PracticeWindow::checkAnswer()
{
    if (m_stage != Stage::Asking || m_round.finished())
        return;
    const Question q = m_round.question();
    const std::optional<DialTime> typed = typedAnswer();
    const std::optional<int> amount = typedAmount();
    if (!answeredWithHands(q.kind) && !(m_controls == Controls::Amount ? amount.has_value() : typed.has_value())) {
        // Not an answer yet: say what is missing, record nothing.
        const QString missing = m_controls == Controls::Amount ? QStringLiteral("なんぷんか えらんでね")
            : m_fields.size() == 1                             ? QStringLiteral("なんじか えらんでね")
                                                               : QStringLiteral("すうじを ぜんぶ いれてね");
        m_hint->setText(missing);
        m_hint->setAccessibleName(missing);
        m_hint->show();
        return;
    }
    const std::optional<Outcome> outcome = q.kind == QuestionKind::HowLong ? m_round.answerAmount(*amount)
        : answeredWithHands(q.kind)                                        ? m_round.answer(clockTime())
                                                                           : m_round.answer(*typed);
    if (!outcome)
        return;
    Q_EMIT answerChecked(m_round.records().back(), double(m_asked.elapsed()) / 1000.0);
    // The question's own hint again, in place of any word about what was missing.
    m_hint->setText(questionHint(q));
    m_hint->setAccessibleName(m_hint->text());
    m_hint->setVisible(!m_hint->text().isEmpty());
    if (asksAboutSpan(q.kind)) {
        // Right or wrong, the face shows the way from the earlier time to
        // the later one and the words say it whole.
        if (!outcome->right)
            m_clock->edit([&](FaceModel &face) { applyAids(face, m_questionAids | outcome->pointsAt); });
        showSpan(q);
        setFeedback(outcome->message, QStringLiteral("%1（%2）").arg(q.span.written, q.words.reading), outcome->right);
    } else if (outcome->right) {
        setFeedback(outcome->message, QString(), true);
    } else {
        // The right time on the face, with the aid that shows how to read
        // it lit on top of the question's own; showQuestion() takes it back.
        m_clock->edit([&](FaceModel &face) { applyAids(face, m_questionAids | outcome->pointsAt); });
        setClockTime(outcome->rightTime);
        setFeedback(outcome->message,
                    QStringLiteral("こたえは %1（%2）").arg(outcome->rightWords.written, outcome->rightWords.reading),
                    false);
    }
    m_clock->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setStage(Stage::Feedback);
    m_next->setFocus();
    if (m_speakAloud->isChecked())
        say(asksAboutSpan(q.kind) ? q.span.reading : outcome->rightWords.reading);
}

QString PracticeWindow::spokenQuestion() const
{
    return m_round.question().spoken;
}

void PracticeWindow::say(const QString &kana)
{
    if (!m_speaker)
        m_speaker = new Speaker(this);
    if (m_speaker->isAvailable())
        m_speaker->say(kana);
}

void PracticeWindow::nextQuestion()
{
    if (m_stage != Stage::Feedback)
        return;
    if (m_round.finished())
        showSummary();
    else
        showQuestion();
}

void PracticeWindow::showSummary()
{
    const Summary s = m_round.summary();
    m_stage = Stage::Summary;
    m_summaryTitle->setText(QStringLiteral("おしまい！ よく がんばったね"));
    m_summaryTitle->setAccessibleName(m_summaryTitle->text());
    m_stars->setText(QString(s.right, QChar(0x2605)) + QString(s.questions - s.right, QChar(0x2606)));
    m_stars->setAccessibleName(QStringLiteral("ほし %1こ").arg(s.right));
    const QString score = s.right == s.questions && s.questions > 0
        ? QStringLiteral("はなまる！ %1もん ぜんぶ せいかい").arg(s.questions)
        : QStringLiteral("%1もん ちゅう %2もん せいかい").arg(s.questions).arg(s.right);
    m_score->setText(score);
    m_score->setAccessibleName(score);
    QStringList lines;
    for (const MistakeCount &m : s.mistakes)
        lines << QStringLiteral("%1：%2かい").arg(QString::fromUtf16(mistakeRow(m.kind).caption)).arg(m.count);
    m_mistakes->setText(lines.join(QLatin1Char('\n')));
    m_mistakes->setAccessibleName(lines.isEmpty() ? QStringLiteral("まちがい なし") : lines.join(QStringLiteral("、")));
    m_mistakes->setVisible(!lines.isEmpty());
    const auto unitAt = std::find(AllUnits.begin(), AllUnits.end(), m_round.options().unit);
    m_unitChoice->setCurrentIndex(int(unitAt - AllUnits.begin()));
    m_modeChoice->setCurrentIndex(int(m_round.options().mode));
    m_fadingChoice->setChecked(m_round.options().fading);
    m_pages->setCurrentIndex(1);
    m_again->setFocus();
}

void PracticeWindow::playAgain()
{
    RoundOptions options = m_round.options();
    options.seed += 1;
    if (m_stage == Stage::Summary) {
        options.unit = AllUnits[std::size_t(std::clamp(m_unitChoice->currentIndex(), 0, int(AllUnits.size()) - 1))];
        options.mode = AllModes[std::size_t(std::clamp(m_modeChoice->currentIndex(), 0, int(AllModes.size()) - 1))];
        options.fading = m_fadingChoice->isChecked();
    }
    startRound(options);
}

// ---- typing the answer -------------------------------------------------------

void PracticeWindow::activateField(int index)
{
    if (index < 0 || index >= int(m_fields.size()))
        return;
    m_activeField = index;
    m_fields[std::size_t(index)].typed.clear();
    updateFields();
}

void PracticeWindow::setField(int index, int value)
{
    if (index < 0 || index >= int(m_fields.size()))
        return;
    Field &f = m_fields[std::size_t(index)];
    f.value = value;
    f.typed.clear();
    updateFields();
}

// Digits fill the active box; once no further digit could fit (two digits,
// or a first digit whose tens would pass the box's largest), the next box
// takes the digits that follow. A digit that would pass it starts afresh.
void PracticeWindow::typeDigit(int digit)
{
    if (m_stage != Stage::Asking || m_fields.empty() || answeredWithHands(m_round.question().kind))
        return;
    Field &f = m_fields[std::size_t(m_activeField)];
    QString typed = f.typed + QString::number(digit);
    if (typed.toInt() > f.maximum)
        typed = QString::number(digit);
    if (typed.toInt() > f.maximum) {
        // A digit no box of this size takes (3 hours of an amount): it
        // belongs to the next box.
        if (m_activeField + 1 < int(m_fields.size())) {
            activateField(m_activeField + 1);
            typeDigit(digit);
        }
        return;
    }
    f.typed = typed;
    f.value = typed.toInt();
    const bool full = typed.size() >= 2 || f.value * 10 > f.maximum;
    if (full && m_activeField + 1 < int(m_fields.size())) {
        ++m_activeField;
        m_fields[std::size_t(m_activeField)].typed.clear();
    } else if (full) {
        f.typed.clear(); // the next digit starts the last box afresh
    }
    updateFields();
}

void PracticeWindow::eraseDigit()
{
    if (m_stage != Stage::Asking || m_fields.empty())
        return;
    Field *f = &m_fields[std::size_t(m_activeField)];
    if (f->typed.isEmpty() && f->value < 0 && m_activeField > 0) {
        --m_activeField;
        f = &m_fields[std::size_t(m_activeField)];
    }
    if (!f->typed.isEmpty())
        f->typed.chop(1);
    f->value = f->typed.isEmpty() ? -1 : f->typed.toInt();
    updateFields();
}

void PracticeWindow::updateFields()
{
    const UnitInfo &info = m_round.unit();
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Field &f = m_fields[i];
        QString text;
        if (f.value < 0)
            text = QStringLiteral("？") + f.counter;
        else if (i == 1 && info.sayHalf && m_controls == Controls::UnitTime && (f.value == 0 || f.value == 30))
            text = f.value == 0 ? QStringLiteral("ちょうど") : QStringLiteral("はん");
        else if (i == 1 && info.hiraganaOnly)
            text = kanaMinutes(f.value); // 40ぷん, 5ふん
        else
            text = QString::number(f.value) + f.counter;
        f.box->setText(text);
        f.box->setChecked(int(i) == m_activeField && m_fields.size() > 1);
        f.box->setAccessibleName(f.value < 0 ? QStringLiteral("%1： まだ").arg(f.counter) : text);
    }
}

void PracticeWindow::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_stage == Stage::Asking)
            checkAnswer();
        else if (m_stage == Stage::Feedback)
            nextQuestion();
        else
            playAgain();
        return;
    }
    if (m_stage == Stage::Asking && answeredWithHands(m_round.question().kind)) {
        if (m_hands->keyPress(*event))
            return;
    }
    if (m_stage == Stage::Asking && !answeredWithHands(m_round.question().kind) && mods == Qt::NoModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            typeDigit(key - Qt::Key_0);
            return;
        }
        if (key == Qt::Key_Backspace) {
            eraseDigit();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace pv
