// SPDX-License-Identifier: GPL-3.0-or-later
// The practice window driven as a child drives it: pictures, the keypad,
// typed digits, dragged hands and the arrow keys through the real widgets,
// whole rounds to the summary and a new round, by keyboard alone too; the
// mistakes named with the aid lit and taken back; the layout at the sizes
// of a laptop and a projector; the summary's PDF; the practice arguments of
// the command line; the main window's menu item.
#include "testsupport.h"

#include "classroom.h"
#include "clockaids.h"
#include "elapsedband.h"
#include "formparvolen.h"
#include "learnerpage.h"
#include "practicewindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTextLayout>

using namespace pv;
using namespace pv::practice;

Q_DECLARE_METATYPE(pv::practice::Unit)
Q_DECLARE_METATYPE(pv::practice::Mode)
Q_DECLARE_METATYPE(pv::practice::Mistake)
Q_DECLARE_METATYPE(pv::Aid)

namespace {

QPushButton *button(const PracticeWindow &w, const QString &name)
{
    return w.findChild<QPushButton *>(name);
}

QString labelText(const PracticeWindow &w, const QString &name)
{
    const auto *label = w.findChild<QLabel *>(name);
    return label ? QString(label->text()).remove(QChar(0x2060)) : QStringLiteral("<no %1>").arg(name);
}

DialTime shown(const PracticeWindow &w)
{
    return w.clock().time(HandSet::One).normalized();
}

// What a face shows with `aids`, as aidsOf() reads it back.
Aids shownWith(Aids aids)
{
    FaceModel scratch;
    applyAids(scratch, aids);
    return aidsOf(scratch);
}

void click(QPushButton *b)
{
    QVERIFY(b);
    QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(b->objectName()));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Types a time as digits, the hour in two digits.
void typeTime(PracticeWindow &w, const DialTime &t, bool withSeconds)
{
    QString digits
        = QStringLiteral("%1%2").arg(t.dialHour(), 2, 10, QLatin1Char('0')).arg(t.minute, 2, 10, QLatin1Char('0'));
    if (withSeconds)
        digits += QStringLiteral("%1").arg(t.second, 2, 10, QLatin1Char('0'));
    QTest::keyClicks(&w, digits);
}

// Presses the keypad's digits.
void clickDigits(PracticeWindow &w, const QString &digits)
{
    for (QChar c : digits)
        click(button(w, QStringLiteral("DigitButton%1").arg(c.digitValue())));
}

// Answers a read question with a picture where one shows the answer, else
// with the keypad (the whole-hour unit) or typed digits.
void answerRead(PracticeWindow &w, const DialTime &given)
{
    const UnitInfo &info = w.round().unit();
    if (w.choicesShown()) {
        const std::vector<DialTime> &choices = w.round().question().choices;
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (choices[i].sameAs(given)) {
                click(button(w, QStringLiteral("ChoiceButton%1").arg(i)));
                return;
            }
        click(button(w, QStringLiteral("ToKeypadButton")));
    }
    if (info.unit == Unit::Hour)
        clickDigits(w, QString::number(given.dialHour()));
    else
        typeTime(w, given, info.withSeconds);
    click(button(w, QStringLiteral("CheckButton")));
}

// Turns the hands from where they stand to `target` with the keys pressed
// on the clock: Up an hour, Right the unit's step (a minute in the minute
// and second units), PageUp a second.
void turnTo(PracticeWindow &w, const DialTime &target)
{
    const int stepMinutes = std::max(1, stepSeconds(w.round().unit().step) / 60);
    int d = target.secondsOfTurn() - shown(w).secondsOfTurn();
    d = ((d % 43200) + 43200) % 43200;
    for (int i = 0; i < d / 3600; ++i)
        QTest::keyClick(&w.clock(), Qt::Key_Up);
    for (int i = 0; i < d % 3600 / 60 / stepMinutes; ++i)
        QTest::keyClick(&w.clock(), Qt::Key_Right);
    for (int i = 0; i < d % 60; ++i)
        QTest::keyClick(&w.clock(), Qt::Key_PageUp);
}

void answer(PracticeWindow &w, const DialTime &given)
{
    if (w.round().question().kind == QuestionKind::Read) {
        answerRead(w, given);
    } else {
        turnTo(w, given);
        click(button(w, QStringLiteral("CheckButton")));
    }
}

// A wrong answer of the kind, for the right time; the engine's classifier
// says whether it really is one.
DialTime wrongAnswer(Mistake kind, const DialTime &r)
{
    switch (kind) {
    case Mistake::SwappedWholeHour: return {12, 0, r.second};
    case Mistake::NextHour: return {r.hour % 12 + 1, r.minute, r.second};
    case Mistake::PreviousHour: return {r.hour % 12 + 11, r.minute, r.second};
    case Mistake::SwappedHands: return {numeralUnderLongHand(r), (r.hour % 12) * 5, r.second};
    case Mistake::NumeralAsMinutes: return {r.hour, numeralUnderLongHand(r), r.second};
    case Mistake::OffByFive: return DialTime::fromSecondsOfTurn(r.secondsOfTurn() + 300);
    case Mistake::OffByFew: return DialTime::fromSecondsOfTurn(r.secondsOfTurn() - 120);
    case Mistake::Seconds: return {r.hour, r.minute, (r.second + 7) % 60};
    case Mistake::CrossedHour:
    case Mistake::CrossedHourLater:
    case Mistake::CrossedHourEarlier: return DialTime::fromSecondsOfTurn(r.secondsOfTurn() - 3600);
    case Mistake::Other: return DialTime::fromSecondsOfTurn(r.secondsOfTurn() + 5 * 3600 + 17 * 60);
    }
    return r;
}

// The earlier and the later time of a question about an amount of time.
std::pair<DialTime, DialTime> spanEnds(const Question &q)
{
    return q.kind == QuestionKind::Before ? std::pair{q.time, q.start} : std::pair{q.start, q.time};
}

bool crossesHour(const Question &q)
{
    return spanEnds(q).first.minute + q.minutes > 60;
}

// Answers a question about an amount of time: an amount typed in minutes,
// or with the keypad in hours and minutes; a time typed or with the keypad.
void answerSpan(PracticeWindow &w, const Question &q, int amount, const DialTime &time, bool keys)
{
    if (q.kind == QuestionKind::HowLong && keys) {
        QTest::keyClicks(&w, QString::number(amount));
    } else if (q.kind == QuestionKind::HowLong) {
        if (amount >= 60) {
            click(button(w, QStringLiteral("AnswerBox0")));
            clickDigits(w, QString::number(amount / 60));
        }
        clickDigits(w, QString::number(amount % 60));
    } else if (keys) {
        typeTime(w, time, false);
    } else {
        clickDigits(w, QStringLiteral("%1%2").arg(time.dialHour()).arg(time.minute, 2, 10, QLatin1Char('0')));
    }
    if (keys)
        QTest::keyClick(&w, Qt::Key_Return);
    else
        click(button(w, QStringLiteral("CheckButton")));
}

// The visible controls of the window with where they stand in it.
std::map<QString, QRect> controlPlaces(const QWidget &w)
{
    std::map<QString, QRect> places;
    for (const QWidget *c : w.findChildren<QWidget *>()) {
        // The words in the feedback box come and go; the box stays.
        const QString name = c->objectName();
        if (name == QLatin1String("Hint") || name == QLatin1String("Feedback") || name == QLatin1String("RightTime"))
            continue;
        if (!c->isVisible() || name.isEmpty()
            || !(qobject_cast<const QPushButton *>(c) || qobject_cast<const QLabel *>(c)
                 || qobject_cast<const QComboBox *>(c) || name == QLatin1String("FeedbackBox")))
            continue;
        places[c->objectName()] = QRect(c->mapTo(&w, QPoint(0, 0)), c->size());
    }
    return places;
}

// Where a label's text breaks into lines at its width: every break must
// fall at a space the text has.
QString breakInsideWord(const QLabel &label)
{
    const QString text = QString(label.text()).replace(QLatin1Char('\n'), QChar::LineSeparator);
    if (text.isEmpty() || !label.wordWrap())
        return {};
    QTextLayout layout(text, label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (!lines[i].endsWith(QLatin1Char(' ')) && !lines[i].endsWith(QChar::LineSeparator))
            return QString(lines.join(QLatin1Char('|'))).remove(QChar(0x2060));
    return {};
}

// The Polygon lines of a band as paintElapsed draws it on the clock's face.
QStringList bandPolygons(TWClock &clock, const Interval &interval)
{
    CanvasState state;
    TraceCanvas canvas(state);
    paintElapsed(canvas, clock.faceGeometry(), interval);
    return pv::test::linesStartingWith(canvas.lines(), QStringLiteral("Polygon"));
}

bool containsAll(const QStringList &lines, const QStringList &wanted)
{
    for (const QString &line : wanted)
        if (!lines.contains(line))
            return false;
    return true;
}

} // namespace

class PracticeWindowTest : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void wholeRoundRight_data();
    void wholeRoundRight();
    void wholeRoundByKeyboard();
    void mistakeNamedWithItsAid_data();
    void mistakeNamedWithItsAid();
    void choicesOfGradeOne();
    void summaryRowsAndNextRound();
    void summaryPrintsOnePage();
    void typedDigits_data();
    void typedDigits();
    void amountsInMinutes();
    void checkWithoutAnswerRecordsNothing();
    void handsSnapToTheUnit_data();
    void handsSnapToTheUnit();
    void secondsByDraggingTheSecondHand();
    void readFaceCannotBeTurned();
    void everyControlHasAName();
    void tabReachesEveryButton_data();
    void tabReachesEveryButton();
    void layoutHolds_data();
    void layoutHolds();
    void practiceArguments_data();
    void practiceArguments();
    void mainWindowMenuOpensPractice();
    void spanQuestionAnswered_data();
    void spanQuestionAnswered();
};

