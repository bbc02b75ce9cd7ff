// SPDX-License-Identifier: GPL-3.0-or-later
// parvolen-render: draws the clock without a display.
//
//   parvolen-render [--from create|window] [--time H:MM[:SS]] [--time2 H:MM[:SS]]
//                   [--set NAME=VALUE]... [--height N] [--props] [--trace]
//                   [-o FILE.png|FILE.svg|FILE.pdf] [--png-height N] [--repeat N [--tick]]
//   parvolen-render --sheet [--level hour|half|quarter|five|minute | --times H:MM,...]
//                   [--exercise read|draw|elapsed|after] [--crossing any|within|across]
//                   [--faces 6|12] [--key] [--seed N]
//                   [--set NAME=VALUE]... -o FILE.pdf
//   parvolen-render --say [--time H:MM[:SS]] [--set NAME=VALUE]... -o FILE.wav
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
// --say writes the time of hand set 1 as the main window speaks it: the
// clock's kana reading, synthesised by Open JTalk into a WAV file.
// --repeat paints that many passes more before any output, so that timings
// and profilers see the pass.
//
// A picture is written to a temporary file and renamed into place only when
// complete, so a failed or stopped run leaves an existing file as it was.
// Sides beyond what a widget holds are refused before the clock is built,
// pictures larger than MaxPictureSide on a side before anything is drawn.
#include "atomicsave.h"
#include "clockpicture.h"
#include "face.h"
#include "options.h"
#include "paintercanvas.h"
#include "progress.h"
#include "propertytext.h"
#include "speech.h"
#include "tracecanvas.h"
#include "windowlook.h"
#include "worksheet.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>

using namespace pv;

namespace {

// The largest picture side written, in pixels.
// 8192 pixels square take about a quarter of a gigabyte and a few seconds.
constexpr int MaxPictureSide = 8192;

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

// The face as the options make it: the main window's clock or a new one,
// each --set run on its model in order, then --height as the window sizes
// its clock.
Face buildFace(const RenderOptions &options)
{
    Face face = options.fromWindow ? windowFace() : newFace();
    for (const auto &[property, value] : options.sets)
        property.writeOnGadget(&face.model, value);
    if (options.height)
        face.setHeightAsOnScreen(*options.height);
    return face;
}

void writeProps(const FaceModel &model)
{
    QTextStream out(stdout);
    for (const QMetaProperty &property : publishedProperties())
        out << property.name() << '=' << formatPropertyValue(property, property.readOnGadget(&model)) << '\n';
}

void writeTrace(Face &face)
{
    Face pass = face;
    pass.state = {};
    TraceCanvas canvas(pass.state);
    pass.paint(canvas);
    face.model = pass.model;
    QTextStream out(stdout);
    for (const QString &line : canvas.lines())
        out << line << '\n';
}

// A PNG of one pass scaled smoothly to `height` pixels.
bool writeScaledPng(Face &face, QIODevice &device, int height)
{
    QImage image = clockPicture(face);
    if (image.isNull())
        return false; // no memory for it
    if (height != image.height())
        image = image.scaledToHeight(height, Qt::SmoothTransformation);
    return image.save(&device, "PNG");
}

// A picture side larger than MaxPictureSide is refused before anything is
// drawn or written, the clock's own and, with --png-height, the one the
// scaled picture would have: what is wrong, or nothing.
QString pictureSizeError(const FaceModel &model, std::optional<int> pngHeight)
{
    if (model.Width() > MaxPictureSide || model.Height() > MaxPictureSide)
        return QStringLiteral("the clock is %1 x %2 pixels; a picture takes at most %3 on a side")
            .arg(model.Width())
            .arg(model.Height())
            .arg(MaxPictureSide);
    if (pngHeight && model.Height() > 0) {
        // As QImage scales to a height: the width in proportion, rounded.
        const qint64 width = (qint64(model.Width()) * *pngHeight * 2 + model.Height()) / (2 * qint64(model.Height()));
        if (width > MaxPictureSide || width < 1)
            return QStringLiteral("the clock of %1 x %2 pixels scaled to --png-height %3 would be %4 x %3 pixels; a "
                                  "picture takes 1 to %5 on a side")
                .arg(model.Width())
                .arg(model.Height())
                .arg(*pngHeight)
                .arg(width)
                .arg(MaxPictureSide);
    }
    return {};
}

// --repeat: passes onto the surface the output uses: the recording one for
// --trace without -o, a picture of the clock otherwise; with --tick each
// after a key step of hand set 1, as the window draws a turn of the hands.
void repeatPasses(Face &face, const RenderOptions &options)
{
    if (options.repeat <= 0)
        return;
    const auto step = [&] {
        if (options.tick)
            face.model.turnHands(HandSet::One, 60);
    };
    if (options.trace && options.output.isEmpty()) {
        CanvasState state;
        for (int i = 0; i < options.repeat; ++i) {
            step();
            TraceCanvas canvas(state);
            face.paint(canvas);
        }
        return;
    }
    if (face.model.size().isEmpty())
        return;
    QImage image = clockImage(face.model.size());
    for (int i = 0; i < options.repeat && !image.isNull(); ++i) {
        step();
        QPainter painter(&image);
        face.paint(painter);
    }
}

// The exit status: 0 when the picture is written.
int writePicture(Face &face, const RenderOptions &options)
{
    if (face.model.size().isEmpty()) {
        QTextStream(stderr) << "parvolen-render: the clock is " << face.model.Width() << " x " << face.model.Height()
                            << " pixels; there is no picture to write\n";
        return 1;
    }
    // --png-height comes only with a PNG.
    const auto write = [&](QIODevice &device, QString *why) {
        QString error;
        const bool written = options.pngHeight
            ? writeScaledPng(face, device, *options.pngHeight)
            : writeClockPicture(face, *pictureFormatOf(options.output), device, &error);
        if (!written)
            *why = error.isEmpty() ? QStringLiteral("the picture was refused") : error;
        return written;
    };
    QString why;
    if (!saveAtomically(options.output, write, &why)) {
        QTextStream(stderr) << "parvolen-render: cannot write " << quoted(options.output) << ": " << why << '\n';
        return 1;
    }
    return 0;
}

// The exit status: 0 when the speech is written. The synthesiser writes
// into a directory of its own; the file then goes into place as a picture
// does, whole or not at all.
int writeSpeech(const FaceModel &model, const QString &file)
{
    const QString sentence = speechSentence({model.Time1Hour(), model.Time1Minute(), model.Time1Second()},
                                            model.TypeShowHandSecond() == shsShow);
    QTemporaryDir work;
    if (!work.isValid()) {
        QTextStream(stderr) << "parvolen-render: cannot say " << quoted(sentence) << ": no temporary directory\n";
        return 1;
    }
    const QString spoken = work.filePath(QStringLiteral("speech.wav"));
    if (const QString error = synthesizeSpeech(sentence, spoken); !error.isEmpty()) {
        QTextStream(stderr) << "parvolen-render: cannot say " << quoted(sentence) << ": " << error << '\n';
        return 1;
    }
    const auto copy = [&](QIODevice &device, QString *why) {
        QFile in(spoken);
        if (!in.open(QIODevice::ReadOnly)) {
            *why = in.errorString();
            return false;
        }
        return device.write(in.readAll()) == in.size();
    };
    QString why;
    if (!saveAtomically(file, copy, &why)) {
        QTextStream(stderr) << "parvolen-render: cannot write " << quoted(file) << ": " << why << '\n';
        return 1;
    }
    return 0;
}

// The exit status: 0 when the worksheet is written.
int writeSheet(const Face &face, const WorksheetSpec &spec, const QString &file)
{
    QString error;
    if (!writeWorksheet(spec, face, file, &error)) {
        QTextStream(stderr) << "parvolen-render: " << error << '\n';
        return 1;
    }
    return 0;
}

int run(const RenderOptions &options, int argc, char *argv[])
{
    const auto runtimeDir = useOffscreenPlatform();
    // A widget application, so that system colours come from the same
    // palette as in the windows.
    QApplication app(argc, argv);
    QApplication::setFont(windowFont());
    if (const QString warning = japaneseFontWarning(windowFont()); !warning.isEmpty())
        QTextStream(stderr) << "parvolen-render: " << warning << '\n';
    Face face = buildFace(options);
    // A worksheet never draws at the clock's size.
    const bool picture = !options.output.isEmpty() && !options.sheet && !options.say;
    if (picture || (options.repeat > 0 && !options.trace)) {
        if (const QString error = pictureSizeError(face.model, picture ? options.pngHeight : std::nullopt);
            !error.isEmpty()) {
            QTextStream(stderr) << "parvolen-render: " << error << '\n';
            return 2;
        }
    }
    repeatPasses(face, options);

    if (options.props)
        writeProps(face.model);
    if (options.trace)
        writeTrace(face);
    if (options.say)
        return writeSpeech(face.model, options.output);
    if (options.sheet)
        return writeSheet(face, *options.sheet, options.output);
    return options.output.isEmpty() ? 0 : writePicture(face, options);
}

} // namespace

