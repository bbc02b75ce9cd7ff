#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X server, opened straight into practice:
# `parvolen --practice read --unit five --seed 1`. The keys type the first
# answer and the pointer checks it; the keys alone answer the second wrongly;
# the feedback band under the clock turns the calm green of a right answer,
# then the pale yellow of a mistake. Closing the window (Ctrl+W)
# ends the program. Bad values of the practice options end it at once with
# one line on standard error.
#
# Seed 1 asks 7:05 first (the questions of a seed are the same on every
# machine); the second question is some other time, since a round asks no
# time twice, so 7:05 is wrong for it whatever it is.
#
# Without a window manager the window stands at
# the screen's corner at 1000x720, and the buttons where its layout puts them.
#
# Usage: e2e_practice.sh PATH-TO-PARVOLEN
# Exits 77 (reported as skipped) when Xvfb, xauth or xdotool is not installed.
set -u

program=${1:?usage: e2e_practice.sh PATH-TO-PARVOLEN}

. "$(dirname "$0")/e2e_lib.sh"
e2e_under_xvfb 1100x800 "$0" "$@"
e2e_prepare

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

e2e_launch --practice read --unit five --seed 1

# ---- the window --------------------------------------------------------------

window=$(wait_for_window '^とけいの れんしゅう$') || fail "the practice window did not appear within 10 s"
[ -z "$(xdotool search --onlyvisible --name '^Parvolen$' 2>/dev/null)" ] || fail "the main window shows as well"

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 1000 ] && [ "$HEIGHT" -eq 720 ] || fail "the window is ${WIDTH}x${HEIGHT}, expected 1000x720"

# Where the layout puts things: the feedback band from y 525 to 637, the
# check and next button under it.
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

# Digits typed leave the pictures for the keypad's fields: 7 0 5 is 7:05.
xdotool key 7 0 5 || fail "xdotool could not type"
click_at "$button_x" "$button_y" # こたえあわせ
away
eventually is_colour "$band_x" "$band_y" "$right_band" ||
    fail "7:05 was not taken as right: the band is $(pixel "$band_x" "$band_y"), expected $right_band"

click_at "$button_x" "$button_y" # つぎへ
away
eventually is_colour "$band_x" "$band_y" "$white" || fail "the next question kept the feedback ($(pixel "$band_x" "$band_y"))"

# ---- a mistake ---------------------------------------------------------------

xdotool key 7 0 5 Return || fail "xdotool could not type"
away
eventually is_colour "$band_x" "$band_y" "$mistake_band" ||
    fail "7:05 was not taken as a mistake the second time: the band is $(pixel "$band_x" "$band_y"), expected $mistake_band"

kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
# Practice looks for a sound device when it opens, so that 「きく」 is
# disabled at once where there is none; that one notice is all it may say.
[ -z "$(grep -v '^Parvolen: no sound device; speech is not played$' "$log")" ] || fail "the program printed messages"

# ---- closing ends the program ------------------------------------------------

# Ctrl+W closes the window (no window manager here to send the close).
xdotool mousemove "$band_x" "$band_y" key ctrl+w
tries=0
while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 50 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
! kill -0 "$pid" 2>/dev/null || fail "the program still runs after its only window closed"

echo "PASS: practice opened alone; 7:05 typed was right, then a mistake; closing ended the program"
exit 0
