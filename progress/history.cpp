// SPDX-License-Identifier: GPL-3.0-or-later
#include "history.h"

#include "aim.h"
#include "fading.h"

#include <QRegularExpression>

#include <algorithm>

namespace pv::progress {

using namespace practice;

namespace {

// Works out from stored answers which mistakes are still open, whether a unit is mastered, and the
// counts and sheet times drawn from them. readAsked() turns the text of a question into an Asked,
// from which mayMake() tells whether that question could have led to a given mistake;
// openMistakes() counts only such right answers towards closing a kind. openMistakes() and
// mastered() need the answers oldest first. aimedSheetTimes() builds on mistakeCounts() and
// mostAskedUnit(), for which the order does not matter.
struct Asked
{
    int start = 0; ///< seconds of the turn
    int minutes = 0; ///< the amount between the two times; 0 for a time
    bool span = false;
    int minute = 0;
    int second = 0;
};

// Reads Answer::asked: "3:40", "3:40:15", "8:50..9:20", "9:50+30", "9:10-20".
std::optional<Asked> readAsked(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?(?:(\.\.|\+|-)(\d{1,2}):?(\d{2})?)?$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    Asked a;
    a.minute = m.captured(2).toInt();
    a.second = m.captured(3).toInt();
    a.start = (m.captured(1).toInt() % 12) * 3600 + a.minute * 60 + a.second;
    const QString how = m.captured(4);
    if (how.isEmpty())
        return a;
    a.span = true;
    if (how == QLatin1String("..")) {
        if (m.captured(6).isEmpty())
            return std::nullopt;
        const int end = (m.captured(5).toInt() % 12) * 3600 + m.captured(6).toInt() * 60;
        // Brings the difference into 0..719, so a span may pass twelve: 11:50..12:10 gives -700,
        // then 20.
        a.minutes = ((end - a.start) / 60 % 720 + 720) % 720;
    } else {
        if (!m.captured(6).isEmpty())
            return std::nullopt;
        a.minutes = m.captured(5).toInt();
        // 9:10-20 shows the later time, so the start moves back to 8:50. 12:10-20 leaves it at
        // -600 seconds, which mayMake() wraps.
        if (how == QLatin1String("-"))
            a.start -= a.minutes * 60; // from the earlier time on
    }
    return a;
}

} // namespace

// An asked text that cannot be read gives false for every kind. CrossedHour needs an amount of
// time; the other kinds but Other need a single time, which invites() judges.
bool mayMake(Mistake kind, const Answer &answer)
{
    const std::optional<Asked> asked = readAsked(answer.asked);
    if (!asked)
        return false;
    if (kind == Mistake::Other)
        return true;
    if (kind == Mistake::CrossedHour) {
        if (!asked->span)
            return false;
        // A whole hour strictly between the start and the end.
        const int start = ((asked->start / 60) % 720 + 720) % 720;
        // For 8:50 and 30 minutes the start is 530, the next hour 540 and the end 560, so an hour
        // is crossed; an end at 9:00 sharp is not past it. The end is not wrapped: 11:50 and 20
        // minutes compares 720 with 730.
        const int nextHour = (start / 60 + 1) * 60;
        return nextHour < start + asked->minutes;
    }
    if (asked->span)
        return false;
    return invites(kind, DialTime{asked->start / 3600, asked->minute, asked->second});
}

// A mistake opens its kind or sets its rights back to zero; the second right answer that mayMake()
// accepts closes it, and a later mistake opens it again. The rights need not be in a row: mistakes
// of other kinds, or with an unknown id, leave the count alone.
std::vector<Mistake> openMistakes(const std::vector<Answer> &history)
{
    struct State
    {
        Mistake kind;
        int rights = 0;
        qsizetype last = 0; // index of its latest mistake
    };
    std::vector<State> open;
    for (qsizetype i = 0; i < qsizetype(history.size()); ++i) {
        const Answer &a = history[std::size_t(i)];
        if (!a.right) {
            const std::optional<Mistake> kind = mistakeFromId(a.mistake);
            if (!kind)
                continue;
            auto it = std::find_if(open.begin(), open.end(), [&](const State &s) { return s.kind == *kind; });
            if (it == open.end())
                open.push_back(State{*kind, 0, i});
            else
                *it = State{*kind, 0, i};
            continue;
        }
        for (State &s : open) {
            if (mayMake(s.kind, a))
                ++s.rights;
        }
        std::erase_if(open, [](const State &s) { return s.rights >= 2; });
    }
    std::sort(open.begin(), open.end(), [](const State &a, const State &b) { return a.last > b.last; });
    std::vector<Mistake> kinds;
    for (const State &s : open)
        kinds.push_back(s.kind);
    return kinds;
}

// Answers of other units do not break the run; a wrong answer, or a right one with a fading aid
// still on, starts it again. Once the run is long enough, later mistakes do not undo the result.
bool mastered(const std::vector<Answer> &history, const QString &unit)
{
    const auto faded = [](quint32 bits) {
        const Aids shown = aidsFromBits(bits);
        return std::none_of(AidFader::Order.begin(), AidFader::Order.end(),
                            [&](Aid aid) { return shown.testFlag(aid); });
    };
    int run = 0;
    for (const Answer &a : history) {
        if (a.unit != unit)
            continue;
        if (a.right && faded(a.aids))
            ++run;
        else
            run = 0;
        if (run >= MasteryRun)
            return true;
    }
    return false;
}

} // namespace pv::progress

