// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing surface that draws nothing and records every call, one line per
// call, for tests and for `parvolen-render --trace`:
//   Ellipse X1 Y1 X2 Y2 pen=C,W brush=S,C
//   Pie X1 Y1 X2 Y2 X3 Y3 X4 Y4 pen=C,W brush=S,C
//   Polygon X0 Y0 X1 Y1 ... pen=C,W brush=S,C
//   MoveTo X Y
//   LineTo X Y pen=C,W
//   DrawText "TEXT" L T R B font=SIZE,C
// C is a colour as 0x and eight upper-case hexadecimal digits, S a brush
// style identifier.
#pragma once

#include "canvas.h"

#include <QStringList>

namespace pv {

class TraceCanvas final : public Canvas
{
public:
    using Canvas::Canvas;

    const QStringList &lines() const { return m_lines; }

protected:
    void drawEllipse(int x1, int y1, int x2, int y2) override;
    void drawPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void drawPolygon(std::span<const QPoint> points) override;
    void movedTo(QPoint to) override;
    void drawLine(QPoint from, QPoint to) override;
    void drawText(const QString &text, const TRect &box) override;

private:
    QString pen() const;
    QString brush() const;

    QStringList m_lines;
};

} // namespace pv
