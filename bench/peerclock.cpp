// SPDX-License-Identifier: GPL-3.0-or-later
#include "peerclock.h"

#include <QPainter>
#include <QPoint>

// Leaves the painter translated, scaled and antialiased on return, so each pass needs a new
// painter or a save and restore around it.
void paintPeerClock(QPainter &painter, QSize size, QTime time)
{
    // A 200-unit square around the centre; hands point at twelve.
    static constexpr QPoint hourHand[] = {{5, 14}, {-5, 14}, {-4, -70}, {4, -70}};
    static constexpr QPoint minuteHand[] = {{4, 14}, {-4, 14}, {-3, -88}, {3, -88}};
    static constexpr QPoint secondHand[] = {{1, 14}, {-1, 14}, {-1, -88}, {1, -88}};
    const QColor hourColor(30, 30, 30);
    const QColor minuteColor(60, 60, 60);
    const QColor secondColor(200, 40, 40);

    // Filled before the translate and scale, while units are still pixels, so the background
    // covers a size that isn't square too.
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    const qreal side = qMin(size.width(), size.height());
    painter.scale(side / 200.0, side / 200.0);

    const auto hand = [&](const QColor &color, qreal degrees, const QPoint(&points)[4]) {
        painter.save();
        painter.setBrush(color);
        painter.rotate(degrees);
        painter.drawConvexPolygon(points, 4);
        painter.restore();
    };

    // Twelve hour marks, filled bars.
    painter.setPen(Qt::NoPen);
    painter.setBrush(hourColor);
    // Twelve turns of 30 degrees make a full circle, so the hands drawn next still start from
    // twelve.
    for (int i = 0; i < 12; ++i) {
        painter.drawRect(73, -3, 16, 6);
        painter.rotate(30.0);
    }
    // At 10:08:36 the hour hand turns 30 * (10 + 8/60) = 304 degrees, the minute hand 6 * 8.6 =
    // 51.6.
    hand(hourColor, 30.0 * (time.hour() + time.minute() / 60.0), hourHand);
    hand(minuteColor, 6.0 * (time.minute() + time.second() / 60.0), minuteHand);

    // Sixty minute lines, one unit wide.
    painter.setPen(QPen(minuteColor, 1));
    for (int j = 0; j < 60; ++j) {
        painter.drawLine(92, 0, 96, 0);
        painter.rotate(6.0);
    }

    // Without this the second hand and hub would be outlined with the minute lines' pen.
    painter.setPen(Qt::NoPen);
    hand(secondColor, 6.0 * time.second(), secondHand);
    painter.setBrush(secondColor);
    painter.drawEllipse(QPointF(0, 0), 3, 3);
}
