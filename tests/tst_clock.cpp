// SPDX-License-Identifier: GPL-3.0-or-later
// TWClock's state: starting values, setters, the resize rule, the face
// geometry and centre cap of a paint pass, and the rotation of a hand's
// points onto the face.
#include "handcontrol.h"
#include "propertytext.h"
#include "testsupport.h"
#include "windowlook.h"

#include <QSignalSpy>

using namespace pv;
using pv::test::derivedValues;
using pv::test::linesStartingWith;
using pv::test::trace;

namespace {

// The colour Host lends: none of the control's own, nor the main window's
// white, so that a clock showing it shows its parent's.
constexpr TColor HostColor = clAqua;

// Stands in for any window that holds a clock and lends it its window
// colour.
class Host : public QWidget
{
public:
    // Setting the Window role explicitly is what gives this widget a colour to lend. A plain
    // QWidget, whose palette is only inherited, lends none, as colourFollowsParentUntilSet checks.
    Host()
    {
        // The host must outsize the 212 x 212 starting clock, so that the child is exposed and
        // receives real paint events.
        resize(800, 800);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, resolveColor(HostColor));
        setPalette(pal);
    }
};

// Counts the paint events Qt delivers, which the changed() signal cannot tell.
// repaintRequestsMerge uses it to tell eleven requests from one actual repaint.
class CountingClock : public TWClock
{
public:
    using TWClock::TWClock;
    // Public, so that a test can reset it to zero once the paints caused by showing the window are
    // over.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        ++paints;
        // The base class still has to paint, so that the counted pass does the same work as in an
        // ordinary clock.
        TWClock::paintEvent(e);
    }
};

// Formats a property through the property table rather than a typed getter, so one data-driven
// test can compare numbers, colours and enum names alike as text.
QString propertyText(const TWClock &clock, const char *name)
{
    const auto p = findProperty(QString::fromLatin1(name));
    return p ? formatPropertyValue(*p, clock.property(name)) : QStringLiteral("<none>");
}

} // namespace

