#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets of the decoders (clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer) into build/fuzz and runs each one for the
# given number of seconds (default 3), starting from its seeds in
# tests/fuzz/corpus. New inputs the fuzzer finds go to build/fuzz/corpus; an
# input that breaks a check is kept as build/fuzz/crash-* and fails the run.
#
#   scripts/fuzz.sh            a few seconds each, as the test command runs it
#   scripts/fuzz.sh 600        ten minutes each
#   scripts/fuzz.sh 60 scores  one target
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-3}
shift || true
"$root/scripts/setup.sh"

build="$root/build/fuzz"
cmake -S "$root" -B "$build" -G Ninja -DLODRIN_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14 \
      -DCMAKE_BUILD_TYPE= >/dev/null
cmake --build "$build" -j "${LODRIN_JOBS:-$(nproc)}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(position_id gnubg_id suspended_game defaults colours scores toolbar_layout engine_batch game_record typed_move net_file kept_turn kept_analysis)
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$build/logs"
for t in "${targets[@]}"; do
    mkdir -p "$build/corpus/$t"
    echo "== fuzz_$t for ${seconds}s"
    log="$build/logs/$t.log"
    if ! (cd "$build" && "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 \
            "$build/corpus/$t" "$root/tests/fuzz/corpus/$t" >"$log" 2>&1); then
        tail -n 40 "$log"
        echo "fuzz_$t failed; the input is kept in $build" >&2
        exit 1
    fi
    tail -n 1 "$log"
done
