// SPDX-License-Identifier: GPL-3.0-or-later
#include "practicewindow.h"

#include "clockaids.h"
#include "elapsedband.h"
#include "handcontrol.h"
#include "printing.h"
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
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSettings>
#include <QStackedWidget>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

namespace pv {

// Japanese text may be broken between almost any two characters, so a label would split words. A
// joiner goes between neighbours that are not spaces, which leaves the spaces as the places to
// break. Callers give the plain text as the accessible name, so that the joiners stay out of it.
QString wrapOnlyBetweenWords(const QString &text)
{
    // U+2060 WORD JOINER: no line break on either side of it.
    QString out;
    // At most one joiner follows each character, so twice the length is enough.
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text[i];
        // Nothing is put after a high surrogate, because a joiner there would tear apart the two
        // halves of one character; it goes after the low half instead.
        const bool inWord = !text[i].isSpace() && i + 1 < text.size() && !text[i + 1].isSpace()
            && !text[i].isHighSurrogate() && text[i] != QLatin1Char('\n') && text[i + 1] != QLatin1Char('\n');
        if (inWord)
            out += QChar(0x2060);
    }
    return out;
}

namespace practice {

// Returns nothing in two cases that the caller tells apart by `error`: it is empty when practice
// was not asked for, and holds a message when the arguments are wrong. The list is expected
// without the program's name, which would be reported as an unknown argument.
std::optional<PracticeRequest> parsePracticeArguments(const QStringList &arguments, QString *error)
{
    error->clear();
    // Looks for the bare word, so "--practice=read" does not ask for practice by itself; next to a
    // bare "--practice" it is reported as unknown.
    if (!arguments.contains(QStringLiteral("--practice")))
        return std::nullopt;

    PracticeRequest request;
    bool practice = false;
    bool unitGiven = false;
    // `i` also moves inside the loop, when an option takes the word after it.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // "--unit five" and "--unit=five" alike.
        QString name = arg;
        std::optional<QString> value;
        // Splits at the first equals sign and keeps later ones in the value. "--unit=" carries an
        // empty value and does not reach for the next argument.
        if (arg.startsWith(QStringLiteral("--")) && arg.contains(QLatin1Char('='))) {
            name = arg.section(QLatin1Char('='), 0, 0);
            value = arg.section(QLatin1Char('='), 1);
        }
        // Takes the following word whatever it looks like, so "--unit --seed" tries "--seed" as
        // the unit. On failure the message is already set and the caller has only to return.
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
                // A word that does not begin with a dash is taken as the kind here, so a stray
                // word is reported as an unknown kind and not as an unknown argument.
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
            // Both failures share this branch, and the repeat is named first: a second --unit says
            // "given twice" even when its value is unknown as well.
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
            // The number is read as 64 bits so that 4294967296 is seen as too large here and not
            // wrapped to 0 by the cast to quint32 below.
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

// Sizes are in pixels, like the heights and picture sides they have to fit, and so do not follow
// the screen's points per inch.
QFont sizedFont(int pixels)
{
    QFont font = windowFont();
    font.setPixelSize(pixels);
    return font;
}

// Sets a smallest side in both directions and lets the button grow; callers that want a fixed
// height change the size policy afterwards. A button without text, such as a picture or an answer
// field, gets its accessible name later, when it is filled.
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

// A child widget shows its parent's background unless autoFillBackground is on, so the colour
// alone would change nothing. Starting from the widget's own palette keeps its other colours.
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
    // Keeps a pointer only; the clock is placed at the next resize, not here.
    void setClock(TWClock *clock) { m_clock = clock; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // A resize can arrive before setClock() has been called.
        if (!m_clock)
            return;
        // The shorter side decides: in a room of 500 by 400 the clock is 400 square and starts at
        // x = 50, y = 0.
        const int side = std::min(width(), height());
        m_clock->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
    }

private:
    TWClock *m_clock = nullptr;
};

// `field` is 0 for hours, 1 for minutes and 2 for seconds, the order of the entry's fields; it is
// not checked, so it must stay in that range.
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

// What the feedback box says while a question is asked.
QString questionHint(const Question &q)
{
    // Every kind is listed without a default, so that a compiler can warn when a new kind has no
    // hint decided for it.
    switch (q.kind) {
    case QuestionKind::Set: return QStringLiteral("はりを うごかして あわせてね");
    case QuestionKind::HowLong: return QStringLiteral("なかが しろい はりが はじめ、くろと あかの はりが おわり");
    case QuestionKind::Read:
    case QuestionKind::After:
    case QuestionKind::Before: break;
    }
    return {};
}

// Takes out both the ordinary space and the full-width one (U+3000).
QString withoutSpaces(QString text)
{
    text.remove(QLatin1Char(' '));
    text.remove(QChar(0x3000));
    return text;
}

// The kind chosen last on the start page, and whether the aids faded,
// kept between runs in a file of their own.
std::unique_ptr<QSettings> keptChoice()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Parvolen"),
                                       QStringLiteral("practice"));
}

} // namespace

PracticeWindow::PracticeWindow(const RoundOptions &options, QWidget *parent, Opening opening)
    : QWidget(parent)
    , m_round(options)
{
    // Makes it a window of its own even when it is given a parent, which would otherwise hold it
    // inside.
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
    m_pages->setObjectName(QStringLiteral("Pages"));
    root->addWidget(m_pages);
    m_startPage = new QWidget(m_pages);
    m_startPage->setObjectName(QStringLiteral("StartPage"));
    m_questionPage = new QWidget(m_pages);
    m_questionPage->setObjectName(QStringLiteral("QuestionPage"));
    m_summaryPage = new QWidget(m_pages);
    m_summaryPage->setObjectName(QStringLiteral("SummaryPage"));
    m_pages->addWidget(m_startPage);
    m_pages->addWidget(m_questionPage);
    m_pages->addWidget(m_summaryPage);
    // The pages are built once and filled again for each question or summary. They are complete
    // before a page is shown below, since showStartPage() and startRound() use their widgets
    // directly.
    buildStartPage(m_startPage);
    buildQuestionPage(m_questionPage);
    buildSummaryPage(m_summaryPage);

    // Draws faces for the pictures to choose from and for the summary;
    // never shown itself.
    m_pictureClock = new TWClock(this);
    m_pictureClock->setObjectName(QStringLiteral("PictureClock"));
    applyStoredClockValues(*m_pictureClock);
    m_pictureClock->setColor(WindowColor);
    // Hidden explicitly, because a child is otherwise shown together with its window.
    m_pictureClock->hide();

    // Ctrl+W closes practice, from the keyboard alone.
    auto *close = new QAction(this);
    close->setObjectName(QStringLiteral("ActionClose"));
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    if (opening == Opening::StartPage)
        showStartPage(options);
    else
        startRound(options);
}

