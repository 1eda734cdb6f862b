#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
# Builds the Debian source package and the packages zarvo-launcher,
# liblobbydir1 and liblobbydir-dev (with their -dbgsym packages) as a Debian
# builder does: dpkg-buildpackage in a fresh copy of the tracked files, as
# they stand in the work tree, beside an upstream tarball made of them. Then
# lintian checks the .changes and fails on any error or warning.
#   --reproducible  builds a second time in another folder, with another
#                   umask and time zone, and compares every package byte for
#                   byte
#   --autopkgtest   runs debian/tests against the built packages, unpacked
#                   over /usr in a mount namespace of its own (through sudo
#                   when not root), so the system itself stays as it is
# The packages end up in build-package/.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build-package"

reproducible=false
autopkgtest=false
for argument in "$@"; do
    case "$argument" in
        --reproducible) reproducible=true ;;
        --autopkgtest) autopkgtest=true ;;
        *) echo "usage: $0 [--reproducible] [--autopkgtest]" >&2; exit 2 ;;
    esac
done

"$top/scripts/deps.sh" --package --tests

cd "$top"
upstream=$(dpkg-parsechangelog -SVersion | sed 's/-[^-]*$//')
project=$(sed -n 's/^project([A-Za-z]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [ "$upstream" != "$project" ]; then
    echo "debian/changelog is for $upstream, the project is $project: add an entry" >&2
    exit 1
fi
# The tracked files as they stand, committed or not; untracked files stay out.
tree=$(git stash create)
tree=${tree:-HEAD}

rm -rf "$out"
mkdir -p "$out"
orig="$out/zarvo-launcher_$upstream.orig.tar.gz"
git archive --format=tar --prefix="zarvo-launcher-$upstream/" "$tree" ':(exclude)debian' | gzip -9n > "$orig"

# Builds the source and binary packages in folder $1.
build_in() {
    mkdir -p "$1"
    [ -e "$1/$(basename "$orig")" ] || cp "$orig" "$1/"
    tar -xzf "$orig" -C "$1"
    git archive --format=tar "$tree" debian | tar -x -C "$1/zarvo-launcher-$upstream"
    (cd "$1/zarvo-launcher-$upstream" && dpkg-buildpackage -us -uc)
}

build_in "$out"
lintian --fail-on error,warning --display-info "$out"/*.changes

if $reproducible; then
    again="$out/again/in-another-folder"
    (umask 0002 && TZ=Pacific/Kiritimati build_in "$again")
    for package in "$out"/*.deb; do
        cmp "$package" "$again/$(basename "$package")"
    done
    echo "Reproducible: every package of the second build is byte for byte the same."
fi

if $autopkgtest; then
    installed="$out/installed"
    for package in "$out"/*.deb; do
        dpkg-deb --extract "$package" "$installed"
    done
    # Each test of the control file, with whether it may write to standard error.
    built="$out/zarvo-launcher-$upstream"
    awk 'BEGIN { RS = "" }
         { tests = ""; stderr = "-"
           lines = split($0, line, "\n")
           for (i = 1; i <= lines; i++) {
               if (sub(/^Tests: */, "", line[i])) tests = line[i]
               if (line[i] ~ /^Restrictions:.*allow-stderr/) stderr = "allow-stderr"
           }
           gsub(/,/, " ", tests)
           names = split(tests, name, " ")
           for (i = 1; i <= names; i++) print name[i], stderr }' \
        "$built/debian/tests/control" > "$out/autopkgtests"
    # Run from the built source tree, as autopkgtest runs them: a failure is
    # a non-zero status or, without allow-stderr, any output on standard error.
    if [ "$(id -u)" -eq 0 ]; then as_root=""; else as_root="sudo"; fi
    $as_root unshare --mount sh -eu -c '
        mount -t overlay overlay -o "lowerdir=$1/usr:/usr" /usr
        cd "$2"
        while read -r test stderr; do
            work=$(mktemp -d)
            status=0
            AUTOPKGTEST_TMP="$work" "debian/tests/$test" 2>"$work.stderr" || status=$?
            cat "$work.stderr" >&2
            if [ "$status" -ne 0 ] || { [ -s "$work.stderr" ] && [ "$stderr" != allow-stderr ]; }; then
                echo "autopkgtest $test: FAIL" >&2
                exit 1
            fi
            rm -rf "$work" "$work.stderr"
            echo "autopkgtest $test: PASS"
        done < "$3"
    ' sh "$installed" "$built" "$out/autopkgtests"
fi
echo "Packages in $out:"
ls "$out"/*.deb
