// SPDX-License-Identifier: GPL-3.0-or-later
#include "numberlineview.h"

#include "elapsedband.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace pv {

namespace {

// Room left and right of the line's ends, and between neighbouring labels.
constexpr int SideMargin = 12;
constexpr int LabelGap = 10;
// Half heights of the marks across the line.
constexpr int EndTick = 16;
constexpr int HourTick = 12;
constexpr int MinorTick = 6;
constexpr int BracketDrop = 10;
constexpr int PartDrop = 8;

// The band's colours, so the line reads as the picture on the face: the
// span in the long hand's colour, 正午 and 午前0時 in the short hand's.
const QColor LineColor(0x40, 0x40, 0x40);
const QColor SpanColor = resolveColor(ElapsedLook{}.minuteEdge).darker(130);
const QColor NoonColor = resolveColor(ElapsedLook{}.hourEdge).darker(120);
const QColor SpanFill = resolveColor(ElapsedLook{}.minuteFill);
const QColor PartColor(0x30, 0x30, 0x30);

QString startCaption()
{
    return QStringLiteral("はじめ");
}
QString endCaption()
{
    return QStringLiteral("おわり");
}

} // namespace

NumberLineView::NumberLineView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NumberLine"));
    // Clicks on it are the window's.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    updateAccessibleText();
}

void NumberLineView::setInterval(const Interval &interval, bool withSeconds)
{
    m_interval = interval;
    m_layout = numberLine(interval, withSeconds);
    if (withSeconds != m_withSeconds) {
        const int before = heightForWidth(width());
        m_withSeconds = withSeconds;
        if (heightForWidth(width()) != before) {
            updateGeometry();
            Q_EMIT heightChanged();
        }
    }
    updateAccessibleText();
    update();
}

void NumberLineView::setKeyedSet(HandSet set)
{
    if (set == m_keyedSet)
        return;
    m_keyedSet = set;
    update();
}

// Written: 「はじめ 午前8時50分、9時まで 10分、9時から 20分、おわり 午前9時20分、
// あわせて 30分」; the reading the same in kana, for a screen reader. 正午
// and 午前0時 are said where the line passes them, and the parts the line
// splits into, as the line reads from left to right: they are what the
// drawing marks for a child to count across.
void NumberLineView::updateAccessibleText()
{
    QString written = startCaption() + QLatin1Char(' ') + m_layout.start.written;
    QString reading = startCaption() + QLatin1Char(' ') + m_layout.start.reading;
    for (const NumberLineMark &mark : m_layout.hours) {
        if (mark.kind == NumberLineMark::Hour)
            continue;
        written += QStringLiteral("、") + mark.label.written;
        reading += QStringLiteral("、") + mark.label.reading;
    }
    for (const NumberLinePart &part : m_layout.parts) {
        written += QStringLiteral("、%1 %2").arg(part.range.written, part.amount.written);
        reading += QStringLiteral("、%1 %2").arg(part.range.reading, part.amount.reading);
    }
    const TimeWords end = endWords(m_layout);
    const QString total = m_layout.parts.isEmpty() ? QString() : QStringLiteral("あわせて ");
    written += QStringLiteral("、%1 %2、%3%4").arg(endCaption(), end.written, total, m_layout.span.written);
    reading += QStringLiteral("、%1 %2、%3%4").arg(endCaption(), end.reading, total, m_layout.span.reading);
    if (accessibleName() != written)
        setAccessibleName(written);
    if (accessibleDescription() != reading)
        setAccessibleDescription(reading);
}

int NumberLineView::spanPixelSizeAt(int width) const
{
    return std::max(width / 16, MinimumSpanPixelSize);
}

int NumberLineView::labelPixelSizeAt(int width) const
{
    return std::max(width / 22, MinimumLabelPixelSize);
}

int NumberLineView::spanPixelSize() const
{
    return spanPixelSizeAt(width());
}

int NumberLineView::labelPixelSize() const
{
    return labelPixelSizeAt(width());
}

QFont NumberLineView::spanFont(int width) const
{
    QFont f = font();
    f.setPixelSize(spanPixelSizeAt(width));
    f.setBold(true);
    return f;
}

