#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real-window tests under a Wayland compositor: Weston's headless
# backend on a socket and runtime folder of its own, and Qt's Wayland
# platform. The headless compositor has no seat, and Qt 6.4's text-input-v1
# support then crashes in a line edit, so the test asks for text-input-v2.
# The clipboard needs a seat and is left to the X and offscreen runs.
# Exit status 77 (skipped) when weston or Qt's Wayland platform is missing.
#
# usage: real_window_check.sh LODRIN_QT_TESTS
set -euo pipefail
tests=$1

if ! command -v weston >/dev/null; then
    echo "Wayland check skipped: weston is not installed (package weston)"
    exit 77
fi
plugin=
for dir in /usr/lib/*/qt6/plugins/platforms /usr/lib/qt6/plugins/platforms; do
    [ -e "$dir/libqwayland-generic.so" ] && plugin=$dir/libqwayland-generic.so
done
if [ -z "$plugin" ]; then
    echo "Wayland check skipped: Qt's Wayland platform is not installed (package qt6-wayland)"
    exit 77
fi

scratch=$(mktemp -d)
compositor=
cleanup() {
    [ -n "$compositor" ] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -m 700 "$scratch/runtime"
socket=lodrin-$$
XDG_RUNTIME_DIR=$scratch/runtime weston --no-config --backend=headless-backend.so \
    --socket="$socket" --idle-time=0 >"$scratch/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 100); do
    [ -S "$scratch/runtime/$socket" ] && break
    kill -0 "$compositor" 2>/dev/null || { cat "$scratch/weston.log"; echo "weston did not start"; exit 1; }
    sleep 0.05
done
[ -S "$scratch/runtime/$socket" ] || { cat "$scratch/weston.log"; echo "weston has no socket"; exit 1; }

# Under the sanitizers, Qt's Wayland platform leaves allocations of
# libwayland-client and of a plugin it has unloaded at the end; the same
# tests look for leaks of the game's own in the offscreen run.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
env XDG_RUNTIME_DIR="$scratch/runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    QT_WAYLAND_TEXT_INPUT_PROTOCOL=zwp_text_input_v2 ALSOFT_DRIVERS=null \
    "$tests" --gtest_brief=1 \
    --gtest_filter='Directions/WholeGameTest.*:ClosingTest.*:MainViewTest.*:CanvasOverlay.*'
