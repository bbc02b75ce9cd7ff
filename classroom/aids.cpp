// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids.h"

#include "layers.h"

namespace pv::classroom {

namespace {

bool boardShown(const Fields &f)
{
    return f.TypeShowBoard == sbShow;
}

template <typename T>
PropertyChange change(const char *name, T value)
{
    return {QByteArray(name), QVariant::fromValue(value)};
}

// The hour ticks the sectors are cut along: the scale keeps them if it has
// them already, and otherwise draws every tick.
void needHourTicks(const Fields &f, QList<PropertyChange> &out)
{
    if (f.TypeBoardScale != bsTwelve && f.TypeBoardScale != bsAll)
        out << change("TypeBoardScale", bsAll);
}

void needSectors(const Fields &f, QList<PropertyChange> &out)
{
    if (f.TypeBoardCharacterHour != bchAll)
        out << change("TypeBoardCharacterHour", bchAll);
    if (f.TypeDividedColor != dcYes)
        out << change("TypeDividedColor", dcYes);
    needHourTicks(f, out);
}

} // namespace

bool aidShown(const Fields &f, Aid aid)
{
    switch (aid) {
    case Aid::HourNumerals: return boardShown(f) && f.TypeBoardCharacterHour != bchNone;
    case Aid::AssistNumerals: return boardShown(f) && sectorsShown(f) && f.TypeBoardCharacterHourAssist == bchaShow;
    case Aid::Sectors: return boardShown(f) && sectorsShown(f);
    case Aid::MinuteNumerals: return boardShown(f) && f.TypeBoardCharacterMinute != bcmNone;
    case Aid::Ticks: return boardShown(f) && f.TypeBoardScale != bsNone;
    case Aid::SecondHand: return f.TypeShowHandSecond == shsShow;
    case Aid::MinuteHand: return f.TypeShowHandMinute == shmShow;
    case Aid::HourHand: return f.TypeShowHandHour == shhShow;
    case Aid::HandSet2: return f.TypeHands2Show == h2sShow;
    }
    return false;
}

QList<PropertyChange> aidChanges(const Fields &f, Aid aid, bool on)
{
    QList<PropertyChange> out;
    const bool onBoard = aid == Aid::HourNumerals || aid == Aid::AssistNumerals || aid == Aid::Sectors
        || aid == Aid::MinuteNumerals || aid == Aid::Ticks;
    if (on && onBoard && !boardShown(f))
        out << change("TypeShowBoard", sbShow);
    switch (aid) {
    case Aid::HourNumerals:
        // Off takes every hour numeral away; on brings all twelve, which is
        // what a partial set turns into as well.
        if (on && f.TypeBoardCharacterHour == bchNone)
            out << change("TypeBoardCharacterHour", bchAll);
        else if (!on)
            out << change("TypeBoardCharacterHour", bchNone);
        break;
    case Aid::AssistNumerals:
        if (on)
            needSectors(f, out);
        out << change("TypeBoardCharacterHourAssist", on ? bchaShow : bchaHide);
        break;
    case Aid::Sectors:
        if (on)
            needSectors(f, out);
        else
            out << change("TypeDividedColor", dcNo);
        break;
    case Aid::MinuteNumerals:
        if (!on)
            out << change("TypeBoardCharacterMinute", bcmNone);
        else if (f.TypeBoardCharacterMinute == bcmNone)
            out << change("TypeBoardCharacterMinute", bcmTwelve);
        break;
    case Aid::Ticks:
        if (!on)
            out << change("TypeBoardScale", bsNone);
        else if (f.TypeBoardScale == bsNone)
            out << change("TypeBoardScale", bsAll);
        break;
    case Aid::SecondHand: out << change("TypeShowHandSecond", on ? shsShow : shsHide); break;
    case Aid::MinuteHand: out << change("TypeShowHandMinute", on ? shmShow : shmHide); break;
    case Aid::HourHand: out << change("TypeShowHandHour", on ? shhShow : shhHide); break;
    case Aid::HandSet2: out << change("TypeHands2Show", on ? h2sShow : h2sHide); break;
    }
    return out;
}

Fields withChanges(Fields f, const QList<PropertyChange> &changes)
{
    for (const auto &[name, value] : changes) {
        if (name == "TypeShowBoard")
            f.TypeShowBoard = value.value<TTypeShowBoard>();
        else if (name == "TypeBoardCharacterHour")
            f.TypeBoardCharacterHour = value.value<TTypeBoardCharacterHour>();
        else if (name == "TypeBoardCharacterHourAssist")
            f.TypeBoardCharacterHourAssist = value.value<TTypeBoardCharacterHourAssist>();
        else if (name == "TypeBoardCharacterMinute")
            f.TypeBoardCharacterMinute = value.value<TTypeBoardCharacterMinute>();
        else if (name == "TypeBoardScale")
            f.TypeBoardScale = value.value<TTypeBoardScale>();
        else if (name == "TypeDividedColor")
            f.TypeDividedColor = value.value<TTypeDividedColor>();
        else if (name == "TypeShowHandSecond")
            f.TypeShowHandSecond = value.value<TTypeShowHandSecond>();
        else if (name == "TypeShowHandMinute")
            f.TypeShowHandMinute = value.value<TTypeShowHandMinute>();
        else if (name == "TypeShowHandHour")
            f.TypeShowHandHour = value.value<TTypeShowHandHour>();
        else if (name == "TypeHands2Show")
            f.TypeHands2Show = value.value<TTypeHands2Show>();
    }
    return f;
}

QString aidNeeds(Aid aid)
{
    switch (aid) {
    case Aid::AssistNumerals:
        return QStringLiteral(
            "ほじょの数字は 色分けの上に出るので、色分け・[時]の数字ぜんぶ・目もりも いっしょに出します");
    case Aid::Sectors: return QStringLiteral("色分けには [時]の数字ぜんぶと 目もりが いるので、いっしょに出します");
    default: return {};
    }
}

} // namespace pv::classroom
