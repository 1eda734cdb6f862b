// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Any entries written to versions.csv and read again come back the same.
// The input is cut into texts at every 0xFF byte, which UTF-8 never uses,
// and the texts, read as UTF-8, fill the entries three by three.
#include "fuzz/check.h"

#include "versions/registry.h"

namespace {

QList<VersionEntry> entriesFrom(const QByteArray &bytes)
{
    const QList<QByteArray> texts = bytes.split('\xff');
    const auto text = [&](qsizetype i) { return i < texts.size() ? QString::fromUtf8(texts[i]) : QString(); };
    QList<VersionEntry> entries;
    for (qsizetype i = 0; i < texts.size(); i += 3)
        entries.append({.displayName = text(i), .versionString = text(i + 1), .exePath = text(i + 2)});
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QList<VersionEntry> entries = entriesFrom(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    FUZZ_CHECK(readVersionEntries(writeVersionEntries(entries)) == entries);
    return 0;
}
