// SPDX-License-Identifier: GPL-3.0-or-later
// Frame times of a real window, measured from outside it: another X client
// changes the window (resizes it, or drags with the pointer) and waits for
// the X server to report the window's pixels damaged by the repaint that
// answers. The time between the request and that damage is what a user
// waits for a frame, the toolkit's event handling, the paint, the copy to
// the server included.
//
//   parvolen-framewatch resize WINDOW FROM TO STEP
//       resizes WINDOW (an X window id) to FROM x FROM, then to each size up
//       or down to TO in steps of STEP pixels; a frame ends when the damage since the
//       request covers the part of the window on the screen, every pixel of
//       it (what the server damages itself when the window grows, the new
//       strips along the edges, does not end a frame).
//   parvolen-framewatch drag WINDOW CX CY RADIUS STEPS [TURNS]
//       presses the first button at the top of a circle of RADIUS round
//       (CX, CY), window coordinates, moves round it TURNS times (one
//       unless given) in STEPS moves and releases; a frame ends at the
//       first damage after a move.
//   parvolen-framewatch keys WINDOW COUNT
//       gives WINDOW the keyboard focus and presses the Right arrow key
//       COUNT times; a frame ends at the first damage after a press.
//   parvolen-framewatch start TITLE PROGRAM [ARG]...
//       starts PROGRAM and waits for a top-level window titled TITLE to be
//       painted whole: the time from the start to the first painted face,
//       the program's start-up, its first show and paint and the copy to
//       the server included. Prints one line, "first frame N ms", ends the
//       program and exits.
//
// Prints one summary line: frames, median, 95th percentile and worst frame
// in milliseconds, and how many frames took longer than 16.7 ms. With
// FRAMEWATCH_EACH=1 in the environment it also prints each frame's time.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto FrameTimeout = std::chrono::seconds(3);

struct Watch
{
    Display *display = nullptr;
    Window window = 0;
    int damageEvent = 0;
    Damage damage = 0;
};

std::optional<long> number(const char *text)
{
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 0);
    if (errno != 0 || end == text || *end != '\0')
        return std::nullopt;
    return value;
}

// Waits for the next event until `deadline`; false on timeout.
bool nextEvent(Watch &w, XEvent &event, Clock::time_point deadline)
{
    while (XPending(w.display) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(w.display), POLLIN, 0};
        poll(&fd, 1, int(left));
    }
    XNextEvent(w.display, &event);
    return true;
}

// Drops damage already reported, so that a frame counts only its own.
void drain(Watch &w)
{
    XSync(w.display, False);
    XEvent event;
    while (XPending(w.display) > 0)
        XNextEvent(w.display, &event);
}

struct Area
{
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
};

// The part of a `width` x `height` window on the screen, window coordinates:
// the server draws, and reports damage, only where the window is seen.
Area visiblePart(Watch &w, int width, int height)
{
    Window child = 0;
    int x = 0, y = 0;
    XTranslateCoordinates(w.display, w.window, DefaultRootWindow(w.display), 0, 0, &x, &y, &child);
    const int screenWidth = DisplayWidth(w.display, DefaultScreen(w.display));
    const int screenHeight = DisplayHeight(w.display, DefaultScreen(w.display));
    return {std::max(0, -x), std::max(0, -y), std::min(width, screenWidth - x), std::min(height, screenHeight - y)};
}

// Waits until the damage since `start` covers every pixel of `expected`
// (or, when that is empty, for any damage); the milliseconds it took, or
// nothing. The damage is gathered as a region, not a bounding box: when a
// window grows, the server itself damages the new strips along its right
// and bottom edges at once, whose box is the whole window though the
// program has not yet repainted any of it; only the program's own repaint
// covers the old part too.
std::optional<double> frame(Watch &w, Clock::time_point start, Area expected)
{
    Region seen = XCreateRegion();
    const auto deadline = start + FrameTimeout;
    std::optional<double> ms;
    XEvent event;
    while (!ms && nextEvent(w, event, deadline)) {
        if (event.type != w.damageEvent + XDamageNotify)
            continue;
        const auto &d = reinterpret_cast<const XDamageNotifyEvent &>(event);
        XRectangle area = d.area;
        XUnionRectWithRegion(&area, seen, seen);
        const bool covered = expected.empty()
            || XRectInRegion(seen, expected.left, expected.top, unsigned(expected.right - expected.left),
                             unsigned(expected.bottom - expected.top))
                == RectangleIn;
        if (covered)
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    XDestroyRegion(seen);
    return ms;
}

int report(std::vector<double> ms, int lost)
{
    if (ms.empty()) {
        std::fprintf(stderr, "parvolen-framewatch: no frame was seen\n");
        return 1;
    }
    if (std::getenv("FRAMEWATCH_EACH")) {
        for (double m : ms)
            std::printf("%.2f\n", m);
    }
    const auto over = std::count_if(ms.begin(), ms.end(), [](double m) { return m > 1000.0 / 60; });
    std::sort(ms.begin(), ms.end());
    std::printf("frames %zu  median %.1f ms  p95 %.1f ms  worst %.1f ms  over 16.7 ms %ld  lost %d\n", ms.size(),
                ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)], ms.back(), long(over), lost);
    return lost == 0 ? 0 : 1;
}

