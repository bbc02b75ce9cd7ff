// SPDX-License-Identifier: GPL-3.0-or-later
// Checking an answer, and naming the mistake when it is wrong.
//
// A read question compares the time the child answered with the time the
// clock shows; a set question compares the time the child set on the clock
// with the time asked. Both come down to the same pair: the right time and
// the given one, so one table serves both. An answer is right when it names
// the time the hands show, at the unit's precision: 3:50 is right although
// the hour hand stands near 4, and hours 0 and 12 are the same.
//
// A question about an amount of time (時間: how long from one time to
// another, or the time so many minutes after or before one) is checked as
// an amount: the time from its start forward to its end, and the amount the
// child's answer comes to (SpanAnswer). Those answers go down the rows that
// have a span rule; the time-reading rows have none, and the row of the
// hour crossed has no time rule.
//
// A wrong answer goes down the table and takes the first row whose rule
// holds; the last row takes everything. No row but the last holds for a
// right answer.
#pragma once

#include "units.h"

#include <optional>
#include <span>

namespace pv::practice {

enum class Mistake : quint8 {
    /// 7:00 read 12:00: at a whole hour, the hour read from the long hand
    /// on the 12 (the minutes, if any, from the short one)
    SwappedWholeHour,
    NextHour, ///< 3:50 read 4:50: the hour hand is between two numbers and the coming one was read
    PreviousHour, ///< 3:45 read 2:45: the number the hour hand has passed taken for the one before it
    SwappedHands, ///< 3:40 read 8:15: the hour from the long hand, the minutes from the short one
    NumeralAsMinutes, ///< 3:40 read 3:08: the numeral under the long hand taken for the minutes
    OffByFive, ///< 3:40 read 3:45: one five counted too many or too few
    OffByFew, ///< 3:40 read 3:42: one-minute ticks miscounted
    Seconds, ///< hours and minutes right, the seconds wrong
    /// An amount of time that passes a whole hour counted as if it did not.
    /// The time from the start to the end passes a whole hour strictly
    /// between them (8:50 to 9:20 does, 8:00 to 9:00 and 8:30 to 9:00 do
    /// not), and the answer is
    /// - 60 minutes away from the right amount: the hour not carried or
    ///   carried twice (8:50 to 9:20 answered 1時間30分; 9:50 + 30分
    ///   answered 9:20; 9:10 - 20分 answered 9:50), or, for an amount
    ///   answered,
    /// - the hours counted as 100 minutes, as when 8:50 is taken from 9:20
    ///   as the numbers 920 - 850 (answered 70分; the right amount plus 40
    ///   minutes for each hour the hour hand moved on), or
    /// - the difference of the two minute numbers as they stand, when that
    ///   is not the right amount (8:45 to 9:05 answered 40分).
    CrossedHour,
    /// The time so many minutes after one, where the hour moves on on the
    /// way (9:50 + 30分 answered 9:20): the same as CrossedHour for a time
    /// answered, told as the hour that is passed going on.
    CrossedHourLater,
    /// The time so many minutes before one, where the hour goes back on
    /// the way (9:10 - 20分 answered 9:50).
    CrossedHourEarlier,
    Other, ///< none of the above
};

/// An answer to a question about an amount of time, as an amount: from
/// `start` forward to the end is `rightMinutes`; the answer comes to
/// `givenMinutes`. A time answered for 「30ぷん あとは」 comes to the
/// minutes from the start to it, one for 「20ぷん まえは」 to the minutes
/// from it to the end (either may pass the end or the start, or be below 0).
struct SpanAnswer
{
    DialTime start;
    int rightMinutes = 0;
    int givenMinutes = 0;
    bool amountAnswered = true; ///< the amount itself, not a time
    bool earlier = false; ///< a time answered for 「まえは」

    /// 「なんぷん たちましたか」: the amount answered.
    static SpanAnswer ofAmount(const DialTime &start, int rightMinutes, int givenMinutes);
    /// 「30ぷん あとは」: the time answered for the time `rightMinutes` after `start`.
    static SpanAnswer ofLaterTime(const DialTime &start, int rightMinutes, const DialTime &given);
    /// 「20ぷん まえは」: the time answered for the time `rightMinutes` before `end`.
    static SpanAnswer ofEarlierTime(const DialTime &end, int rightMinutes, const DialTime &given);

    DialTime end() const;
    bool right() const { return givenMinutes == rightMinutes; }
    /// A whole hour lies strictly between the start and the end.
    bool crossesHour() const;
    /// The first whole hour after the start (1..12): the one to count to.
    int hourCrossed() const;
};

struct MistakeRow
{
    Mistake kind;
    const char *id; ///< "next-hour", "swapped-hands", ...
    /// Whether the given time makes this mistake; both times normalized at
    /// the unit's precision, and never the same time. Null for a row of
    /// amounts of time only.
    bool (*rule)(const DialTime &right, const DialTime &given);
    /// The aids that show a child how to read the right time; the window
    /// lights them on top of the aids the question showed, and takes them
    /// back afterwards.
    Aids pointsAt;
    /// What a teacher reads in the summary.
    const char16_t *caption;
    /// What the child reads: one or two short sentences in hiragana, about
    /// the right time (any hour, minute and second, as the hands point);
    /// `half` where the unit says thirty minutes as はん. Null where `rule` is.
    QString (*message)(const DialTime &right, bool half);
    /// Whether an answer about an amount of time makes this mistake (never
    /// a right one), and what the child reads then; null for a row that
    /// speaks of reading a time only.
    bool (*spanRule)(const SpanAnswer &answer) = nullptr;
    QString (*spanMessage)(const SpanAnswer &answer) = nullptr;
    /// What a teacher reads for a set question, where it differs from
    /// `caption` (「つぎの時に あわせた」).
    const char16_t *setCaption = nullptr;
};

/// The classifier, one row per kind, in the order the rules are tried.
std::span<const MistakeRow> mistakeTable();
const MistakeRow &mistakeRow(Mistake kind);
QString mistakeId(Mistake kind);
/// The row's caption, for a set question (`set`) or any other.
QString mistakeCaption(Mistake kind, bool set = false);
std::optional<Mistake> mistakeFromId(const QString &id);

/// Whether `given` names the time `right` does, at the unit's precision.
bool isRight(Unit unit, const DialTime &right, const DialTime &given);

/// The mistake `given` makes for `right`, or nothing when it is right.
std::optional<Mistake> classify(Unit unit, const DialTime &right, const DialTime &given);

/// The mistake an answer about an amount of time makes, or nothing when it
/// is right.
std::optional<Mistake> classifySpan(const SpanAnswer &answer);

/// The numeral the long hand points at or has just passed (1..12) for a
/// time; a child who reads the long hand as the hour hand reads this.
int numeralUnderLongHand(const DialTime &t);

} // namespace pv::practice
