#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
# Installs the Debian packages that building, running and testing need,
# through sudo when not root. Packages already installed are left alone.
# --tests adds what the tests need beyond the build (a real X server and
# window manager for the window manager's close, ip for their network
# namespace), --checks what CI's
# metadata checks need, --package what scripts/package.sh needs; any other
# argument names a package.
set -eu

extra=""
for argument in "$@"; do
    case "$argument" in
        --tests) extra="$extra xvfb openbox libxcb1-dev pkg-config iproute2 qt6-translations-l10n" ;;
        --checks) extra="$extra reuse desktop-file-utils appstream man-db" ;;
        --package) extra="$extra build-essential debhelper dpkg-dev lintian pkgconf python3 xauth" ;;
        *) extra="$extra $argument" ;;
    esac
done
packages="cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-l10n-tools fonts-liberation2 $extra"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    as_root=""
else
    as_root="sudo"
fi
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
