// SPDX-License-Identifier: GPL-3.0-or-later
// The practice engine without a window: units and their times, questions
// from a seed, the answer check and the mistake table, the fading aids, and
// whole rounds driven through PracticeRound.
#include "clockaids.h"
#include "facemodel.h"
#include "fading.h"
#include "mistakes.h"
#include "questions.h"
#include "round.h"
#include "testcore.h"
#include "units.h"

#include <set>

using namespace pv;
using namespace pv::practice;

Q_DECLARE_METATYPE(pv::practice::Unit)
Q_DECLARE_METATYPE(pv::DialTime)

namespace {

// One letter per aid, in PracticeAids order: H A S M E 2.
QString code(Aids aids)
{
    static const char letters[] = "HASME2";
    QString out;
    for (std::size_t i = 0; i < PracticeAids.size(); ++i)
        if (aids.testFlag(PracticeAids[i]))
            out += QLatin1Char(letters[i]);
    return out;
}

DialTime later(const DialTime &t, int seconds)
{
    return DialTime::fromSecondsOfTurn(qint64(t.secondsOfTurn()) + seconds);
}

QString kindId(const std::optional<Mistake> &m)
{
    return m ? mistakeId(*m) : QString();
}

// Hiragana, digits, spaces and the marks a first-grader's book uses.
bool isHiraganaText(const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 0x3041 && u <= 0x309F) || (u >= u'0' && u <= u'9') || u == u' ' || u == u'、'
            || u == u'。' || u == u'！';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

class TestPracticeEngine : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void units_data()
    {
        QTest::addColumn<Unit>("unit");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("hiragana");
        QTest::addColumn<QString>("aids");
        QTest::newRow("hour") << Unit::Hour << "hour"
                              << "1年 なんじ" << 12 << true << "HAS";
        QTest::newRow("half") << Unit::Half << "half"
                              << "1年 なんじはん" << 24 << true << "HASM";
        QTest::newRow("five") << Unit::Five << "five"
                              << "1年 なんじなんぷん (5ふんごと)" << 144 << true << "HASM";
        QTest::newRow("minute") << Unit::Minute << "minute"
                                << "2年 なんじなんぷん" << 720 << false << "HASM";
        QTest::newRow("second") << Unit::Second << "second"
                                << "3年 びょう" << 43200 << false << "HASM2";
    }

    void units()
    {
        QFETCH(Unit, unit);
        QFETCH(QString, id);
        QFETCH(QString, caption);
        QFETCH(int, count);
        QFETCH(bool, hiragana);
        QFETCH(QString, aids);
        const UnitInfo &info = unitInfo(unit);
        QCOMPARE(unitId(unit), id);
        QCOMPARE(unitFromId(id), std::optional<Unit>(unit));
        QCOMPARE(info.caption, caption);
        QCOMPARE(info.hiraganaOnly, hiragana);
        QCOMPARE(code(info.startingAids), aids);
        QCOMPARE(unitTimeCount(unit), count);

        // Every time of the unit once, each on the unit's step.
        std::set<int> seen;
        for (int i = 0; i < count; ++i) {
            const DialTime t = unitTime(unit, i);
            QCOMPARE(t, t.normalized());
            QCOMPARE(t.secondsOfTurn() % stepSeconds(info.step), 0);
            seen.insert(t.secondsOfTurn());
        }
        QCOMPARE(int(seen.size()), count);
    }

    void unitTimesOfGradeOne()
    {
        for (int i = 0; i < unitTimeCount(Unit::Hour); ++i)
            QCOMPARE(unitTime(Unit::Hour, i).minute, 0);
        std::set<int> halfMinutes;
        for (int i = 0; i < unitTimeCount(Unit::Half); ++i)
            halfMinutes.insert(unitTime(Unit::Half, i).minute);
        QCOMPARE(halfMinutes, (std::set<int>{0, 30}));
        for (int i = 0; i < unitTimeCount(Unit::Five); ++i)
            QCOMPARE(unitTime(Unit::Five, i).minute % 5, 0);
    }

    void unknownIds()
    {
        for (const char *id : {"", "Hour", "minutes", " five", "6"})
            QVERIFY2(!unitFromId(QString::fromLatin1(id)), id);
        QVERIFY(!modeFromId(QStringLiteral("READ")));
        QCOMPARE(modeFromId(QStringLiteral("set")), std::optional<Mode>(Mode::Set));
        QVERIFY(!aidFromId(QStringLiteral("sector")));
        for (Aid aid : AllAids)
            QCOMPARE(aidFromId(aidId(aid)), std::optional<Aid>(aid));
    }

