#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X server: the first face is the one a whole
# repaint draws. The pointer takes the minute hand at twelve and turns it
# round to three; the screen then shows the minute hand at three and the
# hour hand a quarter of the way from twelve to one (0:15). Then the right
# button on the clock and the menu key bring up the context menu. Last, the
# minute hand is spun fast through 2 3/4 turns and a quarter back: the hour
# it ends at shows that no turn was lost.
#
# Usage: e2e_drag.sh PATH-TO-PARVOLEN
# Exits 77 (reported as skipped) when Xvfb, xauth or xdotool is not installed.
set -u

program=${1:?usage: e2e_drag.sh PATH-TO-PARVOLEN}

. "$(dirname "$0")/e2e_lib.sh"
e2e_under_xvfb 1024x768 "$0" "$@"
e2e_prepare
e2e_launch

is_black() {
    [ "$(pixel "$1" "$2")" = 000000 ]
}

is_red() {
    # shellcheck disable=SC2046 # split into R, G and B on purpose
    set -- $(rgb "$1" "$2")
    [ "$1" -ge 200 ] && [ "$2" -le 60 ] && [ "$3" -le 60 ]
}

# ---- the window and its dial -------------------------------------------------

main=$(wait_for_window '^Parvolen$') || fail "the main window \"Parvolen\" did not appear within 10 s"

eval "$(xdotool getwindowgeometry --shell "$main")"
# Without a window manager the window has no frame: the clock stands at
# (10, 2) inside it, 536 pixels square, with a dial of radius 250 centred 18
# pixels in from the clock's corner.
[ "$WIDTH" -eq 557 ] && [ "$HEIGHT" -eq 580 ] || fail "the window is ${WIDTH}x${HEIGHT}, expected 557x580"
cx=$((X + 10 + 18 + 250))
cy=$((Y + 2 + 18 + 250))

# At 0:00 both hands point at twelve, the minute hand (black) over the hour
# hand; three quarters out from the centre only the minute hand reaches.
twelve_x=$cx
twelve_y=$((cy - 187))
three_x=$((cx + 187))
three_y=$cy
# Where the hour hand points at 0:15: 7.5 degrees past twelve, 137 pixels
# out (sin 7.5 = 0.1305, cos 7.5 = 0.9914).
quarter_x=$((cx + 137 * 1305 / 10000))
quarter_y=$((cy - 137 * 9914 / 10000))

eventually is_black "$twelve_x" "$twelve_y" || fail "no black minute hand at twelve before the drag ($(pixel "$twelve_x" "$twelve_y"))"
! is_black "$three_x" "$three_y" || fail "the minute hand is at three before the drag"
! is_red "$quarter_x" "$quarter_y" || fail "the hour hand is past twelve before the drag"

# ---- the first face ------------------------------------------------------------

# The first face, whose picture was drawn on another thread while the window
# was being shown, is what a repaint of every layer draws: a reading aid
# shown and hidden again (key 3, twice) repaints them all.
xdotool mousemove $((X + WIDTH + 50)) $((Y + 50))
face_rows() {
    rows_sum $((Y + 2)) $((Y + 2 + 535))
}
xdotool windowfocus --sync "$main" || fail "xdotool could not focus the window"
first_face=$(face_rows)
face_changed() {
    [ "$(face_rows)" != "$first_face" ]
}
face_back() {
    [ "$(face_rows)" = "$first_face" ]
}
xdotool key 3
eventually face_changed || fail "key 3 did not change the face"
xdotool key 3
eventually face_back || fail "the face drawn again after key 3 twice is not the first face"

# ---- the drag ----------------------------------------------------------------

xdotool mousemove "$twelve_x" "$twelve_y" || fail "xdotool could not move the pointer"
sleep 0.2
xdotool mousedown 1
# Round the dial in steps of 9 degrees (sin and cos in ten-thousandths).
for sc in "1564 9877" "3090 9511" "4540 8910" "5878 8090" "7071 7071" "8090 5878" "8910 4540" "9511 3090" \
    "9877 1564" "10000 0"; do
    # shellcheck disable=SC2086 # split into sine and cosine on purpose
    set -- $sc
    xdotool mousemove $((cx + 187 * $1 / 10000)) $((cy - 187 * $2 / 10000))
    sleep 0.05
