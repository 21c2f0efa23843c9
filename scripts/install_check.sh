#!/usr/bin/env bash
# Checks the installation made from a build folder (default build/release):
# installs into a scratch prefix, validates the desktop entry and the
# AppStream data, starts the installed game as from the desktop's menu
# (under a virtual X display) with a scratch home and checks that it finds
# its own files in the prefix and writes the player's files into the user's
# data folder only, then builds the Debian package and checks it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
scratch=$(mktemp -d)
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "install check: $*" >&2; exit 1; }

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/lodrin bin/lodrin-engine share/lodrin/UserMan.html share/lodrin/splash.bmp \
         share/applications/org.lodrin.Lodrin.desktop \
         share/metainfo/org.lodrin.Lodrin.metainfo.xml \
         share/icons/hicolor/48x48/apps/lodrin.png share/icons/hicolor/256x256/apps/lodrin.png; do
    [ -f "$prefix/$f" ] || fail "missing $f"
done
desktop-file-validate "$prefix/share/applications/org.lodrin.Lodrin.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/org.lodrin.Lodrin.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net "$prefix/share/metainfo/org.lodrin.Lodrin.metainfo.xml"

# A user of its own: home, data and settings folders in the scratch folder.
export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/.local/share
export XDG_CONFIG_HOME=$scratch/home/.config XDG_RUNTIME_DIR=$scratch/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
players=$XDG_DATA_HOME/Lodrin

# The installed program finds and reads every file of its own.
QT_QPA_PLATFORM=offscreen "$prefix/bin/lodrin" --check-files >"$scratch/check.txt" ||
    { cat "$scratch/check.txt"; fail "the installed program misses files of its own"; }
grep -qx "Program files: $prefix/share/lodrin" "$scratch/check.txt" ||
    fail "program files not read from the prefix: $(head -1 "$scratch/check.txt")"
grep -qx "Player files: $players" "$scratch/check.txt" || fail "players' folder is not $players"
rm -rf "$players"

# Started as the desktop entry starts it, the game writes the player's name
# into the players' folder, which it makes.
command=$(sed -n 's/^Exec=//p' "$prefix/share/applications/org.lodrin.Lodrin.desktop")
[ "$command" = lodrin ] || fail "unexpected Exec=$command"
PATH=$prefix/bin:$PATH QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" \
    bash -c '
        "$1" & pid=$!
        for _ in $(seq 1 30); do
            sleep 1
            [ -f "$2/LastPlayer.TXT" ] && break
            xdotool type --delay 20 "Ann" 2>/dev/null || true
            xdotool key Return 2>/dev/null || true
        done
        kill $pid 2>/dev/null || true
        wait $pid 2>/dev/null || true
    ' bash "$command" "$players" >"$scratch/game.log" 2>&1 || true
[ -f "$players/LastPlayer.TXT" ] || { cat "$scratch/game.log"; fail "no LastPlayer.TXT in $players"; }
if find "$prefix" -name '*.TXT' -o -name '*.SCR' | grep -q .; then
    fail "player files written into the prefix"
fi

# The Debian package: the programs, their files and dependencies computed
# from their libraries.
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$scratch"/lodrin_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libsodium23 libc6; do
    [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/lodrin ./usr/share/lodrin/UserMan.html ./usr/share/applications/org.lodrin.Lodrin.desktop \
         ./usr/share/metainfo/org.lodrin.Lodrin.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/lodrin.png; do
    grep -q " $f\$" <<<"$contents" || fail "package lacks $f"
done
echo "install check: $(basename "$deb") ok (Depends: $depends)"
