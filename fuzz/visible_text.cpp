// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Any text as a server's texts: made visible, it holds no control character
// and no character that steers direction, has no width or breaks a line
// (visibleLines keeps line feeds and tabs alone), and a made-visible text
// stays as it is when made visible again. A row's tool tip of those texts
// has its lines in the number its players ask for. The input, read as
// UTF-8, is split at each byte 0xFF (never part of UTF-8): the server's
// name, its address, its game type, then one player's name each.
#include "fuzz/check.h"

#include "browser/serverstatus.h"
#include "common/visibletext.h"

#include <QByteArray>
#include <QList>

#include <algorithm>

namespace {

bool isHidden(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x061C || (c >= 0x200B && c <= 0x200F)
           || (c >= 0x2028 && c <= 0x202E) || c == 0x2060 || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

bool shownOnly(const QString &text, const QString &kept = {})
{
    return std::none_of(text.begin(), text.end(), [&](QChar c) { return isHidden(c.unicode()) && !kept.contains(c); });
}

void checkVisible(const QString &text)
{
    const QString shown = visibleText(text);
    FUZZ_CHECK(shownOnly(shown));
    FUZZ_CHECK(visibleText(shown) == shown);
    FUZZ_CHECK(shownOnly(visibleLines(text), QStringLiteral("\n\t")));
    FUZZ_CHECK(shownOnly(shownInMessage(text)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\xFF');
    QStringList texts;
    for (const QByteArray &part : parts)
        texts << QString::fromUtf8(part);
    for (const QString &text : texts)
        checkVisible(text);

    ServerStatusDetails status{.name = texts.value(0), .address = texts.value(1), .players = {},
                               .playerCount = int(std::max<qsizetype>(0, texts.size() - 3))};
    for (qsizetype i = 3; i < texts.size(); ++i)
        status.players << PlayerScore{.name = texts[i], .score = int(i)};
    const ServerDetails details{.players = status.playerCount, .maxPlayers = 16, .map = QString(),
                                .gameType = visibleText(texts.value(2)), .roundTripMs = 7};
    const QString tip = serverStatusText(details, status);
    FUZZ_CHECK(shownOnly(tip, QStringLiteral("\n")));
    const int shownPlayers = std::min(status.playerCount, ShownStatusPlayers);
    const int moreLine = status.playerCount > ShownStatusPlayers ? 1 : 0;
    const int detailLines = int(serverDetailsText(details).count(u'\n')) + 1;
    FUZZ_CHECK(tip.count(u'\n') + 1 == 1 + detailLines + shownPlayers + moreLine);
    return 0;
}
