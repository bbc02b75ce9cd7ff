// SPDX-License-Identifier: GPL-3.0-or-later
#include "twclock.h"

#include "paintercanvas.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace pv {

namespace {

// A side from `pos` that the widget can hold: from 0 to its maximum, its
// last pixel (pos + side - 1) still an int.
int heldSide(int side, int pos, int maximum)
{
    const qint64 room = qint64(std::numeric_limits<int>::max()) - pos + 1;
    return int(std::clamp<qint64>(side, 0, std::min<qint64>(maximum, room)));
}

// The pixels of an opaque window's backing store: Qt's X11 one takes the
// visual's 32-bit format with alpha (the same data, blended faster), the
// others (offscreen among them) the 32-bit format without. Where that is
// wrong, the first pass notes the device anew and a picture drawn for it
// is not used.
QImage::Format opaqueBackingStoreFormat()
{
    return QGuiApplication::platformName() == u"xcb" ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

} // namespace

TWClock::TWClock(QWidget *parent)
    : QWidget(parent)
{
    // The model holds the starting values and size; no resize rule runs
    // for it before the control is on screen.
    resize(m_face.model.size());
    m_face.font = font();
    m_lastGeometry.left = width() / 2.0 - Diameter() / 2.0;
    m_lastGeometry.top = height() / 2.0 - Diameter() / 2.0;
    // paintEvent fills the whole background itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    updateAccessibleText();
}

Face TWClock::snapshot() const
{
    Face face = m_face;
    face.model.setWidth(width());
    face.model.setHeight(height());
    face.model.setHostColor(Color());
    return face;
}

void TWClock::setModel(const FaceModel &m)
{
    // The size is the widget's; the host's colour is read where it is shown.
    m_face.model.setWidth(width());
    m_face.model.setHeight(height());
    FaceModel next = m;
    next.setWidth(width());
    next.setHeight(height());
    next.setHostColor(std::nullopt);
    if (next == m_face.model)
        return;
    // A change of the times alone repaints where the hands were and are.
    const bool timeOnly = next.sameLook(m_face.model);
    const auto before = timeOnly ? m_face.liveShapes(size()) : std::nullopt;
    m_face.model = next;
    if (timeOnly)
        update(Face::changedRect(before, m_face.liveShapes(size()), size()));
    else
        update();
    notifyChanged();
}

// ---- platform properties ---------------------------------------------------

TColor TWClock::Color() const
{
    const QWidget *parent = parentWidget();
    if (m_face.model.ParentColor() && parent && parent->palette().isBrushSet(QPalette::Active, QPalette::Window))
        return toTColor(parent->palette().color(QPalette::Window));
    return m_face.model.Color();
}

void TWClock::setColor(TColor c)
{
    if (c == Color())
        return;
    m_face.model.setParentColor(false);
    m_face.model.setColor(c);
    update();
}

void TWClock::setParentColor(bool on)
{
    if (on == ParentColor())
        return;
    if (!on)
        m_face.model.setColor(Color()); // keep what was shown
    m_face.model.setParentColor(on);
    update();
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
    if (!m_face.model.setAlign(a))
        return;
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    applyAlign();
}

void TWClock::applyAlign()
{
    const QWidget *p = parentWidget();
    if (!p || Align() == alNone)
        return;
    const QRect area = p->rect();
    const QRect g = geometry();
    switch (Align()) {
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
        if (Align() != alNone && parentWidget())
            parentWidget()->installEventFilter(this);
        update();
        break;
    case QEvent::PaletteChange:
        // System colours of the look may have changed with the palette.
        m_face.model.dropStaticLayer();
        update();
        break;
    case QEvent::FontChange:
        // The numerals' typeface; taken here, not in every pass.
        m_face.font = font();
        m_face.model.dropStaticLayer();
        update();
        break;
    default: break;
    }
    return QWidget::event(event);
}

// ---- change notices --------------------------------------------------------

void TWClock::updateAccessibleText()
{
    // Most changes leave the time alone: the words are made again only when
    // the time or the showing of the second hand has changed.
    const DialTime t = time(HandSet::One);
    const bool seconds = TypeShowHandSecond() == shsShow;
    const std::array<int, 4> said{t.hour, t.minute, t.second, seconds};
    if (m_accessibleTime == said)
        return;
    m_accessibleTime = said;
    m_timeWords = timeWords(t, seconds);
    if (accessibleName() != m_timeWords.written)
        setAccessibleName(m_timeWords.written);
    if (accessibleDescription() != m_timeWords.reading)
        setAccessibleDescription(m_timeWords.reading);
}

void TWClock::notifyChanged()
{
    updateAccessibleText();
    Q_EMIT changed();
}

void TWClock::setFaceInset(int pixels)
{
    pixels = std::max(0, pixels);
    if (pixels == m_face.inset)
        return;
    m_face.inset = pixels;
    m_face.model.dropStaticLayer();
    update();
    notifyChanged();
}

// ---- resize rule -----------------------------------------------------------

void TWClock::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyResizeRule();
}

