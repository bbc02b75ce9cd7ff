#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building, running and testing Parvolen needs on Debian 12.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n libgl-dev libxcb1-dev libfontconfig-dev
    qt6-multimedia-dev libqt6multimedia6
    fonts-ipafont-gothic fonts-dejavu-core fontconfig
    xvfb xauth xdotool x11-utils x11-apps netpbm desktop-file-utils appstream poppler-utils openbox procps
    libbenchmark-dev libxdamage-dev libxtst-dev clang-format
    open-jtalk open-jtalk-mecab-naist-jdic
    postgresql libqt6sql6-psql libqt6sql6-sqlite
)
# The speaking voice lives in Debian's contrib component.
voice=hts-voice-nitech-jp-atr503-m001

# grep reads to the end (no -q): under pipefail an early exit would fail
# the pipe with SIGPIPE.
available() { LC_ALL=C apt-cache policy "$1" 2>/dev/null | grep '^ *Candidate: [^(]' >/dev/null; }

# Adds contrib to every enabled Debian entry of this release that has main
# but not contrib, in both the one-line and the deb822 source formats. An
# entry that already has contrib is left as it is, so running this twice
# changes nothing; other repositories are never touched.
enable_contrib() {
    local codename file tmp
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [ -n "$codename" ] || return 0
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        tmp=$(mktemp)
        if [[ $file == *.sources ]]; then
            awk -v c="$codename" '
                function ours(s) { return s == c || s == c "-updates" || s == c "-security" || s == c "-backports" }
                function flush(  i) {
                    if (n && suite && main && !contrib && enabled && comp)
                        line[comp] = line[comp] " contrib"
                    for (i = 1; i <= n; i++) print line[i]
                    n = suite = main = contrib = comp = 0; enabled = 1; key = ""
                }
                BEGIN { enabled = 1 }
                /^[ \t]*$/ { flush(); print; next }
                {
                    line[++n] = $0
                    if ($0 ~ /^#/) next
                    value = $0
                    if ($0 ~ /^[^ \t]/) {
                        key = tolower(substr($0, 1, index($0, ":")))
                        value = substr($0, index($0, ":") + 1)
                    }
                    if (key == "components:") comp = n
                    k = split(value, w, /[ \t]+/)
                    for (i = 1; i <= k; i++) {
                        if (key == "suites:" && ours(w[i])) suite = 1
                        if (key == "components:" && w[i] == "main") main = 1
                        if (key == "components:" && w[i] == "contrib") contrib = 1
                        if (key == "enabled:" && tolower(w[i]) == "no") enabled = 0
                    }
                }
                END { flush() }' "$file" >"$tmp"
        else
            awk -v c="$codename" '
                function ours(s) { return s == c || s == c "-updates" || s == c "-security" || s == c "-backports" }
                $1 != "deb" { print; next }
                {
                    i = 2
                    if ($i ~ /^\[/) while ($i !~ /\]$/ && i < NF) i++
                    if ($i ~ /^\[/ || $i ~ /\]$/) i++
                    suite = i + 1; main = contrib = 0
                    for (j = suite + 1; j <= NF && $j !~ /^#/; j++) {
                        if ($j == "main") main = j
                        if ($j == "contrib") contrib = 1
                    }
                    if (ours($suite) && main && !contrib) $main = "main contrib"
                    print
                }' "$file" >"$tmp"
        fi
        if ! cmp -s "$file" "$tmp"; then
            echo "setup: enabling contrib in $file"
            cat "$tmp" >"$file"
        fi
        rm -f "$tmp"
    done
}

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
need_root() {
    if ((${#sudo[@]})) && ! command -v sudo >/dev/null; then
        echo "setup: run as root or install sudo" >&2
        exit 1
    fi
}

# Installed is dpkg's current state of the package itself, whatever is
# wanted of it: a package on hold reads "hold ok installed", and apt would
# otherwise run on every call for it.
installed() {
    local status
    status=$(dpkg-query -W -f='${db:Status-Status}\n' "$1" 2>/dev/null) || return 1
    [[ $'\n'$status$'\n' == *$'\n'installed$'\n'* ]]
}

missing=()
for p in "${packages[@]}" "$voice"; do
    installed "$p" || missing+=("$p")
done

if ((${#missing[@]})); then
    need_root
    "${sudo[@]}" apt-get update -qq
    if ! installed "$voice" && ! available "$voice"; then
        if [ "$(. /etc/os-release && echo "${ID:-}")" = debian ]; then
            if ((${#sudo[@]})); then
                "${sudo[@]}" bash -c "$(declare -f enable_contrib); enable_contrib"
            else
                enable_contrib
            fi
            "${sudo[@]}" apt-get update -qq
        fi
        if ! available "$voice"; then
            echo "setup: $voice is not available; the program runs without its voice" >&2
            keep=()
            for p in "${missing[@]}"; do
                [ "$p" = "$voice" ] || keep+=("$p")
            done
            missing=("${keep[@]}")
        fi
    fi
fi
if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
