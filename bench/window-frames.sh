#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Frame times of the real main window on a virtual 3840 x 2160 screen,
# measured from outside by parvolen-framewatch: a live resize from 536 to
# 3840 pixels square, 8 pixels a frame, then a drag of the minute hand round
# the face at 2160 and at 3840 pixels.
#
# Usage: bench/window-frames.sh [BUILD-DIR]   (default: build)
set -eu

build=${1:-build}
if [ -z "${PARVOLEN_FRAMES_DISPLAY:-}" ]; then
    PARVOLEN_FRAMES_DISPLAY=1 exec xvfb-run -a -s "-screen 0 3840x2160x24" sh "$0" "$@"
fi

workdir=$(mktemp -d)
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$workdir" XDG_CONFIG_HOME="$workdir"
"$build/app/parvolen" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$workdir"' EXIT

window=
tries=0
while [ -z "$window" ] && [ "$tries" -lt 100 ]; do
    sleep 0.1
    window=$(xdotool search --onlyvisible --name '^Parvolen$' 2>/dev/null | head -n 1)
    tries=$((tries + 1))
done
[ -n "$window" ] || { echo "the main window did not appear" >&2; exit 1; }

watch=$build/bench/parvolen-framewatch
echo "resize 536 -> 3840 px, 8 px a frame:"
"$watch" resize "$window" 536 3840 8
for side in 2160 3840; do
    "$watch" resize "$window" "$side" "$side" 1 >/dev/null
    sleep 1
    # A square window centres its face; the minute hand at 0:00 points up,
    # taken a third of the side out from the centre, turned once in two
    # minute steps.
    echo "drag at $side px:"
    "$watch" drag "$window" $((side / 2)) $((side / 2)) $((side / 3)) 30
done
