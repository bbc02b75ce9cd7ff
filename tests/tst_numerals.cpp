// SPDX-License-Identifier: GPL-3.0-or-later
// The numeral rings: hour assist, hour and minute numerals, through the
// recording surface and in pictures.
#include "testsupport.h"

#include "propertytext.h"
#include "windowlook.h"

#include <QRegularExpression>

#include <cmath>
#include <functional>

using namespace pv;

namespace {

struct Numeral
{
    QString text;
    TRect box;
    int size = -1;
    quint32 colour = 0;
};

/// The main window's clock with its hands hidden and a plain background.
void storedClock(TWClock &clock)
{
    applyStoredClockValues(clock);
    test::hideHands(clock);
    clock.setColor(clAqua);
}

/// The text calls of one pass, in order.
QList<Numeral> numeralsOf(TWClock &clock)
{
    static const QRegularExpression re(
        QStringLiteral("^DrawText \"(\\d+)\" (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+) font=(\\d+),0x([0-9A-F]{8})$"));
    QList<Numeral> out;
    for (const QString &line : test::linesStartingWith(test::trace(clock), QStringLiteral("DrawText"))) {
        const auto m = re.match(line);
        if (!m.hasMatch()) {
            out.append({QStringLiteral("unreadable: ") + line, {}, -1, 0});
            continue;
        }
        out.append({m.captured(1),
                    {m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt()},
                    m.captured(6).toInt(),
                    m.captured(7).toUInt(nullptr, 16)});
    }
    return out;
}

/// The texts of the numerals drawn at one font size, in drawing order.
QStringList textsAtSize(const QList<Numeral> &numerals, int size)
{
    QStringList out;
    for (const Numeral &n : numerals)
        if (n.size == size)
            out << n.text;
    return out;
}

QStringList numbers(std::initializer_list<int> values)
{
    QStringList out;
    for (int v : values)
        out << QString::number(v);
    return out;
}

QStringList range(int first, int last, int step = 1)
{
    QStringList out;
    for (int v = first; v <= last; v += step)
        out << QString::number(v);
    return out;
}

/// Pixels that differ between two pictures of the same size.
QList<QPoint> differences(const QImage &a, const QImage &b)
{
    QList<QPoint> out;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                out.append(QPoint(x, y));
    return out;
}

bool inside(QPoint p, const TRect &box)
{
    return p.x() >= box.Left && p.x() < box.Right && p.y() >= box.Top && p.y() < box.Bottom;
}

} // namespace

class TestNumerals : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void storedBoxes_data();
    void storedBoxes();
    void assistGate_data();
    void assistGate();
    void assistPlacesAndColours();
    void assistColoursInPicture();
    void hourDensity_data();
    void hourDensity();
    void minuteDensity_data();
    void minuteDensity();
    void hiddenBoard();
    void fontSizeZero_data();
    void fontSizeZero();
    void assistClippedToBox();
    void largeNumeralPictures_data();
    void largeNumeralPictures();
    void picturesOfOldSizesReleased();
    void firstPassLikeLater_data();
    void firstPassLikeLater();
};

// 530 x 530, fonts 40 / 20 / 12: centre (265, 265), FaceRadius 247,
// ScaleRadius 235. Drawn in the order assist 1..12, hour 1..12, minute
// 0, 5, ..., 55.
void TestNumerals::storedBoxes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("line");

    QTest::newRow("assist 12") << 11 << QStringLiteral("DrawText \"12\" 271 85 351 139 font=20,0x00FFFF00");
    QTest::newRow("assist 6") << 5 << QStringLiteral("DrawText \"6\" 182 418 262 471 font=20,0x00FFFF00");
    QTest::newRow("hour 12") << 12 + 11 << QStringLiteral("DrawText \"12\" 227 37 307 90 font=40,0x000000FF");
    QTest::newRow("hour 3") << 12 + 2 << QStringLiteral("DrawText \"3\" 428 238 508 292 font=40,0x000000FF");
    QTest::newRow("hour 9") << 12 + 8 << QStringLiteral("DrawText \"9\" 25 238 105 292 font=40,0x000000FF");
    QTest::newRow("minute 5") << 24 + 1 << QStringLiteral("DrawText \"5\" 382 34 406 50 font=12,0x00000000");
    QTest::newRow("minute 35") << 24 + 7 << QStringLiteral("DrawText \"35\" 125 480 149 496 font=12,0x00000000");
}

