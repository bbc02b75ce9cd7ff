#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The time-and-interval mode at a projector: the real program under a
# window manager (openbox) on a 1920 x 1080 virtual screen. Ctrl+J, then F11:
# the face and the number line share the screen, the line under the face,
# as wide as it, nothing left at the left edge at mid-height; D (which the
# window manager leaves alone, where Alt+Shift+arrows are its own) moves the
# start and the line follows; Esc leaves full screen and the line stands
# under the face again. Ctrl+Q, and a new start comes back in the mode with
# its start; Ctrl+J then takes the start hands away with the rest.
#
# Usage: e2e_elapsed_stage.sh PATH-TO-PARVOLEN
# With PARVOLEN_E2E_SNAPSHOTS set to a folder, the screen is kept there as
# PNG files at each stage.
# Exits 77 (reported as skipped) when openbox, xprop, Xvfb, xauth or xdotool is
# missing.
set -u

program=${1:?usage: e2e_elapsed_stage.sh PATH-TO-PARVOLEN}

. "$(dirname "$0")/e2e_lib.sh"
e2e_need openbox xprop ps
e2e_under_xvfb 1920x1080 "$0" "$@"
# Settings, data, cache and runtime folders of this run's own (XDG_*_HOME,
# set by e2e_prepare in a new work folder, removed at exit): nothing is kept
# from one run to the next. The new starts below share them on purpose, to
# see what the program keeps.
e2e_prepare

e2e_window_manager

settings="$workdir/Parvolen/parvolen.ini"

keys() {
    xdotool key --delay 40 "$@" || fail "xdotool could not type $*"
}

# The number line's bar, in the long hand's light band colour: a row from
# $1 to $2 in which four of five columns spread evenly from $3 to $4 show it,
# far wider than any row of the band on the face. One column may fall on a
# line drawn across the bar (the o'clock it crosses, a mark), wherever the
# pair of times puts it. Its row goes into bar_row.
band=bee1f5
bar_row=
bar_across_from() {
    y=$1
    while [ "$y" -le "$2" ]; do
        misses=0
        k=0
        while [ "$k" -le 4 ] && [ "$misses" -le 1 ]; do
            is_colour $(($3 + ($4 - $3) * k / 4)) "$y" "$band" || misses=$((misses + 1))
            k=$((k + 1))
        done
        if [ "$misses" -le 1 ]; then
            bar_row=$y
            return 0
        fi
        y=$((y + 2))
    done
    return 1
}

# Full screen: the window's white where the root window (black) would show
# beside an ordinary window.
full_screen() {
    is_colour 1900 540 ffffff && is_colour 1900 20 ffffff
}
not_full_screen() {
    is_colour 1900 540 000000
}
# Nothing at the left edge at mid-height, where a line left behind stood.
left_edge_white() {
    for y in 400 480 540 600 680; do
        for x in 20 120 220 320; do
            is_colour "$x" "$y" ffffff || return 1
        done
    done
    return 0
}

start_main_window
# The mode at 0:00 to 0:00 (0分, no bar); つぎ (N) gives the lesson's next
# pair.
keys ctrl+j n
keys F11
eventually full_screen || fail "F11 did not fill the screen"
eventually left_edge_white || fail "in full screen something stands at the left edge at mid-height ($(pixel 120 540))"
eventually bar_across_from 540 1079 660 1260 || fail "in full screen no number line runs across under the face"
full_bar=$bar_row
snapshot stage-full-screen
line_sum=$(rows_sum "$full_bar" 1079)
# D: the start a minute on, by a key openbox leaves to the program; twice,
# so that the shortest pair (5分) keeps an interval and its bar.
keys d d
line_moved() {
    [ "$(rows_sum "$full_bar" 1079)" != "$line_sum" ]
}
eventually line_moved || fail "D did not move the start (the number line stayed as it was)"
snapshot stage-start-moved

keys Escape
eventually not_full_screen || fail "Esc did not leave full screen"
# Under the face in the window as it was at the first start.
eventually bar_across_from 300 700 60 340 || fail "back from full screen the number line is not under the face"
snapshot stage-back

# Kept with its start: a new start comes back in the mode.
kept_on() {
    grep -q '^elapsed=true' "$settings" && grep -q '^elapsedStart=' "$settings"
}
eventually kept_on || fail "the kept settings do not hold the mode and its start: $(cat "$settings")"
grep -q '^TypeHands2Show=h2sHide' "$settings" || fail "the kept face holds the mode's start hands"
keys ctrl+q
eventually ended || fail "Ctrl+Q did not end the program"
wait "$pid"
pid=

# The bar under the face of the main window, wherever the window manager
# placed it this time: from a tenth to three fifths of its width, in its
# lower half.
bar_in_window() {
    geometry=$(xdotool getwindowgeometry --shell "$main" 2>/dev/null) || return 1
    eval "$geometry"
    [ "${WIDTH:-0}" -gt 200 ] || return 1
    bar_across_from $((Y + HEIGHT / 2)) $((Y + HEIGHT - 1)) $((X + WIDTH / 10)) $((X + WIDTH * 3 / 5))
}

start_main_window
# The line's bar under the face again, in the window as it was left.
eventually bar_in_window || {
    snapshot stage-restart
    if full_screen; then shown="full screen"; else shown="not full screen"; fi
    fail "a new start did not come back in the mode (window, $shown: $(echo "$geometry" | tr '\n' ' '); kept:" \
        "$(grep -E '^elapsed' "$settings" | tr '\n' ' ') $(sed -n '/^\[window\]/,$p' "$settings" | tr '\n' ' '))"
}
snapshot stage-restart
# Ctrl+J: the start hands, the band and the line go together; the kept face
# and mode say so.
keys ctrl+j
kept_off() {
    grep -q '^elapsed=false' "$settings" && grep -q '^TypeHands2Show=h2sHide' "$settings"
}
eventually kept_off || fail "Ctrl+J did not leave the mode in the kept settings"
! bar_in_window || fail "the number line stayed after Ctrl+J"
snapshot stage-off

kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
[ ! -s "$log" ] || fail "the program printed messages"
echo "PASS: in full screen the number line stood under the face (its bar at y $full_bar), D moved the start under openbox, and the mode came back with its start after a new start"
exit 0
