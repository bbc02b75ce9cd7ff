// parvolen-render: draws the clock without a display.
//
//   parvolen-render [--from create|window] [--set NAME=VALUE]... [--height N]
//                   [--props] [--trace] [-o FILE.png]
//
// --from window (the default) applies the main window's clock values on top
// of a new clock; --from create keeps the new clock as it is. Each --set runs
// one property setter while the clock is off screen. --height puts the clock
// on screen and sets its height, so its resize rule runs as in the window.
// --props lists the properties, --trace lists the drawing calls of one paint
// pass, -o writes one pass as a PNG picture.
#include "formparvolen.h"
#include "paintercanvas.h"
#include "propertytext.h"
#include "storedclock.h"
#include "tracecanvas.h"
#include "twclock.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

using namespace pv;

namespace {

struct Options
{
    bool fromWindow = true;
    QList<std::pair<QMetaProperty, QVariant>> sets;
    std::optional<int> height;
    bool props = false;
    bool trace = false;
    QString output;
};

[[noreturn]] void usageError(const QString &message)
{
    QTextStream(stderr) << "parvolen-render: " << message << '\n';
    std::exit(2);
}

Options parseArguments(const QStringList &args)
{
    Options o;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        const auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                usageError(QStringLiteral("%1 needs a value").arg(arg));
            return args.at(++i);
        };
        if (arg == QLatin1String("--from")) {
            const QString from = value();
            if (from == QLatin1String("window"))
                o.fromWindow = true;
            else if (from == QLatin1String("create"))
                o.fromWindow = false;
            else
                usageError(QStringLiteral("--from takes create or window, not '%1'").arg(from));
        } else if (arg == QLatin1String("--set")) {
            const QString assignment = value();
            const qsizetype eq = assignment.indexOf(QLatin1Char('='));
            if (eq <= 0)
                usageError(QStringLiteral("--set takes NAME=VALUE, not '%1'").arg(assignment));
            const QString name = assignment.left(eq);
            const auto property = findProperty(name);
            if (!property)
                usageError(QStringLiteral("unknown property '%1'").arg(name));
            QString why;
            const auto parsed = parsePropertyValue(*property, assignment.mid(eq + 1), &why);
            if (!parsed)
                usageError(QStringLiteral("%1: %2").arg(name, why));
            o.sets.append({*property, *parsed});
        } else if (arg == QLatin1String("--height")) {
            const QString text = value();
            bool ok = false;
            const int h = text.toInt(&ok);
            if (!ok || h < 0 || text.startsWith(QLatin1Char('+')))
                usageError(QStringLiteral("--height takes a whole number of at least 0, not '%1'").arg(text));
            o.height = h;
        } else if (arg == QLatin1String("--props")) {
            o.props = true;
        } else if (arg == QLatin1String("--trace")) {
            o.trace = true;
        } else if (arg == QLatin1String("-o")) {
            o.output = value();
            if (o.output.isEmpty())
                usageError(QStringLiteral("-o needs a file name"));
        } else {
            usageError(QStringLiteral("unknown option '%1' (usage: parvolen-render [--from create|window] "
                                      "[--set NAME=VALUE]... [--height N] [--props] [--trace] [-o FILE.png])")
                           .arg(arg));
        }
    }
    return o;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const Options options = parseArguments(args);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime directory and warns when there is none.
    std::optional<QTemporaryDir> runtimeDir;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        runtimeDir.emplace();
        if (runtimeDir->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
    }
    QApplication app(argc, argv);
    QApplication::setFont(FormParvolen::windowFont());

    // The clock's host stands in for its window only as far as the clock
    // reads it: the main window lends its white and its hint switch.
    QWidget host;
    if (options.fromWindow) {
        host.setProperty("Color", QVariant::fromValue(clWhite));
        host.setProperty("ShowHint", true);
    }
    host.resize(1, 1);
    auto *clock = new TWClock(options.fromWindow ? &host : nullptr);
    std::unique_ptr<TWClock> ownedClock(options.fromWindow ? nullptr : clock);
    if (options.fromWindow)
        applyStoredClockValues(*clock);

    for (const auto &[property, value] : options.sets)
        property.write(clock, value);

    if (options.height) {
        if (options.fromWindow)
            host.show();
        else
            clock->show();
        clock->setHeight(*options.height);
    }

    QTextStream out(stdout);
    if (options.props) {
        for (const QMetaProperty &property : publishedProperties())
            out << property.name() << '=' << formatPropertyValue(property, property.read(clock)) << '\n';
    }
    if (options.trace) {
        CanvasState initial;
        TraceCanvas canvas(initial);
        clock->Paint(canvas);
        for (const QString &line : canvas.lines())
            out << line << '\n';
    }
    out.flush();
    if (!options.output.isEmpty()) {
        if (clock->width() <= 0 || clock->height() <= 0) {
            QTextStream(stderr) << "parvolen-render: the clock is " << clock->width() << " x " << clock->height()
                                << " pixels; there is no picture to write\n";
            return 1;
        }
        QImage image(clock->size(), QImage::Format_RGB32);
        image.setDotsPerMeterX(3780); // 96 pixels per inch
        image.setDotsPerMeterY(3780);
        image.fill(resolveColor(clock->Color()));
        {
            QPainter painter(&image);
            PainterCanvas canvas(painter, clock->canvasState(), clock->font());
            clock->Paint(canvas);
        }
        if (!image.save(options.output, "PNG")) {
            QTextStream(stderr) << "parvolen-render: cannot write " << options.output << '\n';
            return 1;
        }
    }
    return 0;
}