// Every question answered rightly through the controls, each answer told
// once by answerChecked(); then the summary and a new round with the next
// seed.
void PracticeWindowTest::wholeRoundRight_data()
{
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<Mode>("mode");
    QTest::newRow("hour read") << Unit::Hour << Mode::Read;
    QTest::newRow("half read") << Unit::Half << Mode::Read;
    QTest::newRow("five read") << Unit::Five << Mode::Read;
    QTest::newRow("minute read typed") << Unit::Minute << Mode::Read;
    QTest::newRow("second read typed") << Unit::Second << Mode::Read;
    QTest::newRow("hour set by keys") << Unit::Hour << Mode::Set;
    QTest::newRow("five set by keys") << Unit::Five << Mode::Set;
    QTest::newRow("second set by keys") << Unit::Second << Mode::Set;
    QTest::newRow("minute mixed") << Unit::Minute << Mode::Mixed;
}

void PracticeWindowTest::wholeRoundRight()
{
    QFETCH(Unit, unit);
    QFETCH(Mode, mode);
    RoundOptions options;
    options.unit = unit;
    options.mode = mode;
    options.seed = 1;
    PracticeWindow w(options);
    QSignalSpy checked(&w, &PracticeWindow::answerChecked);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("とけいの れんしゅう"));
    QCOMPARE(w.round().size(), 10);
    QCOMPARE(w.pages()->currentWidget(), w.questionPage());

    for (int i = 0; i < 10; ++i) {
        const Question q = w.round().question();
        QCOMPARE(w.stage(), PracticeWindow::Stage::Asking);
        QCOMPARE(labelText(w, QStringLiteral("Question")), q.text);
        QCOMPARE(labelText(w, QStringLiteral("Progress")), QStringLiteral("%1 / 10").arg(i + 1));
        QCOMPARE(clockTimeText(shown(w)), clockTimeText(q.start));
        if (q.kind == QuestionKind::Set)
            QVERIFY(!shown(w).sameAs(q.time));
        QCOMPARE(aidsText(aidsOf(w.clock().model())), aidsText(shownWith(w.round().aids())));
        if (unit == Unit::Second)
            QVERIFY(aidsOf(w.clock().model()).testFlag(Aid::SecondHand));

        answer(w, q.time);
        QCOMPARE(w.stage(), PracticeWindow::Stage::Feedback);
        QVERIFY2(w.round().records().back().right, qPrintable(clockTimeText(q.time)));
        if (q.kind == QuestionKind::Set)
            QCOMPARE(clockTimeText(w.round().records().back().given), clockTimeText(q.time));
        QCOMPARE(labelText(w, QStringLiteral("Feedback")), praise(i));
        QCOMPARE(labelText(w, QStringLiteral("RightTime")), QString());
        QCOMPARE(checked.size(), i + 1);
        const auto record = checked.back().at(0).value<Record>();
        QCOMPARE(record.question.time, q.time);
        QCOMPARE(record.given, w.round().records().back().given);
        QVERIFY(record.right);
        QVERIFY(!record.mistake);
        QCOMPARE(record.shown, w.questionAids());
        QVERIFY(checked.back().at(1).toLongLong() >= 0);
        click(button(w, QStringLiteral("NextButton")));
    }

    QCOMPARE(w.stage(), PracticeWindow::Stage::Summary);
    QCOMPARE(w.pages()->currentWidget(), w.summaryPage());
    QCOMPARE(labelText(w, QStringLiteral("Score")), QStringLiteral("はなまる！ 10もん ぜんぶ せいかい"));
    QCOMPARE(labelText(w, QStringLiteral("Stars")), QString(10, QChar(0x2605)));
    QVERIFY(!w.findChild<QLabel *>(QStringLiteral("MistakeSummary"))->isVisible());

    const std::vector<Question> next = makeQuestions(unit, mode, 2, 10);
    click(button(w, QStringLiteral("AgainButton")));
    QCOMPARE(w.stage(), PracticeWindow::Stage::Asking);
    QCOMPARE(w.round().index(), 0);
    QCOMPARE(w.round().options().seed, 2u);
    QCOMPARE(labelText(w, QStringLiteral("Question")), next.front().text);
    QCOMPARE(clockTimeText(shown(w)), clockTimeText(next.front().start));
}

// From the start page to the summary and a second round with the keys
// alone, each pressed where the focus is: Tab and the arrows to choose, the
// digits or Tab and Enter to answer, the arrow keys to turn the hands.
void PracticeWindowTest::wholeRoundByKeyboard()
{
    RoundOptions options;
    options.unit = Unit::Hour;
    options.seed = 20;
    PracticeWindow w(options, nullptr, PracticeWindow::Opening::StartPage);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.stage(), PracticeWindow::Stage::Choosing);
    QCOMPARE(w.pages()->currentWidget(), w.startPage());
    const auto key = [](Qt::Key k) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, k);
    };
    // The unit: 1年 なんじなんぷん (5ふんごと); Tab to the kind: まぜる.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("UnitChoice"));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ModeChoice"));
    while (w.findChild<QComboBox *>(QStringLiteral("ModeChoice"))->currentIndex() != int(Mode::Mixed))
        key(Qt::Key_Down);
    key(Qt::Key_Return);
    QCOMPARE(w.stage(), PracticeWindow::Stage::Asking);
    QCOMPARE(w.round().options().unit, Unit::Five);
    QCOMPARE(w.round().options().mode, Mode::Mixed);

    int sets = 0;
    int picked = 0;
    while (w.stage() != PracticeWindow::Stage::Summary) {
        const Question q = w.round().question();
        if (q.kind == QuestionKind::Set) {
            ++sets;
            QCOMPARE(QApplication::focusWidget(), &w.clock());
            turnTo(w, q.time);
        } else if (picked < 3 && w.choicesShown()) {
            // Tab to the right picture from the first, Enter to pick it.
            ++picked;
            const auto at = std::find(q.choices.begin(), q.choices.end(), q.time);
            QVERIFY(at != q.choices.end());
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ChoiceButton0"));
            for (auto i = q.choices.begin(); i != at; ++i)
                key(Qt::Key_Tab);
        } else {
            // Digits typed go to the keypad's fields.
            for (QChar c : QStringLiteral("%1%2").arg(q.time.dialHour()).arg(q.time.minute, 2, 10, QLatin1Char('0')))
                key(Qt::Key(Qt::Key_0 + c.digitValue()));
            QVERIFY(!w.choicesShown());
        }
        key(Qt::Key_Return);
        QCOMPARE(w.stage(), PracticeWindow::Stage::Feedback);
        QVERIFY2(w.round().records().back().right, qPrintable(clockTimeText(q.time)));
        key(Qt::Key_Return);
    }
    QVERIFY(sets > 0 && picked > 0);
    QCOMPARE(w.round().summary().right, 10);
    key(Qt::Key_Return);
    QCOMPARE(w.stage(), PracticeWindow::Stage::Asking);
    QCOMPARE(w.round().options().seed, 22u);
}

