// SPDX-License-Identifier: GPL-3.0-or-later
#include "timewords.h"

#include "dialtime.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace pv {

namespace {

// Readings of 1..9 as numbers are said before a counter without a sound
// change (びょう, and the tens of じゅう).
constexpr std::array<const char16_t *, 10> Digit
    = {u"", u"いち", u"に", u"さん", u"よん", u"ご", u"ろく", u"なな", u"はち", u"きゅう"};

// 0..12 o'clock; 0 is said only with 午前 or 午後 (ごぜん れいじ).
constexpr std::array<const char16_t *, 13> Hour
    = {u"れいじ", u"いちじ", u"にじ", u"さんじ",   u"よじ",         u"ごじ",      u"ろくじ",
       u"しちじ", u"はちじ", u"くじ", u"じゅうじ", u"じゅういちじ", u"じゅうにじ"};

// The minute counter after each last digit: いっぷん, にふん, さんぷん, ...
constexpr std::array<const char16_t *, 10> MinuteUnit
    = {u"",       u"いっぷん", u"にふん",   u"さんぷん", u"よんぷん",
       u"ごふん", u"ろっぷん", u"ななふん", u"はっぷん", u"きゅうふん"};

// The hour counter of an amount after each last digit: よじかん, しちじかん,
// くじかん.
constexpr std::array<const char16_t *, 10> HoursUnit
    = {u"",         u"いちじかん", u"にじかん",   u"さんじかん", u"よじかん",
       u"ごじかん", u"ろくじかん", u"しちじかん", u"はちじかん", u"くじかん"};

// The hundreds and thousands with their sound changes (さんびゃく, ろっぴゃく,
// はっぴゃく; さんぜん, はっせん).
constexpr std::array<const char16_t *, 10> Hundreds
    = {u"",         u"ひゃく",     u"にひゃく",   u"さんびゃく", u"よんひゃく",
       u"ごひゃく", u"ろっぴゃく", u"ななひゃく", u"はっぴゃく", u"きゅうひゃく"};
constexpr std::array<const char16_t *, 10> Thousands = {
    u"", u"せん", u"にせん", u"さんぜん", u"よんせん", u"ごせん", u"ろくせん", u"ななせん", u"はっせん", u"きゅうせん"};

enum class Counter { Minute, Hours, Second };

// A number below ten thousand as said; `lead` says a leading 1000 as いっせん,
// as it is before まん and おく.
QString groupReading(int n, bool lead)
{
    QString word;
    const int th = n / 1000;
    word += th == 1 && lead ? QStringLiteral("いっせん") : QString::fromUtf16(Thousands[std::size_t(th)]);
    word += QString::fromUtf16(Hundreds[std::size_t(n / 100 % 10)]);
    const int t = n / 10 % 10;
    if (t != 0)
        word += (t == 1 ? QString() : QString::fromUtf16(Digit[std::size_t(t)])) + QStringLiteral("じゅう");
    word += QString::fromUtf16(Digit[std::size_t(n % 10)]);
    return word;
}

// Any positive number as said, in groups of 10^4 (まん) and 10^8 (おく).
QString numberReading(qint64 n)
{
    const int oku = int(n / 100000000);
    const int man = int(n / 10000 % 10000);
    QString word;
    if (oku != 0)
        word += groupReading(oku, true) + QStringLiteral("おく");
    if (man != 0)
        word += groupReading(man, true) + QStringLiteral("まん");
    return word + groupReading(int(n % 10000), false);
}

// n followed by its counter, the sound change made where the two meet:
// いっぷん, じゅっぷん, ひゃっぷん, よじかん, ...
QString counted(qint64 n, Counter counter)
{
    if (n <= 0) {
        switch (counter) {
        case Counter::Minute: return QStringLiteral("れいふん");
        case Counter::Hours: return QStringLiteral("れいじかん");
        case Counter::Second: return QStringLiteral("れいびょう");
        }
    }
    const int last = int(n % 10);
    if (last != 0) {
        const QString rest = n >= 10 ? numberReading(n - last) : QString();
        switch (counter) {
        case Counter::Minute: return rest + QString::fromUtf16(MinuteUnit[std::size_t(last)]);
        case Counter::Hours: return rest + QString::fromUtf16(HoursUnit[std::size_t(last)]);
        case Counter::Second: return rest + QString::fromUtf16(Digit[std::size_t(last)]) + QStringLiteral("びょう");
        }
    }
    QString word = numberReading(n);
    switch (counter) {
    case Counter::Minute:
        // じゅう and ひゃく close on っぷん; せん, まん and おく take ぷん.
        if (word.endsWith(QStringLiteral("う")) || word.endsWith(QStringLiteral("く"))) {
            word.chop(1);
            return word + QStringLiteral("っぷん");
        }
        return word + QStringLiteral("ぷん");
    case Counter::Hours: return word + QStringLiteral("じかん");
    case Counter::Second: return word + QStringLiteral("びょう");
    }
    return word;
}

// The time as the day shows it: hours 0..23, minutes and seconds, from any
// three ints.
struct Clock
{
    int h;
    int m;
    int s;
};

Clock reduceToDay(int hour, int minute, int second)
{
    // 64 bits take any three ints the setters store.
    const qint64 total = wrapInto(qint64(hour) * 3600 + qint64(minute) * 60 + second, 24 * 3600);
    return {int(total / 3600), int(total / 60 % 60), int(total % 60)};
}

// The counter of m minutes as the reading says it: ふん or ぷん.
QString minuteCounter(int m)
{
    return counted(m, Counter::Minute).right(2);
}

} // namespace

