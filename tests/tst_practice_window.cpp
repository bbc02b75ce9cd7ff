// SPDX-License-Identifier: GPL-3.0-or-later
// The practice window driven as a child drives it: buttons, typed digits
// and the arrow keys through the real widgets, whole rounds to the summary
// and a new round; the mistakes named with the aid lit and taken back; the
// practice arguments of the command line; the main window's menu item.
#include "testsupport.h"

#include "clockaids.h"
#include "elapsedband.h"
#include "formparvolen.h"
#include "practicewindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>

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
    return label ? label->text() : QStringLiteral("<no %1>").arg(name);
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

// Types a time as digits, the hour in two digits so that no box waits.
void typeTime(PracticeWindow &w, const DialTime &t, bool withSeconds)
{
    QString digits
        = QStringLiteral("%1%2").arg(t.dialHour(), 2, 10, QLatin1Char('0')).arg(t.minute, 2, 10, QLatin1Char('0'));
    if (withSeconds)
        digits += QStringLiteral("%1").arg(t.second, 2, 10, QLatin1Char('0'));
    QTest::keyClicks(&w, digits);
}

// Answers a read question with the on-screen buttons where the unit has
// them, by typing otherwise.
void answerRead(PracticeWindow &w, const DialTime &given)
{
    const UnitInfo &info = w.round().unit();
    if (stepSeconds(info.step) >= 300 && given.minute % (stepSeconds(info.step) / 60) == 0) {
        click(button(w, QStringLiteral("HourButton%1").arg(given.dialHour())));
        if (stepSeconds(info.step) < 3600)
            click(button(w, QStringLiteral("MinuteButton%1").arg(given.minute)));
    } else {
        typeTime(w, given, info.withSeconds);
    }
}

// Turns the hands from where they stand to `target` with the arrow keys,
// pressed on the clock.
void turnTo(PracticeWindow &w, const DialTime &target)
{
    int d = (target.secondsOfTurn() - shown(w).secondsOfTurn()) / 60;
    d = ((d % 720) + 720) % 720;
    for (int i = 0; i < d / 60; ++i)
        QTest::keyClick(&w.clock(), Qt::Key_Up);
    for (int i = 0; i < d % 60; ++i)
        QTest::keyClick(&w.clock(), Qt::Key_Right);
}

void answer(PracticeWindow &w, const DialTime &given)
{
    if (w.round().question().kind == QuestionKind::Read)
        answerRead(w, given);
    else
        turnTo(w, given);
    click(button(w, QStringLiteral("CheckButton")));
}

