#include "peerclock.h"

#include <QPainter>
#include <QPoint>

void paintPeerClock(QPainter &painter, QSize size, QTime time)
{
    // Hands in a 200-unit square around the centre, pointing at twelve.
    static constexpr QPoint hourHand[] = {{6, 8}, {-6, 8}, {-4, -50}, {0, -56}, {4, -50}};
    static constexpr QPoint minuteHand[] = {{4, 10}, {-4, 10}, {-3, -76}, {0, -82}, {3, -76}};
    static constexpr QPoint secondHand[] = {{1, 16}, {-1, 16}, {-1, -88}, {1, -88}};
    const QColor hourColor(40, 40, 160);
    const QColor minuteColor(20, 120, 200, 220);
    const QColor secondColor(220, 40, 40);

    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    const qreal side = qMin(size.width(), size.height());
    painter.scale(side / 200.0, side / 200.0);

    painter.setPen(QPen(hourColor, 3));
    for (int i = 0; i < 12; ++i) {
        painter.drawLine(QPointF(0, -88), QPointF(0, -96));
        painter.rotate(30.0);
    }
    painter.setPen(QPen(minuteColor, 1));
    for (int j = 0; j < 60; ++j) {
        painter.drawLine(QPointF(0, -92), QPointF(0, -96));
        painter.rotate(6.0);
    }

    painter.setPen(Qt::NoPen);
    const auto hand = [&](const QColor &color, qreal degrees, const QPoint *points, int count) {
        painter.save();
        painter.setBrush(color);
        painter.rotate(degrees);
        painter.drawConvexPolygon(points, count);
        painter.restore();
    };
    hand(hourColor, 30.0 * (time.hour() + time.minute() / 60.0), hourHand, 5);
    hand(minuteColor, 6.0 * (time.minute() + time.second() / 60.0), minuteHand, 5);
    hand(secondColor, 6.0 * time.second(), secondHand, 4);
    painter.setBrush(secondColor);
    painter.drawEllipse(QPointF(0, 0), 3, 3);
}