TimeWords timeWords(const DialTime &time, bool withSeconds, bool half)
{
    const DialTime t = time.normalized();
    const int h = t.dialHour();
    const Clock c{h, t.minute, t.second};

    const bool saySeconds = withSeconds && c.s != 0;
    TimeWords words;
    words.written = QStringLiteral("%1時").arg(h);
    words.reading = QString::fromUtf16(Hour[std::size_t(h)]);
    if (half && c.m == 30 && !saySeconds) {
        words.written += QStringLiteral("半");
        words.reading += QStringLiteral("はん");
        return words;
    }
    if (c.m != 0 || saySeconds) {
        words.written += QStringLiteral("%1分").arg(c.m);
        words.reading += counted(c.m, Counter::Minute);
    }
    if (saySeconds) {
        words.written += QStringLiteral("%1秒").arg(c.s);
        words.reading += counted(c.s, Counter::Second);
    }
    return words;
}

TimeWords dayTimeWords(int hour, int minute, int second, bool withSeconds, bool noon)
{
    const Clock c = reduceToDay(hour, minute, second);
    const bool saySeconds = withSeconds && c.s != 0;
    if (noon && c.h == 12 && c.m == 0 && !saySeconds)
        return {QStringLiteral("正午"), QStringLiteral("しょうご")};

    const bool am = c.h < 12;
    const int h = c.h % 12;
    TimeWords words;
    words.written = (am ? QStringLiteral("午前") : QStringLiteral("午後")) + QStringLiteral("%1時").arg(h);
    QStringList said{am ? QStringLiteral("ごぜん") : QStringLiteral("ごご"), QString::fromUtf16(Hour[std::size_t(h)])};
    if (c.m != 0 || saySeconds) {
        words.written += QStringLiteral("%1分").arg(c.m);
        said << counted(c.m, Counter::Minute);
    }
    if (saySeconds) {
        words.written += QStringLiteral("%1秒").arg(c.s);
        said << counted(c.s, Counter::Second);
    }
    words.reading = said.join(QLatin1Char(' '));
    return words;
}

TimeWords durationWords(int minutes, DurationForm form, int seconds)
{
    const qint64 m = std::max(minutes, 0);
    const int s = seconds > 0 && seconds < 60 ? seconds : 0;
    const qint64 h = form == DurationForm::HoursAndMinutes ? m / 60 : 0;
    const qint64 rest = form == DurationForm::HoursAndMinutes ? m % 60 : m;

    QStringList written;
    QStringList said;
    if (h != 0) {
        written << QStringLiteral("%1時間").arg(h);
        said << counted(h, Counter::Hours);
    }
    // The minutes are said when they are not zero, or when nothing else is.
    if (rest != 0 || (h == 0 && s == 0)) {
        written << QStringLiteral("%1分").arg(rest);
        said << counted(rest, Counter::Minute);
    }
    if (s != 0) {
        written << QStringLiteral("%1秒").arg(s);
        said << counted(s, Counter::Second);
    }
    return {written.join(QString()), said.join(QLatin1Char(' '))};
}

QString kanaWritten(const DialTime &time, bool withSeconds, bool half)
{
    const DialTime t = time.normalized();
    const int h = t.dialHour();
    const Clock c{h, t.minute, t.second};
    const bool saySeconds = withSeconds && c.s != 0;
    QString written = QStringLiteral("%1じ").arg(h);
    if (half && c.m == 30 && !saySeconds)
        return written + QStringLiteral("はん");
    if (c.m != 0 || saySeconds)
        written += QString::number(c.m) + minuteCounter(c.m);
    if (saySeconds)
        written += QStringLiteral("%1びょう").arg(c.s);
    return written;
}

QString kanaMinutes(int minute)
{
    const int m = DialTime{0, minute, 0}.normalized().minute;
    return QString::number(m) + minuteCounter(m);
}

} // namespace pv