void TestNumerals::storedBoxes()
{
    QFETCH(int, index);
    QFETCH(QString, line);

    TWClock clock;
    storedClock(clock);
    const QStringList texts = test::linesStartingWith(test::trace(clock), QStringLiteral("DrawText"));
    QCOMPARE(texts.size(), 12 + 12 + 12);
    QCOMPARE(texts.at(index), line);
}

// The assist numerals share the sectors' condition; bchaHide hides them even
// where the sectors show.
void TestNumerals::assistGate_data()
{
    QTest::addColumn<TTypeBoardCharacterHourAssist>("assist");
    QTest::addColumn<TTypeBoardCharacterHour>("hours");
    QTest::addColumn<TTypeDividedColor>("divided");
    QTest::addColumn<TTypeBoardScale>("scale");
    QTest::addColumn<int>("assistNumerals");
    QTest::addColumn<int>("sectors");

    QTest::newRow("shown, bsAll") << bchaShow << bchAll << dcYes << bsAll << 12 << 6;
    QTest::newRow("shown, bsTwelve") << bchaShow << bchAll << dcYes << bsTwelve << 12 << 6;
    QTest::newRow("hidden") << bchaHide << bchAll << dcYes << bsAll << 0 << 6;
    QTest::newRow("bsFour") << bchaShow << bchAll << dcYes << bsFour << 0 << 0;
    QTest::newRow("bsNoon") << bchaShow << bchAll << dcYes << bsNoon << 0 << 0;
    QTest::newRow("bsNone") << bchaShow << bchAll << dcYes << bsNone << 0 << 0;
    QTest::newRow("dcNo") << bchaShow << bchAll << dcNo << bsAll << 0 << 0;
    QTest::newRow("bchSix") << bchaShow << bchSix << dcYes << bsAll << 0 << 0;
    QTest::newRow("bchFour") << bchaShow << bchFour << dcYes << bsTwelve << 0 << 0;
    QTest::newRow("bchNoon") << bchaShow << bchNoon << dcYes << bsAll << 0 << 0;
    QTest::newRow("bchNone") << bchaShow << bchNone << dcYes << bsAll << 0 << 0;
}

void TestNumerals::assistGate()
{
    QFETCH(TTypeBoardCharacterHourAssist, assist);
    QFETCH(TTypeBoardCharacterHour, hours);
    QFETCH(TTypeDividedColor, divided);
    QFETCH(TTypeBoardScale, scale);
    QFETCH(int, assistNumerals);
    QFETCH(int, sectors);

    TWClock clock;
    storedClock(clock);
    clock.setTypeBoardCharacterHourAssist(assist);
    clock.setTypeBoardCharacterHour(hours);
    clock.setTypeDividedColor(divided);
    clock.setTypeBoardScale(scale);
    const QList<Numeral> numerals = numeralsOf(clock);
    QCOMPARE(textsAtSize(numerals, 20), assistNumerals ? range(1, 12) : QStringList());
    QCOMPARE(test::linesStartingWith(test::trace(clock), QStringLiteral("Pie ")).size(), sectors);
    // The minute ring is there in every case.
    QCOMPARE(textsAtSize(numerals, 12), range(0, 55, 5));
}

