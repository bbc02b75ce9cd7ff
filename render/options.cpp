// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include "clockpicture.h"
#include "facemodel.h"
#include "propertytext.h"
#include "version.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <limits>
#include <utility>

namespace pv {

namespace {

// Shown when an unknown option is refused, when a word follows "--", and as the first of the three
// usage lines of --help. Those error messages quote this line alone, not the ones for --sheet and
// --say.
const char usage[] = "parvolen-render [--from create|window] [--time H:MM[:SS]] [--time2 H:MM[:SS]] "
                     "[--set NAME=VALUE]... [--height N] [--props] [--trace] [-o FILE.png|FILE.svg|FILE.pdf] "
                     "[--png-height N] [--repeat N [--tick]]";
const char sayUsage[] = "parvolen-render --say [--time H:MM[:SS]] [--set NAME=VALUE]... -o FILE.wav";

// Leaves options and error unset, so that the caller sees the print case of CommandLine's three.
CommandLine printing(const QString &text)
{
    CommandLine line;
    line.print = text;
    return line;
}

// A bad option or value: what parseCommandLine reports, thrown from where
// it is found and caught there.
struct UsageError
{
    // Becomes CommandLine::error word for word, so it has to read as a complete message for the
    // person at the terminal.
    QString message;
};

// Being noreturn, it lets the checks below dereference an optional straight after testing it, with
// no return or else. The throw unwinds through parse() to parseCommandLine.
[[noreturn]] void usageError(const QString &message)
{
    throw UsageError{message};
}

[[noreturn]] void unknownOption(const QString &arg)
{
    // Both texts go into one arg() call, so a "%2" typed inside the argument is not mistaken for
    // the place of the usage line.
    usageError(QStringLiteral("unknown option %1 (usage: %2)").arg(quoted(arg), QLatin1String(usage)));
}

// An unknown option's name as it was typed: a long option with any
// "=VALUE", or one letter of a group of short ones.
QString asTyped(const QStringList &args, const QString &name)
{
    // The parser reports unknown names without their dashes. For "foo" and the argument "--foo=3"
    // the loop finds and returns "--foo=3"; for the x of "-xz" no argument matches the long form
    // and the result is "-x". The program's name in front is skipped.
    const QString longForm = QLatin1String("--") + name;
    for (const QString &arg : args.sliced(1))
        if (arg == longForm || arg.startsWith(longForm + QLatin1Char('=')))
            return arg;
    return QLatin1Char('-') + name;
}

// --time or --time2 (hand set 1 or 2): H:MM or H:MM:SS, hour 0 to 23, as the
// hour, minute and second setters in that order (second 0 when left out).
QList<std::pair<QMetaProperty, QVariant>> timeSetters(const QString &option, int handSet, const QString &text)
{
    // Anchored at the very end: "$" would also take a final newline.
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?")));
    // The numbers are read before the match is tested: a group that took no part is a null string,
    // which toInt() turns into 0. That also supplies the second of a time without one, so "7:05"
    // gives 7, 5 and 0. "7:5" fails the pattern, and "24:00" passes it but fails the hour test.
    const QRegularExpressionMatch match = form.match(text);
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    const int second = match.captured(3).toInt();
    if (!match.hasMatch() || hour > 23 || minute > 59 || second > 59)
        usageError(QStringLiteral("%1 takes H:MM or H:MM:SS (hour 0 to 23), not %2").arg(option, quoted(text)));
    QList<std::pair<QMetaProperty, QVariant>> setters;
    // Hand set 1 gives Time1Hour, Time1Minute and Time1Second, and hand set 2 the same with Time2.
    // All six have to stay names of published properties, because findProperty's answer is
    // dereferenced at once.
    const QString prefix = QStringLiteral("Time%1").arg(handSet);
    for (const auto &[unit, value] : {std::pair{"Hour", hour}, {"Minute", minute}, {"Second", second}})
        setters.append({*findProperty(prefix + QLatin1String(unit)), QVariant(value)});
    return setters;
}

// Case is ignored, so "a.WAV" counts too. outputFile and checkSay share this test and therefore
// agree on what a WAV name is.
bool isWavFile(const QString &file)
{
    return file.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive);
}

// ---- worksheets ---------------------------------------------------------------

const char sheetUsage[]
    = "parvolen-render --sheet [--level hour|half|quarter|five|minute | --times H:MM,H:MM,...] "
      "[--exercise read|draw|elapsed|after] [--crossing any|within|across] [--faces 6|12] [--key] [--seed N] "
      "[--words kana|kanji] [--look print|window] [--set NAME=VALUE]... -o FILE.pdf";

// The same option objects are declared to the parser and later used to query it, so a name is
// spelled in one place. A new option has to be added to all(), and to valued() as well if it takes
// a value.
struct SheetOptions
{
    // With no value name given, an option is a switch and the parser refuses a value for it. The
    // options that name one, such as LEVEL, cannot go without a value.
    QCommandLineOption sheet{
        QStringLiteral("sheet"),
        QStringLiteral("Writes a worksheet: an A4 PDF of clock faces with the clock's reading aids.")};
    QCommandLineOption level{QStringLiteral("level"),
                             QStringLiteral("The worksheet's random times: hour (whole hours, the default), half, "
                                            "quarter, five (minutes) or minute (any)."),
                             QStringLiteral("LEVEL")};
    QCommandLineOption times{QStringLiteral("times"), QStringLiteral("The worksheet's times, in order."),
                             QStringLiteral("H:MM,...")};
    QCommandLineOption exercise{QStringLiteral("exercise"),
                                QStringLiteral("read (the default): faces with hands and an answer line; draw: faces "
                                               "without hands, the time written under each; elapsed: a start and "
                                               "an end face, how much time passed; after: a start face and an "
                                               "amount, the end's hands to draw."),
                                QStringLiteral("read|draw|elapsed|after")};
    QCommandLineOption crossing{QStringLiteral("crossing"),
                                QStringLiteral("For elapsed and after: any (the default), within (the end in the "
                                               "start's hour or on the next whole hour) or across (passing a whole "
                                               "hour, as 8:50 to 9:20)."),
                                QStringLiteral("any|within|across")};
    QCommandLineOption faces{QStringLiteral("faces"), QStringLiteral("Faces on a worksheet page (the default 6)."),
                             QStringLiteral("6|12")};
    QCommandLineOption key{QStringLiteral("key"), QStringLiteral("Adds the worksheet's answer-key pages.")};
    QCommandLineOption words{QStringLiteral("words"),
                             QStringLiteral("kana (3じ40ぷん) or kanji (3時40分); by default kana for the hour, half "
                                            "and five levels, kanji otherwise."),
                             QStringLiteral("kana|kanji")};
    QCommandLineOption look{QStringLiteral("look"),
                            QStringLiteral("print (the default: light sectors, dark hands) or window (the clock's "
                                           "own colours)."),
                            QStringLiteral("print|window")};
    QCommandLineOption seed{QStringLiteral("seed"),
                            QStringLiteral("Seeds the worksheet's random times, so the same N gives the same sheet."),
                            QStringLiteral("N")};