namespace pv::progress {

std::vector<KindCount> mistakeCounts(const std::vector<Answer> &answers)
{
    std::vector<KindCount> counts;
    for (const practice::MistakeRow &row : practice::mistakeTable()) {
        const QString id = QString::fromLatin1(row.id);
        const int n = int(std::count_if(answers.begin(), answers.end(),
                                        [&](const Answer &a) { return !a.right && a.mistake == id; }));
        if (n > 0)
            counts.push_back({row.kind, n});
    }
    return counts;
}

std::vector<UnitProgress> unitProgress(const std::vector<Answer> &history)
{
    std::vector<UnitProgress> units;
    for (practice::Unit unit : practice::AllUnits) {
        UnitProgress p{unit};
        const QString id = practice::unitId(unit);
        for (const Answer &a : history) {
            if (a.unit == id) {
                ++p.answers;
                p.right += a.right ? 1 : 0;
            }
        }
        p.mastered = mastered(history, id);
        units.push_back(p);
    }
    return units;
}

std::vector<int> rightsPerDay(const std::vector<Answer> &answers, const QDate &last, int days)
{
    std::vector<int> counts(std::size_t(std::max(0, days)), 0);
    // Seven days ending on the 10th begin on the 4th, at index 0. With days at zero or below,
    // first lies after last, so every answer is skipped and the empty vector is not indexed.
    const QDate first = last.addDays(1 - days);
    for (const Answer &a : answers) {
        if (!a.right)
            continue;
        const QDate day = a.at.toLocalTime().date();
        if (day < first || day > last)
            continue;
        ++counts[std::size_t(first.daysTo(day))];
    }
    return counts;
}

} // namespace pv::progress

namespace pv::progress {

practice::Unit mostAskedUnit(const std::vector<Answer> &answers)
{
    practice::Unit best = practice::AllUnits.front();
    int most = 0;
    for (practice::Unit unit : practice::AllUnits) {
        const QString id = practice::unitId(unit);
        const int n = int(std::count_if(answers.begin(), answers.end(), [&](const Answer &a) { return a.unit == id; }));
        // Only a larger count wins, so a tie goes to the earlier unit, and without answers the
        // first of AllUnits stays.
        if (n > most) {
            most = n;
            best = unit;
        }
    }
    return best;
}

std::vector<DialTime> aimedSheetTimes(const std::vector<Answer> &answers, int count)
{
    const practice::Unit unit = mostAskedUnit(answers);
    std::vector<KindCount> kinds;
    for (const KindCount &k : mistakeCounts(answers)) {
        // The counts span all units, so kinds that this unit cannot invite are dropped; the modulo
        // below relies on there being candidates.
        if (!practice::timesInviting(k.kind, unit).empty() && k.kind != practice::Mistake::Other)
            kinds.push_back(k);
    }
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const KindCount &a, const KindCount &b) { return a.count > b.count; });
    std::vector<DialTime> times;
    if (kinds.empty() || count <= 0)
        return times;
    int total = 0;
    for (const KindCount &k : kinds)
        total += k.count;
    // Each kind's share, at least one while there is room, the rest to the
    // most frequent.
    std::vector<int> shares;
    int given = 0;
    for (const KindCount &k : kinds) {
        // For 12 times and kinds counted 7, 2 and 1 the shares are 8, 2 and 1, and the one left
        // over makes the first 9. The cap keeps the sum within count: 2 times for three kinds
        // counted once give 1, 1 and 0.
        const int share = std::max(1, count * k.count / total);
        shares.push_back(std::min(share, count - given));
        given += shares.back();
    }
    shares.front() += count - given;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const std::vector<DialTime> candidates = practice::timesInviting(kinds[k].kind, unit);
        // Spread over the candidates (for the next hour, those nearest the
        // hour first), skipping any already taken.
        std::size_t at = 0;
        for (int n = 0; n < shares[k]; ++n) {
            std::size_t tried = 0;
            // Tries each candidate at most once; when all are taken the kind stops short, and the
            // sheet may hold fewer than count times.
            while (tried < candidates.size()
                   && std::find(times.begin(), times.end(), candidates[at % candidates.size()]) != times.end()) {
                at += 1;
                ++tried;
            }
            if (tried == candidates.size())
                break;
            times.push_back(candidates[at % candidates.size()]);
            // Over 12 candidates a stride of 7 takes 0, 7, 2, 9, 4; from a taken one the search
            // above steps on by one.
            at += kinds[k].kind == practice::Mistake::NextHour ? 1 : 7;
        }
    }
    return times;
}

} // namespace pv::progress
