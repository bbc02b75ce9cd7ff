#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A start loads only what the window draws with: the sound stack (Qt
# Multimedia), printing (Qt Print Support), SVG pictures (Qt SVG) and the
# progress database (Qt SQL) are in modules the program loads when speech is
# first played, something is first printed, an SVG is first written or a
# learner's records are first opened, and the modules are where the program
# looks for them.
#
# The program is never run (ldd reads its links), so it keeps nothing; what a
# running start loads is e2e_start.sh's to check, in folders of its own.
#
# Usage: start_libraries.sh PATH-TO-PARVOLEN MODULE-DIR
set -u
program=${1:?usage: start_libraries.sh PATH-TO-PARVOLEN MODULE-DIR}
modules=${2:?usage: start_libraries.sh PATH-TO-PARVOLEN MODULE-DIR}
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

at_start=$(ldd "$program") || { echo "FAIL: ldd $program"; exit 1; }
for module in parvolen-sound:libQt6Multimedia parvolen-print:libQt6PrintSupport parvolen-svg:libQt6Svg \
    parvolen-store:libQt6Sql; do
    name=${module%%:*} library=${module#*:}
    echo "$at_start" | grep -q "$library" && fail "the program loads $library at start"
    if [ -f "$modules/$name.so" ]; then
        ldd "$modules/$name.so" | grep -q "$library" || fail "$name.so does not bring $library"
    else
        fail "$modules/$name.so is not built"
    fi
done
exit $status
