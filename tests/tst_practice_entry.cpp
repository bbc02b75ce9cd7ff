// SPDX-License-Identifier: GPL-3.0-or-later
// What typed digits mean: keystroke sequences and the answer they come to,
// for every shape of answer; and the unit's snapping of a set time.
#include "answerentry.h"
#include "questions.h"
#include "testcore.h"
#include "units.h"

using namespace pv;
using namespace pv::practice;

// Replays short key scripts against AnswerEntry and compares the fields, the active field and the
// answer with table rows, then checks how a set time snaps to a unit and how amounts and half
// hours are worded. The tables live in the _data slots, which Qt Test runs ahead of the slot of
// the same name; QFETCH there reads the columns back by name and type. A keystroke row goes
// through play(), is read out with fields(), and then as a clock time or as minutes, depending on
// its shape. The custom column types travel inside QVariant, so their metatypes are declared at
// global scope before the first use.
Q_DECLARE_METATYPE(pv::practice::EntryShape)
Q_DECLARE_METATYPE(pv::practice::Unit)
Q_DECLARE_METATYPE(pv::DialTime)

namespace {

// Digits type, '<' erases, 'h' 'm' 's' choose the hour, minute and second
// field (the hours and the minutes of an amount).
void play(AnswerEntry &entry, const QString &keys)
{
    // The position of the letter in "hms" is the field index, so 'm' chooses field 1. Another
    // letter would give -1, which choose() ignores. Return values are not looked at here: a
    // refused key shows up as fields that did not change.
    for (QChar c : keys) {
        if (c.isDigit())
            entry.type(c.digitValue());
        else if (c == QLatin1Char('<'))
            entry.erase();
        else
            entry.choose(QStringLiteral("hms").indexOf(c));
    }
}

// The fields as "1|25", "_" for an empty one.
QString fields(const AnswerEntry &entry)
{
    // An empty field must stay visible as "_", otherwise "12|" and "|12" would be hard to tell
    // apart in a failed row. The digits are joined as typed, not as numbers, so "09" keeps its
    // zero.
    QStringList out;
    for (int i = 0; i < entry.fieldCount(); ++i)
        out << (entry.digits(i).isEmpty() ? QStringLiteral("_") : entry.digits(i));
    return out.join(QLatin1Char('|'));
}

} // namespace

