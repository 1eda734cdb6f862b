// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "app/buildconfig.h"
#include "app/form1.h"
#include "app/termination.h"
#include "versions/registryfile.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zarvo-launcher"));
    QApplication::setApplicationVersion(QStringLiteral(ZARVO_VERSION));

    Form1 window(registryPlaces());
    closeOnTerminationSignals(&window);
    window.show();
    const int status = app.exec();
    return window.registrySaveFailedUnattended() ? EXIT_FAILURE : status;
}
