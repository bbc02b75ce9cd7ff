#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X server in its time-and-interval mode
# (Ctrl+J): the hours come from the arrow keys, the minutes from the pointer
# dragging the long hands. The end's hand is dragged on from nine o'clock to
# 9:20 and the start's back across twelve to 8:50; the face then shows the
# band just inside the ticks from the start's long hand round to the end's
# and nowhere else, and the number line under the clock is redrawn. Then
# 10:30 to 2:15 across noon: the band runs a whole turn and the line marks
# 正午 where it belongs.
#
# Usage: e2e_elapsed.sh PATH-TO-PARVOLEN
# With PARVOLEN_E2E_SNAPSHOTS set to a folder, the screen is kept there as
# PNG files at each stage.
# Exits 77 (reported as skipped) when Xvfb, xauth, xdotool or awk is missing.
set -u

program=${1:?usage: e2e_elapsed.sh PATH-TO-PARVOLEN}

. "$(dirname "$0")/e2e_lib.sh"
e2e_need awk
e2e_under_xvfb 1024x960 "$0" "$@"
e2e_prepare
e2e_launch

# ---- the window and its dial -------------------------------------------------

main=$(wait_for_window '^Parvolen$') || fail "the main window \"Parvolen\" did not appear within 10 s"

# Without a window manager the window has no frame and keeps the size it is
# given. Made tall, the clock's side follows the width: 556 less the margins
# of 10 is 536, the size whose dial (radius 250, centred 18 pixels in from
# the clock's corner at (10, 2)) the drag test reads as well; the number line
# takes the room under it.
xdotool windowsize --sync "$main" 556 880 || fail "xdotool could not size the window"
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH" -eq 556 ] && [ "$HEIGHT" -eq 880 ] || fail "the window is ${WIDTH}x${HEIGHT}, expected 556x880"

away() {
    xdotool mousemove $((X + WIDTH + 50)) $((Y + 50))
}
away
xdotool windowfocus --sync "$main" || fail "xdotool could not give the window the keyboard"

cx=$((X + 10 + 18 + 250))
cy=$((Y + 2 + 18 + 250))
clock_bottom=$((Y + 2 + 536))

# The screen point at minute position $1 (any number, 0 at twelve) and $2
# pixels out from the centre, as "x y".
dial_point() {
    awk -v cx="$cx" -v cy="$cy" -v p="$1" -v r="$2" \
        'BEGIN { a = p / 60 * 8 * atan2(1, 1); printf "%d %d\n", int(cx + r * sin(a) + 1000.5) - 1000, int(cy - r * cos(a) + 1000.5) - 1000 }'
}

# The long hand's band is a ring just inside the ticks: from 218 to 238
# pixels out (the ticks start at 238). Its middle is read halfway between
# two hour numerals, where nothing is drawn over it.
band_radius=228
band=bee1f5

is_band() {
    # shellcheck disable=SC2046 # the point splits into x and y on purpose
    is_colour $(dial_point "$1" "$band_radius") "$band"
}
band_at() {
    # shellcheck disable=SC2046
    pixel $(dial_point "$1" "$band_radius")
}

# Every position in $1 has the band, none in $2.
band_only_at() {
    for p in $1; do
        is_band "$p" || return 1
    done
    for p in $2; do
        ! is_band "$p" || return 1
    done
    return 0
}

# Takes the long hand at minute position $1, 187 pixels out (beyond the
# short hands), and turns it a minute position at a time to $2, forward or
# back.
drag_minute() {
    from=$1
    to=$2
    # shellcheck disable=SC2046
    xdotool mousemove $(dial_point "$from" 187) || fail "xdotool could not move the pointer"
    sleep 0.2
    xdotool mousedown 1
    at=$from
    while [ "$at" -ne "$to" ]; do
        if [ "$at" -lt "$to" ]; then at=$((at + 1)); else at=$((at - 1)); fi
        # shellcheck disable=SC2046
        xdotool mousemove $(dial_point "$at" 187)
        sleep 0.02
    done
    xdotool mouseup 1
    # The server draws the pointer into the frame buffer: out of the way.
    away
}

keys() {
    xdotool key --delay 30 "$@" || fail "xdotool could not type $*"
}

# ---- the number line's pixels ------------------------------------------------

line_top=$((clock_bottom + 1))
line_bottom=$((Y + HEIGHT - 1))
line_sum() {
    rows_sum "$line_top" "$line_bottom"
}
line_differs_from() {
    [ "$(line_sum)" != "$1" ]
}

