// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "launch/commandline.h"

#include "launch/gameoptions.h"

#include <QCoreApplication>

#include <optional>

namespace launch {

namespace {

// The context the messages here are translated in.
struct CommandLineText
{
    Q_DECLARE_TR_FUNCTIONS(GameCommandLine)
};

constexpr QChar Quote = u'"';
constexpr QChar Backslash = u'\\';

bool isSeparator(QChar c)
{
    return c == u' ' || c == u'\t';
}

// A list without a selection counts as its start-up selection, and so does a
// position the table does not hold.
template<typename Table>
const auto &atOrStart(const Table &table, int position, int start)
{
    const bool inTable = position >= 0 && position < int(table.size());
    return table[inTable ? position : start];
}

QString skinId(int position)
{
    return QString::fromLatin1(atOrStart(Characters, position, StartCharacter).skinId);
}

int colourNumber(int colourIndex)
{
    return atOrStart(Colours, colourIndex, StartColour).number;
}

// A host field normally goes out as typed. One that would split into several
// arguments, or whose quote would swallow the switches after it, is quoted.
QString asOneArgument(const QString &field)
{
    const bool splits = field.contains(u' ') || field.contains(u'\t') || field.contains(Quote);
    return splits ? quotedArgument(field) : field;
}

int countBackslashes(const QString &text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && text[end] == Backslash)
        ++end;
    return int(end - from);
}

std::optional<Refusal> serverRefusal(const QString &server)
{
    QString what;
    if (server.contains(u' '))
        what = CommandLineText::tr("a blank");
    else if (server.contains(u'\t'))
        what = CommandLineText::tr("a tab");
    else if (server.contains(Quote))
        what = CommandLineText::tr("a double quote");
    else
        return std::nullopt;
    return Refusal{CommandLineText::tr("The server address \"%1\" was refused because it contains %2. A server address "
                                       "cannot hold blanks, tabs or double quotes, so the game was not started.")
                       .arg(server, what)};
}

} // namespace

QString playerArgs(const PlayerSettings &settings)
{
    const int character = settings.veltroEdition ? settings.veltroCharacter : settings.classicCharacter;
    return QStringLiteral(" -skin ") + skinId(character) + QStringLiteral(" -name ") + quotedArgument(settings.name)
           + QStringLiteral(" -color ") + QString::number(colourNumber(settings.colourIndex));
}

JoinArgs joinArgs(const JoinSettings &settings)
{
    if (auto refusal = serverRefusal(settings.server))
        return *refusal;
    QString args = QStringLiteral(" -connect ") + settings.server;
    if (settings.team != QLatin1String(Teams[EitherTeam]))
        args += QStringLiteral(" -ctfteam ") + settings.team;
    if (settings.noDownload)
        args += QStringLiteral(" -nodownload");
    if (settings.noFiles)
        args += QStringLiteral(" -nofiles");
    return args;
}

int gameTypeNumber(const QString &gameType)
{
    for (const GameType &type : GameTypes) {
        if (gameType == QLatin1String(type.name))
            return type.number;
    }
    return GameTypes[StartGameType].number;
}

QString hostArgs(const HostSettings &settings)
{
    // The number is written with the blank that stands where a sign would go,
    // so two blanks follow the switch.
    QString args = QStringLiteral(" -server 1 -timer ") + asOneArgument(settings.timeLimit)
                   + QStringLiteral(" -warp ") + asOneArgument(settings.initialMap)
                   + QStringLiteral(" -maxplayers ") + asOneArgument(settings.maxPlayers)
                   + QStringLiteral(" -gametype  ") + QString::number(gameTypeNumber(settings.gameType));
    if (settings.dedicated)
        args += QStringLiteral(" -dedicated");
    if (!settings.advertise)
        args += QStringLiteral(" -noadvertise");
    return args;
}

QString quotedArgument(const QString &text)
{
    QString quoted(Quote);
    for (qsizetype i = 0; i < text.size();) {
        const int backslashes = countBackslashes(text, i);
        i += backslashes;
        const bool beforeQuote = i == text.size() || text[i] == Quote; // the closing quote counts too
        quoted += QString(beforeQuote ? 2 * backslashes : backslashes, Backslash);
        if (i == text.size())
            break;
        if (text[i] == Quote)
            quoted += Backslash;
        quoted += text[i++];
    }
    return quoted + Quote;
}

QStringList splitCommandLine(const QString &text)
{
    QStringList arguments;
    QString current;
    bool started = false; // "" makes an empty argument, so a quote starts one too
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == Backslash) {
            const int backslashes = countBackslashes(text, i);
            i += backslashes;
            const bool beforeQuote = i < text.size() && text[i] == Quote;
            current += QString(beforeQuote ? backslashes / 2 : backslashes, Backslash);
            if (beforeQuote && backslashes % 2 == 1)
                current += Quote;
            else
                --i; // the quote, or whatever follows, is read by the next turn
            started = true;
        } else if (c == Quote) {
            quoted = !quoted;
            started = true;
        } else if (isSeparator(c) && !quoted) {
            if (started)
                arguments += current;
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (started)
        arguments += current;
    return arguments;
}

} // namespace launch
