// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "versions/registry.h"

#include "common/textdecoding.h"

#include <algorithm>

namespace {

constexpr char16_t Quote = u'"';

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }
bool endsField(QChar c) { return c == u',' || isLineEnd(c); }

// Hands out the fields of the file one after another. Commas and line ends
// (CR LF, or a lone LF or CR) end a field alike.
class FieldReader
{
public:
    explicit FieldReader(const QString &text) : text(text) {}

    // Anything left, even a stray empty line, is read as one more record;
    // fields that the end of the file cuts off are empty.
    bool hasRecord() const { return pos < text.size(); }

    QString nextField()
    {
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
        QString field;
        if (pos < text.size() && text[pos] == Quote) {
            field = readQuoted();
            field += readAfterClosingQuote();
        } else {
            field = readUnquoted();
        }
        skipFieldEnd();
        return field;
    }

private:
    // From the opening quote to the closing one; a doubled quote stands for one.
    QString readQuoted()
    {
        ++pos;
        QString field;
        while (pos < text.size()) {
            const QChar c = text[pos++];
            if (c != Quote) {
                field += c;
            } else if (pos < text.size() && text[pos] == Quote) {
                field += c;
                ++pos;
            } else {
                break;
            }
        }
        return field;
    }

    // Text after a closing quote is kept rather than dropped or taken for
    // the next field, so a stray quote cannot shift later entries; blanks
    // alone before the comma are layout, not text.
    QString readAfterClosingQuote()
    {
        const QString after = readUnquoted();
        return std::all_of(after.begin(), after.end(), isBlank) ? QString() : after;
    }

    QString readUnquoted()
    {
        const qsizetype start = pos;
        while (pos < text.size() && !endsField(text[pos]))
            ++pos;
        return text.sliced(start, pos - start);
    }

    void skipFieldEnd()
    {
        if (pos == text.size())
            return;
        const bool carriageReturn = text[pos] == u'\r';
        ++pos;
        if (carriageReturn && pos < text.size() && text[pos] == u'\n')
            ++pos;
    }

    const QString text;
    qsizetype pos = 0;
};

QByteArray quoted(const QString &field)
{
    return '"' + QString(field).replace(Quote, QStringLiteral("\"\"")).toUtf8() + '"';
}

std::optional<VersionEntry> firstEntryWhere(const QList<VersionEntry> &entries, QString VersionEntry::*field,
                                            const QString &text)
{
    const auto found = std::find_if(entries.cbegin(), entries.cend(), [&](const VersionEntry &entry) {
        return (entry.*field).compare(text, Qt::CaseInsensitive) == 0;
    });
    if (found == entries.cend())
        return std::nullopt;
    return *found;
}

} // namespace

QList<VersionEntry> defaultVersionEntries()
{
    return {
        {.displayName = QStringLiteral("Classic 2.10"),
         .versionString = QStringLiteral("3.17.40"),
         .exePath = QStringLiteral("zarvowin.exe")},
        {.displayName = QStringLiteral("Veltro Beta 6"),
         .versionString = QStringLiteral("3.17.33"),
         .exePath = QStringLiteral("ZarvoVeltro.exe")},
    };
}

std::optional<VersionEntry> entryWithVersion(const QList<VersionEntry> &entries, const QString &version)
{
    return firstEntryWhere(entries, &VersionEntry::versionString, version);
}

std::optional<VersionEntry> entryWithDisplayName(const QList<VersionEntry> &entries, const QString &displayName)
{
    return firstEntryWhere(entries, &VersionEntry::displayName, displayName);
}

QList<VersionEntry> readVersionEntries(const QByteArray &bytes)
{
    FieldReader reader(decodeUtf8OrWindows1252(bytes));
    QList<VersionEntry> entries;
    while (reader.hasRecord()) {
        // The elements of a braced initialiser are evaluated in order.
        entries.append(VersionEntry{.displayName = reader.nextField(),
                                    .versionString = reader.nextField(),
                                    .exePath = reader.nextField()});
    }
    return entries;
}

QByteArray writeVersionEntries(const QList<VersionEntry> &entries)
{
    QByteArray bytes;
    for (const VersionEntry &entry : entries) {
        bytes += quoted(entry.displayName) + ',' + quoted(entry.versionString) + ','
                 + quoted(entry.exePath) + "\r\n";
    }
    return bytes;
}
