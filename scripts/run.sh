#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds the program (nothing else) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no display here (DISPLAY is not set); for a picture without one:" \
        "scripts/build.sh \"\" parvolen-render && build/render/parvolen-render -o clock.png" >&2
    exit 1
fi
scripts/setup.sh
scripts/build.sh "" parvolen parvolen-render
exec build/app/parvolen "$@"
