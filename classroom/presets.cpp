// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets.h"

namespace pv::classroom {

namespace {

template <typename T>
PropertyChange change(const char *name, T value)
{
    return {QByteArray(name), QVariant::fromValue(value)};
}

// What every unit shows alike: the board, every hour numeral and tick, the
// two hands of set 1, no hand set 2.
QList<PropertyChange> commonFace()
{
    return {change("TypeShowBoard", sbShow),       change("TypeBoardCharacterHour", bchAll),
            change("TypeBoardScale", bsAll),       change("TypeShowHandHour", shhShow),
            change("TypeShowHandMinute", shmShow), change("TypeHands2Show", h2sHide)};
}

UnitPreset unit(const char *id, const char *title, QList<PropertyChange> own, TimeStep step,
                std::optional<ElapsedTimes> elapsed = std::nullopt, ElapsedLesson lesson = ElapsedLesson::Minutes)
{
    return {QString::fromLatin1(id), QString::fromUtf8(title), commonFace() + own, step, elapsed, lesson};
}

// The second grade's face: every minute numeral, no sectors.
QList<PropertyChange> secondGradeFace()
{
    return {change("TypeDividedColor", dcNo), change("TypeBoardCharacterHourAssist", bchaHide),
            change("TypeBoardCharacterMinute", bcmAll), change("TypeShowHandSecond", shsHide)};
}

} // namespace

const QList<UnitPreset> &unitPresets()
{
    static const QList<UnitPreset> presets{
        // Whole and half hours read from the short hand against the
        // sectors and their assist numerals; no minute numerals yet.
        unit("grade1-hours", "1年 なんじ・なんじはん",
             {change("TypeDividedColor", dcYes), change("TypeBoardCharacterHourAssist", bchaShow),
              change("TypeBoardCharacterMinute", bcmNone), change("TypeShowHandSecond", shsHide)},
             TimeStep::Half),
        // Minutes counted in fives along the numerals every five minutes.
        unit("grade1-minutes", "1年 なんじなんぷん",
             {change("TypeDividedColor", dcYes), change("TypeBoardCharacterHourAssist", bchaShow),
              change("TypeBoardCharacterMinute", bcmTwelve), change("TypeShowHandSecond", shsHide)},
             TimeStep::Five),
        // Every minute numeral, the sectors and assist numerals gone.
        unit("grade2-minutes", "2年 なんじなんぷん",
             {change("TypeDividedColor", dcNo), change("TypeBoardCharacterHourAssist", bchaHide),
              change("TypeBoardCharacterMinute", bcmAll), change("TypeShowHandSecond", shsHide)},
             TimeStep::Minute),
        // The same face, hand set 2 at the start and hand set 1 at the end
        // of half an hour across the hour, the interval on the face and
        // under it.
        unit("grade2-elapsed", "2年 時こくと時間", secondGradeFace(), TimeStep::Five,
             ElapsedTimes{DayTime(8, 50), DayTime(9, 20)}),
        // Whole hours between two o'clocks.
        unit("grade2-elapsed-hours", "2年 時こくと時間（なん時間）", secondGradeFace(), TimeStep::Five,
             ElapsedTimes{DayTime(9, 0), DayTime(11, 0)}, ElapsedLesson::WholeHours),
        // The later lesson: from the morning into the afternoon, 正午 on the
        // line.
        unit("grade2-elapsed-noon", "2年 時こくと時間（午前と午後）", secondGradeFace(), TimeStep::Five,
             ElapsedTimes{DayTime(10, 30), DayTime(14, 15)}, ElapsedLesson::AcrossNoon),
        // The second hand joins.
        unit("grade3-seconds", "3年 びょう",
             {change("TypeDividedColor", dcNo), change("TypeBoardCharacterHourAssist", bchaHide),
              change("TypeBoardCharacterMinute", bcmAll), change("TypeShowHandSecond", shsShow)},
             TimeStep::Minute),
    };
    return presets;
}

} // namespace pv::classroom