QFont NumberLineView::labelFont(int width) const
{
    QFont f = font();
    f.setPixelSize(labelPixelSizeAt(width));
    return f;
}

NumberLineView::Rows NumberLineView::rows(int width) const
{
    const int spanHeight = QFontMetrics(spanFont(width)).height();
    const int labelHeight = QFontMetrics(labelFont(width)).height();
    Rows r;
    r.span = 2;
    r.bracket = r.span + spanHeight + 2;
    r.parts = r.bracket + BracketDrop + 2;
    r.partBracket = r.parts + labelHeight + 1;
    r.line = r.partBracket + PartDrop + EndTick;
    r.hours = r.line + EndTick + 2;
    r.ends = r.hours + labelHeight;
    r.endsStacked = endsStacked(width);
    r.height = r.ends + (r.endsStacked ? 2 : 1) * labelHeight + 4;
    return r;
}

QString NumberLineView::startText() const
{
    return startCaption() + QLatin1Char(' ') + m_layout.start.written;
}

QString NumberLineView::endText() const
{
    return endCaption() + QLatin1Char(' ') + endWords(m_layout).written;
}

// The ends share their row only as far as there is room for the longest
// times; on a narrower line the end goes on a row of its own. The height
// then stays as it is while the hands move.
bool NumberLineView::endsStacked(int width) const
{
    const QFontMetrics metrics(labelFont(width));
    const QString longest = m_withSeconds ? QStringLiteral("おわり つぎの日 午前10時58分58秒")
                                          : QStringLiteral("おわり つぎの日 午前10時58分");
    const int room = width - SideMargin; // from half a margin in on either side
    return 2 * metrics.horizontalAdvance(longest) + LabelGap > room;
}

int NumberLineView::heightForWidth(int width) const
{
    return rows(width).height;
}

QSize NumberLineView::sizeHint() const
{
    return {400, heightForWidth(400)};
}

QSize NumberLineView::minimumSizeHint() const
{
    return {200, heightForWidth(200)};
}

int NumberLineView::startX() const
{
    return SideMargin;
}

int NumberLineView::endX() const
{
    return std::max(startX() + 1, width() - 1 - SideMargin);
}

int NumberLineView::xAt(double position) const
{
    return startX() + qRound(position * (endX() - startX()));
}

QList<NumberLineView::Label> NumberLineView::labels() const
{
    const Rows r = rows(width());
    const QFontMetrics spanMetrics(spanFont(width()));
    const QFontMetrics labelMetrics(labelFont(width()));
    const int labelHeight = labelMetrics.height();
    QList<Label> out;

    const int spanWidth = spanMetrics.horizontalAdvance(m_layout.span.written);
    const int spanLeft = std::max(0, (startX() + endX() - spanWidth) / 2);
    out << Label{Label::Span, m_layout.span.written, QRect(spanLeft, r.span, spanWidth, spanMetrics.height())};

    // The ends take the row under the hours, each flush with its end of the
    // line.
    const QString start = startText();
    const QString end = endText();
    const int startWidth = labelMetrics.horizontalAdvance(start);
    const int endWidth = labelMetrics.horizontalAdvance(end);
    const QRect startBox(startX() - SideMargin / 2, r.ends, startWidth, labelHeight);
    const QRect endBox(endX() + SideMargin / 2 + 1 - endWidth, r.ends + (r.endsStacked ? labelHeight : 0), endWidth,
                       labelHeight);
    out << Label{Label::Start, start, startBox} << Label{Label::End, end, endBox};

    // 正午 and 午前0時 before the plain hours, each where it does not run
    // into one already placed or off the widget.
    QList<QRect> taken;
    QList<Label> hours;
    auto place = [&](const NumberLineMark &mark) {
        const int w = labelMetrics.horizontalAdvance(mark.label.written);
        const QRect box(xAt(mark.position) - w / 2, r.hours, w, labelHeight);
        if (box.left() < 0 || box.right() >= width())
            return;
        for (const QRect &other : taken)
            if (box.adjusted(-LabelGap, 0, LabelGap, 0).intersects(other))
                return;
        taken << box;
        const Label::Kind kind = mark.kind == NumberLineMark::Noon ? Label::Noon
            : mark.kind == NumberLineMark::Midnight                ? Label::Midnight
                                                                   : Label::Hour;
        hours << Label{kind, mark.label.written, box};
    };
    for (const NumberLineMark &mark : m_layout.hours)
        if (mark.kind != NumberLineMark::Hour)
            place(mark);
    for (const NumberLineMark &mark : m_layout.hours)
        if (mark.kind == NumberLineMark::Hour)
            place(mark);
    std::sort(hours.begin(), hours.end(), [](const Label &a, const Label &b) { return a.box.left() < b.box.left(); });
    out << hours;

    // The parts' amounts, each over the middle of its part, in the row of
    // their own; one that would run into the one before is left out.
    int lastRight = -LabelGap;
    for (const NumberLinePart &part : m_layout.parts) {
        const int w = labelMetrics.horizontalAdvance(part.amount.written);
        const int middle = (xAt(part.from) + xAt(part.to)) / 2;
        const int left = std::clamp(middle - w / 2, 0, std::max(0, width() - w));
        const QRect box(left, r.parts, w, labelHeight);
        if (box.left() < lastRight + LabelGap || box.right() >= width())
            continue;
        lastRight = box.right();
        out << Label{Label::Part, part.amount.written, box};
    }
    return out;
}

