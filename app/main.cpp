// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomicsave.h"
#include "classroom.h"
#include "clockhistory.h"
#include "forminitialize.h"
#include "formparvolen.h"
#include "keptsettings.h"
#include "practicewindow.h"
#include "propertytext.h"
#include "qttranslations.h"
#include "session.h"
#include "twclock.h"
#include "version.h"
#include "windowlook.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QLocale>
#include <QPixmap>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>

#include <fontconfig/fontconfig.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace {

constexpr const char *Usage = "Usage: parvolen [--help | --version] [PRESET-FILE]\n"
                              "       parvolen --practice [read|set|mixed|elapsed] [--unit ID] [--seed N]\n"
                              "                [--learner NAME] [--database postgresql://HOST/DB | FILE]\n"
                              "Shows a large analog clock at a time you choose, with reading aids.\n"
                              "A click, a double-click or Enter opens the settings; Ctrl+Q quits.\n"
                              "Drag a hand, or use the arrow keys (Shift: whole five minutes), to set the time;\n"
                              "Ctrl+T sets the current time; the right button or the menu key opens a menu.\n"
                              "Ctrl+R opens practice: a child reads (read) or sets (set) the clock, ten\n"
                              "questions of one unit: hour, half, five, minute or second (ID; hour if not\n"
                              "given); elapsed asks amounts of time (how long, what time after, before).\n"
                              "Ctrl+R first offers the unit and kind; --practice opens practice alone at\n"
                              "its first question. N fixes the questions (0-4294967295).\n"
                              "Practice asks who is practising and keeps each learner's answers in the\n"
                              "user's data folder, or on the school's server --database names (password\n"
                              "in ~/.pgpass); --learner NAME starts as that learner. Ctrl+K: the records.\n"
                              "F11 full screen (Esc leaves); 1-9 show or hide one reading aid each;\n"
                              "N or Space shows a new time at the lesson's step; H hides the hands.\n"
                              "To draw the clock without a display, use parvolen-render.\n";

// The value of Qt's option `name` (-name VALUE or --name VALUE, the last
// one given), or nothing.
std::optional<QByteArray> qtOptionValue(int argc, char *argv[], const char *name)
{
    std::optional<QByteArray> value;
    for (int i = 1; i + 1 < argc; ++i) {
        const char *arg = argv[i];
        if (arg[0] == '-' && std::strcmp(arg + (arg[1] == '-' ? 2 : 1), name) == 0)
            value = QByteArray(argv[++i]);
    }
    return value;
}

