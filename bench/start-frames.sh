#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up to the first painted face, measured from outside by
# parvolen-framewatch: the main window and the benchmark's peer clock alone
# in a window (parvolen-peerwindow, a minimal Qt clock window), started the
# same way in turn, ROUNDS times each on a virtual screen, each with
# settings, data, cache and runtime folders of its own. Prints each run,
# then the medians.
#
# Usage: bench/start-frames.sh [BUILD-DIR] [ROUNDS]   (defaults: build, 15)
set -eu

build=${1:-build}
rounds=${2:-15}
if [ -z "${PARVOLEN_FRAMES_DISPLAY:-}" ]; then
    PARVOLEN_FRAMES_DISPLAY=1 exec "$(dirname "$0")/../tests/xvfb_run.sh" "-screen 0 1920x1080x24" sh "$0" "$@"
fi

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8
watch=$build/bench/parvolen-framewatch

# first TITLE PROGRAM: one start in fresh folders; its milliseconds.
first() {
    run=$(mktemp -d -p "$workdir")
    mkdir -p "$run/config" "$run/data" "$run/cache" "$run/runtime"
    chmod 700 "$run/runtime"
    XDG_CONFIG_HOME=$run/config XDG_DATA_HOME=$run/data XDG_CACHE_HOME=$run/cache XDG_RUNTIME_DIR=$run/runtime \
        "$watch" start "$1" "$2" | sed -n 's/^first frame \([0-9.]*\) ms$/\1/p'
}

: >"$workdir/parvolen"
: >"$workdir/peer"
i=0
while [ "$i" -lt "$rounds" ]; do
    first Parvolen "$build/app/parvolen" >>"$workdir/parvolen"
    first Peer "$build/bench/parvolen-peerwindow" >>"$workdir/peer"
    i=$((i + 1))
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "parvolen:" $(cat "$workdir/parvolen")
echo "peer:    " $(cat "$workdir/peer")
p=$(median "$workdir/parvolen")
q=$(median "$workdir/peer")
echo "median first frame: parvolen $p ms, peer window $q ms, ratio $(awk -v a="$p" -v b="$q" 'BEGIN { printf "%.2f", a / b }')"