// The aids fade after one right answer each, so that every aid a mistake
// points at is off before it; the mistake lights it with the right time on
// the face, and the next question takes it back (unless the fading brings
// it back as the last one gone).
void PracticeWindowTest::mistakeNamedWithItsAid_data()
{
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<Mistake>("kind");
    QTest::addColumn<Aid>("lit");
    QTest::addColumn<bool>("backAfter");
    QTest::newRow("next hour, read") << Unit::Five << Mode::Read << Mistake::NextHour << Aid::Sectors << false;
    QTest::newRow("next hour, set") << Unit::Five << Mode::Set << Mistake::NextHour << Aid::Sectors << false;
    QTest::newRow("previous hour, set") << Unit::Five << Mode::Set << Mistake::PreviousHour << Aid::Sectors << false;
    QTest::newRow("previous hour, read") << Unit::Minute << Mode::Read << Mistake::PreviousHour << Aid::Sectors
                                         << false;
    QTest::newRow("numeral as minutes") << Unit::Five << Mode::Read << Mistake::NumeralAsMinutes << Aid::MinuteNumerals
                                        << true;
    QTest::newRow("swapped hands") << Unit::Minute << Mode::Read << Mistake::SwappedHands << Aid::Sectors << false;
    QTest::newRow("off by five, set") << Unit::Minute << Mode::Set << Mistake::OffByFive << Aid::MinuteNumerals << true;
    QTest::newRow("off by few") << Unit::Minute << Mode::Read << Mistake::OffByFew << Aid::EveryMinute << false;
    QTest::newRow("seconds") << Unit::Second << Mode::Read << Mistake::Seconds << Aid::EveryMinute << false;
    QTest::newRow("seconds, set") << Unit::Second << Mode::Set << Mistake::Seconds << Aid::EveryMinute << false;
}

void PracticeWindowTest::mistakeNamedWithItsAid()
{
    QFETCH(Unit, unit);
    QFETCH(Mode, mode);
    QFETCH(Mistake, kind);
    QFETCH(Aid, lit);
    QFETCH(bool, backAfter);
    RoundOptions options;
    options.unit = unit;
    options.mode = mode;
    options.seed = 7;
    options.rightsToFade = 1;
    options.length = 30;
    PracticeWindow w(options);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // Three right answers take the three fading aids away; then right
    // answers go on until a question lets the mistake be made.
    bool made = false;
    while (!made && w.round().index() < w.round().size() - 1) {
        const Question q = w.round().question();
        const DialTime wrong = wrongAnswer(kind, q.time);
        if (w.round().index() < 3 || classify(unit, q.time, wrong) != kind) {
            answer(w, q.time);
            click(button(w, QStringLiteral("NextButton")));
            continue;
        }
        const Aids before = w.questionAids();
        QVERIFY2(!aidsOf(w.clock().model()).testFlag(lit), qPrintable(aidsText(aidsOf(w.clock().model()))));
        answer(w, wrong);
        made = true;

        QCOMPARE(w.stage(), PracticeWindow::Stage::Feedback);
        QCOMPARE(mistakeId(w.round().records().back().mistake.value_or(Mistake::Other)), mistakeId(kind));
        QVERIFY(w.round().records().back().mistake.has_value());
        QCOMPARE(labelText(w, QStringLiteral("Feedback")), mistakeRow(kind).message(q.time, unit == Unit::Half));
        const QString rightTime = labelText(w, QStringLiteral("RightTime"));
        QVERIFY2(rightTime.contains(q.words.written) && rightTime.contains(q.words.reading), qPrintable(rightTime));
        QCOMPARE(clockTimeText(shown(w)), clockTimeText(q.time));
        QVERIFY2(aidsOf(w.clock().model()).testFlag(lit), qPrintable(aidsText(aidsOf(w.clock().model()))));
        QCOMPARE(aidsText(aidsOf(w.clock().model())), aidsText(shownWith(before | mistakeRow(kind).pointsAt)));

        click(button(w, QStringLiteral("NextButton")));
        QCOMPARE(w.stage(), PracticeWindow::Stage::Asking);
        QCOMPARE(aidsText(aidsOf(w.clock().model())), aidsText(shownWith(w.round().aids())));
        QCOMPARE(aidsOf(w.clock().model()).testFlag(lit), backAfter);
    }
    QVERIFY2(made, "no question of the round allows the mistake");
}

// Grade 1 answers with three pictures of the face and their words: the
// right time and the likeliest misreadings, never the right one twice; a
// picked misreading is named as the table names it; the keypad is a tap
// away and back.
void PracticeWindowTest::choicesOfGradeOne()
{
    RoundOptions options;
    options.unit = Unit::Hour;
    options.seed = 4;
    PracticeWindow w(options);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    bool swapped = false;
    while (w.stage() != PracticeWindow::Stage::Summary) {
        const Question q = w.round().question();
        QVERIFY(w.choicesShown());
        QCOMPARE(int(q.choices.size()), 3);
        QSet<QString> words;
        for (int i = 0; i < 3; ++i) {
            QPushButton *b = button(w, QStringLiteral("ChoiceButton%1").arg(i));
            QVERIFY(b->isVisible());
            QCOMPARE(b->text(), writtenTime(Unit::Hour, q.choices[std::size_t(i)]));
            QCOMPARE(b->accessibleName(), b->text());
            QVERIFY(!b->icon().isNull());
            QCOMPARE(b->iconSize(), QSize(PracticeWindow::ChoicePictureSide, PracticeWindow::ChoicePictureSide));
            words.insert(b->text());
        }
        QCOMPARE(words.size(), 3);
        QVERIFY(words.contains(q.words.written));
        // The keypad and back.
        click(button(w, QStringLiteral("ToKeypadButton")));
        QVERIFY(!w.choicesShown());
        QVERIFY(button(w, QStringLiteral("DigitButton7"))->isVisible());
        click(button(w, QStringLiteral("ToChoicesButton")));
        QVERIFY(w.choicesShown());

        const auto twelve = std::find(q.choices.begin(), q.choices.end(), DialTime{0, 0});
        if (!swapped && twelve != q.choices.end() && !q.time.sameAs({0, 0})) {
            swapped = true;
            click(button(w, QStringLiteral("ChoiceButton%1").arg(twelve - q.choices.begin())));
            QCOMPARE(w.round().records().back().mistake, std::optional<Mistake>(Mistake::SwappedWholeHour));
            QCOMPARE(labelText(w, QStringLiteral("Feedback")),
                     mistakeRow(Mistake::SwappedWholeHour).message(q.time, false));
        } else {
            answer(w, q.time);
            QVERIFY(w.round().records().back().right);
        }
        QVERIFY(!button(w, QStringLiteral("ChoiceButton0"))->isEnabled());
        click(button(w, QStringLiteral("NextButton")));
    }
    QVERIFY(swapped);
}