// The two boxes carry no data besides their text: the position of an entry is its meaning, and
// startChosen() looks it up in AllUnits and AllModes.
void PracticeWindow::buildStartPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    QLabel *title = bigLabel(page, QStringLiteral("StartTitle"), QuestionPixelSize);
    title->setText(wrapOnlyBetweenWords(QStringLiteral("なにを れんしゅう する？")));
    title->setAccessibleName(QStringLiteral("なにを れんしゅう する？"));
    m_unitChoice = new QComboBox(page);
    m_unitChoice->setObjectName(QStringLiteral("UnitChoice"));
    m_unitChoice->setAccessibleName(QStringLiteral("たんげん"));
    for (Unit unit : AllUnits)
        m_unitChoice->addItem(unitInfo(unit).caption);
    m_modeChoice = new QComboBox(page);
    m_modeChoice->setObjectName(QStringLiteral("ModeChoice"));
    m_modeChoice->setAccessibleName(QStringLiteral("もんだいの しゅるい"));
    // Must keep the order of AllModes, from which startChosen() reads the choice, and of the Mode
    // values, by which showStartPage() and printSummary() pick an entry.
    m_modeChoice->addItems(
        {QStringLiteral("よみとり"), QStringLiteral("あわせる"), QStringLiteral("まぜる"), QStringLiteral("じかん")});
    m_fadingChoice = new QCheckBox(QStringLiteral("ヒントを だんだん へらす"), page);
    m_fadingChoice->setObjectName(QStringLiteral("FadingChoice"));
    m_fadingChoice->setAccessibleName(m_fadingChoice->text());
    m_fadingChoice->setFont(sizedFont(TextPixelSize));
    m_fadingChoice->setMinimumHeight(TargetSide);
    m_fadingChoice->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 32px; height: 32px; }"));
    m_start = bigButton(page, QStringLiteral("はじめる"), QStringLiteral("StartButton"));
    m_start->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_start->setMinimumWidth(4 * TargetSide);
    connect(m_start, &QPushButton::clicked, this, &PracticeWindow::startChosen);

    auto *form = new QGridLayout;
    const auto addRow = [&](int row, const QString &text, QWidget *field) {
        QLabel *label = bigLabel(page, QString(), TextPixelSize);
        label->setText(text);
        // Ties the words to their box, so that assistive tools can tell what the box is for.
        label->setBuddy(field);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addWidget(label, row, 0);
        form->addWidget(field, row, 1);
    };
    for (QComboBox *box : {m_unitChoice, m_modeChoice}) {
        box->setFont(sizedFont(TextPixelSize));
        box->setMinimumHeight(TargetSide);
    }
    addRow(0, QStringLiteral("たんげん"), m_unitChoice);
    addRow(1, QStringLiteral("しゅるい"), m_modeChoice);
    form->addWidget(m_fadingChoice, 2, 1);
    layout->addStretch();
    layout->addWidget(title);
    auto *center = new QHBoxLayout;
    center->addStretch();
    center->addLayout(form);
    center->addStretch();
    layout->addLayout(center);
    layout->addWidget(m_start, 0, Qt::AlignHCenter);
    layout->addStretch();
    // Given explicitly so that Tab follows the order on the page, whatever order the widgets were
    // made in.
    QWidget::setTabOrder(m_unitChoice, m_modeChoice);
    QWidget::setTabOrder(m_modeChoice, m_fadingChoice);
    QWidget::setTabOrder(m_fadingChoice, m_start);
}

