#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the accessibility event tests in the real window: a virtual X server
# of its own (the first free display the server finds, or from
# LODRIN_XVFB_FROM on a machine whose displays are shared out), a session
# bus of its own and the AT-SPI bus on it, so that Qt's bridge is active and
# the window sends its events as it would to a screen reader.
# Exit status 77 (skipped) when a piece is missing.
#
# usage: accessible_events.sh LODRIN_QT_TESTS
set -euo pipefail
tests=$1
launcher=
for f in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$f" ] && launcher=$f && break
done
for tool in Xvfb dbus-run-session dbus-send; do
    if ! command -v "$tool" >/dev/null; then
        echo "accessibility events skipped: $tool is not installed"
        exit 77
    fi
done
if [ -z "$launcher" ]; then
    echo "accessibility events skipped: at-spi-bus-launcher is not installed (package at-spi2-core)"
    exit 77
fi

scratch=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# The server says which display it took once it listens.
display=
if [ -n "${LODRIN_XVFB_FROM:-}" ]; then
    for n in $(seq "$LODRIN_XVFB_FROM" $((LODRIN_XVFB_FROM + 8))); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp \
            3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
        server=$!
        for _ in $(seq 100); do
            [ -s "$scratch/display" ] && break
            kill -0 "$server" 2>/dev/null || break
            sleep 0.05
        done
        [ -s "$scratch/display" ] && break
        server=
    done
else
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp \
        3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
    server=$!
    for _ in $(seq 100); do
        [ -s "$scratch/display" ] && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.05
    done
fi
[ -s "$scratch/display" ] || { cat "$scratch/xvfb.log"; echo "no X server"; exit 1; }
display=:$(head -1 "$scratch/display")

mkdir -m 700 "$scratch/runtime"
export DISPLAY=$display XDG_RUNTIME_DIR=$scratch/runtime HOME=$scratch
# The tests stand for a screen reader: Qt's bridge is on whether or not one
# is running.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb ALSOFT_DRIVERS=null
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
dbus-run-session -- bash -c '
    # The AT-SPI bus starts when it is first asked for its address.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null
    exec "$1" --gtest_brief=1 --gtest_filter="AccessibleEvents.*"
' bash "$tests"