// Mistakes of different kinds, each counted with its caption; every
// question in a row of the summary; the next round chosen on the start page.
void PracticeWindowTest::summaryRowsAndNextRound()
{
    RoundOptions options;
    options.unit = Unit::Five;
    options.mode = Mode::Mixed;
    options.seed = 3;
    PracticeWindow w(options);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // Questions 0 and 1 off by five, 2 with the hour wrong by five hours,
    // the rest right.
    std::vector<DialTime> given;
    for (int i = 0; i < 10; ++i) {
        const DialTime r = w.round().question().time;
        DialTime g = r;
        if (i < 2)
            g = wrongAnswer(Mistake::OffByFive, r);
        else if (i == 2)
            g = DialTime{r.hour + 5, r.minute, 0}.normalized();
        given.push_back(g);
        answer(w, g);
        click(button(w, QStringLiteral("NextButton")));
    }
    QCOMPARE(w.stage(), PracticeWindow::Stage::Summary);
    QCOMPARE(labelText(w, QStringLiteral("Score")), QStringLiteral("10もん ちゅう 7もん せいかい"));
    QCOMPARE(labelText(w, QStringLiteral("Stars")), QString(7, QChar(0x2605)) + QString(3, QChar(0x2606)));
    QStringList lines;
    for (const MistakeCount &m : w.round().summary().mistakes)
        lines << mistakeCaption(m.kind, m.set) + QStringLiteral("：%1かい").arg(m.count);
    QCOMPARE(labelText(w, QStringLiteral("MistakeSummary")), lines.join(QLatin1Char('\n')));
    // A row for each question: what it asked, the answer, the right one and
    // the mistake, with its face.
    for (int i = 0; i < 10; ++i) {
        const Record &r = w.round().records()[std::size_t(i)];
        const auto cell = [&](int c) { return labelText(w, QStringLiteral("SummaryCell%1_%2").arg(i).arg(c)); };
        const QString answered = writtenTime(Unit::Five, given[std::size_t(i)]);
        QVERIFY2(cell(1).startsWith(answered), qPrintable(cell(1)));
        QCOMPARE(cell(1).endsWith(QStringLiteral("に あわせた")), r.question.kind == QuestionKind::Set);
        QCOMPARE(cell(2), r.question.words.written);
        QCOMPARE(cell(3),
                 r.mistake ? mistakeCaption(*r.mistake, r.question.kind == QuestionKind::Set) : QStringLiteral("○"));
        const auto *face = w.findChild<QLabel *>(QStringLiteral("SummaryFace%1").arg(i));
        QVERIFY(face);
        QCOMPARE(face->pixmap().size(), QSize(PracticeWindow::SummaryPictureSide, PracticeWindow::SummaryPictureSide));
    }
    QVERIFY(!w.findChild<QLabel *>(QStringLiteral("SummaryCell10_0")));

    // 「ほかの れんしゅう」: the start page, set to the round just played.
    click(button(w, QStringLiteral("OtherButton")));
    QCOMPARE(w.stage(), PracticeWindow::Stage::Choosing);
    auto *unitChoice = w.findChild<QComboBox *>(QStringLiteral("UnitChoice"));
    auto *modeChoice = w.findChild<QComboBox *>(QStringLiteral("ModeChoice"));
    auto *fadingChoice = w.findChild<QCheckBox *>(QStringLiteral("FadingChoice"));
    QVERIFY(unitChoice && modeChoice && fadingChoice);
    QCOMPARE(unitChoice->currentText(), unitInfo(Unit::Five).caption);
    QCOMPARE(modeChoice->currentText(), QStringLiteral("まぜる"));
    QCOMPARE(modeChoice->count(), int(AllModes.size()));
    QVERIFY(!unitChoice->accessibleName().isEmpty() && !modeChoice->accessibleName().isEmpty());
    QVERIFY(fadingChoice->isChecked() && !fadingChoice->accessibleName().isEmpty());
    unitChoice->setCurrentIndex(3);
    modeChoice->setCurrentIndex(1);
    QTest::mouseClick(fadingChoice, Qt::LeftButton);
    click(button(w, QStringLiteral("StartButton")));
    QCOMPARE(w.stage(), PracticeWindow::Stage::Asking);
    QCOMPARE(unitId(w.round().options().unit), QStringLiteral("minute"));
    QCOMPARE(modeId(w.round().options().mode), QStringLiteral("set"));
    QCOMPARE(w.round().options().seed, 4u);
    QVERIFY(!w.round().options().fading);
    QCOMPARE(labelText(w, QStringLiteral("Question")), makeQuestions(Unit::Minute, Mode::Set, 4).front().text);

    // The kind chosen is kept for the next window's start page; the unit
    // comes from where the window is opened.
    RoundOptions other;
    other.unit = Unit::Half;
    PracticeWindow again(other, nullptr, PracticeWindow::Opening::StartPage);
    QCOMPARE(again.stage(), PracticeWindow::Stage::Choosing);
    QCOMPARE(again.findChild<QComboBox *>(QStringLiteral("UnitChoice"))->currentText(), unitInfo(Unit::Half).caption);
    QCOMPARE(again.findChild<QComboBox *>(QStringLiteral("ModeChoice"))->currentText(), QStringLiteral("あわせる"));
    QVERIFY(!again.findChild<QCheckBox *>(QStringLiteral("FadingChoice"))->isChecked());
}

// The summary on one A4 page of a PDF, its words in it.
void PracticeWindowTest::summaryPrintsOnePage()
{
    RoundOptions options;
    options.unit = Unit::Minute;
    options.seed = 8;
    options.length = 12;
    PracticeWindow w(options);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    while (w.stage() != PracticeWindow::Stage::Summary) {
        answer(w, wrongAnswer(Mistake::OffByFive, w.round().question().time));
        click(button(w, QStringLiteral("NextButton")));
    }
    QVERIFY(button(w, QStringLiteral("PrintButton"))->isVisible());
    QVERIFY(button(w, QStringLiteral("PdfButton"))->isVisible());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("summary.pdf"));
    QVERIFY(w.writeSummaryPdf(path));
    const QByteArray pdf = pv::test::readFile(path);
    QVERIFY(pdf.startsWith("%PDF-"));
    // One page in the page tree.
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
    QVERIFY(pdf.contains("/Count 1"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!pdftotext.isEmpty()) {
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("0もん せいかい")), qPrintable(text));
        QVERIFY2(text.contains(mistakeCaption(Mistake::OffByFive)), qPrintable(text));
        QVERIFY2(text.contains(w.round().records().back().question.words.written), qPrintable(text));
    }
    QVERIFY(!w.writeSummaryPdf(dir.filePath(QStringLiteral("no/such/folder/summary.pdf"))));
}

// Keys and keypad fill the fields as a person reads a time.
void PracticeWindowTest::typedDigits_data()
{
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<QString>("keys"); // '<' is Backspace, 'b' then a digit the keypad, 'h' 'm' tap a field
    QTest::addColumn<QString>("expected"); // clockTimeText, or "" for no answer yet
    QTest::newRow("125 is 1:25") << Unit::Minute << "125"
                                 << "1:25";
    QTest::newRow("1125 is 11:25") << Unit::Minute << "1125"
                                   << "11:25";
    QTest::newRow("145 is 1:45") << Unit::Minute << "145"
                                 << "1:45";
    QTest::newRow("130 is 1:30") << Unit::Minute << "130"
                                 << "1:30";
    QTest::newRow("keypad 125") << Unit::Minute << "b1b2b5"
                                << "1:25";
    QTest::newRow("hour only") << Unit::Minute << "9"
                               << "";
    QTest::newRow("back over the minutes") << Unit::Minute << "340<<"
                                           << "";
    QTest::newRow("erase then retype") << Unit::Minute << "12<<835"
                                       << "8:35";
    QTest::newRow("tap the hour") << Unit::Minute << "340h5"
                                  << "5:40";
    QTest::newRow("five unit typed") << Unit::Five << "0830"
                                     << "8:30";
    QTest::newRow("seconds") << Unit::Second << "41559"
                             << "4:15:59";
    QTest::newRow("hour unit 12") << Unit::Hour << "12"
                                  << "12:00";
    QTest::newRow("hour unit 7") << Unit::Hour << "b7"
                                 << "7:00";
    QTest::newRow("hour unit 11") << Unit::Hour << "11"
                                  << "11:00";
}

