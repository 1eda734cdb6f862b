#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
# A timed fuzzing campaign. Builds the harnesses of fuzz/ with clang as
# libFuzzer programs under AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/, then runs every harness (or the ones named) side by side
# for the given number of seconds each. An input that runs over 10 s counts
# as a hang. New inputs collect in build-fuzz/corpus/<harness>/ (the seeds in
# fuzz/corpus/ are read, never changed), findings in
# build-fuzz/findings/<harness>/, each run's output in build-fuzz/logs/.
# Prints each harness's executions and findings, and exits with 1 when a
# harness found a fault: copy the finding into fuzz/corpus/<harness>/ with
# the fix, so that it stays a test.
# Usage: scripts/fuzz.sh [seconds per harness, default 300] [harness...]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"
seconds=${1:-300}
[ $# -gt 0 ] && shift
harnesses=${*:-$(ls "$top/fuzz/corpus")}

targets=
for harness in $harnesses; do
    targets="$targets fuzz_$harness"
done
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZARVO_FUZZ=ON -DZARVO_BUILD_BENCHMARKS=OFF >/dev/null
# shellcheck disable=SC2086 # one word per target
cmake --build "$build" --target $targets

mkdir -p "$build/logs"
pids=
for harness in $harnesses; do
    mkdir -p "$build/corpus/$harness" "$build/findings/$harness"
    "$build/bin/fuzz_$harness" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$harness/" \
        "$build/corpus/$harness" "$top/fuzz/corpus/$harness" >"$build/logs/$harness.log" 2>&1 &
    pids="$pids $!"
done
failed=0
for pid in $pids; do
    wait "$pid" || failed=1
done

final_stat() {
    sed -n "s/^stat::$1: *//p" "$build/logs/$2.log" | tail -n 1
}
printf '%-16s %14s %10s %9s\n' harness executions 'new inputs' findings
for harness in $harnesses; do
    findings=$(find "$build/findings/$harness" -type f | wc -l)
    printf '%-16s %14s %10s %9s\n' "$harness" "$(final_stat number_of_executed_units "$harness")" \
        "$(final_stat new_units_added "$harness")" "$findings"
done
exit $failed
