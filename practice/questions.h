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

#include <array>
#include <vector>

namespace pv::practice {

enum class QuestionKind : quint8 {
    Read, ///< よみとり: the clock shows the time, the child names it
    Set, ///< あわせる: the words name the time, the child turns the hands to it
    /// なんぷん たちましたか: hand set 2 shows the start, hand set 1 the end;
    /// the child names the amount of time between them.
    HowLong,
    /// 30ぷん あとは なんじなんぷん: the clock shows the start; the child
    /// names the time so many minutes later.
    After,
    /// 20ぷん まえは なんじなんぷん: the clock shows a time; the child names
    /// the time so many minutes earlier.
    Before,
};

/// Whether the child answers by turning the hands (else with buttons or digits).
inline bool answeredWithHands(QuestionKind kind)
{
    return kind == QuestionKind::Set;
}
/// Whether the question is about an amount of time (HowLong, After, Before).
inline bool asksAboutSpan(QuestionKind kind)
{
    return kind == QuestionKind::HowLong || kind == QuestionKind::After || kind == QuestionKind::Before;
}

/// Which kinds a round asks; Mixed draws Read or Set for each question,
/// Elapsed one of HowLong, After and Before.
enum class Mode : quint8 { Read, Set, Mixed, Elapsed };

inline constexpr std::array<Mode, 4> AllModes = {Mode::Read, Mode::Set, Mode::Mixed, Mode::Elapsed};

/// "read", "set", "mixed", "elapsed".
QString modeId(Mode mode);
std::optional<Mode> modeFromId(const QString &id);

struct Question
{
    QuestionKind kind = QuestionKind::Read;
    /// The right time, normalized (hour 0..11). HowLong: the end, which
    /// hand set 1 shows.
    DialTime time;
    /// Set questions: where the hands stand when the question comes, never
    /// the answer. Read questions: the same as `time`. HowLong and After:
    /// the start; Before: the time shown, `minutes` after `time`.
    DialTime start;
    /// HowLong, After, Before: the amount of time between the earlier and
    /// the later time, in minutes (the answer of HowLong); 0 otherwise.
    int minutes = 0;
    /// Grade-1 read questions: three times to pick from, the right one
    /// among two likely misreadings, in the order to show. Empty otherwise.
    std::vector<DialTime> choices;
    /// 「なんじ ですか」, 「3じ40ぷんに あわせましょう」.
    QString text;
    /// The right time in words: written as the unit writes (「3じ40ぷん」,
    /// 「3時40分」), with its kana reading. HowLong: the right amount
    /// (「30ぷん」, 「1時間20分」).
    TimeWords words;
    /// HowLong, After, Before: the whole of it in one sentence, for the
    /// feedback: 「8じ50ぷんから 9じ20ぷんまで 30ぷん」,
    /// 「9じ50ぷんから 30ぷん あとは 10じ20ぷん」,
    /// 「9じ10ぷんから 20ぷん まえは 8じ50ぷん」, read in kana.
    TimeWords span;
    /// What is read aloud for the question, in kana.
    QString spoken;
};

/// `count` questions of one unit, no time twice (fewer when the unit has
/// fewer times).
std::vector<Question> makeQuestions(Unit unit, Mode mode, quint32 seed, int count = 10);

/// A Read or Set question at a time of the unit (nothing for another kind,
/// or a time off the unit's grid); `seed` draws where the hands start and
/// the choices.
std::optional<Question> questionAt(Unit unit, QuestionKind kind, const DialTime &time, quint32 seed);

/// The time written as the unit writes it: 「8じはん」, 「3じ40ぷん」 for
/// grade 1; 「3時40分」, 「3時40分15秒」 later.
QString writtenTime(Unit unit, const DialTime &t);
/// writtenTime() with the kana reading (はちじはん, さんじよんじゅっぷん).
TimeWords answerWords(Unit unit, const DialTime &t);
/// What the question says: 「なんじ ですか」, 「なんじ なんぷん ですか」 to
/// read; 「3じ40ぷんに あわせましょう」 to set.
QString questionText(Unit unit, QuestionKind kind, const DialTime &t);
/// The time so many minutes after `t` (before it when negative), round the face.
DialTime minutesAfter(const DialTime &t, int minutes);
/// An amount of time as the unit writes it, with its reading: 「30ぷん」,
/// 「1じかん20ぷん」, 「2じかん」 for grade 1; 「1時間20分」 later.
TimeWords amountWords(Unit unit, int minutes);
/// An amount of time in minutes alone, as the unit writes it: 「70ぷん」,
/// 「70分」 (with its reading).
TimeWords amountInMinutesWords(Unit unit, int minutes);
/// The question about an amount of time: 「はじめから おわりまで なんぷん
/// たちましたか」 (なんじかん なんぷん from an hour on), 「30ぷん あとは
/// なんじ なんぷん ですか」, 「20ぷん まえは なんじ なんぷん ですか」; `kana`
/// gives it as it is read aloud.
QString spanQuestionText(Unit unit, QuestionKind kind, int minutes, bool kana = false);
/// The step of the times and amounts of questions about amounts of time:
/// five minutes.
inline constexpr int SpanStepMinutes = 5;

/// Praise for a right answer; `n` picks one of a few so that it varies.
QString praise(int n);

} // namespace pv::practice
