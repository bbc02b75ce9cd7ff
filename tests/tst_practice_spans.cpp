// SPDX-License-Identifier: GPL-3.0-or-later
// Practice questions about amounts of time without a window: how long from
// a start to an end, the time so many minutes after or before one; the
// check of their answers with the hour crossed counted as if it were not;
// their words; rounds of them made from a seed.
#include "mistakes.h"
#include "questions.h"
#include "round.h"
#include "testsupport.h"

#include <set>
#include <tuple>

using namespace pv;
using namespace pv::practice;

// Checks questions about spans of time from three sides: how a wrong answer is classified, which
// words and messages go with it, and which questions a seed produces. Answers become a SpanAnswer,
// classifySpan() names the mistake, and mistakeRow() supplies the message that is checked as text.
// Generated questions are held against the same word functions and against ends(), which puts the
// two times into clock order whatever the kind. The last test drives a PracticeRound with right
// and wrong answers and compares outcome, record and summary. Times lie on the twelve-hour face,
// so 12:40 plus 30 minutes is 1:10.
Q_DECLARE_METATYPE(pv::practice::Unit)
Q_DECLARE_METATYPE(pv::DialTime)

namespace {

// A right answer has no mistake and becomes an empty text, so the tables can state both cases in
// one column.
QString kindId(const std::optional<Mistake> &m)
{
    return m ? mistakeId(*m) : QString();
}

// Reads "9:20" as hour and minute. normalized() brings the hour onto the face, which lets rows use
// 22:20 or 0:05. A missing or unreadable part counts as 0, so a typing error in a row does not
// fail here.
DialTime timeOf(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    return DialTime{parts.value(0).toInt(), parts.value(1).toInt(), 0}.normalized();
}

// The earlier and the later time of a question, as the band runs.
std::pair<DialTime, DialTime> ends(const Question &q)
{
    // In a before question the time shown is the later one and the answer the earlier: for 20
    // minutes before 9:10, start is 9:10 and time is 8:50, and the pair returned is 8:50, 9:10.
    // The other kinds already run from start to time.
    return q.kind == QuestionKind::Before ? std::pair{q.time, q.start} : std::pair{q.start, q.time};
}

bool crosses(const Question &q)
{
    // Counts from the minute of the earlier time: 8:50 and 30 minutes give 80, which passes 9:00.
    // Exactly 60, as in 8:30 to 9:00, ends on the hour without passing it, hence the strict
    // comparison.
    return ends(q).first.minute + q.minutes > 60;
}

QString describe(const Question &q)
{
    // The array is indexed by the numeric value of QuestionKind, so its order has to match the
    // enum. The texts made here are also compared with a fixed list in
    // seedGivesTheSameQuestionsEverywhere(), so a change of the format breaks that test.
    static const char *const names[] = {"read", "set", "how-long", "after", "before"};
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QLatin1String(names[int(q.kind)]), clockTimeText(q.start))
        .arg(q.minutes)
        .arg(clockTimeText(q.time));
}

// Hiragana, digits, spaces and the marks a first-grader's book uses.
bool isHiraganaText(const QString &text)
{
    // The range is the Hiragana block of Unicode; kanji and katakana fall outside it and fail the
    // text. An empty text passes, so a caller that needs content has to check for it separately.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= 0x3041 && u <= 0x309F) || (u >= u'0' && u <= u'9') || u == u' ' || u == u'、' || u == u'。'))
            return false;
    }
    return true;
}

} // namespace

