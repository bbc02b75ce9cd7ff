// SPDX-License-Identifier: GPL-3.0-or-later
// The questions of a round, made from a seed, and their words.
//
// The same seed, unit and mode give the same questions on every machine:
// the draws use std::mt19937, whose sequence the standard fixes, and bound
// it by rejection rather than through a distribution, whose results the
// standard leaves to each library.
#pragma once

#include "timewords.h"
#include "units.h"

#include <QString>

#include <vector>

namespace pv::practice {

enum class QuestionKind : quint8 {
    Read, ///< よみとり: the clock shows the time, the child names it
    Set, ///< あわせる: the words name the time, the child turns the hands to it
};

/// Which kinds a round asks; Mixed draws the kind of each question.
enum class Mode : quint8 { Read, Set, Mixed };

/// "read", "set", "mixed".
QString modeId(Mode mode);
std::optional<Mode> modeFromId(const QString &id);

struct Question
{
    QuestionKind kind = QuestionKind::Read;
    /// The right time, normalized (hour 1..12).
    ClockTime time;
    /// Set questions: where the hands stand when the question comes, never
    /// the answer. Read questions: the same as `time`.
    ClockTime start;
    /// Grade-1 read questions: three times to pick from, the right one
    /// among two likely misreadings, in the order to show. Empty otherwise.
    std::vector<ClockTime> choices;
    /// 「なんじ ですか」, 「3じ40ぷんに あわせましょう」.
    QString text;
    /// The right time in words: written as the unit writes (「3じ40ぷん」,
    /// 「3時40分」), with its kana reading.
    TimeWords words;
};

/// `count` questions of one unit, no time twice (fewer when the unit has
/// fewer times).
std::vector<Question> makeQuestions(Unit unit, Mode mode, quint32 seed, int count = 10);

/// The time written as the unit writes it: 「8じはん」, 「3じ40ぷん」 for
/// grade 1; 「3時40分」, 「3時40分15秒」 later.
QString writtenTime(Unit unit, const ClockTime &t);
/// writtenTime() with the kana reading (はちじはん, さんじよんじゅっぷん).
TimeWords answerWords(Unit unit, const ClockTime &t);
/// What the question says: 「なんじ ですか」, 「なんじ なんぷん ですか」 to
/// read; 「3じ40ぷんに あわせましょう」 to set.
QString questionText(Unit unit, QuestionKind kind, const ClockTime &t);
/// Praise for a right answer; `n` picks one of a few so that it varies.
QString praise(int n);

} // namespace pv::practice