// A wrong answer of the kind, for the right time; the engine's classifier
// says whether it really is one.
DialTime wrongAnswer(Mistake kind, const DialTime &r)
{
    switch (kind) {
    case Mistake::NextHour: return {r.hour % 12 + 1, r.minute, r.second};
    case Mistake::SwappedHands: return {numeralUnderLongHand(r), (r.hour % 12) * 5, r.second};
    case Mistake::NumeralAsMinutes: return {r.hour, numeralUnderLongHand(r), r.second};
    case Mistake::OffByFive: return DialTime::fromSecondsOfTurn(r.secondsOfTurn() + 300);
    case Mistake::OffByFew: return DialTime::fromSecondsOfTurn(r.secondsOfTurn() - 120);
    case Mistake::Seconds: return {r.hour, r.minute, (r.second + 7) % 60};
    case Mistake::CrossedHour: return DialTime::fromSecondsOfTurn(r.secondsOfTurn() - 3600);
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

// Answers a question about an amount of time: an amount with the hours and
// minute buttons, a time with the hour and minute buttons or typed.
void answerSpan(PracticeWindow &w, const Question &q, int amount, const DialTime &time, bool keys)
{
    if (q.kind == QuestionKind::HowLong) {
        click(button(w, QStringLiteral("HoursButton%1").arg(amount / 60)));
        click(button(w, QStringLiteral("MinuteButton%1").arg(amount % 60)));
    } else if (keys) {
        typeTime(w, time, false);
    } else {
        click(button(w, QStringLiteral("HourButton%1").arg(time.dialHour())));
        click(button(w, QStringLiteral("MinuteButton%1").arg(time.minute)));
    }
    if (keys)
        QTest::keyClick(&w, Qt::Key_Return);
    else
        click(button(w, QStringLiteral("CheckButton")));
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
    void mistakeNamedWithItsAid_data();
    void mistakeNamedWithItsAid();
    void summaryCountsMistakes();
    void typedDigits_data();
    void typedDigits();
    void checkWithoutAnswerRecordsNothing();
    void readFaceCannotBeTurned();
    void everyControlHasAName();
    void tabReachesEveryButton_data();
    void tabReachesEveryButton();
    void targetsAndTextAreLarge();
    void practiceArguments_data();
    void practiceArguments();
    void mainWindowMenuOpensPractice();
    void spanQuestionAnswered_data();
    void spanQuestionAnswered();
    void spanControlsReachableAndNamed();
};

// Every question answered rightly through the controls; then the summary
// and a new round with the next seed.
void PracticeWindowTest::wholeRoundRight_data()
{
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<Mode>("mode");
    QTest::newRow("hour read") << Unit::Hour << Mode::Read;
    QTest::newRow("half read") << Unit::Half << Mode::Read;
    QTest::newRow("five read") << Unit::Five << Mode::Read;
    QTest::newRow("minute read typed") << Unit::Minute << Mode::Read;
    QTest::newRow("second read typed") << Unit::Second << Mode::Read;
    QTest::newRow("five set by keys") << Unit::Five << Mode::Set;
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
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("とけいの れんしゅう"));
    QCOMPARE(w.round().size(), 10);

    for (int i = 0; i < 10; ++i) {
        const Question q = w.round().question();
        QCOMPARE(w.stage(), PracticeWindow::Stage::Asking);
        QCOMPARE(labelText(w, QStringLiteral("Question")), q.text);
        QCOMPARE(labelText(w, QStringLiteral("Progress")), QStringLiteral("%1 / 10").arg(i + 1));
        QCOMPARE(clockTimeText(shown(w)), clockTimeText(q.start));
        if (q.kind == QuestionKind::Set)
            QVERIFY(!shown(w).sameAs(q.time));
        QCOMPARE(aidsText(aidsOf(w.clock().model())), aidsText(shownWith(w.round().aids())));

        answer(w, q.time);
        QCOMPARE(w.stage(), PracticeWindow::Stage::Feedback);
        QVERIFY2(w.round().records().back().right, qPrintable(clockTimeText(q.time)));
        QCOMPARE(labelText(w, QStringLiteral("Feedback")), praise(i));
        QVERIFY(!w.findChild<QLabel *>(QStringLiteral("RightTime"))->isVisible());
        click(button(w, QStringLiteral("NextButton")));
    }

    QCOMPARE(w.stage(), PracticeWindow::Stage::Summary);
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
    QTest::newRow("numeral as minutes") << Unit::Five << Mode::Read << Mistake::NumeralAsMinutes << Aid::MinuteNumerals
                                        << true;
    QTest::newRow("swapped hands") << Unit::Minute << Mode::Read << Mistake::SwappedHands << Aid::Sectors << false;
    QTest::newRow("off by five, set") << Unit::Minute << Mode::Set << Mistake::OffByFive << Aid::MinuteNumerals << true;
    QTest::newRow("off by few") << Unit::Minute << Mode::Read << Mistake::OffByFew << Aid::EveryMinute << false;
    QTest::newRow("seconds") << Unit::Second << Mode::Read << Mistake::Seconds << Aid::EveryMinute << false;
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

// Mistakes of different kinds, each counted with its caption.
void PracticeWindowTest::summaryCountsMistakes()
{
    RoundOptions options;
    options.unit = Unit::Five;
    options.seed = 3;
    PracticeWindow w(options);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // Questions 0 and 1 off by five, 2 with the hour wrong by five hours,
    // the rest right.
    std::map<Mistake, int> expected;
    for (int i = 0; i < 10; ++i) {
        const DialTime r = w.round().question().time;
        DialTime given = r;
        if (i < 2)
            given = wrongAnswer(Mistake::OffByFive, r);
        else if (i == 2)
            given = DialTime{r.hour + 5, r.minute, 0}.normalized();
        if (i < 3)
            ++expected[*classify(Unit::Five, r, given)];
        answer(w, given);
        click(button(w, QStringLiteral("NextButton")));
    }
    QCOMPARE(w.stage(), PracticeWindow::Stage::Summary);
    QCOMPARE(labelText(w, QStringLiteral("Score")), QStringLiteral("10もん ちゅう 7もん せいかい"));
    QCOMPARE(labelText(w, QStringLiteral("Stars")), QString(7, QChar(0x2605)) + QString(3, QChar(0x2606)));
    QStringList lines;
    for (const MistakeRow &row : mistakeTable())
        if (expected.count(row.kind))
            lines << QString::fromUtf16(row.caption) + QStringLiteral("：%1かい").arg(expected[row.kind]);
    QVERIFY(lines.size() >= 1);
    QCOMPARE(labelText(w, QStringLiteral("MistakeSummary")), lines.join(QLatin1Char('\n')));
    QVERIFY(labelText(w, QStringLiteral("MistakeSummary")).contains(QStringLiteral("5分ずれた：2かい")));

    // The next round as chosen on the summary: any minute, set by hand.
    auto *unitChoice = w.findChild<QComboBox *>(QStringLiteral("UnitChoice"));
    auto *modeChoice = w.findChild<QComboBox *>(QStringLiteral("ModeChoice"));
    QVERIFY(unitChoice && modeChoice);
    QCOMPARE(unitChoice->currentText(), unitInfo(Unit::Five).caption);
    QCOMPARE(modeChoice->currentText(), QStringLiteral("よみとり"));
    QVERIFY(!unitChoice->accessibleName().isEmpty() && !modeChoice->accessibleName().isEmpty());
    auto *fadingChoice = w.findChild<QCheckBox *>(QStringLiteral("FadingChoice"));
    QVERIFY(fadingChoice && fadingChoice->isChecked() && !fadingChoice->accessibleName().isEmpty());
    unitChoice->setCurrentIndex(3);
    modeChoice->setCurrentIndex(1);
    QTest::mouseClick(fadingChoice, Qt::LeftButton);
    QVERIFY(!fadingChoice->isChecked());
    click(button(w, QStringLiteral("AgainButton")));
    QCOMPARE(w.stage(), PracticeWindow::Stage::Asking);
    QCOMPARE(unitId(w.round().options().unit), QStringLiteral("minute"));
    QCOMPARE(modeId(w.round().options().mode), QStringLiteral("set"));
    QCOMPARE(w.round().options().seed, 4u);
    QVERIFY(!w.round().options().fading);
    QCOMPARE(labelText(w, QStringLiteral("Question")), makeQuestions(Unit::Minute, Mode::Set, 4).front().text);
    QVERIFY(!w.findChild<QWidget *>(QStringLiteral("AnswerControls"))->isVisible());
    QVERIFY(w.findChild<QPushButton *>(QStringLiteral("DigitButton0")));
}

// Digits fill the boxes from the hour on; Backspace takes one back.
void PracticeWindowTest::typedDigits_data()
{
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<QString>("keys"); // '<' is Backspace
    QTest::addColumn<QString>("expected"); // clockTimeText, or "" for no answer yet
    QTest::newRow("3 40") << Unit::Minute << "340"
                          << "3:40";
    QTest::newRow("12 05") << Unit::Minute << "125"
                           << "12:05";
    QTest::newRow("1 then 0 is 10") << Unit::Minute << "1007"
                                    << "10:07";
    QTest::newRow("hour 13 starts afresh") << Unit::Minute << "1345"
                                           << "3:45";
    QTest::newRow("a full last box starts afresh") << Unit::Minute << "975"
                                                   << "9:05";
    QTest::newRow("hour only") << Unit::Minute << "9"
                               << "";
    QTest::newRow("back over the minutes") << Unit::Minute << "340<<"
                                           << "";
    QTest::newRow("back into the hour") << Unit::Minute << "12<<<835"
                                        << "8:35";
    QTest::newRow("five unit typed") << Unit::Five << "0830"
                                     << "8:30";
    QTest::newRow("seconds") << Unit::Second << "41559"
                             << "4:15:59";
    QTest::newRow("hour unit") << Unit::Hour << "7"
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
    for (QChar c : keys) {
        if (c == QLatin1Char('<'))
            QTest::keyClick(&w, Qt::Key_Backspace);
        else
            QTest::keyClick(&w, Qt::Key(Qt::Key_0 + c.digitValue()));
    }
    const std::optional<DialTime> typed = w.typedAnswer();
    QCOMPARE(typed ? clockTimeText(*typed) : QString(), expected);
}

void PracticeWindowTest::checkWithoutAnswerRecordsNothing()
{
    RoundOptions options;
    options.unit = Unit::Five;
    PracticeWindow w(options);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    click(button(w, QStringLiteral("HourButton4")));
    click(button(w, QStringLiteral("CheckButton")));
    QCOMPARE(w.stage(), PracticeWindow::Stage::Asking);
    QCOMPARE(w.round().index(), 0);
    QVERIFY(!labelText(w, QStringLiteral("Hint")).isEmpty());
    QVERIFY(w.findChild<QLabel *>(QStringLiteral("Hint"))->isVisible());
    // Enter checks too, once the answer is whole.
    click(button(w, QStringLiteral("MinuteButton25")));
    QTest::keyClick(&w, Qt::Key_Return);
    QCOMPARE(w.stage(), PracticeWindow::Stage::Feedback);
    QCOMPARE(w.round().index(), 1);
    QCOMPARE(clockTimeText(w.round().records().front().given), QStringLiteral("4:25"));
    QTest::keyClick(&w, Qt::Key_Return);
    QCOMPARE(w.stage(), PracticeWindow::Stage::Asking);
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
    QCOMPARE(clockTimeText(shown(w)), clockTimeText(before));
    QVERIFY(w.clock().testAttribute(Qt::WA_TransparentForMouseEvents));
}

// What a screen reader reads: the question, the clock's time, every button
// and the feedback.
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
    QCOMPARE(button(w, QStringLiteral("HourButton8"))->accessibleName(), QStringLiteral("8じ"));
    QCOMPARE(button(w, QStringLiteral("MinuteButton30"))->accessibleName(), QStringLiteral("はん"));
    for (const QPushButton *b : w.findChildren<QPushButton *>())
        QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));

    answer(w, wrongAnswer(Mistake::Other, q.time));
    const auto *feedback = w.findChild<QLabel *>(QStringLiteral("Feedback"));
    QCOMPARE(feedback->accessibleName(), feedback->text());
    QVERIFY(!feedback->accessibleName().isEmpty());
    const auto *right = w.findChild<QLabel *>(QStringLiteral("RightTime"));
    QCOMPARE(right->accessibleName(), right->text());
    QVERIFY(right->accessibleName().contains(q.words.reading));
    QCOMPARE(button(w, QStringLiteral("NextButton"))->accessibleName(), QStringLiteral("つぎへ"));
}