    // Read by refuse() to recognise a line that ended where a value was due. The switches sheet
    // and key are left out because they take none.
    QList<QCommandLineOption> valued() const { return {level, times, exercise, crossing, faces, seed, words, look}; }
    QList<QCommandLineOption> all() const
    {
        return {sheet, level, times, exercise, crossing, faces, key, seed, words, look};
    }
};

// The last value given for `option`, checked to come with --sheet.
std::optional<QString> sheetValue(const QCommandLineParser &parser, const QCommandLineOption &option, bool sheet)
{
    // An option that was not given passes with or without --sheet. One that was given without it
    // throws here, and the message is built from the option's first name, as in "--level needs
    // --sheet".
    if (!parser.isSet(option))
        return std::nullopt;
    if (!sheet)
        usageError(QStringLiteral("--%1 needs --sheet").arg(option.names().first()));
    return parser.values(option).last();
}

// "hour, half, quarter, five or minute"
QString levelNames()
{
    // Built from the SheetLevels table, so the error text follows whatever levels the table holds.
    // The last name is split off to stand after "or", which needs the table to have at least one
    // entry.
    QStringList names;
    for (const SheetLevelInfo &info : SheetLevels)
        names << stepId(info.step);
    const QString last = names.takeLast();
    return names.join(QLatin1String(", ")) + QLatin1String(" or ") + last;
}

// Gives nothing when --sheet is absent, and otherwise a full spec or a thrown UsageError. An
// option left out keeps the default that WorksheetSpec sets, except the seed and the answer key,
// which are assigned either way. `output` is the name that outputFile has already passed.
std::optional<WorksheetSpec> parseSheetOptions(const QCommandLineParser &parser, const SheetOptions &options,
                                               const QString &output)
{
    const bool sheet = parser.isSet(options.sheet);
    // A switch has no value for sheetValue to fetch, so its need for --sheet is tested separately.
    if (parser.isSet(options.key) && !sheet)
        usageError(QStringLiteral("--key needs --sheet"));
    const auto level = sheetValue(parser, options.level, sheet);
    const auto times = sheetValue(parser, options.times, sheet);
    const auto exercise = sheetValue(parser, options.exercise, sheet);
    const auto crossing = sheetValue(parser, options.crossing, sheet);
    const auto faces = sheetValue(parser, options.faces, sheet);
    const auto seed = sheetValue(parser, options.seed, sheet);
    const auto words = sheetValue(parser, options.words, sheet);
    const auto look = sheetValue(parser, options.look, sheet);
    // Returning before the reads above would let "--level hour" without --sheet be ignored in
    // silence; this way sheetValue has already refused it.
    if (!sheet)
        return std::nullopt;

    WorksheetSpec spec;
    // Both decide which times the sheet shows, so one of them would have to be dropped
    // unannounced.
    if (level && times)
        usageError(QStringLiteral("--level and --times do not go together"));
    if (level) {
        const auto named = sheetLevelNamed(*level);
        if (!named)
            usageError(QStringLiteral("--level takes %1, not %2").arg(levelNames(), quoted(*level)));
        spec.level = *named;
    }
    if (times) {
        // Filled by parseSheetTimes with the reason for a refusal, which is passed on behind the
        // option's name.
        QString why;
        const auto parsed = parseSheetTimes(*times, &why);
        if (!parsed)
            usageError(QStringLiteral("--times: %1").arg(why));
        spec.times = *parsed;
    }
    if (exercise) {
        if (*exercise == QLatin1String("read"))
            spec.exercise = SheetExercise::Read;
        else if (*exercise == QLatin1String("draw"))
            spec.exercise = SheetExercise::Draw;
        else if (*exercise == QLatin1String("elapsed"))
            spec.exercise = SheetExercise::Elapsed;
        else if (*exercise == QLatin1String("after"))
            spec.exercise = SheetExercise::After;
        else
            usageError(QStringLiteral("--exercise takes read, draw, elapsed or after, not %1").arg(quoted(*exercise)));
    }
    if (crossing) {
        if (*crossing == QLatin1String("any"))
            spec.crossing = HourCrossing::Any;
        else if (*crossing == QLatin1String("within"))
            spec.crossing = HourCrossing::Within;
        else if (*crossing == QLatin1String("across"))
            spec.crossing = HourCrossing::Across;
        else
            usageError(QStringLiteral("--crossing takes any, within or across, not %1").arg(quoted(*crossing)));
    }
    if (faces) {
        // Compared as text, so "06" or "+6" is refused although it is the same number, and toInt()
        // below can meet nothing but 6 or 12.
        if (*faces != QLatin1String("6") && *faces != QLatin1String("12"))
            usageError(QStringLiteral("--faces takes 6 or 12, not %1").arg(quoted(*faces)));
        spec.facesPerPage = faces->toInt();
    }
    spec.answerKey = parser.isSet(options.key);
    if (words) {
        if (*words == QLatin1String("kana"))
            spec.words = SheetWords::Kana;
        else if (*words == QLatin1String("kanji"))
            spec.words = SheetWords::Kanji;
        else
            usageError(QStringLiteral("--words takes kana or kanji, not %1").arg(quoted(*words)));
    }
    if (look) {
        if (*look == QLatin1String("print"))
            spec.look = SheetLook::Print;
        else if (*look == QLatin1String("window"))
            spec.look = SheetLook::Window;
        else
            usageError(QStringLiteral("--look takes print or window, not %1").arg(quoted(*look)));
    }
    if (seed) {
        // The range is tested before the cast to quint32. 4294967295 is the largest value that
        // fits; 4294967296 would wrap round to 0 and quietly give another seed's sheet.
        const auto n = parseWholeNumber(*seed);
        if (!n || *n < 0 || *n > 0xFFFFFFFF)
            usageError(QStringLiteral("--seed takes a whole number from 0 to 4294967295, not %1").arg(quoted(*seed)));
        spec.seed = quint32(*n);
    } else {
        // The chosen seed is stored in the spec just like a typed one, so later steps need not
        // know where it came from.
        spec.seed = seedFromClock();
    }
    // Tested before the suffix, so that a missing -o gets its own message and not a complaint
    // about an empty file name.
    if (output.isEmpty())
        usageError(QStringLiteral("--sheet needs -o FILE.pdf"));
    // outputFile lets .png and .svg through because they are right for the clock; a worksheet has
    // to turn them away here.
    if (!output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        usageError(QStringLiteral("--sheet writes a PDF: -o takes FILE.pdf, not %1").arg(quoted(output)));
    // Options that do not go together on a worksheet are the line's fault.
    if (const QString why = checkWorksheetSpec(spec); !why.isEmpty())
        usageError(why);
    return spec;
}

// The value of a whole-number option, from lo to hi.
int wholeNumber(const QString &option, const QString &text, int lo, int hi)
{
    // Both bounds are allowed values: with 1 to 4096, "4096" passes and "4097" throws. Text that
    // is no whole number gets the same message as one out of range.
    const auto n = parseWholeNumber(text);
    if (!n || *n < lo || *n > hi)
        usageError(QStringLiteral("%1 takes a whole number from %2 to %3, not %4")
                       .arg(option)
                       .arg(lo)
                       .arg(hi)
                       .arg(quoted(text)));
    // The cast cannot lose anything, as the number lies between two ints by now.
    return int(*n);
}

// Width and Height only take sizes a widget can hold.
void checkWidgetSide(const QMetaProperty &property, const QVariant &value)
{
    // Looks at the property's name and lets every property but these two pass. The value has to be
    // parsed already, because it is read as an int. Both 0 and MaxFaceSide are accepted, the same
    // range that --height has.
    const QByteArray name = property.name();
    if (name != "Width" && name != "Height")
        return;
    const int side = value.toInt();
    if (side < 0 || side > MaxFaceSide)
        usageError(QStringLiteral("%1 takes a size from 0 to %2 pixels, not %3")
                       .arg(QLatin1String(name))
                       .arg(MaxFaceSide)
                       .arg(side));
}

// The options that draw the clock, besides the worksheet's.
struct ClockOptions
{
    // As in SheetOptions, these objects serve both to declare the options and to ask for them.
    // --from has no default value set in the parser; fromWindow() supplies it when the list of
    // values is empty.
    QCommandLineOption from{QStringLiteral("from"),
                            QStringLiteral("create: a new clock as it is; window (the default): with the main "
                                           "window's clock values."),
                            QStringLiteral("create|window")};
    QCommandLineOption set{QStringLiteral("set"),
                           QStringLiteral("Runs the setter of a published property while the clock is off "
                                          "screen; repeatable, applied in order."),
                           QStringLiteral("NAME=VALUE")};
    QCommandLineOption time{QStringLiteral("time"),
                            QStringLiteral("Sets hand set 1 to the time (second 0 when left out), before any --set."),
                            QStringLiteral("H:MM[:SS]")};
    QCommandLineOption time2{QStringLiteral("time2"), QStringLiteral("The same for hand set 2."),
                             QStringLiteral("H:MM[:SS]")};
    QCommandLineOption height{
        QStringLiteral("height"),
        QStringLiteral("Puts the clock on screen and sets its height, so its resize rule runs as in the window."),
        QStringLiteral("N")};
    QCommandLineOption props{QStringLiteral("props"), QStringLiteral("Prints every published property as NAME=VALUE.")};
    QCommandLineOption trace{QStringLiteral("trace"), QStringLiteral("Prints the drawing calls of one paint pass.")};
    QCommandLineOption output{QStringLiteral("o"),
                              QStringLiteral("Writes one paint pass as a picture of the clock's size, by the "
                                             "suffix: .png, .svg (numerals as text) or .pdf (one page)."),
                              QStringLiteral("FILE")};
    QCommandLineOption pngHeight{QStringLiteral("png-height"),
                                 QStringLiteral("Scales the PNG picture smoothly to N pixels high (1 to 4096)."),
                                 QStringLiteral("N")};
    QCommandLineOption repeat{
        QStringLiteral("repeat"),
        QStringLiteral("Paints N passes more before any output, onto a picture of the clock (onto the recording "
                       "surface for --trace without -o), so that timings and profilers see the pass."),
        QStringLiteral("N")};
    QCommandLineOption tick{QStringLiteral("tick"),
                            QStringLiteral("With --repeat: turns hand set 1 one minute on before each of those "
                                           "passes, as a key step does, so that they draw moving hands.")};
    QCommandLineOption say{QStringLiteral("say"),
                           QStringLiteral("Writes the time of hand set 1 read aloud in Japanese (Open JTalk "
                                          "with the nitech voice) as the WAV file given by -o.")};
    // Declared like any other option, so that parse() finds it set and hands the text back in a
    // CommandLine, with nothing printed or ended here.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Prints this help.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Prints the version.")};

    // The switches props, trace, tick, say, help and version are missing on purpose: refuse()
    // would otherwise claim that one of them needs a value.
    QList<QCommandLineOption> valued() const { return {from, time, time2, set, height, output, pngHeight, repeat}; }
};

// Why the parser refused the line: an unknown option as it was typed, a
// value option that ended the line, or a switch given a value.
[[noreturn]] void refuse(const QCommandLineParser &parser, const QStringList &args,
                         const QList<QCommandLineOption> &valueOptions)
{
    // Unknown options come first, and of several just the first is named, in the form in which
    // asTyped finds it on the line.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        unknownOption(asTyped(args, unknown.first()));
    // A value option that ends the line has nothing left to take. With "-o" or "--height" as the
    // last argument the message is "-o needs a value" or "--height needs a value"; the single dash
    // is matched for one-letter names alone.
    const QString &last = args.last();
    for (const QCommandLineOption &option : valueOptions)
        for (const QString &name : option.names())
            if (last == QLatin1String("--") + name || (name.size() == 1 && last == QLatin1Char('-') + name))
                usageError(QStringLiteral("%1 needs a value").arg(last));
    // What is left, such as a value written onto a switch ("--key=1"), is told in the parser's own
    // words.
    usageError(parser.errorText());
}

bool fromWindow(const QStringList &values)
{
    // Stays true when --from is absent, which makes window the default. Of several values the last
    // one wins, yet each is checked, so "--from x --from create" is still refused.
    bool window = true;
    for (const QString &value : values) {
        if (value == QLatin1String("window"))
            window = true;
        else if (value == QLatin1String("create"))
            window = false;
        else
            usageError(QStringLiteral("--from takes create or window, not %1").arg(quoted(value)));
    }
    return window;
}

// --set NAME=VALUE, each checked against the property it names.
QList<std::pair<QMetaProperty, QVariant>> propertySetters(const QStringList &assignments)
{
    // A property set twice is kept twice, in the order typed, so the later value takes effect when
    // the list is applied in order.
    QList<std::pair<QMetaProperty, QVariant>> setters;
    for (const QString &assignment : assignments) {
        const qsizetype eq = assignment.indexOf(QLatin1Char('='));
        // -1 means there is no "=" and 0 means the name in front of it is empty; both are refused.
        // The split is at the first "=", so "A=b=c" sets A to "b=c".
        if (eq <= 0)
            usageError(QStringLiteral("--set takes NAME=VALUE, not %1").arg(quoted(assignment)));
        const QString name = assignment.left(eq);
        const auto property = findProperty(name);
        if (!property)
            usageError(QStringLiteral("unknown property %1").arg(quoted(name)));
        QString why;
        const auto parsed = parsePropertyValue(*property, assignment.mid(eq + 1), &why);
        if (!parsed)
            usageError(QStringLiteral("%1: %2").arg(name, why));
        // Runs after the parsing because it needs the typed value. A size that is a proper number
        // can still be refused here.
        checkWidgetSide(*property, *parsed);
        setters.append({*property, *parsed});
    }
    return setters;
}

// -o: a picture by its suffix, or a WAV with --say; the last one given.
QString outputFile(const QStringList &files, bool say)
{
    // Stays empty when there is no -o, and later checks read an empty name as "not given". That is
    // why an empty file name is refused in the loop. Earlier names are checked although the last
    // one is used.
    QString output;
    for (const QString &file : files) {
        if (file.isEmpty())
            usageError(QStringLiteral("-o needs a file name"));
        // A WAV is judged by whether --say was given. The reverse, --say with a picture's name,
        // passes here and is caught by checkSay.
        if (isWavFile(file)) {
            if (!say)
                usageError(QStringLiteral("-o FILE.wav needs --say"));
        } else if (!pictureFormatOf(file)) {
            usageError(QStringLiteral("-o takes a file ending in .png, .svg or .pdf, not %1").arg(quoted(file)));
        }
        output = file;
    }
    return output;
}

// Reads output and repeat from `o`, so parse() has to fill both before calling it. The worksheet
// is not parsed yet at that point, hence the separate flag.
void checkSay(const RenderOptions &o, bool sheet)
{
    if (o.output.isEmpty())
        usageError(QStringLiteral("--say needs -o FILE.wav"));
    if (!isWavFile(o.output))
        usageError(QStringLiteral("--say writes a WAV: -o takes FILE.wav, not %1").arg(quoted(o.output)));
    if (sheet)
        usageError(QStringLiteral("--say and --sheet do not go together"));
    // Zero stands for no --repeat, since the option itself takes numbers from 1 up.
    if (o.repeat > 0)
        usageError(QStringLiteral("--say and --repeat do not go together"));
}

// Goes from the parser's verdict on the whole line to stray words, then --help and --version, then
// the values, and last the worksheet. Each stage throws at the first fault, so a line with several
// faults reports one. Some steps read fields that earlier ones filled, so their order matters.
CommandLine parse(const QStringList &args)
{
    const ClockOptions clock;
    const SheetOptions sheetOptions;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the clock without a display."));
    // The help text lists the options in the order in which they are added here.
    parser.addOptions({clock.from, clock.time, clock.time2, clock.set, clock.height, clock.props, clock.trace,
                       clock.output, clock.pngHeight, clock.repeat, clock.tick});
    parser.addOptions(sheetOptions.all());
    parser.addOptions({clock.say, clock.help, clock.version});

    // parse() just reports failure, where process() would print a message and end the program; the
    // caller is to get the error back as text.
    if (!parser.parse(args))
        refuse(parser, args, clock.valued() + sheetOptions.valued());
    if (!parser.positionalArguments().isEmpty()) {
        // After "--" every word is taken as it is, no option among them.
        const QString first = parser.positionalArguments().first();
        // The search starts at 1 to pass over the program's name. For "parvolen-render -- foo" the
        // "--" is at 1 and "foo" at 2, so the message explains the "--". For "parvolen-render foo"
        // there is no "--", and "foo" is reported as an unknown option.
        const qsizetype end = args.indexOf(QStringLiteral("--"), 1);
        if (end > 0 && args.indexOf(first, end + 1) > 0)
            usageError(
                QStringLiteral("%1 after -- is no option, and parvolen-render takes nothing but options (usage: %2)")
                    .arg(quoted(first), QLatin1String(usage)));
        unknownOption(first);
    }
    // Answered before any value is read, so "--help --height x" prints the help. section() drops
    // the first line of helpText(), the parser's own usage line, which the three above replace.
    if (parser.isSet(clock.help))
        return printing(QStringLiteral("Usage: %1\n       %2\n       %3\n")
                            .arg(QLatin1String(usage), QLatin1String(sheetUsage), QLatin1String(sayUsage))
                        + parser.helpText().section('\n', 1));
    if (parser.isSet(clock.version))
        return printing(QStringLiteral("parvolen-render " PARVOLEN_VERSION "\n"));

    RenderOptions o;
    o.fromWindow = fromWindow(parser.values(clock.from));
    // The times enter the list ahead of every --set, wherever they stood on the line. "--set
    // Time1Hour=5 --time 3:00" yields hour 3, minute 0, second 0 and then hour 5, so hand set 1
    // ends at 5:00.
    for (const QString &text : parser.values(clock.time))
        o.sets.append(timeSetters(QStringLiteral("--time"), 1, text));
    for (const QString &text : parser.values(clock.time2))
        o.sets.append(timeSetters(QStringLiteral("--time2"), 2, text));
    o.sets.append(propertySetters(parser.values(clock.set)));
    // The height stays unset without the option, which is different from "--height 0", a height
    // that was asked for. Every value is checked and the last is kept.
    for (const QString &text : parser.values(clock.height))
        o.height = wholeNumber(QStringLiteral("--height"), text, 0, MaxFaceSide);
    // Starts at 1 so that 0 can go on meaning "not given", which the --tick test below and
    // checkSay rely on.
    for (const QString &text : parser.values(clock.repeat))
        o.repeat = wholeNumber(QStringLiteral("--repeat"), text, 1, std::numeric_limits<int>::max());
    o.tick = parser.isSet(clock.tick);
    if (o.tick && o.repeat == 0)
        usageError(QStringLiteral("--tick needs --repeat N"));
    // Has to be known before outputFile runs, because it decides whether a .wav name is accepted.
    o.say = parser.isSet(clock.say);
    o.output = outputFile(parser.values(clock.output), o.say);
    if (o.say)
        checkSay(o, parser.isSet(sheetOptions.sheet));
    for (const QString &text : parser.values(clock.pngHeight))
        o.pngHeight = wholeNumber(QStringLiteral("--png-height"), text, 1, 4096);
    // Asks whether a height was given, not what it is. The file name must be settled by now, since
    // scaling applies to a PNG and is refused for .svg and .pdf.
    if (o.pngHeight && pictureFormatOf(o.output) != PictureFormat::Png)
        usageError(QStringLiteral("--png-height needs -o FILE.png"));
    o.props = parser.isSet(clock.props);
    o.trace = parser.isSet(clock.trace);
    // Called with or without --sheet, because it is also what refuses worksheet options given
    // without it.
    o.sheet = parseSheetOptions(parser, sheetOptions, o.output);
    // print and error stay empty, which marks this as the case where there is something to run.
    return CommandLine{.options = std::move(o), .print = {}, .error = {}};
}

} // namespace

// The one place where a UsageError is caught: callers see no exception for a bad argument, just a
// CommandLine whose error is set and whose options are empty. Exceptions of other types pass
// through.
CommandLine parseCommandLine(const QStringList &args)
{
    try {
        return parse(args);
    } catch (const UsageError &e) {
        CommandLine line;
        line.error = e.message;
        return line;
    }
}

} // namespace pv
