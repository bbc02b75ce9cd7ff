// SPDX-License-Identifier: GPL-3.0-or-later
// The two-layer pass: the static layers blitted from the kept picture and
// the live layers drawn over it give the pixels, and leave the pen, brush
// and font, of a whole pass; the picture lasts while only the time
// changes, and every other published property drops it.
#include "layers.h"
#include "propertytext.h"
#include "testsupport.h"
#include "textcache.h"
#include "windowlook.h"

#include <QBackingStore>
#include <QMetaEnum>

using namespace pv;

namespace {

// A whole pass as the recording canvas gets it, through QPainter: the
// background, then every layer, onto an image of the face's size.
QImage wholePass(const Face &source, CanvasState &state)
{
    Face face = source;
    QImage image = clockImage(face.model.size());
    QPainter painter(&image);
    const TColor background = face.model.Color();
    painter.fillRect(image.rect(), resolveColor(background));
    const FaceGeometry g = face.model.measure(face.model.size(), face.inset);
    PainterCanvas canvas(painter, state, face.font);
    paintFace(canvas, face.model.fields(), g, background, face.overBoard);
    return image;
}

QImage wholePass(const Face &source)
{
    CanvasState state = source.state;
    state.textCache.reset();
    return wholePass(source, state);
}

// The state a pass hands on, apart from the drawing resources.
QString stateText(const CanvasState &s)
{
    return QStringLiteral("pen %1 %2 %3 brush %4 %5 font %6 %7 at %8,%9")
        .arg(s.penColor.value, 0, 16)
        .arg(s.penWidth)
        .arg(int(s.penStyle))
        .arg(int(s.brushStyle))
        .arg(s.brushColor.value, 0, 16)
        .arg(s.fontSize)
        .arg(s.fontColor.value, 0, 16)
        .arg(s.penPos.x())
        .arg(s.penPos.y());
}

void setProperties(FaceModel &model, const QStringList &sets)
{
    for (const QString &set : sets) {
        const qsizetype eq = set.indexOf(QLatin1Char('='));
        const auto property = findProperty(set.left(eq));
        QVERIFY2(property, qPrintable(set));
        QString error;
        const auto value = parsePropertyValue(*property, set.mid(eq + 1), &error);
        QVERIFY2(value, qPrintable(error));
        QVERIFY(property->writeOnGadget(&model, *value));
    }
}

bool isTimeProperty(const QByteArray &name)
{
    return name.startsWith("Time1") || name.startsWith("Time2");
}

// A value of `property` other than `value`.
QVariant otherValue(const QMetaProperty &property, const QVariant &value)
{
    if (property.isEnumType()) {
        const QMetaEnum e = property.enumerator();
        const int v = value.toInt();
        for (int i = 0; i < e.keyCount(); ++i) {
            if (e.value(i) == v) {
                QVariant next(e.value((i + 1) % e.keyCount()));
                next.convert(property.metaType());
                return next;
            }
        }
        return {};
    }
    if (property.metaType() == QMetaType::fromType<TColor>()) {
        const TColor c = value.value<TColor>();
        return QVariant::fromValue(c == clRed ? clBlue : clRed);
    }
    if (property.metaType() == QMetaType::fromType<bool>())
        return !value.toBool();
    if (property.metaType() == QMetaType::fromType<quint8>())
        return QVariant::fromValue(quint8(value.toUInt() + 7));
    const QByteArray name = property.name();
    if (name == "Width" || name == "Height")
        return value.toInt() + 10;
    return value.toInt() + 1;
}

// A pass, then one after a turn of hand set 2: the second makes the
// picture of the static layers.
QImage movedAndShown(TWClock &clock)
{
    pv::test::render(clock);
    clock.turnHands(HandSet::Two, 1);
    return pv::test::render(clock);
}

} // namespace

