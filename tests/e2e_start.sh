#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program started on a virtual X server: once the window is painted
# it gets its one icon, 64 pixels square, and by then the program has loaded
# none of what its modules bring (Qt SVG, Qt SQL, Qt Multimedia, Qt Print
# Support) and no image-format plugin (reading the icon as a PNG by name
# needs none).
#
# Usage: e2e_start.sh PATH-TO-PARVOLEN
# Exits 77 (reported as skipped) when Xvfb, xauth, xdotool, xprop or ps is not
# installed.
set -u

program=${1:?usage: e2e_start.sh PATH-TO-PARVOLEN}

. "$(dirname "$0")/e2e_lib.sh"
e2e_need xprop ps
e2e_under_xvfb 800x700 "$0" "$@"
e2e_prepare
e2e_launch

main=$(wait_for_window '^Parvolen$') || fail "the main window \"Parvolen\" did not appear within 10 s"

has_icon() {
    xprop -id "$main" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (64 x 64)'
}
# Up to 15 s: a build under the sanitizers paints slowly.
tries=0
until has_icon; do
    running || fail "the program ended"
    tries=$((tries + 1))
    [ "$tries" -lt 150 ] || fail "the window has no 64 x 64 icon 15 s after it appeared"
    sleep 0.1
done
[ "$(xprop -id "$main" _NET_WM_ICON | grep -c 'Icon (')" -eq 1 ] || fail "the window has more than one icon"

# The icon is set once the window has been painted: what is loaded now is
# what a start loads.
for part in libQt6Svg libQt6Sql libQt6Multimedia libQt6PrintSupport plugins/imageformats/; do
    if grep -q "$part" "/proc/$pid/maps"; then
        fail "the started program has loaded $part: $(grep -o "/[^ ]*$part[^ ]*" "/proc/$pid/maps" | sort -u | tr '\n' ' ')"
    fi
done
running || fail "the program ended"
echo "PASS"