void PracticeWindowTest::typedDigits()
{
    QFETCH(Unit, unit);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    RoundOptions options;
    options.unit = unit;
    options.seed = 5;
    PracticeWindow w(options);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (w.choicesShown())
        click(button(w, QStringLiteral("ToKeypadButton")));
    bool pad = false;
    for (QChar c : keys) {
        if (c == QLatin1Char('b'))
            pad = true;
        else if (c == QLatin1Char('<'))
            QTest::keyClick(&w, Qt::Key_Backspace);
        else if (c == QLatin1Char('h') || c == QLatin1Char('m'))
            click(button(w, QStringLiteral("AnswerBox%1").arg(c == QLatin1Char('h') ? 0 : 1)));
        else if (pad)
            clickDigits(w, QString(c));
        else
            QTest::keyClick(&w, Qt::Key(Qt::Key_0 + c.digitValue()));
    }
    const std::optional<DialTime> typed = w.typedAnswer();
    QCOMPARE(typed ? clockTimeText(*typed) : QString(), expected);
    // What the fields show, the one being filled marked.
    for (int i = 0; i < w.entry().fieldCount(); ++i) {
        QPushButton *box = button(w, QStringLiteral("AnswerBox%1").arg(i));
        QCOMPARE(box->text(), w.entry().digits(i));
        QCOMPARE(box->isChecked(), i == w.entry().activeField());
    }
    if (!expected.isEmpty()) {
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(w.stage(), PracticeWindow::Stage::Feedback);
        QCOMPARE(clockTimeText(w.round().records().back().given), expected);
    }
}

// An amount of time in minutes alone or in hours and minutes, judged by
// its value; the fields labelled 「じかん」 and 「ふん」.
void PracticeWindowTest::amountsInMinutes()
{
    RoundOptions options;
    options.unit = Unit::Five;
    options.mode = Mode::Elapsed;
    options.seed = 1;
    options.length = 30;
    PracticeWindow w(options);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    int inMinutes = 0;
    int inHours = 0;
    while (w.stage() != PracticeWindow::Stage::Summary) {
        const Question q = w.round().question();
        if (q.kind != QuestionKind::HowLong) {
            answerSpan(w, q, 0, q.time, true);
        } else {
            QCOMPARE(labelText(w, QStringLiteral("AnswerCounter0")), QStringLiteral("じかん"));
            QCOMPARE(labelText(w, QStringLiteral("AnswerCounter1")), QStringLiteral("ふん"));
            QCOMPARE(button(w, QStringLiteral("AnswerBox1"))->accessibleName(), QStringLiteral("ふん： まだ"));
            // Both ways for an amount of an hour or more, minutes alone
            // for the rest.
            const bool hours = q.minutes >= 60 && inHours <= inMinutes;
            answerSpan(w, q, q.minutes, q.time, !hours);
            ++(hours ? inHours : inMinutes);
            QVERIFY2(w.round().records().back().right, qPrintable(QString::number(q.minutes)));
            QCOMPARE(w.round().records().back().givenMinutes, q.minutes);
        }
        QTest::keyClick(&w, Qt::Key_Return);
    }
    QVERIFY(inMinutes > 0 && inHours > 0);
}

// A check without a whole answer records nothing, says what is missing in
// the feedback's place, and moves nothing on the screen.
void PracticeWindowTest::checkWithoutAnswerRecordsNothing()
{
    RoundOptions options;
    options.unit = Unit::Five;
    PracticeWindow w(options);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.choicesShown());
    const std::map<QString, QRect> before = controlPlaces(w);
    click(button(w, QStringLiteral("CheckButton")));
    QCOMPARE(w.round().index(), 0);
    QCOMPARE(labelText(w, QStringLiteral("Hint")), QStringLiteral("えを ひとつ えらんでね"));
    QCOMPARE(controlPlaces(w), before);

    click(button(w, QStringLiteral("ToKeypadButton")));
    const std::map<QString, QRect> keypad = controlPlaces(w);
    QTest::keyClick(&w, Qt::Key_4);
    click(button(w, QStringLiteral("CheckButton")));
    QCOMPARE(w.stage(), PracticeWindow::Stage::Asking);
    QCOMPARE(w.round().index(), 0);
    QCOMPARE(labelText(w, QStringLiteral("Hint")), QStringLiteral("すうじを ぜんぶ いれてね"));
    QCOMPARE(controlPlaces(w), keypad);
    QTest::keyClicks(&w, QStringLiteral("75"));
    click(button(w, QStringLiteral("CheckButton")));
    QCOMPARE(w.round().index(), 0);
    QCOMPARE(labelText(w, QStringLiteral("Hint")), QStringLiteral("0から 59までの すうじに してね"));
    // Enter checks too, once the answer is whole.
    QTest::keyClick(&w, Qt::Key_Backspace);
    QTest::keyClick(&w, Qt::Key_Backspace);
    QTest::keyClicks(&w, QStringLiteral("25"));
    QTest::keyClick(&w, Qt::Key_Return);
    QCOMPARE(w.stage(), PracticeWindow::Stage::Feedback);
    QCOMPARE(w.round().index(), 1);
    QCOMPARE(clockTimeText(w.round().records().front().given), QStringLiteral("4:25"));
    QTest::keyClick(&w, Qt::Key_Return);
    QCOMPARE(w.stage(), PracticeWindow::Stage::Asking);
}

// A hand dragged near a time of the unit settles on it when let go, and
// the check takes the settled time.
void PracticeWindowTest::handsSnapToTheUnit_data()
{
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<int>("off"); // minutes past the asked time the hour hand is let go at
    QTest::newRow("hour, 1 degree past") << Unit::Hour << 2;
    QTest::newRow("hour, 10 degrees short") << Unit::Hour << -20;
    QTest::newRow("half, 5 degrees past") << Unit::Half << 10;
    QTest::newRow("half, 7 degrees short") << Unit::Half << -14;
    QTest::newRow("five, half a degree past") << Unit::Five << 1;
    QTest::newRow("five, half a degree short") << Unit::Five << -1;
}

void PracticeWindowTest::handsSnapToTheUnit()
{
    QFETCH(Unit, unit);
    QFETCH(int, off);
    RoundOptions options;
    options.unit = unit;
    options.mode = Mode::Set;
    options.seed = 13;
    PracticeWindow w(options);
    w.resize(1000, 720);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const auto degrees = [](const DialTime &t) { return (t.secondsOfTurn() / 60 % 720) / 2.0; };
    // A question whose hour hand stands clear of the minute hand.
    while (true) {
        const Question q = w.round().question();
        const double apart = std::fmod(std::abs(degrees(q.start) - q.start.minute * 6.0), 360.0);
        if (q.start.hour % 12 != 0 && apart > 30 && apart < 330)
            break;
        answer(w, q.time);
        click(button(w, QStringLiteral("NextButton")));
        QVERIFY(w.round().index() < 9);
    }
    const Question q = w.round().question();
    const FaceGeometry g = w.clock().faceGeometry();
    const double r = double(g.faceRadius) * 0.3;
    const auto at = [&](double deg) {
        const double a = deg * Pi / 180;
        return QPoint(int(std::lround(double(g.cx) + r * std::sin(a))),
                      int(std::lround(double(g.cy) - r * std::cos(a))));
    };
    const double from = degrees(q.start);
    double to = degrees(q.time) + off / 2.0;
    // The short way round.
    while (to - from > 180)
        to -= 360;
    while (from - to > 180)
        to += 360;
    QTest::mousePress(&w.clock(), Qt::LeftButton, {}, at(from));
    const int steps = std::max(4, int(std::abs(to - from) / 2));
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(&w.clock(), at(from + (to - from) * i / steps));
    const int let = shown(w).secondsOfTurn() / 60;
    const int meant = (q.time.secondsOfTurn() / 60 + off + 720) % 720;
    QVERIFY2(std::abs(let - meant) <= 2,
             qPrintable(clockTimeText(shown(w)) + QStringLiteral(" for ")
                        + clockTimeText(DialTime::fromSecondsOfTurn(meant * 60))));
    QTest::mouseRelease(&w.clock(), Qt::LeftButton, {}, at(to));
    QTRY_COMPARE(clockTimeText(shown(w)), clockTimeText(q.time));
    click(button(w, QStringLiteral("CheckButton")));
    QVERIFY(w.round().records().back().right);
    QCOMPARE(clockTimeText(w.round().records().back().given), clockTimeText(q.time));
}

