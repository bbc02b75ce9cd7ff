#!/usr/bin/env bash
# Sets up, builds and starts Parvolen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no display here (DISPLAY is not set); for a picture without one: build/app/parvolen-render -o clock.png" >&2
    exit 1
fi
exec build/app/parvolen
