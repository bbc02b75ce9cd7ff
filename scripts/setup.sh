#!/usr/bin/env bash
# Installs what building, running and testing Parvolen needs on Debian 12.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n libgl-dev libxcb1-dev
    fonts-ipafont-gothic fonts-dejavu-core fontconfig
    xvfb xauth xdotool x11-utils x11-apps netpbm desktop-file-utils appstream
    libbenchmark-dev clang-format
)

# Installed is dpkg's current state of the package itself, whatever is
# wanted of it: a package on hold reads "hold ok installed", and apt would
# otherwise run on every call for it.
installed() {
    local status
    status=$(dpkg-query -W -f='${db:Status-Status}\n' "$1" 2>/dev/null) || return 1
    [[ $'\n'$status$'\n' == *$'\n'installed$'\n'* ]]
}

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done

if ((${#missing[@]})); then
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "setup: run as root or install sudo" >&2; exit 1; }
        sudo=(sudo)
    fi
    echo "setup: installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