    void classify_data()
    {
        QTest::addColumn<Unit>("unit");
        QTest::addColumn<DialTime>("right");
        QTest::addColumn<DialTime>("given");
        QTest::addColumn<QString>("kind"); // "" when right

        auto row = [](const char *name, Unit u, DialTime r, DialTime g, const char *kind) {
            QTest::newRow(name) << u << r << g << QString::fromLatin1(kind);
        };
        const Unit M = Unit::Minute;
        // Right, however the hour hand leans and however hour 12 is written.
        row("3:50 right", M, {3, 50}, {3, 50}, "");
        row("3:59 right", M, {3, 59}, {3, 59}, "");
        row("4:00 right", M, {4, 0}, {4, 0}, "");
        row("6:30 right", M, {6, 30}, {6, 30}, "");
        row("12:10 as 0:10", M, {12, 10}, {0, 10}, "");
        row("0:00 as 12:00", M, {0, 0}, {12, 0}, "");
        row("12:00 as 24:00", M, {12, 0}, {24, 0}, "");
        row("hidden seconds ignored", M, {3, 40}, {3, 40, 20}, "");
        row("set with minute 75", M, {4, 15}, {3, 75}, "");
        // The coming hour while the hour hand is between two numbers.
        row("3:50 as 4:50", M, {3, 50}, {4, 50}, "next-hour");
        row("3:59 as 4:59", M, {3, 59}, {4, 59}, "next-hour");
        row("3:01 as 4:01", M, {3, 1}, {4, 1}, "next-hour");
        row("11:50 as 12:50", M, {11, 50}, {12, 50}, "next-hour");
        row("11:50 as 0:50", M, {11, 50}, {0, 50}, "next-hour");
        row("12:10 as 1:10", M, {12, 10}, {1, 10}, "next-hour");
        row("0:10 as 1:10", M, {0, 10}, {1, 10}, "next-hour");
        row("half 8:30 as 9:30", Unit::Half, {8, 30}, {9, 30}, "next-hour");
        // On the hour the hand stands on its number: no next hour to read.
        row("4:00 as 5:00", M, {4, 0}, {5, 0}, "other");
        row("12:00 as 1:00", M, {12, 0}, {1, 0}, "other");
        // The hour before, while the hour hand is between two numbers only.
        row("3:50 as 2:50", M, {3, 50}, {2, 50}, "previous-hour");
        row("3:45 as 2:45", M, {3, 45}, {2, 45}, "previous-hour");
        row("3:01 as 2:01", M, {3, 1}, {2, 1}, "previous-hour");
        row("12:10 as 11:10", M, {12, 10}, {11, 10}, "previous-hour");
        row("1:10 as 0:10", M, {1, 10}, {0, 10}, "previous-hour");
        row("half 3:30 as 2:30", Unit::Half, {3, 30}, {2, 30}, "previous-hour");
        row("3:00 as 2:00", M, {3, 0}, {2, 0}, "other");
        row("3:45 as 2:40", M, {3, 45}, {2, 40}, "other");
        // The whole-hour swap of grade 1: the long hand on the 12 read as
        // the hour.
        row("hour unit 7:00 as 12", Unit::Hour, {7, 0}, {12, 0}, "swapped-whole-hour");
        row("hour unit 1:00 as 12", Unit::Hour, {1, 0}, {12, 0}, "swapped-whole-hour");
        row("hour unit 11:00 as 0", Unit::Hour, {11, 0}, {0, 0}, "swapped-whole-hour");
        row("7:00 as 12:35", M, {7, 0}, {12, 35}, "swapped-whole-hour");
        row("7:00 as 12:30", M, {7, 0}, {12, 30}, "other");
        row("7:01 as 12:00", M, {7, 1}, {12, 0}, "other");
        row("half 7:00 as 12:00", Unit::Half, {7, 0}, {12, 0}, "swapped-whole-hour");
        row("hour unit 7:00 as 6", Unit::Hour, {7, 0}, {6, 0}, "other");
        // Across the hour, the few minutes between them.
        row("3:59 as 4:00", M, {3, 59}, {4, 0}, "off-by-few");
        row("4:00 as 3:59", M, {4, 0}, {3, 59}, "off-by-few");
        row("4:00 as 3:55", M, {4, 0}, {3, 55}, "off-by-five");
        row("3:58 as 4:03", M, {3, 58}, {4, 3}, "off-by-five");
        row("12:02 as 11:58", M, {12, 2}, {11, 58}, "off-by-few");
        // The numeral under the long hand taken for the minutes.
        row("3:40 as 3:08", M, {3, 40}, {3, 8}, "numeral-as-minutes");
        row("3:42 as 3:08", M, {3, 42}, {3, 8}, "numeral-as-minutes");
        row("3:59 as 3:11", M, {3, 59}, {3, 11}, "numeral-as-minutes");
        row("3:00 as 3:12", M, {3, 0}, {3, 12}, "numeral-as-minutes");
        row("12:05 as 0:01", M, {12, 5}, {0, 1}, "numeral-as-minutes");
        row("3:40 as 4:08", M, {3, 40}, {4, 8}, "other");
        // Hands swapped: the hour from the long hand, the minutes from the
        // numeral the short one has passed or the tick it points at.
        row("3:40 as 8:15", M, {3, 40}, {8, 15}, "swapped-hands");
        row("3:40 as 8:18", M, {3, 40}, {8, 18}, "swapped-hands");
        row("12:20 as 4:00", M, {12, 20}, {4, 0}, "swapped-hands");
        row("0:20 as 4:01", M, {0, 20}, {4, 1}, "swapped-hands");
        row("3:02 as 12:15", M, {3, 2}, {12, 15}, "swapped-hands");
        row("6:35 as 7:30", M, {6, 35}, {7, 30}, "swapped-hands");
        row("6:35 as 7:32", M, {6, 35}, {7, 32}, "swapped-hands");
        row("3:40 as 8:16", M, {3, 40}, {8, 16}, "other");
        // At 6:30 the long hand stands on the 6 the short one has passed:
        // the swapped readings are the right time, or a few minutes off it.
        row("6:30 as 6:32", M, {6, 30}, {6, 32}, "off-by-few");
        row("6:31 as 6:32", M, {6, 31}, {6, 32}, "off-by-few");
        // Fives and ticks.
        row("3:40 as 3:45", M, {3, 40}, {3, 45}, "off-by-five");
        row("3:40 as 3:35", M, {3, 40}, {3, 35}, "off-by-five");
        row("3:40 as 3:42", M, {3, 40}, {3, 42}, "off-by-few");
        row("3:40 as 3:36", M, {3, 40}, {3, 36}, "off-by-few");
        row("3:40 as 3:30", M, {3, 40}, {3, 30}, "other");
        row("3:40 as 9:10", M, {3, 40}, {9, 10}, "other");
        row("five unit 3:40 set to 3:41", Unit::Five, {3, 40}, {3, 41}, "off-by-few");
        row("hour unit 3:00 set to 3:05", Unit::Hour, {3, 0}, {3, 5}, "off-by-five");
        // Seconds: the hour and minute kinds only while the seconds are right.
        const Unit S = Unit::Second;
        row("3:40:15 right", S, {3, 40, 15}, {3, 40, 15}, "");
        row("3:40:15 as 3:40:16", S, {3, 40, 15}, {3, 40, 16}, "seconds");
        row("3:40:15 as 3:40:00", S, {3, 40, 15}, {3, 40, 0}, "seconds");
        row("3:40:15 as 4:40:15", S, {3, 40, 15}, {4, 40, 15}, "next-hour");
        row("3:40:15 as 3:08:15", S, {3, 40, 15}, {3, 8, 15}, "numeral-as-minutes");
        row("3:40:15 as 3:45:15", S, {3, 40, 15}, {3, 45, 15}, "off-by-five");
        row("3:40:15 as 3:08:00", S, {3, 40, 15}, {3, 8, 0}, "other");
        row("0:00:59 as 12:00:59", S, {0, 0, 59}, {12, 0, 59}, "");
    }

