#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs every test twice: the Release build that
# packages are made from, and a build under AddressSanitizer and
# UndefinedBehaviorSanitizer. Each build keeps its own folder, so neither
# rebuilds the other.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/check_includes.sh"
"$root/scripts/check_format.sh"
"$root/scripts/check_spdx.sh"
# LODRIN_JOBS caps the parallel jobs on a shared machine.
jobs=${LODRIN_JOBS:-$(nproc)}

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run() {
    local dir=$1; shift
    cmake -S "$root" -B "$root/build/$dir" -G Ninja "$@" >/dev/null
    cmake --build "$root/build/$dir" -j "$jobs"
    (cd "$root/build/$dir" && ctest --output-on-failure -j "$jobs" --timeout 600)
    as_unprivileged_user "$dir"
}

# Permissions do not hold the superuser back, so as root the tests of
# read-only files and folders skip: run the file tests again as nobody, from
# a scratch folder of that user's.
as_unprivileged_user() {
    [ "$(id -u)" -eq 0 ] || return 0
    local scratch
    scratch=$(mktemp -d)
    cp "$root/build/$1/tests/lodrin_store_tests" "$root/build/$1/tests/lodrin_flow_tests" \
        "$root/tests/lsan.supp" "$scratch/"
    chown -R nobody "$scratch"
    echo "== file tests as nobody ($1) =="
    # The store's own tests, and the flow's tests of the players' files
    # (the messages about files that cannot be read or written).
    # They start in the scratch folder too: the clone may sit in a folder
    # nobody cannot enter.
    for tests in lodrin_store_tests lodrin_flow_tests; do
        (cd "$scratch" && runuser -u nobody -- env TMPDIR="$scratch" \
            LSAN_OPTIONS="suppressions=$scratch/lsan.supp:print_suppressions=0" \
            "$scratch/$tests" --gtest_brief=1)
    done
    rm -rf "$scratch"
}

# Warnings stop the project's own builds; a plain build of the game does
# not stop at them (LODRIN_WERROR is off by default).
# The normal build is the Release configuration a packager builds, with
# warnings as errors; the install check builds once more as Debian does.
echo "== normal build (Release) =="
run release -DCMAKE_BUILD_TYPE=Release -DLODRIN_WERROR=ON
echo "== installation and package (from the Release build) =="
"$root/scripts/install_check.sh" "$root/build/release"
echo "== sanitizer build =="
run sanitize -DCMAKE_BUILD_TYPE=Debug -DLODRIN_SANITIZE=ON
echo "== fuzz targets =="
"$root/scripts/fuzz.sh" 3