// Each slot builds its own clocks, so no state passes between tests. A clock left hidden keeps the
// sizes and widths it is given, which suits the setter and geometry tests. Tests of the resize
// rule put the clock in a host window, show it and wait for exposure, because Qt holds back the
// resize event of a hidden widget until it is shown.
class TestClock : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    // One row for each of the 56 published properties, in their published order. Colours are
    // written as 0x00BBGGRR, so 0x000000FF is red and 0x00FF0000 is blue. A leading 0x80 marks a
    // system colour index.
    void startingValues_data()
    {
        QTest::addColumn<QString>("expected");
        const QStringList rows = {"Color=0x80000005",
                                  "ParentColor=1",
                                  "Time1Hour=0",
                                  "Time1Minute=0",
                                  "Time1Second=0",
                                  "Time2Hour=0",
                                  "Time2Minute=0",
                                  "Time2Second=0",
                                  "BoardFontSizeHour=13",
                                  "BoardFontSizeHourAssist=6",
                                  "BoardFontSizeMinute=4",
                                  "BoardFontColorHour=0x00000000",
                                  "BoardFontColorMinute=0x00000000",
                                  "BoardColor=0x8000000F",
                                  "BoardDividedColor=0x00808080",
                                  "Hand1HourColor=0x000000FF",
                                  "Hand1HourBorderColor=0x00000000",
                                  "Hand1MinuteColor=0x00000000",
                                  "Hand1MinuteBorderColor=0x00000000",
                                  "Hand1SecondColor=0x00FF0000",
                                  "Hand2HourColor=0x0000FFFF",
                                  "Hand2HourBorderColor=0x00000000",
                                  "Hand2MinuteColor=0x00008000",
                                  "Hand2MinuteBorderColor=0x00000000",
                                  "Hand2SecondColor=0x00FFFF00",
                                  "TypeBoardCharacterHour=bchAll",
                                  "TypeBoardCharacterHourAssist=bchaShow",
                                  "TypeBoardCharacterMinute=bcmTwelve",
                                  "TypeBoardScale=bsAll",
                                  "TypeShowBoard=sbShow",
                                  "TypeShowHandSecond=shsHide",
                                  "TypeShowHandMinute=shmShow",
                                  "TypeShowHandHour=shhShow",
                                  "TypeHands2Show=h2sHide",
                                  "TypeDividedColor=dcYes",
                                  "TypeHandsShape=hsRound",
                                  "TypeHands1BrushStyle=bsSolid",
                                  "TypeHands2BrushStyle=bsClear",
                                  "TypeTypeOverUnder=ouNo",
                                  "WidthBorderLine=1",
                                  "WidthScale1Minutes=1",
                                  "WidthScale5Minutes=2",
                                  "WidthScaleNoon=5",
                                  "WidthHand1Hour=8",
                                  "WidthHand1Minute=5",
                                  "WidthHand1Second=1",
                                  "WidthHand2Hour=12",
                                  "WidthHand2Minute=9",
                                  "WidthHand2Second=1",
                                  "LineWidthHands1=1",
                                  "LineWidthHands2=1",
                                  "ShowHint=0",
                                  "Diameter=200",
                                  "Align=alNone",
                                  "Width=212",
                                  "Height=212"};
        // The text before the equals sign becomes the row's tag, so a failure names the property
        // concerned.
        for (const QString &row : rows)
            QTest::newRow(qPrintable(row.section(QLatin1Char('='), 0, 0))) << row;
    }

    void startingValues()
    {
        QFETCH(QString, expected);
        TWClock clock;
        const QByteArray name = expected.section(QLatin1Char('='), 0, 0).toLatin1();
        // The name is joined on again so that a mismatch prints both complete "name=value" texts.
        QCOMPARE(name + '=' + propertyText(clock, name.constData()).toLatin1(), expected.toLatin1());
    }

    // Pins the order as well as the set of properties. Adding, removing or moving one means
    // updating these checks and the rows of startingValues_data together.
    void publishedInOrder()
    {
        QStringList names;
        for (const QMetaProperty &p : publishedProperties())
            names << QLatin1String(p.name());
        QCOMPARE(names.first(), QStringLiteral("Color"));
        // Index 2 because only Color and ParentColor come before the clock's own properties.
        QCOMPARE(names.indexOf(QStringLiteral("Time1Hour")), 2);
        QCOMPARE(names.mid(names.size() - 5), (QStringList{"ShowHint", "Diameter", "Align", "Width", "Height"}));
        QCOMPARE(names.size(), 56);
    }

    // The face's corner is known from the start: (212 - 200) / 2 = 6. Both radii stay at zero
    // until a paint pass works them out, so code that reads them must run after one.
    void constructionIsQuiet()
    {
        TWClock clock;
        QCOMPARE(clock.FaceLeft(), 6.0);
        QCOMPARE(clock.FaceTop(), 6.0);
        QCOMPARE(clock.FaceRadius(), 0.0);
        QCOMPARE(clock.ScaleRadius(), 0.0);
    }

    // The stored hour is the C++ remainder by 12, which keeps the sign of the value: 25 gives 1,
    // -13 gives -1, and -12 gives 0. A negative hour is therefore stored as it is, even with
    // over-under off.
    void hourSetter_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        QTest::newRow("12") << 12 << 0;
        QTest::newRow("13") << 13 << 1;
        QTest::newRow("25") << 25 << 1;
        QTest::newRow("-1") << -1 << -1;
        QTest::newRow("-12") << -12 << 0;
        QTest::newRow("-13") << -13 << -1;
        QTest::newRow("11") << 11 << 11;
    }

    void hourSetter()
    {
        QFETCH(int, value);
        QFETCH(int, stored);
        TWClock clock;
        // Set before the spy is attached, so that this change is not counted.
        clock.setTime1Minute(7);
        QSignalSpy spy(&clock, &TWClock::changed);
        clock.setTime1Hour(value);
        QCOMPARE(clock.Time1Hour(), stored);
        // The clock starts at hour 0, so the rows that store 0 change nothing and must stay
        // silent.
        QCOMPARE(spy.count(), stored == 0 ? 0 : 1);
        QCOMPARE(clock.Time1Minute(), 7); // smaller units are left alone
        clock.setTime2Hour(value);
        QCOMPARE(clock.Time2Hour(), stored);
    }

    // Each row: starting hour/minute/second, over-under mode, which setter,
    // the value, then the stored time and whether changed() fired.
    void minuteAndSecondSetters_data()
    {
        QTest::addColumn<QList<int>>("start");
        QTest::addColumn<bool>("ouOkMode");
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<bool>("fired");
        // With over-under off, a value outside 0 to 59 becomes 0. It is neither clamped nor
        // carried into the next unit.
        QTest::newRow("minute 60 -> 0") << QList<int>{0, 5, 0} << false << false << 60 << QList<int>{0, 0, 0} << true;
        QTest::newRow("minute 75 -> 0, not 59")
            << QList<int>{0, 5, 0} << false << false << 75 << QList<int>{0, 0, 0} << true;
        QTest::newRow("minute -5 -> 0") << QList<int>{0, 5, 0} << false << false << -5 << QList<int>{0, 0, 0} << true;
        // The minute is 0 before and after, yet the signal fires, because the setter also puts the
        // out-of-range hour back to 0. An early return on an equal minute would lose that repair.
        QTest::newRow("negative hour reset with same minute")
            << QList<int>{-1, 0, 0} << false << false << 0 << QList<int>{0, 0, 0} << true;
        QTest::newRow("same minute fires nothing")
            << QList<int>{3, 20, 0} << false << false << 20 << QList<int>{3, 20, 0} << false;
        QTest::newRow("ouOk keeps minute 75")
            << QList<int>{0, 0, 0} << true << false << 75 << QList<int>{0, 75, 0} << true;
        QTest::newRow("ouOk keeps minute -5 and hour -1")
            << QList<int>{-1, 0, 0} << true << false << -5 << QList<int>{-1, -5, 0} << true;
        QTest::newRow("second 60 -> 0") << QList<int>{0, 0, 5} << false << true << 60 << QList<int>{0, 0, 0} << true;
        // Setting a second checks the larger units too: hour -1 becomes 0, while minute 30 is in
        // range and stays.
        QTest::newRow("second resets hour, keeps minute")
            << QList<int>{-1, 30, 0} << false << true << 15 << QList<int>{0, 30, 15} << true;
        QTest::newRow("ouOk second 100") << QList<int>{0, 0, 0} << true << true << 100 << QList<int>{0, 0, 100} << true;
    }

    void minuteAndSecondSetters()
    {
        QFETCH(QList<int>, start);
        QFETCH(bool, ouOkMode);
        QFETCH(bool, second);
        QFETCH(int, value);
        QFETCH(QList<int>, stored);
        QFETCH(bool, fired);
        TWClock clock;
        // With over-under off, setting the minute would reset a starting hour of -1 before the
        // case under test is reached.
        clock.setTypeTypeOverUnder(ouOk); // lets the starting time in as given
        clock.setTime1Hour(start[0]);
        clock.setTime1Minute(start[1]);
        clock.setTime1Second(start[2]);
        // The mode is switched before the spy is attached, so that only the setter under test can
        // add to the count.
        clock.setTypeTypeOverUnder(ouOkMode ? ouOk : ouNo);
        QSignalSpy spy(&clock, &TWClock::changed);
        if (second)
            clock.setTime1Second(value);
        else
            clock.setTime1Minute(value);
        QCOMPARE((QList<int>{clock.Time1Hour(), clock.Time1Minute(), clock.Time1Second()}), stored);
        QCOMPARE(spy.count(), fired ? 1 : 0);
        QCOMPARE(clock.Time2Minute(), 0); // the other time is untouched
    }

    // Switching the mode leaves stored times alone. The 75 survives until the next setter runs
    // with over-under off; that call stores second 30 and resets the minute to 0.
    void overUnderSwitchDoesNotRevisitTimes()
    {
        TWClock clock;
        clock.setTypeTypeOverUnder(ouOk);
        clock.setTime2Minute(75);
        clock.setTypeTypeOverUnder(ouNo);
        QCOMPARE(clock.Time2Minute(), 75);
        clock.setTime2Second(30);
        QCOMPARE(clock.Time2Second(), 30);
        QCOMPARE(clock.Time2Minute(), 0);
    }

    // Every writable property: writing the value it holds does nothing,
    // writing another value fires changed() once for the clock's own setters.
    void equalValuesFireNothing()
    {
        TWClock clock;
        QSignalSpy spy(&clock, &TWClock::changed);
        for (const QMetaProperty &p : publishedProperties()) {
            // setProperty returns false for an unknown or unwritable property, so this also proves
            // that every published property can be written by name.
            QVERIFY(clock.setProperty(p.name(), clock.property(p.name())));
            // Checked inside the loop, so that the message names the first property that fired.
            QVERIFY2(spy.isEmpty(), p.name());
        }
    }

    // One change notice per gesture, so that listeners (the words, the
    // undo history, kept settings) read the clock once: a key that turns
    // the hands across twelve (hour, minute and second at once), a turn, an
    // edit of several properties; nothing for an edit that changes nothing.
    void oneNoticePerGesture()
    {
        TWClock clock;
        auto *hands = new HandControl(clock);
        // This starting time is set before the spy is attached, so the counts below cover the
        // gestures only.
        clock.setTime(HandSet::One, {11, 59, 30});
        QSignalSpy spy(&clock, &TWClock::changed);
        const QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QVERIFY(hands->keyPress(right));
        // One minute forward from 11:59:30 carries into the hour, and hour 12 is stored as 0. The
        // seconds stay at 30.
        QCOMPARE(clock.time(HandSet::One), (DialTime{0, 0, 30}));
        QCOMPARE(spy.count(), 1);
        // The turn is given in seconds, negative for backwards, and wraps over twelve hours. From
        // 0:00:30 it gives 30 - 18031 = -18001, and adding 43200 leaves 25199, which is 6:59:59.
        clock.turnHands(HandSet::One, -(5 * 3600 + 31));
        QCOMPARE(clock.time(HandSet::One), (DialTime{6, 59, 59}));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(clock.accessibleName(), QStringLiteral("6時59分"));
        // The setters run on the face model inside one edit, so three changed properties give a
        // single notice.
        clock.edit([](FaceModel &face) {
            face.setTypeDividedColor(dcNo);
            face.setTypeBoardCharacterMinute(bcmAll);
            face.setTime1Hour(3);
        });
        QCOMPARE(spy.count(), 3);
        QCOMPARE(clock.TypeBoardCharacterMinute(), bcmAll);
        // The accessible name must follow an edit as well as a turn, since a screen reader has
        // only that text to go by.
        QCOMPARE(clock.accessibleName(), QStringLiteral("3時59分"));
        // dcNo is already stored from the edit above, so the model ends up equal and no notice is
        // due.
        clock.edit([](FaceModel &face) { face.setTypeDividedColor(dcNo); });
        QCOMPARE(spy.count(), 3);
        // An edit keeps the widget's size whatever the model was given.
        const QSize size = clock.size();
        clock.edit([](FaceModel &face) { face.setWidth(50); });
        QCOMPARE(clock.size(), size);
        QCOMPARE(spy.count(), 3);
        // Nor is a size the widget took without the rule a change of the face.
        clock.resize(size + QSize(30, 30));
        clock.edit([](FaceModel &) {});
        QCOMPARE(spy.count(), 3);
    }

    void byteSettersKeepLowEightBits()
    {
        TWClock clock;
        const int given = 300;
        // The cast drops the high bits before the setter sees the value: 300 - 256 = 44.
        clock.setLineWidthHands1(quint8(given));
        QCOMPARE(clock.LineWidthHands1(), 44);
        QString why;
        const auto p = findProperty(QStringLiteral("BoardFontSizeHour"));
        QVERIFY(p);
        // The second route starts from text, where no cast in the caller narrows the number. It
        // must end in the same 44 as the typed setter.
        const auto v = parsePropertyValue(*p, QStringLiteral("300"), &why);
        QVERIFY(v);
        clock.setProperty(p->name(), *v);
        QCOMPARE(clock.BoardFontSizeHour(), 44);
    }

    void colourFollowsParentUntilSet()
    {
        Host host;
        auto *clock = new TWClock(&host);
        // While ParentColor is on, Color() reports the parent's window colour and not a value
        // stored in the clock.
        QCOMPARE(clock->Color(), HostColor);
        QVERIFY(clock->ParentColor());
        QSignalSpy spy(clock, &TWClock::changed);
        clock->setColor(clRed);
        QCOMPARE(clock->Color(), clRed);
        // Setting a colour also switches ParentColor off; otherwise the parent's colour would go
        // on hiding the red.
        QVERIFY(!clock->ParentColor());
        QVERIFY(spy.isEmpty()); // a control property, not one of the clock's own
        // Switching it back on gives up the red in favour of the parent's colour.
        clock->setParentColor(true);
        QCOMPARE(clock->Color(), HostColor);
        // A new window colour shows at once.
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, resolveColor(clYellow));
        host.setPalette(pal);
        QCOMPARE(clock->Color(), clYellow);
        // A parent that sets no window colour of its own lends none.
        QWidget plain;
        auto *unlent = new TWClock(&plain);
        QCOMPARE(unlent->Color(), clWindow);
        TWClock orphan;
        QCOMPARE(orphan.Color(), clWindow);
    }

    void alignFollowsTheParent()
    {
        Host host;
        host.resize(300, 300);
        auto *clock = new TWClock(&host);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        clock->setAlign(alClient);
        QCOMPARE(clock->geometry(), QRect(0, 0, 300, 300));
        // Resizing the host alone must move the clock, without another call to setAlign.
        host.resize(400, 400);
        QCOMPARE(clock->geometry(), QRect(0, 0, 400, 400));
        // The margin uses the numeral size held before the resize. Showing at 212 gives diameter
        // 200 and size 5, then 300 - 15 = 285 gives size 7, and so 400 - 21 = 379.
        QCOMPARE(clock->Diameter(), 400 - 3 * 7); // the rule ran (minute font 7 from the 300 run)
        clock->setAlign(alNone);
        host.resize(200, 200);
        // With alNone the clock keeps its last geometry, even though it is now larger than its
        // host.
        QCOMPARE(clock->geometry(), QRect(0, 0, 400, 400));
    }

    // Diameter is only a stored number until the next paint pass, which works it out again from
    // the widget's size: 530 - 3 x 12 = 494. The widget itself is not resized.
    void diameterSetterChangesNoSize()
    {
        TWClock clock;
        clock.resize(530, 530);
        clock.setBoardFontSizeMinute(12);
        clock.setDiameter(300);
        QCOMPARE(clock.size(), QSize(530, 530));
        QCOMPARE(clock.Diameter(), 300);
        trace(clock);
        QCOMPARE(clock.Diameter(), 494);
    }

    // ---- resize rule -------------------------------------------------------

    // The main window's clock (diameter 494, minute numerals 12) shown at
    // 530 x 536.
    void resizeRuleExample()
    {
        QWidget host;
        host.setFont(windowFont());
        auto *clock = new TWClock(&host);
        clock->move(10, 7);
        applyStoredClockValues(*clock);
        clock->resize(530, 536);
        clock->setLineWidthHands1(4);
        // Attached after the stored values are applied and before the host is shown, so it counts
        // the notices of the rule's run alone.
        QSignalSpy spy(clock, &TWClock::changed);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(clock->size(), QSize(536, 536));
        // The height decides here: 536 - 3 x 12 = 500. The width then follows to 536, which leaves
        // (536 - 500) / 2 = 18 on each side.
        QCOMPARE(clock->Diameter(), 500);
        QCOMPARE(derivedValues(*clock), (QList<int>{3, 3, 6, 16, 25, 16, 3, 29, 20, 3, 41, 20, 12}));
        QCOMPARE(clock->FaceLeft(), 18.0);
        QCOMPARE(clock->FaceTop(), 18.0);
        QCOMPARE(clock->LineWidthHands1(), 4); // never derived
        // The squaring is part of the rule's run: one notice.
        QCOMPARE(spy.count(), 1);
    }

    // The derived values scale with the diameter from a base of 160, are rounded, and are held
    // within 0 to 255. At 12000 an hour numeral of 13 x 12000 / 160 = 975 is therefore stored as
    // 255. The eighth and ninth values are 4 more than the fifth and sixth, which is why they are
    // still 4 when the others are zero.
    void resizeRuleFromDiameter_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<int>>("values");
        // With BoardFontSizeMinute 12 the diameter is the height less 36.
        QTest::newRow("494") << 530 << QList<int>{3, 3, 6, 15, 25, 15, 3, 29, 19, 3, 40, 20, 12};
        QTest::newRow("520") << 556 << QList<int>{3, 3, 6, 16, 26, 16, 3, 30, 20, 3, 42, 21, 13};
        QTest::newRow("160") << 196 << QList<int>{1, 1, 2, 5, 8, 5, 1, 12, 9, 1, 13, 6, 4};
        QTest::newRow("600") << 636 << QList<int>{4, 4, 8, 19, 30, 19, 4, 34, 23, 4, 49, 24, 15};
        // A diameter of zero or less derives zeros rather than wrapped bytes.
        QTest::newRow("-16") << 20 << QList<int>{0, 0, 0, 0, 0, 0, 0, 4, 4, 0, 0, 0, 0};
        // Huge windows keep huge numerals instead of wrapping to tiny ones.
        QTest::newRow("12000") << 12036 << QList<int>{75, 75, 150, 255, 255, 255, 75, 255, 255, 75, 255, 255, 255};
    }

    void resizeRuleFromDiameter()
    {
        QFETCH(int, height);
        QFETCH(QList<int>, values);
        Host host;
        auto *clock = new TWClock(&host);
        clock->setBoardFontSizeMinute(12);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // At 212 the diameter is 212 - 36 = 176, which shrinks the numeral size. Without setting
        // 12 again, the margin would no longer be the 36 that the rows assume.
        clock->setBoardFontSizeMinute(12); // the first showing derived a size from 212
        clock->setHeight(height);
        // Not clamped at zero: a height of 20 gives -16. Only the values derived from it are.
        QCOMPARE(clock->Diameter(), height - 36);
        QCOMPARE(clock->size(), QSize(height, height));
        QCOMPARE(derivedValues(*clock), values);
    }

    // The rule normally follows the height. When the height less the margin already equals the
    // diameter, it takes the width as the side that changed. Numeral size 0 removes the margin, so
    // a diameter equal to the height sets up exactly that case.
    void resizeFollowsWidthWithoutMargin()
    {
        Host host;
        auto *clock = new TWClock(&host);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        clock->setBoardFontSizeMinute(0);
        clock->setDiameter(clock->height());
        clock->resize(300, clock->height()); // width changes, height equals the diameter
        QCOMPARE(clock->size(), QSize(300, 300));
        QCOMPARE(clock->Diameter(), 300);
    }

    void sameSquareRunsNoRule()
    {
        Host host;
        auto *clock = new TWClock(&host);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // 60 is a value the rule would not derive at this size, so its survival shows that the
        // rule did not run.
        clock->setBoardFontSizeHour(60);
        QSignalSpy spy(clock, &TWClock::changed);
        clock->resize(clock->size());
        QVERIFY(spy.isEmpty());
        QCOMPARE(clock->BoardFontSizeHour(), 60);
        // Showing at 212 left a minute numeral size of 5, so the diameter is 213 - 15 = 198.
        clock->setHeight(213); // a real change replaces it: Round(13 x 198 / 160)
        QCOMPARE(clock->Diameter(), 198);
        QCOMPARE(clock->BoardFontSizeHour(), 16);
    }

    void repaintRequestsMerge()
    {
        Host host;
        auto *clock = new CountingClock(&host);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTRY_VERIFY(clock->paints > 0);
        // Handles paint events still queued from showing the window, which would otherwise be
        // counted against the setters.
        QCoreApplication::processEvents();
        clock->paints = 0;
        for (int m = 1; m <= 10; ++m)
            clock->setTime1Minute(m);
        // The ten minutes and this change all happen before control returns to the event loop, so
        // Qt can merge their update requests into one paint event.
        clock->setTypeHandsShape(hsSharp);
        QTRY_COMPARE(clock->paints, 1);
        // QTRY_COMPARE stops as soon as the count is 1. Another round of events gives a late
        // second paint the chance to show.
        QCoreApplication::processEvents();
        QCOMPARE(clock->paints, 1);
    }

    // ---- paint pass --------------------------------------------------------

    void faceGeometryAndCap_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("minuteFont");
        QTest::addColumn<int>("minuteHand");
        QTest::addColumn<QList<double>>("geometry"); // D, FaceLeft, FaceTop, ScaleRadius, FaceRadius
        QTest::addColumn<QString>("cap");
        // The cap is as wide as the minute hand and centred on the widget: 265 - 7.5 = 257.5 and
        // 265 + 7.5 = 272.5 round to the even 258 and 272.
        QTest::newRow("530, ties go even")
            << QSize(530, 530) << 12 << 15 << QList<double>{494, 18, 18, 235, 247} << "Ellipse 258 258 272 272";
        QTest::newRow("536") << QSize(536, 536) << 12 << 16 << QList<double>{500, 18, 18, 238, 250}
                             << "Ellipse 260 260 276 276";
        QTest::newRow("700, odd diameter")
            << QSize(700, 700) << 17 << 21 << QList<double>{649, 25.5, 25.5, 308, 324} << "Ellipse 340 340 360 360";
        // The shorter side sets the diameter, 530 - 36 = 494, and the face is centred on each
        // axis: 18 from the left and (536 - 494) / 2 = 21 from the top.
        QTest::newRow("not square") << QSize(530, 536) << 12 << 15 << QList<double>{494, 18, 21, 235, 247}
                                    << "Ellipse 258 260 272 276";
    }

    void faceGeometryAndCap()
    {
        QFETCH(QSize, size);
        QFETCH(int, minuteFont);
        QFETCH(int, minuteHand);
        QFETCH(QList<double>, geometry);
        QFETCH(QString, cap);
        // The clock stays hidden, so the resize rule neither squares the uneven size nor replaces
        // the numeral and hand widths set below.
        TWClock clock;
        clock.resize(size);
        clock.setBoardFontSizeMinute(quint8(minuteFont));
        clock.setWidthHand1Minute(quint8(minuteHand));
        clock.setWidthBorderLine(3);
        // The trace has to come before the getters, because the paint pass is what fills in the
        // diameter and both radii.
        const QStringList lines = trace(clock);
        QCOMPARE((QList<double>{double(clock.Diameter()), clock.FaceLeft(), clock.FaceTop(), clock.ScaleRadius(),
                                clock.FaceRadius()}),
                 geometry);
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.last(), cap + " pen=0x00000000,3 brush=bsSolid,0x8000000F");
    }

    // Hour and minute hands and the board are switched off here, and second hands and the second
    // set of hands are hidden from the start. What remains is the cap alone, filled with the board
    // colour.
    void capIsLastAndAlwaysDrawn()
    {
        TWClock clock;
        clock.setTypeShowHandHour(shhHide);
        clock.setTypeShowHandMinute(shmHide);
        clock.setTypeShowBoard(sbHide);
        clock.setBoardColor(clYellow);
        // 106 -+ 2.5 are ties, and go to the even neighbours
        QCOMPARE(trace(clock), QStringList{"Ellipse 104 104 108 108 pen=0x00000000,1 brush=bsSolid,0x0000FFFF"});
    }

    void capOutlineIsBlueWhileSecondsShow()
    {
        TWClock clock;
        clock.setTypeShowHandSecond(shsShow);
        // The second hand starts out blue as well. Making it red shows that the cap's blue outline
        // does not come from this property.
        clock.setHand1SecondColor(clRed);
        const QStringList lines = trace(clock);
        QVERIFY(lines.last().startsWith("Ellipse"));
        QVERIFY2(lines.last().contains("pen=0x00FF0000,"), qPrintable(lines.last()));
    }

    // The margin takes up the whole widget: 36 - 3 x 12 = 0. The paint pass must then draw nothing
    // at all, not even the cap.
    void noDialWithoutRoom()
    {
        TWClock clock;
        clock.resize(36, 36);
        clock.setBoardFontSizeMinute(12);
        QVERIFY(trace(clock).isEmpty());
        QCOMPARE(clock.Diameter(), 0);
        const QImage image = pv::test::render(clock); // and no crash drawing it
        QCOMPARE(image.size(), QSize(36, 36));
    }

    void paintingLeavesTheSurfaceForTheNextPass()
    {
        TWClock clock;
        CanvasState state;
        TraceCanvas canvas(state);
        clock.paint(canvas);
        QCOMPARE(state.brushColor, clBtnFace);
        QCOMPARE(state.brushStyle, bsSolid);
        QCOMPARE(state.penWidth, 1);
    }

    // ---- rotation ----------------------------------------------------------

    void rotation_data()
    {
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("along");
        QTest::addColumn<double>("theta");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("up") << 0 << 100 << 0.0 << QPoint(250, 150);
        QTest::newRow("right") << 0 << 100 << M_PI / 2 << QPoint(350, 250);
        QTest::newRow("left of a hand at twelve") << 5 << 0 << 0.0 << QPoint(245, 250);
        QTest::newRow("six o'clock") << 0 << 100 << M_PI << QPoint(250, 350);
    }

    void rotation()
    {
        QFETCH(int, across);
        QFETCH(int, along);
        QFETCH(double, theta);
        QFETCH(QPoint, expected);
        TWClock clock;
        clock.resize(536, 536);
        clock.setBoardFontSizeMinute(12);
        // Needed before rotating: the radius is zero until a paint pass has run, and the expected
        // points are measured from it.
        trace(clock);
        QCOMPARE(clock.FaceRadius(), 250.0);
        // The points are relative to the face's own corner, so its centre is (250, 250), the
        // radius on both axes, and not the widget's centre at 268.
        QCOMPARE(QPoint(clock.RotateX(across, along, theta), clock.RotateY(across, along, theta)), expected);
    }
};

PARVOLEN_TEST_MAIN(TestClock)
#include "tst_clock.moc"
