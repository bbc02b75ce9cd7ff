// parvolen-render: draws the clock without a display.
//
//   parvolen-render [--from create|window] [--time H:MM[:SS]] [--time2 H:MM[:SS]]
//                   [--set NAME=VALUE]... [--height N] [--props] [--trace]
//                   [-o FILE.png|FILE.svg|FILE.pdf] [--png-height N] [--repeat N]
//   parvolen-render --sheet [--level hour|half|quarter|five|minute | --times H:MM,...]
//                   [--exercise read|draw] [--faces 6|12] [--key] [--seed N]
//                   [--set NAME=VALUE]... -o FILE.pdf
//   parvolen-render --help | --version
//
// --from window (the default) applies the main window's clock values on top
// of a new clock; --from create keeps the new clock as it is. Each --set runs
// one property setter while the clock is off screen; --time and --time2 run
// the hour, minute and second setters of hand set 1 or 2, before any --set.
// --height puts the clock on screen and sets its height, so its resize rule
// runs as in the window. --props lists the properties, --trace lists the
// drawing calls of one paint pass, -o writes one pass as a PNG, SVG or PDF
// picture by the file's suffix; --png-height scales the PNG smoothly.
// --sheet writes a worksheet (worksheet.h) whose faces have the reading aids
// of the clock built here.
// --repeat paints that many passes more before any output, so that timings
// and profilers see the pass.
//
// A picture is written to a temporary file and renamed into place only when
// complete, so a failed or stopped run leaves an existing file as it was.
// Sides beyond what a widget holds are refused before the clock is built,
// pictures larger than MaxPictureSide on a side before anything is drawn.
#include "clockpainter.h"
#include "clockpicture.h"
#include "formparvolen.h"
#include "propertytext.h"
#include "storedclock.h"
#include "tracecanvas.h"
#include "twclock.h"
#include "worksheet.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

using namespace pv;

namespace {

const char usage[] = "parvolen-render [--from create|window] [--time H:MM[:SS]] [--time2 H:MM[:SS]] "
                     "[--set NAME=VALUE]... [--height N] [--props] [--trace] [-o FILE.png|FILE.svg|FILE.pdf] "
                     "[--png-height N] [--repeat N]";

// The largest picture side written, in pixels.
constexpr int MaxPictureSide = 32767;

struct Options
{
    bool fromWindow = true;
    QList<std::pair<QMetaProperty, QVariant>> sets;
    std::optional<int> height;
    bool props = false;
    bool trace = false;
    QString output;
    std::optional<int> pngHeight;
    std::optional<WorksheetSpec> sheet;
    int repeat = 0;
};

[[noreturn]] void usageError(const QString &message)
{
    QTextStream(stderr) << "parvolen-render: " << message << '\n';
    std::exit(2);
}

[[noreturn]] void unknownOption(const QString &arg)
{
    usageError(QStringLiteral("unknown option %1 (usage: %2)").arg(quoted(arg), QLatin1String(usage)));
}

// An unknown option's name as it was typed: a long option with any
// "=VALUE", or one letter of a group of short ones.
QString asTyped(const QStringList &args, const QString &name)
{
    const QString longForm = QLatin1String("--") + name;
    for (const QString &arg : args.sliced(1))
        if (arg == longForm || arg.startsWith(longForm + QLatin1Char('=')))
            return arg;
    return QLatin1Char('-') + name;
}

[[noreturn]] void printAndExit(const QString &text)
{
    QTextStream(stdout) << text;
    std::exit(0);
}

// --time or --time2 (hand set 1 or 2): H:MM or H:MM:SS, hour 0 to 23, as the
// hour, minute and second setters in that order (second 0 when left out).
QList<std::pair<QMetaProperty, QVariant>> timeSetters(const QString &option, int handSet, const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?$"));
    const QRegularExpressionMatch match = form.match(text);
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    const int second = match.captured(3).toInt();
    if (!match.hasMatch() || hour > 23 || minute > 59 || second > 59)
        usageError(QStringLiteral("%1 takes H:MM or H:MM:SS (hour 0 to 23), not %2").arg(option, quoted(text)));
    QList<std::pair<QMetaProperty, QVariant>> setters;
    const QString prefix = QStringLiteral("Time%1").arg(handSet);
    for (const auto &[unit, value] : {std::pair{"Hour", hour}, {"Minute", minute}, {"Second", second}})
        setters.append({*findProperty(prefix + QLatin1String(unit)), QVariant(value)});
    return setters;
}

// ---- worksheets ---------------------------------------------------------------

const char sheetUsage[] = "parvolen-render --sheet [--level hour|half|quarter|five|minute | --times H:MM,H:MM,...] "
                          "[--exercise read|draw] [--faces 6|12] [--key] [--seed N] [--set NAME=VALUE]... -o FILE.pdf";

struct SheetOptions
{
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
                                               "without hands, the time written under each."),
                                QStringLiteral("read|draw")};
    QCommandLineOption faces{QStringLiteral("faces"), QStringLiteral("Faces on a worksheet page (the default 6)."),
                             QStringLiteral("6|12")};
    QCommandLineOption key{QStringLiteral("key"), QStringLiteral("Adds the worksheet's answer-key pages.")};
    QCommandLineOption seed{QStringLiteral("seed"),
                            QStringLiteral("Seeds the worksheet's random times, so the same N gives the same sheet."),
                            QStringLiteral("N")};

    QList<QCommandLineOption> valued() const { return {level, times, exercise, faces, seed}; }
    QList<QCommandLineOption> all() const { return {sheet, level, times, exercise, faces, key, seed}; }
};