// Numeral n stands half-way between hour n and hour n + 1, in the colour of
// the wedges beside its own: odd ones in the divided colour, even ones in the
// control's colour. System colours are passed on unresolved.
void TestNumerals::assistPlacesAndColours()
{
    TWClock clock;
    storedClock(clock);
    clock.setBoardDividedColor(clGrayText);
    clock.setColor(clYellow);
    QList<Numeral> assist;
    for (const Numeral &n : numeralsOf(clock))
        if (n.size == 20)
            assist << n;
    QCOMPARE(assist.size(), 12);

    const int s = clock.BoardFontSizeHour();
    for (int i = 0; i < 12; ++i) {
        const Numeral &n = assist.at(i);
        const int number = i + 1;
        QCOMPARE(n.text, QString::number(number));
        QCOMPARE(n.colour, number % 2 ? clGrayText.value : clYellow.value);
        // The box is 2 S wide and 4 S / 3 high, to within rounding.
        QVERIFY(std::abs(n.box.Right - n.box.Left - 2 * s) <= 1);
        QVERIFY(std::abs(n.box.Bottom - n.box.Top - 4 * s / 3) <= 1);
        // Its anchor, 23 S / 24 right of its left edge and S / 3 below its
        // top, lies at (n + 1/2) x 30 degrees clockwise from twelve.
        const double ax = n.box.Left + 23.0 * s / 24 - 265;
        const double ay = 265 - (n.box.Top + s / 3.0);
        double degrees = std::atan2(ax, ay) * 180 / M_PI;
        if (degrees < 0)
            degrees += 360;
        QVERIFY2(std::abs(degrees - (number % 12 + 0.5) * 30) < 1.0,
                 qPrintable(QStringLiteral("%1 at %2 degrees").arg(n.text).arg(degrees)));
        QVERIFY(std::abs(std::hypot(ax, ay) - (235.0 / 8 * 7 - 5.0 * s / 6)) < 1.0);
    }
}

// In the picture the even numerals show in the control's colour inside the
// coloured sectors, the odd ones in the sectors' colour between them, with
// system colours resolved.
void TestNumerals::assistColoursInPicture()
{
    TWClock clock;
    storedClock(clock);
    clock.setBoardDividedColor(clBlue);
    clock.setColor(clBtnFace);
    const QImage image = test::render(clock);
    const QRgb divided = qRgb(0, 0, 255);
    const QRgb background = resolveColor(clBtnFace).rgb();
    QVERIFY(divided != background);

    const auto count = [&](const QRect &area, QRgb colour) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    };
    // The ink of assist "12" (box 271, 85, 351, 139) and of assist "1"
    // (box 348, 130, 428, 183), within the part of each box that lies in
    // its own wedge.
    const QRect twelve(285, 85, 50, 28);
    const QRect one(362, 130, 50, 28);
    QVERIFY2(count(twelve, background) > 20, "no \"12\" in the control's colour");
    QVERIFY2(count(one, divided) > 20, "no \"1\" in the divided colour");
}

void TestNumerals::hourDensity_data()
{
    QTest::addColumn<TTypeBoardCharacterHour>("density");
    QTest::addColumn<QStringList>("drawn");

    QTest::newRow("bchNone") << bchNone << QStringList();
    QTest::newRow("bchNoon") << bchNoon << numbers({12});
    QTest::newRow("bchFour") << bchFour << numbers({3, 6, 9, 12});
    QTest::newRow("bchSix") << bchSix << numbers({2, 4, 6, 8, 10, 12});
    QTest::newRow("bchAll") << bchAll << range(1, 12);
}

void TestNumerals::hourDensity()
{
    QFETCH(TTypeBoardCharacterHour, density);
    QFETCH(QStringList, drawn);

    TWClock all;
    storedClock(all);
    all.setTypeBoardCharacterHourAssist(bchaHide);
    QHash<QString, TRect> boxes;
    for (const Numeral &n : numeralsOf(all))
        if (n.size == 40)
            boxes.insert(n.text, n.box);
    QCOMPARE(boxes.size(), 12);

    TWClock clock;
    storedClock(clock);
    clock.setTypeBoardCharacterHourAssist(bchaHide);
    clock.setTypeBoardCharacterHour(density);
    const QList<Numeral> numerals = numeralsOf(clock);
    QCOMPARE(textsAtSize(numerals, 40), drawn);
    // Each keeps its place and colour whatever else is drawn.
    for (const Numeral &n : numerals) {
        if (n.size != 40)
            continue;
        QCOMPARE(n.box, boxes.value(n.text));
        QCOMPARE(n.colour, clRed.value);
    }
}