int resize(Watch &w, int from, int to, int step)
{
    std::vector<double> ms;
    int lost = 0;
    const int direction = from <= to ? 1 : -1;
    for (int side = from; direction * (to - side) >= 0; side += direction * step) {
        drain(w);
        const auto start = Clock::now();
        XResizeWindow(w.display, w.window, unsigned(side), unsigned(side));
        XFlush(w.display);
        if (const auto m = frame(w, start, visiblePart(w, side, side)))
            ms.push_back(*m);
        else
            ++lost;
    }
    return report(ms, lost);
}

int drag(Watch &w, int cx, int cy, int radius, int steps, int turns)
{
    Window child = 0;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates(w.display, w.window, DefaultRootWindow(w.display), cx, cy, &rootX, &rootY, &child);
    const auto at = [&](double turn) {
        const double a = 2 * std::numbers::pi * turn;
        XTestFakeMotionEvent(w.display, -1, rootX + int(std::lround(radius * std::sin(a))),
                             rootY - int(std::lround(radius * std::cos(a))), CurrentTime);
        XFlush(w.display);
    };
    at(0);
    XTestFakeButtonEvent(w.display, 1, True, CurrentTime);
    drain(w);
    std::vector<double> ms;
    int lost = 0;
    for (int i = 1; i <= steps; ++i) {
        drain(w);
        const auto start = Clock::now();
        at(double(i) * turns / steps);
        if (const auto m = frame(w, start, Area{}))
            ms.push_back(*m);
        else
            ++lost;
    }
    XTestFakeButtonEvent(w.display, 1, False, CurrentTime);
    XFlush(w.display);
    return report(ms, lost);
}

int keys(Watch &w, int count)
{
    XSetInputFocus(w.display, w.window, RevertToParent, CurrentTime);
    const KeyCode right = XKeysymToKeycode(w.display, XK_Right);
    drain(w);
    std::vector<double> ms;
    int lost = 0;
    for (int i = 0; i < count; ++i) {
        drain(w);
        const auto start = Clock::now();
        XTestFakeKeyEvent(w.display, right, True, CurrentTime);
        XTestFakeKeyEvent(w.display, right, False, CurrentTime);
        XFlush(w.display);
        if (const auto m = frame(w, start, Area{}))
            ms.push_back(*m);
        else
            ++lost;
    }
    return report(ms, lost);
}

int usage()
{
    std::fprintf(stderr,
                 "usage: parvolen-framewatch resize WINDOW FROM TO STEP\n"
                 "       parvolen-framewatch drag WINDOW CX CY RADIUS STEPS [TURNS]\n"
                 "       parvolen-framewatch keys WINDOW COUNT\n"
                 "       parvolen-framewatch start TITLE PROGRAM [ARG]...\n");
    return 2;
}

// The window's title, or empty.
std::string titleOf(Display *display, Window window)
{
    char *name = nullptr;
    std::string title;
    if (XFetchName(display, window, &name) && name)
        title = name;
    if (name)
        XFree(name);
    return title;
}

