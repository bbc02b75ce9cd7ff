// SPDX-License-Identifier: GPL-3.0-or-later
// A round of practice: ten questions of one unit, each answered once, the
// aids fading as the child succeeds, and a record of every answer for the
// summary a teacher reads.
//
// The window drives it: show question() on a clock with aids() (see
// applyAids), let the child answer, pass the time answered or set to
// answer(), show the Outcome, then go on to the next question() until
// finished(). Nothing here waits or keeps time.
#pragma once

#include "fading.h"
#include "mistakes.h"
#include "questions.h"

#include <optional>
#include <vector>

namespace pv::practice {

struct RoundOptions
{
    Unit unit = Unit::Hour;
    Mode mode = Mode::Read;
    quint32 seed = 0;
    bool fading = true;
    int rightsToFade = 3;
    int length = 10;
    /// The aids to start with in place of startingAids(): where a learner
    /// left them.
    std::optional<Aids> aids = std::nullopt;
    /// Mistake kinds to practise: every other question from the second
    /// asks a time that invites one of them, in turn, twice each at most.
    /// Rounds about amounts of time take none.
    std::vector<Mistake> focus = {};
    /// A mistake brings its kind back within the round: the question two
    /// after it (or the next, near the end) asks a time that invites it.
    bool bringBack = false;
};

/// The aids a round starts with: the unit's, and for questions about
/// amounts of time (counted in fives) the minute numerals as well.
Aids startingAids(const RoundOptions &options);

/// What one answer came to.
struct Outcome
{
    bool right = false;
    std::optional<Mistake> mistake; ///< empty when right
    /// The aids to light up while the feedback shows, on top of the aids
    /// the question showed; none when right.
    Aids pointsAt;
    /// Praise, or the sentences that name the mistake (hiragana).
    QString message;
    /// The right time and its words, to show after a mistake.
    DialTime rightTime;
    TimeWords rightWords;
};

/// One answered question.
struct Record
{
    Question question;
    DialTime given; ///< normalized at the unit's precision; twelve o'clock (hour 0) for an amount answered
    int givenMinutes = -1; ///< the amount answered to HowLong; -1 for a time
    bool right = false;
    std::optional<Mistake> mistake;
    Aids shown; ///< the aids on the face while the child answered
};

struct MistakeCount
{
    Mistake kind;
    int count;
    bool set = false; ///< made setting the hands (captioned as such)
};

struct Summary
{
    int questions = 0; ///< answered
    int right = 0;
    /// Each kind that occurred, with how often, in the table's order;
    /// those made reading and those made setting apart.
    std::vector<MistakeCount> mistakes;
};

class PracticeRound
{
public:
    explicit PracticeRound(const RoundOptions &options);

    const RoundOptions &options() const { return m_options; }
    const UnitInfo &unit() const { return unitInfo(m_options.unit); }
    const std::vector<Question> &questions() const { return m_questions; }
    int size() const { return int(m_questions.size()); }
    /// The question being asked, 0-based; size() once finished.
    int index() const { return int(m_records.size()); }
    bool finished() const { return index() >= size(); }

    /// The question being asked; the last one once finished.
    const Question &question() const;
    /// The aids to show for the question being asked.
    Aids aids() const { return m_fader.current(); }

    /// Checks an answer to the question being asked, records it, counts it
    /// for the fading and moves on. Nothing once finished, or when the
    /// question asks an amount of time.
    std::optional<Outcome> answer(const DialTime &given);
    /// The same for an amount of time in minutes, the answer to HowLong;
    /// nothing for a question that asks a time.
    std::optional<Outcome> answerAmount(int minutes);

    const std::vector<Record> &records() const { return m_records; }
    Summary summary() const;

private:
    /// Makes question `i` one that invites `kind`, if it is not yet and the
    /// unit has such a time not asked in the round.
    void aim(int i, Mistake kind);
    Outcome settle(std::optional<Mistake> mistake, const SpanAnswer *span, const DialTime &given, int givenMinutes);

    RoundOptions m_options;
    std::vector<Question> m_questions;
    AidFader m_fader;
    std::vector<Record> m_records;
};

} // namespace pv::practice