done
xdotool mouseup 1
# The server draws the pointer into the frame buffer: out of the way with it.
xdotool mousemove $((X + WIDTH + 50)) $((Y + 50))
sleep 0.2

eventually is_black "$three_x" "$three_y" || fail "the minute hand is not at three after the drag ($(pixel "$three_x" "$three_y"))"
! is_black "$twelve_x" "$twelve_y" || fail "the minute hand is still at twelve after the drag"
is_red "$quarter_x" "$quarter_y" || fail "the hour hand is not a quarter of the way to one ($(pixel "$quarter_x" "$quarter_y"))"

# ---- the context menu --------------------------------------------------------

shown_windows() {
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l
}
menu_shown() {
    [ "$(shown_windows)" -eq 2 ]
}
menu_gone() {
    [ "$(shown_windows)" -eq 1 ]
}
menu_gone || fail "$(shown_windows) windows shown before the right click, expected the main window alone"
xdotool mousemove "$cx" $((cy + 100)) click 3
eventually menu_shown || fail "no context menu after a right click on the clock"
xdotool key Escape
eventually menu_gone || fail "the context menu stayed after Escape"
xdotool mousemove $((X + WIDTH + 50)) $((Y + 50))
xdotool key Menu
eventually menu_shown || fail "no context menu after the menu key"
xdotool key Escape
eventually menu_gone || fail "the context menu stayed after Escape"
eventually is_black "$three_x" "$three_y" || fail "the minute hand left three"

# ---- a fast spin ---------------------------------------------------------------

# The minute hand, at three (0:15), is spun as fast as xdotool moves the
# pointer: 2 3/4 turns on in steps of 30 degrees, then a quarter back. The
# hand ends at nine and the hour hand at 2:45 (82.5 degrees past twelve, 137
# pixels out: sin 0.9914, cos 0.1305); a lost turn would leave it elsewhere.
sin30="0 5000 8660 10000 8660 5000 0 -5000 -8660 -10000 -8660 -5000"
cos30="10000 8660 5000 0 -5000 -8660 -10000 -8660 -5000 0 5000 8660"
# The pointer at minute position $1 (a multiple of five), 187 pixels out.
spin_to() {
    k=$((($1 / 5 % 12 + 12) % 12))
    s=$(echo "$sin30" | cut -d' ' -f$((k + 1)))
    c=$(echo "$cos30" | cut -d' ' -f$((k + 1)))
    xdotool mousemove $((cx + 187 * s / 10000)) $((cy - 187 * c / 10000))
}
spin_to 15
sleep 0.2
xdotool mousedown 1
at=15
while [ "$at" -lt 180 ]; do
    at=$((at + 5))
    spin_to "$at"
done
while [ "$at" -gt 165 ]; do
    at=$((at - 5))
    spin_to "$at"
done
xdotool mouseup 1
xdotool mousemove $((X + WIDTH + 50)) $((Y + 50))
nine_x=$((cx - 187))
nine_y=$cy
hour_x=$((cx + 137 * 9914 / 10000))
hour_y=$((cy - 137 * 1305 / 10000))
eventually is_black "$nine_x" "$nine_y" || fail "the minute hand is not at nine after the spin ($(pixel "$nine_x" "$nine_y"))"
is_red "$hour_x" "$hour_y" || fail "the hour hand is not at 2:45 after the spin ($(pixel "$hour_x" "$hour_y"))"

kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
[ -n "$(xdotool search --onlyvisible --name '^Parvolen$' 2>/dev/null)" ] || fail "the window title changed"
[ -z "$(xdotool search --onlyvisible --name '^設定$' 2>/dev/null)" ] || fail "the drag opened the settings dialog"
# Normal use prints nothing: no toolkit warnings.
[ ! -s "$log" ] || fail "the program printed messages"

echo "PASS: dragging the minute hand from twelve to three showed 0:15; the context menu came up; a fast spin kept its turns"
exit 0
