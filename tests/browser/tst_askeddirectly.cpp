// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The servers the window asks directly beside the masters, with the real
// window, the real library and the emulator: the kept servers read at
// start-up (hostile forms set aside and told), the pinned ones shown when
// every master fails, and a join link's server, which is in the Server box
// before the window is first shown and asked in the first refresh.
#include "browser/keptservers.h"
#include "tests/support/windowkit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTreeWidget>

#include <sys/stat.h>
#include <unistd.h>

using namespace testkit;
using namespace Qt::StringLiterals;
using Form = JoinRequest::Form;

enum class KeptFile { Fifo, Folder, TooLarge, ForeignLine, LinkToDevice };
Q_DECLARE_METATYPE(KeptFile)

class AskedDirectlyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void refusedKeptFileIsToldAndSetAside_data();
    void refusedKeptFileIsToldAndSetAside();
    void pinnedServersShowWhenEveryMasterFails();
    void linkIsInTheFirstFrame();
    void linkWhoseServerIsSilentKeepsTheVersion();
    void refusedLinkIsToldBeforeTheRefresh();

private:
    MasterEmulator emulator;
    LauncherWindow window;
};

namespace {

const QString Unable = u"Unable to connect to the Master Server."_s;

} // namespace

void AskedDirectlyTest::initTestCase()
{
    prepareEnvironment();
}

void AskedDirectlyTest::cleanup()
{
    window.reset();
    window.setJoinRequest(std::nullopt);
    window.setMasterHost(SilentMasterHost);
    emulator.stop();
}

void AskedDirectlyTest::refusedKeptFileIsToldAndSetAside_data()
{
    QTest::addColumn<KeptFile>("kept");
    QTest::addColumn<QString>("reason");
    QTest::newRow("named pipe") << KeptFile::Fifo << u"it is a named pipe, not a regular file"_s;
    QTest::newRow("folder") << KeptFile::Folder << u"it is a folder, not a regular file"_s;
    QTest::newRow("too large") << KeptFile::TooLarge << u"it is larger than 32768 bytes"_s;
    QTest::newRow("a line the launcher does not write")
        << KeptFile::ForeignLine << u"its lines are not the ones the launcher writes"_s;
    QTest::newRow("link to a device") << KeptFile::LinkToDevice
                                      << u"it is a link, which the launcher does not follow here"_s;
}

// Told once the first refresh is over, as an unread registry is; the window
// keeps no server; the first pin sets what was there aside and writes the
// file anew.
void AskedDirectlyTest::refusedKeptFileIsToldAndSetAside()
{
    QFETCH(KeptFile, kept);
    QFETCH(QString, reason);
    const QString path = window.keptServersPath();
    const QByteArray name = QFile::encodeName(path);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    switch (kept) {
    case KeptFile::Fifo:
        QVERIFY(::mkfifo(name.constData(), 0600) == 0);
        break;
    case KeptFile::Folder:
        QVERIFY(QDir().mkpath(path));
        break;
    case KeptFile::TooLarge:
        writeFile(path, "zarvo-launcher servers 1\n" + QByteArray(40000, '#'));
        break;
    case KeptFile::ForeignLine:
        writeFile(path, "zarvo-launcher servers 1\nfavourite 127.0.0.1:28000\n"_ba);
        break;
    case KeptFile::LinkToDevice:
        QVERIFY(::symlink("/dev/zero", name.constData()) == 0);
        break;
    }

    QVERIFY2(emulator.start({{.name = u"Alpha"_s, .version = u"3.17.40"_s}}), qPrintable(emulator.failure()));
    window.setMasterHost(emulator.host());
    const QString aside = path + u".unread-1"_s;
    const QString told = u"The kept servers were not read from %1: %2. When a server is next pinned or joined, %1 "
                         "is renamed to %3, where it is kept."_s.arg(path, reason, aside);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(told));
    const ModalAnswerer answerer;
    QVERIFY(window.open());
    QTRY_COMPARE(answerer.messages().size(), 1);
    QCOMPARE(answerer.messages().first().text, told);
    QCOMPARE(window.status(), u"Number of servers:  1"_s);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"was set aside as "_s + QRegularExpression::escape(aside)));
    QTreeWidgetItem *row = window.serverRow(u"Alpha"_s);
    QVERIFY(row);
    window->ListView1->setFocus();
    window->ListView1->setCurrentItem(row);
    QTest::keyClick(window->ListView1, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_P);
    QTRY_COMPARE(readFile(path), "zarvo-launcher servers 1\npin " + emulator.joinTarget(u"Alpha"_s).toUtf8() + '\n');
    QVERIFY(QFileInfo::exists(aside) || QFileInfo(aside).isSymLink());
    QCOMPARE(answerer.messages().size(), 1);
}