// From the clock, Tab goes through every answer button in reading order and
// then to 「こたえあわせ」.
void PracticeWindowTest::tabReachesEveryButton_data()
{
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<QString>("last"); // the answer button just before the check
    QTest::newRow("hour") << Unit::Hour << "HourButton12";
    QTest::newRow("half") << Unit::Half << "MinuteButton30";
    QTest::newRow("five") << Unit::Five << "MinuteButton55";
    QTest::newRow("minute") << Unit::Minute << "EraseButton";
}

void PracticeWindowTest::tabReachesEveryButton()
{
    QFETCH(Unit, unit);
    QFETCH(QString, last);
    RoundOptions options;
    options.unit = unit;
    PracticeWindow w(options);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.clock().setFocus();
    QStringList order;
    const int buttons
        = int(w.findChild<QWidget *>(QStringLiteral("AnswerControls"))->findChildren<QPushButton *>().size());
    for (int i = 0; i <= buttons; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order.size(), buttons + 1);
    QCOMPARE(order.first(), QStringLiteral("AnswerBox0"));
    QCOMPARE(order.at(order.size() - 2), last);
    QCOMPARE(order.last(), QStringLiteral("CheckButton"));
    QCOMPARE(QSet<QString>(order.begin(), order.end()).size(), order.size());
    QVERIFY(order.contains(QStringLiteral("HourButton1")));
}

