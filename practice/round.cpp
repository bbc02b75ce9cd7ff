// SPDX-License-Identifier: GPL-3.0-or-later
#include "round.h"

#include <algorithm>

namespace pv::practice {

Round::Round(const RoundOptions &options)
    : m_options(options)
    , m_questions(makeQuestions(options.unit, options.mode, options.seed, options.length))
    , m_fader(unitInfo(options.unit).startingAids, options.fading, options.rightsToFade)
{
}

const Question &Round::question() const
{
    // A length below one makes a round without questions.
    static const Question none;
    if (m_questions.empty())
        return none;
    return m_questions[std::size_t(std::min(index(), size() - 1))];
}

std::optional<Outcome> Round::answer(const ClockTime &given)
{
    if (finished())
        return std::nullopt;
    const Question &q = question();
    const Unit unit = m_options.unit;

    Outcome outcome;
    outcome.mistake = classify(unit, q.time, given);
    outcome.right = !outcome.mistake;
    outcome.rightTime = q.time;
    outcome.rightWords = q.words;
    if (outcome.right) {
        outcome.message = praise(index());
    } else {
        const MistakeRow &row = mistakeRow(*outcome.mistake);
        outcome.pointsAt = row.pointsAt;
        outcome.message = row.message(q.time);
    }

    m_records.push_back({q, atUnitPrecision(unit, given), outcome.right, outcome.mistake, m_fader.current()});
    m_fader.record(outcome.right);
    return outcome;
}

Summary Round::summary() const
{
    Summary s;
    s.questions = int(m_records.size());
    for (const Record &r : m_records)
        s.right += r.right ? 1 : 0;
    for (const MistakeRow &row : mistakeTable()) {
        int n = 0;
        for (const Record &r : m_records)
            n += r.mistake == row.kind ? 1 : 0;
        if (n > 0)
            s.mistakes.push_back({row.kind, n});
    }
    return s;
}

} // namespace pv::practice
