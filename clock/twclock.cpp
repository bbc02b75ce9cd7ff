// SPDX-License-Identifier: GPL-3.0-or-later
#include "twclock.h"

#include "layers.h"
#include "paintercanvas.h"
#include "rounding.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace pv {

namespace {

constexpr qint64 SecondsOnDial = 12 * 3600;

// x taken into 0..m-1.
qint64 wrapInto(qint64 x, qint64 m)
{
    const qint64 r = x % m;
    return r < 0 ? r + m : r;
}

// A width or font size derived from the diameter: rounded, then held to
// what a byte can take so that a huge window keeps huge numerals instead of
// wrapping to tiny ones.
quint8 derivedByte(Real value)
{
    return quint8(std::clamp(Round(value), 0, 255));
}

// A side from `pos` that the widget can hold: from 0 to its maximum, its
// last pixel (pos + side - 1) still an int.
int heldSide(int side, int pos, int maximum)
{
    const qint64 room = qint64(std::numeric_limits<int>::max()) - pos + 1;
    return int(std::clamp<qint64>(side, 0, std::min<qint64>(maximum, room)));
}

} // namespace

TWClock::TWClock(QWidget *parent)
    : QWidget(parent)
{
    // The field initialisers hold the starting values; only the size goes
    // through the widget, and no resize rule runs for it before the control
    // is on screen.
    const int side = 3 * f.BoardFontSizeMinute + f.Diameter;
    resize(side, side);
    m_face.left = width() / 2.0 - f.Diameter / 2.0;
    m_face.top = height() / 2.0 - f.Diameter / 2.0;
    // paintEvent fills the whole background itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    updateAccessibleText();
}

// ---- platform properties ---------------------------------------------------

TColor TWClock::Color() const
{
    if (m_parentColor && parentWidget()) {
        const QVariant inherited = parentWidget()->property("Color");
        if (inherited.canConvert<TColor>())
            return inherited.value<TColor>();
    }
    return m_color;
}

void TWClock::setColor(TColor c)
{
    if (c == Color())
        return;
    m_color = c;
    m_parentColor = false;
    update();
}

void TWClock::setParentColor(bool on)
{
    if (on == m_parentColor)
        return;
    if (!on)
        m_color = Color(); // keep what was shown
    m_parentColor = on;
    update();
}

bool TWClock::ShowHint() const
{
    if (m_showHint)
        return *m_showHint;
    if (parentWidget()) {
        const QVariant inherited = parentWidget()->property("ShowHint");
        if (inherited.metaType().id() == QMetaType::Bool)
            return inherited.toBool();
    }
    return false;
}

void TWClock::setShowHint(bool on)
{
    m_showHint = on;
}

void TWClock::setWidth(int w)
{
    resize(heldSide(w, x(), maximumWidth()), height());
}

void TWClock::setHeight(int h)
{
    resize(width(), heldSide(h, y(), maximumHeight()));
}

void TWClock::setAlign(TAlign a)
{
    if (a == m_align)
        return;
    m_align = a;
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    applyAlign();
}

void TWClock::applyAlign()
{
    const QWidget *p = parentWidget();
    if (!p || m_align == alNone)
        return;
    const QRect area = p->rect();
    const QRect g = geometry();
    switch (m_align) {
    case alNone: return;
    case alTop: setGeometry(0, 0, area.width(), g.height()); break;
    case alBottom: setGeometry(0, area.height() - g.height(), area.width(), g.height()); break;
    case alLeft: setGeometry(0, 0, g.width(), area.height()); break;
    case alRight: setGeometry(area.width() - g.width(), 0, g.width(), area.height()); break;
    case alClient: setGeometry(area); break;
    }
}

bool TWClock::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        applyAlign();
    return QWidget::eventFilter(watched, event);
}

bool TWClock::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        if (!ShowHint()) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::ParentChange:
        if (m_align != alNone && parentWidget())
            parentWidget()->installEventFilter(this);
        update();
        break;
    default: break;
    }
    return QWidget::event(event);
}