void PracticeWindow::buildQuestionPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);

    auto *top = new QHBoxLayout;
    m_progress = bigLabel(page, QStringLiteral("Progress"), TextPixelSize);
    m_progress->setWordWrap(false);
    m_question = bigLabel(page, QStringLiteral("Question"), QuestionPixelSize);
    // Two lines kept for the question, so that a long one moves nothing.
    m_question->setFixedHeight(2 * QFontMetrics(m_question->font()).lineSpacing() + 4);
    top->addWidget(m_progress);
    top->addWidget(m_question, 1);
    // The question read aloud on request; with 「こえで よむ」 on, each
    // question and each answer's right time are read without asking.
    m_listen = bigButton(page, QStringLiteral("きく"), QStringLiteral("ListenButton"));
    m_listen->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_listen->setAccessibleName(QStringLiteral("もんだいを きく"));
    // Works whether or not reading aloud is switched on; the box beside it governs the reading
    // done without asking.
    connect(m_listen, &QPushButton::clicked, this, [this] { say(spokenQuestion()); });
    m_speakAloud = new QCheckBox(QStringLiteral("こえで よむ"), page);
    m_speakAloud->setObjectName(QStringLiteral("SpeakAloud"));
    m_speakAloud->setAccessibleName(m_speakAloud->text());
    m_speakAloud->setFont(sizedFont(TextPixelSize));
    m_speakAloud->setMinimumHeight(TargetSide);
    m_speakAloud->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 32px; height: 32px; }"));
    if (speechAvailability().available)
        m_speaker = new Speaker(this);
    // Needs both controls to exist, since it enables or disables them together and gives them the
    // reason as a tool tip.
    updateSpeechControls();
    top->addWidget(m_listen);
    top->addWidget(m_speakAloud);
    layout->addLayout(top);

    auto *middle = new QHBoxLayout;
    auto *host = new ClockHost(page);
    m_clockHost = host;
    // A child of the host and in no layout: the host alone sets its geometry.
    m_clock = new TWClock(host);
    m_clock->setObjectName(QStringLiteral("PracticeClock"));
    applyStoredClockValues(*m_clock);
    m_clock->setColor(WindowColor);
    m_clock->setFocusPolicy(Qt::StrongFocus);
    host->setClock(m_clock);
    m_hands = new HandControl(*m_clock);
    // After HandControl's own filter has let go of the hand, it settles
    // on the unit's step.
    m_clock->installEventFilter(this);
    middle->addWidget(host, 3);

    m_answerPanel = new QWidget(page);
    m_answerPanel->setObjectName(QStringLiteral("AnswerPanel"));
    auto *panel = new QVBoxLayout(m_answerPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    // Holds the three ways to answer, one visible at a time: pictures, keypad or hands.
    // choicesShown() reads the state back from the page in front, so there is no separate flag to
    // keep in step.
    m_answerModes = new QStackedWidget(m_answerPanel);
    m_answerModes->setObjectName(QStringLiteral("AnswerControls"));
    panel->addWidget(m_answerModes);

    // The pictures to choose from.
    m_choicePage = new QWidget(m_answerModes);
    m_choicePage->setObjectName(QStringLiteral("ChoicePage"));
    auto *choices = new QVBoxLayout(m_choicePage);
    choices->setContentsMargins(0, 0, 0, 0);
    // Three buttons are made once. showQuestion() puts the pictures on them and hides those that a
    // question with fewer choices leaves over.
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = bigButton(m_choicePage, QString(), QStringLiteral("ChoiceButton%1").arg(i));
        b->setIconSize(QSize(ChoicePictureSide, ChoicePictureSide));
        b->setMinimumHeight(ChoicePictureSide + 8);
        connect(b, &QPushButton::clicked, this, [this, i] { choose(i); });
        choices->addWidget(b);
        m_choiceButtons.push_back(b);
    }
    m_toKeypad = bigButton(m_choicePage, QStringLiteral("すうじで こたえる"), QStringLiteral("ToKeypadButton"));
    m_toKeypad->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_toKeypad, &QPushButton::clicked, this, [this] { showChoices(false); });
    choices->addWidget(m_toKeypad);
    m_answerModes->addWidget(m_choicePage);

    // The fields and the one keypad.
    m_keypadPage = new QWidget(m_answerModes);
    m_keypadPage->setObjectName(QStringLiteral("KeypadPage"));
    auto *keypad = new QVBoxLayout(m_keypadPage);
    keypad->setContentsMargins(0, 0, 0, 0);
    m_fieldRow = new QWidget(m_keypadPage);
    m_fieldRow->setObjectName(QStringLiteral("AnswerFields"));
    // Empty for now; buildFields() fills it and counts on finding a QHBoxLayout here.
    new QHBoxLayout(m_fieldRow);
    m_fieldRow->layout()->setContentsMargins(0, 0, 0, 0);
    keypad->addWidget(m_fieldRow);
    // 1 2 3 / 4 5 6 / 7 8 9 / けす 0 (え)
    auto *pad = new QGridLayout;
    QPushButton *erase
        = bigButton(m_keypadPage, QStringLiteral("けす"), QStringLiteral("EraseButton"), QStringLiteral("ひとつ けす"));
    connect(erase, &QPushButton::clicked, this, &PracticeWindow::eraseDigit);
    // Counts 1 to 10 so that 0 comes last: 10 % 10 is 0 and goes into the bottom row between the
    // other two buttons. The rest fall into threes; 5 lands at row 4 / 3 = 1, column 4 % 3 = 1.
    for (int d = 1; d <= 10; ++d) {
        const int digit = d % 10;
        // buildFields() finds these buttons again by object name to set the Tab order, and
        // keyPressEvent() knows the typing keys by the same prefix, so the names must change in
        // all places together.
        QPushButton *b = bigButton(m_keypadPage, QString::number(digit), QStringLiteral("DigitButton%1").arg(digit));
        connect(b, &QPushButton::clicked, this, [this, digit] { typeDigit(digit); });
        if (digit == 0) {
            pad->addWidget(erase, 3, 0);
            pad->addWidget(b, 3, 1);
        } else {
            pad->addWidget(b, (d - 1) / 3, (d - 1) % 3);
        }
    }
    m_toChoices = bigButton(m_keypadPage, QStringLiteral("え"), QStringLiteral("ToChoicesButton"),
                            QStringLiteral("えで えらぶ"));
    connect(m_toChoices, &QPushButton::clicked, this, [this] { showChoices(true); });
    pad->addWidget(m_toChoices, 3, 2);
    keypad->addLayout(pad, 1);
    m_answerModes->addWidget(m_keypadPage);

    // Set questions: the hands are the answer.
    m_handsPage = new QWidget(m_answerModes);
    m_handsPage->setObjectName(QStringLiteral("HandsPage"));
    auto *hands = new QVBoxLayout(m_handsPage);
    m_handsHint = bigLabel(m_handsPage, QStringLiteral("HandsHint"), TextPixelSize);
    hands->addWidget(m_handsHint);
    hands->addStretch();
    m_answerModes->addWidget(m_handsPage);
    middle->addWidget(m_answerPanel, 2);
    layout->addLayout(middle, 1);

    // The hint while a question is asked, the feedback once it is checked:
    // three lines kept, so that nothing a child is about to touch moves.
    m_feedbackBox = new QWidget(page);
    m_feedbackBox->setObjectName(QStringLiteral("FeedbackBox"));
    auto *feedback = new QVBoxLayout(m_feedbackBox);
    feedback->setSpacing(0);
    m_hint = bigLabel(m_feedbackBox, QStringLiteral("Hint"), TextPixelSize);
    m_feedback = bigLabel(m_feedbackBox, QStringLiteral("Feedback"), TextPixelSize);
    m_rightTime = bigLabel(m_feedbackBox, QStringLiteral("RightTime"), TextPixelSize);
    feedback->addWidget(m_hint);
    feedback->addWidget(m_feedback);
    feedback->addWidget(m_rightTime);
    const QMargins margins = feedback->contentsMargins();
    // Room for three lines at the font's full line spacing, plus the layout's margins. setHint()
    // and setFeedback() hide empty lines inside this height, and the box itself keeps its size.
    m_feedbackBox->setFixedHeight(3 * QFontMetrics(m_feedback->font()).lineSpacing() + margins.top() + margins.bottom()
                                  + 4);
    layout->addWidget(m_feedbackBox);

    auto *buttons = new QHBoxLayout;
    m_check = bigButton(page, QStringLiteral("こたえあわせ"), QStringLiteral("CheckButton"));
    m_next = bigButton(page, QStringLiteral("つぎへ"), QStringLiteral("NextButton"));
    // The two stand side by side, but setStage() shows at most one of them: the check while a
    // question is asked, the next while its feedback is up.
    for (QPushButton *b : {m_check, m_next}) {
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        b->setMinimumWidth(4 * TargetSide);
    }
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
    m_score = bigLabel(page, QStringLiteral("Score"), TextPixelSize);
    m_mistakes = bigLabel(page, QStringLiteral("MistakeSummary"), TextPixelSize);
    // The lines are joined by newlines, and plain text keeps those as line breaks without any
    // guess at markup.
    m_mistakes->setTextFormat(Qt::PlainText);
    // Every question in a row: the face, the answer given, the right one,
    // the mistake named.
    m_rowsArea = new QScrollArea(page);
    m_rowsArea->setObjectName(QStringLiteral("SummaryRows"));
    m_rowsArea->setAccessibleName(QStringLiteral("もんだいごとの こたえ"));
    // The rows take the width of the area, which makes their labels wrap; with the horizontal bar
    // off, anything wider would be out of reach.
    m_rowsArea->setWidgetResizable(true);
    m_rowsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowsArea->setFrameShape(QFrame::NoFrame);
    m_rows = new QWidget(m_rowsArea);
    new QGridLayout(m_rows);
    m_rowsArea->setWidget(m_rows);

    m_again = bigButton(page, QStringLiteral("もういちど"), QStringLiteral("AgainButton"));
    m_other = bigButton(page, QStringLiteral("ほかの れんしゅう"), QStringLiteral("OtherButton"));
    m_print = bigButton(page, QStringLiteral("いんさつ"), QStringLiteral("PrintButton"));
    m_savePdf = bigButton(page, QStringLiteral("PDF"), QStringLiteral("PdfButton"), QStringLiteral("PDFに ほぞん"));
    connect(m_again, &QPushButton::clicked, this, &PracticeWindow::playAgain);
    // The second argument leaves the kept choice aside, so the page opens on the kind just
    // practised.
    connect(m_other, &QPushButton::clicked, this, [this] { showStartPage(m_round.options(), false); });
    connect(m_print, &QPushButton::clicked, this, [this] {
        PrintRequest request;
        request.parent = this;
        request.dialogTitle = QStringLiteral("いんさつ");
        request.documentName = QStringLiteral("とけいの れんしゅう");
        // Called back by the printing code with the device to draw on; it captures the window,
        // which stays alive while printDocument() runs here.
        request.paint = [this](QPagedPaintDevice &device) {
            printSummary(device);
            return true;
        };
        const PrintOutcome outcome = printDocument(request);
        if (outcome == PrintOutcome::Failed || outcome == PrintOutcome::Unavailable)
            setHint(QStringLiteral("いんさつ できませんでした"));
    });
    connect(m_savePdf, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("PDFに ほぞん"), QStringLiteral("れんしゅう.pdf"), QStringLiteral("PDF (*.pdf)"));
        if (!path.isEmpty() && !writeSummaryPdf(path))
            setHint(QStringLiteral("ほぞん できませんでした"));
    });
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : {m_again, m_other, m_print, m_savePdf}) {
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        row->addWidget(b);
    }
    row->addStretch();
    layout->addWidget(m_summaryTitle);
    layout->addWidget(m_stars);
    layout->addWidget(m_score);
    layout->addWidget(m_mistakes);
    layout->addWidget(m_rowsArea, 1);
    layout->addLayout(row);
}

