// SPDX-License-Identifier: GPL-3.0-or-later
// The board's rules for the reading aids and the property writes that
// follow them.
#include "readingaids.h"

#include "facemodel.h"

#include <QMetaProperty>
#include <QStringList>

namespace pv {

namespace {

// Maps the reading aids to the published property values that draw them. aidMissing tests a Fields
// snapshot for the board conditions an aid lacks, and both aidShown and aidChanges build on its
// answer, so the test for a drawn aid and the writes that bring it back follow the same rules. The
// change lists are plain data: no face is touched until applyChanges writes them, in list order.
// aidSetChanges takes no snapshot, because it writes a value for each property it covers whatever
// the face held before.
template <typename T>
PropertyChange change(const char *name, T value)
{
    return {QByteArray(name), QVariant::fromValue(value)};
}

// Separates the aids that disappear with the board from the hands, which are drawn without it. The
// switch has no default, so a compiler that warns about unhandled enumerators points here when Aid
// grows.
bool onBoard(Aid aid)
{
    switch (aid) {
    case Aid::HourNumerals:
    case Aid::AssistNumerals:
    case Aid::Sectors:
    case Aid::MinuteNumerals:
    case Aid::EveryMinute:
    case Aid::Ticks: return true;
    case Aid::SecondHand:
    case Aid::MinuteHand:
    case Aid::HourHand:
    case Aid::HandSet2: return false;
    }
    return false;
}

} // namespace

// aidFromId and aidsText both go through this function, so a changed spelling here changes what is
// accepted and what is printed together. A value outside the enumeration gives an empty string.
QString aidId(Aid aid)
{
    switch (aid) {
    case Aid::HourNumerals: return QStringLiteral("hour-numerals");
    case Aid::AssistNumerals: return QStringLiteral("assist-numerals");
    case Aid::Sectors: return QStringLiteral("sectors");
    case Aid::MinuteNumerals: return QStringLiteral("minute-numerals");
    case Aid::EveryMinute: return QStringLiteral("every-minute");
    case Aid::Ticks: return QStringLiteral("ticks");
    case Aid::SecondHand: return QStringLiteral("second-hand");
    case Aid::MinuteHand: return QStringLiteral("minute-hand");
    case Aid::HourHand: return QStringLiteral("hour-hand");
    case Aid::HandSet2: return QStringLiteral("hand-set-2");
    }
    return {};
}

// Compares against aidId for each member of AllAids, so an aid left out of that array cannot be
// found. The match is exact and case-sensitive: "ticks" is found, "Ticks" is not.
std::optional<Aid> aidFromId(const QString &id)
{
    for (Aid aid : AllAids)
        if (aidId(aid) == id)
            return aid;
    return std::nullopt;
}

// The order in which the flags were set does not matter: Ticks with Sectors gives "sectors+ticks".
QString aidsText(Aids aids)
{
    QStringList ids;
    for (Aid aid : AllAids)
        if (aids.testFlag(aid))
            ids << aidId(aid);
    return ids.join(QLatin1Char('+'));
}

QList<AidNeed> aidMissing(const Fields &f, Aid aid)
{
    QList<AidNeed> out;
    if (onBoard(aid) && f.TypeShowBoard != sbShow)
        out << AidNeed::Board;
    // Only the sectors and the assist numerals depend on more than the board, so the other aids
    // stop here with at most one need.
    if (aid != Aid::Sectors && aid != Aid::AssistNumerals)
        return out;
    if (f.TypeBoardCharacterHour != bchAll)
        out << AidNeed::EveryHourNumeral;
    if (f.TypeBoardScale != bsTwelve && f.TypeBoardScale != bsAll)
        out << AidNeed::HourTicks;
    // For Sectors the divided colour is the aid's own field and not a need, so it is not reported
    // here; aidShown and aidChanges check it themselves.
    if (aid == Aid::AssistNumerals && f.TypeDividedColor != dcYes)
        out << AidNeed::DividedColor;
    return out;
}

// Needs come first, then the aid's own field. Aids can overlap: with bcmAll both MinuteNumerals
// and EveryMinute count as shown.
bool aidShown(const Fields &f, Aid aid)
{
    if (!aidMissing(f, aid).isEmpty())
        return false;
    switch (aid) {
    case Aid::HourNumerals: return f.TypeBoardCharacterHour != bchNone;
    case Aid::AssistNumerals: return f.TypeBoardCharacterHourAssist == bchaShow;
    case Aid::Sectors: return f.TypeDividedColor == dcYes;
    case Aid::MinuteNumerals: return f.TypeBoardCharacterMinute != bcmNone;
    case Aid::EveryMinute: return f.TypeBoardCharacterMinute == bcmAll;
    case Aid::Ticks: return f.TypeBoardScale != bsNone;
    case Aid::SecondHand: return f.TypeShowHandSecond == shsShow;
    case Aid::MinuteHand: return f.TypeShowHandMinute == shmShow;
    case Aid::HourHand: return f.TypeShowHandHour == shhShow;
    case Aid::HandSet2: return f.TypeHands2Show == h2sShow;
    }
    return false;
}

// Works from the snapshot `f`, which does not change as the list grows. Sectors turned on over a
// shown board with bchNone, dcNo and bsNone gives three writes: bchAll, dcYes, bsAll.
QList<PropertyChange> aidChanges(const Fields &f, Aid aid, bool on)
{
    QList<PropertyChange> out;
    if (on) {
        // What the aid needs, in the order the clock's setters take it: the
        // numerals before the divided colour they allow.
        const QList<AidNeed> missing = aidMissing(f, aid);
        if (missing.contains(AidNeed::Board))
            out << change("TypeShowBoard", sbShow);
        if (missing.contains(AidNeed::EveryHourNumeral))
            out << change("TypeBoardCharacterHour", bchAll);
        // aidMissing never names DividedColor for Sectors, hence the second condition. It also
        // completes turning Sectors on, so the switch below adds a write for them only when
        // turning off.
        if (missing.contains(AidNeed::DividedColor) || (aid == Aid::Sectors && f.TypeDividedColor != dcYes))
            out << change("TypeDividedColor", dcYes);
        if (missing.contains(AidNeed::HourTicks))
            out << change("TypeBoardScale", bsAll);
    }
    switch (aid) {
    case Aid::HourNumerals:
        // Off takes every hour numeral away; on brings all twelve, which is
        // what a partial set turns into as well.
        if (on && f.TypeBoardCharacterHour == bchNone)
            out << change("TypeBoardCharacterHour", bchAll);
        else if (!on)
            out << change("TypeBoardCharacterHour", bchNone);
        break;
    case Aid::AssistNumerals: out << change("TypeBoardCharacterHourAssist", on ? bchaShow : bchaHide); break;
    case Aid::Sectors:
        if (!on)
            out << change("TypeDividedColor", dcNo);
        break;
    // Off removes the every-minute numerals too, since both aids share this field. On leaves
    // bcmAll alone, so it does not thin out a fuller set.
    case Aid::MinuteNumerals:
        if (!on)
            out << change("TypeBoardCharacterMinute", bcmNone);
        else if (f.TypeBoardCharacterMinute == bcmNone)
            out << change("TypeBoardCharacterMinute", bcmTwelve);
        break;
    case Aid::EveryMinute:
        // Off leaves the numerals every five minutes.
        if (on)
            out << change("TypeBoardCharacterMinute", bcmAll);
        else if (f.TypeBoardCharacterMinute == bcmAll)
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

// Hour numerals are written before the divided colour they allow, as in aidChanges. Ticks,
// MinuteHand, HourHand and HandSet2 in `aids` are not consulted; their properties get fixed
// values.
QList<PropertyChange> aidSetChanges(Aids aids)
{
    return {
        change("TypeShowBoard", sbShow),
        change("TypeBoardScale", bsAll),
        change("TypeShowHandHour", shhShow),
        change("TypeShowHandMinute", shmShow),
        change("TypeHands2Show", h2sHide),
        change("TypeBoardCharacterHour", aids.testFlag(Aid::HourNumerals) ? bchAll : bchNone),
        change("TypeBoardCharacterHourAssist", aids.testFlag(Aid::AssistNumerals) ? bchaShow : bchaHide),
        change("TypeDividedColor", aids.testFlag(Aid::Sectors) ? dcYes : dcNo),
        change("TypeBoardCharacterMinute",
               aids.testFlag(Aid::EveryMinute)          ? bcmAll
                   : aids.testFlag(Aid::MinuteNumerals) ? bcmTwelve
                                                        : bcmNone),
        change("TypeShowHandSecond", aids.testFlag(Aid::SecondHand) ? shsShow : shsHide),
    };
}

void applyChanges(FaceModel &face, const QList<PropertyChange> &changes)
{
    const QMetaObject &meta = FaceModel::staticMetaObject;
    for (const auto &[name, value] : changes) {
        // Looked up by spelling at run time, so the names given to change() must match FaceModel's
        // property names exactly; the compiler does not check them.
        const QMetaProperty property = meta.property(meta.indexOfProperty(name.constData()));
        property.writeOnGadget(&face, value);
    }
}

} // namespace pv