void TestNumerals::minuteDensity_data()
{
    QTest::addColumn<TTypeBoardCharacterMinute>("density");
    QTest::addColumn<QStringList>("drawn");

    QTest::newRow("bcmNone") << bcmNone << QStringList();
    QTest::newRow("bcmFour") << bcmFour << numbers({0, 15, 30, 45});
    QTest::newRow("bcmSix") << bcmSix << numbers({0, 10, 20, 30, 40, 50});
    QTest::newRow("bcmTwelve") << bcmTwelve << range(0, 55, 5);
    QTest::newRow("bcmAll") << bcmAll << range(0, 59);
}

void TestNumerals::minuteDensity()
{
    QFETCH(TTypeBoardCharacterMinute, density);
    QFETCH(QStringList, drawn);

    TWClock clock;
    storedClock(clock);
    clock.setBoardFontColorMinute(clGreen);
    clock.setTypeBoardCharacterMinute(density);
    QList<Numeral> minutes;
    for (const Numeral &n : numeralsOf(clock))
        if (n.size == 12)
            minutes << n;
    QStringList texts;
    for (const Numeral &n : minutes)
        texts << n.text;
    QCOMPARE(texts, drawn);

    for (const Numeral &n : minutes) {
        QCOMPARE(n.colour, clGreen.value);
        // Anchored 10 pixels outside the rim, in the direction of its minute.
        const double ax = n.box.Left + 23.0 * 12 / 24 - 265;
        const double ay = 265 - (n.box.Top + 8);
        QVERIFY(std::abs(std::hypot(ax, ay) - 257) < 1.0);
        const double theta = n.text.toInt() * M_PI / 30;
        QVERIFY2(std::abs(ax - 257 * std::sin(theta)) < 1.0 && std::abs(ay - 257 * std::cos(theta)) < 1.0,
                 qPrintable(n.text));
    }
}

void TestNumerals::hiddenBoard()
{
    TWClock clock;
    storedClock(clock);
    clock.setTypeBoardCharacterMinute(bcmAll);
    clock.setTypeShowBoard(sbHide);
    QVERIFY(numeralsOf(clock).isEmpty());
}

// A size of 0 draws nothing: the box of the hour size is empty (for the
// assist ring too, whatever its own size), the minute size gives no pixels.
// The calls still happen, and no warning is printed.
void TestNumerals::fontSizeZero_data()
{
    QTest::addColumn<int>("hourSize");
    QTest::addColumn<int>("assistSize");
    QTest::addColumn<int>("minuteSize");

    QTest::newRow("hour 0") << 0 << 20 << 12;
    QTest::newRow("hour 0, assist 0") << 0 << 0 << 12;
    QTest::newRow("assist 0") << 40 << 0 << 12;
    QTest::newRow("minute 0") << 40 << 20 << 0;
    QTest::newRow("all 0") << 0 << 0 << 0;
}

void TestNumerals::fontSizeZero()
{
    QFETCH(int, hourSize);
    QFETCH(int, assistSize);
    QFETCH(int, minuteSize);

    const auto make = [&](TWClock &clock) {
        storedClock(clock);
        clock.setBoardFontSizeHour(quint8(hourSize));
        clock.setBoardFontSizeHourAssist(quint8(assistSize));
        clock.setBoardFontSizeMinute(quint8(minuteSize));
    };
    TWClock clock;
    make(clock);
    const QList<Numeral> numerals = numeralsOf(clock);
    QCOMPARE(numerals.size(), 12 + 12 + 12);
    for (const Numeral &n : numerals.first(24)) {
        if (hourSize == 0) {
            QCOMPARE(n.box.Left, n.box.Right);
            QCOMPARE(n.box.Top, n.box.Bottom);
        }
    }

    // Whatever cannot show must leave the picture alone: the same picture
    // with the ring's text colour changed, or its numerals switched off.
    const QImage image = test::render(clock);
    const auto sameWith = [&](const std::function<void(TWClock &)> &change) {
        TWClock other;
        make(other);
        change(other);
        return differences(image, test::render(other)).isEmpty();
    };
    const bool assistShows = hourSize != 0 && assistSize != 0;
    QCOMPARE(sameWith([](TWClock &c) { c.setTypeBoardCharacterHourAssist(bchaHide); }), !assistShows);
    QCOMPARE(sameWith([](TWClock &c) { c.setBoardFontColorHour(clBlue); }), hourSize == 0);
    QCOMPARE(sameWith([](TWClock &c) { c.setBoardFontColorMinute(clBlue); }), minuteSize == 0);
}

