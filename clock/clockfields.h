// SPDX-License-Identifier: GPL-3.0-or-later
// The published fields of the clock, with the values a new clock starts
// with. A FaceModel owns one and guards it with its setters; the paint
// layers read it. What belongs to one hand set (its time, colours, widths,
// outline and fill) is grouped per set.
#pragma once

#include "dialtime.h"
#include "types.h"

namespace pv {

struct HandSetFields
{
    DialTime time;
    TColor hourColor;
    TColor hourBorderColor = clBlack;
    TColor minuteColor;
    TColor minuteBorderColor = clBlack;
    TColor secondColor;
    quint8 widthHour = 0;
    quint8 widthMinute = 0;
    quint8 widthSecond = 1;
    quint8 lineWidth = 1; // the outline of the hour and minute hands
    TBrushStyle brushStyle = bsSolid;

    friend bool operator==(const HandSetFields &, const HandSetFields &) = default;
};

struct Fields
{
    HandSetFields hands1{
        .time = {},
        .hourColor = clRed,
        .minuteColor = clBlack,
        .secondColor = clBlue,
        .widthHour = 8,
        .widthMinute = 5,
        .brushStyle = bsSolid,
    };
    HandSetFields hands2{
        .time = {},
        .hourColor = clYellow,
        .minuteColor = clGreen,
        .secondColor = clAqua,
        .widthHour = 12,
        .widthMinute = 9,
        .brushStyle = bsClear,
    };
    quint8 BoardFontSizeHour = 13;
    quint8 BoardFontSizeHourAssist = 6;
    quint8 BoardFontSizeMinute = 4;
    TColor BoardFontColorHour = clBlack;
    TColor BoardFontColorMinute = clBlack;
    TColor BoardColor = clBtnFace;
    TColor BoardDividedColor = clGray;
    TTypeBoardCharacterHour TypeBoardCharacterHour = bchAll;
    TTypeBoardCharacterHourAssist TypeBoardCharacterHourAssist = bchaShow;
    TTypeBoardCharacterMinute TypeBoardCharacterMinute = bcmTwelve;
    TTypeBoardScale TypeBoardScale = bsAll;
    TTypeShowBoard TypeShowBoard = sbShow;
    TTypeShowHandSecond TypeShowHandSecond = shsHide;
    TTypeShowHandMinute TypeShowHandMinute = shmShow;
    TTypeShowHandHour TypeShowHandHour = shhShow;
    TTypeHands2Show TypeHands2Show = h2sHide;
    TTypeDividedColor TypeDividedColor = dcYes;
    TTypeHandsShape TypeHandsShape = hsRound;
    TTypeOverUnder TypeTypeOverUnder = ouNo;
    quint8 WidthBorderLine = 1;
    quint8 WidthScale1Minutes = 1;
    quint8 WidthScale5Minutes = 2;
    quint8 WidthScaleNoon = 5;
    int Diameter = 200;

    HandSetFields &hands(HandSet set) { return set == HandSet::One ? hands1 : hands2; }
    const HandSetFields &hands(HandSet set) const { return set == HandSet::One ? hands1 : hands2; }

    friend bool operator==(const Fields &, const Fields &) = default;
};

} // namespace pv
