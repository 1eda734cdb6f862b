#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
# Builds the launcher and runs every test. With --sanitize, the build and the
# tests run under AddressSanitizer and UndefinedBehaviorSanitizer, and any
# report fails the run.
# The tests run in a network namespace of their own that holds only loopback,
# where this machine allows one (as root, or through an unprivileged user
# namespace): whatever a test sends cannot leave the machine. Where it allows
# none, the tests run on the machine's network, and still address loopback only.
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

set -- ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
# shellcheck disable=SC2016
loopback_up='ip link set lo up && exec "$@"'
if [ "$(id -u)" -eq 0 ] && unshare --net true 2>/dev/null; then
    echo "The tests run in a network namespace of their own, with loopback alone."
    exec unshare --net sh -c "$loopback_up" sh "$@"
elif unshare --map-root-user --net true 2>/dev/null; then
    # Root of a user namespace brings loopback up; a namespace within it
    # gives the tests back the caller's own user and group.
    echo "The tests run in a user and network namespace of their own, with loopback alone."
    exec unshare --map-root-user --net sh -c "$loopback_up" sh \
        unshare --map-user="$(id -u)" --map-group="$(id -g)" "$@"
fi
echo "No network namespace can be made here: the tests run on this machine's network, and address loopback alone."
exec "$@"
