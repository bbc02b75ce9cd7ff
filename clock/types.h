// SPDX-License-Identifier: GPL-3.0-or-later
// Value types shared by the clock, its drawing surfaces and its hosts.
//
// Colours are 32-bit 0x00BBGGRR values; a high byte of 0x80 names a system
// colour that is looked up in the application palette only when drawn.
// Every enumeration lives in the one meta-object namespace `pv`, so that the
// property system and the command-line renderer can turn identifiers such as
// `bchAll` or `bsClear` into values and back.
#pragma once

#include <QColor>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

namespace pv {
Q_NAMESPACE

/// A colour as 0x00BBGGRR, or a system colour as 0x800000nn.
struct TColor
{
    quint32 value = 0;

    constexpr TColor() = default;
    constexpr explicit TColor(quint32 v)
        : value(v)
    {
    }
    friend constexpr bool operator==(TColor, TColor) = default;

    constexpr bool isSystem() const { return (value >> 24) == 0x80; }
};

inline constexpr TColor clBlack{0x000000};
inline constexpr TColor clMaroon{0x000080};
inline constexpr TColor clGreen{0x008000};
inline constexpr TColor clOlive{0x008080};
inline constexpr TColor clNavy{0x800000};
inline constexpr TColor clPurple{0x800080};
inline constexpr TColor clTeal{0x808000};
inline constexpr TColor clGray{0x808080};
inline constexpr TColor clSilver{0xC0C0C0};
inline constexpr TColor clRed{0x0000FF};
inline constexpr TColor clLime{0x00FF00};
inline constexpr TColor clYellow{0x00FFFF};
inline constexpr TColor clBlue{0xFF0000};
inline constexpr TColor clFuchsia{0xFF00FF};
inline constexpr TColor clAqua{0xFFFF00};
inline constexpr TColor clWhite{0xFFFFFF};

inline constexpr TColor clWindow{0x80000005};
inline constexpr TColor clWindowText{0x80000008};
inline constexpr TColor clHighlight{0x8000000D};
inline constexpr TColor clHighlightText{0x8000000E};
inline constexpr TColor clBtnFace{0x8000000F};
inline constexpr TColor clBtnShadow{0x80000010};
inline constexpr TColor clGrayText{0x80000011};
inline constexpr TColor clBtnText{0x80000012};
inline constexpr TColor clInfoText{0x80000017};
inline constexpr TColor clInfoBk{0x80000018};

/// The colour to draw with: plain colours as they are, system colours from
/// the application palette as it is now.
QColor resolveColor(TColor c);
/// A colour as the clock stores it, 0x00BBGGRR.
TColor toTColor(const QColor &c);
/// Accepts a colour name (`clRed`) or `0x` followed by one to eight
/// hexadecimal digits, and nothing else: no spaces, signs or second prefix.
std::optional<TColor> parseColor(const QString &text);
/// `0x` and eight upper-case hexadecimal digits.
QString colorHex(TColor c);

enum TBrushStyle : quint8 {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};
Q_ENUM_NS(TBrushStyle)

enum TPenStyle : quint8 { psSolid };
Q_ENUM_NS(TPenStyle)

enum TAlign : quint8 { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)

enum TTypeBoardCharacterHour : quint8 { bchNone, bchNoon, bchFour, bchSix, bchAll };
Q_ENUM_NS(TTypeBoardCharacterHour)
enum TTypeBoardCharacterHourAssist : quint8 { bchaHide, bchaShow };
Q_ENUM_NS(TTypeBoardCharacterHourAssist)
enum TTypeBoardCharacterMinute : quint8 { bcmNone, bcmFour, bcmSix, bcmTwelve, bcmAll };
Q_ENUM_NS(TTypeBoardCharacterMinute)
enum TTypeBoardScale : quint8 { bsNone, bsNoon, bsFour, bsTwelve, bsAll };
Q_ENUM_NS(TTypeBoardScale)
enum TTypeShowBoard : quint8 { sbShow, sbHide };
Q_ENUM_NS(TTypeShowBoard)
enum TTypeShowHandSecond : quint8 { shsShow, shsHide };
Q_ENUM_NS(TTypeShowHandSecond)
enum TTypeShowHandMinute : quint8 { shmShow, shmHide };
Q_ENUM_NS(TTypeShowHandMinute)
enum TTypeShowHandHour : quint8 { shhShow, shhHide };
Q_ENUM_NS(TTypeShowHandHour)
enum TTypeHands2Show : quint8 { h2sShow, h2sHide };
Q_ENUM_NS(TTypeHands2Show)
enum TTypeDividedColor : quint8 { dcYes, dcNo };
Q_ENUM_NS(TTypeDividedColor)
enum TTypeHandsShape : quint8 { hsRound, hsSharp };
Q_ENUM_NS(TTypeHandsShape)
enum TTypeOverUnder : quint8 { ouOk, ouNo };
Q_ENUM_NS(TTypeOverUnder)

/// A rectangle with exclusive right and bottom edges, as the text box of a
/// numeral is given.
struct TRect
{
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;
    friend constexpr bool operator==(const TRect &, const TRect &) = default;
};

} // namespace pv

Q_DECLARE_METATYPE(pv::TColor)