// ---- time setters ----------------------------------------------------------

void TWClock::storeHour(int &hour, int v)
{
    assign(hour, v % 12); // C++ remainder keeps the sign of v: -13 -> -1
}

void TWClock::storeMinute(int &hour, int &minute, int v)
{
    int m = v;
    int h = hour;
    if (f.TypeTypeOverUnder == ouNo) {
        if (m > 59)
            m = 0;
        if (h > 11)
            h = 0;
        if (m < 0)
            m = 0;
        if (h < 0)
            h = 0;
    }
    if (m == minute && h == hour)
        return;
    minute = m;
    hour = h;
    update();
    Change();
}

void TWClock::storeSecond(int &hour, int &minute, int &second, int v)
{
    int s = v;
    int m = minute;
    int h = hour;
    if (f.TypeTypeOverUnder == ouNo) {
        if (s > 59)
            s = 0;
        if (m > 59)
            m = 0;
        if (h > 11)
            h = 0;
        if (s < 0)
            s = 0;
        if (m < 0)
            m = 0;
        if (h < 0)
            h = 0;
    }
    if (s == second && m == minute && h == hour)
        return;
    second = s;
    minute = m;
    hour = h;
    update();
    Change();
}

void TWClock::setTime1Hour(int v)
{
    storeHour(f.Time1Hour, v);
}
void TWClock::setTime1Minute(int v)
{
    storeMinute(f.Time1Hour, f.Time1Minute, v);
}
void TWClock::setTime1Second(int v)
{
    storeSecond(f.Time1Hour, f.Time1Minute, f.Time1Second, v);
}
void TWClock::setTime2Hour(int v)
{
    storeHour(f.Time2Hour, v);
}
void TWClock::setTime2Minute(int v)
{
    storeMinute(f.Time2Hour, f.Time2Minute, v);
}
void TWClock::setTime2Second(int v)
{
    storeSecond(f.Time2Hour, f.Time2Minute, f.Time2Second, v);
}

qint64 TWClock::shownSeconds(int set) const
{
    const bool one = set == 1;
    const qint64 hour = one ? f.Time1Hour : f.Time2Hour;
    const qint64 minute = one ? f.Time1Minute : f.Time2Minute;
    const qint64 second = one ? f.Time1Second : f.Time2Second;
    return wrapInto(hour * 3600 + minute * 60 + second, SecondsOnDial);
}

void TWClock::showSeconds(int set, qint64 seconds)
{
    const qint64 t = wrapInto(seconds, SecondsOnDial);
    const int hour = int(t / 3600);
    const int minute = int(t / 60 % 60);
    const int second = int(t % 60);
    if (set == 1) {
        setTime1Hour(hour);
        setTime1Minute(minute);
        setTime1Second(second);
    } else {
        setTime2Hour(hour);
        setTime2Minute(minute);
        setTime2Second(second);
    }
}

void TWClock::turnHands(int set, qint64 seconds)
{
    showSeconds(set, shownSeconds(set) + seconds);
}

void TWClock::updateAccessibleText()
{
    // Most changes leave the time alone: the words are made again only when
    // the time or the showing of the second hand has changed.
    const std::array<int, 4> said{f.Time1Hour, f.Time1Minute, f.Time1Second, f.TypeShowHandSecond == shsShow};
    if (m_accessibleTime == said)
        return;
    m_accessibleTime = said;
    m_timeWords = timeWords(f.Time1Hour, f.Time1Minute, f.Time1Second, f.TypeShowHandSecond == shsShow);
    if (accessibleName() != m_timeWords.written)
        setAccessibleName(m_timeWords.written);
    if (accessibleDescription() != m_timeWords.reading)
        setAccessibleDescription(m_timeWords.reading);
}

void TWClock::Change()
{
    updateAccessibleText();
    Q_EMIT changed();
}

void TWClock::setFaceInset(int pixels)
{
    pixels = std::max(0, pixels);
    if (pixels == m_faceInset)
        return;
    m_faceInset = pixels;
    update();
    Change();
}

// ---- resize rule -----------------------------------------------------------

