// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "launch/gamecommand.h"

#include "launch/commandline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace launch {

namespace {

using Located = std::variant<QString, LaunchError>;

LaunchError cannotStart(const QString &path, const QString &reason)
{
    return {QStringLiteral("The game could not be started:\n%1\n\n%2").arg(path, reason)};
}

QString firstFileIn(const QString &name, const QStringList &directories, bool mustBeExecutable)
{
    for (const QString &directory : directories) {
        const QFileInfo candidate(QDir(directory), name);
        if (candidate.isFile() && (!mustBeExecutable || candidate.isExecutable()))
            return candidate.absoluteFilePath();
    }
    return {};
}

// A name without a directory part is looked for as a Windows program would
// look for it; any other path is taken from the current directory.
Located locate(const QString &executable, const SearchPlaces &places)
{
    if (executable.contains(u'/'))
        return QFileInfo(QDir(places.currentDirectory), executable).absoluteFilePath();
    const QString found =
        firstFileIn(executable, QStringList{places.programDirectory, places.currentDirectory} + places.pathDirectories,
                    false);
    if (!found.isEmpty())
        return found;
    return cannotStart(executable, QStringLiteral("No file of that name is in the launcher's directory (%1), "
                                                  "the current directory (%2) or any directory on PATH.")
                                       .arg(places.programDirectory, places.currentDirectory));
}

std::optional<LaunchError> checkFile(const QFileInfo &file)
{
    if (!file.exists())
        return cannotStart(file.filePath(), QStringLiteral("There is no such file."));
    if (!file.isFile())
        return cannotStart(file.filePath(), QStringLiteral("This is not a file."));
    return std::nullopt;
}

bool isWindowsProgram(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

GameCommand throughWine(const QString &path, const QStringList &arguments, const SearchPlaces &places)
{
    const QString wine = firstFileIn(QStringLiteral("wine"), places.pathDirectories, true);
    if (wine.isEmpty())
        return cannotStart(path, QStringLiteral("This version of the game is a Windows program, and Wine is needed "
                                                "to start it, but no wine program was found on PATH. "
                                                "Install Wine, or register a Linux build of the game."));
    return LaunchCommand{.program = wine,
                         .arguments = QStringList{path} + arguments,
                         .workingDirectory = places.currentDirectory};
}

} // namespace

SearchPlaces SearchPlaces::ofThisProgram()
{
    return {.programDirectory = QCoreApplication::applicationDirPath(),
            .currentDirectory = QDir::currentPath(),
            .pathDirectories = qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts)};
}

GameCommand gameCommand(const QString &executable, const QString &switchText, const SearchPlaces &places)
{
    const Located located = locate(executable, places);
    if (const auto *error = std::get_if<LaunchError>(&located))
        return *error;
    const QFileInfo file(std::get<QString>(located));
    if (auto error = checkFile(file))
        return *error;
    const QStringList arguments = splitCommandLine(switchText);
    if (isWindowsProgram(file.filePath()))
        return throughWine(file.filePath(), arguments, places);
    if (!file.isExecutable())
        return cannotStart(file.filePath(), QStringLiteral("The file is not executable: it has no permission to be "
                                                           "run as a program."));
    return LaunchCommand{
        .program = file.filePath(), .arguments = arguments, .workingDirectory = places.currentDirectory};
}

std::optional<LaunchError> startGame(const LaunchCommand &command)
{
    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.setWorkingDirectory(command.workingDirectory);
    if (process.startDetached())
        return std::nullopt;
    return cannotStart(command.program, QStringLiteral("The system could not run it (%1).").arg(process.errorString()));
}

} // namespace launch
