#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Lodrin needs to build, run and test, only when
# some are missing: apt-get as root, sudo otherwise, one `apt-get update`.
# GNU Backgammon (gnubg) is for the test that imports an exported match.
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev libopenal-dev
          libgtest-dev libgmock-dev libbenchmark-dev libsodium-dev
          xvfb xauth xdotool imagemagick pulseaudio pulseaudio-utils
          weston qt6-wayland
          at-spi2-core dbus-daemon dbus-bin
          desktop-file-utils appstream dpkg-dev file lintian
          clang-14 libclang-rt-14-dev clang-format-14
          gnubg)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update
    "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
