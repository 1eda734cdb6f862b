#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
# Builds the Debian packages zarvo-launcher, liblobbydir1 and liblobbydir-dev
# from a release build with Debian's compiler flags, into build-package/, and
# runs lintian on them.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-package"

"$top/scripts/deps.sh" --package
# Debian's compiler flags with every hardening feature; games install into /usr/games.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
    -DBUILD_TESTING=OFF -DZARVO_BUILD_BENCHMARKS=OFF -DZARVO_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB)
lintian --fail-on error,warning "$build"/*.deb