void NumberLineView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Rows r = rows(width());
    const int x0 = startX();
    const int x1 = endX();

    // A bracket over a to b at height y, its ends `drop` pixels down.
    const auto bracket = [&p](int a, int b, int y, int drop) {
        QPainterPath path;
        path.moveTo(a, y + drop);
        path.lineTo(a, y);
        path.lineTo(b, y);
        path.lineTo(b, y + drop);
        p.drawPath(path);
    };
    // The span: a light band under a bracket from end to end; none for 0分.
    if (m_interval.seconds() > 0) {
        p.fillRect(QRect(x0, r.line - HourTick, x1 - x0 + 1, 2 * HourTick), SpanFill);
        p.setPen(QPen(SpanColor, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        bracket(x0, x1, r.bracket, BracketDrop);
    }
    // The parts, each under a bracket of its own just over the line.
    p.setPen(QPen(PartColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const NumberLinePart &part : m_layout.parts) {
        const int a = xAt(part.from) + 3;
        bracket(a, std::max(a, xAt(part.to) - 3), r.partBracket, PartDrop);
    }

    // The line, its ten-minute marks, its hours and its ends.
    p.setPen(QPen(LineColor, 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(x0, r.line, x1, r.line);
    p.setPen(QPen(LineColor, 1.5));
    for (const double at : m_layout.minorTicks)
        p.drawLine(xAt(at), r.line - MinorTick, xAt(at), r.line + MinorTick);
    for (const NumberLineMark &mark : m_layout.hours) {
        const bool plain = mark.kind == NumberLineMark::Hour;
        p.setPen(QPen(plain ? LineColor : NoonColor, plain ? 3 : 5, Qt::SolidLine, Qt::FlatCap));
        const int tick = plain ? HourTick : EndTick;
        p.drawLine(xAt(mark.position), r.line - tick, xAt(mark.position), r.line + tick);
    }
    p.setPen(QPen(LineColor, 3, Qt::SolidLine, Qt::FlatCap));
    for (const int x : {x0, x1})
        p.drawLine(x, r.line - EndTick, x, r.line + EndTick);

    for (const Label &label : labels()) {
        QFont f = label.kind == Label::Span ? spanFont(width()) : labelFont(width());
        QColor colour = LineColor;
        switch (label.kind) {
        case Label::Span: colour = SpanColor; break;
        case Label::Noon:
        case Label::Midnight: colour = NoonColor; break;
        case Label::Start: f.setUnderline(m_keyedSet == HandSet::Two); break;
        case Label::End: f.setUnderline(m_keyedSet == HandSet::One); break;
        case Label::Part: colour = PartColor; break;
        case Label::Hour: break;
        }
        p.setFont(f);
        p.setPen(colour);
        p.drawText(label.box, Qt::AlignCenter | Qt::TextDontClip, label.text);
    }
}

void NumberLineView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        Q_EMIT heightChanged();
    }
}

} // namespace pv
