#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the installation made from a build folder (default build/release):
# installs into a scratch prefix, validates the desktop entry and the
# AppStream data, starts the installed game as from the desktop's menu
# (under a virtual X display) with a scratch home and checks that it finds
# its own files in the prefix and writes the player's files into the user's
# data folder only. Then builds the Debian package as Debian builds one
# (build type None with dpkg-buildflags' hardening flags, in build/debian),
# checks its contents, runs the packaged game from an unpacked copy, and
# runs lintian on it: no error and no warning, each tag that remains
# explained by an override in packaging/debian/lintian-overrides.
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

for f in games/lodrin games/lodrin-engine share/games/lodrin/UserMan.html \
         share/games/lodrin/splash.bmp share/games/lodrin/expert.net share/games/lodrin/race.net share/games/lodrin/bearoff.db share/man/man6/lodrin.6.gz share/man/man6/lodrin-engine.6.gz \
         share/doc/lodrin/copyright share/doc/lodrin/changelog.Debian.gz \
         share/applications/org.lodrin.Lodrin.desktop \
         share/metainfo/org.lodrin.Lodrin.metainfo.xml \
         share/icons/hicolor/48x48/apps/lodrin.png share/icons/hicolor/256x256/apps/lodrin.png; do
    [ -f "$prefix/$f" ] || fail "missing $f"
done
# The installed engine finds the Expert's weights in its share folder.
"$prefix/games/lodrin-engine" best --side computer --level expert 4HPwATDgc/ABMA 31 >/dev/null ||
    fail "the installed engine cannot play at the Expert level"
desktop-file-validate "$prefix/share/applications/org.lodrin.Lodrin.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/org.lodrin.Lodrin.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net "$prefix/share/metainfo/org.lodrin.Lodrin.metainfo.xml"

# A user of its own: home, data and settings folders in the scratch folder.
export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/.local/share
export XDG_CONFIG_HOME=$scratch/home/.config XDG_RUNTIME_DIR=$scratch/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
players=$XDG_DATA_HOME/Lodrin

# The installed program finds and reads every file of its own.
QT_QPA_PLATFORM=offscreen "$prefix/games/lodrin" --check-files >"$scratch/check.txt" ||
    { cat "$scratch/check.txt"; fail "the installed program misses files of its own"; }
grep -qx "Program files: $prefix/share/games/lodrin" "$scratch/check.txt" ||
    fail "program files not read from the prefix: $(head -1 "$scratch/check.txt")"
grep -qx "Player files: $players" "$scratch/check.txt" || fail "players' folder is not $players"
# The installed program folder holds the files --check-files lists, and no
# other: a file the build installs is one the program's table knows.
listed=$(sed -n 's/^ok  *//p' "$scratch/check.txt" | sort)
installed=$(cd "$prefix/share/games/lodrin" && find . -type f -printf '%P\n' | sort)
[ "$listed" = "$installed" ] ||
    fail "installed files and --check-files differ: $(diff <(echo "$listed") <(echo "$installed") | sed -n 's/^[<>]/&/p' | tr '\n' ' ')"
rm -rf "$players"

# Started as the desktop entry starts it, the game writes the player's name
# into the players' folder, which it makes.
command=$(sed -n 's/^Exec=//p' "$prefix/share/applications/org.lodrin.Lodrin.desktop")
[ "$command" = "$prefix/games/lodrin" ] || fail "unexpected Exec=$command"
# LODRIN_XVFB_FROM: the first display number to try (a shared machine's
# share of them); xvfb-run takes the first free one from there.
QT_QPA_PLATFORM=xcb xvfb-run -a -n "${LODRIN_XVFB_FROM:-99}" -s "-screen 0 1600x1000x24" \
    bash -c '
        "$1" & pid=$!
        # On a slow machine the first keys may come before the name box:
        # each try empties the box before it types the name again.
        for _ in $(seq 1 60); do
            sleep 1
            [ -f "$2/LastPlayer.TXT" ] && break
            xdotool key ctrl+a BackSpace 2>/dev/null || true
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

