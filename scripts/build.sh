#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds with a preset of CMakePresets.json: "release" into
# build/, or with "asan" the "asan" preset into build-asan/; further
# arguments name the targets to build (all when none are named).
# Usage: scripts/build.sh [asan|""] [TARGET]...
set -euo pipefail
cd "$(dirname "$0")/.."

preset=release
if [ "${1:-}" = asan ]; then
    preset=asan
fi
shift || true
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)" "${targets[@]}"
