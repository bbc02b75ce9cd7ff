// SPDX-License-Identifier: GPL-3.0-or-later
// A practice round's aids written to and read from a clock.
#include "clockaids.h"

#include "facemodel.h"

namespace pv::practice {

void applyAids(FaceModel &clock, Aids aids)
{
    applyChanges(clock, aidSetChanges(aids));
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