// The unit comes from `options` in every case. With `keptKind` the kind and the fading are
// replaced by what startChosen() stored last, where something usable is stored.
void PracticeWindow::showStartPage(const RoundOptions &options, bool keptKind)
{
    const auto unitAt = std::find(AllUnits.begin(), AllUnits.end(), options.unit);
    m_unitChoice->setCurrentIndex(int(unitAt - AllUnits.begin()));
    Mode mode = options.mode;
    bool fading = options.fading;
    if (keptKind) {
        const std::unique_ptr<QSettings> kept = keptChoice();
        // A missing or unknown id gives no mode, and the one from `options` stays.
        if (const std::optional<Mode> keptMode = modeFromId(kept->value(QStringLiteral("mode")).toString()))
            mode = *keptMode;
        // Stored as a word, because an INI file gives text back. Without an entry the value from
        // `options` stays; any word other than "false" counts as on.
        if (const QVariant keptFading = kept->value(QStringLiteral("fading")); keptFading.isValid())
            fading = keptFading.toString() != QLatin1String("false");
    }
    m_modeChoice->setCurrentIndex(int(mode));
    m_fadingChoice->setChecked(fading);
    // Set directly and not through setStage(), whose work is on the question page's controls.
    m_stage = Stage::Choosing;
    m_pages->setCurrentWidget(m_startPage);
    m_unitChoice->setFocus();
}

void PracticeWindow::startChosen()
{
    // Ignores a second press or Enter that arrives once a round has begun.
    if (m_stage != Stage::Choosing)
        return;
    RoundOptions options = m_round.options();
    // Moves on from the last round's seed, so that starting the same kind again does not hand the
    // round the same seed.
    options.seed += 1;
    // A box with nothing selected has index -1; the clamp turns that into the first entry and
    // keeps the lookup inside the array.
    options.unit = AllUnits[std::size_t(std::clamp(m_unitChoice->currentIndex(), 0, int(AllUnits.size()) - 1))];
    options.mode = AllModes[std::size_t(std::clamp(m_modeChoice->currentIndex(), 0, int(AllModes.size()) - 1))];
    options.fading = m_fadingChoice->isChecked();
    // The kind and the fading are kept for the next run; the unit is not.
    const std::unique_ptr<QSettings> kept = keptChoice();
    kept->setValue(QStringLiteral("mode"), modeId(options.mode));
    kept->setValue(QStringLiteral("fading"), options.fading ? QStringLiteral("true") : QStringLiteral("false"));
    startRound(options);
}

// The one way into a round, from the constructor, the start page and playAgain(). The m_prepare
// hook, when set, may change the copy of the options before the questions are made from it.
void PracticeWindow::startRound(const RoundOptions &options)
{
    RoundOptions prepared = options;
    if (m_prepare)
        m_prepare(prepared);
    m_round = practice::PracticeRound(prepared);
    // Brought to the front first, because showQuestion() ends by giving the focus to a control on
    // this page.
    m_pages->setCurrentWidget(m_questionPage);
    showQuestion();
}

// How-long questions take an amount, and questions about a time after or before take hour and
// minute whatever the unit. Elsewhere the unit decides. A set question gets a shape as well,
// although its answer comes from the hands.
EntryShape PracticeWindow::shapeFor(const Question &q) const
{
    if (q.kind == QuestionKind::HowLong)
        return EntryShape::Amount;
    if (asksAboutSpan(q.kind))
        return EntryShape::HourMinute;
    const UnitInfo &info = m_round.unit();
    return info.withSeconds       ? EntryShape::HourMinuteSecond
        : info.unit == Unit::Hour ? EntryShape::Hour
                                  : EntryShape::HourMinute;
}

// The labelled fields: 「□じ □ふん」, 「□時 □分 □秒」, 「□じかん □ふん」.
void PracticeWindow::buildFields(EntryShape shape)
{
    // The widgets are deleted themselves, as taking an item out of a layout leaves its widget
    // alive. The loop further down clears whatever items the layout still holds.
    for (Field &f : m_fields) {
        delete f.box;
        delete f.counter;
    }
    m_fields.clear();
    m_entry = AnswerEntry(shape);
    const UnitInfo &info = m_round.unit();
    auto *row = static_cast<QHBoxLayout *>(m_fieldRow->layout());
    while (QLayoutItem *item = row->takeAt(0))
        delete item;
    for (int i = 0; i < m_entry.fieldCount(); ++i) {
        Field field;
        field.box = bigButton(m_fieldRow, QString(), QStringLiteral("AnswerBox%1").arg(i));
        // Checked stands for "the next digit goes here". A click toggles it by itself, so
        // chooseField() has updateFields() set all boxes again from the entry.
        field.box->setCheckable(true);
        field.box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        field.box->setStyleSheet(
            QStringLiteral("QPushButton { border: 2px solid #909090; border-radius: 6px; background: white; }"
                           "QPushButton:checked { border: 5px solid #2f6fb5; background: #eaf2fb; }"));
        field.counter = bigLabel(m_fieldRow, QStringLiteral("AnswerCounter%1").arg(i), TextPixelSize);
        field.counter->setWordWrap(false);
        field.counter->setText(shape == EntryShape::Amount && i == 0 ? hoursCounter(info) : counterText(info, i));
        // Captures the index by value; the connection goes away with the box when the fields are
        // rebuilt.
        connect(field.box, &QPushButton::clicked, this, [this, i] { chooseField(i); });
        row->addWidget(field.box, 1);
        row->addWidget(field.counter);
        // Shown now, not when the layout next gets round to it.
        field.box->show();
        field.counter->show();
        m_fields.push_back(field);
    }
    // Tab: the pictures, or the fields and the keypad (only one of them
    // shows), then 「こたえあわせ」.
    QWidget *previous = m_clock;
    // setTabOrder() places one widget right after another, so the chain is built link by link. It
    // is done again here because new boxes would otherwise come at the end of the window's order.
    for (QPushButton *b : m_choiceButtons) {
        QWidget::setTabOrder(previous, b);
        previous = b;
    }
    QWidget::setTabOrder(previous, m_toKeypad);
    previous = m_toKeypad;
    for (const Field &f : m_fields) {
        QWidget::setTabOrder(previous, f.box);
        previous = f.box;
    }
    for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        QWidget *b = m_keypadPage->findChild<QPushButton *>(QStringLiteral("DigitButton%1").arg(d));
        QWidget::setTabOrder(previous, b);
        previous = b;
    }
    // The bottom row from left to right, which the count from 1 to 9 above does not cover.
    for (const char *name : {"EraseButton", "DigitButton0", "ToChoicesButton"}) {
        QWidget *b = m_keypadPage->findChild<QPushButton *>(QLatin1String(name));
        QWidget::setTabOrder(previous, b);
        previous = b;
    }
    QWidget::setTabOrder(previous, m_check);
    QWidget::setTabOrder(m_check, m_next);
    updateFields();
}

