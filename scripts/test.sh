#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
# Builds the launcher and runs every test. With --sanitize, the build and the
# tests run under AddressSanitizer and UndefinedBehaviorSanitizer, and any
# report fails the run.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)

build="$top/build-tests"
sanitize=OFF
if [ "${1:-}" = "--sanitize" ]; then
    build="$top/build-sanitize"
    sanitize=ON
    export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
fi

"$top/scripts/deps.sh" --tests
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARVO_SANITIZE=$sanitize -DZARVO_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
