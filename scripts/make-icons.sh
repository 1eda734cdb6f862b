#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
# Renders the application icon's PNG sizes from its SVG into the hicolor
# tree under app/icons/, which the install copies as it stands. Run it after
# changing the SVG and commit the PNGs with it.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
id=org.example.zarvo_launcher
icons="$top/app/icons/hicolor"

"$top/scripts/deps.sh" librsvg2-bin
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$icons/${size}x$size/apps"
    rsvg-convert --width "$size" --height "$size" --output "$icons/${size}x$size/apps/$id.png" \
        "$icons/scalable/apps/$id.svg"
done
