// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The registry file as bytes: reading fixture files, writing them back
// byte for byte, and arbitrary input; and the lookups of an entry by
// version or display name.
#include "versions/registry.h"
#include "tests/versions/fixturefiles.h"

#include <QRandomGenerator>
#include <QTest>

using Lookup = std::optional<VersionEntry> (*)(const QList<VersionEntry> &, const QString &);
// Makes the function pointer known to Qt's meta-type system, so that the rows of lookup_data can
// carry the function to call as a value.
Q_DECLARE_METATYPE(Lookup)

namespace {

VersionEntry classic()
{
    return defaultVersionEntries().at(0);
}

// The text that the encoding rows expect from differently encoded fixtures. Its accented letters
// take one byte in Windows-1252 and two in UTF-8, so reading in the wrong encoding shows.
const VersionEntry cafe{QStringLiteral("Café Crème"), QStringLiteral("3.17.40"),
                        QStringLiteral("C:\\Jeux\\Été\\zarvowin.exe")};

// Returns up to five characters, possibly none, since bounded(6) gives 0 to 5. Quotes, commas,
// blanks and line ends are frequent, because these are what the writer has to protect inside a
// field.
QString randomText(QRandomGenerator &random)
{
    static const QString alphabet = QStringLiteral("\"\",, \t\r\n\r\nabcZ09.\\/éÉ€\u00a0\U0001F600");
    QString text;
    const int length = random.bounded(6);
    for (int i = 0; i < length; ++i) {
        // Pick whole code points, so a surrogate pair is never split.
        const int at = random.bounded(int(alphabet.size()));
        // The last character of the alphabet takes two QChars. A hit on its second half steps back
        // one, a hit on its first half takes two, so both add the whole pair. Half a pair has no
        // UTF-8 form and could not come back unchanged.
        text += alphabet[at].isLowSurrogate() ? alphabet.mid(at - 1, 2)
                : alphabet[at].isHighSurrogate() ? alphabet.mid(at, 2)
                                                 : alphabet.mid(at, 1);
    }
    return text;
}

// Mostly the bytes the reader reacts to, so its branches meet in every order.
QByteArray randomBytes(QRandomGenerator &random, int size)
{
    // Quotes, commas, blanks and line ends, then the three bytes of a UTF-8 byte-order mark, a
    // valid two-byte letter, and two bytes that are not valid UTF-8 alone.
    static const QByteArray syntax("\"\",,  \r\n\rab\xEF\xBB\xBF\xC3\xA9\x80\xFF");
    QByteArray bytes;
    for (int i = 0; i < size; ++i) {
        // About one byte in four is drawn from the full range 0 to 255, zero included; the others
        // come from the list above.
        bytes += random.bounded(4) == 0 ? char(random.bounded(256))
                                        : syntax.at(random.bounded(int(syntax.size())));
    }
    return bytes;
}

} // namespace

// Checks reading and writing against each other in three ways: with fixtures whose entries and
// saved bytes are known, with random entries written and read back, and with random bytes that
// must settle after one reading. The lookups are then tried on entries in memory.
class RegistryTest : public QObject
{
    Q_OBJECT

private slots:
    void firstDefaultRowIsWrittenInTheReadmeFormat();
    void readsFixtureAndSavesGoldenBytes_data();
    void readsFixtureAndSavesGoldenBytes();
    void writtenEntriesReadBackUnchanged();
    void arbitraryBytesReadToAStableResult();
    void lookup_data();
    void lookup();
};

void RegistryTest::firstDefaultRowIsWrittenInTheReadmeFormat()
{
    // "Classic 2.10","3.17.40","zarvowin.exe" and CR LF, byte for byte, as
    // README.md describes the file.
    const QByteArray readmeFormat = QByteArray::fromHex(
        "22436C617373696320322E3130222C22332E31372E3430222C227A6172766F77696E2E657865220D0A");
    // fromHex skips characters that are not hexadecimal digits, so a slip in the long string could
    // go unnoticed. The fields are 14, 9 and 14 bytes with their quotes; two commas and CR LF make
    // 41.
    QCOMPARE(readmeFormat.size(), 41);
    QCOMPARE(writeVersionEntries({classic()}), readmeFormat);
}