# The Debian package, built as Debian builds: its own compiler flags with
# the hardening ones, no build type of CMake's, no tests.
# The splash screen shows the build date: as Debian's tools do, it is
# taken from the changelog (SOURCE_DATE_EPOCH), so the build is the same
# every time, and the flags' reminder of that (-Wdate-time) stays a warning.
debian=$root/build/debian
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$root/packaging/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH
cmake -S "$root" -B "$debian" -G Ninja -DCMAKE_BUILD_TYPE=None -DLODRIN_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$CXXFLAGS $CPPFLAGS -Wno-error=date-time" \
    -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >"$scratch/debian-build.log" 2>&1 &&
    cmake --build "$debian" -j "${JOBS:-$(nproc)}" >>"$scratch/debian-build.log" 2>&1 ||
    { cat "$scratch/debian-build.log"; fail "the build with Debian's flags failed"; }
(cd "$scratch" && cpack -G DEB --config "$debian/CPackConfig.cmake" >/dev/null)
deb=$(ls "$scratch"/lodrin_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libsodium23 libc6; do
    [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
# The sound library is loaded at run time, so the package names it itself.
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ "$recommends" == *libopenal1* ]] || fail "Recommends lacks libopenal1: $recommends"
contents=$(dpkg-deb -c "$deb")
for f in ./usr/games/lodrin ./usr/games/lodrin-engine ./usr/share/games/lodrin/UserMan.html ./usr/share/games/lodrin/expert.net ./usr/share/games/lodrin/race.net ./usr/share/games/lodrin/bearoff.db \
         ./usr/share/applications/org.lodrin.Lodrin.desktop \
         ./usr/share/metainfo/org.lodrin.Lodrin.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/lodrin.png \
         ./usr/share/man/man6/lodrin.6.gz ./usr/share/man/man6/lodrin-engine.6.gz \
         ./usr/share/doc/lodrin/copyright ./usr/share/doc/lodrin/changelog.Debian.gz; do
    grep -q " $f\$" <<<"$contents" || fail "package lacks $f"
done
version=$(dpkg-deb -f "$deb" Version)
changelog=$(sed -n '1s/^lodrin (\([^)]*\)).*/\1/p' "$root/packaging/debian/changelog")
[ "$changelog" = "$version" ] || fail "the changelog's last entry is $changelog, the package $version"

# Unpacked, the packaged game finds its files from /usr/games as installed,
# its programs are stripped and its desktop entry starts /usr/games/lodrin.
unpacked=$scratch/unpacked
dpkg-deb -x "$deb" "$unpacked"
for program in lodrin lodrin-engine; do
    file -L "$unpacked/usr/games/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
grep -qx 'Exec=/usr/games/lodrin' "$unpacked/usr/share/applications/org.lodrin.Lodrin.desktop" ||
    fail "the packaged desktop entry does not start /usr/games/lodrin"
QT_QPA_PLATFORM=offscreen "$unpacked/usr/games/lodrin" --check-files >"$scratch/check.txt" ||
    { cat "$scratch/check.txt"; fail "the packaged program misses files of its own"; }
grep -qx "Program files: $unpacked/usr/share/games/lodrin" "$scratch/check.txt" ||
    fail "packaged program files not read from share/games: $(head -1 "$scratch/check.txt")"
# The package's description is the one the build gives: paragraphs of
# whole sentences, each line a sentence's part, no line over 80 columns.
description=$(dpkg-deb -f "$deb" Description)
grep -q 'Expert' <<<"$description" || fail "the package description does not name the Expert level"
awk 'length > 80 { bad = 1 } END { exit bad }' <<<"$description" ||
    fail "the package description has a line over 80 columns"

# Debian's own checker: errors and warnings fail; the overrides it used
# are listed with what they explain.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$scratch/lintian.txt" 2>&1 ||
    { cat "$scratch/lintian.txt"; fail "lintian finds errors or warnings"; }
lintian --fail-on none --show-overrides --tag-display-limit 0 "$deb" 2>/dev/null | sed 's/^/  lintian: /'

echo "install check: $(basename "$deb") ok (Depends: $depends)"
