// SPDX-License-Identifier: GPL-3.0-or-later
#include "facemodel.h"

#include "rounding.h"

#include <algorithm>

namespace pv {

namespace {

// A width or font size derived from the diameter: rounded, then held to
// what a byte can take so that a huge window keeps huge numerals instead of
// wrapping to tiny ones.
quint8 derivedByte(Real value)
{
    return quint8(std::clamp(Round(value), 0, 255));
}

int heldSide(int side)
{
    return std::clamp(side, 0, MaxFaceSide);
}

// The minutes or seconds of a time and every larger unit of it held to the
// dial while over- and underflow are refused: anything out of range
// becomes 0.
void holdToDial(int &v, int limit)
{
    if (v > limit || v < 0)
        v = 0;
}

} // namespace

FaceModel::FaceModel()
{
    // Room for the minute numerals round the starting diameter.
    const int side = 3 * f.BoardFontSizeMinute + f.Diameter;
    m_size = QSize(side, side);
}

bool FaceModel::setColor(TColor c)
{
    if (c == Color())
        return false;
    m_color = c;
    m_parentColor = false;
    dropStaticLayer();
    return true;
}

bool FaceModel::setParentColor(bool on)
{
    if (on == m_parentColor)
        return false;
    if (!on)
        m_color = Color(); // keep what was shown
    m_parentColor = on;
    dropStaticLayer();
    return true;
}

bool FaceModel::setWidth(int w)
{
    const QSize size(heldSide(w), m_size.height());
    return assign(m_size, size);
}

bool FaceModel::setHeight(int h)
{
    const QSize size(m_size.width(), heldSide(h));
    return assign(m_size, size);
}

// ---- time ------------------------------------------------------------------

bool FaceModel::setHour(HandSet set, int v)
{
    return assignTime(f.hands(set).time.hour, v % 12); // C++ remainder keeps the sign of v: -13 -> -1
}

bool FaceModel::setMinute(HandSet set, int v)
{
    DialTime t = f.hands(set).time;
    t.minute = v;
    if (f.TypeTypeOverUnder == ouNo) {
        holdToDial(t.minute, 59);
        holdToDial(t.hour, 11);
    }
    return assignTime(f.hands(set).time, t);
}

bool FaceModel::setSecond(HandSet set, int v)
{
    DialTime t = f.hands(set).time;
    t.second = v;
    if (f.TypeTypeOverUnder == ouNo) {
        holdToDial(t.second, 59);
        holdToDial(t.minute, 59);
        holdToDial(t.hour, 11);
    }
    return assignTime(f.hands(set).time, t);
}

bool FaceModel::setTime(HandSet set, DialTime t)
{
    const bool hour = setHour(set, t.hour);
    const bool minute = setMinute(set, t.minute);
    const bool second = setSecond(set, t.second);
    return hour || minute || second;
}

// ---- resize rule and geometry ------------------------------------------------

void FaceModel::resizeTo(int side, int inset)
{
    dropStaticLayer();
    f.Diameter = side - (3 * f.BoardFontSizeMinute + 2 * inset);
    const Real s = Real(f.Diameter) / 160;
    f.WidthBorderLine = derivedByte(s);
    f.WidthScale1Minutes = derivedByte(s);
    f.WidthScale5Minutes = derivedByte(s * 2);
    f.WidthScaleNoon = derivedByte(s * 5);
    f.hands1.widthHour = derivedByte(s * 8);
    f.hands1.widthMinute = derivedByte(s * 5);
    f.hands1.widthSecond = derivedByte(s);
    f.hands2.widthHour = quint8(std::min(f.hands1.widthHour + 4, 255));
    f.hands2.widthMinute = quint8(std::min(f.hands1.widthMinute + 4, 255));
    f.hands2.widthSecond = f.hands1.widthSecond;
    f.BoardFontSizeHour = derivedByte(s * 13);
    f.BoardFontSizeHourAssist = derivedByte(s * 13 / 2);
    f.BoardFontSizeMinute = derivedByte(s * 4);
    m_fontSizesByHand = false;
}

void FaceModel::resizeOnScreen(int inset)
{
    const int side = m_size.height() != f.Diameter ? m_size.height() : m_size.width();
    resizeTo(side, inset);
    m_size = QSize(side, side);
}

bool FaceModel::sameLook(const FaceModel &other) const
{
    FaceModel timed = other;
    timed.f.hands1.time = f.hands1.time;
    timed.f.hands2.time = f.hands2.time;
    return timed == *this;
}

FaceGeometry FaceModel::geometry(QSize size, int inset) const
{
    const int d = size.width() - 3 * f.BoardFontSizeMinute - 2 * inset;
    FaceGeometry g;
    g.left = double(Real(size.width()) / 2 - Real(d) / 2);
    g.top = double(Real(size.height()) / 2 - Real(d) / 2);
    g.diameter = Real(d);
    g.scaleRadius = Round(Real(d) / 2 * 95 / 100);
    g.faceRadius = Round(Real(d) / 2);
    g.cx = g.left + g.faceRadius;
    g.cy = g.top + g.faceRadius;
    return g;
}

FaceGeometry FaceModel::measure(QSize size, int inset)
{
    assign(f.Diameter, size.width() - 3 * f.BoardFontSizeMinute - 2 * inset);
    return geometry(size, inset);
}

} // namespace pv