// A row names a fixture, the entries it must read as, and the fixture that saving them must
// reproduce. Where the two files differ, the input is in a form that is read but not written.
void RegistryTest::readsFixtureAndSavesGoldenBytes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<VersionEntry>>("entries");
    QTest::addColumn<QString>("savedAs");

    const QList<VersionEntry> defaults = defaultVersionEntries();
    const VersionEntry veltro = defaults.at(1);
    const auto row = [](const char *name, const char *version, const char *exe) {
        return VersionEntry{QString::fromUtf8(name), QString::fromUtf8(version), QString::fromUtf8(exe)};
    };

    QTest::newRow("default rows") << "default-rows.csv" << defaults << "default-rows.csv";
    QTest::newRow("one row") << "one-row.csv" << QList{classic()} << "one-row.csv";
    QTest::newRow("empty file") << "empty.csv" << QList<VersionEntry>{} << "empty.csv";
    QTest::newRow("quotes inside fields")
        << "quotes.csv"
        << QList{row("Ann \"Ace\" Smith", "3.17.40", "zarvowin.exe"), row("\"", "3.17.33", "ZarvoVeltro.exe")}
        << "quotes.csv";
    QTest::newRow("commas inside fields")
        << "commas.csv"
        << QList{row("Classic, patched", "3.17.40", "/opt/zarvo, old/zarvowin.exe"), veltro}
        << "commas.csv";
    QTest::newRow("blanks inside quotes")
        << "blanks-inside-quotes.csv" << QList{row("  Classic 2.10  ", "3.17.40 ", " zarvowin.exe")}
        << "blanks-inside-quotes.csv";
    QTest::newRow("blanks before fields") << "blanks-before-fields.csv" << QList{classic()} << "one-row.csv";
    QTest::newRow("empty fields")
        << "empty-fields.csv" << QList{row("", "", ""), row("Classic 2.10", "", "zarvowin.exe")}
        << "empty-fields.saved.csv";
    QTest::newRow("unquoted hand-written lines") << "unquoted.csv" << defaults << "default-rows.csv";
    QTest::newRow("LF line ends") << "lf-line-ends.csv" << defaults << "default-rows.csv";
    // The last line lacks its third field, which reads as empty.
    QTest::newRow("short last record")
        << "short-last-record.csv" << QList{classic(), row("Veltro Beta 6", "3.17.33", "")}
        << "short-last-record.saved.csv";
    QTest::newRow("stray empty lines give a row")
        << "trailing-empty-lines.csv" << QList{classic(), row("", "", "")} << "trailing-empty-lines.saved.csv";
    // Entries are filled three fields at a time, and a line end does not finish one early. The
    // second line's first field, "Veltro Beta 6", thus becomes the first entry's path, and the two
    // fields left over start an entry with an empty path.
    QTest::newRow("two-field line shifts later fields")
        << "two-field-line-shifts.csv"
        << QList{row("Classic 2.10", "3.17.40", "Veltro Beta 6"), row("3.17.33", "ZarvoVeltro.exe", "")}
        << "two-field-line-shifts.saved.csv";
    QTest::newRow("undoubled quote keeps later entries")
        << "undoubled-quote.csv" << QList{row("Ann Ace\" Smith\"", "3.17.40", "zarvowin.exe"), veltro}
        << "undoubled-quote.saved.csv";
    QTest::newRow("UTF-8") << "utf8.csv" << QList{cafe} << "utf8.csv";
    QTest::newRow("UTF-8 byte-order mark skipped") << "utf8-byte-order-mark.csv" << QList{cafe} << "utf8.csv";
    QTest::newRow("Windows-1252 read as such, saved as UTF-8") << "latin1.csv" << QList{cafe} << "utf8.csv";
    // The curly quotes and the euro sign have codes in Windows-1252 but not in ISO 8859-1, so this
    // entry tells those two encodings apart.
    QTest::newRow("bad bytes recode only themselves")
        << "mixed-encodings.csv" << QList{cafe, row("Zarvo “Gold” €", "3.17.33", "ZarvoVeltro.exe")}
        << "mixed-encodings.saved.csv";
    QTest::newRow("UTF-16 little-endian") << "utf16le-byte-order-mark.csv" << QList{cafe} << "utf8.csv";
    QTest::newRow("UTF-16 big-endian") << "utf16be-byte-order-mark.csv" << QList{cafe} << "utf8.csv";
    QTest::newRow("blanks after closing quotes")
        << "blanks-after-quotes.csv" << QList{classic(), row("Ann Ace", "3.17.33", "ZarvoVeltro.exe")}
        << "blanks-after-quotes.saved.csv";
}

void RegistryTest::readsFixtureAndSavesGoldenBytes()
{
    QFETCH(QString, file);
    QFETCH(QList<VersionEntry>, entries);
    QFETCH(QString, savedAs);

    const QList<VersionEntry> read = readVersionEntries(fixture(file));
    QCOMPARE(read, entries);
    // Writes what was read, not the expected list. A failed comparison above ends the test, so a
    // difference here lies in the writing.
    QCOMPARE(writeVersionEntries(read), fixture(savedAs));
}