// A text larger than its box is cut off at the box: with the assist size far
// above half the hour size, everything the assist numerals add to the
// picture lies inside their boxes, and some of each shows.
void TestNumerals::assistClippedToBox()
{
    TWClock clock;
    storedClock(clock);
    clock.setBoardFontSizeHourAssist(90);
    clock.setBoardDividedColor(clBlue);
    clock.setColor(clWhite);
    QList<TRect> boxes;
    for (const Numeral &n : numeralsOf(clock))
        if (n.size == 90)
            boxes << n.box;
    QCOMPARE(boxes.size(), 12);

    TWClock without;
    storedClock(without);
    without.setBoardFontSizeHourAssist(90);
    without.setBoardDividedColor(clBlue);
    without.setColor(clWhite);
    without.setTypeBoardCharacterHourAssist(bchaHide);

    const QList<QPoint> ink = differences(test::render(clock), test::render(without));
    QVERIFY(!ink.isEmpty());
    QList<int> perBox(boxes.size(), 0);
    for (const QPoint &p : ink) {
        bool inAny = false;
        for (int i = 0; i < boxes.size(); ++i) {
            if (inside(p, boxes.at(i))) {
                inAny = true;
                ++perBox[i];
            }
        }
        QVERIFY2(inAny, qPrintable(QStringLiteral("assist ink outside its box at (%1, %2)").arg(p.x()).arg(p.y())));
    }
    for (int i = 0; i < boxes.size(); ++i)
        QVERIFY2(perBox.at(i) > 0, qPrintable(QStringLiteral("nothing of assist numeral %1 shows").arg(i + 1)));
}

void TestNumerals::largeNumeralPictures_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QPoint>("widgetOffset"); // (-1, -1): onto an image directly

    const QStringList everything{QStringLiteral("TypeBoardCharacterMinute=bcmAll"),
                                 QStringLiteral("TypeHands2Show=h2sShow"),
                                 QStringLiteral("TypeShowHandSecond=shsShow")};
    QTest::newRow("window clock, 1500 px, everything") << 1500 << everything << QPoint(-1, -1);
    QTest::newRow("the same painted as a widget at an offset") << 1500 << everything << QPoint(13, 7);
    QTest::newRow("large fonts cut off by their boxes")
        << 300
        << QStringList{QStringLiteral("BoardFontSizeHour=255"), QStringLiteral("BoardFontSizeMinute=60"),
                       QStringLiteral("TypeBoardCharacterMinute=bcmAll")}
        << QPoint(-1, -1);
    QTest::newRow("coloured minutes, assists, sectors, 1234 px") << 1234
                                                                 << everything
            + QStringList{QStringLiteral("BoardFontColorMinute=clRed"),
                          QStringLiteral("TypeBoardCharacterHourAssist=bchaShow"),
                          QStringLiteral("BoardColor=clYellow")} << QPoint(5, 0);
}

