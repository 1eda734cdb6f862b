// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Any texts in the window's fields: a quoted text splits back into exactly
// that text, and each field of the switch texts reaches the game as one
// argument in its place, never as switches of its own. The first three bytes
// pick the check boxes and list positions; the rest is cut into the texts
// (name, server, time, map, players, game type) at every 0xFF byte and read
// as UTF-8.
#include "fuzz/check.h"

#include "launch/commandline.h"
#include "launch/gameoptions.h"

#include <QByteArray>
#include <QList>

namespace {

using launch::splitCommandLine;

struct Fields
{
    std::uint8_t boxes = 0;
    int character = 0;
    int colour = 0;
    QList<QString> texts;

    bool box(int bit) const { return boxes & (1 << bit); }
    QString text(qsizetype i) const { return i < texts.size() ? texts[i] : QString(); }
};

// Positions run one past each end, as a list without a selection gives -1.
int positionFrom(std::uint8_t byte, std::size_t count)
{
    return int(byte % (count + 2)) - 1;
}

Fields fieldsFrom(const std::uint8_t *data, std::size_t size)
{
    Fields fields;
    if (size < 3)
        return fields;
    fields.boxes = data[0];
    fields.character = positionFrom(data[1], launch::Characters.size());
    fields.colour = positionFrom(data[2], launch::Colours.size());
    const QByteArray rest(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));
    for (const QByteArray &text : rest.split('\xff'))
        fields.texts.append(QString::fromUtf8(text));
    return fields;
}

// A text box goes out as typed, so an empty one gives no argument at all.
QStringList asTyped(const QString &text)
{
    return text.isEmpty() ? QStringList() : QStringList{text};
}

void checkQuoting(const QString &text)
{
    FUZZ_CHECK(splitCommandLine(launch::quotedArgument(text)) == QStringList{text});
}

void checkPlayer(const Fields &fields)
{
    const launch::PlayerSettings settings{.veltroEdition = fields.box(0),
                                          .veltroCharacter = fields.character,
                                          .classicCharacter = fields.character,
                                          .name = fields.text(0),
                                          .colourIndex = fields.colour};
    const QStringList arguments = splitCommandLine(launch::playerArgs(settings));
    FUZZ_CHECK(arguments.size() == 6);
    FUZZ_CHECK(arguments[0] == "-skin" && arguments[2] == "-name" && arguments[4] == "-color");
    FUZZ_CHECK(arguments[3] == settings.name);
}

void checkJoin(const Fields &fields)
{
    const launch::JoinSettings settings{.server = fields.text(1),
                                        .team = QString::fromLatin1(launch::Teams[fields.boxes % 3]),
                                        .noDownload = fields.box(2),
                                        .noFiles = fields.box(3)};
    const launch::JoinArgs joined = launch::joinArgs(settings);
    if (std::holds_alternative<launch::Refusal>(joined)) {
        FUZZ_CHECK(settings.server.contains(u' ') || settings.server.contains(u'\t')
                   || settings.server.contains(u'"'));
        return;
    }
    QStringList expected = QStringList{"-connect"} + asTyped(settings.server);
    if (settings.team != QLatin1String(launch::Teams[launch::EitherTeam]))
        expected += {"-ctfteam", settings.team};
    if (settings.noDownload)
        expected += "-nodownload";
    if (settings.noFiles)
        expected += "-nofiles";
    FUZZ_CHECK(splitCommandLine(std::get<QString>(joined)) == expected);
}

void checkHost(const Fields &fields)
{
    const launch::HostSettings settings{.gameType = fields.text(5),
                                        .timeLimit = fields.text(2),
                                        .initialMap = fields.text(3),
                                        .maxPlayers = fields.text(4),
                                        .dedicated = fields.box(4),
                                        .advertise = fields.box(5)};
    QStringList expected = QStringList{"-server", "1", "-timer"} + asTyped(settings.timeLimit) + QStringList{"-warp"}
                           + asTyped(settings.initialMap) + QStringList{"-maxplayers"} + asTyped(settings.maxPlayers)
                           + QStringList{"-gametype", QString::number(launch::gameTypeNumber(settings.gameType))};
    if (settings.dedicated)
        expected += "-dedicated";
    if (!settings.advertise)
        expected += "-noadvertise";
    FUZZ_CHECK(splitCommandLine(launch::hostArgs(settings)) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Fields fields = fieldsFrom(data, size);
    for (const QString &text : fields.texts)
        checkQuoting(text);
    checkPlayer(fields);
    checkJoin(fields);
    checkHost(fields);
    return 0;
}
