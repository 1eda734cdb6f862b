// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Several launchers saving one registry at once, as when a session ends and
// every launcher of it closes: each save succeeds, the file is always one
// whole save, and a save that is killed leaves nothing behind that the next
// save does not clear.
#include "tests/support/files.h"
#include "tests/versions/registrysaver.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

using namespace testkit;

class RegistrySavesTest : public QObject
{
    Q_OBJECT

private slots:
    void savesAtOnceLeaveTheLastSaveOfOne_data();
    void savesAtOnceLeaveTheLastSaveOfOne();
    void saveKilledBesideAnotherLeavesAWholeFile();
};

namespace {

constexpr int ProcessTimeoutMs = 60000;
const QString OldContent = QStringLiteral("\"Old\",\"1\",\"old.exe\"\r\n");

QString saverProgram()
{
    return QDir(qEnvironmentVariable("ZARVO_TEST_BIN_DIR")).filePath(QStringLiteral("registry-saver"));
}

bool startSaver(QProcess &saver, const QString &path, const QByteArray &tag, int saves)
{
    saver.start(saverProgram(), {path, QString::fromLatin1(tag), QString::number(saves)});
    return saver.waitForStarted(ProcessTimeoutMs);
}

// The tag and number of the save whose content the file holds whole;
// nothing when it holds anything else.
std::optional<std::pair<QByteArray, int>> wholeSave(const QByteArray &file)
{
    static const QRegularExpression start(QStringLiteral("^\"(\\w+)\",\"(\\d+)\","));
    const QRegularExpressionMatch match = start.match(QString::fromLatin1(file.left(64)));
    if (!match.hasMatch())
        return std::nullopt;
    const QByteArray tag = match.captured(1).toLatin1();
    const int save = match.captured(2).toInt();
    if (file != saverContent(tag, save))
        return std::nullopt;
    return std::pair{tag, save};
}

QString describe(const QByteArray &file)
{
    return QStringLiteral("%1 bytes starting %2").arg(file.size()).arg(QString::fromLatin1(file.left(24)));
}

} // namespace

void RegistrySavesTest::savesAtOnceLeaveTheLastSaveOfOne_data()
{
    QTest::addColumn<bool>("overPipe");
    QTest::newRow("over a file") << false;
    // Both first saves find the pipe and set it aside; one of them finds it
    // gone, or sets aside the other's first save.
    QTest::newRow("over a named pipe") << true;
}

// Each saver saves ten times, so that their saves overlap; whichever ends
// last, its last save is the file. Whatever was set aside is the pipe, then
// whole saves.
void RegistrySavesTest::savesAtOnceLeaveTheLastSaveOfOne()
{
    QFETCH(bool, overPipe);
    constexpr int Saves = 10;
    for (int round = 0; round < 30; ++round) {
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("versions.csv"));
        if (overPipe)
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            writeFile(path, OldContent.toLatin1());
        QProcess first;
        QProcess second;
        QVERIFY(startSaver(first, path, "first", Saves));
        QVERIFY(startSaver(second, path, "second", Saves));
        for (QProcess *saver : {&first, &second}) {
            QVERIFY(saver->waitForFinished(ProcessTimeoutMs));
            QVERIFY2(saver->exitStatus() == QProcess::NormalExit && saver->exitCode() == 0,
                     saver->readAllStandardError().constData());
        }
        const QByteArray file = readFile(path);
        QVERIFY2(file == saverContent("first", Saves) || file == saverContent("second", Saves),
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(describe(file))));
        QStringList entries = folderEntries(root.path());
        QVERIFY(entries.removeOne(QStringLiteral("versions.csv")));
        if (overPipe) {
            QVERIFY(entries.removeOne(QStringLiteral("versions.csv.unread-1")));
            struct stat pipe;
            QCOMPARE(::lstat(QFile::encodeName(path + QStringLiteral(".unread-1")).constData(), &pipe), 0);
            QVERIFY(S_ISFIFO(pipe.st_mode));
        }
        for (const QString &aside : entries)
            QVERIFY2(aside.startsWith(QLatin1String("versions.csv.unread-"))
                         && wholeSave(readFile(root.filePath(aside))).has_value(),
                     qPrintable(aside));
    }
}

// One saver keeps saving and is killed, most likely in the middle of a save,
// once the other has saved. The file is a whole save, and the next save
// clears what the killed one left.
void RegistrySavesTest::saveKilledBesideAnotherLeavesAWholeFile()
{
    for (int round = 0; round < 20; ++round) {
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("versions.csv"));
        writeFile(path, OldContent.toLatin1());
        QProcess killed;
        QVERIFY(startSaver(killed, path, "killed", 1000000));
        QVERIFY(killed.waitForReadyRead(ProcessTimeoutMs));
        QProcess survivor;
        QVERIFY(startSaver(survivor, path, "survivor", 1));
        QVERIFY(survivor.waitForFinished(ProcessTimeoutMs));
        ::kill(pid_t(killed.processId()), SIGKILL);
        QVERIFY(killed.waitForFinished(ProcessTimeoutMs));
        QVERIFY2(survivor.exitCode() == 0, survivor.readAllStandardError().constData());

        const QByteArray file = readFile(path);
        const auto save = wholeSave(file);
        QVERIFY2(save.has_value(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(describe(file))));

        QProcess next;
        QVERIFY(startSaver(next, path, "next", 1));
        QVERIFY(next.waitForFinished(ProcessTimeoutMs));
        QVERIFY2(next.exitCode() == 0, next.readAllStandardError().constData());
        QCOMPARE(readFile(path), saverContent("next", 1));
        QCOMPARE(folderEntries(root.path()), QStringList{QStringLiteral("versions.csv")});
    }
}

QTEST_GUILESS_MAIN(RegistrySavesTest)
#include "tst_registrysaves.moc"
