#include "timewords.h"

#include <array>

namespace pv {

namespace {

// Readings of 1..9 as numbers are said before a counter without a sound
// change (びょう, and the tens of じゅう).
constexpr std::array<const char16_t *, 10> Digit
    = {u"", u"いち", u"に", u"さん", u"よん", u"ご", u"ろく", u"なな", u"はち", u"きゅう"};

// 1..12 o'clock.
constexpr std::array<const char16_t *, 13> Hour
    = {u"",       u"いちじ", u"にじ", u"さんじ",   u"よじ",         u"ごじ",      u"ろくじ",
       u"しちじ", u"はちじ", u"くじ", u"じゅうじ", u"じゅういちじ", u"じゅうにじ"};

// The minute counter after each last digit: いっぷん, にふん, さんぷん, ...
constexpr std::array<const char16_t *, 10> MinuteUnit
    = {u"",       u"いっぷん", u"にふん",   u"さんぷん", u"よんぷん",
       u"ごふん", u"ろっぷん", u"ななふん", u"はっぷん", u"きゅうふん"};

QString tens(int n)
{
    const int t = n / 10;
    if (t == 0)
        return {};
    return (t == 1 ? QString() : QString::fromUtf16(Digit[std::size_t(t)])) + QStringLiteral("じゅう");
}

QString minuteReading(int m)
{
    if (m == 0)
        return QStringLiteral("れいふん");
    if (m % 10 == 0) { // じゅう + ぷん -> じゅっぷん
        QString word = tens(m);
        word.chop(1);
        return word + QStringLiteral("っぷん");
    }
    return tens(m) + QString::fromUtf16(MinuteUnit[std::size_t(m % 10)]);
}

QString secondReading(int s)
{
    return tens(s) + QString::fromUtf16(Digit[std::size_t(s % 10)]) + QStringLiteral("びょう");
}

// Where the hands point: hour 1..12, minute and second 0..59.
struct Hands
{
    int h;
    int m;
    int s;
};

Hands handsOf(int hour, int minute, int second)
{
    // Seconds into twelve hours. 64 bits take any three ints the setters
    // store.
    constexpr qint64 Turn = 12 * 3600;
    qint64 total = (qint64(hour) * 3600 + qint64(minute) * 60 + second) % Turn;
    if (total < 0)
        total += Turn;
    const int h = int(total / 3600) == 0 ? 12 : int(total / 3600);
    return {h, int(total / 60 % 60), int(total % 60)};
}

// The counter of m minutes as the reading says it: ふん or ぷん.
QString minuteCounter(int m)
{
    return minuteReading(m).right(2);
}

} // namespace

TimeWords timeWords(int hour, int minute, int second, bool withSeconds, bool half)
{
    const auto [h, m, s] = handsOf(hour, minute, second);
    const bool saySeconds = withSeconds && s != 0;
    TimeWords words;
    words.written = QStringLiteral("%1時").arg(h);
    words.reading = QString::fromUtf16(Hour[std::size_t(h)]);
    if (half && m == 30 && !saySeconds) {
        words.written += QStringLiteral("半");
        words.reading += QStringLiteral("はん");
        return words;
    }
    if (m != 0 || saySeconds) {
        words.written += QStringLiteral("%1分").arg(m);
        words.reading += minuteReading(m);
    }
    if (saySeconds) {
        words.written += QStringLiteral("%1秒").arg(s);
        words.reading += secondReading(s);
    }
    return words;
}

QString kanaWritten(int hour, int minute, int second, bool withSeconds, bool half)
{
    const auto [h, m, s] = handsOf(hour, minute, second);
    const bool saySeconds = withSeconds && s != 0;
    QString written = QStringLiteral("%1じ").arg(h);
    if (half && m == 30 && !saySeconds)
        return written + QStringLiteral("はん");
    if (m != 0 || saySeconds)
        written += QString::number(m) + minuteCounter(m);
    if (saySeconds)
        written += QStringLiteral("%1びょう").arg(s);
    return written;
}

QString kanaMinutes(int minute)
{
    const int m = handsOf(0, minute, 0).m;
    return QString::number(m) + minuteCounter(m);
}

} // namespace pv
