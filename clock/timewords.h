// SPDX-License-Identifier: GPL-3.0-or-later
// Times and amounts of time in Japanese words: the written form
// (「3時40分」, 「午後3時40分」, 「1時間20分」) and its reading in kana with the
// sound changes of the counters (いっぷん, ろっぷん, はっぷん, じゅっぷん,
// ひゃっぷん; よじ, しちじ, くじ; よじかん, しちじかん, くじかん).
//
// A face's time reads as one run of kana (さんじよんじゅっぷん), as the clock
// has always given it. A time of the day and an amount are read with a space
// between the words (ごご さんじ よんじゅっぷん, いちじかん にじゅっぷん), the
// way a first-grade reader spaces them.
//
// The words follow the hands, not the stored numbers: any hour, minute and
// second the clock's setters can store (negative hours, minutes and seconds
// past 59) are first turned into the time the hands point at. A face has no
// 0, so hour 0 reads as 12 (「12時」, じゅうにじ).
#pragma once

#include "dialtime.h"

#include <QString>

namespace pv {

struct TimeWords
{
    QString written; // 「3時40分」
    QString reading; // 「さんじよんじゅっぷん」
};

/// The words for the time the hands show. The seconds are said only when
/// `withSeconds` (the second hand shows) and they are not zero; minutes only
/// when they are not zero or seconds follow. With `half`, thirty minutes are
/// said as 「半」 (はん) when no seconds follow.
TimeWords timeWords(const DialTime &time, bool withSeconds, bool half = false);

/// The same time as a first-grader writes it: digits with the counters in
/// hiragana (「3じ40ぷん」, 「8じはん」, 「3じ40ぷん15びょう」). The minute
/// counter takes the sound change of the reading (1ぷん, 2ふん, 10ぷん), and
/// the same rules as timeWords() say which parts are written.
QString kanaWritten(const DialTime &time, bool withSeconds, bool half = false);

/// Minutes with their counter in hiragana, as kanaWritten() writes them
/// (「40ぷん」, 「5ふん」, 「0ふん」); minutes out of 0..59 as the minute hand
/// points.
QString kanaMinutes(int minute);

/// The words for a time of the day, hour 0..23 (other values wrap round the
/// day as the face's words wrap round the dial): 「午前9時」 (ごぜん くじ),
/// 「午後3時40分」 (ごご さんじ よんじゅっぷん), 「午前0時」 (ごぜん れいじ) at
/// midnight, 「午後0時15分」 after noon. With `noon`, twelve o'clock in the
/// day is 「正午」 (しょうご). Minutes and seconds are said as timeWords says
/// them.
TimeWords dayTimeWords(int hour, int minute, int second, bool withSeconds, bool noon = false);

enum class DurationForm : quint8 {
    HoursAndMinutes, ///< 「1時間20分」, 「2時間」, 「45分」
    Minutes, ///< 「80分」
};

/// The words for an amount of time: `minutes` (negative ones read as 0) and
/// `seconds`, said only when 1..59: 「1時間20分」 (いちじかん にじゅっぷん),
/// 「2時間」 (にじかん), 「45分」 (よんじゅうごふん), 「0分」 (れいふん),
/// 「24時間」 (にじゅうよじかん); as Minutes, 「80分」 (はちじゅっぷん),
/// 「1440分」 (せんよんひゃくよんじゅっぷん); with seconds, 「1分30秒」.
TimeWords durationWords(int minutes, DurationForm form = DurationForm::HoursAndMinutes, int seconds = 0);

} // namespace pv