// In the second unit the second hand is dragged to the seconds asked (the
// hours and minutes set by keys), and the check takes them.
void PracticeWindowTest::secondsByDraggingTheSecondHand()
{
    RoundOptions options;
    options.unit = Unit::Second;
    options.mode = Mode::Set;
    options.seed = 6;
    options.length = 40;
    PracticeWindow w(options);
    w.resize(1000, 720);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const auto clear = [](double a, double b) {
        const double d = std::fmod(std::abs(a - b), 360.0);
        return d > 25 && d < 335;
    };
    bool dragged = false;
    while (!dragged && w.round().index() < w.round().size()) {
        const Question q = w.round().question();
        // Hours and minutes by keys, the seconds left as they stand.
        turnTo(w, DialTime{q.time.hour, q.time.minute, shown(w).second}.normalized());
        const DialTime now = shown(w);
        const double from = now.second * 6.0;
        const double to = q.time.second * 6.0;
        const double hourAt = (now.secondsOfTurn() % 43200) / 120.0;
        const double minuteAt = (now.secondsOfTurn() % 3600) / 10.0;
        bool away = std::abs(to - from) > 12;
        for (double a = std::min(from, to); a <= std::max(from, to); a += 2)
            away = away && clear(a, hourAt) && clear(a, minuteAt);
        if (!away) {
            turnTo(w, q.time);
            click(button(w, QStringLiteral("CheckButton")));
            click(button(w, QStringLiteral("NextButton")));
            continue;
        }
        const FaceGeometry g = w.clock().faceGeometry();
        const double r = double(g.faceRadius) * 0.45;
        const auto at = [&](double deg) {
            const double a = deg * Pi / 180;
            return QPoint(int(std::lround(double(g.cx) + r * std::sin(a))),
                          int(std::lround(double(g.cy) - r * std::cos(a))));
        };
        // Along the face, never across the 12, so that no minute is carried.
        QTest::mousePress(&w.clock(), Qt::LeftButton, {}, at(from));
        const int steps = std::max(4, int(std::abs(to - from) / 3));
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(&w.clock(), at(from + (to - from) * i / steps));
        QTest::mouseRelease(&w.clock(), Qt::LeftButton, {}, at(to));
        QTRY_COMPARE(clockTimeText(shown(w)), clockTimeText(q.time));
        click(button(w, QStringLiteral("CheckButton")));
        QVERIFY(w.round().records().back().right);
        QCOMPARE(clockTimeText(w.round().records().back().given), clockTimeText(q.time));
        dragged = true;
    }
    QVERIFY2(dragged, "no question of the round leaves the second hand clear to drag");
}

// A read question's hands stay where the question put them.
void PracticeWindowTest::readFaceCannotBeTurned()
{
    RoundOptions options;
    options.unit = Unit::Minute;
    options.seed = 9;
    PracticeWindow w(options);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const DialTime before = shown(w);
    QTest::keyClick(&w.clock(), Qt::Key_Up);
    QTest::keyClick(&w, Qt::Key_Right);
    QTest::keyClick(&w, Qt::Key_PageUp);
    QCOMPARE(clockTimeText(shown(w)), clockTimeText(before));
    QVERIFY(w.clock().testAttribute(Qt::WA_TransparentForMouseEvents));
}

// What a screen reader reads: the question, the clock's time, every button,
// the fields and the feedback.
void PracticeWindowTest::everyControlHasAName()
{
    RoundOptions options;
    options.unit = Unit::Half;
    options.seed = 2;
    PracticeWindow w(options);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const Question q = w.round().question();
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Question"))->accessibleName(), q.text);
    QCOMPARE(w.clock().accessibleName(), w.clock().timeInWords().written);
    QVERIFY(!w.clock().accessibleName().isEmpty());
    QCOMPARE(button(w, QStringLiteral("AnswerBox0"))->accessibleName(), QStringLiteral("じ： まだ"));
    QCOMPARE(button(w, QStringLiteral("AnswerBox1"))->accessibleName(), QStringLiteral("ふん： まだ"));
    QCOMPARE(button(w, QStringLiteral("EraseButton"))->accessibleName(), QStringLiteral("ひとつ けす"));
    for (const QPushButton *b : w.findChildren<QPushButton *>())
        QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
    click(button(w, QStringLiteral("ToKeypadButton")));
    QTest::keyClicks(&w, QStringLiteral("8"));
    QCOMPARE(button(w, QStringLiteral("AnswerBox0"))->accessibleName(), QStringLiteral("8じ"));

    QTest::keyClick(&w, Qt::Key_Backspace);
    answer(w, wrongAnswer(Mistake::Other, q.time));
    const auto *feedback = w.findChild<QLabel *>(QStringLiteral("Feedback"));
    QCOMPARE(feedback->accessibleName(), labelText(w, QStringLiteral("Feedback")));
    QVERIFY(!feedback->accessibleName().isEmpty());
    const auto *right = w.findChild<QLabel *>(QStringLiteral("RightTime"));
    QCOMPARE(right->accessibleName(), labelText(w, QStringLiteral("RightTime")));
    QVERIFY(right->accessibleName().contains(q.words.reading));
    QCOMPARE(button(w, QStringLiteral("NextButton"))->accessibleName(), QStringLiteral("つぎへ"));
}

// From the clock, Tab goes through the pictures or the fields and the
// keypad in reading order, then to 「こたえあわせ」.
void PracticeWindowTest::tabReachesEveryButton_data()
{
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QStringList>("order");
    const QStringList pad
        = {"DigitButton1", "DigitButton2", "DigitButton3", "DigitButton4", "DigitButton5", "DigitButton6",
           "DigitButton7", "DigitButton8", "DigitButton9", "EraseButton",  "DigitButton0"};
    QTest::newRow("hour, pictures") << Unit::Hour << false
                                    << QStringList{"ChoiceButton0", "ChoiceButton1", "ChoiceButton2", "ToKeypadButton",
                                                   "CheckButton"};
    QTest::newRow("hour, keypad") << Unit::Hour << true
                                  << QStringList{"AnswerBox0"} + pad + QStringList{"ToChoicesButton", "CheckButton"};
    QTest::newRow("minute") << Unit::Minute << true
                            << QStringList{"AnswerBox0", "AnswerBox1"} + pad + QStringList{"CheckButton"};
    QTest::newRow("second") << Unit::Second << true
                            << QStringList{"AnswerBox0", "AnswerBox1", "AnswerBox2"} + pad + QStringList{"CheckButton"};
}

void PracticeWindowTest::tabReachesEveryButton()
{
    QFETCH(Unit, unit);
    QFETCH(bool, keypad);
    QFETCH(QStringList, order);
    RoundOptions options;
    options.unit = unit;
    PracticeWindow w(options);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (keypad && w.choicesShown())
        click(button(w, QStringLiteral("ToKeypadButton")));
    w.clock().setFocus();
    QStringList seen;
    while (seen.size() < order.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, order);
}

// At the size the window opens at and on a projector's screen, for each
// kind of answer area: every control inside the window, large enough, its
// text large and broken into lines only between words and never cut; and
// nothing moves when the feedback comes.
void PracticeWindowTest::layoutHolds_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("keypad");
    for (const QSize size :
         {QSize(PracticeWindow::MinimumWidth, PracticeWindow::MinimumHeight), QSize(1000, 720), QSize(1920, 1080)}) {
        const QByteArray at = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
        QTest::newRow(at + " hour pictures") << size << Unit::Hour << Mode::Read << false;
        QTest::newRow(at + " hour keypad") << size << Unit::Hour << Mode::Read << true;
        QTest::newRow(at + " seconds") << size << Unit::Second << Mode::Read << true;
        QTest::newRow(at + " set") << size << Unit::Second << Mode::Set << false;
        QTest::newRow(at + " amounts") << size << Unit::Five << Mode::Elapsed << true;
    }
}

