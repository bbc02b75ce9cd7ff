// parvolen-render as a program: its options, its errors, its property list,
// its trace and its picture.
#include "testsupport.h"

#include <QDir>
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
        // Numbers and colours have no spaces, signs or second prefixes.
        QTest::newRow("colour with a space") << QStringList{"--set", "BoardColor=0x 1"} << "'0x 1'";
        QTest::newRow("colour with a sign") << QStringList{"--set", "BoardColor=0x+1"} << "'0x+1'";
        QTest::newRow("colour with two prefixes") << QStringList{"--set", "BoardColor=0x0x1"} << "'0x0x1'";
        QTest::newRow("colour with a trailing space") << QStringList{"--set", "BoardColor=0x1 "} << "'0x1 '";
        QTest::newRow("colour with two upper-case prefixes") << QStringList{"--set", "BoardColor=0X0Xff"} << "'0X0Xff'";
        QTest::newRow("colour of nine digits") << QStringList{"--set", "BoardColor=0x1FFFFFFFF"} << "0x1FFFFFFFF";
        QTest::newRow("height with a space") << QStringList{"--height", " 10"} << "' 10'";
        QTest::newRow("height with a sign") << QStringList{"--height", "+10"} << "'+10'";
        QTest::newRow("number with a space") << QStringList{"--set", "Time1Hour= 1"} << "' 1'";
        QTest::newRow("a lone minus") << QStringList{"--set", "Time1Hour=-"} << "'-'";
        QTest::newRow("enumeration with its scope") << QStringList{"--set", "TypeBoardScale=pv::bsAll"} << "pv::bsAll";
        // Sizes a widget cannot hold, and pictures beyond the limit.
        QTest::newRow("height beyond a widget") << QStringList{"--height", "2147483639", "--trace"} << "2147483639";
        QTest::newRow("width beyond a widget") << QStringList{"--set", "Width=2147483647"} << "2147483647";
        QTest::newRow("negative width") << QStringList{"--set", "Height=-1"} << "-1";
        QTest::newRow("picture too wide for PNG")
            << QStringList{"--set", "Width=1000001", "--set", "Height=1"} << "32767";
        QTest::newRow("picture of 2 GB") << QStringList{"--set", "Width=16777215", "--set", "Height=30"} << "32767";
        QTest::newRow("picture side one beyond") << QStringList{"--height", "32768"} << "32768 x 32768";
        QTest::newRow("repeat zero") << QStringList{"--repeat", "0"} << "'0'";
        QTest::newRow("repeat not a number") << QStringList{"--repeat", "many"} << "'many'";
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

    // An error line quotes what was given on one line, control characters
    // escaped and a long value cut short.
    void errorLinesQuoteSafely_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("newline") << QStringLiteral("1\nparvolen-render: forged")
                                 << QStringLiteral("'1\\nparvolen-render: forged'");
        QTest::newRow("escape sequence") << QStringLiteral("\x1b[31mred") << QStringLiteral("'\\x1b[31mred'");
        QTest::newRow("carriage return and tab") << QStringLiteral("a\rb\tc") << QStringLiteral("'a\\rb\\tc'");
        QTest::newRow("quote and backslash") << QStringLiteral("it's\\") << QStringLiteral("'it\\'s\\\\'");
        QTest::newRow("bidirectional override") << QStringLiteral("a\u202Eb") << QStringLiteral("'a\\u{202e}b'");
        QTest::newRow("long value") << QString(130000, QLatin1Char('7'))
                                    << QString(64, QLatin1Char('7')) + QStringLiteral("'... (130000 characters)");
    }

    void errorLinesQuoteSafely()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        for (const QStringList &args :
             {QStringList{"--set", "Time1Hour=" + value}, QStringList{"--set", "BoardColor=" + value},
              QStringList{"--height", value}, QStringList{"--from", value}, QStringList{"--set", value + "=1"}}) {
            const Run r = render(args);
            QCOMPARE(r.exitCode, 2);
            QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
            QVERIFY2(r.err.endsWith(QLatin1Char('\n')), qPrintable(r.err));
            QVERIFY2(r.err.contains(shown), qPrintable(r.err.left(300)));
            QVERIFY2(r.err.size() < 400, qPrintable(r.err.left(300)));
            for (const QChar c : r.err.chopped(1))
                QVERIFY2(c.isPrint(), qPrintable(r.err));
        }
    }

    // A picture that cannot be written leaves the file that was there, and
    // no temporary file beside it.
    void failedPictureKeepsTheFile_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("too wide") << QStringList{"--set", "Width=1000001", "--set", "Height=1"} << 2;
        QTest::newRow("empty clock") << QStringList{"--height", "0"} << 1;
        QTest::newRow("bad value") << QStringList{"--set", "BoardColor=0x 1"} << 2;
    }

    void failedPictureKeepsTheFile()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("keep.png"));
        {
            QFile file(png);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("precious");
        }
        const Run r = render(args << "-o" << png);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        QFile file(png);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("precious"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.png"});
    }

    // A picture replaces an existing file only whole; a directory that is
    // not there is reported.
    void pictureReplacesTheFile()
    {
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("clock.png"));
        {
            QFile file(png);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        const Run r = render({"--height", "64", "-o", png});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QImage(png).size(), QSize(64, 64));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"clock.png"});

        const Run missing = render({"--height", "64", "-o", dir.filePath(QStringLiteral("no/such/dir.png"))});
        QCOMPARE(missing.exitCode, 1);
        QCOMPARE(missing.err.count(QLatin1Char('\n')), 1);
    }

    // --repeat paints more passes first; what is written stays the same.
    void repeatKeepsTheOutput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("trace") << QStringList{"--height", "300", "--trace"};
        QTest::newRow("props and trace") << QStringList{"--props", "--trace", "--set", "TypeHands2Show=h2sShow"};
        QTest::newRow("nothing else") << QStringList{"--height", "100"};
        QTest::newRow("empty clock") << QStringList{"--height", "0", "--trace"};
    }

    void repeatKeepsTheOutput()
    {
        QFETCH(QStringList, args);
        const Run once = render(args);
        const Run repeated = render(QStringList{"--repeat", "3"} + args);
        QCOMPARE(once.exitCode, 0);
        QCOMPARE(repeated.exitCode, 0);
        QVERIFY2(repeated.err.isEmpty(), qPrintable(repeated.err));
        QCOMPARE(repeated.out, once.out);
    }

    void repeatKeepsThePicture()
    {
        QTemporaryDir dir;
        const QString once = dir.filePath(QStringLiteral("once.png"));
        const QString repeated = dir.filePath(QStringLiteral("repeated.png"));
        QCOMPARE(render({"--height", "400", "-o", once}).exitCode, 0);
        QCOMPARE(render({"--height", "400", "--repeat", "4", "-o", repeated}).exitCode, 0);
        QCOMPARE(QImage(repeated), QImage(once));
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
        const QStringList options{
            "--from <create|window>", "--set <NAME=VALUE>", "--height <N>", "--props",      "--trace",
            "-o <FILE.png>",          "--repeat <N>",       "-h, --help",   "-v, --version"};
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
