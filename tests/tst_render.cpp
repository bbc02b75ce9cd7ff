// SPDX-License-Identifier: GPL-3.0-or-later
// parvolen-render: its command line read in-process, and the program itself:
// its exit status and error lines, its property list, its trace, its
// picture and its speech.
#include "options.h"
#include "propertytext.h"
#include "speech.h"
#include "testsupport.h"
#include "version.h"
#include "wavinfo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The arguments after the program's name, as the program reads them.
pv::CommandLine parse(const QStringList &args)
{
    // The list starts with the program's name, as an argument vector does. Without it a test's
    // first option would stand where the name belongs, and the parser would not see it as an
    // option.
    return pv::parseCommandLine(QStringList{QStringLiteral("parvolen-render")} + args);
}

// What the program writes to standard error for an error.
QString stderrLine(const QString &error)
{
    // The closing newline belongs to the expected text, so a comparison with all of standard error
    // also shows that nothing follows the line. The error goes in through a single arg(), so a
    // percent sign inside it is not replaced again.
    return QStringLiteral("parvolen-render: %1\n").arg(error);
}

// An unknown option's error, which gives the usage line.
QString unknownOption(const QString &quoted)
{
    // The usage text is written out here a second time on purpose of the comparison: when an
    // option is added to the program's usage line, this copy has to change with it. The argument
    // arrives already in its quotes, and the help text tested further down is a separate, longer
    // one.
    return QStringLiteral("unknown option %1 (usage: parvolen-render [--from create|window] [--time H:MM[:SS]] "
                          "[--time2 H:MM[:SS]] [--set NAME=VALUE]... [--height N] [--props] [--trace] "
                          "[-o FILE.png|FILE.svg|FILE.pdf] [--png-height N] [--repeat N [--tick]])")
        .arg(quoted);
}

// One finished run, as most tests look at it. Standard output is cut into lines so that tests can
// count and look up properties, while standard error stays whole so that they can count its
// newlines and compare it to the last character.
struct Run
{
    // -1 is none of the statuses the tests expect (0, 1 and 2), so a Run that was not filled in
    // cannot pass for a finished one.
    int exitCode = -1;
    QStringList out;
    QString err;
};

// The run with its output as lines.
Run render(const QStringList &args)
{
    // Empty parts are skipped, so the newline that ends the output adds no entry, and a count such
    // as 56 is a count of lines with text. Blank lines are lost by this. A test that needs the
    // exact output calls runRenderer() itself.
    const pv::test::RenderRun r = pv::test::runRenderer(args);
    return {r.exitCode, r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), r.err};
}

// Looks a property up in a --props list. The equals sign is part of the prefix and the match
// starts at the line's beginning, so "Color" finds neither "BoardColor=" nor a longer name that
// starts with Color. For "Width=212" the name has 5 characters, and mid(6) gives "212".
QString value(const QStringList &props, const QString &name)
{
    for (const QString &line : props)
        if (line.startsWith(name + QLatin1Char('=')))
            return line.mid(name.size() + 1);
    // A property that is not listed gives an empty string, the same as one listed with an empty
    // value. Callers compare with a text that is not empty, so a missing line still fails them.
    return {};
}

} // namespace