void PracticeWindowTest::layoutHolds()
{
    QFETCH(QSize, size);
    QFETCH(Unit, unit);
    QFETCH(Mode, mode);
    QFETCH(bool, keypad);
    RoundOptions options;
    options.unit = unit;
    options.mode = mode;
    options.seed = 1;
    PracticeWindow w(options);
    w.resize(size);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), size);
    if (keypad && w.choicesShown())
        click(button(w, QStringLiteral("ToKeypadButton")));
    // The amount question, where the round has one.
    while (mode == Mode::Elapsed && w.round().question().kind != QuestionKind::HowLong) {
        answerSpan(w, w.round().question(), 0, w.round().question().time, true);
        QTest::keyClick(&w, Qt::Key_Return);
    }
    const QWidget *rows = w.findChild<QWidget *>(QStringLiteral("SummaryRows"));
    const auto check = [&](const char *when) {
        int buttons = 0;
        for (const QWidget *c : w.findChildren<QWidget *>()) {
            if (!c->isVisible())
                continue;
            const QString what = QStringLiteral("%1 %2 at %3,%4 %5x%6")
                                     .arg(QLatin1String(when), c->objectName())
                                     .arg(c->mapTo(&w, QPoint()).x())
                                     .arg(c->mapTo(&w, QPoint()).y())
                                     .arg(c->width())
                                     .arg(c->height());
            if (qobject_cast<const QPushButton *>(c) || qobject_cast<const QComboBox *>(c)
                || qobject_cast<const QCheckBox *>(c)) {
                ++buttons;
                QVERIFY2(w.rect().contains(QRect(c->mapTo(&w, QPoint()), c->size())), qPrintable(what));
                QVERIFY2(c->width() >= 48 && c->height() >= 48, qPrintable(what));
                QVERIFY2(c->font().pixelSize() >= 24, qPrintable(what));
            }
            if (const auto *l = qobject_cast<const QLabel *>(c); l && !l->text().isEmpty() && l->pixmap().isNull()) {
                QVERIFY2(l->font().pixelSize() >= 24, qPrintable(what));
                // The summary's rows scroll up and down, never sideways.
                const QRect place(c->mapTo(&w, QPoint()), c->size());
                if (rows && rows->isAncestorOf(c))
                    QVERIFY2(place.left() >= 0 && place.right() <= w.width(), qPrintable(what));
                else
                    QVERIFY2(w.rect().contains(place), qPrintable(what));
                const QString broken = breakInsideWord(*l);
                QVERIFY2(broken.isEmpty(), qPrintable(what + QStringLiteral(": ") + broken));
                if (l->wordWrap())
                    QVERIFY2(l->heightForWidth(l->contentsRect().width()) <= l->contentsRect().height(),
                             qPrintable(what + QStringLiteral(" cut")));
            }
        }
        QVERIFY(buttons >= 3);
    };
    check("asking");
    const std::map<QString, QRect> before = controlPlaces(w);
    // The longest words: a mistake of no kind of its own.
    const Question q = w.round().question();
    if (q.kind == QuestionKind::HowLong)
        answerSpan(w, q, q.minutes + 35, q.time, false);
    else
        answer(w, wrongAnswer(Mistake::Other, q.time));
    QCOMPARE(w.stage(), PracticeWindow::Stage::Feedback);
    check("feedback");
    const std::map<QString, QRect> after = controlPlaces(w);
    for (const auto &[name, place] : before)
        if (after.count(name))
            QVERIFY2(after.at(name) == place, qPrintable(name));

    // The summary and the start page hold as well.
    while (w.stage() != PracticeWindow::Stage::Summary) {
        if (w.stage() == PracticeWindow::Stage::Asking)
            w.checkAnswer();
        if (w.stage() == PracticeWindow::Stage::Asking)
            answerSpan(w, w.round().question(), 0, w.round().question().time, true);
        else
            w.nextQuestion();
    }
    check("summary");
    click(button(w, QStringLiteral("OtherButton")));
    QCOMPARE(w.stage(), PracticeWindow::Stage::Choosing);
    check("start");
}

void PracticeWindowTest::practiceArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("options"); // mode unit seed, or the error
    const auto row = [](const char *name, QStringList args, bool asked, const QString &options) {
        QTest::newRow(name) << args << asked << options;
    };
    row("none", {}, false, QString());
    row("bare", {"--practice"}, true, "read hour -");
    row("read five seed 1", {"--practice", "read", "--unit", "five", "--seed", "1"}, true, "read five 1");
    row("set with =", {"--practice", "set", "--unit=minute", "--seed=4294967295"}, true, "set minute 4294967295");
    row("options first", {"--unit", "second", "--practice", "mixed"}, true, "mixed second -");
    row("mode after an option is no mode", {"--practice", "--seed", "0", "read"}, false,
        "parvolen: unknown argument 'read'");
    row("elapsed", {"--practice", "elapsed", "--unit", "minute"}, true, "elapsed minute -");
    row("bad mode", {"--practice", "write"}, false,
        "parvolen: unknown kind of practice 'write' (read, set, mixed or elapsed)");
    row("bad unit", {"--practice", "--unit", "day"}, false,
        "parvolen: unknown unit 'day' (hour, half, five, minute or second)");
    row("unit missing", {"--practice", "--unit"}, false, "parvolen: --unit needs a value");
    row("seed missing", {"--practice", "read", "--seed"}, false, "parvolen: --seed needs a value");
    row("seed negative", {"--practice", "--seed", "-1"}, false,
        "parvolen: the seed '-1' is not a whole number from 0 to 4294967295");
    row("seed too big", {"--practice", "--seed", "4294967296"}, false,
        "parvolen: the seed '4294967296' is not a whole number from 0 to 4294967295");
    row("seed not a number", {"--practice", "--seed", "1\n2"}, false,
        "parvolen: the seed '1\\n2' is not a whole number from 0 to 4294967295");
    row("unit twice", {"--practice", "--unit", "five", "--unit", "hour"}, false, "parvolen: --unit given twice");
    row("practice twice", {"--practice", "--practice"}, false, "parvolen: --practice given twice");
    row("stranger", {"--practice", "--loud"}, false, "parvolen: unknown argument '--loud'");
}

void PracticeWindowTest::practiceArguments()
{
    QFETCH(QStringList, args);
    QFETCH(bool, asked);
    QFETCH(QString, options);
    QString error = QStringLiteral("left over");
    const std::optional<PracticeRequest> request = parsePracticeArguments(args, &error);
    QCOMPARE(bool(request), asked);
    if (request) {
        QVERIFY(error.isEmpty());
        const RoundOptions &o = request->options;
        QCOMPARE(QStringLiteral("%1 %2 %3")
                     .arg(modeId(o.mode), unitId(o.unit),
                          request->seedGiven ? QString::number(o.seed) : QStringLiteral("-")),
                 options);
    } else {
        QCOMPARE(error, options);
    }
}

