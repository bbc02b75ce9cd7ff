#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks what a desktop
# expects there: both programs, the launcher and the AppStream metadata (each
# accepted by its validator), the icon in every size and as SVG, and the
# manual pages, and the modules (sound, printing, SVG, the progress database)
# where the installed programs look for them: the installed renderer writes
# an SVG through its module.
#
# Usage: install_check.sh BUILD-DIR APP-ID MODULE-DIR-FROM-BIN
set -u
build=${1:?usage: install_check.sh BUILD-DIR APP-ID MODULE-DIR-FROM-BIN}
id=${2:?usage: install_check.sh BUILD-DIR APP-ID MODULE-DIR-FROM-BIN}
module_dir=${3:?usage: install_check.sh BUILD-DIR APP-ID MODULE-DIR-FROM-BIN}

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
# The installed renderer runs with folders of this run's own.
mkdir -m 700 "$prefix/.config" "$prefix/.data" "$prefix/.cache" "$prefix/.runtime"
export XDG_CONFIG_HOME="$prefix/.config" XDG_DATA_HOME="$prefix/.data" XDG_CACHE_HOME="$prefix/.cache" \
    XDG_RUNTIME_DIR="$prefix/.runtime"
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 || {
    cat "$prefix/install.log"
    echo "FAIL: cmake --install"
    exit 1
}

for program in parvolen parvolen-render; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
"$prefix/bin/parvolen-render" --version >/dev/null 2>&1 || fail "the installed parvolen-render does not run"
for module in parvolen-sound parvolen-print parvolen-svg parvolen-store; do
    [ -f "$prefix/bin/$module_dir/$module.so" ] || fail "$module.so is not installed in bin/$module_dir"
done
if QT_QPA_PLATFORM=offscreen "$prefix/bin/parvolen-render" --height 32 -o "$prefix/clock.svg" >/dev/null 2>&1; then
    head -c 5 "$prefix/clock.svg" | grep -q '<?xml' || fail "the installed parvolen-render wrote no SVG"
else
    fail "the installed parvolen-render cannot write an SVG"
fi

desktop="$prefix/share/applications/$id.desktop"
if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
    grep -qx 'Name=Parvolen' "$desktop" || fail "the launcher's Name is not Parvolen"
    grep -q '^Name\[ja\]=' "$desktop" || fail "the launcher has no Japanese name"
    grep -q '^Comment\[ja\]=' "$desktop" || fail "the launcher has no Japanese comment"
    grep -q '^Categories=.*Education;' "$desktop" || fail "the launcher is not in Education"
else
    fail "share/applications/$id.desktop is not installed"
fi

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $id.metainfo.xml"
else
    fail "share/metainfo/$id.metainfo.xml is not installed"
fi

# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    if [ -f "$icon" ]; then
        [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
    else
        fail "no ${size}x${size} icon"
    fi
done

# The scalable icon: the renderer's SVG of the clock, numerals as text.
svg="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
if [ -s "$svg" ]; then
    grep -q '<svg' "$svg" || fail "$id.svg is not an SVG picture"
    grep -q 'viewBox="0 0 256 256"' "$svg" || fail "$id.svg is not the clock drawn at 256 px"
    grep -q '>12</text>' "$svg" || fail "$id.svg has no numeral 12 as text"
else
    fail "no scalable icon"
fi

for page in parvolen parvolen-render; do
    man="$prefix/share/man/man1/$page.1"
    if [ -s "$man" ]; then
        grep -q '^\.TH ' "$man" || fail "$page.1 has no title line"
        ! grep -q '@PROJECT_VERSION@' "$man" || fail "$page.1 still names @PROJECT_VERSION@"
    else
        fail "share/man/man1/$page.1 is not installed"
    fi
done

[ "$status" -eq 0 ] && echo "PASS: installed and validated under a temporary prefix"
exit "$status"
