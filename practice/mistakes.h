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
// A wrong answer goes down the table and takes the first row whose rule
// holds; the last row takes everything. No row but the last holds for a
// right answer.
#pragma once

#include "units.h"

#include <optional>
#include <span>

namespace pv::practice {

enum class Mistake : quint8 {
    NextHour, ///< 3:50 read 4:50: the hour hand is between two numbers and the coming one was read
    SwappedHands, ///< 3:40 read 8:15: the hour from the long hand, the minutes from the short one
    NumeralAsMinutes, ///< 3:40 read 3:08: the numeral under the long hand taken for the minutes
    OffByFive, ///< 3:40 read 3:45: one five counted too many or too few
    OffByFew, ///< 3:40 read 3:42: one-minute ticks miscounted
    Seconds, ///< hours and minutes right, the seconds wrong
    Other, ///< none of the above
};

struct MistakeRow
{
    Mistake kind;
    const char *id; ///< "next-hour", "swapped-hands", ...
    /// Whether the given time makes this mistake; both times normalized at
    /// the unit's precision, and never the same time.
    bool (*rule)(const ClockTime &right, const ClockTime &given);
    /// The aids that show a child how to read the right time; the window
    /// lights them on top of the aids the question showed, and takes them
    /// back afterwards.
    Aids pointsAt;
    /// What a teacher reads in the summary.
    const char16_t *caption;
    /// What the child reads: one or two short sentences in hiragana, about
    /// the right time (any hour, minute and second, as the hands point).
    QString (*message)(const ClockTime &right);
};

/// The classifier, one row per kind, in the order the rules are tried.
std::span<const MistakeRow> mistakeTable();
const MistakeRow &mistakeRow(Mistake kind);
QString mistakeId(Mistake kind);
std::optional<Mistake> mistakeFromId(const QString &id);

/// Whether `given` names the time `right` does, at the unit's precision.
bool isRight(Unit unit, const ClockTime &right, const ClockTime &given);

/// The mistake `given` makes for `right`, or nothing when it is right.
std::optional<Mistake> classify(Unit unit, const ClockTime &right, const ClockTime &given);

/// The numeral the long hand points at or has just passed (1..12) for a
/// time; a child who reads the long hand as the hour hand reads this.
int numeralUnderLongHand(const ClockTime &t);

} // namespace pv::practice
