// SPDX-License-Identifier: GPL-3.0-or-later
// The face model on its own, without a widget: its setters say whether they
// changed anything, the whole time of a hand set goes through the rules in
// one step, the resize rule and the geometry are functions of a side, and a
// face drawn from a model is the same pass wherever it is drawn.
#include "face.h"
#include "facemodel.h"
#include "propertytext.h"
#include "testcore.h"
#include "tracecanvas.h"

#include <QMetaProperty>

using namespace pv;

namespace {

// The widths and font sizes the resize rule derives, in the rule's order.
QList<int> derivedValues(const FaceModel &m)
{
    return {m.WidthBorderLine(),    m.WidthScale1Minutes(), m.WidthScale5Minutes(), m.WidthScaleNoon(),
            m.WidthHand1Hour(),     m.WidthHand1Minute(),   m.WidthHand1Second(),   m.WidthHand2Hour(),
            m.WidthHand2Minute(),   m.WidthHand2Second(),   m.BoardFontSizeHour(),  m.BoardFontSizeHourAssist(),
            m.BoardFontSizeMinute()};
}

QStringList trace(Face &face)
{
    CanvasState state;
    TraceCanvas canvas(state);
    face.paint(canvas);
    return canvas.lines();
}

} // namespace

class TestFaceModel : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    // Every published property, written through the model's meta-object:
    // the value it holds changes nothing, another value changes the model,
    // and the model reads back what its rules stored.
    void settersSayWhatChanged()
    {
        for (const QMetaProperty &p : publishedProperties()) {
            FaceModel model;
            const FaceModel before = model;
            QVERIFY2(p.writeOnGadget(&model, p.readOnGadget(&model)), p.name());
            QVERIFY2(model == before, p.name());
        }
        FaceModel model;
        QVERIFY(model.setHand2MinuteColor(clRed));
        QVERIFY(!model.setHand2MinuteColor(clRed));
        QCOMPARE(model.fields().hands2.minuteColor, clRed);
        QCOMPARE(model.fields().hands1.minuteColor, clBlack); // the other set keeps its own
        QVERIFY(model.setWidthHand2Hour(44));
        QCOMPARE(model.fields().hands(HandSet::Two).widthHour, 44);
    }

    void wholeTime_data()
    {
        QTest::addColumn<bool>("overUnder");
        QTest::addColumn<QList<int>>("given");
        QTest::addColumn<QList<int>>("stored");
        QTest::newRow("in range") << false << QList<int>{3, 40, 15} << QList<int>{3, 40, 15};
        QTest::newRow("hour round the dial, sign kept") << true << QList<int>{-13, 5, 0} << QList<int>{-1, 5, 0};
        // Refused below 0 by the minute's rule, which holds the hour too.
        QTest::newRow("negative hour, ouNo") << false << QList<int>{-13, 5, 0} << QList<int>{0, 5, 0};
        QTest::newRow("minute out, ouNo") << false << QList<int>{7, 75, 10} << QList<int>{7, 0, 10};
        QTest::newRow("second out, ouNo") << false << QList<int>{7, 5, -1} << QList<int>{7, 5, 0};
        QTest::newRow("minute out, ouOk") << true << QList<int>{7, 75, 10} << QList<int>{7, 75, 10};
        QTest::newRow("extremes, ouOk") << true << QList<int>{INT_MAX, INT_MIN, INT_MAX}
                                        << QList<int>{INT_MAX % 12, INT_MIN, INT_MAX};
    }

    // A hand set's whole time runs the hour, minute and second rules in
    // that order, as the three setters one after the other do.
    void wholeTime()
    {
        QFETCH(bool, overUnder);
        QFETCH(QList<int>, given);
        QFETCH(QList<int>, stored);
        FaceModel whole;
        FaceModel oneByOne;
        for (FaceModel *m : {&whole, &oneByOne})
            m->setTypeTypeOverUnder(overUnder ? ouOk : ouNo);
        QVERIFY(whole.setTime(HandSet::Two, {given[0], given[1], given[2]}));
        oneByOne.setTime2Hour(given[0]);
        oneByOne.setTime2Minute(given[1]);
        oneByOne.setTime2Second(given[2]);
        QCOMPARE(whole, oneByOne);
        const DialTime t = whole.time(HandSet::Two);
        QCOMPARE((QList<int>{t.hour, t.minute, t.second}), stored);
        QCOMPARE(whole.time(HandSet::One), DialTime{}); // the other set untouched
        QVERIFY(!whole.setTime(HandSet::Two, t)); // what is stored, stored again, changes nothing
    }

    // Turning the hands carries as a geared clock does, round the dial
    // either way, and writes where they point.
    void turnHands_data()
    {
        QTest::addColumn<QList<int>>("from");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QList<int>>("to");
        QTest::newRow("a minute on") << QList<int>{3, 59, 30} << qint64(60) << QList<int>{4, 0, 30};
        QTest::newRow("back past twelve") << QList<int>{0, 0, 5} << qint64(-10) << QList<int>{11, 59, 55};
        QTest::newRow("a whole turn") << QList<int>{5, 5, 5} << qint64(12 * 3600) << QList<int>{5, 5, 5};
        QTest::newRow("a second") << QList<int>{1, 0, 0} << qint64(1) << QList<int>{1, 0, 1};
    }

    void turnHands()
    {
        QFETCH(QList<int>, from);
        QFETCH(qint64, seconds);
        QFETCH(QList<int>, to);
        FaceModel model;
        model.setTime(HandSet::One, {from[0], from[1], from[2]});
        QCOMPARE(model.turnHands(HandSet::One, seconds), from != to);
        const DialTime t = model.time(HandSet::One);
        QCOMPARE((QList<int>{t.hour, t.minute, t.second}), to);
        // Turns far beyond what an int holds land where the wrap says.
        model.turnHands(HandSet::One, qint64(DialTime::Turn) * 1'000'000'007);
        QCOMPARE(model.time(HandSet::One), t);
    }

    void resizeRule_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("diameter");
        QTest::addColumn<QList<int>>("values");
        // The main window's clock: minute numerals 12, so 36 pixels of room.
        QTest::newRow("536") << 536 << 500 << QList<int>{3, 3, 6, 16, 25, 16, 3, 29, 20, 3, 41, 20, 12};
        QTest::newRow("196") << 196 << 160 << QList<int>{1, 1, 2, 5, 8, 5, 1, 12, 9, 1, 13, 6, 4};
        // Huge sides keep huge numerals instead of wrapping a byte.
        QTest::newRow("huge") << 100036 << 100000
                              << QList<int>{255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        QTest::newRow("no room") << 20 << -16 << QList<int>{0, 0, 0, 0, 0, 0, 0, 4, 4, 0, 0, 0, 0};
    }

    // The rule is a function of the side and the minute numerals' room,
    // whatever the model's own size.
    void resizeRule()
    {
        QFETCH(int, side);
        QFETCH(int, diameter);
        QFETCH(QList<int>, values);
        FaceModel model;
        model.setBoardFontSizeMinute(12);
        QVERIFY(model.fontSizesSetByHand());
        const QSize size = model.size();
        model.resizeTo(side);
        QCOMPARE(model.Diameter(), diameter);
        QCOMPARE(derivedValues(model), values);
        QCOMPARE(model.size(), size);
        QVERIFY(!model.fontSizesSetByHand());
    }

    // As a control on screen: the height is the side unless only the width
    // changed, and the face becomes square.
    void resizeOnScreen()
    {
        FaceModel model;
        model.setHeight(400);
        model.resizeOnScreen();
        QCOMPARE(model.size(), QSize(400, 400));
        QCOMPARE(model.Diameter(), 400 - 3 * 4);
        model.setWidth(300); // the height still differs from the diameter: it rules
        model.resizeOnScreen();
        QCOMPARE(model.size(), QSize(400, 400));

        FaceModel widthOnly;
        widthOnly.setBoardFontSizeMinute(0);
        widthOnly.setDiameter(widthOnly.Height());
        widthOnly.setWidth(300);
        widthOnly.resizeOnScreen();
        QCOMPARE(widthOnly.size(), QSize(300, 300));
        QCOMPARE(widthOnly.Diameter(), 300);
    }

    // The geometry follows the fields and the size given, not a pass; only
    // measuring writes the diameter.
    void geometryOfASide()
    {
        FaceModel model;
        model.setBoardFontSizeMinute(12);
        model.setDiameter(1);
        const FaceGeometry g = model.geometry(QSize(536, 536));
        QCOMPARE(double(g.diameter), 500.0);
        QCOMPARE(double(g.left), 18.0);
        QCOMPARE(double(g.faceRadius), 250.0);
        QCOMPARE(double(g.scaleRadius), 238.0);
        QCOMPARE(model.Diameter(), 1);
        const FaceGeometry inset = model.geometry(QSize(536, 600), 10);
        QCOMPARE(double(inset.diameter), 480.0);
        QCOMPARE(double(inset.top), 60.0);
        model.measure(QSize(536, 536));
        QCOMPARE(model.Diameter(), 500);
    }

    // A face drawn twice from one model, or from a copy, is the same pass:
    // nothing of a widget or of where it was drawn before comes into it.
    void facePassesAreTheModels()
    {
        Face face;
        face.model.setHeight(300);
        face.model.resizeOnScreen();
        face.model.setTime(HandSet::One, {10, 8, 36});
        face.model.setTypeShowHandSecond(shsShow);
        const QStringList first = trace(face);
        QVERIFY(!first.isEmpty());
        Face copy = face;
        QCOMPARE(trace(copy), first);
        QCOMPARE(trace(face), first);
        copy.model.setTime1Minute(9);
        QVERIFY(trace(copy) != first);
    }

    // The background: the model's own colour, or while ParentColor is on
    // the host's where one is given.
    void hostColour()
    {
        FaceModel model;
        QCOMPARE(model.Color(), clWindow);
        model.setHostColor(clWhite);
        QCOMPARE(model.Color(), clWhite);
        QVERIFY(!model.setColor(clWhite)); // shown already
        QVERIFY(model.setColor(clRed));
        QVERIFY(!model.ParentColor());
        QCOMPARE(model.Color(), clRed);
        QVERIFY(model.setParentColor(true));
        QCOMPARE(model.Color(), clWhite);
        QVERIFY(model.setParentColor(false)); // keeps what was shown
        QCOMPARE(model.Color(), clWhite);
    }
};

PARVOLEN_ENGINE_TEST_MAIN(TestFaceModel)
#include "tst_facemodel.moc"