    void classify()
    {
        QFETCH(Unit, unit);
        QFETCH(DialTime, right);
        QFETCH(DialTime, given);
        QFETCH(QString, kind);
        QCOMPARE(kindId(practice::classify(unit, right, given)), kind);
        QCOMPARE(isRight(unit, right, given), kind.isEmpty());
    }

    // Over every pair of minutes on the face: right exactly when the same
    // time, and then no row speaks; every wrong answer is given a kind.
    void everyPairOfMinutes()
    {
        for (int r = 0; r < 720; ++r) {
            const DialTime right = DialTime::fromSecondsOfTurn(r * 60);
            // Hour 12 written as 0 and as 24, as the clock's setters may hold it.
            const DialTime zero{right.hour % 12, right.minute};
            const DialTime twentyFour{right.hour % 12 + 12, right.minute};
            QVERIFY(!practice::classify(Unit::Minute, right, zero));
            QVERIFY(!practice::classify(Unit::Minute, zero, twentyFour));
            for (const MistakeRow &row : mistakeTable())
                if (row.kind != Mistake::Other && row.rule)
                    QVERIFY2(!row.rule(right, right), qPrintable(clockTimeText(right) + QLatin1Char(' ') + row.id));
            for (int g = 0; g < 720; ++g) {
                const DialTime given = DialTime::fromSecondsOfTurn(g * 60);
                if (practice::classify(Unit::Minute, right, given).has_value() != (r != g))
                    QFAIL(qPrintable(clockTimeText(right) + QStringLiteral(" answered ") + clockTimeText(given)));
            }
        }
    }

    void table()
    {
        std::set<QString> ids;
        for (const MistakeRow &row : mistakeTable()) {
            QVERIFY(ids.insert(QString::fromLatin1(row.id)).second);
            QCOMPARE(mistakeFromId(mistakeId(row.kind)), std::optional<Mistake>(row.kind));
            QVERIFY(!row.pointsAt.isEmpty());
            QVERIFY(!QString::fromUtf16(row.caption).isEmpty());
            // A rule for times or for amounts of time, each with its words.
            QVERIFY(row.rule || row.spanRule);
            QCOMPARE(bool(row.message), bool(row.rule));
            QCOMPARE(bool(row.spanMessage), bool(row.spanRule));
            // The child's words: hiragana for every time on the face.
            for (int m = 0; m < 720; m += 7) {
                const DialTime t = DialTime::fromSecondsOfTurn(m * 60);
                const QString message
                    = row.message ? row.message(t, false) : row.spanMessage(SpanAnswer::ofAmount(t, 35, 95));
                QVERIFY2(!message.isEmpty() && isHiraganaText(message), qPrintable(message));
            }
        }
        QCOMPARE(mistakeTable().back().kind, Mistake::Other);
        QVERIFY(mistakeTable().back().rule && mistakeTable().back().spanRule);
        QVERIFY(!mistakeFromId(QStringLiteral("next hour")));
    }