class TestLayers : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    // Over a table of looks and sizes, a clock whose hands move from pass
    // to pass: each two-layer pass onto the same image, after the passes
    // before it, gives the pixels and the state a whole pass gives from the
    // same state; the picture of the static layers, made in the second
    // pass (the first at a size draws everything, and so does every pass
    // until the hands move), serves every later one. Made ahead, after the
    // first pass and before the hands move (as a window does when it has
    // stayed a moment), the picture gives the same pixels.
    void twoLayersAreTheWholePass_data()
    {
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("band");
        QTest::addColumn<bool>("ahead");
        const QStringList everything{
            QStringLiteral("TypeBoardCharacterHour=bchAll"),   QStringLiteral("TypeBoardCharacterHourAssist=bchaShow"),
            QStringLiteral("TypeBoardCharacterMinute=bcmAll"), QStringLiteral("TypeBoardScale=bsAll"),
            QStringLiteral("TypeDividedColor=dcYes"),          QStringLiteral("TypeHands2Show=h2sShow")};
        const QStringList sharp{QStringLiteral("TypeHandsShape=hsSharp"),
                                QStringLiteral("TypeHands1BrushStyle=bsDiagCross"),
                                QStringLiteral("TypeHands2BrushStyle=bsClear"), QStringLiteral("LineWidthHands1=4"),
                                QStringLiteral("TypeHands2Show=h2sShow")};
        const QStringList bare{QStringLiteral("TypeShowBoard=sbHide"), QStringLiteral("TypeShowHandSecond=shsHide")};
        const QStringList thin{QStringLiteral("TypeBoardScale=bsNone"), QStringLiteral("TypeShowHandHour=shhHide"),
                               QStringLiteral("BoardColor=clBtnFace"), QStringLiteral("Color=0x00123456")};
        for (const bool ahead : {false, true}) {
            const char *when = ahead ? ", made ahead" : "";
            for (int side : {60, 211, 536, 1001, 2160}) {
                QTest::addRow("start-up look, %d px%s", side, when) << QStringList() << side << false << ahead;
                QTest::addRow("everything shown, %d px%s", side, when) << everything << side << false << ahead;
            }
            for (int side : {97, 536}) {
                QTest::addRow("sharp hatched hands, %d px%s", side, when) << sharp << side << false << ahead;
                QTest::addRow("no board, no seconds, %d px%s", side, when) << bare << side << false << ahead;
                QTest::addRow("no ticks, no hour hand, %d px%s", side, when) << thin << side << false << ahead;
                QTest::addRow("a band over the board, %d px%s", side, when) << everything << side << true << ahead;
            }
            QTest::addRow("too small for a dial%s", when) << QStringList() << 12 << false << ahead;
        }
    }

    void twoLayersAreTheWholePass()
    {
        QFETCH(QStringList, sets);
        QFETCH(int, side);
        QFETCH(bool, band);
        QFETCH(bool, ahead);

        Face face = windowFace();
        setProperties(face.model, sets);
        face.setHeightAsOnScreen(side);
        if (band) {
            // Drawn with what the board leaves, and left as found.
            face.overBoard = [](Canvas &canvas, const FaceGeometry &g) {
                const int c = int(g.cx);
                const int r = int(g.faceRadius);
                const std::array points{QPoint(c, c), QPoint(c + r, c - r / 3), QPoint(c + r / 2, c + r)};
                canvas.Polygon(points);
            };
        }
        QImage image = clockImage(face.model.size());
        const StaticLayer *kept = nullptr;
        const QList<DialTime> times{{10, 8, 0}, {10, 9, 0}, {3, 0, 0}, {-4, 61, -2}, {11, 59, 59}, {0, 0, 30}};
        for (qsizetype i = 0; i < times.size(); ++i) {
            face.model.setTime(HandSet::One, times[i]);
            face.model.setTime(HandSet::Two, times[times.size() - 1 - i]);
            CanvasState state = face.state;
            state.textCache.reset();
            const QImage whole = wholePass(face, state);
            {
                QPainter painter(&image);
                face.paint(painter);
            }
            QCOMPARE(image, whole);
            QCOMPARE(stateText(face.state), stateText(state));
            // The first pass draws everything; the second makes the picture,
            // unless it was made ahead.
            if (i == 0 && ahead) {
                const bool made = face.makeStaticPicture(face.model.Color());
                kept = face.model.staticLayer().get();
                QCOMPARE(made, kept != nullptr);
                QVERIFY(!face.makeStaticPicture(face.model.Color())); // one is kept already
            }
            if (i == 1 && !ahead)
                kept = face.model.staticLayer().get();
            if (i >= 1)
                QCOMPARE(face.model.staticLayer().get(), kept);
        }
        const bool dial = face.model.geometry(face.model.size(), 0).diameter > 0;
        QCOMPARE(kept != nullptr && !kept->image.isNull(), dial);
    }

    // Passes that find the hands where the first at a size drew them, as a
    // window being resized or a picture drawn once, draw everything and
    // make no picture.
    void unmovedHandsMakeNoPicture()
    {
        Face face = windowFace();
        face.setHeightAsOnScreen(400);
        QImage image = clockImage(face.model.size());
        for (int i = 0; i < 3; ++i) {
            QPainter painter(&image);
            face.paint(painter);
        }
        QVERIFY(face.model.staticLayer());
        QVERIFY(face.model.staticLayer()->image.isNull());
        QCOMPARE(image, wholePass(face));
        face.setHeightAsOnScreen(401);
        {
            QPainter painter(&image);
            face.paint(painter);
        }
        QVERIFY(!face.model.staticLayer() || face.model.staticLayer()->image.isNull());
    }

    // A clock on screen draws the picture of its static layers once it has
    // stayed a moment at a size, before the hands move; while it is resized
    // frame by frame it draws none, and what it draws is for its size.
    void aClockAtRestMakesThePictureAhead()
    {
        TWClock clock;
        clock.resize(300, 300);
        clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clock));
        QTRY_VERIFY(clock.staticLayer() && !clock.staticLayer()->image.isNull());
        QCOMPARE(clock.staticLayer()->size, clock.size());

        for (int side = 301; side <= 310; ++side) {
            clock.resize(side, side);
            clock.repaint();
            QVERIFY(clock.staticLayer());
            QVERIFY(clock.staticLayer()->image.isNull());
            QTest::qWait(TWClock::StaticPictureDelayMs / 4);
        }
        QTRY_VERIFY(!clock.staticLayer()->image.isNull());
        QCOMPARE(clock.staticLayer()->size, clock.size());
        const QImage shown = movedAndShown(clock);
        Face face = clock.snapshot();
        QCOMPARE(shown, wholePass(face));
    }

    // A picture drawn on another thread ahead of a window's first paint:
    // the first paint takes it (no picture would be kept before the clock
    // has rested) and shows what a whole pass draws, at the time the hands
    // have then. Changed in between, in the look or the typeface, it is
    // not taken, and the first paint draws everything.
    void aPictureDrawnAheadOfTheFirstPaint_data()
    {
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<QStringList>("between");
        QTest::addColumn<bool>("newFont");
        QTest::addColumn<bool>("taken");
        const QStringList everything{
            QStringLiteral("TypeBoardCharacterMinute=bcmAll"), QStringLiteral("TypeBoardCharacterHourAssist=bchaShow"),
            QStringLiteral("TypeDividedColor=dcYes"), QStringLiteral("TypeHands2Show=h2sShow")};
        QTest::newRow("start-up look") << QStringList() << QStringList() << false << true;
        QTest::newRow("everything shown") << everything << QStringList() << false << true;
        QTest::newRow("hands moved in between")
            << everything << QStringList{QStringLiteral("Time1Hour=3"), QStringLiteral("Time2Minute=59")} << false
            << true;
        QTest::newRow("look changed in between")
            << everything << QStringList{QStringLiteral("BoardColor=clYellow")} << false << false;
        QTest::newRow("typeface changed in between") << everything << QStringList() << true << false;
    }

    void aPictureDrawnAheadOfTheFirstPaint()
    {
        QFETCH(QStringList, sets);
        QFETCH(QStringList, between);
        QFETCH(bool, newFont);
        QFETCH(bool, taken);

        TWClock clock;
        clock.setFont(windowFont());
        clock.edit([&](FaceModel &m) { setProperties(m, sets); });
        clock.resize(420, 420);
        clock.applyResizeRule();
        clock.drawAheadOfFirstPaint(); // hidden: nothing
        clock.show();
        clock.drawAheadOfFirstPaint();
        clock.edit([&](FaceModel &m) { setProperties(m, between); });
        if (newFont) {
            QFont font = windowFont();
            font.setItalic(true);
            clock.setFont(font);
        }
        QVERIFY(QTest::qWaitForWindowExposed(&clock));
        QTRY_VERIFY(clock.staticLayer());
        QCOMPARE(!clock.staticLayer()->image.isNull(), taken);

        QPaintDevice *store = clock.backingStore()->paintDevice();
        QVERIFY(store && store->devType() == QInternal::Image);
        const QImage shown = static_cast<QImage *>(store)->copy(clock.rect()).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, wholePass(clock.snapshot()).convertToFormat(QImage::Format_RGB32));
    }

    // A face drawn elsewhere than a raster image gets the whole pass and
    // keeps no picture: the recording canvas, a transformed painter.
    void otherSurfacesGetTheWholePass()
    {
        Face face = windowFace();
        face.setHeightAsOnScreen(300);
        CanvasState state;
        TraceCanvas trace(state);
        face.paint(trace);
        QVERIFY(!face.model.staticLayer());
        QVERIFY(!trace.lines().isEmpty());

        QImage image = clockImage(QSize(600, 600));
        QPainter painter(&image);
        painter.scale(2, 2);
        face.paint(painter);
        QVERIFY(!face.model.staticLayer());
    }

    // Pictures whose pages are mapped in at once: 32-bit formats only (rows of
    // four bytes a pixel), written in place, never copied on the first write.
    void pictureMemory_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<bool>("made");
        QTest::newRow("premultiplied") << QSize(37, 5) << QImage::Format_ARGB32_Premultiplied << true;
        QTest::newRow("opaque") << QSize(536, 536) << QImage::Format_RGB32 << true;
        QTest::newRow("16 bits") << QSize(37, 5) << QImage::Format_RGB16 << false;
        QTest::newRow("8 bits") << QSize(37, 5) << QImage::Format_Grayscale8 << false;
        QTest::newRow("empty") << QSize(0, 5) << QImage::Format_RGB32 << false;
        QTest::newRow("too wide") << QSize((1 << 14) + 1, 1) << QImage::Format_RGB32 << false;
    }

    void pictureMemory()
    {
        QFETCH(QSize, size);
        QFETCH(QImage::Format, format);
        QFETCH(bool, made);
        QImage image = pictureImage(size, format);
        QCOMPARE(!image.isNull(), made);
        if (!made)
            return;
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), format);
        QCOMPARE(image.bytesPerLine(), qsizetype(size.width()) * 4);
        const uchar *pages = image.constBits();
        {
            QPainter painter(&image);
            painter.fillRect(image.rect(), QColor(10, 20, 30));
        }
        QCOMPARE(image.constBits(), pages);
        QCOMPARE(image.pixel(size.width() - 1, size.height() - 1), qRgb(10, 20, 30));
    }

    // Every published property: a change of a time keeps the picture of
    // the static layers; a change of any other drops it in its setter, and
    // the next pass gives the whole pass's pixels.
    void settersDropThePicture_data()
    {
        QTest::addColumn<QByteArray>("name");
        for (const QMetaProperty &property : publishedProperties())
            QTest::newRow(property.name()) << QByteArray(property.name());
    }

    void settersDropThePicture()
    {
        QFETCH(QByteArray, name);
        TWClock clock;
        clock.resize(300, 300);
        clock.applyResizeRule();
        clock.setTypeHands2Show(h2sShow);
        movedAndShown(clock);
        const StaticLayer *kept = clock.staticLayer();
        QVERIFY(kept);
        QVERIFY(!kept->image.isNull());
        QCOMPARE(kept->size, clock.size());

        const int index = clock.metaObject()->indexOfProperty(name.constData());
        QVERIFY(index >= 0);
        const QMetaProperty property = clock.metaObject()->property(index);
        const QVariant before = clock.property(name.constData());
        const QVariant after = otherValue(property, before);
        QVERIFY(after.isValid());
        QVERIFY(clock.setProperty(name.constData(), after));
        QVERIFY2(clock.property(name.constData()) != before, "the value did not change");

        if (isTimeProperty(name))
            QCOMPARE(clock.staticLayer(), kept);
        else if (name == "Width" || name == "Height")
            QVERIFY(clock.size() != kept->size); // a pass at the new size draws anew
        else
            QVERIFY(!clock.staticLayer());

        const QImage shown = movedAndShown(clock);
        QVERIFY(clock.staticLayer());
        QVERIFY(!clock.staticLayer()->image.isNull());
        QCOMPARE(clock.staticLayer()->size, clock.size());
        Face face = clock.snapshot();
        QCOMPARE(shown, wholePass(face));
    }

    // What else changes the static layers drops the picture too: the
    // typeface, the inset, the palette of system colours, a host's band.
    void otherLookChangesDropThePicture()
    {
        TWClock clock;
        clock.resize(300, 300);
        clock.applyResizeRule();
        const auto drawn = [&] {
            pv::test::render(clock);
            return clock.staticLayer() != nullptr;
        };
        QVERIFY(drawn());
        QFont font = clock.font();
        font.setItalic(!font.italic());
        clock.setFont(font);
        QVERIFY(!clock.staticLayer());
        QVERIFY(drawn());
        clock.setFaceInset(5);
        QVERIFY(!clock.staticLayer());
        QVERIFY(drawn());
        QPalette palette = clock.palette();
        palette.setColor(QPalette::Button, Qt::darkGreen);
        clock.setPalette(palette);
        QVERIFY(!clock.staticLayer());
        QVERIFY(drawn());
        clock.setOverBoard([](Canvas &, const FaceGeometry &) {});
        QVERIFY(!clock.staticLayer());
        QVERIFY(drawn());
    }

    // A change of the time alone asks for a repaint of the old and the new
    // hands, not of the whole clock; every pixel that differs between the
    // two pictures lies inside it.
    void timeChangeRepaintsTheHands_data()
    {
        QTest::addColumn<int>("hand2");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<double>("most"); // of the clock's area
        QTest::newRow("hand set 1, one minute") << 0 << 60 << 0.25;
        QTest::newRow("hand set 1, five hours") << 0 << 5 * 3600 << 0.5;
        QTest::newRow("hand set 2, one second") << 1 << 1 << 0.25;
        QTest::newRow("hand set 2, back seven minutes") << 1 << -7 * 60 << 0.5;
    }

    void timeChangeRepaintsTheHands()
    {
        QFETCH(int, hand2);
        QFETCH(int, seconds);
        QFETCH(double, most);
        TWClock clock;
        clock.resize(536, 536);
        clock.applyResizeRule();
        clock.setTypeHands2Show(h2sShow);
        clock.setTime(HandSet::Two, {4, 40, 0});
        clock.setTime(HandSet::One, {10, 8, 0});
        const QImage before = pv::test::render(clock);
        const auto oldShapes = clock.snapshot().liveShapes(clock.size());
        const HandSet set = hand2 ? HandSet::Two : HandSet::One;
        clock.turnHands(set, seconds);
        const QImage after = pv::test::render(clock);
        const auto newShapes = clock.snapshot().liveShapes(clock.size());
        QVERIFY(oldShapes && newShapes);
        const QRegion repainted = Face::changedRect(oldShapes, newShapes, clock.size());
        qint64 area = 0;
        for (const QRect &r : repainted)
            area += qint64(r.width()) * r.height();
        QVERIFY(area > 0);
        QVERIFY2(area < most * clock.width() * clock.height(), qPrintable(QString::number(area)));
        int differing = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y)) {
                    ++differing;
                    QVERIFY2(repainted.contains(QPoint(x, y)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                }
        QVERIFY(differing > 0);
    }
};

PARVOLEN_TEST_MAIN(TestLayers)
#include "tst_layers.moc"
