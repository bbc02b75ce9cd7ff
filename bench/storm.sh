#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Resident memory of the real program under a long storm of actions: on a
# virtual screen with a window manager, xdotool sends the main window the
# same fixed cycle of 64 actions again and again (arrow keys, the aids'
# digits, next time, the time line, the settings dialog by Enter and by a
# double-click, undo, the interval mode with its keys, full screen, practice
# opened and closed, the worksheet dialog and the context menu, resizes), and
# after every few cycles, with the window back at its first size and no
# dialog open, VmRSS is read from /proc/PID/status. Prints a table: actions
# done, resident MB. The program gets folders of its own for its settings,
# data, cache and runtime files, made empty for the run.
#
# Usage: bench/storm.sh [BUILD-DIR [CYCLES [CYCLES-PER-ROW]]]
#        (defaults: build, 70 cycles, a row every 5 cycles)
# PARVOLEN_STORM_SCREEN sets the virtual screen (default 1280x1024), which
# is what full screen fills.
# With PARVOLEN_STORM_WRAP set, the program is started through it, e.g.
# PARVOLEN_STORM_WRAP="heaptrack -o /tmp/storm" bench/storm.sh build 30; the program
# is then ended by a signal, so that what it still holds is reported as not
# freed.
set -eu

build=${1:-build}
cycles=${2:-70}
every=${3:-5}
if [ -z "${PARVOLEN_STORM_DISPLAY:-}" ]; then
    PARVOLEN_STORM_DISPLAY=1 exec "$(dirname "$0")/../tests/xvfb_run.sh" "-screen 0 ${PARVOLEN_STORM_SCREEN:-1280x1024}x24" sh "$0" "$@"
fi

workdir=$(mktemp -d)
mkdir -p "$workdir/config" "$workdir/data" "$workdir/cache" "$workdir/runtime"
chmod 700 "$workdir/runtime"
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$workdir/config" \
    XDG_DATA_HOME="$workdir/data" XDG_CACHE_HOME="$workdir/cache" XDG_RUNTIME_DIR="$workdir/runtime"
pid=
wm=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$pid" ] && wait "$pid" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    rm -rf "$workdir"
}
trap cleanup EXIT

# Full screen and the focus going back to the main window when a dialog
# closes are the window manager's.
openbox --config-file /dev/null >/dev/null 2>&1 &
wm=$!
sleep 0.5

${PARVOLEN_STORM_WRAP:-} "$build/app/parvolen" >"$workdir/out.txt" 2>&1 &
pid=$!
window=
tries=0
while [ -z "$window" ] && [ "$tries" -lt 300 ]; do
    sleep 0.1
    window=$(xdotool search --onlyvisible --name '^Parvolen$' 2>/dev/null | head -n 1)
    tries=$((tries + 1))
done
[ -n "$window" ] || { echo "the main window did not appear" >&2; exit 1; }
# The program's own process, also when started through a wrapper.
program=$(xdotool getwindowpid "$window")
xdotool windowsize --sync "$window" 640 700 windowmove "$window" 40 40
sleep 1

rss() {
    awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$program/status"
}

# One cycle: 64 actions, each a key, a click or a resize.
cycle() {
    xdotool windowactivate --sync "$window" \
        key --delay 15 Right Right Right Right Left Left shift+Right shift+Right Up Down \
        key --delay 15 1 2 3 4 5 6 7 8 9 \
        key --delay 15 1 2 3 4 5 6 7 8 9 \
        key --delay 15 n space h h ctrl+t \
        key ctrl+l sleep 0.05 key ctrl+l \
        key Return sleep 0.2 key Escape sleep 0.1 \
        windowactivate --sync "$window" \
        mousemove --window "$window" 20 20 click --repeat 2 --delay 60 1 sleep 0.2 key Escape sleep 0.1 \
        windowactivate --sync "$window" \
        key --delay 15 ctrl+z ctrl+z \
        key ctrl+j sleep 0.1 key --delay 15 Right Right alt+Right k Left k sleep 0.05 key ctrl+j \
        key F11 sleep 0.25 key F11 sleep 0.25 \
        key ctrl+r sleep 0.25 key --delay 15 3 Return sleep 0.05 key ctrl+w sleep 0.1 \
        windowactivate --sync "$window" \
        key Menu sleep 0.1 key w sleep 0.2 key Escape sleep 0.1 \
        windowactivate --sync "$window" \
        key Menu sleep 0.1 key Escape sleep 0.05 \
        windowsize --sync "$window" 800 860 windowsize --sync "$window" 1000 1000 \
        windowsize --sync "$window" 560 620 windowsize --sync "$window" 640 700 2>/dev/null
}

printf '%8s  %12s\n' actions "resident MB"
printf '%8d  %12s\n' 0 "$(rss)"
done_cycles=0
while [ "$done_cycles" -lt "$cycles" ]; do
    cycle
    done_cycles=$((done_cycles + 1))
    if [ $((done_cycles % every)) -eq 0 ] || [ "$done_cycles" -eq "$cycles" ]; then
        sleep 0.5
        printf '%8d  %12s\n' $((done_cycles * 64)) "$(rss)"
    fi
done
kill -0 "$program" 2>/dev/null || { echo "the program ended during the storm" >&2; exit 1; }
if [ -n "${PARVOLEN_STORM_WRAP:-}" ]; then
    # Ended from outside, so that what the program still holds after the
    # storm is what a heap profiler reports as not freed.
    kill "$program"
else
    xdotool key --window "$window" ctrl+q >/dev/null 2>&1 || true
fi
sleep 1
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=
