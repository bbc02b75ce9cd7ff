// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surfaces: the pen/brush rules shared by both, the pixels the
// QPainter surface puts down, and the recording surface's line format.
#include "testsupport.h"

using namespace pv;

Q_DECLARE_METATYPE(pv::TRect)

namespace {

constexpr QRgb White = 0xFFFFFFFF;

QImage blankImage(int w = 120, int h = 120, QColor fill = Qt::white)
{
    QImage image = clockImage(QSize(w, h));
    image.fill(fill);
    return image;
}

// The smallest rectangle holding every pixel that is not `background`.
QRect inkBounds(const QImage &image, QRgb background = White)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

template <typename Draw>
QImage draw(Draw &&drawing, CanvasState state = {}, QImage image = blankImage())
{
    QPainter painter(&image);
    PainterCanvas canvas(painter, state, QApplication::font());
    drawing(canvas);
    painter.end();
    return image;
}

} // namespace

class TestCanvas : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void brushRules()
    {
        CanvasState state;
        TraceCanvas canvas(state);
        QCOMPARE(canvas.brushStyle(), bsSolid);
        QCOMPARE(canvas.brushColor(), clWhite);
        canvas.setBrushColor(clRed);
        canvas.setBrushStyle(bsClear);
        QCOMPARE(canvas.brushColor(), clWhite); // a clear brush forgets its colour
        canvas.setBrushColor(clBlue);
        QCOMPARE(canvas.brushStyle(), bsSolid); // and a colour makes it solid again
        canvas.setBrushStyle(bsCross);
        canvas.setBrushColor(clGreen);
        QCOMPARE(canvas.brushStyle(), bsCross); // hatches keep their style
        canvas.setPenWidth(255);
        QCOMPARE(canvas.penWidth(), 255);
        canvas.setPenWidth(0);
        QCOMPARE(canvas.penWidth(), 0);
    }

    void traceFormat()
    {
        CanvasState state;
        TraceCanvas canvas(state);
        canvas.setPenColor(clBtnFace);
        canvas.setPenWidth(3);
        canvas.setBrushStyle(bsClear);
        canvas.Ellipse(1, 2, 3, 4);
        canvas.setBrushColor(clRed);
        canvas.setBrushStyle(bsDiagCross);
        canvas.Pie(-1, 2, 3, 4, 5, 6, 7, 8);
        const QPoint pts[] = {{1, 2}, {3, -4}, {5, 6}};
        canvas.Polygon(pts);
        canvas.MoveTo(10, 11);
        canvas.LineTo(12, 13);
        canvas.setFontSize(12);
        canvas.setFontColor(clWindow);
        canvas.DrawText(QStringLiteral("59"), TRect{1, 2, 3, 4});
        const QStringList expected = {
            QStringLiteral("Ellipse 1 2 3 4 pen=0x8000000F,3 brush=bsClear,0x00FFFFFF"),
            QStringLiteral("Pie -1 2 3 4 5 6 7 8 pen=0x8000000F,3 brush=bsDiagCross,0x000000FF"),
            QStringLiteral("Polygon 1 2 3 -4 5 6 pen=0x8000000F,3 brush=bsDiagCross,0x000000FF"),
            QStringLiteral("MoveTo 10 11"),
            QStringLiteral("LineTo 12 13 pen=0x8000000F,3"),
            QStringLiteral("DrawText \"59\" 1 2 3 4 font=12,0x80000005"),
        };
        QCOMPARE(canvas.lines(), expected);
    }

    void thinLinePixels_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<QPoint>>("pixels");
        QTest::newRow("leftwards, end left out")
            << QPoint(5, 1) << QPoint(1, 1) << QList<QPoint>{{5, 1}, {4, 1}, {3, 1}, {2, 1}};
        QTest::newRow("equal axes step along y")
            << QPoint(0, 0) << QPoint(3, 3) << QList<QPoint>{{0, 0}, {1, 1}, {2, 2}};
        // y = i/2: halves go up
        QTest::newRow("halves go up") << QPoint(0, 0) << QPoint(4, 2) << QList<QPoint>{{0, 0}, {1, 0}, {2, 1}, {3, 1}};
        // x = i/2 downwards: halves go left
        QTest::newRow("halves go left") << QPoint(0, 0) << QPoint(2, 4)
                                        << QList<QPoint>{{0, 0}, {0, 1}, {1, 2}, {1, 3}};
        QTest::newRow("a point draws nothing") << QPoint(7, 7) << QPoint(7, 7) << QList<QPoint>{};
    }

    void thinLinePixels()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QList<QPoint>, pixels);
        QCOMPARE(PainterCanvas::thinLinePixels(from, to), pixels);
    }

    void thinLineLeavesOutEndPixel()
    {
        const QImage image = draw([](Canvas &c) {
            c.MoveTo(100, 10);
            c.LineTo(10, 10);
        });
        QCOMPARE(inkBounds(image), QRect(QPoint(11, 10), QPoint(100, 10)));
    }

    void widePenIsCentredWithRoundEnds()
    {
        CanvasState state;
        state.penWidth = 5;
        const QImage image = draw(
            [](Canvas &c) {
                c.MoveTo(20, 50);
                c.LineTo(80, 50);
            },
            state);
        // Centred on row 50, two pixels to either side, and the round ends
        // reach past both end points.
        const QRect ink = inkBounds(image);
        QCOMPARE(ink.top(), 48);
        QCOMPARE(ink.bottom(), 52);
        QVERIFY(ink.left() < 20 && ink.left() >= 17);
        QVERIFY(ink.right() > 80 && ink.right() <= 83);
        QCOMPARE(image.pixel(17, 48), White); // rounded, not square, corners
    }

    void ellipseBoxLeavesOutRightColumnAndBottomRow_data()
    {
        QTest::addColumn<int>("penWidth");
        QTest::newRow("thin") << 1;
        QTest::newRow("pen 0") << 0;
    }

    void ellipseBoxLeavesOutRightColumnAndBottomRow()
    {
        QFETCH(int, penWidth);
        CanvasState state;
        state.penWidth = penWidth;
        state.brushColor = clRed;
        const QImage image = draw([](Canvas &c) { c.Ellipse(10, 20, 31, 51); }, state);
        QCOMPARE(inkBounds(image), QRect(QPoint(10, 20), QPoint(30, 50)));
        QCOMPARE(image.pixel(20, 35), qRgb(255, 0, 0)); // filled with the brush
        QCOMPARE(image.pixel(10, 35), qRgb(0, 0, 0)); // outlined with the pen
    }

    void pieRunsCounterClockwiseFromStartToEnd()
    {
        CanvasState state;
        state.brushColor = clBlue;
        // Start ray to the right, end ray straight up: the upper-right quarter.
        const QImage image = draw([](Canvas &c) { c.Pie(10, 10, 111, 111, 110, 60, 60, 0); }, state);
        const QRgb blue = qRgb(0, 0, 255);
        QCOMPARE(image.pixel(80, 40), blue);
        QCOMPARE(image.pixel(40, 40), White);
        QCOMPARE(image.pixel(40, 80), White);
        QCOMPARE(image.pixel(80, 80), White);
        // The same rays the other way round: the other three quarters.
        const QImage rest = draw([](Canvas &c) { c.Pie(10, 10, 111, 111, 60, 0, 110, 60); }, state);
        QCOMPARE(rest.pixel(80, 40), White);
        QCOMPARE(rest.pixel(40, 40), blue);
        QCOMPARE(rest.pixel(40, 80), blue);
        QCOMPARE(rest.pixel(80, 80), blue);
    }

    void polygonIsClosedAndFillsAlternate()
    {
        CanvasState state;
        state.penColor = clRed;
        state.brushColor = clRed;
        const QPoint square[] = {{20, 20}, {100, 20}, {100, 100}, {20, 100}};
        QImage image = draw([&](Canvas &c) { c.Polygon(square); }, state);
        // The outline is drawn on the closing edges too, so ink covers 20..100.
        QCOMPARE(inkBounds(image), QRect(QPoint(20, 20), QPoint(100, 100)));

        // A pentagram: its middle is inside twice, so alternate fill leaves it.
        const QPoint star[] = {{60, 10}, {90, 100}, {15, 45}, {105, 45}, {30, 100}};
        image = draw([&](Canvas &c) { c.Polygon(star); }, state);
        QCOMPARE(image.pixel(60, 60), White);
        QCOMPARE(image.pixel(60, 25), qRgb(255, 0, 0));
    }

    // A pixel whose top-left corner lies on a right or bottom edge stays out
    // of the fill. At these acute corners the corner pixel is the vertex
    // itself, and a pen of width 3 leaves it uncovered, so the fill's rule is
    // what shows there: background, where a fill sampled exactly on the edge
    // would put the brush colour.
    void polygonFillLeavesOutCornersOnRightEdges_data()
    {
        QTest::addColumn<QList<QPoint>>("triangle");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("pixels"); // rows 0.. of the column: . background, R pen, B brush
        QTest::newRow("corner at (7, 7)")
            << QList<QPoint>{{9, 3}, {7, 7}, {3, 8}} << 7 << QStringLiteral("...RRRR.R...");
        QTest::newRow("corner at (6, 9)")
            << QList<QPoint>{{7, 3}, {6, 9}, {3, 10}} << 6 << QStringLiteral("..RRRRRRR.R.");
    }

    void polygonFillLeavesOutCornersOnRightEdges()
    {
        QFETCH(QList<QPoint>, triangle);
        QFETCH(int, column);
        QFETCH(QString, pixels);
        CanvasState state;
        state.penColor = clRed;
        state.penWidth = 3;
        state.brushColor = clBlue;
        const QImage image = draw([&](Canvas &c) { c.Polygon(triangle); }, state, blankImage(14, 14));
        QString seen;
        for (int y = 0; y < pixels.size(); ++y) {
            const QRgb px = image.pixel(column, y);
            seen += px == White         ? QLatin1Char('.')
                : px == qRgb(255, 0, 0) ? QLatin1Char('R')
                : px == qRgb(0, 0, 255) ? QLatin1Char('B')
                                        : QLatin1Char('?');
        }
        QCOMPARE(seen, pixels);
    }

    void hatchGapsAreTransparent()
    {
        CanvasState state;
        state.penColor = clBlue;
        state.brushStyle = bsHorizontal;
        state.brushColor = clBlue;
        const QPoint square[] = {{16, 16}, {48, 16}, {48, 48}, {16, 48}};
        const QImage image = draw([&](Canvas &c) { c.Polygon(square); }, state, blankImage(64, 64, Qt::red));
        for (int y = 17; y < 47; ++y) {
            const QRgb expected = (y % 8 == 3) ? qRgb(0, 0, 255) : qRgb(255, 0, 0);
            QCOMPARE(image.pixel(30, y), expected);
        }
    }

    void systemColoursResolveWhenDrawn()
    {
        CanvasState state;
        state.brushColor = clBtnFace;
        state.penColor = clBtnFace;
        const QColor old = QApplication::palette().color(QPalette::Button);
        QPalette pal = QApplication::palette();
        pal.setColor(QPalette::Button, QColor(10, 20, 30));
        QApplication::setPalette(pal);
        const QImage image = draw([](Canvas &c) { c.Ellipse(10, 10, 50, 50); }, state);
        pal.setColor(QPalette::Button, old);
        QApplication::setPalette(pal);
        QCOMPARE(image.pixel(30, 30), qRgb(10, 20, 30));
    }

    void textIsCentredAndClippedToItsBox()
    {
        CanvasState state;
        state.brushStyle = bsClear;
        state.fontSize = 36;
        state.fontColor = clBlack;
        const TRect box{30, 30, 90, 45};
        const QImage image = draw([&](Canvas &c) { c.DrawText(QStringLiteral("88"), box); }, state);
        const QRect ink = inkBounds(image);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(
            QRect(30, 30, 60, 15).contains(ink),
            qPrintable(
                QStringLiteral("ink at %1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
        QCOMPARE(ink.bottom(), 44); // 48-pixel digits are cut at the box's bottom
        // Horizontally centred: equal margins to within a pixel of rounding.
        QVERIFY(qAbs((ink.left() - 30) - (89 - ink.right())) <= 2);
    }

    void textOfSizeZeroOrEmptyBoxDrawsNothing_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<TRect>("box");
        QTest::newRow("size 0") << 0 << TRect{10, 10, 80, 80};
        QTest::newRow("empty box") << 20 << TRect{40, 40, 40, 80};
        QTest::newRow("reversed box") << 20 << TRect{80, 80, 10, 10};
    }

    void textOfSizeZeroOrEmptyBoxDrawsNothing()
    {
        QFETCH(int, size);
        QFETCH(TRect, box);
        CanvasState state;
        state.fontSize = size;
        state.fontColor = clBlack;
        const QImage image = draw([&](Canvas &c) { c.DrawText(QStringLiteral("12"), box); }, state);
        QVERIFY(inkBounds(image).isEmpty());
    }

    void solidBrushGivesTextAnOpaqueBackground()
    {
        CanvasState state;
        state.brushStyle = bsSolid;
        state.brushColor = clYellow;
        state.fontSize = 12;
        state.fontColor = clBlack;
        const QImage image = draw([](Canvas &c) { c.DrawText(QStringLiteral("1"), TRect{0, 0, 60, 40}); }, state);
        QCOMPARE(image.pixel(30, 0), qRgb(255, 255, 0)); // above the digit, inside its cell
        state.brushStyle = bsClear;
        const QImage clear = draw([](Canvas &c) { c.DrawText(QStringLiteral("1"), TRect{0, 0, 60, 40}); }, state);
        QCOMPARE(clear.pixel(30, 0), White);
    }
};

PARVOLEN_TEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