// The command line is read before any QApplication exists, so that a bad
// option is reported before the platform starts.
int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i) {
        // A name the locale cannot give back would be written under another.
        QString shown;
        const auto text = argumentText(argv[i], &shown);
        if (!text) {
            QTextStream(stderr) << "parvolen-render: the argument '" << shown
                                << "' is not text in this system's character set; rename the file, or give another "
                                   "name\n";
            return 2;
        }
        args << *text;
    }
    // The kept progress is a run of its own, with options of its own.
    if (args.contains(QStringLiteral("--progress"))) {
        QString error;
        const std::optional<ProgressExport> job = parseProgressExport(args.mid(1), &error);
        if (!job) {
            QTextStream(stderr) << "parvolen-render: " << error << '\n';
            return 2;
        }
        if (const QString why = unsuitableTarget(job->output); !why.isEmpty()) {
            QTextStream(stderr) << "parvolen-render: cannot write " << quoted(job->output) << ": " << why << '\n';
            return 2;
        }
        return runProgressExport(*job, argc, argv);
    }
    // A worksheet aimed at kept mistakes: the times chosen from the
    // records, then a worksheet as any other.
    if (args.contains(QStringLiteral("--for-class")) || std::any_of(args.begin(), args.end(), [](const QString &a) {
            return a == QLatin1String("--for") || a.startsWith(QLatin1String("--for="));
        })) {
        QString error;
        int status = 0;
        std::optional<QStringList> aimed;
        {
            QCoreApplication records(argc, argv);
            aimed = aimSheetArguments(args.mid(1), &error, &status);
        }
        if (!aimed) {
            QTextStream(stderr) << "parvolen-render: " << error << '\n';
            return status;
        }
        args = QStringList{args.first()} + *aimed;
    }
    const CommandLine line = parseCommandLine(args);
    if (!line.error.isEmpty()) {
        QTextStream(stderr) << "parvolen-render: " << line.error << '\n';
        return 2;
    }
    if (!line.options) {
        QTextStream(stdout) << line.print;
        return 0;
    }
    const QString &output = line.options->output;
    if (const QString why = unsuitableTarget(output); !output.isEmpty() && !why.isEmpty()) {
        QTextStream(stderr) << "parvolen-render: cannot write " << quoted(output) << ": " << why << '\n';
        return 2;
    }
    return run(*line.options, argc, argv);
}