// The tests go from single answers over the full grid of spans to generated questions and a played
// round. A failure in the early ones usually explains failures further down, since the round
// relies on the same classification and the same messages.
class TestPracticeSpans : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    // Each answer as the child gives it: an amount ("70") for how-long, a
    // time ("9:20") for after and before; "" as the kind when right.
    void classifySpans_data()
    {
        // All columns but the start and the amount are text, because one answer column has to hold
        // both "70" and "9:20". The test slot decides by the kind how to read it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<DialTime>("from"); // the start; for before the time shown
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("rightTime"); // after and before: the time asked for
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("mistake");
        // Takes the place of a chain of streamed values, so a row reads as one line and the order
        // of the columns is kept in a single place. The names and answers are plain ASCII, which
        // fromLatin1 covers.
        const auto row = [](const char *name, const char *kind, DialTime from, int minutes, const char *rightTime,
                            const char *answer, const char *mistake) {
            QTest::newRow(name) << QString::fromLatin1(kind) << from << minutes << QString::fromLatin1(rightTime)
                                << QString::fromLatin1(answer) << QString::fromLatin1(mistake);
        };
        // 8:50 to 9:20 crosses 9:00.
        row("8:50-9:20 right", "how-long", {8, 50}, 30, "", "30", "");
        // Subtracting the clock readings as plain numbers, 920 - 850, treats an hour as 100
        // minutes and gives 40 too many for an hour passed: 30 + 40 = 70.
        row("8:50-9:20 as 920-850", "how-long", {8, 50}, 30, "", "70", "crossed-hour");
        row("8:50-9:20 an hour too many", "how-long", {8, 50}, 30, "", "90", "crossed-hour");
        // Five minutes off is a mistake of its own even when an hour is crossed. The 50 in the
        // next row is 20 off, fits none of the patterns and ends as "other".
        row("8:50-9:20 five too many", "how-long", {8, 50}, 30, "", "35", "off-by-five");
        row("8:50-9:20 as 50", "how-long", {8, 50}, 30, "", "50", "other");
        // 8:45 to 9:05: the bare minute numbers give 40.
        row("8:45-9:05 right", "how-long", {8, 45}, 20, "", "20", "");
        // Here the difference of the bare minute numbers, 45 - 5 = 40, is wrong by 20. For 8:50 to
        // 9:20 the same method gives 50 - 20 = 30, which happens to be right, so that span could
        // not show this mistake.
        row("8:45-9:05 as 45-5", "how-long", {8, 45}, 20, "", "40", "crossed-hour");
        row("8:45-9:05 as 905-845", "how-long", {8, 45}, 20, "", "60", "crossed-hour");
        row("8:45-9:05 as 80", "how-long", {8, 45}, 20, "", "80", "crossed-hour");
        row("8:45-9:05 as 15", "how-long", {8, 45}, 20, "", "15", "off-by-five");
        // More than an hour, two hours passed.
        row("8:35-10:05 right", "how-long", {8, 35}, 90, "", "90", "");
        // With 9:00 and 10:00 both passed, the error of 40 comes twice: 1005 - 835 = 170, which is
        // 90 + 80. One hour left out, 90 - 60 = 30, belongs to the same mistake.
        row("8:35-10:05 as 1005-835", "how-long", {8, 35}, 90, "", "170", "crossed-hour");
        row("8:35-10:05 an hour short", "how-long", {8, 35}, 90, "", "30", "crossed-hour");
        row("8:35-10:05 as 100", "how-long", {8, 35}, 90, "", "100", "other");
        // Noon on the face: 11:50 to 12:20, and 12:40 to 1:10.
        row("11:50-12:20 right", "how-long", {11, 50}, 30, "", "30", "");
        // The face turns over at twelve without changing the rule: 1220 - 1150 = 70. From 12:40 to
        // 1:10 the later hour number is smaller, yet the span is still 30 minutes and an extra
        // hour is still recognised.
        row("11:50-12:20 as 70", "how-long", {11, 50}, 30, "", "70", "crossed-hour");
        row("12:40-1:10 an hour too many", "how-long", {12, 40}, 30, "", "90", "crossed-hour");
        // No whole hour strictly between: the same answers are other mistakes.
        row("8:10-8:40 right", "how-long", {8, 10}, 30, "", "30", "");
        // The answer is again 60 too many, but 8:10 to 8:40 passes no whole hour, so the
        // explanation about crossing would be wrong.
        row("8:10-8:40 an hour too many", "how-long", {8, 10}, 30, "", "90", "other");
        row("8:30-9:00 ends on the hour", "how-long", {8, 30}, 30, "", "90", "other");
        // 900 - 800 = 100 is the error of 40 once more, but 9:00 is the end and not inside the
        // span, so it counts as "other". Half an hour further, in the next row, 9:00 lies inside.
        row("8:00-9:00 as 100", "how-long", {8, 0}, 60, "", "100", "other");
        row("8:00-9:30 passes 9:00", "how-long", {8, 0}, 90, "", "30", "crossed-hour");
        // 何分後 across the hour and across twelve.
        row("9:50 + 30 right", "after", {9, 50}, 30, "10:20", "10:20", "");
        // 22:20 and 10:20 are the same place on the face, so both are right. The same goes for
        // 0:05 given as 12:05 further down.
        row("9:50 + 30 as 22:20", "after", {9, 50}, 30, "10:20", "22:20", "");
        // The minutes are right and the hour is one too low: 50 + 30 = 80 leaves 20, but the full
        // hour was not added to the 9. One hour too high, 11:20, gets the same kind.
        row("9:50 + 30 hour not carried", "after", {9, 50}, 30, "10:20", "9:20", "crossed-hour-later");
        row("9:50 + 30 hour carried twice", "after", {9, 50}, 30, "10:20", "11:20", "crossed-hour-later");
        row("9:50 + 30 five short", "after", {9, 50}, 30, "10:20", "10:15", "off-by-five");
        row("9:50 + 30 other", "after", {9, 50}, 30, "10:20", "10:50", "other");
        row("12:40 + 30 right", "after", {12, 40}, 30, "1:10", "1:10", "");
        // 0:10 stands for 12:10 on the face, one hour short of 1:10. The hour was not carried from
        // 12 to 1.
        row("12:40 + 30 as 0:10", "after", {12, 40}, 30, "1:10", "0:10", "crossed-hour-later");
        row("11:45 + 20 right", "after", {11, 45}, 20, "12:05", "0:05", "");
        // The answer is one hour off just as above, but 9:10 plus 20 minutes stays inside the
        // hour, so there was nothing to carry and the mistake is "other".
        row("9:10 + 20 within the hour", "after", {9, 10}, 20, "9:30", "10:30", "other");
        // 何分前 across the hour.
        row("9:10 - 20 right", "before", {9, 10}, 20, "8:50", "8:50", "");
        // Going back, the same error points the other way: 9:10 less 20 minutes gives minute 50,
        // but the 9 was kept. 9:50 is thus one hour late, and 7:50 one hour early.
        row("9:10 - 20 hour not taken back", "before", {9, 10}, 20, "8:50", "9:50", "crossed-hour-earlier");
        row("9:10 - 20 hour taken back twice", "before", {9, 10}, 20, "8:50", "7:50", "crossed-hour-earlier");
        row("9:10 - 20 five more", "before", {9, 10}, 20, "8:50", "8:45", "off-by-five");
        row("1:05 - 15 right", "before", {1, 5}, 15, "12:50", "12:50", "");
        row("1:05 - 15 as 1:50", "before", {1, 5}, 15, "12:50", "1:50", "crossed-hour-earlier");
        row("9:40 - 20 within the hour", "before", {9, 40}, 20, "9:20", "8:20", "other");
    }

    void classifySpans()
    {
        QFETCH(QString, kind);
        QFETCH(DialTime, from);
        QFETCH(int, minutes);
        QFETCH(QString, rightTime);
        QFETCH(QString, answer);
        QFETCH(QString, mistake);
        SpanAnswer span;
        if (kind == QLatin1String("how-long")) {
            span = SpanAnswer::ofAmount(from, minutes, answer.toInt());
        } else {
            const bool after = kind == QLatin1String("after");
            // Checks the table before it is used: the time asked for must follow from the start
            // and the amount, here with a negative amount for before. A wrong row fails on this
            // line and is not taken for a fault in the classification.
            QCOMPARE(clockTimeText(minutesAfter(from, after ? minutes : -minutes)), rightTime);
            const DialTime given = timeOf(answer);
            span = after ? SpanAnswer::ofLaterTime(from, minutes, given)
                         : SpanAnswer::ofEarlierTime(from, minutes, given);
            // The interval runs forward from the earlier time to the later.
            QCOMPARE(clockTimeText(span.start), after ? clockTimeText(from) : rightTime);
            // For 20 minutes before 9:10 the span starts at 8:50 and ends at 9:10, the time that
            // was shown. Together with the start this pins down the direction for both kinds.
            QCOMPARE(clockTimeText(span.end()), after ? rightTime : clockTimeText(from));
        }
        QCOMPARE(span.rightMinutes, minutes);
        QCOMPARE(span.right(), mistake.isEmpty());
        QCOMPARE(kindId(classifySpan(span)), mistake);
    }

    // The crossing rule over every start and amount of the grid: it holds
    // only where a whole hour lies strictly inside, and never for a right
    // answer; every wrong answer has a kind.
    void crossingOnlyWhereAnHourIsPassed()
    {
        // The 720 minutes of one turn in steps of five give 144 starts; with 23 amounts that makes
        // 3312 spans. The rule is worked out here from plain numbers, independently of
        // crossesHour().
        for (int from = 0; from < 720; from += 5) {
            const DialTime start = DialTime::fromSecondsOfTurn(qint64(from) * 60);
            for (int minutes = 5; minutes <= 115; minutes += 5) {
                // Strictly greater: from minute 50 the amount 10 ends exactly on the hour and does
                // not pass it, while 15 does.
                const bool passes = from % 60 + minutes > 60;
                const SpanAnswer right = SpanAnswer::ofAmount(start, minutes, minutes);
                QCOMPARE(right.crossesHour(), passes);
                QVERIFY(!classifySpan(right));
                const SpanAnswer hourMore = SpanAnswer::ofAmount(start, minutes, minutes + 60);
                QCOMPARE(kindId(classifySpan(hourMore)),
                         passes ? QStringLiteral("crossed-hour") : QStringLiteral("other"));
                const DialTime end = minutesAfter(start, minutes);
                // Takes an hour off the right time. The given amount then lies 60 below the right
                // one and may be negative: for 5 minutes it is -55. It must not be wrapped round
                // to 655, or the mistake would no longer be recognised.
                const SpanAnswer notCarried = SpanAnswer::ofLaterTime(start, minutes, minutesAfter(end, -60));
                QCOMPARE(notCarried.givenMinutes, minutes - 60);
                QCOMPARE(kindId(classifySpan(notCarried)),
                         passes ? QStringLiteral("crossed-hour-later") : QStringLiteral("other"));
                // Here the end is the time shown and the start the right answer, so an hour not
                // taken back is the start plus 60 minutes.
                const SpanAnswer notTakenBack = SpanAnswer::ofEarlierTime(end, minutes, minutesAfter(start, 60));
                QCOMPARE(kindId(classifySpan(notTakenBack)),
                         passes ? QStringLiteral("crossed-hour-earlier") : QStringLiteral("other"));
                // Tries 37 given amounts for each span, from 0 to 180. A missing kind means a
                // right answer, so it may occur solely where the given amount equals the right
                // one.
                for (int given = 0; given <= 180; given += 5)
                    QCOMPARE(classifySpan(SpanAnswer::ofAmount(start, minutes, given)).has_value(), given != minutes);
            }
        }
    }

    void crossedHourMessage_data()
    {
        QTest::addColumn<DialTime>("start");
        QTest::addColumn<QString>("message");
        // The hour named is the one after the start. The rows cover the turn of the face: 11:50
        // leads to 12, while 12:40 and 0:40 both lead to 1, never to 13 or 0.
        QTest::newRow("8:50") << DialTime{8, 50}
                              << "9じを こえる ところで 60ぷんに なるよ。9じまでと 9じからを たして みよう";
        QTest::newRow("11:50") << DialTime{11, 50}
                               << "12じを こえる ところで 60ぷんに なるよ。12じまでと 12じからを たして みよう";
        QTest::newRow("12:40") << DialTime{12, 40}
                               << "1じを こえる ところで 60ぷんに なるよ。1じまでと 1じからを たして みよう";
        QTest::newRow("0:40") << DialTime{0, 40}
                              << "1じを こえる ところで 60ぷんに なるよ。1じまでと 1じからを たして みよう";
    }

    void crossedHourMessage()
    {
        QFETCH(DialTime, start);
        QFETCH(QString, message);
        const MistakeRow &row = mistakeRow(Mistake::CrossedHour);
        QCOMPARE(mistakeId(Mistake::CrossedHour), QStringLiteral("crossed-hour"));
        // This row of the mistake table has no rule of its own; its text comes from spanMessage,
        // which needs the span to know the hour to name.
        QVERIFY(!row.rule);
        QCOMPARE(row.spanMessage(SpanAnswer::ofAmount(start, 30, 90)), message);
        // The expected text was just found equal to the message, so testing it covers the message
        // as well.
        QVERIFY(isHiraganaText(message));
        QVERIFY(row.pointsAt.testFlag(Aid::MinuteNumerals));
    }

    // The time after or before tells the hour passed going on or going
    // back; only an amount is told to add the two parts.
    void laterAndEarlierMessages()
    {
        // In both spans the answer has the right minutes and the wrong hour. The first passes
        // 10:00 on the way from 9:50 to 10:20. The second passes 9:00, from 8:50 to 9:10, although
        // its given time is 9:50.
        const SpanAnswer later = SpanAnswer::ofLaterTime({9, 50}, 30, {9, 20});
        const SpanAnswer earlier = SpanAnswer::ofEarlierTime({9, 10}, 20, {9, 50});
        QCOMPARE(classifySpan(later), std::optional<Mistake>(Mistake::CrossedHourLater));
        QCOMPARE(classifySpan(earlier), std::optional<Mistake>(Mistake::CrossedHourEarlier));
        const QString laterText = mistakeRow(Mistake::CrossedHourLater).spanMessage(later);
        const QString earlierText = mistakeRow(Mistake::CrossedHourEarlier).spanMessage(earlier);
        QVERIFY2(laterText.startsWith(QStringLiteral("あとは 10じを こえるよ")), qPrintable(laterText));
        QVERIFY2(earlierText.startsWith(QStringLiteral("まえは 9じより まえに もどるよ")), qPrintable(earlierText));
        for (const QString &text : {laterText, earlierText}) {
            // たして asks for the two parts to be added, which suits an amount and not a time.
            QVERIFY(!text.contains(QStringLiteral("たして")));
            QVERIFY(isHiraganaText(text));
        }
        for (const Mistake kind : {Mistake::CrossedHourLater, Mistake::CrossedHourEarlier}) {
            QVERIFY(!mistakeRow(kind).rule);
            // All three crossing mistakes point at the same aids, so a change to the set of one
            // has to be made to the others too.
            QCOMPARE(mistakeRow(kind).pointsAt, mistakeRow(Mistake::CrossedHour).pointsAt);
        }
        // An amount answered never takes the rows of a time answered.
        QCOMPARE(classifySpan(SpanAnswer::ofAmount({9, 50}, 30, 90)), std::optional<Mistake>(Mistake::CrossedHour));
    }

    void amountWords_data()
    {
        QTest::addColumn<Unit>("unit");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("reading");
        // The amount is split at the hour: 80 is one hour and 20 minutes, and at 120 the minutes
        // are left out altogether. The five-minute and hour units write kana, the minute unit
        // kanji, and the reading is the same for both spellings.
        QTest::newRow("five 30") << Unit::Five << 30 << "30ぷん"
                                 << "さんじゅっぷん";
        QTest::newRow("five 5") << Unit::Five << 5 << "5ふん"
                                << "ごふん";
        QTest::newRow("five 80") << Unit::Five << 80 << "1じかん20ぷん"
                                 << "いちじかん にじゅっぷん";
        QTest::newRow("five 120") << Unit::Five << 120 << "2じかん"
                                  << "にじかん";
        QTest::newRow("hour 60") << Unit::Hour << 60 << "1じかん"
                                 << "いちじかん";
        QTest::newRow("minute 80") << Unit::Minute << 80 << "1時間20分"
                                   << "いちじかん にじゅっぷん";
        QTest::newRow("minute 45") << Unit::Minute << 45 << "45分"
                                   << "よんじゅうごふん";
    }

    void amountWords()
    {
        QFETCH(Unit, unit);
        QFETCH(int, minutes);
        QFETCH(QString, written);
        QFETCH(QString, reading);
        // The namespace is needed: inside this class the slot of the same name hides the free
        // function. The same applies in rounds().
        const TimeWords words = practice::amountWords(unit, minutes);
        QCOMPARE(words.written, written);
        QCOMPARE(words.reading, reading);
        // The reading depends on the minutes alone, so it must agree with durationWords(), which
        // takes no unit.
        QCOMPARE(words.reading, durationWords(minutes).reading);
    }

    void questionTexts()
    {
        // A how-long question asks for hours as well when the answer has some: 80 minutes does, 30
        // does not. The wording therefore gives away whether an hour or more has gone by.
        QCOMPARE(spanQuestionText(Unit::Five, QuestionKind::HowLong, 30),
                 QStringLiteral("はじめから おわりまで なんぷん たちましたか"));
        QCOMPARE(spanQuestionText(Unit::Five, QuestionKind::HowLong, 80),
                 QStringLiteral("はじめから おわりまで なんじかん なんぷん たちましたか"));
        QCOMPARE(spanQuestionText(Unit::Five, QuestionKind::After, 30),
                 QStringLiteral("30ぷん あとは なんじ なんぷん ですか"));
        // The last argument asks for the spoken form, where the amount is spelled out: 30ぷん
        // becomes さんじゅっぷん. The rest of the sentence stays the same.
        QCOMPARE(spanQuestionText(Unit::Five, QuestionKind::After, 30, true),
                 QStringLiteral("さんじゅっぷん あとは なんじ なんぷん ですか"));
        QCOMPARE(spanQuestionText(Unit::Minute, QuestionKind::Before, 20),
                 QStringLiteral("20分 まえは なんじ なんぷん ですか"));
        QCOMPARE(spanQuestionText(Unit::Minute, QuestionKind::Before, 20, true),
                 QStringLiteral("にじゅっぷん まえは なんじ なんぷん ですか"));
        QCOMPARE(modeId(Mode::Elapsed), QStringLiteral("elapsed"));
        QCOMPARE(modeFromId(QStringLiteral("elapsed")), std::optional<Mode>(Mode::Elapsed));
    }

    void rounds_data()
    {
        QTest::addColumn<Unit>("unit");
        QTest::addColumn<quint32>("seed");
        // Four units with four seeds give 16 rows. The largest seed is there for its edge:
        // rounds() also asks for seed + 1, which wraps to 0 in unsigned arithmetic.
        for (Unit u : {Unit::Hour, Unit::Five, Unit::Minute, Unit::Second})
            for (quint32 seed : {0u, 1u, 77u, 0xFFFFFFFFu})
                QTest::addRow("%s %u", qPrintable(unitId(u)), seed) << u << seed;
    }

    // Ten different questions on the five-minute grid, their times and
    // words agreeing with each other, the same from the same seed.
    void rounds()
    {
        QFETCH(Unit, unit);
        QFETCH(quint32, seed);
        const std::vector<Question> qs = makeQuestions(unit, Mode::Elapsed, seed);
        QCOMPARE(int(qs.size()), 10);
        std::set<std::tuple<int, int, int>> seen;
        for (const Question &q : qs) {
            QVERIFY2(asksAboutSpan(q.kind), qPrintable(describe(q)));
            QVERIFY(!answeredWithHands(q.kind));
            // insert() reports false in second when the same kind, start and amount has been seen
            // before, so a repeated question fails the round here.
            QVERIFY(seen.insert({int(q.kind), q.start.secondsOfTurn(), q.minutes}).second);
            // 300 seconds are five minutes. The grid holds for the minute and second units as
            // well, so a finer unit changes the words and not the times.
            QCOMPARE(q.start.secondsOfTurn() % 300, 0);
            QCOMPARE(q.minutes % 5, 0);
            // An amount asked for may go up to 115 minutes and so pass more than one whole hour.
            // After and before stay below an hour, where the hour has to be carried once at most.
            QVERIFY(q.minutes >= 5 && q.minutes <= (q.kind == QuestionKind::HowLong ? 115 : 55));
            const auto [earlier, later] = ends(q);
            QCOMPARE(minutesAfter(earlier, q.minutes), later);
            QCOMPARE(q.text, spanQuestionText(unit, q.kind, q.minutes));
            QCOMPARE(q.spoken, spanQuestionText(unit, q.kind, q.minutes, true));
            // The spoken text must be words throughout; a digit left in it means that a written
            // form slipped in.
            QVERIFY(!q.spoken.contains(QRegularExpression(QStringLiteral("[0-9]"))));
            const TimeWords amount = practice::amountWords(unit, q.minutes);
            if (q.kind == QuestionKind::HowLong)
                QCOMPARE(q.words.written, amount.written);
            else
                QCOMPARE(q.words.written, answerWords(unit, q.time).written);
            // The sentence names both times and the amount, in the question's order.
            const QString from = answerWords(unit, q.start).written;
            // For a before question this is the earlier time, as the sentence follows the question
            // and not the clock: it starts with the time shown and ends with the answer.
            const QString to = answerWords(unit, q.time).written;
            QVERIFY2(q.span.written.startsWith(from + QStringLiteral("から ")), qPrintable(q.span.written));
            QVERIFY2(q.span.written.contains(amount.written), qPrintable(q.span.written));
            QVERIFY2(q.span.written.endsWith(q.kind == QuestionKind::HowLong ? amount.written : to),
                     qPrintable(q.span.written));
            QVERIFY(q.span.reading.contains(amount.reading));
            QVERIFY(!q.span.reading.contains(QRegularExpression(QStringLiteral("[0-9]"))));
        }
        // The questions are compared through describe(), so two rounds count as equal when kind,
        // start, amount and time agree in the same order.
        const std::vector<Question> again = makeQuestions(unit, Mode::Elapsed, seed);
        QStringList a, b, c;
        for (const Question &q : qs)
            a << describe(q);
        for (const Question &q : again)
            b << describe(q);
        for (const Question &q : makeQuestions(unit, Mode::Elapsed, seed + 1))
            c << describe(q);
        // The same seed must repeat the round exactly, and the neighbouring seed must change it.
        // The second check would catch a seed that is not used.
        QCOMPARE(b, a);
        QVERIFY(c != a);
    }

    // Over many rounds: all three kinds, and most questions across an hour.
    void roundsMostlyCrossTheHour()
    {
        std::map<QuestionKind, int> kinds;
        int crossing = 0;
        int total = 0;
        // Thirty fixed seeds make the counts below the same on each run, so the limits cannot fail
        // by chance. They can fail after a change to the way questions are drawn.
        for (quint32 seed = 0; seed < 30; ++seed)
            for (const Question &q : makeQuestions(Unit::Five, Mode::Elapsed, seed)) {
                ++kinds[q.kind];
                crossing += crosses(q) ? 1 : 0;
                ++total;
            }
        QCOMPARE(int(kinds.size()), 3);
        // With ten questions a round the total is 300, so each kind needs more than 60 and more
        // than 150 questions have to cross an hour. Some must still stay inside one, or crossing
        // could be taken for granted.
        for (const auto &[kind, n] : kinds)
            QVERIFY2(n > total / 5, qPrintable(QString::number(n)));
        QVERIFY2(crossing > total / 2 && crossing < total, qPrintable(QString::number(crossing)));
    }

    // mt19937 and the bounded draw are fixed by the standard: a seed gives
    // these questions on any machine.
    void seedGivesTheSameQuestionsEverywhere()
    {
        QStringList out;
        for (const Question &q : makeQuestions(Unit::Five, Mode::Elapsed, 1))
            out << describe(q);
        // A line holds kind, start, amount and time, so "before 7:15 45 6:30" shows 7:15 and
        // expects 6:30. One draw more, one less or in another order shifts the list. The extra
        // parentheses keep the commas inside the braces from being read as arguments of the macro.
        QCOMPARE(
            out,
            (QStringList{"after 12:55 10 1:05", "before 10:50 10 10:40", "after 8:30 55 9:25", "before 7:15 45 6:30",
                         "before 9:25 35 8:50", "before 6:10 15 5:55", "before 12:30 45 11:45", "before 6:20 55 5:25",
                         "how-long 3:20 40 4:00", "how-long 7:55 105 9:40"}));
    }

    // A round of them through PracticeRound: right answers, an amount given to a
    // time question and the other way round, the crossing mistake recorded
    // and counted.
    void wholeRound()
    {
        practice::PracticeRound round({Unit::Five, Mode::Elapsed, 3, true, 3, 10});
        QVERIFY(round.aids().testFlag(Aid::MinuteNumerals));
        // The elapsed mode adds the minute numerals to what the unit starts with; in the next line
        // the reading mode leaves the aids of the unit unchanged.
        QCOMPARE(startingAids(round.options()), unitInfo(Unit::Five).startingAids | Aid::MinuteNumerals);
        QCOMPARE(startingAids({Unit::Hour, Mode::Read}), unitInfo(Unit::Hour).startingAids);
        int crossedMade = 0;
        std::set<int> kinds;
        while (!round.finished()) {
            // Question and index are kept before answering, because an accepted answer moves the
            // round on; nothing else in this loop does. The checks below still need the question
            // that was answered.
            const Question q = round.question();
            const int i = round.index();
            // Of the wrong kind: no answer, nothing recorded.
            if (q.kind == QuestionKind::HowLong)
                QVERIFY(!round.answer(q.time));
            else
                QVERIFY(!round.answerAmount(q.minutes));
            QCOMPARE(round.index(), i);

            // The first two questions that cross an hour are answered wrongly, the others rightly.
            // The questions must therefore contain at least two crossings, which is checked after
            // the loop.
            const bool wrong = crosses(q) && crossedMade < 2;
            std::optional<Outcome> out;
            if (q.kind == QuestionKind::HowLong)
                out = round.answerAmount(wrong ? q.minutes + 60 : q.minutes);
            else
                out = round.answer(wrong ? minutesAfter(q.time, -60) : q.time);
            // An empty outcome would mean the answer was refused, so this has to hold before the
            // outcome is read.
            QVERIFY(out);
            QCOMPARE(out->right, !wrong);
            QCOMPARE(out->rightTime, q.time);
            QCOMPARE(out->rightWords.written, q.words.written);
            const Record &rec = round.records().back();
            // The record keeps the amount as it was given, also when wrong: 30 minutes answered
            // with an hour too many is stored as 90. A time question has no amount and stores -1.
            QCOMPARE(rec.givenMinutes, q.kind == QuestionKind::HowLong ? out->right ? q.minutes : q.minutes + 60 : -1);
            if (wrong) {
                ++crossedMade;
                const Mistake expected = q.kind == QuestionKind::HowLong ? Mistake::CrossedHour
                    : q.kind == QuestionKind::After                      ? Mistake::CrossedHourLater
                                                                         : Mistake::CrossedHourEarlier;
                QCOMPARE(out->mistake, std::optional<Mistake>(expected));
                // The comparison uses a given amount of 0 on purpose of contrast with the real
                // one: the text depends on the span and not on what was answered.
                if (q.kind == QuestionKind::HowLong)
                    QCOMPARE(out->message,
                             mistakeRow(expected).spanMessage(SpanAnswer::ofAmount(ends(q).first, q.minutes, 0)));
                // Names the first whole hour passed: from 8:50 that is 8 + 1 = 9. The remainder
                // turns hour 12 into 0 first, so 12:40 leads to 1 and 11:50 still to 12.
                QVERIFY(out->message.contains(QStringLiteral("%1じ").arg(ends(q).first.hour % 12 + 1)));
                QCOMPARE(out->pointsAt, mistakeRow(expected).pointsAt);
                kinds.insert(int(expected));
            } else {
                QCOMPARE(out->message, praise(i));
            }
        }
        QCOMPARE(crossedMade, 2);
        const Summary s = round.summary();
        // Eight right and two wrong make up the ten questions. The refused answers of the wrong
        // kind must not show in this count.
        QCOMPARE(s.right, 8);
        int counted = 0;
        for (const MistakeCount &m : s.mistakes) {
            // The two mistakes may share one kind or fall into two, depending on the questions, so
            // the kinds are matched against those collected above and the counts are added up.
            QVERIFY(kinds.count(int(m.kind)));
            counted += m.count;
        }
        QCOMPARE(counted, 2);
    }
};

// As with any Q_OBJECT class defined in a source file, the moc output follows the class at the
// end.
PARVOLEN_TEST_MAIN(TestPracticeSpans)
#include "tst_practice_spans.moc"