// Sets the whole page from m_round.question(): fields, aids, hands, words, pictures, then stage
// and focus. Everything a checked answer left behind (the lit aids, the band, the colour, the
// locked hands) is set again here, so new feedback needs its counterpart in this method.
void PracticeWindow::showQuestion()
{
    const Question &q = m_round.question();
    // The boxes are kept while the shape stays the same. The test for none at all is for the first
    // question, whose shape may equal that of the entry made by default.
    if (shapeFor(q) != m_entry.shape() || m_fields.empty())
        buildFields(shapeFor(q));
    m_entry.clear();
    updateFields();
    // Remembered for finishCheck(), which lights its helping aids on top of these, and for the
    // small pictures, which show the same aids as the big clock.
    m_questionAids = m_round.aids();
    // Comes before the hands are set: applyAids() hides hand set 2, which a how-long question
    // shows again below.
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
        m_clock->setTypeHands2Show(h2sHide);
        // The clock begins at q.start, not at the answer: for a question after or before, q.time
        // is what the child has to find.
        setClockTime(q.start);
    }

    m_progress->setText(QStringLiteral("%1 / %2").arg(m_round.index() + 1).arg(m_round.size()));
    m_progress->setAccessibleName(
        QStringLiteral("%1もんめ（ぜんぶで %2もん）").arg(m_round.index() + 1).arg(m_round.size()));
    m_question->setText(wrapOnlyBetweenWords(q.text));
    m_question->setAccessibleName(q.text);
    fitQuestion();

    const bool read = !answeredWithHands(q.kind);
    m_toChoices->setEnabled(!q.choices.empty());
    m_toChoices->setVisible(!q.choices.empty());
    if (!q.choices.empty()) {
        for (std::size_t i = 0; i < m_choiceButtons.size(); ++i) {
            QPushButton *b = m_choiceButtons[i];
            // Buttons without a choice are hidden and skipped, so q.choices is not read past its
            // end.
            const bool there = i < q.choices.size();
            b->setVisible(there);
            if (!there)
                continue;
            const QString words = writtenTime(m_round.options().unit, q.choices[i]);
            b->setText(words);
            b->setAccessibleName(words);
            b->setIcon(QIcon(facePicture(q.choices[i], m_questionAids, ChoicePictureSide)));
        }
    }
    // The stage is not Asking yet when coming from the feedback, and showChoices() then leaves the
    // focus alone; it is given at the end of this method.
    if (read)
        showChoices(!q.choices.empty());
    else
        m_answerModes->setCurrentWidget(m_handsPage);
    QString handsHint;
    if (!read) {
        handsHint = m_round.unit().withSeconds
            ? QStringLiteral("はりを ひっぱって うごかそう。やじるし キーでも うごくよ。びょうは PageUp と PageDown")
            : QStringLiteral("はりを ひっぱって うごかそう。やじるし キーでも うごくよ");
    }
    m_handsHint->setText(wrapOnlyBetweenWords(handsHint));
    m_handsHint->setAccessibleName(handsHint);
    // Only a set question lets the hands be turned.
    m_clock->setAttribute(Qt::WA_TransparentForMouseEvents, read);

    setFeedback(QString(), QString(), true);
    setHint(questionHint(q));
    // Comes before the focus is set, because it enables the answer controls again and a disabled
    // widget cannot take the focus.
    setStage(Stage::Asking);
    // Started once the pictures are drawn, so that the time reported with the answer leaves out
    // the work of building the page.
    m_asked.start();
    if (m_speakAloud->isChecked())
        say(spokenQuestion());
    prepareNextSpeech();
    // The focus goes to whatever answers this question: the clock for the arrow keys, the first
    // picture, or the first field.
    if (!read)
        m_clock->setFocus();
    else if (choicesShown())
        m_choiceButtons.front()->setFocus();
    else if (!m_fields.empty())
        m_fields.front().box->setFocus();
}

// The question in its two lines: a smaller type where its words need more
// at the width it has.
void PracticeWindow::fitQuestion()
{
    // Starts again from the largest size each time, so a shorter question or a wider window gets
    // its large type back. The label's height is fixed at two lines of the largest font; if even
    // TextPixelSize needs more, that size stays. Without a width yet, the first size is kept and
    // resizeEvent() tries again.
    const int width = m_question->contentsRect().width();
    for (int pixels = QuestionPixelSize; pixels >= TextPixelSize; pixels -= 2) {
        m_question->setFont(sizedFont(pixels));
        if (width <= 0 || m_question->heightForWidth(width) <= m_question->contentsRect().height())
            return;
    }
}

void PracticeWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize may come before the pages are built.
    if (m_question && layout()) {
        // Without this the question label could still have its old width when fitQuestion()
        // measures it.
        layout()->activate();
        fitQuestion();
    }
}

// Without the voice, or without a device to play it on, both stay
// disabled and say why.
void PracticeWindow::updateSpeechControls()
{
    // One string does two jobs: empty means both controls can be used, otherwise it is the reason
    // shown on them. say() and prepareNextSpeech() later ask the listen button whether it is
    // enabled, so this method decides for them too.
    const SpeechAvailability speech = speechAvailability();
    QString reason = speech.toolTip;
    if (speech.available) {
        // The speaker may be missing when the voice was not available as the page was built.
        if (!m_speaker)
            m_speaker = new Speaker(this);
        if (!m_speaker->player()->hasSoundDevice())
            reason = QStringLiteral("おとを だす そうち（スピーカー）が ないので、よみあげられません");
    } else if (!speech.message.isEmpty()) {
        speechNotice(speech.message);
    }
    for (QWidget *w : {static_cast<QWidget *>(m_listen), static_cast<QWidget *>(m_speakAloud)}) {
        w->setEnabled(reason.isEmpty());
        w->setToolTip(reason);
    }
}

bool PracticeWindow::choicesShown() const
{
    return m_answerModes->currentWidget() == m_choicePage;
}

void PracticeWindow::showChoices(bool shown)
{
    // Asking for pictures is a wish: a question without choices gets the keypad all the same. The
    // finished test comes first, since there is then no current question to look at.
    const bool can = shown && !m_round.finished() && !m_round.question().choices.empty();
    m_answerModes->setCurrentWidget(can ? m_choicePage : m_keypadPage);
    // Needs at least one field, which showQuestion() has seen to before it calls this. Outside
    // Asking the focus stays where it is.
    if (m_stage == Stage::Asking)
        (can ? m_choiceButtons.front() : m_fields.front().box)->setFocus();
}

// A picture is the whole answer, so pressing it checks at once and does not wait for the check
// button.
void PracticeWindow::choose(int index)
{
    if (m_stage != Stage::Asking || m_round.finished())
        return;
    const Question &q = m_round.question();
    if (index < 0 || index >= int(q.choices.size()))
        return;
    const std::optional<Outcome> outcome = m_round.answer(q.choices[std::size_t(index)]);
    if (outcome)
        finishCheck(*outcome);
}

// One hidden clock serves all pictures, so size, aids and time are set anew on each call and
// nothing may be taken over from the last one. The method is const although it changes that clock,
// since the window holds it by pointer.
QPixmap PracticeWindow::facePicture(const DialTime &t, Aids aids, int side) const
{
    m_pictureClock->resize(side, side);
    m_pictureClock->edit([&](FaceModel &face) { applyAids(face, aids); });
    const DialTime n = t.normalized();
    m_pictureClock->setTime1Hour(n.hour);
    m_pictureClock->setTime1Minute(n.minute);
    m_pictureClock->setTime1Second(n.second);
    return m_pictureClock->grab();
}

// For the two stages of the question page. The start and summary pages set m_stage themselves,
// having neither of these buttons.
void PracticeWindow::setStage(Stage stage)
{
    m_stage = stage;
    m_check->setVisible(stage == Stage::Asking);
    m_next->setVisible(stage == Stage::Feedback);
    // The answer is already recorded at this point, so finished() tells whether the one just
    // checked was the last.
    if (stage == Stage::Feedback)
        m_next->setText(m_round.finished() ? QStringLiteral("おわりへ") : QStringLiteral("つぎへ"));
    m_next->setAccessibleName(m_next->text());
    m_answerModes->setEnabled(stage == Stage::Asking);
}

