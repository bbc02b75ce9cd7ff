// SPDX-License-Identifier: GPL-3.0-or-later
#include "types.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <utility>

namespace pv {

namespace {

// Converts colours between packed 0x00BBGGRR values, Qt colours and text. Parsing tries the name
// table first and hexadecimal digits second, while drawing goes through resolveColor, which sends
// system colours to a palette lookup and unpacks the rest byte by byte. Nothing is cached, so a
// system colour follows the application palette at each call.
struct NamedColor
{
    const char *name;
    TColor color;
};

constexpr std::array kNamedColors{
    NamedColor{"clBlack", clBlack},         NamedColor{"clMaroon", clMaroon},
    NamedColor{"clGreen", clGreen},         NamedColor{"clOlive", clOlive},
    NamedColor{"clNavy", clNavy},           NamedColor{"clPurple", clPurple},
    NamedColor{"clTeal", clTeal},           NamedColor{"clGray", clGray},
    NamedColor{"clSilver", clSilver},       NamedColor{"clRed", clRed},
    NamedColor{"clLime", clLime},           NamedColor{"clYellow", clYellow},
    NamedColor{"clBlue", clBlue},           NamedColor{"clFuchsia", clFuchsia},
    NamedColor{"clAqua", clAqua},           NamedColor{"clWhite", clWhite},
    NamedColor{"clWindow", clWindow},       NamedColor{"clWindowText", clWindowText},
    NamedColor{"clHighlight", clHighlight}, NamedColor{"clHighlightText", clHighlightText},
    NamedColor{"clBtnFace", clBtnFace},     NamedColor{"clBtnShadow", clBtnShadow},
    NamedColor{"clGrayText", clGrayText},   NamedColor{"clBtnText", clBtnText},
    NamedColor{"clInfoText", clInfoText},   NamedColor{"clInfoBk", clInfoBk},
};

// System colour index (the low byte) -> where the palette keeps it.
QColor systemColor(quint32 index)
{
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 5: return pal.color(QPalette::Active, QPalette::Base); // window
    case 8: return pal.color(QPalette::Active, QPalette::Text); // window text
    case 13: return pal.color(QPalette::Active, QPalette::Highlight);
    case 14: return pal.color(QPalette::Active, QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Active, QPalette::Button); // button face
    case 16:
        return pal.color(QPalette::Active, QPalette::Dark); // button shadow
    // Grey text: the desktop's classic mid grey rather than the palette's
    // disabled text, which is too pale to read on white (1.9:1); this one
    // keeps about 3.9:1 to white.
    case 17: return QColor(0x80, 0x80, 0x80);
    case 18: return pal.color(QPalette::Active, QPalette::ButtonText);
    case 23: return pal.color(QPalette::Active, QPalette::ToolTipText);
    case 24: return pal.color(QPalette::Active, QPalette::ToolTipBase);
    // An index without its own case, such as 1 from 0x80000001, still yields a usable colour: the
    // window background.
    default: return pal.color(QPalette::Active, QPalette::Window);
    }
}

} // namespace

QColor resolveColor(TColor c)
{
    // This test must precede the unpacking: 0x80000005 read as plain bytes would be a near-black
    // red of 5.
    if (c.isSystem())
        return systemColor(c.value & 0xFF);
    // Red sits in the lowest byte, so 0x800000 gives blue 128. A high byte other than 0x80 is
    // ignored.
    return QColor(int(c.value & 0xFF), int((c.value >> 8) & 0xFF), int((c.value >> 16) & 0xFF));
}

TColor toTColor(const QColor &c)
{
    const QColor rgb = c.toRgb();
    // Alpha is dropped and the high byte stays zero, so the result is never a system colour. Red
    // 255, green 128, blue 0 packs to 0x0080FF.
    return TColor(quint32(rgb.red()) | quint32(rgb.green()) << 8 | quint32(rgb.blue()) << 16);
}

std::optional<TColor> parseColor(const QString &text)
{
    // Names match exactly, including case; "clred" falls through and is rejected below.
    for (const auto &nc : kNamedColors)
        if (text == QLatin1String(nc.name))
            return nc.color;
    // 0x (or 0X) and one to eight hexadecimal digits, nothing else.
    if (text.size() <= 2 || text.size() > 10 || !text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return std::nullopt;
    // Eight digits of four bits fill the 32 bits exactly, so the length limit above keeps the
    // shift from losing any.
    quint32 v = 0;
    for (const QChar c : QStringView(text).sliced(2)) {
        const char16_t u = c.unicode();
        const int digit = u >= '0' && u <= '9' ? u - '0'
            : u >= 'a' && u <= 'f'             ? u - 'a' + 10
            : u >= 'A' && u <= 'F'             ? u - 'A' + 10
                                               : -1;
        if (digit < 0)
            return std::nullopt;
        v = v << 4 | quint32(digit);
    }
    // The high byte is kept, so "0x80000005" compares equal to clWindow.
    return TColor(v);
}

QString colorHex(TColor c)
{
    // Upper-casing happens before the prefix is joined, leaving the x small. clRed becomes
    // "0x000000FF", which parseColor turns back into the same value.
    return QLatin1String("0x") + QString::number(c.value, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

} // namespace pv