// The master is down and there is no last list: the pinned server answers
// and is shown, under the failure text, and the report says where the row
// comes from.
void AskedDirectlyTest::pinnedServersShowWhenEveryMasterFails()
{
    QVERIFY2(emulator.start({{.name = u"Pinned"_s, .version = u"3.17.33"_s}, {.name = u"Other"_s, .version = u"3.17.40"_s}}),
             qPrintable(emulator.failure()));
    const JoinReading read = readJoinRequest({.form = Form::Address, .text = emulator.joinTarget(u"Pinned"_s)});
    const HostPort *pinned = std::get_if<HostPort>(&read);
    QVERIFY(pinned);
    writeFile(window.keptServersPath(), writeKeptServers({.pinned = {*pinned}, .recent = {}}));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^"_s + QRegularExpression::escape(Unable)));
    window.setMasterHost(SilentMasterHost);
    QVERIFY(window.open());
    QCOMPARE(window.status(), Unable);
    QCOMPARE(window.sortedServerRows(), (ServerRows{{u"Pinned"_s, u"Veltro Beta 6"_s}}));
    const QString report = window->StatusBar1->toolTip();
    QVERIFY2(report.endsWith(u"\nEvery master failed: the rows are the pinned and recent servers, asked directly."_s),
             qPrintable(report));
}

// Join mode and the server are set before the window is first shown, and
// the version it runs is there once the first refresh is over.
void AskedDirectlyTest::linkIsInTheFirstFrame()
{
    QVERIFY2(emulator.start({{.name = u"Linked"_s, .version = u"3.17.33"_s}, {.name = u"Other"_s, .version = u"3.17.40"_s}}),
             qPrintable(emulator.failure()));
    const QString target = emulator.joinTarget(u"Linked"_s);
    window.setMasterHost(emulator.host());
    window.setJoinRequest(JoinRequest{.form = Form::Link, .text = u"zarvo://"_s + target});
    window.create();
    QCOMPARE(window->TextServer->text(), target);
    QVERIFY(window->OptJoin->isChecked());
    QVERIFY(window.show());
    QTRY_COMPARE(window.status(), target + u" runs Veltro Beta 6."_s);
    QCOMPARE(window->ComboVer->currentText(), u"Veltro Beta 6"_s);
    QVERIFY(!window.isWaitingForDirectory());
    QCOMPARE(window->ListView1->topLevelItemCount(), 2);
    const QString report = window->StatusBar1->toolTip();
    QVERIFY2(report.startsWith(u"Server: "_s + target + u"\n\nMaster server: "_s), qPrintable(report));
}

// The player's version stays, and the refresh's reason stays beside the
// link's in the tool tip.
void AskedDirectlyTest::linkWhoseServerIsSilentKeepsTheVersion()
{
    const QString target = u"127.0.0.1:9"_s;
    window.setJoinRequest(JoinRequest{.form = Form::Address, .text = target});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"runs is unknown"_s));
    QVERIFY(window.open());
    QTRY_COMPARE(window.status(), u"The version %1 runs is unknown: the server did not answer."_s.arg(target));
    QCOMPARE(window->ComboVer->currentText(), u"Classic 2.10"_s);
    QCOMPARE(window->TextServer->text(), target);
    const QString report = window->StatusBar1->toolTip();
    QVERIFY2(report.startsWith(u"Server: %1\nThe server did not answer in time.\n\nMaster server: "_s.arg(target)),
             qPrintable(report));
    QVERIFY2(report.contains(u"did not answer in time"_s) || report.contains(u"refused"_s), qPrintable(report));
}

// The box comes as the window shows, before the refresh asks anything.
void AskedDirectlyTest::refusedLinkIsToldBeforeTheRefresh()
{
    const QString refusal = u"The join link 'zarvo://-h:1' names no server: the host starts with '-'."_s;
    window.setJoinRequest(JoinRequest{.form = Form::Link, .text = u"zarvo://-h:1"_s});
    QTest::ignoreMessage(QtWarningMsg, qPrintable(refusal));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^"_s + QRegularExpression::escape(Unable)));
    const ModalAnswerer answerer;
    window.create();
    int toldBeforeTheWait = -1;
    QObject::connect(window->StatusBar1, &QStatusBar::messageChanged, window.get(), [&](const QString &text) {
        if (text == u"Please wait..."_s && toldBeforeTheWait < 0)
            toldBeforeTheWait = answerer.messages().size();
    });
    // The box takes the activation, so the window is shown without waiting
    // for it to be active.
    window.get()->show();
    QTRY_COMPARE(window.status(), Unable);
    QCOMPARE(toldBeforeTheWait, 1);
    QCOMPARE(answerer.messages().first().text, refusal);
    QCOMPARE(window->TextServer->text(), QString());
}

QTEST_MAIN(AskedDirectlyTest)
#include "tst_askeddirectly.moc"