void PracticeWindow::setHint(const QString &text)
{
    m_hint->setText(wrapOnlyBetweenWords(text));
    m_hint->setAccessibleName(text);
    m_hint->setVisible(!text.isEmpty());
}

// With an empty message the box turns white and `right` has no effect; showQuestion() uses this to
// clear the last feedback.
void PracticeWindow::setFeedback(const QString &message, const QString &rightTime, bool right)
{
    m_feedback->setText(wrapOnlyBetweenWords(message));
    m_feedback->setAccessibleName(message);
    m_rightTime->setText(wrapOnlyBetweenWords(rightTime));
    m_rightTime->setAccessibleName(rightTime);
    // Within the box's fixed height: an empty line takes no room there.
    m_feedback->setVisible(!message.isEmpty());
    m_rightTime->setVisible(!rightTime.isEmpty());
    // The message decides between white and a colour, so a right time passed without a message
    // would stand on white.
    setBackground(m_feedbackBox, message.isEmpty() ? 0xffffffff : right ? RightBackground : MistakeBackground);
}

void PracticeWindow::setClockTime(const DialTime &t)
{
    const DialTime n = t.normalized();
    m_clock->setTime1Hour(n.hour);
    m_clock->setTime1Minute(n.minute);
    m_clock->setTime1Second(n.second);
}

// For a question about the time before, the asked time is the later end and the answer the earlier
// one: for 9:10 - 20 minutes hand set 2 goes to 8:50 and hand set 1 to 9:10. For the other kinds
// the start is the earlier.
void PracticeWindow::showSpan(const Question &q)
{
    const DialTime earlier = q.kind == QuestionKind::Before ? q.time : q.start;
    const DialTime later = q.kind == QuestionKind::Before ? q.start : q.time;
    m_clock->setTime2Hour(earlier.normalized().hour);
    m_clock->setTime2Minute(earlier.minute);
    m_clock->setTime2Second(earlier.second);
    m_clock->setTypeHands2Show(h2sShow);
    setClockTime(later);
    // The length comes from the question's minutes, not from the two hand positions, which repeat
    // every twelve hours. For 20 minutes it is 1200 seconds.
    const Interval band(DayTime::fromSeconds(earlier.secondsOfTurn()), qint64(q.minutes) * 60);
    m_band = band;
    // The band is captured by value, because the clock calls this whenever it paints, long after
    // this method has returned.
    m_clock->setOverBoard([band](Canvas &canvas, const FaceGeometry &g) { paintElapsed(canvas, g, band); });
    m_clock->update();
}

DialTime PracticeWindow::clockTime() const
{
    return m_clock->time(HandSet::One).normalized();
}

// Checks the stage again because it also runs from a timer: by then the answer may have been
// checked, and moving the hands would disturb the right time on show.
void PracticeWindow::snapHands()
{
    if (m_stage != Stage::Asking || m_round.finished() || !answeredWithHands(m_round.question().kind))
        return;
    const DialTime now = clockTime();
    const DialTime snapped = snappedToUnit(m_round.options().unit, now);
    // Hands that already stand on a step are left alone, so the clock gets no needless change.
    if (!snapped.sameAs(now))
        setClockTime(snapped);
}

bool PracticeWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Qt runs the filter installed last before the earlier ones, so the hand is still held at this
    // moment. The zero timer waits until the release has been dealt with. The event itself is
    // passed on.
    if (watched == m_clock && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, &PracticeWindow::snapHands);
    return QWidget::eventFilter(watched, event);
}

std::optional<DialTime> PracticeWindow::typedAnswer() const
{
    return m_entry.time();
}

std::optional<int> PracticeWindow::typedAmount() const
{
    return m_entry.amountMinutes();
}

// Reached from the button and from Enter. An incomplete answer gets a hint and records nothing, so
// the child can go on with the same question and its time keeps running.
void PracticeWindow::checkAnswer()
{
    if (m_stage != Stage::Asking || m_round.finished())
        return;
    // A copy, because answering moves the round on and question() then no longer means this one.
    const Question q = m_round.question();
    std::optional<Outcome> outcome;
    if (answeredWithHands(q.kind)) {
        // A drag may end between two steps, and its timer may not have fired yet. This puts the
        // visible hands on the step that is recorded on the next line.
        snapHands();
        outcome = m_round.answer(snappedToUnit(m_round.options().unit, clockTime()));
    } else if (choicesShown()) {
        // A picture answers by being pressed, so checking while the pictures are up means none was
        // chosen.
        setHint(QStringLiteral("えを ひとつ えらんでね"));
        return;
    } else if (q.kind == QuestionKind::HowLong) {
        // An empty hours or minutes field counts as 0, so one filled field is enough; nothing
        // comes back only while both are empty.
        const std::optional<int> amount = typedAmount();
        if (!amount) {
            setHint(QStringLiteral("なんぷんか いれてね"));
            return;
        }
        outcome = m_round.answerAmount(*amount);
    } else {
        const std::optional<DialTime> typed = typedAnswer();
        if (!typed) {
            // Not an answer yet: say what is missing, record nothing.
            const std::optional<int> bad = m_entry.fieldOutOfRange();
            // A number no clock shows is named before missing digits. Field 0 is the hour, with
            // its own range of 1 to 12; the others share 0 to 59.
            const QString missing = bad ? (*bad == 0 ? QStringLiteral("じは 1から 12までだよ")
                                                     : QStringLiteral("0から 59までの すうじに してね"))
                : m_fields.size() == 1  ? QStringLiteral("なんじか いれてね")
                                        : QStringLiteral("すうじを ぜんぶ いれてね");
            setHint(missing);
            return;
        }
        outcome = m_round.answer(*typed);
    }
    if (outcome)
        finishCheck(*outcome);
}

// Shared by every way of answering, and called after the answer is recorded. It writes the
// feedback, puts the solution on the clock where needed, locks the controls, and then reports the
// answer.
void PracticeWindow::finishCheck(const Outcome &outcome)
{
    // Taken from the last record and not from m_round.question(), which has already moved on.
    const Question q = m_round.records().back().question;
    setHint(QString());
    if (asksAboutSpan(q.kind)) {
        // Right or wrong, the face shows the way from the earlier time to
        // the later one and the words say it whole; an amount of an hour
        // or more also in minutes alone.
        if (!outcome.right)
            m_clock->edit([&](FaceModel &face) { applyAids(face, m_questionAids | outcome.pointsAt); });
        // After the aids, since applyAids() hides hand set 2, which this needs to show the earlier
        // time.
        showSpan(q);
        QString whole = q.span.written;
        // From 60 minutes on the hours are part of the words, so 90 minutes is also given as
        // minutes alone in brackets.
        if (q.kind == QuestionKind::HowLong && q.minutes >= 60)
            whole += QStringLiteral("（%1）").arg(amountInMinutesWords(m_round.options().unit, q.minutes).written);
        setFeedback(outcome.message, whole, outcome.right);
    } else if (outcome.right) {
        setFeedback(outcome.message, QString(), true);
    } else {
        // The right time on the face, with the aid that shows how to read
        // it lit on top of the question's own; showQuestion() takes it back.
        m_clock->edit([&](FaceModel &face) { applyAids(face, m_questionAids | outcome.pointsAt); });
        setClockTime(outcome.rightTime);
        setFeedback(outcome.message,
                    QStringLiteral("こたえは %1（%2）").arg(outcome.rightWords.written, outcome.rightWords.reading),
                    false);
    }
    // The hands now show the solution and must not be dragged; showQuestion() opens them again for
    // a set question.
    m_clock->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // Shows the next button and hides the check. This has to precede setFocus(), as the button is
    // hidden until then.
    setStage(Stage::Feedback);
    m_next->setFocus();
    // The time is in milliseconds since showQuestion() started the timer, or 0 if it was not
    // started.
    Q_EMIT answerChecked(m_round.records().back(), m_asked.isValid() ? m_asked.elapsed() : 0);
    if (m_speakAloud->isChecked())
        say(asksAboutSpan(q.kind) ? q.span.reading : outcome.rightWords.reading);
}

