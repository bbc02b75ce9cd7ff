#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X server, opened straight into practice:
# `parvolen --practice read --unit five --seed 1`. The pointer answers the
# first question rightly and the second wrongly with the on-screen buttons,
# and the feedback band under the clock turns the calm green of a right
# answer, then the pale yellow of a mistake. Closing the window (Ctrl+W)
# ends the program. Bad values of the practice options end it at once with
# one line on standard error.
#
# Seed 1 asks 7:05 first (the questions of a seed are the same on every
# machine); the second question is some other time, since a round asks no
# time twice, so 7:05 is wrong for it whatever it is.
#
# The screen is read from the file the X server keeps its frame buffer in
# (Xvfb -fbdir, XWD format). Without a window manager the window stands at
# the screen's corner at 1000x720, and the buttons where its layout puts them.
#
# Usage: e2e_practice.sh PATH-TO-PARVOLEN
# Exits 77 (reported as skipped) when xvfb-run or xdotool is not installed.
set -u

program=${1:?usage: e2e_practice.sh PATH-TO-PARVOLEN}

if [ -z "${PARVOLEN_E2E_FBDIR:-}" ]; then
    for tool in xvfb-run xdotool od; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
    PARVOLEN_E2E_FBDIR=$(mktemp -d)
    export PARVOLEN_E2E_FBDIR
    exec xvfb-run -a -s "-screen 0 1100x800x24 -fbdir $PARVOLEN_E2E_FBDIR" sh "$0" "$@"
fi

[ -x "$program" ] || { echo "FAIL: $program is not an executable (build the parvolen target first)"; exit 1; }

workdir=$(mktemp -d)
chmod 700 "$workdir"
log="$workdir/output"
screen="$PARVOLEN_E2E_FBDIR/Xvfb_screen0"
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$workdir"

# Bad values: one line naming the value on standard error, status 2, and
# no window.
bad_value() {
    expected=$1
    shift
    timeout 20 "$program" "$@" >"$workdir/out" 2>"$workdir/err"
    status=$?
    [ "$status" -eq 2 ] || { echo "FAIL: $*: exit status $status, expected 2"; cat "$workdir/err"; exit 1; }
    [ ! -s "$workdir/out" ] || { echo "FAIL: $*: output on stdout"; exit 1; }
    [ "$(cat "$workdir/err")" = "$expected" ] || {
        echo "FAIL: $*: standard error reads"
        cat "$workdir/err"
        echo "expected: $expected"
        exit 1
    }
}
bad_value "parvolen: unknown unit 'day' (hour, half, five, minute or second)" --practice read --unit day
bad_value "parvolen: the seed '-1' is not a whole number from 0 to 4294967295" --practice --seed -1
bad_value "parvolen: unknown kind of practice 'write' (read, set, mixed or elapsed)" --practice write

"$program" --practice read --unit five --seed 1 >"$log" 2>&1 &
pid=$!

cleanup() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -rf "$workdir" "$PARVOLEN_E2E_FBDIR"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- output of $program ---"
    cat "$log"
    exit 1
}

[ -f "$screen" ] || fail "the X server keeps no frame buffer file at $screen"

# ---- reading the screen ------------------------------------------------------

header() {
    od -An -tu4 --endian=big -j $(($1 * 4)) -N 4 "$screen" | tr -d ' '
}
header_size=$(header 0)
byte_order=$(header 7)
bits_per_pixel=$(header 11)
bytes_per_line=$(header 12)
colours=$(header 19)
[ "$bits_per_pixel" -eq 32 ] || fail "the frame buffer has $bits_per_pixel bits per pixel, expected 32"
if [ "$byte_order" -eq 0 ]; then endian=little; else endian=big; fi

# The pixel at x $1, y $2 as six hexadecimal digits RRGGBB (the server's
# masks are 0xff0000, 0xff00 and 0xff at depth 24).
pixel() {
    offset=$((header_size + colours * 12 + $2 * bytes_per_line + $1 * 4))
    p=$(od -An -tu4 --endian=$endian -j "$offset" -N 4 "$screen" | tr -d ' ')
    printf '%06x' $((p & 0xffffff))
}

is_colour() {
    [ "$(pixel "$1" "$2")" = "$3" ]
}

eventually() {
    tries=0
    while [ "$tries" -lt 50 ]; do
        "$@" && return 0
        sleep 0.1
        tries=$((tries + 1))
    done
    return 1
}

# ---- the window --------------------------------------------------------------

tries=0
window=
while [ -z "$window" ] && [ "$tries" -lt 100 ]; do
    window=$(xdotool search --onlyvisible --name '^とけいの れんしゅう$' 2>/dev/null | head -n 1)
    kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
    [ -n "$window" ] || sleep 0.1
    tries=$((tries + 1))
done
[ -n "$window" ] || fail "the practice window did not appear within 10 s"
[ -z "$(xdotool search --onlyvisible --name '^Parvolen$' 2>/dev/null)" ] || fail "the main window shows as well"

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 1000 ] && [ "$HEIGHT" -eq 720 ] || fail "the window is ${WIDTH}x${HEIGHT}, expected 1000x720"

# Where the layout puts things: the hours in four columns centred at x 643,
# 740, 837 and 934, in rows at y 158 (1-4), 230 (5-8) and 301 (9-12); the
# minutes by fives below them, rows from y 372 (0-15); the feedback band
# from y 553 to 637, the check and next button under it.
hour7_x=$((X + 837)) hour7_y=$((Y + 230))
minute5_x=$((X + 740)) minute5_y=$((Y + 372))
button_x=$((X + 500)) button_y=$((Y + 672))
band_x=$((X + 40)) band_y=$((Y + 595))
white=ffffff right_band=e3f2e1 mistake_band=fff3d1

away() {
    xdotool mousemove $((X + WIDTH + 50)) $((Y + 50))
}
click_at() {
    xdotool mousemove "$1" "$2" click 1 || fail "xdotool could not click"
    sleep 0.2
}

eventually is_colour "$band_x" "$band_y" "$white" || fail "the feedback band is not empty before an answer ($(pixel "$band_x" "$band_y"))"

# ---- a right answer ----------------------------------------------------------

click_at "$hour7_x" "$hour7_y"
click_at "$minute5_x" "$minute5_y"
click_at "$button_x" "$button_y" # こたえあわせ
away
eventually is_colour "$band_x" "$band_y" "$right_band" ||
    fail "7:05 was not taken as right: the band is $(pixel "$band_x" "$band_y"), expected $right_band"

click_at "$button_x" "$button_y" # つぎへ
away
eventually is_colour "$band_x" "$band_y" "$white" || fail "the next question kept the feedback ($(pixel "$band_x" "$band_y"))"

# ---- a mistake ---------------------------------------------------------------

click_at "$hour7_x" "$hour7_y"
click_at "$minute5_x" "$minute5_y"
click_at "$button_x" "$button_y"
away
eventually is_colour "$band_x" "$band_y" "$mistake_band" ||
    fail "7:05 was not taken as a mistake the second time: the band is $(pixel "$band_x" "$band_y"), expected $mistake_band"

kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
[ ! -s "$log" ] || fail "the program printed messages"

# ---- closing ends the program ------------------------------------------------

# Ctrl+W closes the window (no window manager here to send the close).
xdotool mousemove "$band_x" "$band_y" key ctrl+w
tries=0
while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 50 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
! kill -0 "$pid" 2>/dev/null || fail "the program still runs after its only window closed"

echo "PASS: practice opened alone; 7:05 by mouse was right, then a mistake; closing ended the program"
exit 0