// Two kinds of test share this suite. Those that call parse() look at the parser's answer in this
// process: options, an error, or text to print. Those that call render() or runRenderer() start
// the program and check its status, its two output streams and its files. Qt Test runs a slot once
// for each row of the slot named like it with _data. Each test that writes makes its own temporary
// folder, so no test depends on another's files or on the order of the tests.
class TestRender : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this first and runs no other test if it fails. Several tests below start the
    // path in this variable themselves, and with an empty one they would fail one after another
    // with messages that hide the cause. Only an empty value is caught here, not a path that leads
    // nowhere.
    void initTestCase() { QVERIFY2(!qEnvironmentVariable("PARVOLEN_RENDER").isEmpty(), "PARVOLEN_RENDER not set"); }

    // Every bad argument is refused with one line that names it, before
    // anything is built, drawn or written.
    void badArguments_data()
    {
        // A row's arguments are added after "--props -o x.png", and its error is compared whole,
        // so a change of one word in a message shows here. Rows that name no file of their own
        // still have x.png as their output.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown option") << QStringList{"--frobnicate"}
                                        << unknownOption(QStringLiteral("'--frobnicate'"));
        QTest::newRow("unknown property")
            << QStringList{"--set", "Nope=1"} << QStringLiteral("unknown property 'Nope'");
        QTest::newRow("not a number") << QStringList{"--set", "Time1Hour=x"}
                                      << QStringLiteral("Time1Hour: 'x' is not a whole number");
        // The text is all digits, so it is a whole number, but 99999999999 is above 2147483647,
        // the largest signed 32-bit value. The two failures have different messages, and this row
        // keeps them apart from the one before.
        QTest::newRow("too big for 32 bits") << QStringList{"--set", "Time1Hour=99999999999"}
                                             << QStringLiteral("Time1Hour: '99999999999' does not fit in 32 bits");
        QTest::newRow("enum of another type")
            << QStringList{"--set", "TypeBoardScale=bchAll"}
            << QStringLiteral("TypeBoardScale: 'bchAll' is not a value of TTypeBoardScale");
        QTest::newRow("bad colour")
            << QStringList{"--set", "BoardColor=clNope"}
            << QStringLiteral(
                   "BoardColor: 'clNope' is not a colour (a name such as clRed, or 0x and hexadecimal digits)");
        // Time1Hour is a real property, so what is refused here is the missing equals sign and not
        // the name.
        QTest::newRow("no equals sign") << QStringList{"--set", "Time1Hour"}
                                        << QStringLiteral("--set takes NAME=VALUE, not 'Time1Hour'");
        // The -1 is taken as the value of --height although it starts with a dash; it is then
        // refused for its range, not as an unknown option. 16777215 is 2^24 - 1, the largest size
        // Qt lets a widget have.
        QTest::newRow("negative height") << QStringList{
            "--height", "-1"} << QStringLiteral("--height takes a whole number from 0 to 16777215, not '-1'");
        QTest::newRow("bad from") << QStringList{"--from", "nowhere"}
                                  << QStringLiteral("--from takes create or window, not 'nowhere'");
        // After the common start the line reads "--props -o x.png -o": the first -o is complete,
        // and the second one ends the line with nothing after it.
        QTest::newRow("missing value") << QStringList{"-o"} << QStringLiteral("-o needs a value");
        QTest::newRow("missing value of a long option")
            << QStringList{"--height"} << QStringLiteral("--height needs a value");
        // An empty name is a value that was given, so it gets another message than an -o at the
        // end of the line.
        QTest::newRow("empty file name") << QStringList{"-o", ""} << QStringLiteral("-o needs a file name");
        QTest::newRow("unknown option with a value")
            << QStringList{"--frobnicate=1"} << unknownOption(QStringLiteral("'--frobnicate=1'"));
        QTest::newRow("unknown short option") << QStringList{"-x"} << unknownOption(QStringLiteral("'-x'"));
        // The renderer takes no arguments besides its options, so a bare name is reported in the
        // same words as an option it does not know.
        QTest::newRow("stray argument") << QStringList{"clock.png"} << unknownOption(QStringLiteral("'clock.png'"));
        QTest::newRow("unknown picture suffix")
            << QStringList{"-o", "clock.jpg"}
            << QStringLiteral("-o takes a file ending in .png, .svg or .pdf, not 'clock.jpg'");
        QTest::newRow("no suffix") << QStringList{"-o", "clock"}
                                   << QStringLiteral("-o takes a file ending in .png, .svg or .pdf, not 'clock'");
        // The suffix has to be that of the last part of the path. A search for ".png" anywhere in
        // the text would accept this folder's name and then write a file without a suffix.
        QTest::newRow("suffix of a folder")
            << QStringList{"-o", "x.png/clock"}
            << QStringLiteral("-o takes a file ending in .png, .svg or .pdf, not 'x.png/clock'");
        // The range starts at 1 here, while --height accepts 0: a clock may be empty, but a
        // picture needs at least one row of pixels. The row with 4097 tests the other end, one
        // above the largest height.
        QTest::newRow("png height 0") << QStringList{"--png-height", "0"}
                                      << QStringLiteral("--png-height takes a whole number from 1 to 4096, not '0'");
        QTest::newRow("png height too big")
            << QStringList{"--png-height", "4097"}
            << QStringLiteral("--png-height takes a whole number from 1 to 4096, not '4097'");
        // QString's own number conversion accepts a leading plus sign, so +16 would count as 16.
        // The rows with a sign or a space hold the parser to plain digits.
        QTest::newRow("png height with a sign")
            << QStringList{"--png-height", "+16"}
            << QStringLiteral("--png-height takes a whole number from 1 to 4096, not '+16'");
        // The row's own -o replaces x.png, and --png-height is judged by the name that counts in
        // the end. With x.png left in place the same height would be accepted.
        QTest::newRow("png height of an SVG")
            << QStringList{"-o", "x.svg", "--png-height", "16"} << QStringLiteral("--png-height needs -o FILE.png");
        QTest::newRow("time without minutes")
            << QStringList{"--time", "3"} << QStringLiteral("--time takes H:MM or H:MM:SS (hour 0 to 23), not '3'");
        // 3:4 could mean 3:04 or 3:40, so minutes need exactly two digits. The next row shows that
        // three digits are not cut down to two either.
        QTest::newRow("one-digit minutes")
            << QStringList{"--time", "3:4"} << QStringLiteral("--time takes H:MM or H:MM:SS (hour 0 to 23), not '3:4'");
        QTest::newRow("three-digit minutes")
            << QStringList{"--time", "3:400"}
            << QStringLiteral("--time takes H:MM or H:MM:SS (hour 0 to 23), not '3:400'");
        QTest::newRow("hour 24") << QStringList{"--time", "24:00"}
                                 << QStringLiteral("--time takes H:MM or H:MM:SS (hour 0 to 23), not '24:00'");
        QTest::newRow("minute 60") << QStringList{"--time", "3:60"}
                                   << QStringLiteral("--time takes H:MM or H:MM:SS (hour 0 to 23), not '3:60'");
        QTest::newRow("second 60") << QStringList{"--time", "3:40:60"}
                                   << QStringLiteral("--time takes H:MM or H:MM:SS (hour 0 to 23), not '3:40:60'");
        QTest::newRow("one-digit seconds")
            << QStringList{"--time", "3:40:5"}
            << QStringLiteral("--time takes H:MM or H:MM:SS (hour 0 to 23), not '3:40:5'");
        // The second colon promises seconds, so a line that stops after it is refused and not read
        // as 3:40.
        QTest::newRow("empty seconds") << QStringList{"--time", "3:40:"}
                                       << QStringLiteral("--time takes H:MM or H:MM:SS (hour 0 to 23), not '3:40:'");
        QTest::newRow("negative hour") << QStringList{"--time", "-1:00"}
                                       << QStringLiteral("--time takes H:MM or H:MM:SS (hour 0 to 23), not '-1:00'");
        QTest::newRow("signed hour") << QStringList{"--time", "+3:00"}
                                     << QStringLiteral("--time takes H:MM or H:MM:SS (hour 0 to 23), not '+3:00'");
        QTest::newRow("space before") << QStringList{"--time", " 3:40"}
                                      << QStringLiteral("--time takes H:MM or H:MM:SS (hour 0 to 23), not ' 3:40'");
        // The value 3 would be in range; it is the number of digits that is refused, as an hour
        // has one or two. "07:00" is accepted further down.
        QTest::newRow("three-digit hour")
            << QStringList{"--time", "003:40"}
            << QStringLiteral("--time takes H:MM or H:MM:SS (hour 0 to 23), not '003:40'");
        QTest::newRow("bad time2") << QStringList{"--time2", "3.40"}
                                   << QStringLiteral("--time2 takes H:MM or H:MM:SS (hour 0 to 23), not '3.40'");
        QTest::newRow("time2 without value") << QStringList{"--time2"} << QStringLiteral("--time2 needs a value");
        // Numbers and colours have no spaces, signs or second prefixes.
        QTest::newRow("colour with a space")
            << QStringList{"--set", "BoardColor=0x 1"}
            << QStringLiteral(
                   "BoardColor: '0x 1' is not a colour (a name such as clRed, or 0x and hexadecimal digits)");
        QTest::newRow("colour with a sign")
            << QStringList{"--set", "BoardColor=0x+1"}
            << QStringLiteral(
                   "BoardColor: '0x+1' is not a colour (a name such as clRed, or 0x and hexadecimal digits)");
        // QString's conversion in base 16 accepts a 0x prefix of its own, so a parser that only
        // cut off the first one would read 0x0x1 as 1. The row with 0X0X asks the same of
        // upper-case letters.
        QTest::newRow("colour with two prefixes")
            << QStringList{"--set", "BoardColor=0x0x1"}
            << QStringLiteral(
                   "BoardColor: '0x0x1' is not a colour (a name such as clRed, or 0x and hexadecimal digits)");
        QTest::newRow("colour with a trailing space")
            << QStringList{"--set", "BoardColor=0x1 "}
            << QStringLiteral(
                   "BoardColor: '0x1 ' is not a colour (a name such as clRed, or 0x and hexadecimal digits)");
        QTest::newRow("colour with two upper-case prefixes")
            << QStringList{"--set", "BoardColor=0X0Xff"}
            << QStringLiteral(
                   "BoardColor: '0X0Xff' is not a colour (a name such as clRed, or 0x and hexadecimal digits)");
        // 0x1FFFFFFFF needs 33 bits. Cut to 32 it would turn into 0xFFFFFFFF, another colour than
        // the one given, so it has to be refused as a whole.
        QTest::newRow("colour of nine digits")
            << QStringList{"--set", "BoardColor=0x1FFFFFFFF"}
            << QStringLiteral(
                   "BoardColor: '0x1FFFFFFFF' is not a colour (a name such as clRed, or 0x and hexadecimal digits)");
        QTest::newRow("height with a space")
            << QStringList{"--height", " 10"}
            << QStringLiteral("--height takes a whole number from 0 to 16777215, not ' 10'");
        QTest::newRow("height with a sign")
            << QStringList{"--height", "+10"}
            << QStringLiteral("--height takes a whole number from 0 to 16777215, not '+10'");
        QTest::newRow("number with a space")
            << QStringList{"--set", "Time1Hour= 1"} << QStringLiteral("Time1Hour: ' 1' is not a whole number");
        // A minus sign may start a number, as Height=-1 below gets past this check, but it has to
        // be followed by a digit.
        QTest::newRow("a lone minus") << QStringList{"--set", "Time1Hour=-"}
                                      << QStringLiteral("Time1Hour: '-' is not a whole number");
        QTest::newRow("enumeration with its scope")
            << QStringList{"--set", "TypeBoardScale=pv::bsAll"}
            << QStringLiteral("TypeBoardScale: 'pv::bsAll' is not a value of TTypeBoardScale");
        // Sizes a widget cannot hold.
        QTest::newRow("height beyond a widget")
            << QStringList{"--height", "2147483639", "--trace"}
            << QStringLiteral("--height takes a whole number from 0 to 16777215, not '2147483639'");
        // 2147483647 fits in 32 bits, so it passes as a number and fails on the range of a size.
        // The message gives it without quotes, unlike the messages that repeat text as it was
        // typed.
        QTest::newRow("width beyond a widget")
            << QStringList{"--set", "Width=2147483647"}
            << QStringLiteral("Width takes a size from 0 to 16777215 pixels, not 2147483647");
        QTest::newRow("negative width") << QStringList{"--set", "Height=-1"}
                                        << QStringLiteral("Height takes a size from 0 to 16777215 pixels, not -1");
        // 2147483647 is the largest value of a 32-bit int, which bounds the count from above. Zero
        // is refused because a repeat of no passes would ask for nothing.
        QTest::newRow("repeat zero") << QStringList{"--repeat", "0"}
                                     << QStringLiteral("--repeat takes a whole number from 1 to 2147483647, not '0'");
        QTest::newRow("repeat not a number")
            << QStringList{"--repeat", "many"}
            << QStringLiteral("--repeat takes a whole number from 1 to 2147483647, not 'many'");
        QTest::newRow("WAV without --say") << QStringList{"-o", "x.wav"} << QStringLiteral("-o FILE.wav needs --say");
        // This row needs the "-o x.png" that badArguments() puts in front; without it the answer
        // would be that --say needs a file, which sayArguments() tests.
        QTest::newRow("say into a picture")
            << QStringList{"--say"} << QStringLiteral("--say writes a WAV: -o takes FILE.wav, not 'x.png'");
        // Of several -o the last one counts, also for the check against --say: x.wav alone would
        // be accepted, but y.svg has taken its place.
        QTest::newRow("say into a picture after a WAV")
            << QStringList{"--say", "-o", "x.wav", "-o", "y.svg"}
            << QStringLiteral("--say writes a WAV: -o takes FILE.wav, not 'y.svg'");
        QTest::newRow("say with a worksheet")
            << QStringList{"--say", "-o", "x.wav", "--sheet"} << QStringLiteral("--say and --sheet do not go together");
        QTest::newRow("tick without repeat")
            << QStringList{"--tick", "--props"} << QStringLiteral("--tick needs --repeat N");
        QTest::newRow("say with repeat") << QStringList{"--say", "-o", "x.wav", "--repeat", "2"}
                                         << QStringLiteral("--say and --repeat do not go together");
        QTest::newRow("png height of a WAV") << QStringList{"--say", "-o", "x.wav", "--png-height", "16"}
                                             << QStringLiteral("--png-height needs -o FILE.png");
        // The capital letter and the full stop set this message apart: it is worded like Qt's own
        // QCommandLineParser message for a flag that is given a value, and not like the other
        // rows.
        QTest::newRow("say with a value")
            << QStringList{"--say=yes", "-o", "x.wav"} << QStringLiteral("Unexpected value after '--say'.");
    }

    void badArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        // The common start is a line that would be accepted by itself, so the row's arguments are
        // what makes it fail. They come last because a later -o replaces an earlier one, which
        // lets a row choose its own file name.
        const pv::CommandLine line = parse(QStringList{"--props", "-o", "x.png"} + args);
        // A refused line has an error and neither options nor text to print. With no options there
        // is nothing a caller could run by mistake, and with nothing to print the refusal cannot
        // be taken for an answer to --help.
        QVERIFY(!line.options);
        QVERIFY(line.print.isEmpty());
        QCOMPARE(line.error, error);
    }

    // The program itself: a bad argument ends the run with status 2, the
    // parser's line on standard error after the program's name, nothing on
    // standard output and no picture.
    void badArgumentExitsWithTwo_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown option") << QStringList{"--frobnicate"};
        QTest::newRow("bad value") << QStringList{"--set", "BoardColor=clNope"};
        QTest::newRow("bad time") << QStringList{"--time", "24:00"};
        QTest::newRow("missing value") << QStringList{"--height"};
        // Written out as it is, this value would put a second line on standard error that looks
        // like one of the program's own. The error has to show the newline as two characters, so
        // that the whole still is a single line.
        QTest::newRow("value with a newline") << QStringList{"--set", "Time1Hour=1\nparvolen-render: forged"};
        // --sheet alone gets the test's "-o x.png", and a worksheet cannot go into a PNG.
        QTest::newRow("worksheet without a PDF") << QStringList{"--sheet"};
        QTest::newRow("say into a picture") << QStringList{"--say"};
    }

    void badArgumentExitsWithTwo()
    {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("x.png"));
        // The list is put together once and handed to both the parser and the program, so both
        // judge the same line. The file name is in a new folder, which makes the check for a
        // missing picture meaningful.
        args = QStringList{"--props", "-o", png} + args;
        // The expected text comes from the parser in this process, not from a copy in the test.
        // badArguments() checks the wording; here the point is that the program prints what the
        // parser said, under its name, and adds nothing.
        const pv::CommandLine line = parse(args);
        QVERIFY(!line.error.isEmpty());
        const pv::test::RenderRun r = pv::test::runRenderer(args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err, stderrLine(line.error));
        QVERIFY(!QFile::exists(png));
    }

    // Lines the renderer cannot take end with status 2 and one line that
    // says why; nothing is written. "--" ends the options: what follows is
    // no option, and the renderer takes nothing else.
    void usageErrorsExitWithTwo_data()
    {
        QTest::addColumn<QStringList>("args"); // OUT: a name in a folder of the test's
        QTest::addColumn<QString>("error");
        // The error column holds only the start of the line, as the usage text follows the
        // bracket. The first argument after "--" is the one named, here -o, although it would be
        // an option in front of it.
        QTest::newRow("an option after --")
            << QStringList{"--", "-o", "OUT.png"}
            << QStringLiteral("'-o' after -- is no option, and parvolen-render takes nothing but options (usage: ");
        QTest::newRow("a name after the options' end")
            << QStringList{"-o", "OUT.png", "--", "OUT.svg"}
            << QStringLiteral("'OUT.svg' after -- is no option, and parvolen-render takes nothing but options");
        // Each of the arguments is valid by itself; it is the combination of --times with this
        // exercise that is refused.
        QTest::newRow("listed times for intervals")
            << QStringList{"--sheet", "--times", "1:00", "--exercise", "elapsed", "-o", "OUT.pdf"}
            << QStringLiteral("listed times are for the read and draw exercises");
        QTest::newRow("listed times for the time after")
            << QStringList{"--sheet", "--times", "1:00,2:00", "--exercise", "after", "-o", "OUT.pdf"}
            << QStringLiteral("listed times are for the read and draw exercises");
    }

    void usageErrorsExitWithTwo()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("x"));
        // The rows are built before the folder exists, so OUT stands in for its path: with a
        // folder /tmp/a, "OUT.png" becomes "/tmp/a/x.png". The expected error needs the same
        // change because it quotes the name. Each occurrence is replaced, so a row must not use
        // these three capitals for anything else.
        for (QString &arg : args)
            arg.replace(QStringLiteral("OUT"), out);
        error.replace(QStringLiteral("OUT"), out);
        const pv::test::RenderRun r = pv::test::runRenderer(args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.startsWith(QStringLiteral("parvolen-render: ") + error), qPrintable(r.err));
        // startsWith() leaves the end of the line open, so the single newline is counted apart
        // from it. Together they show one line that begins as expected.
        QCOMPARE(r.err.count(u'\n'), 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // Sides beyond what a picture takes are refused (status 2) once the
    // clock is built, before anything is drawn or written.
    void pictureTooLarge_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        // 1000001 is a size a widget can have, so the parser lets it pass. The line is refused
        // later, by the limit on pictures, which is why the message speaks of the clock and not of
        // the option.
        QTest::newRow("picture too wide for PNG")
            << QStringList{"--set", "Width=1000001", "--set", "Height=1"}
            << QStringLiteral("the clock is 1000001 x 1 pixels; a picture takes at most 8192 on a side");
        // At four bytes a pixel this picture takes 16777215 x 30 x 4 = 2013265800 bytes, just
        // under 2^31. A height of 30 looks harmless, so each side has to be checked by itself.
        QTest::newRow("picture of 2 GB") << QStringList{
            "--set", "Width=16777215", "--set",
            "Height=30"} << QStringLiteral("the clock is 16777215 x 30 pixels; a picture takes at most 8192 on a side");
        // 8193 is one above the limit. --height gives a square clock, so both sides exceed it.
        QTest::newRow("picture side one beyond")
            << QStringList{"--height", "8193"}
            << QStringLiteral("the clock is 8193 x 8193 pixels; a picture takes at most 8192 on a side");
        // The picture written, after scaling, is held to the limit too.
        QTest::newRow("scaled past the limit")
            << QStringList{"--set", "Width=8192", "--set", "Height=256", "--png-height", "4096"}
            << QStringLiteral("the clock of 8192 x 256 pixels scaled to --png-height 4096 would be 131072 x 4096 "
                              "pixels; a picture takes 1 to 8192 on a side");
        QTest::newRow("scaled from one pixel high")
            << QStringList{"--set", "Width=8192", "--set", "Height=1", "--png-height", "4096"}
            << QStringLiteral("the clock of 8192 x 1 pixels scaled to --png-height 4096 would be 33554432 x 4096 "
                              "pixels; a picture takes 1 to 8192 on a side");
        // The clock already has the height asked for, so scaling would change nothing. The message
        // is the one about the clock's own size, which shows that this check comes before the one
        // on the scaled picture.
        QTest::newRow("scaled one beyond")
            << QStringList{"--set", "Width=8193", "--set", "Height=4096", "--png-height", "4096"}
            << QStringLiteral("the clock is 8193 x 4096 pixels; a picture takes at most 8192 on a side");
        // The width would be 1 x 1 / 4096, which comes to 0 whole pixels. The limit therefore has
        // a lower end too: a side of 0 is refused like one that is too long.
        QTest::newRow("scaled to no width")
            << QStringList{"--set", "Width=1", "--set", "Height=4096", "--png-height", "1"}
            << QStringLiteral("the clock of 1 x 4096 pixels scaled to --png-height 1 would be 0 x 1 pixels; a picture "
                              "takes 1 to 8192 on a side");
    }

    void pictureTooLarge()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("x.png"));
        const Run r = render(QStringList{"--props", "-o", png} + args);
        QCOMPARE(r.exitCode, 2);
        // --props was asked for, yet nothing may be printed: the size is checked before the
        // property list goes out, so a refused run leaves no half answer behind.
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err, stderrLine(error));
        QVERIFY(!QFile::exists(png));
    }

    // A name whose bytes the locale cannot give back is refused with one
    // line and status 2: nothing is written, under that name or another.
    void namesTheLocaleCannotHold_data()
    {
        // QProcess takes its arguments as QString, which cannot hold bytes that are no text. The
        // shell's printf makes them from octal numbers instead. exec puts the renderer in the
        // shell's place, so the status and the output are the renderer's own.
        QTest::addColumn<QString>("script"); // $0 the renderer, $1 a name in a folder of the test's
        QTest::addColumn<QString>("shown");
        // Octal 377 is 0xFF, a byte that occurs nowhere in UTF-8. The error shows it as \xff, with
        // the readable rest of the name around it.
        QTest::newRow("a byte no UTF-8 has") << R"sh(exec "$0" -o "$1$(printf '\377').png")sh"
                                             << "bad\\xff.png";
        // The first three bytes, E6 97 A5, are one whole character; E6 9C are the first two bytes
        // of another that needs three. The error shows all five as bytes, the whole character
        // included.
        QTest::newRow("cut short after kanji") << R"sh(exec "$0" -o "$1$(printf '\346\227\245\346\234').svg")sh"
                                               << "bad\\xe6\\x97\\xa5\\xe6\\x9c.svg";
        // C0 80 is a two-byte spelling of the zero character, which UTF-8 forbids. The row shows
        // that the check covers the value of a setter as well as file names.
        QTest::newRow("a value, not a name") << R"sh(exec "$0" --set "Title=$(printf '\300\200')" -o "$1.png")sh"
                                             << "Title=\\xc0\\x80";
        QTest::newRow("after the end of the options") << R"sh(exec "$0" -o "$1.png" -- "$(printf 'x\377')")sh"
                                                      << "x\\xff";
    }

    void namesTheLocaleCannotHold()
    {
        QFETCH(QString, script);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        QProcess p;
        // With -c the shell takes the next argument as $0 and the one after it as $1, so the order
        // here has to match the scripts: first the renderer's path, then the name without its
        // suffix.
        p.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), script, qEnvironmentVariable("PARVOLEN_RENDER"),
                 dir.filePath(QStringLiteral("bad"))});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.endsWith(u'\n') && err.count(u'\n') == 1, qPrintable(err));
        QVERIFY2(err.startsWith(QStringLiteral("parvolen-render: the argument '")), qPrintable(err));
        // The closing quote directly after the shown text means that the argument is given to its
        // end, not cut off at the first bad byte.
        QVERIFY2(err.contains(shown + QStringLiteral("' is not text in this system's character set")), qPrintable(err));
        QVERIFY(p.readAllStandardOutput().isEmpty());
        // QDir::System widens the list beyond plain files and folders, so that an entry which Qt
        // cannot place in either group would still be found.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList());
    }

    // An error line quotes what was given on one line, control characters
    // escaped and a long value cut short.
    void errorLinesQuoteSafely_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        // The newline has to come out as a backslash and the letter n. The text after it stays
        // readable, but it no longer starts a line.
        QTest::newRow("newline") << QStringLiteral("1\nparvolen-render: forged")
                                 << QStringLiteral("'1\\nparvolen-render: forged'");
        QTest::newRow("escape sequence") << QStringLiteral("\x1b[31mred") << QStringLiteral("'\\x1b[31mred'");
        QTest::newRow("carriage return and tab") << QStringLiteral("a\rb\tc") << QStringLiteral("'a\\rb\\tc'");
        QTest::newRow("quote and backslash") << QStringLiteral("it's\\") << QStringLiteral("'it\\'s\\\\'");
        // U+202E prints nothing itself but makes a terminal show what follows from right to left,
        // so the line would read differently from what it holds. It is written out as its number.
        QTest::newRow("bidirectional override") << QStringLiteral("a\u202Eb") << QStringLiteral("'a\\u{202e}b'");
        // The first 64 characters are kept and the length of the whole value is given after the
        // dots. The parser runs in this process, so the system's limits on arguments do not matter
        // here.
        QTest::newRow("long value") << QString(130000, QLatin1Char('7'))
                                    << QString(64, QLatin1Char('7')) + QStringLiteral("'... (130000 characters)");
    }

    void errorLinesQuoteSafely()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        // Five places quote what was given: a number, a colour, a height, the --from word and the
        // name of a property. None of the values holds an equals sign, so in the last list the
        // whole value is the name. Each value is wrong in all five places.
        for (const QStringList &args :
             {QStringList{"--set", "Time1Hour=" + value}, QStringList{"--set", "BoardColor=" + value},
              QStringList{"--height", value}, QStringList{"--from", value}, QStringList{"--set", value + "=1"}}) {
            const pv::CommandLine line = parse(args);
            QVERIFY(!line.options);
            const QString err = stderrLine(line.error);
            QCOMPARE(err.count(QLatin1Char('\n')), 1);
            QVERIFY2(err.endsWith(QLatin1Char('\n')), qPrintable(err));
            QVERIFY2(err.contains(shown), qPrintable(err.left(300)));
            // The long value has 130000 characters, so a bound of 400 shows that it was cut
            // wherever it is quoted. The failure messages print at most 300 characters for the
            // same reason.
            QVERIFY2(err.size() < 400, qPrintable(err.left(300)));
            // The last character is the newline that ends the line, so it is left out. isPrint()
            // is false for control characters and also for invisible format characters such as
            // U+202E.
            for (const QChar c : err.chopped(1))
                QVERIFY2(c.isPrint(), qPrintable(err));
        }
    }

    // A picture that cannot be written leaves the file that was there, and
    // no temporary file beside it.
    void failedPictureKeepsTheFile_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        // The three rows fail at different stages: this one when the clock's size is known, the
        // next when there is no picture to write, the last in the parser. The first and the last
        // are errors in the line and give 2; the empty clock is a valid line that cannot be
        // carried out and gives 1.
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
            // The braces close the file before the program runs, so the eight bytes are on disk
            // and not in a buffer of this process.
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
        // The list has to hold this one name. A file that the run began under another name and did
        // not remove would appear beside it.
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
        // "old" is no picture, so reading the file as 64 by 64 pixels proves that the new content
        // has taken its place.
        QCOMPARE(QImage(png).size(), QSize(64, 64));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"clock.png"});

        // The parser does not look at folders, so this line is accepted and the run fails only
        // when it comes to write: status 1, not 2.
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
        // An empty clock is no error as long as no picture is asked for, so both runs end with 0,
        // and repeated passes over nothing still add nothing.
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
        // The trace is that of a single pass, however many were painted. If the extra passes were
        // traced too, the repeated run would have several times the lines.
        QCOMPARE(repeated.out, once.out);
    }

    void repeatKeepsThePicture()
    {
        QTemporaryDir dir;
        const QString once = dir.filePath(QStringLiteral("once.png"));
        const QString repeated = dir.filePath(QStringLiteral("repeated.png"));
        QCOMPARE(render({"--height", "400", "-o", once}).exitCode, 0);
        QCOMPARE(render({"--height", "400", "--repeat", "4", "-o", repeated}).exitCode, 0);
        // The pixels are compared and not the files, so the test does not depend on how the PNG is
        // packed.
        QCOMPARE(QImage(repeated), QImage(once));
    }

    // --tick turns hand set 1 a minute on before each repeated pass: the
    // output is that of the clock whose time is so many minutes on, drawn
    // after passes with moving hands, for pictures and traces alike.
    void tickMovesTheHands_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("output");
        QTest::newRow("picture") << QStringList{"--time", "3:20:15", "--height",
                                                "536",    "--set",   "TypeHands2Show=h2sShow"}
                                 << QStringLiteral("png");
        // Seven minutes after 9:55 is 10:02, so the passes have to carry into the hour. The trace
        // row uses the same time, so that both kinds of output cross the hour.
        QTest::newRow("picture over the hour")
            << QStringList{"--time", "9:55", "--height", "211"} << QStringLiteral("png");
        QTest::newRow("trace") << QStringList{"--time", "9:55", "--height", "300"} << QString();
    }

    void tickMovesTheHands()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, output);
        QTemporaryDir dir;
        // A first run reads back the time the clock really holds. The properties may differ from
        // what --time was given, as the hour is kept on a twelve-hour dial and the seconds may
        // have been left out.
        const Run first = render(args + QStringList{"--props"});
        QCOMPARE(first.exitCode, 0);
        // The lines are joined again for the search, so MultilineOption is needed: with it ^ and $
        // match at each line's ends and not only at the ends of the whole text.
        const QRegularExpression hourLine(QStringLiteral("^Time1Hour=(-?\\d+)$"), QRegularExpression::MultilineOption);
        const QRegularExpression minuteLine(QStringLiteral("^Time1Minute=(-?\\d+)$"),
                                            QRegularExpression::MultilineOption);
        const int hour = hourLine.match(first.out.join(QLatin1Char('\n'))).captured(1).toInt();
        const int minute = minuteLine.match(first.out.join(QLatin1Char('\n'))).captured(1).toInt();
        const QRegularExpression secondLine(QStringLiteral("^Time1Second=(-?\\d+)$"),
                                            QRegularExpression::MultilineOption);
        const int second = secondLine.match(first.out.join(QLatin1Char('\n'))).captured(1).toInt();
        // The 7 has to equal the --repeat count below, as each pass moves the hands by one minute.
        // From 9:55 it is 9 * 60 + 55 + 7 = 602.
        const int later = hour * 60 + minute + 7;
        // 602 gives 602 / 60 % 12 = 10 and 602 % 60 = 2, so with no seconds the time is
        // "10:02:00". Minutes and seconds are filled to two digits because --time refuses fewer.
        // The remainder by 12 turns 12 into 0, which --time accepts as an hour.
        const QString time = QStringLiteral("%1:%2:%3")
                                 .arg(later / 60 % 12)
                                 .arg(later % 60, 2, 10, QLatin1Char('0'))
                                 .arg(second, 2, 10, QLatin1Char('0'));

        const QString ticked = dir.filePath(QStringLiteral("ticked.png"));
        const QString direct = dir.filePath(QStringLiteral("direct.png"));
        QStringList tickedArgs = args + QStringList{"--repeat", "7", "--tick", "--props"};
        // The later --time wins over one in args; a pass before the
        // properties are written, as a pass writes the diameter.
        QStringList directArgs = args + QStringList{"--time", time, "--repeat", "1", "--props"};
        // An empty output column means that the traces are compared, otherwise each run writes its
        // own PNG. Both runs print their properties in either case.
        if (output.isEmpty()) {
            tickedArgs << "--trace";
            directArgs << "--trace";
        } else {
            tickedArgs << "-o" << ticked;
            directArgs << "-o" << direct;
        }
        const Run a = render(tickedArgs);
        const Run b = render(directArgs);
        QCOMPARE(a.exitCode, 0);
        QCOMPARE(b.exitCode, 0);
        QVERIFY2(a.err.isEmpty(), qPrintable(a.err));
        // Ties the ticked run to the time worked out above. Comparing the two runs alone would not
        // show which minute they agree on. The property list has no leading zero, so 10:02 is
        // "Time1Minute=2".
        QVERIFY(a.out.contains(QStringLiteral("Time1Minute=%1").arg(later % 60)));
        QCOMPARE(a.out, b.out);
        if (!output.isEmpty())
            QCOMPARE(QImage(ticked), QImage(direct));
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
        // A picture is asked for first, so each row also shows that the answer wins over a line
        // that would otherwise be carried out.
        const pv::CommandLine line = parse(QStringList{"-o", "x.png"} + args);
        // Text to print comes with neither options nor an error. This is the third result parse()
        // can give, beside a line to run and a refusal, and a caller has to tell it from both.
        QVERIFY(!line.options);
        QVERIFY2(line.error.isEmpty(), qPrintable(line.error));
        const QString &text = line.print;
        QVERIFY2(text.startsWith(QStringLiteral("Usage: parvolen-render [--from create|window]")), qPrintable(text));
        // The second form of the usage is indented by seven spaces, the width of "Usage: ", so
        // that both forms begin in the same column.
        QVERIFY2(text.contains(QStringLiteral("\n       parvolen-render --say [--time H:MM[:SS]] [--set NAME=VALUE]... "
                                              "-o FILE.wav\n")),
                 qPrintable(text));
        const QStringList options{"--from <create|window>",
                                  "--time <H:MM[:SS]>",
                                  "--time2 <H:MM[:SS]>",
                                  "--set <NAME=VALUE>",
                                  "--height <N>",
                                  "--props",
                                  "--trace",
                                  "-o <FILE>",
                                  "--png-height <N>",
                                  "--repeat <N>",
                                  "--tick",
                                  "--say",
                                  "-h, --help",
                                  "-v, --version"};
        // The newline and the two spaces make the option start its own line in the list. A mention
        // of --height inside the description of another option would not be enough. Options
        // missing from the list above, such as --sheet, are not looked for.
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
        const pv::CommandLine line = parse(QStringList{"-o", "x.png"} + args);
        QVERIFY(!line.options);
        QVERIFY2(line.error.isEmpty(), qPrintable(line.error));
        // PARVOLEN_VERSION has to be a string literal, as it is joined to its neighbours when the
        // code is compiled. The newline is part of the printed text.
        QCOMPARE(line.print, QStringLiteral("parvolen-render " PARVOLEN_VERSION "\n"));
    }

    // The program prints that answer, exits with status 0, and writes no
    // picture.
    void answerExitsWithZero_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("-h among others") << QStringList{"--props", "--trace", "-h"};
        QTest::newRow("--help before a bad value") << QStringList{"--help", "--set", "Nope=1"};
        QTest::newRow("--version") << QStringList{"--version"};
        QTest::newRow("-v among others") << QStringList{"--props", "-v", "--height", "5"};
    }

    void answerExitsWithZero()
    {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("x.png"));
        args = QStringList{"-o", png} + args;
        const pv::CommandLine line = parse(args);
        // Makes sure that the row really is answered with text. Otherwise the last comparison
        // could hold between two empty strings.
        QVERIFY(!line.print.isEmpty());
        const pv::test::RenderRun r = pv::test::runRenderer(args);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QVERIFY(!QFile::exists(png));
        // Compared as one string through runRenderer(), because render() would drop the blank
        // lines of the help text and the newline at the end.
        QCOMPARE(r.out, line.print);
    }

    // What --props prints reads back through --set to the same list.
    // Without a Japanese font the renderer says so in one line, naming the
    // Debian package; with one it says nothing. The font set is narrowed
    // through a fontconfig file that knows DejaVu alone.
    void japaneseFontMissing_data()
    {
        QTest::addColumn<bool>("japanese");
        QTest::newRow("only DejaVu") << false;
        // This row needs a Japanese font among those installed. On a machine without one the
        // warning appears and the row fails.
        QTest::newRow("the installed fonts") << true;
    }
    void japaneseFontMissing()
    {
        QFETCH(bool, japanese);
        QTemporaryDir dir;
        QProcess p;
        // The child gets a copy of this process's environment with at most one variable changed.
        // An empty environment would also take away settings the program needs to start, and the
        // test would fail for another reason than the fonts.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!japanese) {
            if (!QDir(QStringLiteral("/usr/share/fonts/truetype/dejavu")).exists())
                QSKIP("no DejaVu fonts to narrow the font set to");
            QFile conf(dir.filePath(QStringLiteral("fonts.conf")));
            QVERIFY(conf.open(QIODevice::WriteOnly));
            // Only the one folder is listed, and the file includes no other configuration, so no
            // installed font outside it is found. The cache goes to the test's own folder, so the
            // narrowed set leaves nothing in the user's cache.
            conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                       "<dir>/usr/share/fonts/truetype/dejavu</dir>\n<cachedir>"
                       + dir.filePath(QStringLiteral("cache")).toUtf8() + "</cachedir>\n</fontconfig>\n");
            // Closing writes the buffered text out before the program starts. The object itself
            // lives on to the end of the block, as its file name is still needed.
            conf.close();
            env.insert(QStringLiteral("FONTCONFIG_FILE"), conf.fileName());
        }
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("PARVOLEN_RENDER"), {QStringLiteral("--props")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const QStringList lines
            = QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Other lines on standard error are let pass here; only those that name the font package
        // are counted. The row with DejaVu alone wants exactly one, so a warning repeated for each
        // numeral would fail.
        const QStringList warnings = lines.filter(QStringLiteral("fonts-ipafont-gothic"));
        if (japanese) {
            QVERIFY2(warnings.isEmpty(), qPrintable(lines.join('\n')));
        } else {
            QCOMPARE(warnings.size(), 1);
            QVERIFY(warnings.first().startsWith(QStringLiteral("parvolen-render: no Japanese font")));
        }
    }

    void propsRoundTrip()
    {
        // Three of the values are kept as given, while 300 and 13 are changed when they are set.
        // The list therefore has to show what the clock holds, not what the line said.
        const Run first = render({"--from", "create", "--set", "Color=0x00123456", "--set", "TypeBoardScale=bsNoon",
                                  "--set", "WidthHand1Hour=300", "--set", "Time1Hour=13", "--props"});
        QCOMPARE(first.exitCode, 0);
        QCOMPARE(value(first.out, "Color"), QStringLiteral("0x00123456"));
        QCOMPARE(value(first.out, "ParentColor"), QStringLiteral("0"));
        QCOMPARE(value(first.out, "TypeBoardScale"), QStringLiteral("bsNoon"));
        // 300 comes back as 44, which is 300 - 256: only the low eight bits of the width are kept.
        QCOMPARE(value(first.out, "WidthHand1Hour"), QStringLiteral("44"));
        // Hour 13 is kept as 1, its place on the dial.
        QCOMPARE(value(first.out, "Time1Hour"), QStringLiteral("1"));
        // 54 properties and then Width and Height. A property added to the list changes this
        // count, the index 54 below and the 57 in traceComesAfterProps().
        QCOMPARE(first.out.size(), 56);
        QCOMPARE(first.out.mid(54), (QStringList{"Width=212", "Height=212"}));

        QStringList args{"--from", "create"};
        // Each printed line already has the form NAME=VALUE and goes back unchanged and in the
        // same order. Setting a value that was changed once must not change it again: 44 stays 44
        // and hour 1 stays 1. A setter that upset a property set before it would show as a
        // difference in the second list.
        for (const QString &line : first.out)
            args << "--set" << line;
        args << "--props";
        const Run second = render(args);
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(second.out, first.out);
    }

    void fromWindowOrCreate()
    {
        // Without --from the clock is the one of the window. The two starting points differ in
        // size and colours, so the tests that name exact numbers have to say which one they mean.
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
        // Zero is a height that can be shown: the line is accepted and the run ends with 0, as no
        // picture is asked for.
        QTest::newRow("height 0") << QStringList{"--height", "0"} << QStringList{"Width=0", "Height=0"};
    }

    void heightRunsTheResizeRule()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);
        const Run r = render(args << "--props");
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        // Both sides carry the property's name, so a failure tells which one is wrong. For the row
        // "Width=536", section() gives "Width", value() gives "536", and the two are joined again.
        // A property that is missing from the output gives "Width=" and fails.
        for (const QString &row : expected)
            QCOMPARE(row.section('=', 0, 0) + '=' + value(r.out, row.section('=', 0, 0)), row);
    }

    void traceComesAfterProps()
    {
        // With the board and both hands hidden a single drawing step is left, the cap in the
        // middle. That makes the trace one line long and the expected total 56 + 1 = 57.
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
        // The corner lies outside the round board, so it shows the window clock's background,
        // which is white.
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));
        QCOMPARE(image.pixelColor(268, 268), pv::resolveColor(pv::clBtnFace)); // the cap

        // An empty clock has no pixels to write. The line itself is valid, so the status is 1, and
        // no empty file may be left under the name.
        const QString emptyPng = dir.filePath(QStringLiteral("empty.png"));
        const Run empty = render({"--height", "0", "-o", emptyPng});
        QCOMPARE(empty.exitCode, 1);
        QCOMPARE(empty.err.count(QLatin1Char('\n')), 1);
        QVERIFY(!QFile::exists(emptyPng));
    }

    // --time and --time2 run the hour, minute and second setters of their
    // hand set in that order, before any --set.
    void timeIsItsSetters_data()
    {
        QTest::addColumn<QStringList>("shorthand");
        QTest::addColumn<QStringList>("setters");
        QTest::newRow("H:MM") << QStringList{"--time", "3:40"}
                              << QStringList{"--set",          "Time1Hour=3", "--set",
                                             "Time1Minute=40", "--set",       "Time1Second=0"};
        QTest::newRow("HH:MM:SS") << QStringList{"--time", "10:05:30"}
                                  << QStringList{"--set",         "Time1Hour=10", "--set",
                                                 "Time1Minute=5", "--set",        "Time1Second=30"};
        // The latest time that is accepted. The setters get 23 as it stands; bringing it onto the
        // dial is left to them.
        QTest::newRow("afternoon, last second")
            << QStringList{"--time", "23:59:59"}
            << QStringList{"--set", "Time1Hour=23", "--set", "Time1Minute=59", "--set", "Time1Second=59"};
        QTest::newRow("leading zero") << QStringList{"--time", "07:00"}
                                      << QStringList{"--set",         "Time1Hour=7", "--set",
                                                     "Time1Minute=0", "--set",       "Time1Second=0"};
        QTest::newRow("hand set 2") << QStringList{"--time2", "4:15:45"}
                                    << QStringList{"--set",          "Time2Hour=4", "--set",
                                                   "Time2Minute=15", "--set",       "Time2Second=45"};
        // The second --time replaces the first as a whole. The 11 seconds of the first do not
        // carry over: "2:22" has none, so they are set to 0.
        QTest::newRow("the later --time wins")
            << QStringList{"--time", "1:11:11", "--time", "2:22"}
            << QStringList{"--set", "Time1Hour=2", "--set", "Time1Minute=22", "--set", "Time1Second=0"};
        // The place on the line does not matter: --time would set the seconds to 0, but the --set
        // runs after it, so 30 remains.
        QTest::newRow("a --set given first still comes after")
            << QStringList{"--set", "Time1Second=30", "--time", "3:40"}
            << QStringList{"--set", "Time1Hour=3", "--set", "Time1Minute=40", "--set", "Time1Second=30"};
        // The minute is set twice, first to 40 by --time and then to 5, and the list of setters
        // repeats both steps. Leaving out the first would also give 5, but it would no longer be
        // the order that is promised.
        QTest::newRow("a --set adjusts the time") << QStringList{"--time", "3:40:10", "--set", "Time1Minute=5"}
                                                  << QStringList{"--set", "Time1Hour=3",    "--set", "Time1Minute=40",
                                                                 "--set", "Time1Second=10", "--set", "Time1Minute=5"};
    }

    void timeIsItsSetters()
    {
        QFETCH(QStringList, shorthand);
        QFETCH(QStringList, setters);
        // Both starting clocks are tried, as they begin with different properties. The trace is
        // compared beside the list, so an effect on the drawing that no property shows would be
        // found too.
        for (const QString &from : {QStringLiteral("window"), QStringLiteral("create")}) {
            const Run viaTime = render(QStringList{"--from", from, "--props", "--trace"} + shorthand);
            const Run viaSet = render(QStringList{"--from", from, "--props", "--trace"} + setters);
            QCOMPARE(viaTime.exitCode, 0);
            QVERIFY2(viaTime.err.isEmpty(), qPrintable(viaTime.err));
            QCOMPARE(viaTime.out, viaSet.out);
        }
    }

    // The SVG and the PDF come from the same pass as the trace: the SVG
    // writes each numeral the pass draws as a text element.
    void svgPicture()
    {
        QTemporaryDir dir;
        const QString svg = dir.filePath(QStringLiteral("clock.svg"));
        const QStringList clock{"--height", "536", "--time", "10:10"};
        // The trace is asked for in the same run that writes the SVG, so both describe one clock
        // at one time and can be compared text by text.
        const Run r = render(clock + QStringList{"-o", svg, "--trace"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.startsWith(QStringLiteral("<?xml")));
        QVERIFY(text.contains(QStringLiteral("viewBox=\"0 0 536 536\"")));

        QStringList drawn;
        // Takes what stands between the first pair of quotes after DrawText, which is the numeral.
        // Lines for other drawing steps do not match and are passed over.
        static const QRegularExpression drawText(QStringLiteral("^DrawText \"([^\"]*)\""));
        for (const QString &line : r.out) {
            const auto match = drawText.match(line);
            if (match.hasMatch())
                drawn << match.captured(1);
        }
        QStringList written;
        static const QRegularExpression element(QStringLiteral("<text[^>]*>([^<]*)</text>"));
        for (auto it = element.globalMatch(text); it.hasNext();)
            written << it.next().captured(1);
        // Two empty lists would be equal, so one numeral that has to be there is looked for first.
        // The comparison after it also holds the texts to the order in which they were drawn.
        QVERIFY2(drawn.contains(QStringLiteral("12")), qPrintable(drawn.join(' ')));
        QCOMPARE(written, drawn);
    }

    // Qt SVG is loaded only to write an SVG: a renderer with no modules
    // beside it still writes a PNG, and for an SVG says why it cannot in
    // one line and writes nothing. The copy runs in this suite's private
    // folders; both pictures go to a folder of the test's own.
    void svgNeedsItsModule()
    {
        QTemporaryDir dir;
        const QString program = pv::test::copyWithoutModules(dir, qEnvironmentVariable("PARVOLEN_RENDER"));
        // An empty path means that the copy could not be made. Going on with it could start
        // something other than the copy, and the test would say nothing about missing modules.
        QVERIFY(!program.isEmpty());
        // The PNG comes first: it shows that the copied program runs at all, so the failure with
        // the SVG below is due to the module.
        const QString png = dir.filePath(QStringLiteral("clock.png"));
        const pv::test::RenderRun drawn = pv::test::runRenderer({"--height", "64", "-o", png}, program);
        QCOMPARE(drawn.exitCode, 0);
        QCOMPARE(QImage(png).size(), QSize(64, 64));

        const QString svg = dir.filePath(QStringLiteral("clock.svg"));
        const pv::test::RenderRun refused = pv::test::runRenderer({"--height", "64", "-o", svg}, program);
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(refused.err.count(QLatin1Char('\n')), 1);
        // The reason given in the brackets comes from loading the module and differs between
        // systems, so only the start is compared. chopped(1) takes off the newline that
        // stderrLine() adds, because here the line goes on.
        QVERIFY2(
            refused.err.startsWith(
                stderrLine(QStringLiteral("cannot write %1: the SVG module could not be loaded (").arg(pv::quoted(svg)))
                    .chopped(1)),
            qPrintable(refused.err));
        QVERIFY(!QFile::exists(svg));
    }

    void pdfPicture_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("mediaBox");
        // The page is the clock's size at 96 pixels per inch, in points.
        QTest::newRow("window clock") << QStringList{"--height", "536"} << "[0 0 402.000000 402.000000]";
        QTest::newRow("new clock") << QStringList{"--from", "create", "--time2", "1:00"}
                                   << "[0 0 159.000000 159.000000]";
    }

    void pdfPicture()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, mediaBox);
        QTemporaryDir dir;
        // The upper-case suffix is deliberate: the kind of file is chosen without regard to case,
        // while the name is kept as given.
        const QString pdf = dir.filePath(QStringLiteral("clock.PDF"));
        const Run r = render(args << "-o" << pdf);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        // The letters ruled out after Page keep "/Type /Pages", the node that holds the pages,
        // from being counted as a page. fromLatin1() turns each byte into one character, so the
        // compressed parts of the file do not upset the search.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
        QCOMPARE(QString::fromLatin1(bytes).count(page), 1);
        QVERIFY2(bytes.contains("/MediaBox " + mediaBox.toLatin1()), bytes.left(2000).constData());
    }

    // Scaled from the picture at the clock's size, not drawn small.
    void pngHeight()
    {
        QTemporaryDir dir;
        const QString full = dir.filePath(QStringLiteral("full.png"));
        const QString small = dir.filePath(QStringLiteral("small.png"));
        QCOMPARE(render({"--height", "256", "-o", full}).exitCode, 0);
        const Run r = render({"--height", "256", "--png-height", "32", "-o", small});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        const QImage image(small);
        QCOMPARE(image.size(), QSize(32, 32));
        // The expected picture is made here from the full-sized one with Qt's smooth scaling. A
        // clock drawn at a height of 32 would run the resize rule for that size, with other widths
        // and font sizes, and its pixels would differ.
        QCOMPARE(image, QImage(full).scaledToHeight(32, Qt::SmoothTransformation));
        // The clock's own size writes the same picture as without the option.
        const QString same = dir.filePath(QStringLiteral("same.png"));
        QCOMPARE(render({"--height", "256", "--png-height", "256", "-o", same}).exitCode, 0);
        QCOMPARE(QImage(same), QImage(full));
    }

    void unwritablePicture_data()
    {
        QTest::addColumn<QString>("name");
        // Each kind of picture is written in its own way, and all three have to report a missing
        // folder with the same line.
        QTest::newRow("png") << "clock.png";
        QTest::newRow("svg") << "clock.svg";
        QTest::newRow("pdf") << "clock.pdf";
    }

    void unwritablePicture()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        // The folder "missing" is not created, so opening the file fails whatever its kind. The
        // line is accepted by the parser, hence status 1.
        const QString file = dir.filePath(QStringLiteral("missing/") + name);
        const Run r = render({"-o", file});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, QStringLiteral("parvolen-render: cannot write '%1': No such file or directory\n").arg(file));
    }

    // --say takes the WAV file from -o, in any case of its suffix, with the
    // time and the setters of a picture; without -o it has nowhere to go.
    void sayArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("output");
        // The number of setters the line comes to, counting those that --time stands for. It is
        // checked only for lines that are accepted.
        QTest::addColumn<int>("sets");
        QTest::addColumn<QString>("error");
        QTest::newRow("a WAV") << QStringList{"--say", "-o", "a.wav"} << "a.wav" << 0 << QString();
        QTest::newRow("upper-case suffix, -o first")
            << QStringList{"-o", "A.WAV", "--say"} << "A.WAV" << 0 << QString();
        // The 4 is three setters from --time, for hour, minute and second, and one from --set.
        QTest::newRow("a time and a setter")
            << QStringList{"--say", "--time", "3:40", "--set", "TypeShowHandSecond=shsShow", "-o", "t.wav"} << "t.wav"
            << 4 << QString();
        QTest::newRow("with props") << QStringList{"--props", "--say", "-o", "p.wav"} << "p.wav" << 0 << QString();
        QTest::newRow("no output") << QStringList{"--say", "--time", "3:40"} << QString() << 0
                                   << QStringLiteral("--say needs -o FILE.wav");
        QTest::newRow("a WAV without --say")
            << QStringList{"-o", "a.wav"} << QString() << 0 << QStringLiteral("-o FILE.wav needs --say");
    }

    void sayArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, output);
        QFETCH(int, sets);
        QFETCH(QString, error);
        const pv::CommandLine line = parse(args);
        QCOMPARE(line.error, error);
        // Options and an error exclude each other: an accepted line has the first and no text in
        // the second. The return below is needed because a refused line has no options to look
        // into.
        QCOMPARE(bool(line.options), error.isEmpty());
        if (!line.options)
            return;
        QVERIFY(line.options->say);
        QCOMPARE(line.options->output, output);
        QCOMPARE(line.options->sets.size(), sets);
        QVERIFY(!line.options->sheet);
        // A line without --say must leave it off, otherwise a picture would be taken for speech.
        QVERIFY(!parse({"-o", "a.png"}).options->say);
    }

    // The spoken time: a whole WAV file of a plausible length that is not
    // silent and starts soon, the same sentence the window speaks (its
    // seconds only while the second hand shows).
    void sayWritesSpeech_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("sentence");
        // The expected sentence is made by the function the program's own library offers, from
        // hour, minute and second and a flag for speaking the seconds. No sentence has to be
        // spelled out in these rows.
        QTest::newRow("three forty") << QStringList{"--time", "3:40"} << pv::speechSentence({3, 40, 0}, false);
        // 16:00 is spoken as four o'clock, so the expected hour is 4.
        QTest::newRow("afternoon, from a new clock")
            << QStringList{"--from", "create", "--time", "16:00"} << pv::speechSentence({4, 0, 0}, false);
        // This row and the next have the same time and differ only in whether the second hand
        // shows. That alone decides the flag, although the clock holds 5 seconds in both.
        QTest::newRow("seconds shown") << QStringList{"--time", "9:01:05", "--set", "TypeShowHandSecond=shsShow"}
                                       << pv::speechSentence({9, 1, 5}, true);
        QTest::newRow("seconds hidden") << QStringList{"--time", "9:01:05", "--set", "TypeShowHandSecond=shsHide"}
                                        << pv::speechSentence({9, 1, 5}, false);
    }

    void sayWritesSpeech()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, sentence);
        // The synthesiser is a separate program that a machine may lack, so these rows are skipped
        // there and do not fail. The tests of the --say arguments need no speech and run all the
        // same.
        if (!pv::speechAvailability().available)
            QSKIP("Open JTalk, its dictionary or the nitech voice is not installed (scripts/setup.sh installs them)");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("time.wav"));
        const Run r = render(QStringList{"--say"} + args + QStringList{"-o", file});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        // This has to come before expected.wav is written into the same folder further down, as
        // the list allows a single file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"time.wav"});
        const pv::WavInfo info = pv::readWavInfo(file);
        QVERIFY2(info.valid, qPrintable(info.error));
        // The bounds are wide, as the length depends on the sentence. They catch a file that is
        // cut short or runs on; the loudness and the lead after them catch one of the right length
        // that is silent or begins late.
        QVERIFY2(info.seconds >= 0.8 && info.seconds <= 4.0, qPrintable(QString::number(info.seconds)));
        QVERIFY2(info.rms > 0.01, qPrintable(QString::number(info.rms)));
        QVERIFY2(info.lead < 0.2, qPrintable(QString::number(info.lead)));

        // The synthesiser gives the same sentence the same samples.
        const QString expected = dir.filePath(QStringLiteral("expected.wav"));
        // synthesizeSpeech() returns its error as text, so an empty string means that the file was
        // written.
        QCOMPARE(pv::synthesizeSpeech(sentence, expected), QString());
        QCOMPARE(pv::test::readFile(file), pv::test::readFile(expected));
    }

    // Without the synthesiser the run fails with status 1 and one line, and
    // an existing file stays as it was, alone in its directory.
    void failedSpeechKeepsTheFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("keep.wav"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("precious");
        }
        const QByteArray old = qgetenv("PARVOLEN_OPEN_JTALK");
        // The program inherits this variable from the test, and the path lies in a new folder
        // where no such file exists. Speech is then missing even on a machine that has the
        // synthesiser.
        qputenv("PARVOLEN_OPEN_JTALK", QFile::encodeName(dir.filePath(QStringLiteral("no-open_jtalk"))));
        const Run r = render({"--say", "--time", "4:00", "-o", file});
        // The variable is put back before the first check, because a failing check leaves the
        // function at once and the later tests would run without speech. A null value means that
        // it was not set at all, which differs from set to nothing, so it is then removed.
        if (old.isNull())
            qunsetenv("PARVOLEN_OPEN_JTALK");
        else
            qputenv("PARVOLEN_OPEN_JTALK", old);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        // The sentence for 4:00 is quoted in the error, so the run had worked out what to say
        // before it found that it could not speak.
        QVERIFY2(r.err.startsWith(QStringLiteral("parvolen-render: cannot say 'よじ': speech is off")),
                 qPrintable(r.err));
        QCOMPARE(pv::test::readFile(file), QByteArray("precious"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.wav"});
    }
};

// The class has Q_OBJECT and stands in a .cpp file, so the code that moc writes for it has to be
// included after it, as the next line does. Without that include the class would lack its
// meta-object, through which Qt Test finds the slots.
PARVOLEN_TEST_MAIN(TestRender)
#include "tst_render.moc"