QString PracticeWindow::spokenQuestion() const
{
    return m_round.question().spoken;
}

// The voice gets the sentence without the spaces the written words have:
// it pauses at every space.
void PracticeWindow::say(const QString &kana)
{
    // Silence is the answer to a missing voice or sound device; updateSpeechControls() has put the
    // reason on the controls.
    if (!m_speaker || !m_listen->isEnabled())
        return;
    m_speaker->say(withoutSpaces(kana));
}

// Asks for the coming question's sentence while the child is busy with this one. It counts from
// index(), so it has to run before the answer moves the round on. The last question has nothing
// after it.
void PracticeWindow::prepareNextSpeech()
{
    if (!m_speaker || !m_listen->isEnabled())
        return;
    const int next = m_round.index() + 1;
    if (next >= m_round.size())
        return;
    // Made on first use, as a child of the window, and kept for the later questions. It is
    // separate from m_speaker, which may be speaking at the same time.
    if (!m_speechAhead)
        m_speechAhead = new SpeechEngine(this);
    // Has the spaces taken out exactly as say() does, so both hand over the same sentence.
    m_speechAhead->request(withoutSpaces(m_round.questions()[std::size_t(next)].spoken));
}

// Does not advance the round itself: recording the answer has done that, and this shows whatever
// is current now.
void PracticeWindow::nextQuestion()
{
    if (m_stage != Stage::Feedback)
        return;
    if (m_round.finished())
        showSummary();
    else
        showQuestion();
}

namespace {

// What the child answered, as the unit writes it.
QString givenText(Unit unit, const Record &r)
{
    // A value of 0 or more marks an answer given as an amount; a negative one means the answer is
    // the time in r.given.
    if (r.givenMinutes >= 0)
        return amountWords(unit, r.givenMinutes).written;
    const QString t = writtenTime(unit, r.given);
    return r.question.kind == QuestionKind::Set ? t + QStringLiteral("に あわせた") : t;
}

// What the question showed or asked, in a few words.
QString askedText(Unit unit, const Question &q)
{
    switch (q.kind) {
    case QuestionKind::Read: return QStringLiteral("よむ");
    case QuestionKind::Set: return writtenTime(unit, q.time) + QStringLiteral("に あわせる");
    case QuestionKind::HowLong: return writtenTime(unit, q.start) + QStringLiteral("→") + writtenTime(unit, q.time);
    case QuestionKind::After:
    case QuestionKind::Before:
        // Keeps the first two words of the question, fields 0 and 1 between spaces, which say how
        // many minutes and in which direction.
        return writtenTime(unit, q.start) + QStringLiteral(" ")
            + spanQuestionText(unit, q.kind, q.minutes).section(QLatin1Char(' '), 0, 1);
    }
    return {};
}

QString mistakeText(const Record &r)
{
    // A record without a mistake is a right answer and gets the circle. Set questions use the
    // caption that speaks of setting the hands.
    return r.mistake ? mistakeCaption(*r.mistake, r.question.kind == QuestionKind::Set) : QStringLiteral("○");
}

} // namespace

void PracticeWindow::showSummary()
{
    const Summary s = m_round.summary();
    const Unit unit = m_round.options().unit;
    m_stage = Stage::Summary;
    m_summaryTitle->setText(wrapOnlyBetweenWords(QStringLiteral("おしまい！ よく がんばったね")));
    m_summaryTitle->setAccessibleName(QStringLiteral("おしまい！ よく がんばったね"));
    // One star per question, the filled ones first: 3 right out of 5 gives three filled and two
    // hollow.
    m_stars->setText(QString(s.right, QChar(0x2605)) + QString(s.questions - s.right, QChar(0x2606)));
    m_stars->setAccessibleName(QStringLiteral("ほし %1こ").arg(s.right));
    // A round without questions would also have equal counts, 0 and 0; the second test keeps it
    // from being praised as all right.
    const QString score = s.right == s.questions && s.questions > 0
        ? QStringLiteral("はなまる！ %1もん ぜんぶ せいかい").arg(s.questions)
        : QStringLiteral("%1もん ちゅう %2もん せいかい").arg(s.questions).arg(s.right);
    m_score->setText(wrapOnlyBetweenWords(score));
    m_score->setAccessibleName(score);
    QStringList lines;
    for (const MistakeCount &m : s.mistakes)
        lines << QStringLiteral("%1：%2かい").arg(mistakeCaption(m.kind, m.set)).arg(m.count);
    m_mistakes->setText(wrapOnlyBetweenWords(lines.join(QLatin1Char('\n'))));
    m_mistakes->setAccessibleName(lines.isEmpty() ? QStringLiteral("まちがい なし") : lines.join(QStringLiteral("、")));
    m_mistakes->setVisible(!lines.isEmpty());

    auto *grid = static_cast<QGridLayout *>(m_rows->layout());
    // Removes the rows of the round before. The widget is deleted apart from its item, because a
    // layout item does not own the widget it places.
    while (QLayoutItem *item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList heads = {QString(), QStringLiteral("もんだい"), QStringLiteral("こたえ"),
                               QStringLiteral("せいかい"), QStringLiteral("まちがい")};
    for (int c = 0; c < heads.size(); ++c) {
        QLabel *h = bigLabel(m_rows, QString(), 24);
        h->setText(heads[c]);
        grid->addWidget(h, 0, c);
    }
    const std::vector<Record> &records = m_round.records();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record &r = records[i];
        // Row 0 of the grid holds the headings, so record 0 goes into row 1 and is read out as
        // question 1.
        const int row = int(i) + 1;
        auto *face = new QLabel(m_rows);
        face->setObjectName(QStringLiteral("SummaryFace%1").arg(i));
        // A set question shows the hands as the child left them, the others the face at the
        // question's start. r.shown gives the aids of that moment, which fading may have changed
        // since.
        face->setPixmap(facePicture(r.question.kind == QuestionKind::Set ? r.given : r.question.start, r.shown,
                                    SummaryPictureSide));
        const QStringList cells
            = {askedText(unit, r.question), givenText(unit, r), r.question.words.written, mistakeText(r)};
        face->setAccessibleName(QStringLiteral("%1もんめ").arg(row));
        grid->addWidget(face, row, 0);
        // The headings begin with an empty one over the faces, so cell c belongs in column c + 1.
        for (int c = 0; c < cells.size(); ++c) {
            QLabel *cell = bigLabel(m_rows, QStringLiteral("SummaryCell%1_%2").arg(i).arg(c), 24);
            cell->setText(wrapOnlyBetweenWords(cells[c]));
            cell->setAccessibleName(cells[c]);
            grid->addWidget(cell, row, c + 1);
        }
    }
    m_pages->setCurrentWidget(m_summaryPage);
    // Enter on this page then starts another round at once.
    m_again->setFocus();
}

