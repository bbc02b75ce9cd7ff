// SPDX-License-Identifier: GPL-3.0-or-later
// The published fields of the clock, with the values the control starts
// with. TWClock owns one and guards it with its setters; the paint layers
// read it.
#pragma once

#include "types.h"

namespace pv {

struct Fields
{
    int Time1Hour = 0;
    int Time1Minute = 0;
    int Time1Second = 0;
    int Time2Hour = 0;
    int Time2Minute = 0;
    int Time2Second = 0;
    quint8 BoardFontSizeHour = 13;
    quint8 BoardFontSizeHourAssist = 6;
    quint8 BoardFontSizeMinute = 4;
    TColor BoardFontColorHour = clBlack;
    TColor BoardFontColorMinute = clBlack;
    TColor BoardColor = clBtnFace;
    TColor BoardDividedColor = clGray;
    TColor Hand1HourColor = clRed;
    TColor Hand1HourBorderColor = clBlack;
    TColor Hand1MinuteColor = clBlack;
    TColor Hand1MinuteBorderColor = clBlack;
    TColor Hand1SecondColor = clBlue;
    TColor Hand2HourColor = clYellow;
    TColor Hand2HourBorderColor = clBlack;
    TColor Hand2MinuteColor = clGreen;
    TColor Hand2MinuteBorderColor = clBlack;
    TColor Hand2SecondColor = clAqua;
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
    TBrushStyle TypeHands1BrushStyle = bsSolid;
    TBrushStyle TypeHands2BrushStyle = bsClear;
    TTypeOverUnder TypeTypeOverUnder = ouNo;
    quint8 WidthBorderLine = 1;
    quint8 WidthScale1Minutes = 1;
    quint8 WidthScale5Minutes = 2;
    quint8 WidthScaleNoon = 5;
    quint8 WidthHand1Hour = 8;
    quint8 WidthHand1Minute = 5;
    quint8 WidthHand1Second = 1;
    quint8 WidthHand2Hour = 12;
    quint8 WidthHand2Minute = 9;
    quint8 WidthHand2Second = 1;
    quint8 LineWidthHands1 = 1;
    quint8 LineWidthHands2 = 1;
    int Diameter = 200;
};

} // namespace pv