void RegistryTest::writtenEntriesReadBackUnchanged()
{
    // The fixed seed gives the same entries on each run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 2000; ++round) {
        QList<VersionEntry> entries;
        const int count = 1 + random.bounded(4);
        for (int i = 0; i < count; ++i)
            entries.append({randomText(random), randomText(random), randomText(random)});
        const QByteArray bytes = writeVersionEntries(entries);
        // On failure the bytes are printed percent-encoded, which keeps line ends and non-ASCII
        // bytes readable in the log.
        QVERIFY2(readVersionEntries(bytes) == entries, bytes.toPercentEncoding().constData());
    }
}

// Tries 20 samples of each size from 0 to 300 bytes, 6020 in all. The bytes themselves need not
// survive a save, since the reader accepts more forms than the writer produces; the entries must.
void RegistryTest::arbitraryBytesReadToAStableResult()
{
    QRandomGenerator random(7331);
    for (int size = 0; size <= 300; ++size) {
        for (int sample = 0; sample < 20; ++sample) {
            const QByteArray bytes = randomBytes(random, size);
            const QList<VersionEntry> entries = readVersionEntries(bytes);
            // An entry must use up at least one byte, so a reader that made entries out of nothing
            // would fail here. It also means that no bytes give no entries.
            QVERIFY(entries.size() <= bytes.size());
            // Whatever was read is saved so that it reads back the same.
            QVERIFY2(readVersionEntries(writeVersionEntries(entries)) == entries,
                     bytes.toPercentEncoding().constData());
        }
    }
}

void RegistryTest::lookup_data()
{
    QTest::addColumn<Lookup>("lookup");
    QTest::addColumn<QList<VersionEntry>>("entries");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found"); // position of the entry found, -1 for none

    // Stored as Lookup because the type of a value put into a row must match the type of its
    // column.
    const Lookup byVersion = entryWithVersion;
    const Lookup byName = entryWithDisplayName;
    const QList<VersionEntry> defaults = defaultVersionEntries();
    // Two entries whose names and versions differ only in letter case, so a lookup has to choose
    // between them.
    const QList<VersionEntry> twins{
        {.displayName = "Twin", .versionString = "1.0a", .exePath = ""},
        {.displayName = "twin", .versionString = "1.0A", .exePath = "second.exe"},
    };
    const QList<VersionEntry> accented{
        {.displayName = "Café", .versionString = "é-1", .exePath = "cafe.exe"},
    };

    QTest::newRow("version, exact") << byVersion << defaults << "3.17.33" << 1;
    // The text equals the second entry's version exactly, yet the first is expected: letter case
    // is ignored, and the earlier entry wins even over an exact match.
    QTest::newRow("version, other letter case") << byVersion << twins << "1.0A" << 0;
    QTest::newRow("version, other case beyond ASCII") << byVersion << accented << "É-1" << 0;
    // The text is not trimmed before the comparison, so one blank more makes it another version.
    QTest::newRow("version, trailing blank counts") << byVersion << defaults << "3.17.40 " << -1;
    QTest::newRow("version, display names are not searched") << byVersion << defaults << "Classic 2.10" << -1;
    QTest::newRow("version, empty text finds an empty version")
        << byVersion << QList<VersionEntry>{defaults[0], {}} << "" << 1;
    QTest::newRow("version, empty registry") << byVersion << QList<VersionEntry>{} << "3.17.40" << -1;
    QTest::newRow("name, exact") << byName << defaults << "Veltro Beta 6" << 1;
    QTest::newRow("name, other letter case") << byName << defaults << "CLASSIC 2.10" << 0;
    QTest::newRow("name, other case beyond ASCII") << byName << accented << "CAFÉ" << 0;
    QTest::newRow("name, trailing blank counts") << byName << defaults << "Classic 2.10 " << -1;
    QTest::newRow("name, part of a name is no match") << byName << defaults << "Classic" << -1;
    QTest::newRow("name, versions are not searched") << byName << defaults << "3.17.40" << -1;
    QTest::newRow("name, first of two, even with an empty path") << byName << twins << "TWIN" << 0;
    QTest::newRow("name, empty registry") << byName << QList<VersionEntry>{} << "Classic 2.10" << -1;
}

void RegistryTest::lookup()
{
    QFETCH(Lookup, lookup);
    QFETCH(QList<VersionEntry>, entries);
    QFETCH(QString, text);
    QFETCH(int, found);

    const std::optional<VersionEntry> entry = lookup(entries, text);

    // Compares the whole entry, not just the field searched. For -1 an empty optional is expected,
    // and at() is not evaluated with the negative position.
    QCOMPARE(entry, found < 0 ? std::nullopt : std::optional(entries.at(found)));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output follows because
// the test class is defined in this source file.
QTEST_GUILESS_MAIN(RegistryTest)
#include "tst_registry.moc"