void TWClock::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Resize();
}

// Qt delivers resize events only once the control is on screen (a hidden
// control gets one pending event for the size it has when first shown), and
// squaring the control from in here re-enters at once with the same margin,
// so the nested run derives the same values and goes no deeper.
void TWClock::Resize()
{
    const int margin = 3 * f.BoardFontSizeMinute + 2 * m_faceInset;
    if (height() != f.Diameter) {
        f.Diameter = height() - margin;
        setWidth(height());
    } else {
        f.Diameter = width() - margin;
        setHeight(width());
    }
    // A side held short of the other at the edge of the widget's room sets
    // both.
    if (width() != height())
        setHeight(width());
    m_face.left = width() / 2.0 - f.Diameter / 2.0;
    m_face.top = height() / 2.0 - f.Diameter / 2.0;

    const Real s = Real(f.Diameter) / 160;
    f.WidthBorderLine = derivedByte(s);
    f.WidthScale1Minutes = derivedByte(s);
    f.WidthScale5Minutes = derivedByte(s * 2);
    f.WidthScaleNoon = derivedByte(s * 5);
    f.WidthHand1Hour = derivedByte(s * 8);
    f.WidthHand1Minute = derivedByte(s * 5);
    f.WidthHand1Second = derivedByte(s);
    f.WidthHand2Hour = quint8(std::min(f.WidthHand1Hour + 4, 255));
    f.WidthHand2Minute = quint8(std::min(f.WidthHand1Minute + 4, 255));
    f.WidthHand2Second = f.WidthHand1Second;
    f.BoardFontSizeHour = derivedByte(s * 13);
    f.BoardFontSizeHourAssist = derivedByte(s * 13 / 2);
    f.BoardFontSizeMinute = derivedByte(s * 4);
    m_fontSizesByHand = false;

    update();
    Change();
}

// ---- mouse -----------------------------------------------------------------

// The clock takes its own clicks, so that they do not reach the window
// behind it.
void TWClock::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void TWClock::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}

void TWClock::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

// ---- paint pass ------------------------------------------------------------

void TWClock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter);
}

void TWClock::paint(QPainter &painter)
{
    painter.fillRect(rect(), resolveColor(Color()));
    PainterCanvas canvas(painter, m_canvasState, font());
    Paint(canvas);
}

void TWClock::Paint(Canvas &canvas)
{
    computeFaceGeometry();
    if (f.Diameter <= 0)
        return; // no room for a dial: the background alone
    if (f.TypeShowBoard == sbShow)
        paintBoard(canvas, m_face, f);
    if (m_overBoard)
        m_overBoard(canvas, m_face);
    if (f.TypeShowBoard == sbShow)
        paintNumerals(canvas, m_face, f, Color(), NumeralRect, NumeralText);
    if (f.TypeHands2Show == h2sShow)
        paintHandSet2(canvas, m_face, f);
    paintHandSet1(canvas, m_face, f);
    paintCap(canvas, m_face, f);
}

void TWClock::setOverBoard(OverBoard draw)
{
    m_overBoard = std::move(draw);
    update();
}

// The one place the dial is measured: the diameter follows the width, the
// face square is centred in the control, and both radii are whole pixels.
FaceGeometry TWClock::faceGeometry() const
{
    const int d = width() - 3 * f.BoardFontSizeMinute - 2 * m_faceInset;
    FaceGeometry g;
    g.left = double(Real(width()) / 2 - Real(d) / 2);
    g.top = double(Real(height()) / 2 - Real(d) / 2);
    g.diameter = Real(d);
    g.scaleRadius = Round(Real(d) / 2 * 95 / 100);
    g.faceRadius = Round(Real(d) / 2);
    g.cx = g.left + g.faceRadius;
    g.cy = g.top + g.faceRadius;
    return g;
}

void TWClock::computeFaceGeometry()
{
    f.Diameter = width() - 3 * f.BoardFontSizeMinute - 2 * m_faceInset;
    m_face = faceGeometry();
}

} // namespace pv
