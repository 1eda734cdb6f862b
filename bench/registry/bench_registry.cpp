// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// How long the window takes to start with a registry of a given size, beside
// starting it with no registry (the default rows), interleaved run by run.
// The files hold the most entries their size allows, short entries of
// commas alone, so every size is the slowest file of that size; a file of
// ordinary entries is timed at the largest size too. The time covers
// reading the file and filling the list and the version combo box, as the
// window's start-up does.
//
// Usage: QT_QPA_PLATFORM=offscreen bench_registry [runs]
#include "app/form1.h"
#include "common/programoptions.h"

#include "bench/kit/benchkit.h"

#include "versions/registryfile.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <vector>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Milliseconds from creating the window to the end of its start-up.
double startUpMs(const QString &registry, int &rows)
{
    const benchkit::Clock::time_point start = benchkit::Clock::now();
    Form1 window(Form1Settings{.registry = {.readFrom = registry, .saveTo = registry},
                               .masterServers = {HostPort{.host = QStringLiteral("127.0.0.254"), .port = DefaultMasterServerPort}}});
    const double milliseconds = benchkit::millisecondsSince(start);
    rows = window.findChild<QTreeWidget *>(QStringLiteral("ListView2"))->topLevelItemCount();
    return milliseconds;
}

QByteArray ordinaryEntries(qint64 size)
{
    const QByteArray line = "\"Classic 2.10 (LAN build)\",\"3.17.40\",\"/opt/zarvo/classic/zarvowin.exe\"\r\n";
    QByteArray bytes;
    while (bytes.size() + line.size() <= size)
        bytes += line;
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int runs = benchkit::runsOfEach(argc, argv, 9);

    QTemporaryDir dir;
    const QString none = dir.filePath(QStringLiteral("none.csv"));
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    std::vector<Case> cases;
    for (const qint64 size : {RegistryFileSizeLimit / 16, RegistryFileSizeLimit / 4, RegistryFileSizeLimit / 2,
                              RegistryFileSizeLimit, 2 * RegistryFileSizeLimit})
        cases.push_back({"commas", QByteArray(size, ',')});
    cases.push_back({"ordinary entries", ordinaryEntries(RegistryFileSizeLimit)});

    std::printf("size limit in use: %lld bytes; medians\n", qlonglong(RegistryFileSizeLimit));
    std::printf("%-18s %10s %8s %14s %14s %8s\n", "file", "bytes", "rows", "start-up ms", "no file ms",
                "ratio");
    for (const Case &c : cases) {
        const QString path = dir.filePath(QStringLiteral("versions.csv"));
        if (!writeFile(path, c.bytes))
            return 1;
        std::vector<double> loaded, bare;
        int rows = 0;
        int defaultRows = 0;
        for (int run = 0; run < runs; ++run) {
            loaded.push_back(startUpMs(path, rows));
            bare.push_back(startUpMs(none, defaultRows));
        }
        const double withFile = benchkit::median(loaded);
        const double without = benchkit::median(bare);
        std::printf("%-18s %10lld %8d %14.1f %14.1f %8.1f%s\n", c.what, qlonglong(c.bytes.size()), rows, withFile,
                    without, withFile / without, c.bytes.size() > RegistryFileSizeLimit ? "  (not read)" : "");
    }
    return 0;
}