// The last value given for `option`, checked to come with --sheet.
std::optional<QString> sheetValue(const QCommandLineParser &parser, const QCommandLineOption &option, bool sheet)
{
    if (!parser.isSet(option))
        return std::nullopt;
    if (!sheet)
        usageError(QStringLiteral("--%1 needs --sheet").arg(option.names().first()));
    return parser.values(option).last();
}

std::optional<WorksheetSpec> parseSheetOptions(const QCommandLineParser &parser, const SheetOptions &options,
                                               const QString &output)
{
    const bool sheet = parser.isSet(options.sheet);
    if (parser.isSet(options.key) && !sheet)
        usageError(QStringLiteral("--key needs --sheet"));
    const auto level = sheetValue(parser, options.level, sheet);
    const auto times = sheetValue(parser, options.times, sheet);
    const auto exercise = sheetValue(parser, options.exercise, sheet);
    const auto faces = sheetValue(parser, options.faces, sheet);
    const auto seed = sheetValue(parser, options.seed, sheet);
    if (!sheet)
        return std::nullopt;

    WorksheetSpec spec;
    if (level && times)
        usageError(QStringLiteral("--level and --times do not go together"));
    if (level) {
        const QStringList names{"hour", "half", "quarter", "five", "minute"};
        const qsizetype index = names.indexOf(*level);
        if (index < 0)
            usageError(QStringLiteral("--level takes hour, half, quarter, five or minute, not %1").arg(quoted(*level)));
        spec.level = SheetLevel(index);
    }
    if (times) {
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
        else
            usageError(QStringLiteral("--exercise takes read or draw, not %1").arg(quoted(*exercise)));
    }
    if (faces) {
        if (*faces != QLatin1String("6") && *faces != QLatin1String("12"))
            usageError(QStringLiteral("--faces takes 6 or 12, not %1").arg(quoted(*faces)));
        spec.facesPerPage = faces->toInt();
    }
    spec.answerKey = parser.isSet(options.key);
    if (seed) {
        const auto n = parseWholeNumber(*seed);
        if (!n || *n < 0 || *n > 0xFFFFFFFF)
            usageError(QStringLiteral("--seed takes a whole number from 0 to 4294967295, not %1").arg(quoted(*seed)));
        spec.seed = quint32(*n);
    } else {
        spec.seed = seedFromClock();
    }
    if (output.isEmpty())
        usageError(QStringLiteral("--sheet needs -o FILE.pdf"));
    if (!output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        usageError(QStringLiteral("--sheet writes a PDF: -o takes FILE.pdf, not %1").arg(quoted(output)));
    return spec;
}

// The exit status: 0 when the worksheet is written.
int writeSheet(const TWClock &clock, const WorksheetSpec &spec, const QString &file)
{
    QString error;
    if (!writeWorksheet(spec, clock, file, &error)) {
        QTextStream(stderr) << "parvolen-render: " << error << '\n';
        return 1;
    }
    return 0;
}

// The value of a whole-number option, from lo to hi; exits when it is not one.
int wholeNumber(const QString &option, const QString &text, int lo, int hi)
{
    const auto n = parseWholeNumber(text);
    if (!n || *n < lo || *n > hi)
        usageError(QStringLiteral("%1 takes a whole number from %2 to %3, not %4")
                       .arg(option)
                       .arg(lo)
                       .arg(hi)
                       .arg(quoted(text)));
    return int(*n);
}

// Width and Height only take sizes a widget can hold.
void checkWidgetSide(const QMetaProperty &property, const QVariant &value)
{
    const QByteArray name = property.name();
    if (name != "Width" && name != "Height")
        return;
    const int side = value.toInt();
    if (side < 0 || side > QWIDGETSIZE_MAX)
        usageError(QStringLiteral("%1 takes a size from 0 to %2 pixels, not %3")
                       .arg(QLatin1String(name))
                       .arg(QWIDGETSIZE_MAX)
                       .arg(side));
}

// Runs before any QApplication exists, so that a bad option is reported
// before the platform starts; exits on --help, --version and any error.
Options parseArguments(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    const QCommandLineOption from(QStringLiteral("from"),
                                  QStringLiteral("create: a new clock as it is; window (the default): with the main "
                                                 "window's clock values."),
                                  QStringLiteral("create|window"));
    const QCommandLineOption set(QStringLiteral("set"),
                                 QStringLiteral("Runs the setter of a published property while the clock is off "
                                                "screen; repeatable, applied in order."),
                                 QStringLiteral("NAME=VALUE"));
    const QCommandLineOption time(QStringLiteral("time"),
                                  QStringLiteral("Sets hand set 1 to the time (second 0 when left out), before any "
                                                 "--set."),
                                  QStringLiteral("H:MM[:SS]"));
    const QCommandLineOption time2(QStringLiteral("time2"), QStringLiteral("The same for hand set 2."),
                                   QStringLiteral("H:MM[:SS]"));
    const QCommandLineOption height(
        QStringLiteral("height"),
        QStringLiteral("Puts the clock on screen and sets its height, so its resize rule runs as in the window."),
        QStringLiteral("N"));
    const QCommandLineOption props(QStringLiteral("props"),
                                   QStringLiteral("Prints every published property as NAME=VALUE."));
    const QCommandLineOption trace(QStringLiteral("trace"),
                                   QStringLiteral("Prints the drawing calls of one paint pass."));
    const QCommandLineOption output(QStringLiteral("o"),
                                    QStringLiteral("Writes one paint pass as a picture of the clock's size, by the "
                                                   "suffix: .png, .svg (numerals as text) or .pdf (one page)."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption pngHeight(QStringLiteral("png-height"),
                                       QStringLiteral("Scales the PNG picture smoothly to N pixels high (1 to 4096)."),
                                       QStringLiteral("N"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Prints this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Prints the version."));
    const QCommandLineOption repeat(
        QStringLiteral("repeat"),
        QStringLiteral("Paints N passes more before any output, onto a picture of the clock (onto the recording "
                       "surface for --trace without -o), so that timings and profilers see the pass."),
        QStringLiteral("N"));
    const SheetOptions sheetOptions;
    const QList<QCommandLineOption> valueOptions
        = QList{from, time, time2, set, height, output, pngHeight, repeat} + sheetOptions.valued();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the clock without a display."));
    parser.addOptions({from, time, time2, set, height, props, trace, output, pngHeight, repeat});
    parser.addOptions(sheetOptions.all());
    parser.addOptions({help, version});

    if (!parser.parse(args)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            unknownOption(asTyped(args, unknown.first()));
        // Otherwise a value option ended the line, or a switch was given a value.
        const QString &last = args.last();
        for (const QCommandLineOption &option : valueOptions)
            for (const QString &name : option.names())
                if (last == QLatin1String("--") + name || (name.size() == 1 && last == QLatin1Char('-') + name))
                    usageError(QStringLiteral("%1 needs a value").arg(last));
        usageError(parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty())
        unknownOption(parser.positionalArguments().first());
    if (parser.isSet(help))
        printAndExit(QStringLiteral("Usage: %1\n       %2\n").arg(QLatin1String(usage), QLatin1String(sheetUsage))
                     + parser.helpText().section('\n', 1));
    if (parser.isSet(version))
        printAndExit(QStringLiteral("parvolen-render " PARVOLEN_VERSION "\n"));

    Options o;
    for (const QString &value : parser.values(from)) {
        if (value == QLatin1String("window"))
            o.fromWindow = true;
        else if (value == QLatin1String("create"))
            o.fromWindow = false;
        else
            usageError(QStringLiteral("--from takes create or window, not %1").arg(quoted(value)));
    }
    for (const QString &text : parser.values(time))
        o.sets.append(timeSetters(QStringLiteral("--time"), 1, text));
    for (const QString &text : parser.values(time2))
        o.sets.append(timeSetters(QStringLiteral("--time2"), 2, text));
    for (const QString &assignment : parser.values(set)) {
        const qsizetype eq = assignment.indexOf(QLatin1Char('='));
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
        checkWidgetSide(*property, *parsed);
        o.sets.append({*property, *parsed});
    }
    for (const QString &text : parser.values(height))
        o.height = wholeNumber(QStringLiteral("--height"), text, 0, QWIDGETSIZE_MAX);
    for (const QString &text : parser.values(repeat))
        o.repeat = wholeNumber(QStringLiteral("--repeat"), text, 1, std::numeric_limits<int>::max());
    for (const QString &file : parser.values(output)) {
        if (file.isEmpty())
            usageError(QStringLiteral("-o needs a file name"));
        if (!pictureFormatOf(file))
            usageError(QStringLiteral("-o takes a file ending in .png, .svg or .pdf, not %1").arg(quoted(file)));
        o.output = file;
    }
    for (const QString &text : parser.values(pngHeight))
        o.pngHeight = wholeNumber(QStringLiteral("--png-height"), text, 1, 4096);
    if (o.pngHeight && pictureFormatOf(o.output) != PictureFormat::Png)
        usageError(QStringLiteral("--png-height needs -o FILE.png"));
    o.props = parser.isSet(props);
    o.trace = parser.isSet(trace);
    o.sheet = parseSheetOptions(parser, sheetOptions, o.output);
    return o;
}

// Qt's offscreen platform, with the private runtime directory Qt wants (it
// warns when there is none); the directory lives as long as the result.
std::unique_ptr<QTemporaryDir> useOffscreenPlatform()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return nullptr;
    auto runtimeDir = std::make_unique<QTemporaryDir>();
    if (runtimeDir->isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
    return runtimeDir;
}

// The clock's host stands in for its window only as far as the clock reads
// it: the main window lends its white and its hint switch.
std::unique_ptr<TWClock> buildClock(const Options &options, QWidget &host)
{
    if (options.fromWindow) {
        host.setProperty("Color", QVariant::fromValue(clWhite));
        host.setProperty("ShowHint", true);
    }
    host.resize(1, 1);
    auto clock = std::make_unique<TWClock>(options.fromWindow ? &host : nullptr);
    if (options.fromWindow)
        applyStoredClockValues(*clock);

    for (const auto &[property, value] : options.sets)
        property.write(clock.get(), value);

    if (options.height) {
        if (options.fromWindow)
            host.show();
        else
            clock->show();
        clock->setHeight(*options.height);
    }
    return clock;
}

void writeProps(TWClock &clock)
{
    QTextStream out(stdout);
    for (const QMetaProperty &property : publishedProperties())
        out << property.name() << '=' << formatPropertyValue(property, property.read(&clock)) << '\n';
}

void writeTrace(TWClock &clock)
{
    CanvasState initial;
    TraceCanvas canvas(initial);
    clock.Paint(canvas);
    QTextStream out(stdout);
    for (const QString &line : canvas.lines())
        out << line << '\n';
}

// A PNG of one pass scaled smoothly to `height` pixels.
bool writeScaledPng(TWClock &clock, QIODevice &device, int height)
{
    QImage image = clockPicture(clock);
    if (image.isNull())
        return false; // no memory for it
    if (height != image.height())
        image = image.scaledToHeight(height, Qt::SmoothTransformation);
    return image.save(&device, "PNG");
}

// A picture side larger than MaxPictureSide is refused before anything is
// drawn or written.
void checkPictureSize(const TWClock &clock)
{
    if (clock.width() > MaxPictureSide || clock.height() > MaxPictureSide)
        usageError(QStringLiteral("the clock is %1 x %2 pixels; a picture takes at most %3 on a side")
                       .arg(clock.width())
                       .arg(clock.height())
                       .arg(MaxPictureSide));
}

// Writes `path` through `write(QIODevice &)` into a temporary file beside it
// that replaces the file only once complete; on failure the file is left as
// it was and `why` says what went wrong.
template <typename Writer>
bool saveAtomically(const QString &path, Writer write, QString *why)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *why = file.errorString();
        return false;
    }
    if (!write(file)) {
        *why = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("the picture was refused");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *why = file.errorString();
        return false;
    }
    return true;
}

// --repeat: passes onto the surface the output uses: the recording one for
// --trace without -o, a picture of the clock otherwise.
void repeatPasses(TWClock &clock, const Options &options)
{
    if (options.repeat <= 0)
        return;
    if (options.trace && options.output.isEmpty()) {
        CanvasState state;
        for (int i = 0; i < options.repeat; ++i) {
            TraceCanvas canvas(state);
            clock.Paint(canvas);
        }
        return;
    }
    if (clock.width() <= 0 || clock.height() <= 0)
        return;
    QImage image = clockImage(clock.size());
    for (int i = 0; i < options.repeat && !image.isNull(); ++i) {
        QPainter painter(&image);
        paintClock(clock, painter);
    }
}

// The exit status: 0 when the picture is written.
int writePicture(TWClock &clock, const Options &options)
{
    if (clock.width() <= 0 || clock.height() <= 0) {
        QTextStream(stderr) << "parvolen-render: the clock is " << clock.width() << " x " << clock.height()
                            << " pixels; there is no picture to write\n";
        return 1;
    }
    // --png-height comes only with a PNG.
    const auto write = [&](QIODevice &device) {
        return options.pngHeight ? writeScaledPng(clock, device, *options.pngHeight)
                                 : writeClockPicture(clock, *pictureFormatOf(options.output), device);
    };
    QString why;
    if (!saveAtomically(options.output, write, &why)) {
        QTextStream(stderr) << "parvolen-render: cannot write " << quoted(options.output) << ": " << why << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const Options options = parseArguments(argc, argv);

    const auto runtimeDir = useOffscreenPlatform();
    QApplication app(argc, argv);
    QApplication::setFont(FormParvolen::windowFont());
    QWidget host;
    const auto clock = buildClock(options, host);
    if (!options.output.isEmpty() || (options.repeat > 0 && !options.trace))
        checkPictureSize(*clock);
    repeatPasses(*clock, options);

    if (options.props)
        writeProps(*clock);
    if (options.trace)
        writeTrace(*clock);
    if (options.sheet)
        return writeSheet(*clock, *options.sheet, options.output);
    return options.output.isEmpty() ? 0 : writePicture(*clock, options);
}
