// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// What a save writes, the next start reads back whole: any entries the save
// accepts are written within the size limit that the load takes and read
// back the same, and the save refuses only entries that would be larger.
// The input gives entries twice: cut into texts at every 0xFF byte, which
// UTF-8 never uses, the texts read as UTF-8 filling the entries three by
// three; and read as a registry file, when the load would take one that size.
#include "fuzz/check.h"

#include "versions/registry.h"
#include "versions/registryfile.h"

#include <variant>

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

void checkSave(const QList<VersionEntry> &entries)
{
    const std::variant<QByteArray, QString> saved = registryFileBytes(entries);
    if (const QByteArray *bytes = std::get_if<QByteArray>(&saved)) {
        FUZZ_CHECK(bytes->size() <= RegistryFileSizeLimit);
        FUZZ_CHECK(readVersionEntries(*bytes) == entries);
    } else {
        FUZZ_CHECK(writeVersionEntries(entries).size() > RegistryFileSizeLimit);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    checkSave(entriesFrom(input));
    if (input.size() <= RegistryFileSizeLimit)
        checkSave(readVersionEntries(input));
    return 0;
}
