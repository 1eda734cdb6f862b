// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "common/buildconfig.h"
#include "app/fonts.h"
#include "app/form1.h"
#include "common/programoptions.h"
#include "app/termination.h"
#include "browser/lastlist.h"
#include "versions/registryfile.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int RefusedCommandLine = 2;

QStringList argumentList(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// What the window is given, from the command line, the environment and the
// build's defaults: the window itself reads none of them.
Form1Settings windowSettings(const ProgramOptions &options)
{
    const QString master = masterServerHost({.commandLine = options.masterHost,
                                             .environment = qEnvironmentVariable("ZARVO_MASTER_HOST"),
                                             .builtIn = QStringLiteral(ZARVO_DEFAULT_MASTER_HOST)});
    return {.registry = registryPlaces(),
            .masterServers = {master},
            .lastListFile = lastListPath({.cacheHome = qEnvironmentVariable("XDG_CACHE_HOME"),
                                          .home = qEnvironmentVariable("HOME")})};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("zarvo-launcher"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZARVO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.zarvo_launcher"));

    // --help and --version answer before the window system is touched, so
    // they work where there is no display.
    const CommandLine asked = readProgramOptions(argumentList(argc, argv));
    if (const auto *options = std::get_if<ProgramOptions>(&asked)) {
        if (options->request == ProgramOptions::Request::Help) {
            const QCoreApplication core(argc, argv);
            print(stdout, programHelpText());
            return 0;
        }
        if (options->request == ProgramOptions::Request::Version) {
            print(stdout, programVersionText());
            return 0;
        }
    }

    QApplication app(argc, argv);
    // Read again without the options the toolkit has taken for itself.
    const CommandLine read = readProgramOptions(QCoreApplication::arguments());
    if (const auto *refusal = std::get_if<CommandLineRefusal>(&read)) {
        print(stderr, QStringLiteral("%1: %2\nTry '%1 --help'.\n")
                          .arg(QCoreApplication::applicationName(), refusal->message));
        return RefusedCommandLine;
    }

    // Text boxes and message boxes are built with the application's font:
    // making it the window's own spares loading a second font.
    QApplication::setFont(windowFonts().captions);
    Form1 window(windowSettings(std::get<ProgramOptions>(read)));
    closeOnTerminationSignals(&window);
    window.show();
    const int status = app.exec();
    return window.registrySaveFailedUnattended() ? EXIT_FAILURE : status;
}
