// SPDX-License-Identifier: GPL-3.0-or-later
// The three numeral rings of the dial: hour assist numerals, hour numerals
// and minute numerals, drawn in that order so a later ring lies on top.
//
// Each numeral is laid out into the numeral box and text from the dial
// geometry and a font size alone; no text is measured. The box is 2 S wide
// with its centre S/24 right of the anchor, and reaches t above and b below
// the anchor; the text line starts at the box's top and is cut off at its
// edges.
#include "layers.h"

#include <array>
#include <cmath>
#include <optional>

namespace pv {

namespace {

// Every ring starts from a clear brush and a solid black pen, so nothing
// fills behind the digits.
void prepareRing(Canvas &canvas, quint8 fontSize)
{
    canvas.setPenColor(clBlack);
    canvas.setPenStyle(psSolid);
    canvas.setBrushStyle(bsClear);
    canvas.setFontSize(fontSize);
}

bool hourAdmitted(TTypeBoardCharacterHour density, int n)
{
    switch (density) {
    case bchNone: return false;
    case bchNoon: return n == 12;
    case bchFour: return n % 3 == 0;
    case bchSix: return n % 2 == 0;
    case bchAll: return true;
    }
    return false;
}

bool minuteAdmitted(TTypeBoardCharacterMinute density, int n)
{
    switch (density) {
    case bcmNone: return false;
    case bcmFour: return n % 15 == 0;
    case bcmSix: return n % 10 == 0;
    case bcmTwelve: return n % 5 == 0;
    case bcmAll: return true;
    }
    return false;
}

// The directions of a ring's numerals, worked out once: number n, counted
// from `first`, in direction a = n pi / (count/2) + pi/2 + turn.
template <int Count>
std::array<Direction, Count> ringDirections(int first, Real turn)
{
    std::array<Direction, Count> t;
    for (int n = first; n < first + Count; ++n)
        t[std::size_t(n - first)] = Direction::of(Real(n) * Pi / (Count / 2) + Pi / 2 + turn);
    return t;
}

// One ring of numerals: numbers first .. first + count - 1, number n in its
// direction from ringDirections, its anchor at radius r. The box
// size S reaches above and below thirds of S from the anchor. A ring that is
// not laid out still sets its font size.
struct Ring
{
    quint8 fontSize;
    bool laidOut;
    int first;
    int count;
    Real r;
    quint8 s;
    int above;
    int below;
    // The colour of every numeral, set once before the first; or with
    // evenColor, of the odd numerals, set before each numeral.
    TColor color;
    std::optional<TColor> evenColor;
    bool (*drawn)(const Fields &f, int n);
    const Direction *directions; // of first .. first + count - 1
};

} // namespace

void paintNumerals(Canvas &canvas, const FaceGeometry &g, const Fields &f, TColor background)
{
    TRect numeralRect;
    QString numeralText;
    // The assist numerals turn half an hour on from the hour numerals.
    static const auto assistDirections = ringDirections<12>(1, Pi / 12);
    static const auto hourDirections = ringDirections<12>(1, 0);
    static const auto minuteDirections = ringDirections<60>(0, 0);
    const quint8 hourSize = f.BoardFontSizeHour;
    const quint8 minuteSize = f.BoardFontSizeMinute;
    const std::array rings{
        // Hour assist numerals: n stands mid-way between hour n and hour
        // n + 1, written in the colour of the neighbouring wedges so that it
        // stands out against its own: the odd ones, between the sectors, in
        // the sectors' colour; the even ones, inside a sector, in the
        // background colour. They only make sense over the sectors, so they
        // share the sectors' condition. Their place and box follow the hour
        // numerals' size; their own size sets the text alone, and a larger
        // text is cut off at the box.
        Ring{.fontSize = f.BoardFontSizeHourAssist,
             .laidOut = sectorsShown(f),
             .first = 1,
             .count = 12,
             .r = g.scaleRadius / 8 * 7 - Real(5 * hourSize) / 6,
             .s = hourSize,
             .above = 1,
             .below = 3,
             .color = f.BoardDividedColor,
             .evenColor = background,
             .drawn = [](const Fields &fields, int) { return fields.TypeBoardCharacterHourAssist == bchaShow; },
             .directions = assistDirections.data()},
        // Hour numerals just inside the ticks.
        Ring{.fontSize = hourSize,
             .laidOut = true,
             .first = 1,
             .count = 12,
             .r = g.scaleRadius - Real(5 * hourSize) / 6,
             .s = hourSize,
             .above = 2,
             .below = 2,
             .color = f.BoardFontColorHour,
             .evenColor = std::nullopt,
             .drawn = [](const Fields &fields, int n) { return hourAdmitted(fields.TypeBoardCharacterHour, n); },
             .directions = hourDirections.data()},
        // Minute numerals in the margin outside the rim.
        Ring{.fontSize = minuteSize,
             .laidOut = true,
             .first = 0,
             .count = 60,
             .r = Real(5 * minuteSize) / 6 + g.faceRadius,
             .s = minuteSize,
             .above = 2,
             .below = 2,
             .color = f.BoardFontColorMinute,
             .evenColor = std::nullopt,
             .drawn = [](const Fields &fields, int n) { return minuteAdmitted(fields.TypeBoardCharacterMinute, n); },
             .directions = minuteDirections.data()},
    };

    for (const Ring &ring : rings) {
        prepareRing(canvas, ring.fontSize);
        if (!ring.laidOut)
            continue;
        if (!ring.evenColor)
            canvas.setFontColor(ring.color);
        const Real top = Real(ring.above * ring.s) / 3;
        const Real bottom = Real(ring.below * ring.s) / 3;
        for (int n = ring.first; n < ring.first + ring.count; ++n) {
            if (ring.evenColor)
                canvas.setFontColor(n % 2 != 0 ? ring.color : *ring.evenColor);
            // The anchor is not rounded, each edge of the box is.
            const Direction &a = ring.directions[n - ring.first];
            numeralText = QString::number(n);
            const Real ax = g.cx - a.c * ring.r;
            const Real ay = g.cy - a.s * ring.r;
            numeralRect.Left = Round(ax - Real(23 * ring.s) / 24);
            numeralRect.Top = Round(ay - top);
            numeralRect.Right = Round(ax + Real(25 * ring.s) / 24);
            numeralRect.Bottom = Round(ay + bottom);
            if (ring.drawn(f, n))
                canvas.DrawText(numeralText, numeralRect);
        }
    }
}

} // namespace pv
