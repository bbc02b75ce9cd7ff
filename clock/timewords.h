// The time a clock face shows, in Japanese words: the written form
// (「3時40分」, 「3時40分15秒」) and its reading in kana with the sound changes
// of the counters (さんじよんじゅっぷん, いっぷん, ろっぷん, はっぷん, じゅっぷん;
// よじ, しちじ, くじ).
//
// The words follow the hands, not the stored numbers: any hour, minute and
// second the clock's setters can store (negative hours, minutes and seconds
// past 59) are first turned into the time the hands point at. A face has no
// 0, so hour 0 reads as 12 (「12時」, じゅうにじ).
#pragma once

#include <QString>

namespace pv {

struct TimeWords
{
    QString written; // 「3時40分」
    QString reading; // 「さんじよんじゅっぷん」
};

/// The words for hour:minute:second. The seconds are said only when
/// `withSeconds` (the second hand shows) and they are not zero; minutes only
/// when they are not zero or seconds follow. With `half`, thirty minutes are
/// said as 「半」 (はん) when no seconds follow.
TimeWords timeWords(int hour, int minute, int second, bool withSeconds, bool half = false);

/// The same time as a first-grader writes it: digits with the counters in
/// hiragana (「3じ40ぷん」, 「8じはん」, 「3じ40ぷん15びょう」). The minute
/// counter takes the sound change of the reading (1ぷん, 2ふん, 10ぷん), and
/// the same rules as timeWords() say which parts are written.
QString kanaWritten(int hour, int minute, int second, bool withSeconds, bool half = false);

/// Minutes with their counter in hiragana, as kanaWritten() writes them
/// (「40ぷん」, 「5ふん」, 「0ふん」); minutes out of 0..59 as the minute hand
/// points.
QString kanaMinutes(int minute);

} // namespace pv