// Every top-level window gets a damage watch when it is made, before it can
// be mapped and painted; the one titled `title` ends the wait once its
// damage covers it whole.
int start(const char *title, char **command)
{
    Watch w;
    w.display = XOpenDisplay(nullptr);
    if (!w.display) {
        std::fprintf(stderr, "parvolen-framewatch: cannot open the display\n");
        return 1;
    }
    int damageError = 0;
    if (!XDamageQueryExtension(w.display, &w.damageEvent, &damageError)) {
        std::fprintf(stderr, "parvolen-framewatch: the X server lacks the DAMAGE extension\n");
        return 1;
    }
    const Window root = DefaultRootWindow(w.display);
    XSelectInput(w.display, root, SubstructureNotifyMask);
    XSync(w.display, False);

    const auto begun = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("parvolen-framewatch: fork");
        return 1;
    }
    if (child == 0) {
        execvp(command[0], command);
        std::perror("parvolen-framewatch: cannot start the program");
        _exit(127);
    }

    struct Watched
    {
        Window window;
        Region seen;
    };
    std::vector<Watched> watched;
    std::optional<double> ms;
    const auto deadline = begun + std::chrono::seconds(20);
    XEvent event;
    while (!ms && nextEvent(w, event, deadline)) {
        if (event.type == CreateNotify) {
            const Window made = event.xcreatewindow.window;
            XDamageCreate(w.display, made, XDamageReportRawRectangles);
            XSelectInput(w.display, made, PropertyChangeMask);
            watched.push_back({made, XCreateRegion()});
            continue;
        }
        if (event.type != w.damageEvent + XDamageNotify)
            continue;
        const auto &d = reinterpret_cast<const XDamageNotifyEvent &>(event);
        for (Watched &one : watched) {
            if (one.window != d.drawable)
                continue;
            XRectangle area = d.area;
            XUnionRectWithRegion(&area, one.seen, one.seen);
            XWindowAttributes attributes;
            if (titleOf(w.display, one.window) == title && XGetWindowAttributes(w.display, one.window, &attributes)
                && XRectInRegion(one.seen, 0, 0, unsigned(attributes.width), unsigned(attributes.height))
                    == RectangleIn)
                ms = std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    for (Watched &one : watched)
        XDestroyRegion(one.seen);
    XCloseDisplay(w.display);
    if (!ms) {
        std::fprintf(stderr, "parvolen-framewatch: no window titled '%s' was painted\n", title);
        return 1;
    }
    std::printf("first frame %.1f ms\n", *ms);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return usage();
    const std::string mode = argv[1];
    if (mode == "start")
        return argc >= 4 ? start(argv[2], argv + 3) : usage();
    std::vector<long> args;
    for (int i = 2; i < argc; ++i) {
        const auto n = number(argv[i]);
        const long most = i == 2 ? 0xffffffffL : 100000; // a window id, then pixels and counts
        if (!n || *n < 0 || *n > most) {
            std::fprintf(stderr, "parvolen-framewatch: '%s' is not a number from 0 to %ld\n", argv[i], most);
            return 2;
        }
        args.push_back(*n);
    }
    const bool resizing = mode == "resize" && args.size() == 4 && args[3] > 0;
    const bool dragging
        = mode == "drag" && (args.size() == 5 || (args.size() == 6 && args[5] > 0)) && args[3] > 0 && args[4] > 0;
    const bool pressing = mode == "keys" && args.size() == 2 && args[1] > 0;
    if (!resizing && !dragging && !pressing)
        return usage();

    Watch w;
    w.display = XOpenDisplay(nullptr);
    if (!w.display) {
        std::fprintf(stderr, "parvolen-framewatch: cannot open the display\n");
        return 1;
    }
    int damageError = 0, major = 0, minor = 0, xtestEvent = 0, xtestError = 0;
    if (!XDamageQueryExtension(w.display, &w.damageEvent, &damageError)
        || !XTestQueryExtension(w.display, &xtestEvent, &xtestError, &major, &minor)) {
        std::fprintf(stderr, "parvolen-framewatch: the X server lacks the DAMAGE or XTEST extension\n");
        return 1;
    }
    w.window = Window(args[0]);
    w.damage = XDamageCreate(w.display, w.window, XDamageReportRawRectangles);
    const int status = resizing ? resize(w, int(args[1]), int(args[2]), int(args[3]))
        : dragging
        ? drag(w, int(args[1]), int(args[2]), int(args[3]), int(args[4]), args.size() == 6 ? int(args[5]) : 1)
        : keys(w, int(args[1]));
    XDamageDestroy(w.display, w.damage);
    XCloseDisplay(w.display);
    return status;
}