// Ctrl+R opens practice on its start page at the unit of the main window's
// lesson; a second time brings up the same window.
void PracticeWindowTest::mainWindowMenuOpensPractice()
{
    FormParvolen form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.classroom()->setTimeStep(TimeStep::Minute);
    auto *action = form.findChild<QAction *>(QStringLiteral("ActionPractice"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("れんしゅう…"));
    QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
    // Who practises first, even before any learner is kept.
    QVERIFY(!form.findChild<PracticeWindow *>());
    auto *page = form.findChild<LearnerPage *>();
    QVERIFY(page);
    QVERIFY(page->isVisible());
    click(page->guestButton());
    auto *practice = form.findChild<PracticeWindow *>();
    QVERIFY(practice);
    QVERIFY(practice->isVisible());
    QVERIFY(practice->isWindow());
    QCOMPARE(practice->windowTitle(), QStringLiteral("とけいの れんしゅう"));
    QCOMPARE(practice->stage(), PracticeWindow::Stage::Choosing);
    QCOMPARE(practice->findChild<QComboBox *>(QStringLiteral("UnitChoice"))->currentText(),
             unitInfo(Unit::Minute).caption);
    form.classroom()->setTimeStep(TimeStep::Half);
    // A second time brings up the same window (which the headless platform
    // cannot restack, and says so), at the lesson's unit while it is still
    // on its start page.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    action->trigger();
    QCOMPARE(form.findChildren<PracticeWindow *>().size(), 1);
    QCOMPARE(practice->findChild<QComboBox *>(QStringLiteral("UnitChoice"))->currentText(),
             unitInfo(Unit::Half).caption);
    click(practice->findChild<QPushButton *>(QStringLiteral("StartButton")));
    QCOMPARE(practice->stage(), PracticeWindow::Stage::Asking);
    QCOMPARE(practice->round().options().unit, Unit::Half);
    // Ctrl+W closes practice and leaves the main window (the key itself
    // is pressed in the end-to-end check).
    auto *close = practice->findChild<QAction *>(QStringLiteral("ActionClose"));
    QVERIFY(close);
    QCOMPARE(close->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    close->trigger();
    QVERIFY(!practice->isVisible());
    QTRY_VERIFY(!form.findChild<PracticeWindow *>());
    QVERIFY(form.isVisible());
}

// One question about an amount of time across the hour, answered through
// the real buttons or keys, rightly or with the hour counted as if it were
// not passed; the feedback's words, both hand sets and the band on the face,
// and all of it gone with the next question.
void PracticeWindowTest::spanQuestionAnswered_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("wrong");
    QTest::addColumn<bool>("keys");
    QTest::newRow("how long, right") << int(QuestionKind::HowLong) << false << false;
    QTest::newRow("how long, as the numbers subtracted") << int(QuestionKind::HowLong) << true << false;
    QTest::newRow("after, right, typed") << int(QuestionKind::After) << false << true;
    QTest::newRow("after, hour not carried") << int(QuestionKind::After) << true << false;
    QTest::newRow("before, right") << int(QuestionKind::Before) << false << false;
    QTest::newRow("before, hour not taken back, typed") << int(QuestionKind::Before) << true << true;
}

void PracticeWindowTest::spanQuestionAnswered()
{
    QFETCH(int, kind);
    QFETCH(bool, wrong);
    QFETCH(bool, keys);
    RoundOptions options;
    options.unit = Unit::Five;
    options.mode = Mode::Elapsed;
    options.seed = 11;
    options.length = 40;
    PracticeWindow w(options);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    bool asked = false;
    while (!asked && w.round().index() < w.round().size() - 1) {
        const Question q = w.round().question();
        const auto [earlier, later] = spanEnds(q);
        QCOMPARE(labelText(w, QStringLiteral("Question")), q.text);
        QVERIFY(!w.shownInterval());
        QVERIFY(w.clock().testAttribute(Qt::WA_TransparentForMouseEvents));
        if (q.kind == QuestionKind::HowLong) {
            // Both times on the face while asking, no band yet.
            QCOMPARE(w.clock().TypeHands2Show(), h2sShow);
            QCOMPARE(w.clock().time(HandSet::Two).secondsOfTurn(), qint64(earlier.secondsOfTurn()));
            QCOMPARE(w.clock().time(HandSet::One).secondsOfTurn(), qint64(later.secondsOfTurn()));
            QVERIFY(w.findChild<QLabel *>(QStringLiteral("Hint"))->isVisible());
        } else {
            QCOMPARE(w.clock().TypeHands2Show(), h2sHide);
            QCOMPARE(clockTimeText(shown(w)), clockTimeText(q.start));
        }
        if (int(q.kind) != kind || !crossesHour(q)) {
            answerSpan(w, q, q.minutes, q.time, false);
            QVERIFY2(w.round().records().back().right, qPrintable(q.text));
            click(button(w, QStringLiteral("NextButton")));
            continue;
        }
        asked = true;
        const int i = w.round().index();
        // 8:50 to 9:20 answered 70: the hour taken as 100 minutes; over an
        // hour, one hour left out. A time an hour off: the hour not carried,
        // or not taken back.
        const int amount = !wrong ? q.minutes : q.minutes < 60 ? q.minutes + 40 : q.minutes - 60;
        const DialTime time = wrong
            ? DialTime::fromSecondsOfTurn(q.time.secondsOfTurn() + (q.kind == QuestionKind::After ? -3600 : 3600))
            : q.time;
        const QStringList before = pv::test::trace(w.clock());
        answerSpan(w, q, amount, time, keys);

        QCOMPARE(w.stage(), PracticeWindow::Stage::Feedback);
        const Record &rec = w.round().records().back();
        QCOMPARE(rec.right, !wrong);
        // Each way of asking has its own row: the hour passed counting, going
        // on, going back.
        const Mistake expected = q.kind == QuestionKind::HowLong ? Mistake::CrossedHour
            : q.kind == QuestionKind::After                      ? Mistake::CrossedHourLater
                                                                 : Mistake::CrossedHourEarlier;
        QCOMPARE(rec.mistake.has_value() ? mistakeId(*rec.mistake) : QString(),
                 wrong ? mistakeId(expected) : QString());
        SpanAnswer span = SpanAnswer::ofAmount(earlier, q.minutes, amount);
        if (q.kind == QuestionKind::HowLong) {
            QCOMPARE(rec.givenMinutes, amount);
        } else {
            QCOMPARE(clockTimeText(rec.given), clockTimeText(time));
            span = q.kind == QuestionKind::After ? SpanAnswer::ofLaterTime(q.start, q.minutes, time)
                                                 : SpanAnswer::ofEarlierTime(q.start, q.minutes, time);
        }
        const QString message = wrong ? mistakeRow(expected).spanMessage(span) : praise(i);
        QCOMPARE(labelText(w, QStringLiteral("Feedback")), message);
        if (wrong && q.kind == QuestionKind::HowLong)
            QVERIFY2(message.startsWith(QStringLiteral("%1じを こえる").arg(earlier.hour % 12 + 1)),
                     qPrintable(message));
        if (wrong && q.kind != QuestionKind::HowLong)
            QVERIFY2(!message.contains(QStringLiteral("たして")), qPrintable(message));
        // The whole of it in words; an amount of an hour or more in minutes too.
        const QString said = labelText(w, QStringLiteral("RightTime"));
        QVERIFY(w.findChild<QLabel *>(QStringLiteral("RightTime"))->isVisible());
        QVERIFY2(said.startsWith(q.span.written), qPrintable(said));
        if (q.kind == QuestionKind::HowLong && q.minutes >= 60)
            QCOMPARE(said,
                     q.span.written
                         + QStringLiteral("（%1）").arg(amountInMinutesWords(Unit::Five, q.minutes).written));
        else
            QCOMPARE(said, q.span.written);
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("RightTime"))->accessibleName(), said);

        // Both hand sets and the band between them, drawn in the paint pass.
        QCOMPARE(w.clock().TypeHands2Show(), h2sShow);
        QCOMPARE(w.clock().time(HandSet::Two).secondsOfTurn(), qint64(earlier.secondsOfTurn()));
        QCOMPARE(w.clock().time(HandSet::One).secondsOfTurn(), qint64(later.secondsOfTurn()));
        const Interval interval(DayTime::fromSeconds(earlier.secondsOfTurn()), qint64(q.minutes) * 60);
        QVERIFY(w.shownInterval() == interval);
        const QStringList band = bandPolygons(w.clock(), interval);
        QVERIFY(!band.isEmpty());
        QVERIFY(!containsAll(before, band));
        QVERIFY(containsAll(pv::test::trace(w.clock()), band));
        // And on screen: the middle of the long hand's first ring is the
        // band's light blue.
        const FaceGeometry g = w.clock().faceGeometry();
        const Direction d = Direction::of(2 * Pi * (earlier.minute + q.minutes / 2.0L) / 60);
        const Real r = g.scaleRadius - g.faceRadius * MinuteRingWidth / 2;
        const QImage grabbed = w.clock().grab().toImage();
        const QPoint mid(pv::Round(g.cx + r * d.s), pv::Round(g.cy - r * d.c));
        QCOMPARE(grabbed.pixelColor(mid).name(), resolveColor(ElapsedLook().minuteFill).name());
        if (wrong)
            QVERIFY(aidsOf(w.clock().model()).testFlag(Aid::MinuteNumerals));

        click(button(w, QStringLiteral("NextButton")));
        QCOMPARE(w.stage(), PracticeWindow::Stage::Asking);
        QVERIFY(!w.shownInterval());
        QVERIFY(!containsAll(pv::test::trace(w.clock()), band));
    }
    QVERIFY2(asked, "no question of the round is of the kind across the hour");
}

PARVOLEN_TEST_MAIN(PracticeWindowTest)
#include "tst_practice_window.moc"
