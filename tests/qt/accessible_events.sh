#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the accessibility event tests in the real window: a virtual X display
# (xvfb-run, from display LODRIN_XVFB_FROM, 99 unless told), a session bus of
# its own and the AT-SPI bus on it, so that Qt's bridge is active and the
# window sends its events as it would to a screen reader.
# Exit status 77 (skipped) when a piece is missing.
#
# usage: accessible_events.sh LODRIN_QT_TESTS
set -euo pipefail
tests=$1
launcher=
for f in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$f" ] && launcher=$f && break
done
for tool in xvfb-run dbus-run-session dbus-send; do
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
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR=$scratch/runtime HOME=$scratch
# The tests stand for a screen reader: Qt's bridge is on whether or not one
# is running.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb ALSOFT_DRIVERS=null
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
xvfb-run -a -n "${LODRIN_XVFB_FROM:-99}" -s "-screen 0 1600x1000x24" \
    dbus-run-session -- bash -c '
        # The AT-SPI bus starts when it is first asked for its address.
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null
        exec "$1" --gtest_brief=1 --gtest_filter="AccessibleEvents.*"
    ' bash "$tests"
