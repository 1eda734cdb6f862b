// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "common/buildconfig.h"
#include "app/fonts.h"
#include "app/form1.h"
#include "instance/instancechannel.h"
#include "common/programoptions.h"
#include "common/visibletext.h"
#include "app/termination.h"
#include "app/translations.h"
#include "browser/keptservers.h"
#include "browser/lastlist.h"
#include "versions/registryfile.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <variant>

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

struct MainText
{
    Q_DECLARE_TR_FUNCTIONS(Main)
};

int refuse(const CommandLineRefusal &refusal)
{
    const QString program = QCoreApplication::applicationName();
    print(stderr, visibleLines(QStringLiteral("%1: %2\n%3\n")
                                   .arg(program, refusal.message, MainText::tr("Try '%1 --help'.").arg(program))));
    return RefusedCommandLine;
}

// Messages carry texts from outside (a server's, the library's, a file's
// name): their control characters are shown, never handed to the terminal.
void printVisibly(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    print(stderr, visibleLines(qFormatLogMessage(type, context, message)) + u'\n');
}

// A launcher already open in this session takes the request, and this one
// ends. This runs before the toolkit exists: a later start needs no display
// and loads no font. The status to end with, or nothing when this launcher
// opens the window.
std::optional<int> handOffToRunningLauncher(InstanceChannel &channel, const ProgramOptions &options)
{
    // Taken before the toolkit starts, which may use it up for a window of
    // its own: a later start hands it to the running launcher.
    const Handoff handoff{.join = options.join, .activationToken = qgetenv("XDG_ACTIVATION_TOKEN")};
    const InstanceChannel::Role role = channel.claim(qEnvironmentVariable("XDG_RUNTIME_DIR"), handoff);
    if (!channel.notice().isEmpty())
        print(stderr, QStringLiteral("%1: %2\n").arg(QCoreApplication::applicationName(), visibleText(channel.notice())));
    switch (role) {
    case InstanceChannel::Role::HandedOver:
        return EXIT_SUCCESS;
    case InstanceChannel::Role::Unanswered:
        return EXIT_FAILURE;
    case InstanceChannel::Role::First:
    case InstanceChannel::Role::Alone:
        break;
    }
    return std::nullopt;
}

// What the window is given, from the command line, the environment and the
// build's defaults: the window itself reads none of them.
Form1Settings windowSettings(const QList<HostPort> &masterServers, const ProgramOptions &options)
{
    return {.registry = registryPlaces(),
            .masterServers = masterServers,
            .lastListFile = lastListPath({.cacheHome = qEnvironmentVariable("XDG_CACHE_HOME"),
                                          .home = qEnvironmentVariable("HOME")}),
            .join = options.join,
            .keptServersFile = keptServersPath(
                perUserConfigFolder(qEnvironmentVariable("XDG_CONFIG_HOME"), qEnvironmentVariable("HOME")))};
}

// What the command line asks, read before the window system is touched, so
// that --help, --version, a refusal and the hand-off all answer where there
// is no display: the status to end with, or what the window this launcher
// opens is given. The texts are in the player's language: an application
// object of the core alone holds the translation (Qt installs one only into
// an application object), and is gone before the window's is made.
std::variant<int, Form1Settings> answerBeforeTheWindow(int &argc, char *argv[], InstanceChannel &channel)
{
    const QStringList arguments = argumentList(argc, argv);
    const QCoreApplication core(argc, argv);
    installTranslations();
    const CommandLine read = readProgramOptions(arguments);
    if (const auto *refusal = std::get_if<CommandLineRefusal>(&read))
        return refuse(*refusal);
    const ProgramOptions &options = std::get<ProgramOptions>(read);
    if (options.request == ProgramOptions::Request::Help) {
        print(stdout, programHelpText());
        return EXIT_SUCCESS;
    }
    if (options.request == ProgramOptions::Request::Version) {
        print(stdout, programVersionText());
        return EXIT_SUCCESS;
    }
    const MasterServerChoice masters = configuredMasterServers(options.masterServers);
    if (const auto *refusal = std::get_if<CommandLineRefusal>(&masters))
        return refuse(*refusal);
    if (const std::optional<int> ended = handOffToRunningLauncher(channel, options))
        return *ended;
    return windowSettings(std::get<QList<HostPort>>(masters), options);
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(printVisibly);
    QCoreApplication::setApplicationName(QStringLiteral("zarvo-launcher"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZARVO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.zarvo_launcher"));

    InstanceChannel channel;
    const std::variant<int, Form1Settings> answered = answerBeforeTheWindow(argc, argv, channel);
    if (const int *status = std::get_if<int>(&answered))
        return *status;

    QApplication app(argc, argv);
    installTranslations();
    // Text boxes and message boxes are built with the application's font:
    // making it the window's own spares loading a second font.
    QApplication::setFont(windowFonts().captions);
    Form1 window(std::get<Form1Settings>(answered));
    closeOnTerminationSignals(&window);
    channel.serve(&window, [&window](const Handoff &handoff) { window.takeHandoff(handoff); });
    window.show();
    const int status = app.exec();
    return window.registrySaveFailedUnattended() ? EXIT_FAILURE : status;
}