// Large numerals are drawn from pictures of their glyph runs. A pass from
// kept pictures gives the pixels of a pass that makes every picture afresh,
// also after the backdrop under the numerals changes.
void TestNumerals::largeNumeralPictures()
{
    QFETCH(int, side);
    QFETCH(QStringList, settings);
    QFETCH(QPoint, widgetOffset);

    // Shown, so that the resize rule sizes the numerals for the side, unless
    // the settings give the sizes.
    QWidget host;
    host.resize(side + 40, side + 40);
    TWClock clock(&host);
    applyStoredClockValues(clock);
    clock.move(0, 0);
    if (settings.filter(QStringLiteral("FontSize")).isEmpty())
        host.show();
    clock.setWidth(side);
    clock.setHeight(side);
    for (const QString &setting : settings) {
        const auto property = findProperty(setting.section(u'=', 0, 0));
        QVERIFY(property);
        QString error;
        const auto value = parsePropertyValue(*property, setting.section(u'=', 1), &error);
        QVERIFY2(value, qPrintable(error));
        QVERIFY(clock.setProperty(property->name(), *value));
    }
    const auto pass = [&] {
        if (widgetOffset.x() < 0)
            return test::render(clock);
        QImage image = clockImage(clock.size() + QSize(widgetOffset.x(), widgetOffset.y()));
        image.fill(Qt::black);
        clock.render(&image, widgetOffset);
        return image;
    };
    // Every glyph filled afresh, with Qt's own caches as warm as they get.
    const auto filledAfresh = [&] {
        CanvasState kept = clock.canvasState();
        clock.canvasState().textCache.reset();
        const QImage image = pass();
        clock.canvasState() = kept;
        return image;
    };

    pass();
    pass();
    QVERIFY(keptGlyphPictures(clock.canvasState()) > 0);
    QCOMPARE(pass(), filledAfresh());
    QCOMPARE(pass(), filledAfresh());

    clock.setBoardColor(clBlue);
    clock.setBoardDividedColor(clLime);
    QCOMPARE(pass(), filledAfresh());
}

// Resizing keeps the pictures of the size shown only: after a clock went
// through other sizes it keeps as many as the same clock shown only at its
// last size, and gives the same pixels.
void TestNumerals::picturesOfOldSizesReleased()
{
    Face face = windowFace();
    face.model.setTypeBoardCharacterMinute(bcmAll);
    for (int side : {1500, 1700, 1200, 1300}) {
        face.setHeightAsOnScreen(side);
        test::render(face);
        test::render(face);
        if (side == 1500)
            QVERIFY(keptGlyphPictures(face.state) > 0);
    }
    const qsizetype kept = keptGlyphPictures(face.state);
    const QImage resized = test::render(face);

    face.state.textCache.reset();
    test::render(face);
    test::render(face);
    QVERIFY(keptGlyphPictures(face.state) > 0);
    QCOMPARE(int(kept), int(keptGlyphPictures(face.state)));
    QCOMPARE(test::render(face), resized);
}

void TestNumerals::firstPassLikeLater_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("assists");

    // Each row a size this process has not painted yet, so that its small
    // numerals are rasterised for the first time during its first pass.
    QTest::newRow("700 px, all minutes") << 700 << int(bcmAll) << false;
    QTest::newRow("1280 px, all minutes") << 1280 << int(bcmAll) << false;
    QTest::newRow("1600 px, all minutes") << 1600 << int(bcmAll) << false;
    QTest::newRow("1920 px, all minutes") << 1920 << int(bcmAll) << false;
    QTest::newRow("1036 px, all minutes, assists") << 1036 << int(bcmAll) << true;
    QTest::newRow("1111 px, every fifth minute, assists") << 1111 << int(bcmTwelve) << true;
    QTest::newRow("2161 px, no minutes") << 2161 << int(bcmNone) << false;
    QTest::newRow("2597 px, all minutes, assists") << 2597 << int(bcmAll) << true;
}

// A clock's first pass gives the pixels of its later passes, and a second
// clock's first pass at the same size gives them too.
void TestNumerals::firstPassLikeLater()
{
    QFETCH(int, side);
    QFETCH(int, minutes);
    QFETCH(bool, assists);

    const auto faceAt = [&] {
        Face face = windowFace();
        face.setHeightAsOnScreen(side);
        face.model.setTypeBoardCharacterMinute(TTypeBoardCharacterMinute(minutes));
        face.model.setTypeBoardCharacterHourAssist(assists ? bchaShow : bchaHide);
        face.model.setTime(HandSet::One, {10, 8, 0});
        return face;
    };
    Face face = faceAt();
    const QImage first = test::render(face);
    const QImage second = test::render(face);
    QCOMPARE(first.size(), face.model.size());
    QCOMPARE(first, second);
    QCOMPARE(test::render(face), first);

    Face other = faceAt();
    QCOMPARE(test::render(other), first);
}

PARVOLEN_TEST_MAIN(TestNumerals)
#include "tst_numerals.moc"