// Slots ending in _data fill the table for the slot they are named after, so a pair has to be
// renamed together. The remaining slots run once without rows.
class TestPracticeEntry : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void keystrokes_data()
    {
        // The values streamed into a row must follow the order and the types of these columns.
        // Plain string literals are stored as QString, which is why they fit the text columns.
        QTest::addColumn<EntryShape>("shape");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown"); // the fields
        QTest::addColumn<int>("active"); // the field the next digit goes to
        QTest::addColumn<QString>("answer"); // clockTimeText or minutes; "" for none yet
        const auto hm = EntryShape::HourMinute;
        const auto hms = EntryShape::HourMinuteSecond;
        const auto amount = EntryShape::Amount;
        const auto hour = EntryShape::Hour;
        // Without a tap the digits are split anew as they arrive: "12" reads as hour 12, but after
        // the 5 it is 1 and 25, because 125 as 12 and 5 would leave the minutes one digit short.
        QTest::newRow("125 is 1:25") << hm << "125"
                                     << "1|25" << 1 << "1:25";
        QTest::newRow("1125 is 11:25") << hm << "1125"
                                       << "11|25" << 1 << "11:25";
        QTest::newRow("145 is 1:45") << hm << "145"
                                     << "1|45" << 1 << "1:45";
        QTest::newRow("130 is 1:30") << hm << "130"
                                     << "1|30" << 1 << "1:30";
        QTest::newRow("12 waits for minutes") << hm << "12"
                                              << "12|_" << 1 << "";
        QTest::newRow("1230") << hm << "1230"
                              << "12|30" << 1 << "12:30";
        QTest::newRow("0930") << hm << "0930"
                              << "09|30" << 1 << "9:30";
        // Two digits that make no hour are split at once: 15 becomes hour 1 and minute digit 5.
        // That already counts as an answer, 1:05, although another digit may follow.
        QTest::newRow("15 is 1 and a minute digit") << hm << "15"
                                                    << "1|5" << 1 << "1:05";
        QTest::newRow("a fifth digit goes nowhere") << hm << "11257"
                                                    << "11|25" << 1 << "11:25";
        // Four digits split two and two even when the hour is impossible. The fields keep 15 and
        // 30 on show and there is no answer; the digits are not dropped or moved to make one fit.
        QTest::newRow("hour 15 is no hour") << hm << "1530"
                                            << "15|30" << 1 << "";
        QTest::newRow("minute 75 is no minute") << hm << "175"
                                                << "1|75" << 1 << "";
        // Erasing takes the last digit off the whole sequence and splits what is left again: 1125
        // loses its 5, and 112 reads as 1 and 12, not as 11 and 2.
        QTest::newRow("erase re-reads the rest") << hm << "1125<"
                                                 << "1|12" << 1 << "1:12";
        // Four erases for three digits: the extra one finds nothing to remove and leaves the empty
        // entry as it is.
        QTest::newRow("erase all") << hm << "125<<<<"
                                   << "_|_" << 0 << "";
        QTest::newRow("hour only waits") << hm << "9"
                                         << "9|_" << 0 << "";
        // Choosing a field ends the automatic split. The first digit after the tap replaces the
        // old content of that field, here 1 by 3, and the other field keeps its 25.
        QTest::newRow("tap the hour, then type it") << hm << "125h3"
                                                    << "3|25" << 1 << "3:25";
        QTest::newRow("tap the minute, then type it") << hm << "340m5"
                                                      << "3|5" << 1 << "3:05";
        QTest::newRow("tap the minute, two digits") << hm << "340m55"
                                                    << "3|55" << 1 << "3:55";
        // In a tapped hour a 1 has to wait, since 10, 11 and 12 begin with it; the second 1 fills
        // the field and 07 goes to the minutes. A 2 cannot begin a longer hour, so in the next row
        // the minutes follow right away.
        QTest::newRow("tapped hour full at 11, minutes follow") << hm << "h1107"
                                                                << "11|07" << 1 << "11:07";
        QTest::newRow("tapped hour 2 is full, minutes follow") << hm << "h245"
                                                               << "2|45" << 1 << "2:45";
        // After a tap the erase works on the chosen field alone: 25 becomes 2 and the hour stays
        // 11. Without the tap the same digits would be split again into 1 and 12.
        QTest::newRow("tapped field erases one digit") << hm << "1125m<"
                                                       << "11|2" << 1 << "11:02";
        // With the chosen minutes still empty, the erase steps back into the hour, takes its last
        // digit and leaves the hour active: 11 becomes 1.
        QTest::newRow("erase back into the hour") << hm << "h11m<"
                                                  << "1|_" << 0 << "";
        QTest::newRow("hour unit 12") << hour << "12"
                                      << "12" << 0 << "12:00";
        QTest::newRow("hour unit 7") << hour << "7"
                                     << "7" << 0 << "7:00";
        QTest::newRow("hour unit 11") << hour << "11"
                                      << "11" << 0 << "11:00";
        // With a single field there is nowhere for a digit to spill over. As 13 is no hour, the 3
        // replaces the 1 instead of being refused.
        QTest::newRow("hour unit 1 then 3 is 3") << hour << "13"
                                                 << "3" << 0 << "3:00";
        QTest::newRow("hour unit erase") << hour << "12<"
                                         << "1" << 0 << "1:00";
        // The rule of the hour and minute carries over to three fields: five digits give a
        // one-digit hour, six a two-digit one. A four-digit entry such as 1125 fills hour and
        // minute and waits for the seconds.
        QTest::newRow("seconds 12530") << hms << "12530"
                                       << "1|25|30" << 2 << "1:25:30";
        QTest::newRow("seconds 112530") << hms << "112530"
                                        << "11|25|30" << 2 << "11:25:30";
        QTest::newRow("seconds pending") << hms << "1125"
                                         << "11|25|_" << 2 << "";
        QTest::newRow("seconds typed after tapping") << hms << "1125s7"
                                                     << "11|25|7" << 2 << "11:25:07";
        // An amount starts in its minutes, field 1, so plain digits are minutes and may pass 59:
        // 70 stays 70 and is not turned into 1 hour 10.
        QTest::newRow("amount 70") << amount << "70"
                                   << "_|70" << 1 << "70";
        QTest::newRow("amount 95") << amount << "95"
                                   << "_|95" << 1 << "95";
        QTest::newRow("amount 60") << amount << "60"
                                   << "_|60" << 1 << "60";
        QTest::newRow("amount 5") << amount << "5"
                                  << "_|5" << 1 << "5";
        // The hours are reached by a tap and hold one digit, after which the minutes become
        // active. The answer joins both fields: 1 * 60 + 10 = 70. Hours alone are an answer too,
        // so "h1" gives 60.
        QTest::newRow("amount 1 hour 10") << amount << "h110"
                                          << "1|10" << 1 << "70";
        QTest::newRow("amount 1 hour alone") << amount << "h1"
                                             << "1|_" << 1 << "60";
        QTest::newRow("amount 2 hours 5") << amount << "h25"
                                          << "2|5" << 1 << "125";
        QTest::newRow("amount 120") << amount << "120"
                                    << "_|120" << 1 << "120";
        // The minutes of an amount hold three digits; the 5 after 120 is refused and the answer
        // stays 120.
        QTest::newRow("amount fourth digit goes nowhere") << amount << "1205"
                                                          << "_|120" << 1 << "120";
        QTest::newRow("amount erased") << amount << "70<<"
                                       << "_|_" << 1 << "";
        // The first erase finds the minutes empty and steps back to remove the 1 from the hours;
        // the second changes nothing. The hours stay active, unlike in a fresh amount entry, which
        // starts in the minutes.
        QTest::newRow("amount hours erased from the minutes") << amount << "h1<<"
                                                              << "_|_" << 0 << "";
    }

    void keystrokes()
    {
        QFETCH(EntryShape, shape);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, active);
        QFETCH(QString, answer);
        AnswerEntry entry(shape);
        play(entry, keys);
        QCOMPARE(fields(entry), shown);
        QCOMPARE(entry.activeField(), active);
        // The two kinds of answer exclude each other: an amount entry has no time() and a clock
        // entry no amountMinutes(), whatever has been typed.
        if (shape == EntryShape::Amount) {
            QVERIFY(!entry.time());
            const std::optional<int> m = entry.amountMinutes();
            QCOMPARE(m ? QString::number(*m) : QString(), answer);
        } else {
            QVERIFY(!entry.amountMinutes());
            const std::optional<DialTime> t = entry.time();
            QCOMPARE(t ? clockTimeText(*t) : QString(), answer);
            // Having no answer is not the same as being out of range. An entry still waiting for
            // minutes reports no bad field; of these rows only hour 15 and minute 75 do, so a new
            // row with an impossible value must be added to this condition.
            QCOMPARE(entry.fieldOutOfRange().has_value(),
                     keys == QLatin1String("1530") || keys == QLatin1String("175"));
        }
        // Clearing also brings back the starting field, which is the minutes for an amount and the
        // first field for the other shapes.
        entry.clear();
        QVERIFY(entry.isEmpty());
        QCOMPARE(entry.activeField(), shape == EntryShape::Amount ? 1 : 0);
    }

    void snapping_data()
    {
        QTest::addColumn<Unit>("unit");
        QTest::addColumn<DialTime>("set"); // where the hands were left
        QTest::addColumn<QString>("snapped");
        // The hour hand moves half a degree a minute, so 11:02 stands one degree past the 11.
        QTest::newRow("hour: 1 degree past the 11") << Unit::Hour << DialTime{11, 2, 0} << "11:00";
        QTest::newRow("hour: just short of 11") << Unit::Hour << DialTime{10, 31, 0} << "11:00";
        QTest::newRow("hour: just past half") << Unit::Hour << DialTime{10, 29, 59} << "10:00";
        QTest::newRow("hour: past 11:30 is 12") << Unit::Hour << DialTime{11, 45, 0} << "12:00";
        QTest::newRow("half: 3:14 is 3:00") << Unit::Half << DialTime{3, 14, 0} << "3:00";
        // A time exactly between two steps goes to the later one: 3:15 lies halfway between 3:00
        // and 3:30 and becomes 3:30. The same holds for 3:57:30 in steps of five minutes and
        // 3:41:30 in whole minutes.
        QTest::newRow("half: 3:15 is 3:30") << Unit::Half << DialTime{3, 15, 0} << "3:30";
        QTest::newRow("half: 3:44 is 3:30") << Unit::Half << DialTime{3, 44, 0} << "3:30";
        QTest::newRow("half: 3:45 is 4:00") << Unit::Half << DialTime{3, 45, 0} << "4:00";
        QTest::newRow("five: 3:42 is 3:40") << Unit::Five << DialTime{3, 42, 0} << "3:40";
        QTest::newRow("five: 3:43 is 3:45") << Unit::Five << DialTime{3, 43, 0} << "3:45";
        QTest::newRow("five: 3:57:30 is 4:00") << Unit::Five << DialTime{3, 57, 30} << "4:00";
        QTest::newRow("minute: seconds round") << Unit::Minute << DialTime{3, 41, 30} << "3:42";
        QTest::newRow("minute: stays") << Unit::Minute << DialTime{3, 41, 0} << "3:41";
        QTest::newRow("second: stays") << Unit::Second << DialTime{3, 41, 17} << "3:41:17";
    }

    void snapping()
    {
        QFETCH(Unit, unit);
        QFETCH(DialTime, set);
        QFETCH(QString, snapped);
        // The loop after this check walks the times of the unit and expects each to be its own
        // snapped value. Its step keeps large units quick: a count below 194 is tested in full,
        // while 720 times would be tested in steps of 7.
        QCOMPARE(clockTimeText(snappedToUnit(unit, set)), snapped);
        // A time of the unit stays where it is.
        for (int i = 0; i < unitTimeCount(unit); i += std::max(1, unitTimeCount(unit) / 97))
            QCOMPARE(snappedToUnit(unit, unitTime(unit, i)), unitTime(unit, i));
    }

    // An amount in minutes alone, as the feedback shows it beside hours
    // and minutes: the counter by the last digit, as within an hour.
    void amountInMinutes_data()
    {
        QTest::addColumn<Unit>("unit");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("written");
        // ぷん or ふん follows from the last digit: 70, 61 and 103 take ぷん, 75 takes ふん. The amount is
        // not split at the hour, so 70 stays 70. The minute and second units write 分 for both.
        QTest::newRow("70") << Unit::Five << 70 << "70ぷん";
        QTest::newRow("75") << Unit::Five << 75 << "75ふん";
        QTest::newRow("60") << Unit::Hour << 60 << "60ぷん";
        QTest::newRow("61") << Unit::Half << 61 << "61ぷん";
        QTest::newRow("103") << Unit::Five << 103 << "103ぷん";
        QTest::newRow("kanji 70") << Unit::Minute << 70 << "70分";
        QTest::newRow("kanji 115") << Unit::Second << 115 << "115分";
    }

    void amountInMinutes()
    {
        QFETCH(Unit, unit);
        QFETCH(int, minutes);
        QFETCH(QString, written);
        QCOMPARE(amountInMinutesWords(unit, minutes).written, written);
        QVERIFY(!amountInMinutesWords(unit, minutes).reading.isEmpty());
    }

    // The half-hour unit says thirty minutes as はん, in words and aloud;
    // the others do not.
    void halfInTheHalfUnit()
    {
        for (Unit unit : AllUnits) {
            const TimeWords words = answerWords(unit, {6, 30});
            // One time, 6:30, goes through all units, and the expected ending flips for the
            // half-hour unit alone. Comparing with a bool also catches a はん that turns up in
            // another unit.
            const bool han = unit == Unit::Half;
            QCOMPARE(words.written.endsWith(QStringLiteral("はん")), han);
            QCOMPARE(words.reading.endsWith(QStringLiteral("はん")), han);
        }
    }

    void badKeysChangeNothing()
    {
        // Refused input has two forms: type() and erase() return false, while choose() ignores an
        // index outside the fields. Asking value() for a field that does not exist gives -1
        // instead of failing.
        AnswerEntry entry(EntryShape::HourMinute);
        QVERIFY(!entry.type(10));
        QVERIFY(!entry.type(-1));
        QVERIFY(!entry.erase());
        entry.choose(5);
        entry.choose(-1);
        QVERIFY(entry.isEmpty());
        QCOMPARE(entry.activeField(), 0);
        QCOMPARE(entry.value(7), -1);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output is included at the
// very end, where the full class is known.
PARVOLEN_ENGINE_TEST_MAIN(TestPracticeEntry)
#include "tst_practice_entry.moc"
