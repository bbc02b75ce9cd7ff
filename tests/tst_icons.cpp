// SPDX-License-Identifier: GPL-3.0-or-later
// The application icon kept in data/icons/ is the clock as the renderer
// draws it now (scripts/make-icons.sh draws it again when the look changes).
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// What scripts/make-icons.sh passes before the output.
const QStringList IconArgs{QStringLiteral("--time"), QStringLiteral("10:10"), QStringLiteral("--height"),
                           QStringLiteral("256")};
// The bold drawing of the three smallest sizes.
QStringList smallIconArgs()
{
    QStringList args{QStringLiteral("--time"), QStringLiteral("10:10")};
    for (const char *set :
         {"Width=256", "Height=256", "BoardFontSizeMinute=3", "TypeBoardCharacterHour=bchNone",
          "TypeBoardCharacterHourAssist=bchaHide", "TypeBoardCharacterMinute=bcmNone", "TypeDividedColor=dcNo",
          "TypeBoardScale=bsFour", "WidthBorderLine=22", "WidthScale5Minutes=22", "WidthScaleNoon=22",
          "WidthHand1Hour=52", "WidthHand1Minute=38", "LineWidthHands1=4"})
        args << QStringLiteral("--set") << QString::fromLatin1(set);
    return args;
}
constexpr int LargestSmallIcon = 32;

QString keptIcon(const QString &name)
{
    return QStringLiteral(PARVOLEN_ICON_DIR "/") + name;
}

} // namespace

class TestApplicationIcon : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(!qEnvironmentVariable("PARVOLEN_RENDER").isEmpty(), "PARVOLEN_RENDER not set"); }

    // Every size the window carries and the install puts under hicolor;
    // pixels, not bytes, since the PNG encoder may pack them differently.
    void pngMatchesTheClock_data()
    {
        QTest::addColumn<int>("size");
        for (const QString &size : QStringLiteral(PARVOLEN_ICON_SIZES).split(QLatin1Char(' ')))
            QTest::newRow(qPrintable(size)) << size.toInt();
    }
    void pngMatchesTheClock()
    {
        QFETCH(int, size);
        const QImage kept(keptIcon(QStringLiteral("%1.png").arg(size)));
        QVERIFY2(!kept.isNull(), "no icon of this size in data/icons; run scripts/make-icons.sh");
        QCOMPARE(kept.size(), QSize(size, size));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString drawn = dir.filePath(QStringLiteral("icon.png"));
        const pv::test::RenderRun r
            = pv::test::runRenderer((size <= LargestSmallIcon ? smallIconArgs() : IconArgs)
                                    + QStringList{"--png-height", QString::number(size), "-o", drawn});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QImage fresh(drawn);
        QVERIFY(!fresh.isNull());
        QVERIFY2(kept.convertToFormat(QImage::Format_ARGB32) == fresh.convertToFormat(QImage::Format_ARGB32),
                 "data/icons differs from the clock drawn now; run scripts/make-icons.sh");
    }

    // Readable small: the bold drawing keeps a dark rim and dark hands that
    // stand apart from the white face, with no grey numerals between.
    void smallIconsAreBold_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("16") << 16;
        QTest::newRow("24") << 24;
        QTest::newRow("32") << 32;
    }
    void smallIconsAreBold()
    {
        QFETCH(int, size);
        const QImage icon = QImage(keptIcon(QStringLiteral("%1.png").arg(size))).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!icon.isNull());
        int dark = 0, light = 0, mid = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QColor c = icon.pixelColor(x, y);
                if (c.alpha() < 128)
                    continue;
                const int g = qGray(c.rgb());
                (g < 90 ? dark : g > 200 ? light : mid) += 1;
            }
        const int area = size * size;
        // Enough ink to see, most of it dark, and white face between.
        QVERIFY2(dark > area / 10, qPrintable(QString::number(dark)));
        QVERIFY2(light > area / 4, qPrintable(QString::number(light)));
        QVERIFY2(mid < dark, qPrintable(QStringLiteral("%1 mid, %2 dark").arg(mid).arg(dark)));
        // The rim reaches close to the icon's edge: the face fills it.
        const int c = size / 2;
        int firstDark = -1;
        for (int x = 0; x < c && firstDark < 0; ++x)
            if (qGray(icon.pixel(x, c)) < 90 && icon.pixelColor(x, c).alpha() >= 128)
                firstDark = x;
        QVERIFY2(firstDark >= 0 && firstDark <= size / 8, qPrintable(QString::number(firstDark)));
    }

    // The launcher's window class is the program's (Qt names the X11 window
    // class after the application name), so docks group its window with it.
    void launcherNamesTheWindowClass()
    {
        QFile desktop(QStringLiteral(PARVOLEN_DATA_DIR "/org.parvolen.Parvolen.desktop"));
        QVERIFY(desktop.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(desktop.readAll()).split(QLatin1Char('\n'));
        QVERIFY(lines.contains(QStringLiteral("StartupWMClass=Parvolen")));
        QVERIFY(lines.contains(QStringLiteral("Exec=parvolen")));
    }

    void svgMatchesTheClock()
    {
        QFile kept(keptIcon(QStringLiteral("org.parvolen.Parvolen.svg")));
        QVERIFY2(kept.open(QIODevice::ReadOnly), "no scalable icon in data/icons; run scripts/make-icons.sh");

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString drawn = dir.filePath(QStringLiteral("icon.svg"));
        const pv::test::RenderRun r = pv::test::runRenderer(IconArgs + QStringList{"-o", drawn});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QFile fresh(drawn);
        QVERIFY(fresh.open(QIODevice::ReadOnly));
        QVERIFY2(kept.readAll() == fresh.readAll(),
                 "data/icons differs from the clock drawn now; run scripts/make-icons.sh");
    }
};

PARVOLEN_TEST_MAIN(TestApplicationIcon)
#include "tst_icons.moc"
