// SPDX-License-Identifier: GPL-3.0-or-later
// Every published property set through the property system to extreme
// values, at sizes from nothing to very large, with and without the resize
// rule; each clock is painted through both surfaces. Nothing may crash,
// hang, warn or trip a sanitizer, and the resize rule keeps the control
// square whatever the values.
#include "propertytext.h"
#include "testsupport.h"

#include <QMetaEnum>

#include <limits>

using namespace pv;

namespace {

QList<QVariant> extremes(const QMetaProperty &property)
{
    const QMetaType type = property.metaType();
    QList<QVariant> values;
    if (type == QMetaType::fromType<TColor>()) {
        for (const TColor c :
             {clWindow, clWindowText, clBtnFace, clHighlight, clInfoBk, clGrayText, clRed, clBlack, clWhite,
              TColor(0x00123456), TColor(0x80000000), TColor(0x800000FF), TColor(0xFFFFFFFF), TColor(0x7FFFFFFF)})
            values << QVariant::fromValue(c);
        return values;
    }
    if (property.isEnumType()) {
        const QMetaEnum e = property.enumerator();
        QList<quint8> ordinals;
        for (int i = 0; i < e.keyCount(); ++i)
            ordinals << quint8(e.value(i));
        ordinals << quint8(e.keyCount()) << quint8(255); // out of range
        for (const quint8 ordinal : ordinals)
            values << QVariant(type, &ordinal);
        return values;
    }
    if (type.id() == QMetaType::Bool)
        return {false, true};
    for (const qint64 v : {0LL, 1LL, -1LL, 255LL, 256LL, qint64(std::numeric_limits<int>::max()),
                           qint64(std::numeric_limits<int>::min())}) {
        if (type.id() == QMetaType::UChar)
            values << QVariant::fromValue(quint8(v)); // a byte keeps its low eight bits
        else
            values << QVariant::fromValue(int(v));
    }
    return values;
}

// The painter surface draws into at most this many pixels a side; a larger
// clock is clipped, its coordinates still reach the surface whole.
constexpr int MaxImageSide = 400;

} // namespace

class TestHostile : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void extremeValues_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        for (const QMetaProperty &property : publishedProperties())
            for (const QVariant &value : extremes(property))
                QTest::addRow("%s=%s", property.name(), qPrintable(formatPropertyValue(property, value)))
                    << QString::fromLatin1(property.name()) << value;
    }

    void extremeValues()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        const QMetaProperty meta = *findProperty(property);
        const int minuteMargin = 3 * TWClock().BoardFontSizeMinute();
        for (const int side : {0, 1, minuteMargin, 536, 5000}) {
            for (const bool resizeRule : {false, true}) {
                QWidget host;
                host.resize(600, 600);
                TWClock clock(&host);
                clock.move(10, 7);
                if (resizeRule)
                    host.show();
                clock.setHeight(side);
                clock.setWidth(side);
                QVERIFY(clock.setProperty(meta.name(), value));

                const QStringList lines = pv::test::trace(clock);
                QVERIFY(!lines.isEmpty() || clock.Diameter() <= 0);
                QImage image = clockImage(
                    QSize(qBound(1, clock.width(), MaxImageSide), qBound(1, clock.height(), MaxImageSide)));
                {
                    QPainter painter(&image);
                    clock.paint(painter);
                }
                // A second pass starts from what the first left.
                QCOMPARE(pv::test::trace(clock), lines);

                if (resizeRule) {
                    const QString where
                        = QStringLiteral("side %1: %2 x %3").arg(side).arg(clock.width()).arg(clock.height());
                    QVERIFY2(clock.width() == clock.height(), qPrintable(where));
                    QVERIFY2(clock.width() >= 0 && clock.width() <= QWIDGETSIZE_MAX, qPrintable(where));
                }
            }
        }
    }

    // A size beyond what a widget holds, set through Width and Height or by
    // the resize rule, is held to the widget's limit without overflowing its
    // geometry.
    void hugeSides_data()
    {
        QTest::addColumn<bool>("onScreen");
        QTest::addColumn<int>("x");
        QTest::newRow("off screen") << false << 10;
        QTest::newRow("on screen") << true << 10;
        QTest::newRow("on screen, far right") << true << std::numeric_limits<int>::max() - 100;
    }

    void hugeSides()
    {
        QFETCH(bool, onScreen);
        QFETCH(int, x);
        QWidget host;
        TWClock clock(&host);
        clock.move(x, 7);
        if (onScreen)
            host.show();
        for (const int side : {std::numeric_limits<int>::max(), std::numeric_limits<int>::max() - 8,
                               QWIDGETSIZE_MAX + 1, -1, std::numeric_limits<int>::min()}) {
            clock.setHeight(side);
            clock.setWidth(side);
            QVERIFY(clock.width() >= 0 && clock.width() <= QWIDGETSIZE_MAX);
            QVERIFY(clock.height() >= 0 && clock.height() <= QWIDGETSIZE_MAX);
            QVERIFY(qint64(clock.x()) + clock.width() - 1 <= std::numeric_limits<int>::max());
            if (onScreen)
                QCOMPARE(clock.width(), clock.height());
            QVERIFY(!pv::test::trace(clock).isEmpty() || clock.Diameter() <= 0);
        }
    }
};

PARVOLEN_TEST_MAIN(TestHostile)
#include "tst_hostile.moc"
