#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
# Checks what a distribution ships: the licence notes of every file (reuse
# lint), then a release build installed as a packager does it, into a staging
# root with the prefix /usr; the staged tree must hold every installed file
# and no package documents, its pkg-config file must name the system's
# folders as such (so that pkg-config prints -llobbydir alone) and, installed
# under a prefix of its own and moved, still lead into the moved tree with
# pkgconf's --define-prefix, and the desktop entry, the metainfo and the manual page must
# validate.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-install"
stage="$build/stage"

"$top/scripts/deps.sh" --checks pkgconf
(cd "$top" && reuse lint)

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_TESTING=OFF -DZARVO_BUILD_BENCHMARKS=OFF -DZARVO_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build"
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" >/dev/null

id=org.example.zarvo_launcher
libdir=usr/lib/$(g++ -print-multiarch)
missing=0
for file in usr/bin/zarvo-launcher \
    "$libdir/liblobbydir.so.1" "$libdir/liblobbydir.so" "$libdir/pkgconfig/lobbydir.pc" \
    usr/include/lobbydir/lobbydir.h \
    "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" \
    usr/share/man/man6/zarvo-launcher.6.gz; do
    if [ ! -e "$stage/$file" ]; then
        echo "not installed: /$file" >&2
        missing=1
    fi
done
for size in 16 22 24 32 48 64 128 256; do
    icon="usr/share/icons/hicolor/${size}x$size/apps/$id.png"
    [ -e "$stage/$icon" ] || { echo "not installed: /$icon" >&2; missing=1; }
done
[ "$missing" -eq 0 ]
# The copyright and changelogs under share/doc come with the Debian packages.
if [ -e "$stage/usr/share/doc" ]; then
    echo "a plain install made /usr/share/doc" >&2
    exit 1
fi

# Under /usr the header and the library lie in the compiler's own folders.
flags=$(PKG_CONFIG_PATH="$stage/$libdir/pkgconfig" pkg-config --cflags --libs lobbydir | sed 's/ *$//')
if [ "$flags" != "-llobbydir" ]; then
    echo "lobbydir.pc under /usr gives more than -llobbydir: $flags" >&2
    exit 1
fi
# Installed under a prefix of its own and moved away from it, the library's
# development files still find themselves. pkgconf takes the prefix to be
# two folders above the file, so this layout keeps it in lib/pkgconfig.
moved="$build/moved"
cmake -S "$top" -B "$build/own-prefix" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/opt/zarvo \
    -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_TESTING=OFF -DZARVO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build/own-prefix" --target lobbydir >/dev/null
rm -rf "$moved"
for component in library development; do
    DESTDIR="$moved" cmake --install "$build/own-prefix" --component $component >/dev/null
done
moved_pc="$moved/opt/zarvo/lib/pkgconfig"
moved_include=$(PKG_CONFIG_PATH="$moved_pc" pkg-config --define-prefix --variable=includedir lobbydir)
moved_lib=$(PKG_CONFIG_PATH="$moved_pc" pkg-config --define-prefix --variable=libdir lobbydir)
if [ ! -e "$moved_include/lobbydir/lobbydir.h" ] || [ ! -e "$moved_lib/liblobbydir.so" ]; then
    echo "lobbydir.pc with --define-prefix does not point into the moved tree: $moved_include, $moved_lib" >&2
    exit 1
fi

desktop-file-validate "$stage/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$id.metainfo.xml"
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 \
    man --warnings -E UTF-8 -l "$stage/usr/share/man/man6/zarvo-launcher.6.gz" 2>&1 >/dev/null)
if [ -n "$man_warnings" ]; then
    echo "$man_warnings" >&2
    exit 1
fi
echo "Install tree complete and relocatable; reuse lint, the desktop entry, the metainfo and the manual page pass."
