// SPDX-License-Identifier: GPL-3.0-or-later
#include "questions.h"

#include "mistakes.h"

#include <QStringList>
#include <algorithm>
#include <array>

#include <random>
#include <tuple>

namespace pv::practice {

namespace {

// A draw of 0..n-1 with each value equally likely (n >= 1).
quint32 below(std::mt19937 &rng, quint32 n)
{
    const quint32 limit = quint32(0xFFFFFFFFu / n * n);
    quint32 v;
    do
        v = quint32(rng());
    while (limit != 0 && v >= limit);
    return v % n;
}

bool contains(const std::vector<DialTime> &times, const DialTime &t)
{
    return std::find(times.begin(), times.end(), t) != times.end();
}

// Times a child who reads the face wrongly is likely to say, on the unit's
// grid, other than the right one: first the readings the mistake table
// names for the lesson (the hands swapped, the coming hour, the hour
// before), then other near misses.
std::vector<DialTime> misreadings(Unit unit, const DialTime &right)
{
    const int step = stepSeconds(unitInfo(unit).step);
    const int m = right.minute;
    const int h = right.normalized().hour;
    const int longHour = numeralUnderLongHand(right);
    const std::array<DialTime, 8> candidates = {{
        {m == 0 ? 12 : longHour, m == 0 ? 0 : h * 5, 0}, // hands swapped (at a whole hour: 12)
        {h + 1, m, 0}, // the coming hour
        {h + 11, m, 0}, // the hour before
        {h, longHour, 0}, // the numeral as minutes
        {h, m + 30, 0}, // the long hand across the face
        {h, m + 5, 0},
        {h, m - 5, 0},
        {longHour, m, 0},
    }};
    std::vector<DialTime> out;
    for (DialTime c : candidates) {
        // The minute moves within the hour: 3:55 + 5 is 3:00, not 4:00.
        c.minute = int(wrapInto(c.minute, 60));
        c = c.normalized();
        if (c.secondsOfTurn() % step == 0 && !c.sameAs(right) && !contains(out, c))
            out.push_back(c);
    }
    return out;
}

// The right time and the two likeliest misreadings, the right one at a
// place drawn.
std::vector<DialTime> choicesFor(Unit unit, const DialTime &right, std::mt19937 &rng)
{
    std::vector<DialTime> choices = misreadings(unit, right);
    // Two draws once picked the misreadings; they are still made, so that a
    // seed a teacher noted asks the same times as it always did.
    for (quint32 n = quint32(choices.size()); n > choices.size() - std::min<std::size_t>(choices.size(), 2); --n)
        below(rng, n);
    choices.resize(std::min<std::size_t>(choices.size(), 2));
    choices.insert(choices.begin() + below(rng, quint32(choices.size() + 1)), right);
    return choices;
}

} // namespace

QString modeId(Mode mode)
{
    switch (mode) {
    case Mode::Read: return QStringLiteral("read");
    case Mode::Set: return QStringLiteral("set");
    case Mode::Mixed: return QStringLiteral("mixed");
    case Mode::Elapsed: return QStringLiteral("elapsed");
    }
    return {};
}

std::optional<Mode> modeFromId(const QString &id)
{
    for (Mode mode : AllModes)
        if (modeId(mode) == id)
            return mode;
    return std::nullopt;
}

QString writtenTime(Unit unit, const DialTime &t)
{
    const UnitInfo &info = unitInfo(unit);
    const DialTime n = atUnitPrecision(unit, t);
    if (info.hiraganaOnly)
        return kanaWritten(n, info.withSeconds, info.sayHalf);
    return timeWords(n, info.withSeconds, info.sayHalf).written;
}

TimeWords answerWords(Unit unit, const DialTime &t)
{
    const UnitInfo &info = unitInfo(unit);
    const DialTime n = atUnitPrecision(unit, t);
    return {writtenTime(unit, n), timeWords(n, info.withSeconds, info.sayHalf).reading};
}

QString questionText(Unit unit, QuestionKind kind, const DialTime &t)
{
    if (kind == QuestionKind::Set)
        return writtenTime(unit, t) + QStringLiteral("に あわせましょう");
    switch (unit) {
    case Unit::Hour:
    case Unit::Half: return QStringLiteral("なんじ ですか");
    case Unit::Five:
    case Unit::Minute: return QStringLiteral("なんじ なんぷん ですか");
    case Unit::Second: return QStringLiteral("なんじ なんぷん なんびょう ですか");
    }
    return {};
}

DialTime minutesAfter(const DialTime &t, int minutes)
{
    return t.turnedBy(qint64(minutes) * 60);
}

TimeWords amountWords(Unit unit, int minutes)
{
    TimeWords words = durationWords(minutes);
    if (unitInfo(unit).hiraganaOnly) {
        const int m = std::max(minutes, 0);
        words.written.clear();
        if (m >= 60)
            words.written = QStringLiteral("%1じかん").arg(m / 60);
        if (m % 60 != 0 || m < 60)
            words.written += kanaMinutes(m % 60);
    }
    return words;
}

TimeWords amountInMinutesWords(Unit unit, int minutes)
{
    TimeWords words = durationWords(minutes, DurationForm::Minutes);
    if (unitInfo(unit).hiraganaOnly) {
        // The counter goes by the last digit, as within an hour: 70ぷん, 75ふん.
        const int m = std::max(minutes, 0);
        QString counter = kanaMinutes(10 + m % 10);
        counter.remove(0, 2);
        words.written = QString::number(m) + counter;
    }
    return words;
}

QString spanQuestionText(Unit unit, QuestionKind kind, int minutes, bool kana)
{
    const TimeWords amount = amountWords(unit, minutes);
    switch (kind) {
    case QuestionKind::HowLong:
        return minutes >= 60 ? QStringLiteral("はじめから おわりまで なんじかん なんぷん たちましたか")
                             : QStringLiteral("はじめから おわりまで なんぷん たちましたか");
    case QuestionKind::After:
        return (kana ? amount.reading : amount.written) + QStringLiteral(" あとは なんじ なんぷん ですか");
    case QuestionKind::Before:
        return (kana ? amount.reading : amount.written) + QStringLiteral(" まえは なんじ なんぷん ですか");
    case QuestionKind::Read:
    case QuestionKind::Set: break;
    }
    return {};
}

QString praise(int n)
{
    static const std::array<QString, 3> words
        = {QStringLiteral("せいかい！ よく できたね"), QStringLiteral("せいかい！ すごいね"),
           QStringLiteral("せいかい！ その ちょうし")};
    return words[std::size_t(((n % 3) + 3) % 3)];
}

namespace {

// The sentence of the feedback: the earlier time, the amount and the later
// time as the question put them.
TimeWords spanSentence(Unit unit, const Question &q)
{
    const TimeWords amount = amountWords(unit, q.minutes);
    const TimeWords from = answerWords(unit, q.start);
    const TimeWords to = answerWords(unit, q.time);
    const auto join = [](const QStringList &parts) { return parts.join(QString()); };
    switch (q.kind) {
    case QuestionKind::HowLong:
        return {join({from.written, QStringLiteral("から "), to.written, QStringLiteral("まで "), amount.written}),
                join({from.reading, QStringLiteral("から "), to.reading, QStringLiteral("まで "), amount.reading})};
    case QuestionKind::After:
    case QuestionKind::Before: {
        const QString way = q.kind == QuestionKind::After ? QStringLiteral(" あとは ") : QStringLiteral(" まえは ");
        return {join({from.written, QStringLiteral("から "), amount.written, way, to.written}),
                join({from.reading, QStringLiteral("から "), amount.reading, way, to.reading})};
    }
    case QuestionKind::Read:
    case QuestionKind::Set: break;
    }
    return {};
}

// Questions about amounts of time, on a five-minute grid whatever the unit
// (the unit says how their words are written). Two in three pass a whole
// hour, the place where children go wrong; amounts are 5 to 55 minutes
// after or before, and 5 minutes to 1時間55分 between two times.
std::vector<Question> makeSpanQuestions(Unit unit, quint32 seed, int count)
{
    constexpr int Step = SpanStepMinutes;
    constexpr std::array<QuestionKind, 3> Kinds = {QuestionKind::HowLong, QuestionKind::After, QuestionKind::Before};
    std::mt19937 rng(seed);
    count = std::clamp(count, 0, 720 / Step);

    std::vector<std::tuple<QuestionKind, int, int>> drawn;
    std::vector<Question> questions;
    while (int(questions.size()) < count) {
        const QuestionKind kind = Kinds[below(rng, quint32(Kinds.size()))];
        const bool crossing = below(rng, 3) != 0;
        const quint32 most = kind == QuestionKind::HowLong ? 115 / Step : 55 / Step;
        int from = 0;
        int minutes = 0;
        do {
            from = int(below(rng, 720 / Step)) * Step;
            minutes = int(below(rng, most) + 1) * Step;
        } while ((from % 60 + minutes > 60) != crossing);
        const auto key = std::make_tuple(kind, from, minutes);
        if (std::find(drawn.begin(), drawn.end(), key) != drawn.end())
            continue;
        drawn.push_back(key);

        Question q;
        q.kind = kind;
        q.minutes = minutes;
        const DialTime earlier = DialTime::fromSecondsOfTurn(qint64(from) * 60);
        const DialTime later = minutesAfter(earlier, minutes);
        q.start = kind == QuestionKind::Before ? later : earlier;
        q.time = kind == QuestionKind::Before ? earlier : later;
        q.text = spanQuestionText(unit, kind, minutes);
        q.spoken = spanQuestionText(unit, kind, minutes, true);
        q.words = kind == QuestionKind::HowLong ? amountWords(unit, minutes) : answerWords(unit, q.time);
        q.span = spanSentence(unit, q);
        questions.push_back(q);
    }
    return questions;
}

} // namespace

namespace {

// A question of `kind` (Read or Set) at the i-th time of the unit.
Question timeQuestion(Unit unit, QuestionKind kind, int i, std::mt19937 &rng)
{
    const int times = unitTimeCount(unit);
    Question q;
    q.kind = kind;
    q.time = unitTime(unit, i);
    q.start = q.time;
    if (q.kind == QuestionKind::Set) {
        // Any other time of the unit: one step of its grid at least
        // away, so the hands always have to move.
        const int other = int(below(rng, quint32(times - 1)));
        q.start = unitTime(unit, other >= i ? other + 1 : other);
    } else if (unitInfo(unit).hiraganaOnly) {
        q.choices = choicesFor(unit, q.time, rng);
    }
    q.text = questionText(unit, q.kind, q.time);
    q.words = answerWords(unit, q.time);
    q.spoken = q.kind == QuestionKind::Read ? q.text : q.words.reading + QStringLiteral("に あわせましょう");
    return q;
}

} // namespace

std::vector<Question> makeQuestions(Unit unit, Mode mode, quint32 seed, int count)
{
    if (mode == Mode::Elapsed)
        return makeSpanQuestions(unit, seed, count);
    std::mt19937 rng(seed);
    const int times = unitTimeCount(unit);
    count = std::clamp(count, 0, times);

    std::vector<int> drawn;
    std::vector<Question> questions;
    while (int(questions.size()) < count) {
        const int i = int(below(rng, quint32(times)));
        if (std::find(drawn.begin(), drawn.end(), i) != drawn.end())
            continue;
        drawn.push_back(i);
        const QuestionKind kind = mode == Mode::Set ? QuestionKind::Set
            : mode == Mode::Read                    ? QuestionKind::Read
                                                    : (below(rng, 2) == 0 ? QuestionKind::Read : QuestionKind::Set);
        questions.push_back(timeQuestion(unit, kind, i, rng));
    }
    return questions;
}

std::optional<Question> questionAt(Unit unit, QuestionKind kind, const DialTime &time, quint32 seed)
{
    if (kind != QuestionKind::Read && kind != QuestionKind::Set)
        return std::nullopt;
    const DialTime t = atUnitPrecision(unit, time);
    for (int i = 0; i < unitTimeCount(unit); ++i) {
        if (unitTime(unit, i) == t) {
            std::mt19937 rng(seed);
            return timeQuestion(unit, kind, i, rng);
        }
    }
    return std::nullopt;
}

} // namespace pv::practice
