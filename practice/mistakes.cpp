// SPDX-License-Identifier: GPL-3.0-or-later
#include "mistakes.h"

#include "timewords.h"

#include <array>
#include <cstdlib>

namespace pv::practice {

namespace {

// Whole minutes since the top of the turn; the seconds are dropped, so 3:40:59 gives 220 just as
// 3:40:00 does.
int minutesOfTurn(const DialTime &t)
{
    return t.secondsOfTurn() / 60;
}

// How far the given time lies from the right one in minutes, the shorter
// way round the face: -359..360.
int minutesApart(const DialTime &right, const DialTime &given)
{
    // 11:55 is minute 715 and 12:05 is minute 5, so the plain difference is -710; adding 720 below
    // makes it 10, the short way over the 12. Exactly half a turn comes out as 360 either way,
    // because -360 is folded up too.
    int d = (minutesOfTurn(given) - minutesOfTurn(right)) % 720;
    if (d <= -360)
        d += 720;
    else if (d > 360)
        d -= 720;
    return d;
}

// The hour and minute rows speak of the hour and minute hands only; a
// wrong second leaves them to the seconds row.
bool sameSecond(const DialTime &right, const DialTime &given)
{
    return right.second == given.second;
}

// Compares numbers on the dial after turning a whole hour, so the step from 12 to 1 needs no case
// of its own: 12:50 read as 1:50 counts.
bool nextHour(const DialTime &r, const DialTime &g)
{
    // Only while the hour hand is between two numbers: at 4:00 it stands on
    // the 4, and 5:00 is no misreading of it.
    return sameSecond(r, g) && r.minute != 0 && g.minute == r.minute && g.dialHour() == r.turnedBy(3600).dialHour();
}

bool swappedHands(const DialTime &r, const DialTime &g)
{
    // The short hand read as the minute hand gives the minutes of the
    // numeral it has passed, or of the tick it points at. Where the long
    // hand stands on the hour the short one has passed (6:30), both
    // readings name the same hour and the swap shows no hour of its own.
    const int longHour = numeralUnderLongHand(r);
    // For 3:40 the short hand has passed the 3, which gives 15 minutes. It moves one tick every 12
    // minutes, so it points at tick 220 / 12 = 18. Both 8:15 and 8:18 are therefore the swap.
    const int passed = r.normalized().hour * 5;
    const int tick = (r.normalized().hour * 60 + r.minute) / 12;
    return sameSecond(r, g) && longHour != r.dialHour() && g.dialHour() == longHour
        && (g.minute == passed || g.minute == tick);
}

// 7:00 answered as 12:00 or 12:35 fits. At 12:00 both hands stand on the 12 and a swap cannot be
// told, so that hour is left out.
bool swappedWholeHour(const DialTime &r, const DialTime &g)
{
    // At a whole hour the long hand stands on the 12: read as the hour it
    // gives 12, and the short hand read as minutes gives those of its
    // numeral (or none at all, where only hours are asked).
    return sameSecond(r, g) && r.minute == 0 && r.hour != 0 && g.hour == 0 && (g.minute == 0 || g.minute == r.hour * 5);
}

bool previousHour(const DialTime &r, const DialTime &g)
{
    // As nextHour: only while the hour hand is between two numbers.
    return sameSecond(r, g) && r.minute != 0 && g.minute == r.minute && g.dialHour() == r.turnedBy(-3600).dialHour();
}

// A whole hour fits as well: at 7:00 the numeral is 12, so 7:12 makes this mistake.
bool numeralAsMinutes(const DialTime &r, const DialTime &g)
{
    return sameSecond(r, g) && g.hour == r.hour && g.minute == numeralUnderLongHand(r);
}

// Measured round the face and not within the hour, so 3:55 answered as 4:00 is five off. 3:06
// answered as 3:01 is five off too, but NumeralAsMinutes stands earlier in the table and takes it.
bool offByFive(const DialTime &r, const DialTime &g)
{
    const int d = minutesApart(r, g);
    return sameSecond(r, g) && (d == 5 || d == -5);
}

bool offByFew(const DialTime &r, const DialTime &g)
{
    const int d = minutesApart(r, g);
    return sameSecond(r, g) && d != 0 && d >= -4 && d <= 4;
}

// Needs the hour and minute to be right. A wrong second together with a wrong hour or minute fits
// none of the reading rules and ends in the last row.
bool secondsOnly(const DialTime &r, const DialTime &g)
{
    return r.hour == g.hour && r.minute == g.minute && r.second != g.second;
}

bool anything(const DialTime &, const DialTime &)
{
    return true;
}

QString swappedWholeHourMessage(const DialTime &r, bool)
{
    return QStringLiteral("みじかい はりが さす %1が なんじ。ながい はりが 12を さしたら ちょうど %1じ")
        .arg(r.dialHour());
}

QString previousHourMessage(const DialTime &r, bool)
{
    return QStringLiteral("みじかい はりは もう %1を すぎて いるよ。%1じ なんぷん").arg(r.dialHour());
}

QString nextHourMessage(const DialTime &r, bool)
{
    // The normalized hour runs 0..11, so adding one names the number the hand is moving towards: 1
    // for 12:50 and 12 for 11:50.
    return QStringLiteral("みじかい はりは まだ %1に なって いないよ").arg(r.normalized().hour + 1);
}

QString swappedMessage(const DialTime &, bool)
{
    return QStringLiteral("みじかい はりは なんじ、ながい はりは なんぷんを おしえて くれるよ");
}

// The numeral is the one just passed, so minutes 0 to 4 get the sentence about the 12. For 3:40 it
// is 8, and 8 * 5 gives the 40 minutes named.
QString numeralMessage(const DialTime &r, bool half)
{
    const int n = numeralUnderLongHand(r);
    if (n == 12)
        return QStringLiteral("ながい はりが 12を さしたら ちょうど %1じ").arg(r.dialHour());
    if (n == 6 && half)
        return QStringLiteral("ながい はりが 6を さしたら はん");
    return QStringLiteral("ながい はりが %1を さしたら %2").arg(n).arg(kanaMinutes(n * 5));
}

QString offByFiveMessage(const DialTime &, bool)
{
    return QStringLiteral("すうじから つぎの すうじまでは 5ふん。5、10、15と かぞえて みよう");
}

QString offByFewMessage(const DialTime &, bool)
{
    return QStringLiteral("ちいさな めもりは 1ぷんずつ。ひとつずつ かぞえて みよう");
}

QString secondsMessage(const DialTime &, bool)
{
    return QStringLiteral("いちばん ほそい はりが なんびょうを おしえて くれるよ");
}

QString otherMessage(const DialTime &, bool)
{
    return QStringLiteral("みじかい はりと ながい はりを よく みて みよう");
}

// Serves all three crossed-hour rows. It excludes right answers itself, since the difference of
// the minute numbers below can equal the right amount.
bool crossedHour(const SpanAnswer &a)
{
    if (!a.crossesHour() || a.right())
        return false;
    const int d = a.givenMinutes - a.rightMinutes;
    if (d == 60 || d == -60)
        return true;
    if (!a.amountAnswered)
        return false;
    // Minutes into the hour at the start and at the end, and how many
    // hours the hour hand moved on between them.
    const int s = a.start.normalized().minute;
    // From 8:50 over 90 minutes s is 50, hours is 140 / 60 = 2 and e is 20. Reading the times as
    // 1020 - 850 gives 170, which is 90 + 40 * 2. From 8:45 over 20 minutes e is 5, and the bare
    // difference of 45 and 5 is 40.
    const int hours = (s + a.rightMinutes) / 60;
    const int e = (s + a.rightMinutes) % 60;
    return a.givenMinutes == a.rightMinutes + 40 * hours || a.givenMinutes == std::abs(e - s);
}

bool spanOffByFive(const SpanAnswer &a)
{
    const int d = a.givenMinutes - a.rightMinutes;
    return d == 5 || d == -5;
}

bool anySpan(const SpanAnswer &)
{
    return true;
}

QString crossedHourMessage(const SpanAnswer &a)
{
    return QStringLiteral("%1じを こえる ところで 60ぷんに なるよ。%1じまでと %1じからを たして みよう")
        .arg(a.hourCrossed());
}

// This rule and crossedHourEarlier() share out the answered times by `earlier`. Their rows stand
// before CrossedHour, which is thus left with the answered amounts.
bool crossedHourLater(const SpanAnswer &a)
{
    return !a.amountAnswered && !a.earlier && crossedHour(a);
}

bool crossedHourEarlier(const SpanAnswer &a)
{
    return !a.amountAnswered && a.earlier && crossedHour(a);
}

QString crossedHourLaterMessage(const SpanAnswer &a)
{
    return QStringLiteral("あとは %1じを こえるよ。%1じまで なんぷん、%1じから なんぷんか かぞえて みよう")
        .arg(a.hourCrossed());
}

QString crossedHourEarlierMessage(const SpanAnswer &a)
{
    return QStringLiteral("まえは %1じより まえに もどるよ。%1じまで もどって、のこりを もどして みよう")
        .arg(a.hourCrossed());
}

// offByFiveMessage() looks at neither argument, so a default time will do.
QString spanOffByFiveMessage(const SpanAnswer &)
{
    return offByFiveMessage({}, false);
}

QString spanOtherMessage(const SpanAnswer &)
{
    return QStringLiteral("ながい はりが すすむ ぶんを 5ふんずつ かぞえて みよう");
}

// The order decides which mistake is named when several rules hold. Other has to stay last, both
// as the row that takes everything and as the one mistakeRow() falls back on through back(). The
// size must grow with the rows: one too large leaves an empty row at the end. Fields left out of a
// row are null.
const std::array<MistakeRow, 12> Table = {{
    {Mistake::SwappedWholeHour, "swapped-whole-hour", swappedWholeHour, Aids(Aid::HourNumerals) | Aid::Sectors,
     u"ちょうどの時に長い針と短い針を取り違えた", swappedWholeHourMessage, nullptr, nullptr,
     u"ちょうどの時に長い針と短い針を取り違えてあわせた"},
    {Mistake::NextHour, "next-hour", nextHour, Aids(Aid::Sectors) | Aid::AssistNumerals, u"つぎの時を読んだ",
     nextHourMessage, nullptr, nullptr, u"つぎの時に あわせた"},
    {Mistake::PreviousHour, "previous-hour", previousHour, Aids(Aid::Sectors) | Aid::AssistNumerals,
     u"まえの時を読んだ", previousHourMessage, nullptr, nullptr, u"まえの時に あわせた"},
    {Mistake::SwappedHands, "swapped-hands", swappedHands, Aids(Aid::Sectors) | Aid::MinuteNumerals,
     u"長い針と短い針を取り違えた", swappedMessage, nullptr, nullptr, u"長い針と短い針を取り違えてあわせた"},
    {Mistake::NumeralAsMinutes, "numeral-as-minutes", numeralAsMinutes, Aids(Aid::MinuteNumerals),
     u"長い針の数字をそのまま分と読んだ", numeralMessage, nullptr, nullptr, u"長い針を数字の分にあわせた"},
    {Mistake::OffByFive, "off-by-five", offByFive, Aids(Aid::MinuteNumerals), u"5分ずれた", offByFiveMessage,
     spanOffByFive, spanOffByFiveMessage},
    {Mistake::OffByFew, "off-by-few", offByFew, Aids(Aid::EveryMinute), u"目盛りを数えまちがえた", offByFewMessage},
    {Mistake::Seconds, "seconds", secondsOnly, Aids(Aid::SecondHand) | Aid::EveryMinute, u"秒を読みまちがえた",
     secondsMessage, nullptr, nullptr, u"秒をあわせまちがえた"},
    {Mistake::CrossedHourLater, "crossed-hour-later", nullptr, Aids(Aid::MinuteNumerals),
     u"〜分後の時刻で時のくり上がりをまちがえた", nullptr, crossedHourLater, crossedHourLaterMessage},
    {Mistake::CrossedHourEarlier, "crossed-hour-earlier", nullptr, Aids(Aid::MinuteNumerals),
     u"〜分前の時刻で時のくり下がりをまちがえた", nullptr, crossedHourEarlier, crossedHourEarlierMessage},
    {Mistake::CrossedHour, "crossed-hour", nullptr, Aids(Aid::MinuteNumerals), u"ちょうどの時をまたいで数えまちがえた",
     nullptr, crossedHour, crossedHourMessage},
    {Mistake::Other, "other", anything, Aids(Aid::Sectors) | Aid::AssistNumerals | Aid::MinuteNumerals,
     u"そのほかのまちがい", otherMessage, anySpan, spanOtherMessage},
}};

} // namespace

std::span<const MistakeRow> mistakeTable()
{
    return Table;
}

// A kind without a row gets the last one, so the reference is valid for any value. mistakeFromId()
// instead returns nothing for an id it does not find.
const MistakeRow &mistakeRow(Mistake kind)
{
    for (const MistakeRow &row : Table)
        if (row.kind == kind)
            return row;
    return Table.back();
}

// Rows without a wording for set questions, such as off-by-five, use their ordinary caption there
// too.
QString mistakeCaption(Mistake kind, bool set)
{
    const MistakeRow &row = mistakeRow(kind);
    return QString::fromUtf16(set && row.setCaption ? row.setCaption : row.caption);
}

QString mistakeId(Mistake kind)
{
    return QString::fromLatin1(mistakeRow(kind).id);
}

std::optional<Mistake> mistakeFromId(const QString &id)
{
    for (const MistakeRow &row : Table)
        if (QLatin1String(row.id) == id)
            return row.kind;
    return std::nullopt;
}

int numeralUnderLongHand(const DialTime &t)
{
    // Minute 40 gives 8; minutes 0 to 4 give 0, which on the dial is the 12.
    const int n = t.normalized().minute / 5;
    return n == 0 ? 12 : n;
}

bool isRight(Unit unit, const DialTime &right, const DialTime &given)
{
    return atUnitPrecision(unit, right) == atUnitPrecision(unit, given);
}

// Both times are cut to the unit's precision before the rules see them, and equal ones leave here,
// so a rule may count on two different times. Rows for amounts have no time rule and are passed
// over.
std::optional<Mistake> classify(Unit unit, const DialTime &right, const DialTime &given)
{
    const DialTime r = atUnitPrecision(unit, right);
    const DialTime g = atUnitPrecision(unit, given);
    if (r == g)
        return std::nullopt;
    for (const MistakeRow &row : Table)
        if (row.rule && row.rule(r, g))
            return row.kind;
    return Mistake::Other;
}

SpanAnswer SpanAnswer::ofAmount(const DialTime &start, int rightMinutes, int givenMinutes)
{
    return {start.normalized(), rightMinutes, givenMinutes, true};
}

// 9:50 + 30 minutes answered 9:20 lies 60 minutes before the right 10:20, so the answer comes to
// 30 - 60 = -30. Being 60 off is what crossedHour() looks for.
SpanAnswer SpanAnswer::ofLaterTime(const DialTime &start, int rightMinutes, const DialTime &given)
{
    const DialTime right = start.turnedBy(qint64(rightMinutes) * 60);
    return {start.normalized(), rightMinutes, rightMinutes + minutesApart(right, given), false};
}

// The stored start is the right answer, since the span runs forward from it to `end`. For 9:10 -
// 20 minutes that is 8:50; an answer of 9:50 lies 60 minutes later and comes to 20 - 60 = -40.
SpanAnswer SpanAnswer::ofEarlierTime(const DialTime &end, int rightMinutes, const DialTime &given)
{
    const DialTime right = end.turnedBy(-qint64(rightMinutes) * 60);
    return {right, rightMinutes, rightMinutes - minutesApart(right, given), false, true};
}

DialTime SpanAnswer::end() const
{
    return start.turnedBy(qint64(rightMinutes) * 60);
}

bool SpanAnswer::crossesHour() const
{
    // Seconds into the start's hour plus the length: 8:50 and 30 minutes make 3000 + 1800 = 4800,
    // past 3600. 8:30 and 30 minutes make exactly 3600, which ends on the hour and does not count.
    return start.secondsOfTurn() % 3600 + qint64(rightMinutes) * 60 > 3600;
}

int SpanAnswer::hourCrossed() const
{
    // A start at 11:50 gives 12, and one exactly at 8:00 gives 9, the next hour and not its own.
    return start.normalized().hour + 1;
}

std::optional<Mistake> classifySpan(const SpanAnswer &answer)
{
    if (answer.right())
        return std::nullopt;
    for (const MistakeRow &row : Table)
        if (row.spanRule && row.spanRule(answer))
            return row.kind;
    return Mistake::Other;
}

} // namespace pv::practice
