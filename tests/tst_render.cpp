// parvolen-render as a program: its options, its errors, its property list,
// its trace and its picture.
#include "testsupport.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Run
{
    int exitCode = -1;
    QStringList out;
    QString err;
};

Run render(const QStringList &args)
{
    QProcess p;
    p.start(qEnvironmentVariable("PARVOLEN_RENDER"), args);
    Run r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("timed out");
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString value(const QStringList &props, const QString &name)
{
    for (const QString &line : props)
        if (line.startsWith(name + QLatin1Char('=')))
            return line.mid(name.size() + 1);
    return {};
}

} // namespace

class TestRender : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(!qEnvironmentVariable("PARVOLEN_RENDER").isEmpty(), "PARVOLEN_RENDER not set"); }

    void badArgumentsWriteNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "--frobnicate";
        QTest::newRow("unknown property") << QStringList{"--set", "Nope=1"} << "Nope";
        QTest::newRow("not a number") << QStringList{"--set", "Time1Hour=x"} << "x";
        QTest::newRow("too big for 32 bits") << QStringList{"--set", "Time1Hour=99999999999"} << "99999999999";
        QTest::newRow("enum of another type") << QStringList{"--set", "TypeBoardScale=bchAll"} << "bchAll";
        QTest::newRow("bad colour") << QStringList{"--set", "BoardColor=clNope"} << "clNope";
        QTest::newRow("no equals sign") << QStringList{"--set", "Time1Hour"} << "Time1Hour";
        QTest::newRow("negative height") << QStringList{"--height", "-1"} << "-1";
        QTest::newRow("bad from") << QStringList{"--from", "nowhere"} << "nowhere";
        QTest::newRow("missing value") << QStringList{"-o"} << "-o";
        QTest::newRow("missing value of a long option") << QStringList{"--height"} << "--height needs a value";
        QTest::newRow("empty file name") << QStringList{"-o", ""} << "-o needs a file name";
        QTest::newRow("unknown option with a value") << QStringList{"--frobnicate=1"} << "'--frobnicate=1'";
        QTest::newRow("unknown short option") << QStringList{"-x"} << "unknown option '-x'";
        QTest::newRow("stray argument") << QStringList{"clock.png"} << "unknown option 'clock.png'";
    }

    void badArgumentsWriteNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("x.png"));
        const Run r = render(QStringList{"--props", "-o", png} + args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        QVERIFY2(r.err.contains(named), qPrintable(r.err));
        QVERIFY(!QFile::exists(png));
    }

    // --help and --version answer on standard output and do nothing else,
    // whatever else the line asks for.
    void help_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("-h") << QStringList{"-h"};
        QTest::newRow("among others") << QStringList{"--props", "--trace", "--help"};
        QTest::newRow("before a bad value") << QStringList{"--help", "--set", "Nope=1"};
    }

    void help()
    {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("x.png"));
        const Run r = render(QStringList{"-o", png} + args);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QVERIFY(!QFile::exists(png));
        const QString text = r.out.join(QLatin1Char('\n'));
        QVERIFY2(r.out.value(0).startsWith(QStringLiteral("Usage: parvolen-render [--from create|window]")),
                 qPrintable(text));
        const QStringList options{"--from <create|window>", "--set <NAME=VALUE>", "--height <N>", "--props", "--trace",
                                  "-o <FILE.png>",          "-h, --help",         "-v, --version"};
        for (const QString &option : options)
            QVERIFY2(text.contains(QStringLiteral("\n  ") + option), qPrintable(option));
    }

    void version_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--version") << QStringList{"--version"};
        QTest::newRow("-v") << QStringList{"-v"};
        QTest::newRow("among others") << QStringList{"--props", "--version", "--height", "5"};
    }

    void version()
    {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("x.png"));
        const Run r = render(QStringList{"-o", png} + args);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QVERIFY(!QFile::exists(png));
        QCOMPARE(r.out, QStringList{QStringLiteral("parvolen-render " PARVOLEN_VERSION)});
    }

    // What --props prints reads back through --set to the same list.
    void propsRoundTrip()
    {
        const Run first = render({"--from", "create", "--set", "Color=0x00123456", "--set", "TypeBoardScale=bsNoon",
                                  "--set", "WidthHand1Hour=300", "--set", "Time1Hour=13", "--props"});
        QCOMPARE(first.exitCode, 0);
        QCOMPARE(value(first.out, "Color"), QStringLiteral("0x00123456"));
        QCOMPARE(value(first.out, "ParentColor"), QStringLiteral("0"));
        QCOMPARE(value(first.out, "TypeBoardScale"), QStringLiteral("bsNoon"));
        QCOMPARE(value(first.out, "WidthHand1Hour"), QStringLiteral("44"));
        QCOMPARE(value(first.out, "Time1Hour"), QStringLiteral("1"));
        QCOMPARE(first.out.size(), 56);
        QCOMPARE(first.out.mid(54), (QStringList{"Width=212", "Height=212"}));

        QStringList args{"--from", "create"};
        for (const QString &line : first.out)
            args << "--set" << line;
        args << "--props";
        const Run second = render(args);
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(second.out, first.out);
    }

    void fromWindowOrCreate()
    {
        const Run window = render({"--props"});
        QCOMPARE(value(window.out, "Color"), QStringLiteral("0x00FFFFFF"));
        QCOMPARE(value(window.out, "ParentColor"), QStringLiteral("1"));
        QCOMPARE(value(window.out, "Diameter"), QStringLiteral("494"));
        QCOMPARE(value(window.out, "BoardDividedColor"), QStringLiteral("0x80000011"));
        const Run create = render({"--from", "create", "--props"});
        QCOMPARE(value(create.out, "Color"), QStringLiteral("0x80000005"));
        QCOMPARE(value(create.out, "Diameter"), QStringLiteral("200"));
    }

    void heightRunsTheResizeRule_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("as the window shows it")
            << QStringList{"--height", "536"}
            << QStringList{"Diameter=500", "BoardFontSizeHour=41", "WidthScaleNoon=16", "Width=536", "Height=536"};
        // Off screen, Width and Height only change the size; --height then
        // runs the rule for the first showing (530 high: diameter 518, minute
        // font 13) and again for the new height (700 - 39).
        QTest::newRow("sets before showing")
            << QStringList{"--from", "create", "--set", "Width=530", "--set", "Height=530", "--height", "700"}
            << QStringList{"Diameter=661", "BoardFontSizeMinute=17", "Width=700", "Height=700"};
        QTest::newRow("height 0") << QStringList{"--height", "0"} << QStringList{"Width=0", "Height=0"};
    }

    void heightRunsTheResizeRule()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);
        const Run r = render(args << "--props");
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        for (const QString &row : expected)
            QCOMPARE(row.section('=', 0, 0) + '=' + value(r.out, row.section('=', 0, 0)), row);
    }

    void traceComesAfterProps()
    {
        const Run r = render({"--props", "--trace", "--set", "TypeShowBoard=sbHide", "--set",
                              "TypeShowHandHour=shhHide", "--set", "TypeShowHandMinute=shmHide"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out.size(), 57);
        QCOMPARE(r.out.last(), QStringLiteral("Ellipse 258 258 272 272 pen=0x00000000,3 brush=bsSolid,0x8000000F"));
    }

    void picture()
    {
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("clock.png"));
        const Run r = render({"--height", "536", "-o", png});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        const QImage image(png);
        QCOMPARE(image.size(), QSize(536, 536));
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));
        QCOMPARE(image.pixelColor(268, 268), pv::resolveColor(pv::clBtnFace)); // the cap

        const Run empty = render({"--height", "0", "-o", png + "2"});
        QCOMPARE(empty.exitCode, 1);
        QCOMPARE(empty.err.count(QLatin1Char('\n')), 1);
        QVERIFY(!QFile::exists(png + "2"));
    }
};

PARVOLEN_TEST_MAIN(TestRender)
#include "tst_render.moc"