void PracticeWindowTest::targetsAndTextAreLarge()
{
    for (Unit unit : AllUnits) {
        RoundOptions options;
        options.unit = unit;
        PracticeWindow w(options);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        int buttons = 0;
        for (const QPushButton *b : w.findChildren<QPushButton *>()) {
            if (!b->isVisible())
                continue;
            ++buttons;
            QVERIFY2(b->width() >= 48 && b->height() >= 48,
                     qPrintable(QStringLiteral("%1 %2x%3").arg(b->objectName()).arg(b->width()).arg(b->height())));
            QVERIFY2(b->font().pixelSize() >= 24, qPrintable(b->objectName()));
        }
        QVERIFY(buttons >= 13); // twelve hours and the check
        for (const QLabel *l : w.findChildren<QLabel *>())
            QVERIFY2(l->font().pixelSize() >= 24, qPrintable(l->objectName()));
    }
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

void PracticeWindowTest::mainWindowMenuOpensPractice()
{
    FormParvolen form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *action = form.findChild<QAction *>(QStringLiteral("ActionPractice"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("れんしゅう…"));
    QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
    auto *practice = form.findChild<PracticeWindow *>();
    QVERIFY(practice);
    QVERIFY(practice->isVisible());
    QVERIFY(practice->isWindow());
    QCOMPARE(practice->windowTitle(), QStringLiteral("とけいの れんしゅう"));
    // A second time brings up the same window (which the headless platform
    // cannot restack, and says so).
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    action->trigger();
    QCOMPARE(form.findChildren<PracticeWindow *>().size(), 1);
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
        QCOMPARE(rec.mistake.has_value() ? mistakeId(*rec.mistake) : QString(),
                 wrong ? QStringLiteral("crossed-hour") : QString());
        if (q.kind == QuestionKind::HowLong)
            QCOMPARE(rec.givenMinutes, amount);
        else
            QCOMPARE(clockTimeText(rec.given), clockTimeText(time));
        const QString message = wrong
            ? mistakeRow(Mistake::CrossedHour).spanMessage(SpanAnswer::ofAmount(earlier, q.minutes, amount))
            : praise(i);
        QCOMPARE(labelText(w, QStringLiteral("Feedback")), message);
        if (wrong)
            QVERIFY2(message.startsWith(QStringLiteral("%1じを こえる").arg(earlier.hour % 12 + 1)),
                     qPrintable(message));
        // The whole of it in words, with the right answer read in kana.
        const QString said = labelText(w, QStringLiteral("RightTime"));
        QVERIFY(w.findChild<QLabel *>(QStringLiteral("RightTime"))->isVisible());
        QCOMPARE(said, QStringLiteral("%1（%2）").arg(q.span.written, q.words.reading));
        if (q.kind == QuestionKind::HowLong)
            QVERIFY2(said.endsWith(amountWords(Unit::Five, q.minutes).written + QStringLiteral("（")
                                   + durationWords(q.minutes).reading + QStringLiteral("）")),
                     qPrintable(said));
        else
            QVERIFY2(said.contains(amountWords(Unit::Five, q.minutes).written), qPrintable(said));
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

// The amount's controls: hours 0..2 and minutes in fives, each named, all
// reached with Tab from the clock, then 「こたえあわせ」; the summary offers
// the kind for the next round.
void PracticeWindowTest::spanControlsReachableAndNamed()
{
    RoundOptions options;
    options.unit = Unit::Five;
    options.mode = Mode::Elapsed;
    options.seed = 1;
    options.length = 10;
    PracticeWindow w(options);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Seed 1 asks how long only at its ninth question.
    while (w.round().question().kind != QuestionKind::HowLong) {
        answerSpan(w, w.round().question(), 0, w.round().question().time, true);
        QTest::keyClick(&w, Qt::Key_Return);
    }
    QCOMPARE(button(w, QStringLiteral("HoursButton1"))->accessibleName(), QStringLiteral("1じかん"));
    QCOMPARE(button(w, QStringLiteral("MinuteButton30"))->accessibleName(), QStringLiteral("30ぷん"));
    QVERIFY(!button(w, QStringLiteral("HourButton1")));
    QCOMPARE(button(w, QStringLiteral("AnswerBox0"))->text(), QStringLiteral("0じかん"));
    for (const QPushButton *b : w.findChildren<QPushButton *>())
        QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
    QVERIFY(!w.findChild<QLabel *>(QStringLiteral("Hint"))->accessibleName().isEmpty());

    w.clock().setFocus();
    QStringList order;
    const int buttons
        = int(w.findChild<QWidget *>(QStringLiteral("AnswerControls"))->findChildren<QPushButton *>().size());
    QCOMPARE(buttons, 2 + 3 + 12);
    for (int i = 0; i <= buttons; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order.mid(0, 5),
             (QStringList{"AnswerBox0", "AnswerBox1", "HoursButton0", "HoursButton1", "HoursButton2"}));
    QCOMPARE(order.at(order.size() - 2), QStringLiteral("MinuteButton55"));
    QCOMPARE(order.last(), QStringLiteral("CheckButton"));

    // No minutes yet: said so, nothing recorded.
    const int answered = w.round().index();
    const QString legend = labelText(w, QStringLiteral("Hint"));
    QVERIFY(!w.typedAmount());
    click(button(w, QStringLiteral("CheckButton")));
    QCOMPARE(w.stage(), PracticeWindow::Stage::Asking);
    QCOMPARE(w.round().index(), answered);
    QCOMPARE(labelText(w, QStringLiteral("Hint")), QStringLiteral("なんぷんか えらんでね"));

    // Minutes typed go to the minutes; Space on a focused button presses it.
    QTest::keyClicks(&w, QStringLiteral("25"));
    QCOMPARE(w.typedAmount(), std::optional<int>(25));
    button(w, QStringLiteral("HoursButton1"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(w.typedAmount(), std::optional<int>(85));

    QTest::keyClick(&w, Qt::Key_Return);
    QCOMPARE(w.round().records().back().givenMinutes, 85);
    QCOMPARE(labelText(w, QStringLiteral("Hint")), legend);
    while (w.stage() != PracticeWindow::Stage::Summary) {
        if (w.stage() == PracticeWindow::Stage::Asking)
            answerSpan(w, w.round().question(), w.round().question().minutes, w.round().question().time, false);
        else
            QTest::keyClick(&w, Qt::Key_Return);
    }
    auto *modeChoice = w.findChild<QComboBox *>(QStringLiteral("ModeChoice"));
    QCOMPARE(modeChoice->currentIndex(), int(Mode::Elapsed));
    QCOMPARE(modeChoice->count(), int(AllModes.size()));
    click(button(w, QStringLiteral("AgainButton")));
    QCOMPARE(modeId(w.round().options().mode), QStringLiteral("elapsed"));
    QCOMPARE(w.round().question().text, makeQuestions(Unit::Five, Mode::Elapsed, 2).front().text);
}

PARVOLEN_TEST_MAIN(PracticeWindowTest)
#include "tst_practice_window.moc"
