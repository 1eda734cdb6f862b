// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The text of one fixed-width field of a server record.
#pragma once

#include <QString>

#include <cstddef>

// The bytes before the first NUL (all of them when there is none), read as
// UTF-8, or as Windows-1252 where they are not valid UTF-8 (common/textdecoding.h),
// with each control character shown as a visible one (common/visibletext.h).
QString fieldText(const char *bytes, std::size_t width);

template <std::size_t Width>
QString fieldText(const char (&field)[Width])
{
    return fieldText(field, Width);
}