// The control squares itself first (the side is the height unless only the
// width changed, the height still being the diameter); the resize events
// that squaring sends on screen come back in here and are taken as part of
// this run. Then the model's rule derives the diameter, line widths and
// font sizes from the side.
void TWClock::applyResizeRule()
{
    if (m_inResizeRule)
        return;
    m_inResizeRule = true;
    if (height() != Diameter())
        setWidth(height());
    else
        setHeight(width());
    // A side held short of the other at the edge of the widget's room sets
    // both.
    if (width() != height())
        setHeight(width());
    m_inResizeRule = false;

    m_face.model.setWidth(width());
    m_face.model.setHeight(height());
    m_face.model.resizeTo(height(), m_face.inset);
    m_lastGeometry.left = width() / 2.0 - Diameter() / 2.0;
    m_lastGeometry.top = height() / 2.0 - Diameter() / 2.0;
    update();
    notifyChanged();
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

void TWClock::drawAheadOfFirstPaint()
{
    if (!isVisible() || m_ahead || staticLayer() || m_face.drawsOverBoard() || size().isEmpty())
        return;
    Face copy = snapshot();
    copy.state.textCache.reset(); // fonts and pictures of text of the thread's own
    const RasterTarget target{size(), devicePixelRatio(), opaqueBackingStoreFormat(), logicalDpiX(), logicalDpiY()};
    m_ahead = DrawnAhead{{}, copy.model, m_face.state};
    m_ahead->picture = std::async(std::launch::async, [copy = std::move(copy), target, background = Color()] {
        // Drawn, and let go of with its fonts, on that thread.
        Face face = copy;
        return face.staticPictureFor(target, background);
    });
}

void TWClock::takeDrawnAhead()
{
    std::shared_ptr<const StaticLayer> layer = m_ahead->picture.get();
    // The pass itself checks the size, device, background, inset, typeface
    // and band against what the picture was drawn for.
    const bool same = m_face.state == m_ahead->state && snapshot().model.sameLook(m_ahead->model);
    m_ahead.reset();
    if (layer && same && !staticLayer())
        m_face.model.keepStaticLayer(std::move(layer));
}

void TWClock::paintEvent(QPaintEvent *)
{
    if (m_ahead)
        takeDrawnAhead();
    QPainter painter(this);
    paint(painter);
    painter.end();
    // A first pass at a size and look draws everything and keeps no
    // picture; once the clock has stayed so a moment, the picture is drawn
    // while nothing else happens.
    const StaticLayer *layer = staticLayer();
    if (!layer || !layer->image.isNull())
        return;
    if (!m_staticPictureTimer) {
        m_staticPictureTimer = new QTimer(this);
        m_staticPictureTimer->setSingleShot(true);
        m_staticPictureTimer->setInterval(StaticPictureDelayMs);
        connect(m_staticPictureTimer, &QTimer::timeout, this, [this] {
            const StaticLayer *noted = staticLayer();
            if (isVisible() && noted && noted->image.isNull() && noted->size == size())
                m_face.makeStaticPicture(Color());
        });
    }
    m_staticPictureTimer->start();
}

void TWClock::paint(QPainter &painter)
{
    m_lastGeometry = m_face.paint(painter, size(), Color());
}

void TWClock::paint(Canvas &canvas)
{
    m_lastGeometry = m_face.paint(canvas, size(), Color());
}

void TWClock::setOverBoard(OverBoard draw)
{
    m_face.overBoard = std::move(draw);
    m_face.model.dropStaticLayer();
    update();
}

} // namespace pv