    // A mistake made setting the hands is captioned as such, and counted
    // apart from the same mistake made reading.
    void setCaptions()
    {
        QCOMPARE(mistakeCaption(Mistake::NextHour), QStringLiteral("つぎの時を読んだ"));
        QCOMPARE(mistakeCaption(Mistake::NextHour, true), QStringLiteral("つぎの時に あわせた"));
        QCOMPARE(mistakeCaption(Mistake::PreviousHour, true), QStringLiteral("まえの時に あわせた"));
        QCOMPARE(mistakeCaption(Mistake::OffByFive, true), mistakeCaption(Mistake::OffByFive));
        for (const MistakeRow &row : mistakeTable())
            QVERIFY(!mistakeCaption(row.kind, true).contains(QStringLiteral("読")));

        practice::PracticeRound round({Unit::Five, Mode::Mixed, 5, true, 3, 12});
        int reads = 0;
        int sets = 0;
        while (!round.finished()) {
            const Question q = round.question();
            const DialTime next{q.time.hour + 1, q.time.minute};
            const bool make = q.time.minute != 0;
            if (make)
                ++(q.kind == QuestionKind::Set ? sets : reads);
            round.answer(make ? next : q.time);
        }
        QVERIFY(reads > 0 && sets > 0);
        const Summary s = round.summary();
        QCOMPARE(int(s.mistakes.size()), 2);
        QCOMPARE(s.mistakes[0].kind, Mistake::NextHour);
        QVERIFY(!s.mistakes[0].set);
        QCOMPARE(s.mistakes[0].count, reads);
        QCOMPARE(s.mistakes[1].kind, Mistake::NextHour);
        QVERIFY(s.mistakes[1].set);
        QCOMPARE(s.mistakes[1].count, sets);
    }

