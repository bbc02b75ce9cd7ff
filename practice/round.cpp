// SPDX-License-Identifier: GPL-3.0-or-later
#include "round.h"

#include "aim.h"

#include <algorithm>

namespace pv::practice {

// Runs one round of questions, from its first aids to its summary. The constructor draws the
// questions and swaps some for times that invite the focus mistakes; answer() and answerAmount()
// judge the current question and pass the result to settle(), which records it, feeds the fader
// and may swap a question still to come. The position in the round is the number of records, so
// adding a record is what moves on. Aids given in the options are taken as they stand, without the
// minute numerals added for Elapsed.
Aids startingAids(const RoundOptions &options)
{
    if (options.aids)
        return *options.aids;
    Aids aids = unitInfo(options.unit).startingAids;
    if (options.mode == Mode::Elapsed)
        aids |= Aid::MinuteNumerals;
    return aids;
}

PracticeRound::PracticeRound(const RoundOptions &options)
    : m_options(options)
    , m_questions(makeQuestions(options.unit, options.mode, options.seed, options.length))
    , m_fader(startingAids(options), options.fading, options.rightsToFade)
{
    if (options.mode == Mode::Elapsed || options.focus.empty())
        return;
    // Two turns for each kind, on questions 1, 3, 5 and so on (0-based): with ten questions and
    // two kinds, the first kind gets 1 and 5, the second 3 and 7.
    const int aimed = int(options.focus.size()) * 2;
    for (int i = 1, j = 0; i < size() && j < aimed; i += 2, ++j)
        aim(i, options.focus[std::size_t(j) % options.focus.size()]);
}

// The question keeps its kind but is built anew for a time that no question of the round has yet.
// With no such time, or nothing from questionAt(), the old question stays.
void PracticeRound::aim(int i, Mistake kind)
{
    Question &q = m_questions[std::size_t(i)];
    if (asksAboutSpan(q.kind) || invites(kind, q.time))
        return;
    std::vector<DialTime> candidates;
    for (const DialTime &t : timesInviting(kind, m_options.unit)) {
        if (std::none_of(m_questions.begin(), m_questions.end(), [&](const Question &o) { return o.time == t; }))
            candidates.push_back(t);
    }
    if (candidates.empty())
        return;
    // The same seed aims the same way; the question's place varies the pick.
    const quint32 seed = m_options.seed * 2654435761u + quint32(i) * 40503u + quint32(kind);
    const DialTime t = candidates[seed % candidates.size()];
    if (std::optional<Question> aimed = questionAt(m_options.unit, q.kind, t, seed))
        q = *aimed;
}

const Question &PracticeRound::question() const
{
    // A length below one makes a round without questions.
    static const Question none;
    if (m_questions.empty())
        return none;
    return m_questions[std::size_t(std::min(index(), size() - 1))];
}

std::optional<Outcome> PracticeRound::answer(const DialTime &given)
{
    if (finished())
        return std::nullopt;
    const Question &q = question();
    switch (q.kind) {
    case QuestionKind::Read:
    case QuestionKind::Set: return settle(classify(m_options.unit, q.time, given), nullptr, given, -1);
    case QuestionKind::After:
    case QuestionKind::Before: {
        const SpanAnswer span = q.kind == QuestionKind::After ? SpanAnswer::ofLaterTime(q.start, q.minutes, given)
                                                              : SpanAnswer::ofEarlierTime(q.start, q.minutes, given);
        // The time itself decides: a time half a day away comes to the
        // same place of the hands, and is as right.
        std::optional<Mistake> mistake;
        // settle() takes an empty mistake for a right answer, so a time that fails isRight() needs
        // a kind even when its span comes out right.
        if (!isRight(m_options.unit, q.time, given))
            mistake = span.right() ? Mistake::Other : classifySpan(span);
        return settle(mistake, &span, given, -1);
    }
    case QuestionKind::HowLong: break;
    }
    return std::nullopt;
}

std::optional<Outcome> PracticeRound::answerAmount(int minutes)
{
    if (finished())
        return std::nullopt;
    const Question &q = question();
    if (q.kind != QuestionKind::HowLong)
        return std::nullopt;
    const SpanAnswer span = SpanAnswer::ofAmount(q.start, q.minutes, minutes);
    return settle(classifySpan(span), &span, DialTime{}, minutes);
}

Outcome PracticeRound::settle(std::optional<Mistake> mistake, const SpanAnswer *span, const DialTime &given,
                              int givenMinutes)
{
    const Question &q = question();
    Outcome outcome;
    outcome.mistake = mistake;
    outcome.right = !mistake;
    outcome.rightTime = q.time;
    outcome.rightWords = q.words;
    if (outcome.right) {
        outcome.message = praise(index());
    } else {
        const MistakeRow &row = mistakeRow(*mistake);
        outcome.pointsAt = row.pointsAt;
        outcome.message = span && row.spanMessage ? row.spanMessage(*span) : row.message(q.time, unit().sayHalf);
    }

    // The aids are noted before the fader hears of this answer, so the record holds those the
    // child saw. From here on index() is the next question, while q still refers to the answered
    // one.
    m_records.push_back(
        {q, atUnitPrecision(m_options.unit, given), givenMinutes, outcome.right, outcome.mistake, m_fader.current()});
    m_fader.record(outcome.right);
    if (m_options.bringBack && outcome.mistake && !span) {
        // Of ten questions (0-based), answering 3 makes index() 4 and aims 5; answering 8 aims 9,
        // the last; after 9 none is left to aim.
        const int back = index() + 1 < size() ? index() + 1 : index();
        if (back < size())
            aim(back, *outcome.mistake);
    }
    return outcome;
}

Summary PracticeRound::summary() const
{
    Summary s;
    s.questions = int(m_records.size());
    for (const Record &r : m_records)
        s.right += r.right ? 1 : 0;
    for (const MistakeRow &row : mistakeTable()) {
        // Mistakes about amounts of time fall under false, with the read ones.
        for (const bool set : {false, true}) {
            int n = 0;
            for (const Record &r : m_records)
                n += r.mistake == row.kind && (r.question.kind == QuestionKind::Set) == set ? 1 : 0;
            if (n > 0)
                s.mistakes.push_back({row.kind, n, set});
        }
    }
    return s;
}

} // namespace pv::practice
