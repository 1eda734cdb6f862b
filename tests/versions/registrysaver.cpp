// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Saves the registry at a path again and again, as the launcher does at
// close, so that tests can run several saves at once. Usage:
//   registry-saver <path> <tag> <saves>
// Save n writes saverContent(tag, n); after each, "saved n" goes to
// standard output. The first failure goes to standard error and ends the
// program with status 1.
#include "tests/versions/registrysaver.h"
#include "versions/registryfile.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fputs("usage: registry-saver <path> <tag> <saves>\n", stderr);
        return 2;
    }
    QCoreApplication application(argc, argv);
    const QString path = QFile::decodeName(argv[1]);
    const RegistryPlaces places{.readFrom = path, .saveTo = path, .folderToMake = QString()};
    const QByteArray tag = argv[2];
    const int saves = QByteArray(argv[3]).toInt();
    for (int save = 1; save <= saves; ++save) {
        const RegistrySave saved = saveRegistryFile(places, readVersionEntries(saverContent(tag, save)));
        if (saved.failure) {
            std::fprintf(stderr, "save %d failed: %s\n", save, qPrintable(*saved.failure));
            return 1;
        }
        std::printf("saved %d\n", save);
        std::fflush(stdout);
    }
    return 0;
}