    void messages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<DialTime>("right");
        QTest::addColumn<QString>("aids");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("half");
        QTest::newRow("whole-hour swap 7:00")
            << "swapped-whole-hour" << DialTime{7, 0} << "HS"
            << "みじかい はりが さす 7が なんじ。ながい はりが 12を さしたら ちょうど 7じ" << false;
        QTest::newRow("previous hour 3:45") << "previous-hour" << DialTime{3, 45} << "AS"
                                            << "みじかい はりは もう 3を すぎて いるよ。3じ なんぷん" << false;
        QTest::newRow("numeral 3:30 in はん") << "numeral-as-minutes" << DialTime{3, 30} << "M"
                                              << "ながい はりが 6を さしたら はん" << true;
        QTest::newRow("numeral 3:30 in minutes") << "numeral-as-minutes" << DialTime{3, 30} << "M"
                                                 << "ながい はりが 6を さしたら 30ぷん" << false;
        QTest::newRow("next hour 3:50") << "next-hour" << DialTime{3, 50} << "AS"
                                        << "みじかい はりは まだ 4に なって いないよ" << false;
        QTest::newRow("next hour 11:50") << "next-hour" << DialTime{11, 50} << "AS"
                                         << "みじかい はりは まだ 12に なって いないよ" << false;
        QTest::newRow("next hour 0:10") << "next-hour" << DialTime{0, 10} << "AS"
                                        << "みじかい はりは まだ 1に なって いないよ" << false;
        QTest::newRow("numeral 3:40") << "numeral-as-minutes" << DialTime{3, 40} << "M"
                                      << "ながい はりが 8を さしたら 40ぷん" << false;
        QTest::newRow("numeral 3:25") << "numeral-as-minutes" << DialTime{3, 25} << "M"
                                      << "ながい はりが 5を さしたら 25ふん" << false;
        QTest::newRow("numeral 3:02") << "numeral-as-minutes" << DialTime{3, 2} << "M"
                                      << "ながい はりが 12を さしたら ちょうど 3じ" << false;
        QTest::newRow("numeral 0:00") << "numeral-as-minutes" << DialTime{0, 0} << "M"
                                      << "ながい はりが 12を さしたら ちょうど 12じ" << false;
        QTest::newRow("swapped") << "swapped-hands" << DialTime{3, 40} << "SM"
                                 << "みじかい はりは なんじ、ながい はりは なんぷんを おしえて くれるよ" << false;
        QTest::newRow("five") << "off-by-five" << DialTime{3, 40} << "M"
                              << "すうじから つぎの すうじまでは 5ふん。5、10、15と かぞえて みよう" << false;
        QTest::newRow("few") << "off-by-few" << DialTime{3, 40} << "E"
                             << "ちいさな めもりは 1ぷんずつ。ひとつずつ かぞえて みよう" << false;
        QTest::newRow("seconds") << "seconds" << DialTime{3, 40, 15} << "E2"
                                 << "いちばん ほそい はりが なんびょうを おしえて くれるよ" << false;
        QTest::newRow("other") << "other" << DialTime{3, 40} << "ASM"
                               << "みじかい はりと ながい はりを よく みて みよう" << false;
    }

    void messages()
    {
        QFETCH(QString, kind);
        QFETCH(DialTime, right);
        QFETCH(QString, aids);
        QFETCH(QString, message);
        QFETCH(bool, half);
        const auto mistake = mistakeFromId(kind);
        QVERIFY(mistake);
        QCOMPARE(code(mistakeRow(*mistake).pointsAt), aids);
        QCOMPARE(mistakeRow(*mistake).message(right, half), message);
    }

    void words_data()
    {
        QTest::addColumn<Unit>("unit");
        QTest::addColumn<DialTime>("time");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("reading");
        auto row = [](const char *name, Unit u, DialTime t, const char *read, const char *set, const char *written,
                      const char *reading) {
            QTest::newRow(name) << u << t << QString::fromUtf8(read) << QString::fromUtf8(set)
                                << QString::fromUtf8(written) << QString::fromUtf8(reading);
        };
        row("hour 3:00", Unit::Hour, {3, 0}, "なんじ ですか", "3じに あわせましょう", "3じ", "さんじ");
        row("hour 0:00", Unit::Hour, {0, 0}, "なんじ ですか", "12じに あわせましょう", "12じ", "じゅうにじ");
        row("half 8:30", Unit::Half, {8, 30}, "なんじ ですか", "8じはんに あわせましょう", "8じはん", "はちじはん");
        row("five 3:40", Unit::Five, {3, 40}, "なんじ なんぷん ですか", "3じ40ぷんに あわせましょう", "3じ40ぷん",
            "さんじよんじゅっぷん");
        row("five 8:30", Unit::Five, {8, 30}, "なんじ なんぷん ですか", "8じ30ぷんに あわせましょう", "8じ30ぷん",
            "はちじさんじゅっぷん");
        row("five 4:05", Unit::Five, {4, 5}, "なんじ なんぷん ですか", "4じ5ふんに あわせましょう", "4じ5ふん",
            "よじごふん");
        row("minute 3:41", Unit::Minute, {3, 41}, "なんじ なんぷん ですか", "3時41分に あわせましょう", "3時41分",
            "さんじよんじゅういっぷん");
        row("second 3:40:15", Unit::Second, {3, 40, 15}, "なんじ なんぷん なんびょう ですか",
            "3時40分15秒に あわせましょう", "3時40分15秒", "さんじよんじゅっぷんじゅうごびょう");
    }

    void words()
    {
        QFETCH(Unit, unit);
        QFETCH(DialTime, time);
        QFETCH(QString, read);
        QFETCH(QString, set);
        QFETCH(QString, written);
        QFETCH(QString, reading);
        QCOMPARE(questionText(unit, QuestionKind::Read, time), read);
        QCOMPARE(questionText(unit, QuestionKind::Set, time), set);
        const TimeWords words = answerWords(unit, time);
        QCOMPARE(words.written, written);
        QCOMPARE(words.reading, reading);
        if (unitInfo(unit).hiraganaOnly)
            QVERIFY(isHiraganaText(read + set + written));
        QVERIFY(isHiraganaText(praise(0) + praise(1) + praise(2)));
    }

    void questions_data()
    {
        QTest::addColumn<Unit>("unit");
        QTest::addColumn<int>("mode");
        QTest::addColumn<quint32>("seed");
        for (Unit u : AllUnits)
            for (Mode m : {Mode::Read, Mode::Set, Mode::Mixed})
                for (quint32 seed : {0u, 1u, 4u, 0xFFFFFFFFu})
                    QTest::addRow("%s %s %u", qPrintable(unitId(u)), qPrintable(modeId(m)), seed)
                        << u << int(m) << seed;
    }

    // Ten questions, no time twice, all on the unit's grid; set questions
    // start elsewhere; the same seed makes the same round.
    void questions()
    {
        QFETCH(Unit, unit);
        QFETCH(int, mode);
        QFETCH(quint32, seed);
        const Mode m = Mode(mode);
        const std::vector<Question> qs = makeQuestions(unit, m, seed);
        QCOMPARE(int(qs.size()), 10);
        const int step = stepSeconds(unitInfo(unit).step);
        std::set<int> seen;
        for (const Question &q : qs) {
            QCOMPARE(q.time, q.time.normalized());
            QCOMPARE(q.time.secondsOfTurn() % step, 0);
            QVERIFY(seen.insert(q.time.secondsOfTurn()).second);
            if (m != Mode::Mixed)
                QCOMPARE(q.kind, m == Mode::Read ? QuestionKind::Read : QuestionKind::Set);
            QCOMPARE(q.text, questionText(unit, q.kind, q.time));
            QCOMPARE(q.words.written, answerWords(unit, q.time).written);
            if (q.kind == QuestionKind::Set) {
                QVERIFY(!isRight(unit, q.time, q.start));
                QCOMPARE(q.start.secondsOfTurn() % step, 0);
                QVERIFY(q.choices.empty());
            } else if (unitInfo(unit).hiraganaOnly) {
                // Three different times on the grid, the right one among them.
                QCOMPARE(int(q.choices.size()), 3);
                std::set<int> distinct;
                for (const DialTime &c : q.choices) {
                    QCOMPARE(c.secondsOfTurn() % step, 0);
                    distinct.insert(c.secondsOfTurn());
                }
                QCOMPARE(int(distinct.size()), 3);
                QVERIFY(distinct.count(q.time.secondsOfTurn()) == 1);
                // The readings the table names for the lesson are among them:
                // 12 for a whole hour (the hands swapped), else the coming hour.
                const DialTime likely = q.time.minute == 0 ? DialTime{0, 0} : q.time.turnedBy(3600);
                if (q.time.hour != 0 || q.time.minute != 0) {
                    QVERIFY2(distinct.count(likely.secondsOfTurn()) == 1, qPrintable(clockTimeText(q.time)));
                    const std::optional<Mistake> named = practice::classify(unit, q.time, likely);
                    QVERIFY(named && *named != Mistake::Other);
                }
            } else {
                QVERIFY(q.choices.empty());
            }
        }

        const std::vector<Question> again = makeQuestions(unit, m, seed);
        for (std::size_t i = 0; i < qs.size(); ++i) {
            QCOMPARE(again[i].time, qs[i].time);
            QCOMPARE(again[i].start, qs[i].start);
            QCOMPARE(again[i].kind, qs[i].kind);
            QCOMPARE(again[i].choices, qs[i].choices);
        }
        std::vector<DialTime> times, otherTimes;
        for (const Question &q : qs)
            times.push_back(q.time);
        for (const Question &q : makeQuestions(unit, m, seed + 1))
            otherTimes.push_back(q.time);
        QVERIFY(times != otherTimes);
    }

    void mixedAsksBoth()
    {
        int read = 0;
        int set = 0;
        for (quint32 seed = 0; seed < 5; ++seed)
            for (const Question &q : makeQuestions(Unit::Five, Mode::Mixed, seed))
                (q.kind == QuestionKind::Read ? read : set) += 1;
        QVERIFY(read > 10 && set > 10);
    }

    // The hour unit has twelve times: a round may take them all, never more.
    void shortUnit()
    {
        const std::vector<Question> all = makeQuestions(Unit::Hour, Mode::Read, 7, 12);
        QCOMPARE(int(all.size()), 12);
        std::set<int> hours;
        for (const Question &q : all)
            hours.insert(q.time.hour);
        QCOMPARE(int(hours.size()), 12);
        QCOMPARE(int(makeQuestions(Unit::Hour, Mode::Read, 7, 50).size()), 12);
        QCOMPARE(int(makeQuestions(Unit::Hour, Mode::Read, 7, -3).size()), 0);
    }

    // mt19937 and the bounded draw are fixed by the standard, so a seed a
    // teacher writes down gives the same round on any machine.
    void seedGivesTheSameTimesEverywhere()
    {
        QStringList times;
        for (const Question &q : makeQuestions(Unit::Five, Mode::Read, 1))
            times << clockTimeText(q.time);
        QCOMPARE(times.join(QLatin1Char(' ')), QStringLiteral("7:05 6:35 11:55 2:20 8:30 6:30 10:15 10:25 7:15 5:55"));
    }

    void fading_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("rightsToFade");
        QTest::addColumn<QString>("answers"); // r right, w wrong
        QTest::addColumn<QStringList>("after"); // the aids after each answer

        const auto five = code(unitInfo(Unit::Five).startingAids);
        QTest::newRow("fades in order, comes back in reverse")
            << five << true << 3 << "rrrrrrrrrrrrwww"
            << QStringList{"HASM", "HASM", "HSM", "HSM", "HSM", "HM",  "HM",  "HM",
                           "H",    "H",    "H",   "H",   "HM",  "HSM", "HASM"};
        QTest::newRow("a mistake restarts the run")
            << five << true << 3 << "rrwrrwrrr"
            << QStringList{"HASM", "HASM", "HASM", "HASM", "HASM", "HASM", "HASM", "HASM", "HSM"};
        QTest::newRow("one mistake brings one back")
            << five << true << 3 << "rrrrrrwrrr"
            << QStringList{"HASM", "HASM", "HSM", "HSM", "HSM", "HM", "HSM", "HSM", "HSM", "HM"};
        QTest::newRow("switched off") << five << false << 3 << "rrrrrrw"
                                      << QStringList{"HASM", "HASM", "HASM", "HASM", "HASM", "HASM", "HASM"};
        QTest::newRow("hour unit has no minute numerals to fade")
            << code(unitInfo(Unit::Hour).startingAids) << true << 2 << "rrrrrrw"
            << QStringList{"HAS", "HS", "HS", "H", "H", "H", "HS"};
        QTest::newRow("second hand stays") << code(unitInfo(Unit::Second).startingAids) << true << 1 << "rrrrw"
                                           << QStringList{"HSM2", "HM2", "H2", "H2", "HM2"};
        QTest::newRow("run of zero counts as one") << five << true << 0 << "r" << QStringList{"HSM"};
    }

    void fading()
    {
        QFETCH(QString, start);
        QFETCH(bool, enabled);
        QFETCH(int, rightsToFade);
        QFETCH(QString, answers);
        QFETCH(QStringList, after);
        Aids startAids;
        for (QChar c : start)
            startAids |= PracticeAids[std::size_t(QStringLiteral("HASME2").indexOf(c))];
        AidFader fader(startAids, enabled, rightsToFade);
        QCOMPARE(code(fader.current()), start);
        QStringList seen;
        for (QChar a : answers) {
            const Aids before = fader.current();
            const bool changed = fader.record(a == QLatin1Char('r'));
            QCOMPARE(changed, fader.current() != before);
            seen << code(fader.current());
        }
        QCOMPARE(seen, after);
    }

    void applyAids_data()
    {
        QTest::addColumn<QString>("aids");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("assist");
        QTest::addColumn<int>("divided");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::newRow("grade one") << "HASM" << int(bchAll) << int(bchaShow) << int(dcYes) << int(bcmTwelve)
                                   << int(shsHide);
        QTest::newRow("faded") << "H" << int(bchAll) << int(bchaHide) << int(dcNo) << int(bcmNone) << int(shsHide);
        QTest::newRow("every minute") << "HSE" << int(bchAll) << int(bchaHide) << int(dcYes) << int(bcmAll)
                                      << int(shsHide);
        QTest::newRow("seconds") << "HM2" << int(bchAll) << int(bchaHide) << int(dcNo) << int(bcmTwelve)
                                 << int(shsShow);
        QTest::newRow("none") << "" << int(bchNone) << int(bchaHide) << int(dcNo) << int(bcmNone) << int(shsHide);
    }

    void applyAids()
    {
        QFETCH(QString, aids);
        QFETCH(int, hour);
        QFETCH(int, assist);
        QFETCH(int, divided);
        QFETCH(int, minute);
        QFETCH(int, second);
        Aids a;
        for (QChar c : aids)
            a |= PracticeAids[std::size_t(QStringLiteral("HASME2").indexOf(c))];
        FaceModel clock;
        // A face set up otherwise: fewer ticks would hide the sectors, and
        // the second hand set must not show.
        clock.setTypeBoardScale(bsFour);
        clock.setTypeHands2Show(h2sShow);
        clock.setTypeShowHandMinute(shmHide);
        clock.setTypeBoardCharacterHour(bchSix);
        clock.setTypeBoardCharacterMinute(bcmFour);
        clock.setTypeShowHandSecond(shsShow);
        practice::applyAids(clock, a);
        QCOMPARE(int(clock.TypeBoardCharacterHour()), hour);
        QCOMPARE(int(clock.TypeBoardCharacterHourAssist()), assist);
        QCOMPARE(int(clock.TypeDividedColor()), divided);
        QCOMPARE(int(clock.TypeBoardCharacterMinute()), minute);
        QCOMPARE(int(clock.TypeShowHandSecond()), second);
        QCOMPARE(clock.TypeBoardScale(), bsAll);
        QCOMPARE(clock.TypeHands2Show(), h2sHide);
        QCOMPARE(clock.TypeShowHandMinute(), shmShow);
        QCOMPARE(code(aidsOf(clock)), aids);
    }

    // A read round of the five-minute unit: three right, then each kind of
    // mistake, with the aids each question showed and the summary.
    void wholeReadRound()
    {
        practice::PracticeRound round({Unit::Five, Mode::Read, 1, true, 3, 10});
        QCOMPARE(round.size(), 10);
        QCOMPARE(round.aids(), unitInfo(Unit::Five).startingAids);

        // What each question is answered with, made from its right time.
        // Seed 1 asks 7:05 6:35 11:55 2:20 8:30 6:30 10:15 10:25 7:15 5:55.
        const std::array<QString, 10> plan = {
            "", "", "", "next-hour", "numeral-as-minutes", "off-by-five", "swapped-hands", "off-by-few", "", "other"};
        QStringList shown;
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(round.index(), i);
            QVERIFY(!round.finished());
            const Question q = round.question();
            const DialTime t = q.time;
            DialTime given = t;
            const QString kind = plan[std::size_t(i)];
            if (kind == QLatin1String("next-hour")) {
                QVERIFY2(t.minute != 0, "seed 1 must give a time between two hours here");
                given = {t.hour % 12 + 1, t.minute};
            } else if (kind == QLatin1String("numeral-as-minutes")) {
                given = {t.hour, numeralUnderLongHand(t)};
            } else if (kind == QLatin1String("swapped-hands")) {
                QVERIFY2(numeralUnderLongHand(t) != t.dialHour(), "seed 1 must give a time where the swap shows");
                given = {numeralUnderLongHand(t), (t.hour % 12) * 5};
            } else if (kind == QLatin1String("off-by-five")) {
                given = later(t, 5 * 60);
            } else if (kind == QLatin1String("off-by-few")) {
                given = later(t, -2 * 60);
            } else if (kind == QLatin1String("other")) {
                given = later(t, 6 * 3600 + 20 * 60);
            } else if (i == 1) {
                given = {t.hour + 12, t.minute}; // the same place of the hands
            }
            const Aids before = round.aids();
            shown << code(before);
            const std::optional<Outcome> out = round.answer(given);
            QVERIFY(out);
            QCOMPARE(kindId(out->mistake), kind);
            QCOMPARE(out->right, kind.isEmpty());
            QCOMPARE(out->rightTime, t);
            QCOMPARE(out->rightWords.written, q.words.written);
            if (out->right) {
                QCOMPARE(out->message, praise(i));
                QCOMPARE(out->pointsAt, Aids());
            } else {
                QCOMPARE(out->message, mistakeRow(*out->mistake).message(t, round.unit().sayHalf));
                QCOMPARE(out->pointsAt, mistakeRow(*out->mistake).pointsAt);
            }
            const Record &rec = round.records().back();
            QCOMPARE(rec.question.time, t);
            QCOMPARE(rec.given, atUnitPrecision(Unit::Five, given));
            QCOMPARE(rec.right, out->right);
            QCOMPARE(rec.shown, before);
        }
        // Three right take the assist numerals away; the next mistake brings
        // them back.
        QCOMPARE(shown, (QStringList{"HASM", "HASM", "HASM", "HSM", "HASM", "HASM", "HASM", "HASM", "HASM", "HASM"}));
        QVERIFY(round.finished());
        QVERIFY(!round.answer(round.question().time));
        QCOMPARE(int(round.records().size()), 10);

        const Summary s = round.summary();
        QCOMPARE(s.questions, 10);
        QCOMPARE(s.right, 4);
        QStringList counts;
        for (const MistakeCount &c : s.mistakes)
            counts << QStringLiteral("%1=%2").arg(mistakeId(c.kind)).arg(c.count);
        QCOMPARE(counts,
                 (QStringList{"next-hour=1", "swapped-hands=1", "numeral-as-minutes=1", "off-by-five=1", "off-by-few=1",
                              "other=1"}));
    }

    // A set round on a real clock: the hands start elsewhere, the child
    // turns them (the clock writes hour 12 as 0), and what the clock holds
    // is the answer.
    void wholeSetRound()
    {
        // Seed 1 asks 12:11, 12:13 and 12:02 among others, all turned to.
        practice::PracticeRound round({Unit::Minute, Mode::Set, 1, true, 3, 10});
        FaceModel clock;
        int turned = 0;
        int heldAsZero = 0;
        while (!round.finished()) {
            const Question q = round.question();
            QCOMPARE(q.kind, QuestionKind::Set);
            practice::applyAids(clock, round.aids());
            clock.setTime1Hour(q.start.hour);
            clock.setTime1Minute(q.start.minute);
            clock.setTime1Second(0);
            const bool turn = round.index() % 3 != 2;
            if (turn) {
                clock.turnHands(HandSet::One, q.time.secondsOfTurn() - q.start.secondsOfTurn());
                ++turned;
            }
            QVERIFY(clock.Time1Hour() >= 0 && clock.Time1Hour() < 12);
            if (turn && clock.Time1Hour() == 0)
                ++heldAsZero;
            const auto out = round.answer({clock.Time1Hour(), clock.Time1Minute(), clock.Time1Second()});
            QVERIFY(out);
            QCOMPARE(out->right, turn);
        }
        QCOMPARE(heldAsZero, 3);
        QCOMPARE(round.summary().right, turned);
        int mistakes = 0;
        for (const MistakeCount &c : round.summary().mistakes)
            mistakes += c.count;
        QCOMPARE(mistakes, 10 - turned);
        // Two right, one wrong, over and over: the assist numerals never go.
        for (const Record &r : round.records())
            QCOMPARE(code(r.shown), QStringLiteral("HASM"));
    }

    void sameSeedSameRound()
    {
        const RoundOptions options{Unit::Half, Mode::Mixed, 12345, true, 3, 10};
        practice::PracticeRound a(options);
        practice::PracticeRound b(options);
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(a.questions()[std::size_t(i)].time, b.questions()[std::size_t(i)].time);
            QCOMPARE(a.questions()[std::size_t(i)].kind, b.questions()[std::size_t(i)].kind);
        }
        practice::PracticeRound empty({Unit::Hour, Mode::Read, 1, true, 3, 0});
        QVERIFY(empty.finished());
        QVERIFY(!empty.answer({3, 0}));
        QCOMPARE(empty.summary().questions, 0);
    }
};

PARVOLEN_ENGINE_TEST_MAIN(TestPracticeEngine)
#include "tst_practice_engine.moc"