void PracticeWindow::printSummary(QPagedPaintDevice &device) const
{
    QPainter p(&device);
    // All measures below are fractions of this rectangle, so the page comes out alike on a printer
    // and in a PDF, whatever the resolution.
    const QRect page = p.viewport();
    const Unit unit = m_round.options().unit;
    const std::vector<Record> &records = m_round.records();
    const Summary s = m_round.summary();
    // One page whatever the length: the rows share what the title leaves.
    const int margin = page.height() / 40;
    const int titleHeight = page.height() / 14;
    // Counts at least ten rows, so that a short round is not blown up to fill the page. One more
    // is added for the headings: a page 2000 high has a margin of 50 and a title of 142, and 1758
    // / 11 gives rows of 159.
    const int rows = std::max(int(records.size()), 10);
    const int rowHeight = (page.height() - 2 * margin - titleHeight) / (rows + 1);
    QFont font = windowFont();
    font.setPixelSize(std::max(8, rowHeight / 4));
    QFont title = font;
    title.setPixelSize(std::max(10, titleHeight / 3));
    p.setPen(Qt::black);
    p.setFont(title);
    p.drawText(QRect(margin, margin, page.width() - 2 * margin, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1　%2　%3もん ちゅう %4もん せいかい")
                   .arg(unitInfo(unit).caption, m_modeChoice->itemText(int(m_round.options().mode)))
                   .arg(s.questions)
                   .arg(s.right));
    p.setFont(font);
    // Leaves a column one row height wide for the face, and half a margin after it.
    const int x0 = margin + rowHeight + margin / 2;
    const int w = page.width() - x0 - margin;
    // Shares of the width for question, answer, right answer and mistake. They add up to 1, so a
    // change to one needs a change to another.
    const std::array<double, 4> widths = {0.28, 0.24, 0.18, 0.30};
    const QStringList heads = {QStringLiteral("もんだい"), QStringLiteral("こたえ"), QStringLiteral("せいかい"),
                               QStringLiteral("まちがい")};
    // Draws one line of cells from the left, then the rule beneath it. The headings and the
    // records both go through it, which keeps their columns in line.
    const auto drawRow = [&](int y, const QStringList &cells) {
        int x = x0;
        for (int c = 0; c < cells.size(); ++c) {
            const int cw = int(w * widths[std::size_t(c)]);
            p.drawText(QRect(x, y, cw - margin / 4, rowHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                       cells[c]);
            x += cw;
        }
        p.drawLine(margin, y + rowHeight, page.width() - margin, y + rowHeight);
    };
    int y = margin + titleHeight;
    drawRow(y, heads);
    for (const Record &r : records) {
        y += rowHeight;
        // Drawn at twice the size used on screen and then scaled into the row, which gives finer
        // lines on paper.
        const QPixmap face = facePicture(r.question.kind == QuestionKind::Set ? r.given : r.question.start, r.shown,
                                         SummaryPictureSide * 2);
        p.drawPixmap(QRect(margin, y + rowHeight / 10, rowHeight * 8 / 10, rowHeight * 8 / 10), face);
        drawRow(y, {askedText(unit, r.question), givenText(unit, r), r.question.words.written, mistakeText(r)});
    }
}

bool PracticeWindow::writeSummaryPdf(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    // Page size and resolution are set before printSummary() opens its painter, because the layout
    // is worked out from the painter's viewport.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(150);
    writer.setTitle(QStringLiteral("とけいの れんしゅう"));
    // The painter inside has ended when this returns, so the document is finished before the
    // file's error state is read.
    printSummary(writer);
    return file.error() == QFileDevice::NoError;
}

// Same options, next seed: the kind of practice stays, and the round is not handed the seed it
// just had.
void PracticeWindow::playAgain()
{
    RoundOptions options = m_round.options();
    options.seed += 1;
    startRound(options);
}

// ---- typing the answer -------------------------------------------------------

void PracticeWindow::chooseField(int index)
{
    if (m_stage != Stage::Asking)
        return;
    // Also undoes the toggle that the click made on the box, through updateFields().
    m_entry.choose(index);
    updateFields();
}

// Serves the keypad and the keyboard. A digit typed while the pictures are up switches to the
// fields and is not lost. When the fields are full, type() refuses the digit and they stay as they
// are.
void PracticeWindow::typeDigit(int digit)
{
    if (m_stage != Stage::Asking || m_round.finished() || answeredWithHands(m_round.question().kind))
        return;
    if (choicesShown())
        showChoices(false);
    m_entry.type(digit);
    updateFields();
}

void PracticeWindow::eraseDigit()
{
    if (m_stage != Stage::Asking)
        return;
    m_entry.erase();
    updateFields();
}

// The boxes hold no state of their own: text, mark and accessible name are all set from m_entry,
// so each change to the entry must be followed by a call to this.
void PracticeWindow::updateFields()
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Field &f = m_fields[i];
        const QString digits = m_entry.digits(int(i));
        f.box->setText(digits);
        f.box->setChecked(int(i) == m_entry.activeField());
        const QString counter = f.counter->text();
        f.box->setAccessibleName(digits.isEmpty() ? QStringLiteral("%1： まだ").arg(counter) : digits + counter);
    }
}

void PracticeWindow::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Digits from the number pad carry a modifier of their own; without it they pass the test for
    // unmodified keys further down.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter presses the button that has the focus (a picture, 「いんさつ」),
        // except the keys that type, where it checks; elsewhere it does
        // what the page is for.
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        // The digit, erase and field buttons keep the focus after a click, so Enter on them means
        // "check" and not the same key once more. The two buttons that switch between pictures and
        // keypad are pressed like any other.
        const bool typing = focused
            && (focused->objectName().startsWith(QLatin1String("DigitButton"))
                || focused->objectName().startsWith(QLatin1String("AnswerBox"))
                || focused == m_keypadPage->findChild<QPushButton *>(QStringLiteral("EraseButton")));
        // The focus widget can be one that is hidden or disabled by now; Enter then goes to the
        // action of the stage.
        if (focused && !typing && focused->isVisible() && focused->isEnabled() && isAncestorOf(focused)) {
            focused->click();
        } else if (m_stage == Stage::Choosing) {
            startChosen();
        } else if (m_stage == Stage::Asking) {
            checkAnswer();
        } else if (m_stage == Stage::Feedback) {
            nextQuestion();
        } else {
            playAgain();
        }
        return;
    }
    if (m_stage == Stage::Asking && answeredWithHands(m_round.question().kind)) {
        const UnitInfo &info = m_round.unit();
        const int step = stepSeconds(info.step);
        if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && info.withSeconds) {
            // One second per press, whatever the unit's step is; the hour and minute hands follow
            // as the clock turns them.
            m_clock->turnHands(HandSet::One, key == Qt::Key_PageUp ? 1 : -1);
            return;
        }
        // Across the unit's grid: a step at a time where it is coarser
        // than a minute.
        if ((key == Qt::Key_Left || key == Qt::Key_Right) && step > 60) {
            m_clock->turnHands(HandSet::One, key == Qt::Key_Right ? step : -step);
            // Brings the hands onto the unit's grid in case they stood between two steps before
            // the key was pressed.
            snapHands();
            return;
        }
        // The remaining keys go to the clock's usual hand control. It may move by less than the
        // unit's step, so the hands are snapped afterwards.
        if (m_hands->keyPress(*event)) {
            snapHands();
            return;
        }
    }
    // Keys with Ctrl, Alt or Shift are not digits of an answer and fall through to the base class.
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
