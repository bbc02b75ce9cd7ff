#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X server: a double-click on the main window
# brings up the settings dialog "設定", once, where it first stands; its
# Japanese captions are drawn with real glyphs, not the empty boxes of a
# missing font, and a screenshot of it shows the time's unit words whole
# beside their boxes.
#
# Usage: e2e_settings.sh PATH-TO-PARVOLEN
# Exits 77 (reported as skipped) when Xvfb, xauth, xdotool, xwd (x11-apps) or
# netpbm is not installed.
set -u

program=${1:?usage: e2e_settings.sh PATH-TO-PARVOLEN}

. "$(dirname "$0")/e2e_lib.sh"
e2e_need xwd xwdtopnm pamcut ppmtopgm pamsumm pnmtoplainpnm
e2e_under_xvfb 1024x768 "$0" "$@"
e2e_prepare
e2e_launch

# Window ids of the visible windows whose title matches $1.
visible_windows() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null
}

main=$(wait_for_window '^Parvolen$') || fail "the main window \"Parvolen\" did not appear within 10 s"
[ -z "$(visible_windows '^設定$')" ] || fail "the settings dialog was shown before any click"

# A double-click on the free area below the clock.
eval "$(xdotool getwindowgeometry --shell "$main")"
main_height=$HEIGHT
xdotool mousemove --window "$main" 100 $((main_height - 10)) click --repeat 2 --delay 60 1 \
    || fail "xdotool could not double-click the main window"

dialog=$(wait_for_window '^設定$') || fail "no window \"設定\" appeared within 10 s of the double-click"
count=$(visible_windows '^設定$' | wc -l)
[ "$count" -eq 1 ] || fail "$count windows \"設定\" are shown, expected one"

eval "$(xdotool getwindowgeometry --shell "$main")"
main_x=$X main_y=$Y main_width=$WIDTH main_height=$HEIGHT
eval "$(xdotool getwindowgeometry --shell "$dialog")"
[ "$WIDTH" -eq 515 ] && [ "$HEIGHT" -eq 535 ] || fail "the dialog is ${WIDTH}x${HEIGHT}, expected 515x535"
# Beside the main window where the screen has room, else where it covers
# the least of it: on the screen, and covering no more of the window than
# the first place a dialog used to take, (310, 71).
display_size=$(xdotool getdisplaygeometry)
screen_width=${display_size% *} screen_height=${display_size#* }
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_width" ] && [ $((Y + HEIGHT)) -le "$screen_height" ] \
    || fail "the dialog at ($X, $Y) leaves the ${screen_width}x${screen_height} screen"
covered() { # the area of the main window a dialog at ($1, $2) covers
    w=$(( ($1 + WIDTH < main_x + main_width ? $1 + WIDTH : main_x + main_width) - ($1 > main_x ? $1 : main_x) ))
    h=$(( ($2 + HEIGHT < main_y + main_height ? $2 + HEIGHT : main_y + main_height) - ($2 > main_y ? $2 : main_y) ))
    if [ "$w" -gt 0 ] && [ "$h" -gt 0 ]; then echo $((w * h)); else echo 0; fi
}
[ "$(covered "$X" "$Y")" -le "$(covered 310 71)" ] || fail "the dialog at ($X, $Y) covers more of the clock than at (310, 71)"

# The buttons 時針, 分針 and 秒針 (hand colours) differ in their first
# character only. Where a font lacks the characters, each is drawn as the
# same empty box and the three captions come out pixel-identical; with real
# glyphs they differ. Each crop is the middle of a button (dialog
# coordinates: group boxes at 5,56 + 341,16 + 8,16; buttons at 8,16, 8,48 and
# 8,80, 129 x 25), clear of its frame and focus mark.
xwd -silent -id "$dialog" >"$workdir/dialog.xwd" || fail "xwd could not take a picture of the dialog"
xwdtopnm "$workdir/dialog.xwd" >"$workdir/dialog.ppm" 2>/dev/null || fail "xwdtopnm could not read the picture"
for button in 0 1 2; do
    crop="$workdir/caption$button.ppm"
    pamcut -left 406 -top $((108 + 32 * button)) -width 41 -height 17 "$workdir/dialog.ppm" >"$crop" \
        || fail "cannot cut caption $button out of the dialog's picture"
    # Some pixel of the caption is dark: text is drawn there at all.
    darkest=$(ppmtopgm "$crop" | pamsumm -min -brief 2>/dev/null | cut -d. -f1)
    [ -n "$darkest" ] && [ "$darkest" -lt 100 ] || fail "no text where the caption of hand colour button $button stands"
done
if cmp -s "$workdir/caption0.ppm" "$workdir/caption1.ppm" || cmp -s "$workdir/caption1.ppm" "$workdir/caption2.ppm" \
    || cmp -s "$workdir/caption0.ppm" "$workdir/caption2.ppm"; then
    fail "the captions 時針, 分針 and 秒針 look the same: the Japanese characters are drawn as empty boxes (no Japanese font; run scripts/setup.sh)"
fi

# The first and last dark (text) columns, "first last", of the dialog's
# pixels from x = $1 to $2 and y = $3 to $4; "none" when there is no text.
dark_columns() {
    xwd -silent -id "$dialog" | xwdtopnm 2>/dev/null \
        | pamcut -left "$1" -right "$2" -top "$3" -bottom "$4" | pnmtoplainpnm \
        | awk -v left="$1" '
            { for (i = 1; i <= NF; i++) v[n++] = $i }
            END {
                # P3, width, height, maxval, then r g b per pixel.
                width = v[1]; first = -1; last = -1
                for (p = 4; p + 2 < n; p += 3) {
                    if (v[p] + v[p + 1] + v[p + 2] < 3 * 96) {
                        x = ((p - 4) / 3) % width
                        if (first < 0 || x < first) first = x
                        if (x > last) last = x
                    }
                }
                if (first < 0) print "none"; else print left + first, left + last
            }'
}

# The time group stands at (5, 8) in the dialog, its boxes at x = 3, 54 and
# 108 (36 wide) and y = 17 to 37; its frame's inside ends at x = 158. Each
# unit word's glyph lies between its box and the next box (or the frame),
# touching neither, and is not cut down to a sliver.
sleep 0.5
top=$((8 + 17))
bottom=$((8 + 37))
for unit in "時 44 58" "分 95 112" "秒 149 163"; do
    set -- $unit
    name=$1 from=$2 to=$3
    span=$(dark_columns "$from" "$to" "$top" "$bottom") || fail "could not take a screenshot of the dialog"
    [ "$span" != none ] || fail "no unit word $name right of its box (x $from to $to)"
    set -- $span
    [ "$1" -gt "$from" ] && [ "$2" -lt "$to" ] && [ $(($2 - $1)) -ge 7 ] \
        || fail "the unit word $name is covered or cut: its text spans x $1 to $2 between $from and $to"
done

# A click on the main window while the dialog is open opens no second one.
xdotool mousemove --window "$main" 100 $((main_height - 10)) click 1 >/dev/null 2>&1
sleep 0.3
count=$(visible_windows '^設定$' | wc -l)
[ "$count" -eq 1 ] || fail "$count windows \"設定\" after a second click, expected one"

kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
# Normal use prints nothing: no toolkit warnings.
[ ! -s "$log" ] || fail "the program printed messages"

echo "PASS: the settings dialog opened on a double-click of the main window, its Japanese drawn with real glyphs and its unit words whole"
exit 0
