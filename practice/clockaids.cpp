// SPDX-License-Identifier: GPL-3.0-or-later
#include "clockaids.h"

#include "facemodel.h"

namespace pv::practice {

void applyAids(FaceModel &clock, Aids aids)
{
    clock.setTypeShowBoard(sbShow);
    clock.setTypeBoardScale(bsAll);
    clock.setTypeShowHandHour(shhShow);
    clock.setTypeShowHandMinute(shmShow);
    clock.setTypeHands2Show(h2sHide);
    clock.setTypeBoardCharacterHour(aids.testFlag(Aid::HourNumerals) ? bchAll : bchNone);
    clock.setTypeBoardCharacterHourAssist(aids.testFlag(Aid::AssistNumerals) ? bchaShow : bchaHide);
    clock.setTypeDividedColor(aids.testFlag(Aid::Sectors) ? dcYes : dcNo);
    clock.setTypeBoardCharacterMinute(aids.testFlag(Aid::EveryMinute)          ? bcmAll
                                          : aids.testFlag(Aid::MinuteNumerals) ? bcmTwelve
                                                                               : bcmNone);
    clock.setTypeShowHandSecond(aids.testFlag(Aid::SecondHand) ? shsShow : shsHide);
}

Aids aidsOf(const FaceModel &clock)
{
    Aids aids;
    aids.setFlag(Aid::HourNumerals, clock.TypeBoardCharacterHour() == bchAll);
    aids.setFlag(Aid::AssistNumerals, clock.TypeBoardCharacterHourAssist() == bchaShow);
    aids.setFlag(Aid::Sectors, clock.TypeDividedColor() == dcYes);
    aids.setFlag(Aid::MinuteNumerals, clock.TypeBoardCharacterMinute() == bcmTwelve);
    aids.setFlag(Aid::EveryMinute, clock.TypeBoardCharacterMinute() == bcmAll);
    aids.setFlag(Aid::SecondHand, clock.TypeShowHandSecond() == shsShow);
    return aids;
}

} // namespace pv::practice
