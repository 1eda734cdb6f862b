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
# With --counted-link the namespace also holds a way out, a default route over
# a virtual link whose sent packets are counted; the tests run with the built
# library on LD_LIBRARY_PATH, as where it is installed, and any packet sent
# over that link fails the run.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)

build="$top/build-tests"
sanitize=OFF
counted_link=""
if [ "${1:-}" = "--counted-link" ]; then
    counted_link=yes
elif [ "${1:-}" = "--sanitize" ]; then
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
if [ -n "$counted_link" ]; then
    export LD_LIBRARY_PATH="$build/bin${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
fi
# Run in the new namespace: loopback up and, for --counted-link, the link
# out0 (to out1, where nothing answers) with the default route over it; IPv6
# beyond ::1 has no route at all. Then the tests, then out0's count.
# shellcheck disable=SC2016
in_namespace='set -eu
ip link set lo up
if [ -n "$counted_link" ]; then
    ip link add out0 type veth peer name out1
    for link in out0 out1; do
        echo 1 > "/proc/sys/net/ipv6/conf/$link/disable_ipv6"
        ip link set "$link" up
    done
    ip address add 192.0.2.1/24 dev out0
    ip route add default via 192.0.2.254 dev out0
fi
status=0
"$@" || status=$?
if [ -n "$counted_link" ]; then
    sent=$(awk -F "[: ]+" "\$2 == \"out0\" { print \$11 }" /proc/net/dev)
    echo "Packets sent beyond loopback, over the counted link: $sent."
    [ "$sent" -eq 0 ] || status=1
fi
exit "$status"'
export counted_link
if [ "$(id -u)" -eq 0 ] && unshare --net true 2>/dev/null; then
    echo "The tests run in a network namespace of their own, with loopback alone${counted_link:+ and a counted link}."
    exec unshare --net sh -c "$in_namespace" sh "$@"
elif unshare --map-root-user --net true 2>/dev/null; then
    # Root of a user namespace sets up the links; a namespace within it
    # gives the tests back the caller's own user and group.
    echo "The tests run in a user and network namespace of their own, with loopback alone${counted_link:+ and a counted link}."
    exec unshare --map-root-user --net sh -c "$in_namespace" sh \
        unshare --map-user="$(id -u)" --map-group="$(id -g)" "$@"
fi
if [ -n "$counted_link" ]; then
    echo "--counted-link needs a network namespace, and none can be made here." >&2
    exit 1
fi
echo "No network namespace can be made here: the tests run on this machine's network, and address loopback alone."
exec "$@"
