#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Frame times of real windows on a virtual 4000 x 4000 screen (so that a
# window of 3840 pixels square is seen whole), measured from outside by
# parvolen-framewatch: a live resize from 536 to 3840 pixels square, 8 pixels
# a frame, then (main window only) a drag of the minute hand round the face at
# 2160 and at 3840 pixels and 300 presses of the Right arrow key at each.
# First the main window, then the benchmark's peer
# clock alone in a window, whose paint is minimal: what its frames cost is
# mostly the toolkit's and the server's.
#
# Usage: bench/window-frames.sh [BUILD-DIR]   (default: build)
set -eu

build=${1:-build}
if [ -z "${PARVOLEN_FRAMES_DISPLAY:-}" ]; then
    PARVOLEN_FRAMES_DISPLAY=1 exec "$(dirname "$0")/../tests/xvfb_run.sh" "-screen 0 4000x4000x24" sh "$0" "$@"
fi

workdir=$(mktemp -d)
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$workdir" XDG_CONFIG_HOME="$workdir"
pid=
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi; rm -rf "$workdir"' EXIT
watch=$build/bench/parvolen-framewatch

# measure PROGRAM TITLE [drag]
measure() {
    "$1" &
    pid=$!
    window=
    tries=0
    while [ -z "$window" ] && [ "$tries" -lt 100 ]; do
        sleep 0.1
        window=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n 1)
        tries=$((tries + 1))
    done
    [ -n "$window" ] || { echo "the window \"$2\" did not appear" >&2; exit 1; }
    echo "$2, resize 536 -> 3840 px, 8 px a frame:"
    "$watch" resize "$window" 536 3840 8
    for side in ${3:+2160 3840}; do
        "$watch" resize "$window" "$side" "$side" 1 >/dev/null
        sleep 1
        # A square window centres its face; the minute hand at 0:00 points
        # up, taken a third of the side out from the centre, turned five
        # times in one-minute steps (300 frames).
        echo "$2, drag at $side px:"
        "$watch" drag "$window" $((side / 2)) $((side / 2)) $((side / 3)) 300 5
        echo "$2, Right arrow key at $side px:"
        "$watch" keys "$window" 300
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}

measure "$build/app/parvolen" Parvolen drag
measure "$build/bench/parvolen-peerwindow" Peer
