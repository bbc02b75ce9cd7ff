#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program without a display it can reach: one clear line on
# standard error and exit status 1, never the toolkit's abort.
#
# Usage: display_check.sh PATH-TO-PARVOLEN
# Exits 77 (reported as skipped) when something answers on the test display.
set -u

program=${1:?usage: display_check.sh PATH-TO-PARVOLEN}
[ -x "$program" ] || { echo "FAIL: $program is not an executable (build the parvolen target first)"; exit 1; }

# The other tests' servers take the lowest free display numbers, so :98
# stays free of them.
display=:98
if [ -e /tmp/.X11-unix/X98 ] || { command -v xdpyinfo >/dev/null 2>&1 && xdpyinfo -display "$display" >/dev/null 2>&1; }; then
    echo "SKIP: something listens on display $display"
    exit 77
fi

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
# Folders of this run's own: the program reads fontconfig (which may write
# its cache) before it looks for a display.
mkdir -m 700 "$workdir/config" "$workdir/data" "$workdir/cache" "$workdir/runtime"
export XDG_CONFIG_HOME="$workdir/config" XDG_DATA_HOME="$workdir/data" XDG_CACHE_HOME="$workdir/cache" \
    XDG_RUNTIME_DIR="$workdir/runtime"

# Runs the program with DISPLAY set to $1 (unset when empty) and checks
# that it ends with status 1, prints nothing on standard output and
# exactly the line $2 on standard error.
check() {
    if [ -n "$1" ]; then
        env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$1" timeout 20 "$program" >"$workdir/out" 2>"$workdir/err"
    else
        env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u DISPLAY timeout 20 "$program" >"$workdir/out" 2>"$workdir/err"
    fi
    status=$?
    [ "$status" -eq 1 ] || { echo "FAIL: DISPLAY='$1': exit status $status, expected 1"; cat "$workdir/err"; exit 1; }
    [ ! -s "$workdir/out" ] || { echo "FAIL: DISPLAY='$1': output on stdout"; exit 1; }
    [ "$(cat "$workdir/err")" = "$2" ] || {
        echo "FAIL: DISPLAY='$1': standard error reads"
        cat "$workdir/err"
        echo "expected: $2"
        exit 1
    }
    [ "$(wc -l <"$workdir/err")" -eq 1 ] || { echo "FAIL: DISPLAY='$1': more than one line"; exit 1; }
}

# An argument neither the program nor Qt takes is refused first (exit
# status 2), display or none; Qt's own options still pass to the display
# check.
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u DISPLAY timeout 20 "$program" --bogus >"$workdir/out" 2>"$workdir/err"
status=$?
[ "$status" -eq 2 ] || { echo "FAIL: --bogus: exit status $status, expected 2"; cat "$workdir/err"; exit 1; }
[ "$(head -n 1 "$workdir/err")" = "parvolen: unknown argument '--bogus'" ] || {
    echo "FAIL: --bogus: standard error reads"
    cat "$workdir/err"
    exit 1
}
for qtoption in "-style fusion" "--style=fusion" "-reverse" "-platform xcb"; do
    # shellcheck disable=SC2086 # the option and its value are two words
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u DISPLAY timeout 20 "$program" $qtoption >"$workdir/out" 2>"$workdir/err"
    status=$?
    [ "$status" -eq 1 ] || { echo "FAIL: $qtoption: exit status $status, expected 1 (no display)"; cat "$workdir/err"; exit 1; }
done
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u DISPLAY timeout 20 "$program" -style >"$workdir/out" 2>"$workdir/err"
[ $? -eq 2 ] || { echo "FAIL: -style without its value was not refused"; exit 1; }

check "$display" "parvolen: cannot open the display '$display'"
check "" "parvolen: no display found (DISPLAY is not set); to draw the clock without one, use parvolen-render"

echo "PASS: an unknown argument gets exit status 2; an unreachable or missing display one line and exit status 1"
exit 0
