#!/usr/bin/env bash
# Configures and builds into build/ (or build-asan/ with "asan"); further
# arguments name the targets to build (all when none are named).
# Usage: scripts/build.sh [asan|""] [TARGET]...
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = asan ]; then
    dir=build-asan
    args=(-DCMAKE_BUILD_TYPE=Debug -DPARVOLEN_SANITIZE=ON)
else
    dir=build
    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
shift || true
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
