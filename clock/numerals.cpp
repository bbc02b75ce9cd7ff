// The three numeral rings of the dial: hour assist numerals, hour numerals
// and minute numerals, drawn in that order so a later ring lies on top.
//
// Each numeral is laid out into NumeralRect and NumeralText from the dial
// geometry and a font size alone; no text is measured. The box is 2 S wide
// with its centre S/24 right of the anchor, and reaches t above and b below
// the anchor; the text line starts at the box's top and is cut off at its
// edges.
#include "twclock.h"

#include <cmath>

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

// Where a ring's numerals sit: radius r, box size s, and the box's reach t
// above and b below the anchor.
struct Ring
{
    Real r;
    quint8 s;
    Real t;
    Real b;
};

} // namespace

void TWClock::paintNumerals(Canvas &canvas)
{
    const Real cx = Real(m_faceLeft) + Real(m_faceRadius);
    const Real cy = Real(m_faceTop) + Real(m_faceRadius);

    // Number n in direction a (theta + pi/2): the anchor is not rounded, each
    // edge of the box is.
    const auto layOut = [&](int n, Real a, const Ring &ring) {
        NumeralText = QString::number(n);
        const Real ax = cx - std::cos(a) * ring.r;
        const Real ay = cy - std::sin(a) * ring.r;
        NumeralRect.Left = Round(ax - Real(23 * ring.s) / 24);
        NumeralRect.Top = Round(ay - ring.t);
        NumeralRect.Right = Round(ax + Real(25 * ring.s) / 24);
        NumeralRect.Bottom = Round(ay + ring.b);
    };

    // Hour assist numerals: n stands mid-way between hour n and hour n + 1,
    // written in the colour of the neighbouring wedges so that it stands out
    // against its own: the odd ones, between the sectors, in the sectors'
    // colour; the even ones, inside a sector, in the background colour. They
    // only make sense over the sectors, so they share the sectors' condition.
    // Their place and box follow the hour numerals' size; their own size sets
    // the text alone, and a larger text is cut off at the box.
    prepareRing(canvas, f.BoardFontSizeHourAssist);
    if (sectorsShown()) {
        const quint8 s = f.BoardFontSizeHour;
        const Ring assist{Real(m_scaleRadius) / 8 * 7 - Real(5 * s) / 6, s, Real(s) / 3, Real(3 * s) / 3};
        for (int n = 1; n <= 12; ++n) {
            canvas.setFontColor(n % 2 != 0 ? f.BoardDividedColor : Color());
            layOut(n, Real(n) * Pi / 6 + Pi / 2 + Pi / 12, assist);
            if (f.TypeBoardCharacterHourAssist == bchaShow)
                canvas.DrawText(NumeralText, NumeralRect);
        }
    }

    // Hour numerals just inside the ticks.
    prepareRing(canvas, f.BoardFontSizeHour);
    canvas.setFontColor(f.BoardFontColorHour);
    {
        const quint8 s = f.BoardFontSizeHour;
        const Ring hour{Real(m_scaleRadius) - Real(5 * s) / 6, s, Real(2 * s) / 3, Real(2 * s) / 3};
        for (int n = 1; n <= 12; ++n) {
            layOut(n, Real(n) * Pi / 6 + Pi / 2, hour);
            if (hourAdmitted(f.TypeBoardCharacterHour, n))
                canvas.DrawText(NumeralText, NumeralRect);
        }
    }

    // Minute numerals in the margin outside the rim.
    prepareRing(canvas, f.BoardFontSizeMinute);
    canvas.setFontColor(f.BoardFontColorMinute);
    {
        const quint8 s = f.BoardFontSizeMinute;
        const Ring minute{Real(5 * s) / 6 + Real(m_faceRadius), s, Real(2 * s) / 3, Real(2 * s) / 3};
        for (int n = 0; n <= 59; ++n) {
            layOut(n, Real(n) * Pi / 30 + Pi / 2, minute);
            if (minuteAdmitted(f.TypeBoardCharacterMinute, n))
                canvas.DrawText(NumeralText, NumeralRect);
        }
    }
}

} // namespace pv
