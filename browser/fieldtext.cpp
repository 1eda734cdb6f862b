// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/fieldtext.h"

#include "common/textdecoding.h"
#include "common/visibletext.h"

#include <cstring>

// The search for the NUL is bounded by width, so a field filled to its last byte is taken whole
// and nothing beyond it is read.
QString fieldText(const char *bytes, std::size_t width)
{
    const void *nul = std::memchr(bytes, '\0', width);
    const auto length = nul ? static_cast<const char *>(nul) - bytes : static_cast<qsizetype>(width);
    return visibleText(decodeUtf8OrWindows1252(QByteArrayView(bytes, length)));
}