// The X display the program opens (the command line's -platform and
// -display before the environment's), or nothing when another platform
// reports for itself. Without a display, Qt would abort with a platform-
// plugin trace; say what is wrong in one line instead.
std::optional<QByteArray> xDisplay(int argc, char *argv[], bool *missing)
{
    *missing = false;
    const QByteArray platform = qtOptionValue(argc, argv, "platform").value_or(qgetenv("QT_QPA_PLATFORM"));
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return std::nullopt;
    if (platform.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return std::nullopt;
    const std::optional<QByteArray> given = qtOptionValue(argc, argv, "display");
    const QByteArray display = given.value_or(qgetenv("DISPLAY"));
    if (display.isEmpty()) {
        std::fputs("parvolen: no display found (DISPLAY is not set); to draw the clock without one, use "
                   "parvolen-render\n",
                   stderr);
        *missing = true;
    }
    return display;
}

// Whether the X display answers: asked only once the platform has failed,
// to say why in one line (a connection made before the platform's own
// would cost every start a few milliseconds).
bool displayAnswers(const QByteArray &display)
{
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

// While the platform starts, what Qt's platform layer says is held back,
// and a failure it cannot go on from ends the program with one line and
// status 1, instead of Qt's abort and its trace.
QString platformSaid;
QtMessageHandler laterHandler = nullptr;
std::optional<QByteArray> startingDisplay; // the X display being opened

void startingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool platformLayer = context.category && std::strncmp(context.category, "qt.qpa", 6) == 0;
    if (type == QtFatalMsg) {
        if (startingDisplay && !displayAnswers(*startingDisplay)) {
            std::fprintf(stderr, "parvolen: cannot open the display %s\n",
                         qPrintable(pv::quoted(QString::fromLocal8Bit(*startingDisplay))));
            std::fflush(stderr);
            std::_Exit(1);
        }
        const QString why = platformSaid.isEmpty() ? message.section(QLatin1Char('\n'), 0, 0) : platformSaid;
        std::fprintf(stderr, "parvolen: the display could not be opened (%s)\n", qPrintable(pv::oneLine(why)));
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (platformLayer) {
        if (platformSaid.isEmpty())
            platformSaid = message.section(QLatin1Char('\n'), 0, 0);
        return;
    }
    if (laterHandler)
        laterHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Qt's own options (QGuiApplication, QApplication and the X11 platform), by
// whether they take a value. Anything else on the command line is refused
// before a display is looked for.
bool isQtOption(const char *arg, bool *takesValue)
{
    static const char *const withValue[] = {
        "platform", "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "qwindowicon", "qwindowtitle",
        "style",    "stylesheet",         "session",       "display", "geometry",        "title",       "name"};
    static const char *const alone[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};
    if (arg[0] != '-')
        return false;
    const char *name = arg + (arg[1] == '-' ? 2 : 1);
    const char *equals = std::strchr(name, '=');
    const std::size_t length = equals ? std::size_t(equals - name) : std::strlen(name);
    const auto is
        = [&](const char *option) { return std::strlen(option) == length && !std::strncmp(option, name, length); };
    *takesValue = false;
    if (is("qmljsdebugger"))
        return equals != nullptr;
    for (const char *option : alone)
        if (is(option))
            return equals == nullptr;
    for (const char *option : withValue)
        if (is(option)) {
            *takesValue = equals == nullptr;
            return true;
        }
    return false;
}

// The arguments Qt does not take, in order, for the program to read; a Qt
// option whose value is missing goes in `missing`.
QStringList ownArguments(int argc, char *argv[], const char **missing)
{
    QStringList own;
    for (int i = 1; i < argc; ++i) {
        bool takesValue = false;
        if (!isQtOption(argv[i], &takesValue)) {
            own << QString::fromLocal8Bit(argv[i]);
            continue;
        }
        if (takesValue && ++i == argc)
            *missing = argv[i - 1];
    }
    return own;
}

// The clock at ten past ten (data/icons), in the one size the window
// manager shows it at in task bars and window switchers: each file more
// would be read and decoded too. The desktop's launchers take the installed
// icons of every size. Read by Qt's own PNG reader, named: left to find the
// format itself, Qt would first load every image-format plugin it has (Qt
// SVG among them) to ask each whether it reads PNG.
QIcon applicationIcon()
{
    QImageReader reader(QStringLiteral(":/icons/64.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

// Runs something once the window has been painted for the first time,
// when the event loop next has nothing to do.
class FirstPaintWatch : public QObject
{
public:
    static void afterFirstPaint(QWidget &window, std::function<void()> then)
    {
        window.installEventFilter(new FirstPaintWatch(window, std::move(then)));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, parent(), std::move(m_then));
            deleteLater();
        }
        return false;
    }

private:
    FirstPaintWatch(QWidget &window, std::function<void()> then)
        : QObject(&window)
        , m_then(std::move(then))
    {
    }
    std::function<void()> m_then;
};

} // namespace

int main(int argc, char *argv[])
{
    // --help and --version answer before any window or display is needed.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("parvolen " PARVOLEN_VERSION "\n", stdout);
            return 0;
        }
    }
    // The program's own arguments are read before it looks for a display:
    // practice, or else one preset file to start with.
    // A name the locale cannot give back would be opened as another.
    for (int i = 1; i < argc; ++i) {
        QString shown;
        if (!pv::argumentText(argv[i], &shown)) {
            std::fprintf(stderr,
                         "parvolen: the argument '%s' is not text in this system's character set; rename the file, "
                         "or give another name\n",
                         qPrintable(shown));
            return 2;
        }
    }
    const char *missing = nullptr;
    QStringList rest = ownArguments(argc, argv, &missing);
    QString error;
    pv::progress::ProgressRequest progress;
    if (!pv::progress::takeProgressArguments(rest, &progress, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    const std::optional<pv::practice::PracticeRequest> practice = pv::practice::parsePracticeArguments(rest, &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    if ((progress.learner || progress.database) && !practice) {
        std::fprintf(stderr, "parvolen: --learner and --database go with --practice\n");
        return 2;
    }
    QString presetFile;
    if (!practice && rest.size() == 1 && !rest.first().startsWith(QLatin1Char('-')))
        presetFile = rest.takeFirst();
    if (missing || (!practice && !rest.isEmpty())) {
        const QString unknown = missing ? QString::fromLocal8Bit(missing) : rest.first();
        std::fprintf(stderr, "parvolen: unknown argument %s\n%s", qPrintable(pv::quoted(unknown)), Usage);
        return 2;
    }
    // Fontconfig reads its configuration and font caches once per process
    // before the first text is drawn, the largest part of the first paint's
    // time; a worker does it while the application connects to the display
    // (FcInit is safe from any thread, and the face's first text finds it
    // done). Joined on leaving, or once the application is made.
    std::jthread fontConfiguration([] { FcInit(); });
    bool noDisplay = false;
    startingDisplay = xDisplay(argc, argv, &noDisplay);
    if (noDisplay)
        return 1;
    // Every pointer move reaches the clock: merged moves of a fast-turned
    // hand would leave out the path it took.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    laterHandler = qInstallMessageHandler(startingHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(laterHandler);
    // Before the window is built: building it starts a helper process (the
    // accessibility bridge's D-Bus), and a child forked while another thread
    // allocates can inherit a lock held and never get to run the helper.
    fontConfiguration.join();
    QApplication::setApplicationName(QStringLiteral("Parvolen"));
    QApplication::setApplicationVersion(QStringLiteral(PARVOLEN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.parvolen.Parvolen"));
    // The colour dialogs and the edit boxes' menus speak the user's language
    // (Japanese when none is set), like the rest of the program.
    pv::installQtTranslations(QLocale::system());

    if (practice) {
        // Practice alone: the main window is never made, so closing practice
        // closes the last window and ends the program.
        QApplication::setWindowIcon(applicationIcon());
        pv::practice::RoundOptions options = practice->options;
        if (!practice->seedGiven)
            options.seed = QRandomGenerator::global()->generate();
        // Who practises first, then practice; the session ends the program
        // when its last window closes.
        pv::PracticeSession session(pv::progress::openRecorder(progress.database), options);
        QApplication::setQuitOnLastWindowClosed(false);
        QObject::connect(&session, &pv::PracticeSession::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        if (!session.start(progress.learner)) {
            std::fprintf(stderr, "parvolen: no learner has the name given to --learner\n");
            return 2;
        }
        return app.exec();
    }
    // Qt's font database, which the face's first text would fill (millions
    // of instructions), is filled on a thread of its own while the window
    // is built and shown. First the accessibility bridge, which the
    // window's accessible texts would start: starting it forks a helper
    // process (D-Bus), and a child forked while another thread allocates
    // can inherit a lock held and never run the helper.
    QAccessible::isActive();
    std::jthread fontDatabase([] { QFontDatabase::families(); });
    // The main window first (it builds the clock and applies the clock's
    // stored values). The history of changes on the clock is kept from the
    // start: Ctrl+Z takes back the last change from the window too, a
    // gesture on the window at a time. The settings dialog, which reads the
    // clock, writes in the window's font and adds its steps to the same
    // history, is made when it is first opened.
    pv::FormParvolen form;
    pv::ClockHistory history(*form.WClock1());
    form.addAction(pv::TFormInitialize::makeUndoAction(history, &form));
    QObject::connect(&form, &pv::ClockWindow::gestureStarted, &history, &pv::ClockHistory::startGesture);
    std::unique_ptr<pv::TFormInitialize> settings;
    form.setSettingsFactory([&] {
        settings = std::make_unique<pv::TFormInitialize>(*form.WClock1(), pv::windowFont(), nullptr, &history);
        return settings.get();
    });
    // What the teacher set last time, in the user's configuration folder.
    // (where QSettings keeps a user's settings of that name, read here
    // without QSettings opening the file itself).
    form.keepSettings(
        std::make_unique<pv::kept::KeptFile>(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                             + QStringLiteral("/Parvolen/parvolen.ini")));
    if (!presetFile.isEmpty()) {
        QString why;
        if (!form.classroom()->openPresetFile(presetFile, &why)) {
            std::fprintf(stderr, "parvolen: %s: %s\n", qPrintable(pv::quoted(presetFile)), qPrintable(why));
            return 1;
        }
    }
    form.show();
    // The picture of the face is drawn on a thread of its own while the
    // window is mapped and exposed; the first paint takes it.
    fontDatabase.join();
    form.WClock1()->drawAheadOfFirstPaint();
    // Once the window is painted, as no part of the face: its icon (reading
    // the picture is a few milliseconds); and, without a Japanese font, in
    // which every text would be empty boxes, one line on standard error and
    // in the window's tip (finding the fonts for kana and kanji takes longer).
    FirstPaintWatch::afterFirstPaint(form, [&form] {
        QApplication::setWindowIcon(applicationIcon());
        if (const QString warning = pv::japaneseFontWarning(form.font()); !warning.isEmpty()) {
            std::fprintf(stderr, "parvolen: %s\n", qPrintable(warning));
            form.setToolTip(form.toolTip() + QLatin1Char('\n') + warning);
        }
    });
    return app.exec();
}
