#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
# Builds the launcher and starts it with the arguments given. Unless
# --master or ZARVO_MASTER_HOST names a master server, a local demo master
# with a few game servers runs on 127.0.0.1 for as long as the launcher does.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"

"$top/scripts/deps.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARVO_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" --target zarvo-launcher lobbydir zarvo-master-emu

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: run this from a desktop session (or under xvfb-run)." >&2
    exit 1
fi

master_named="${ZARVO_MASTER_HOST:-}"
for argument in "$@"; do
    case "$argument" in
        --master|--master=*) master_named=yes ;;
    esac
done

if [ -z "$master_named" ]; then
    ready="$build/demo-master.ready"
    rm -f "$ready"
    "$build/bin/zarvo-master-emu" --demo --listen 127.0.0.1:28910 --ready-file "$ready" &
    master=$!
    trap 'kill "$master" 2>/dev/null || true' EXIT INT TERM
    waited=0
    while [ ! -e "$ready" ] && [ "$waited" -lt 50 ] && kill -0 "$master" 2>/dev/null; do
        sleep 0.1
        waited=$((waited + 1))
    done
    [ -e "$ready" ] || echo "The demo master server did not start; the server list will be empty." >&2
    export ZARVO_MASTER_HOST=127.0.0.1
fi

"$build/bin/zarvo-launcher" "$@"