# The number line spans the window less the margins (536 pixels) with its
# ends 12 pixels in: from x 12 to 523 inside it. 正午 is marked at its
# place on the line in a warm brown, tick and label, both in this column.
line_x() {
    awk -v x0="$X" -v f="$1" 'BEGIN { printf "%d\n", x0 + 10 + 12 + int(f * 511 + 0.5) }'
}
is_noon_colour() {
    # shellcheck disable=SC2046 # split into R, G and B on purpose
    set -- $(rgb "$1" "$2")
    [ "$1" -ge 150 ] && [ "$1" -le 210 ] && [ "$2" -ge 100 ] && [ "$2" -le 150 ] && [ "$3" -le 80 ]
}
noon_marked_at() {
    y=$line_top
    while [ "$y" -le "$line_bottom" ]; do
        is_noon_colour "$1" "$y" && return 0
        y=$((y + 1))
    done
    return 1
}

# ---- the mode ----------------------------------------------------------------

off_sum=$(line_sum)
keys ctrl+j
# The number line appears under the clock.
eventually line_differs_from "$off_sum" || fail "Ctrl+J showed no number line under the clock"
# Both hand sets stand at twelve: 0:00 to 0:00, 0分, no band.
eventually band_only_at "" "7 22 37 52" || fail "a band at 0分 ($(band_at 7), $(band_at 52))"
snapshot elapsed-on

# ---- 8:50 to 9:20 ------------------------------------------------------------

# Nine o'clock for both: the arrows move the end, with Alt the start.
keys Up Up Up Up Up Up Up Up Up
keys alt+Up alt+Up alt+Up alt+Up alt+Up alt+Up alt+Up alt+Up alt+Up
zero_sum=$(line_sum)

# The end's long hand lies over the start's; taken at twelve it turns on to
# twenty past: 9:00 to 9:20.
drag_minute 0 20
eventually band_only_at "2 7 12 17" "22 27 37 47 52 57" ||
    fail "9:00 to 9:20 does not show the band from twelve to four ($(band_at 7), $(band_at 22), $(band_at 52))"
# The start's hand, alone at twelve now, back across the hour: 8:50.
drag_minute 60 50
eventually band_only_at "52 57 2 7 12 17" "47 42 37 27 22" ||
    fail "8:50 to 9:20 does not show the band from ten to four ($(band_at 52), $(band_at 47), $(band_at 22))"
eventually line_differs_from "$zero_sum" || fail "the number line stayed as it was at 0分"
sum_850=$(line_sum)
# No 正午 on this line (its place on the noon line below is empty here).
noon_x=$(line_x 0.4)
! noon_marked_at "$noon_x" || fail "8:50 to 9:20 has a warm mark where 正午 would be"
snapshot elapsed-0850-0920

# ---- 10:30 午前 to 2:15 午後 ------------------------------------------------

# The end five hours on (past 12 o'clock into 午後), its hand back to a
# quarter past; then the start two hours on with its own keys (W, which no
# window manager takes), its hand back to half past. The start never passes
# the end, so the end goes first.
keys Up Up Up Up Up
drag_minute 20 15
keys w w
drag_minute 50 30
# 3時間45分: three whole turns of the long hand, so the outer ring is full.
eventually band_only_at "2 7 12 17 22 27 37 42 47 52 57" "" ||
    fail "10:30 to 2:15 does not show a full ring ($(band_at 37), $(band_at 22))"
eventually line_differs_from "$sum_850" || fail "the number line stayed as it was for 8:50 to 9:20"
# 正午 is an hour and a half into 3時間45分: 0.4 of the line.
eventually noon_marked_at "$noon_x" || fail "no 正午 marked at x $noon_x on the line from 10:30 to 2:15"
snapshot elapsed-1030-1415

# ---- off again ---------------------------------------------------------------

keys ctrl+j
eventually band_only_at "" "2 7 12 17 22 27 37 42 47 52 57" || fail "the band stayed after Ctrl+J ($(band_at 37))"

kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
[ -z "$(xdotool search --onlyvisible --name '^設定$' 2>/dev/null)" ] || fail "a drag opened the settings dialog"
# Normal use prints nothing: no toolkit warnings.
[ ! -s "$log" ] || fail "the program printed messages"

echo "PASS: dragged to 8:50-9:20 the band ran from ten to four; 10:30-2:15 filled a ring and marked 正午 on the line"
exit 0
