// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// A library that has GetServerList alone cannot ask a server directly: a
// join link still fills TextServer, ComboVer keeps its version, and the
// status bar says why. Built into a folder of its own beside such a library.
#include "tests/support/windowkit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>

using namespace testkit;

class JoinWithoutExTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareEnvironment(); }
    void keepsTheVersionAndSaysWhy();
};

void JoinWithoutExTest::keepsTheVersionAndSaysWhy()
{
    LauncherWindow window;
    window.setJoinRequest(JoinRequest{.form = JoinRequest::Form::Link, .text = QStringLiteral("zarvo://127.0.0.5:28910")});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("runs is unknown")));
    QVERIFY(window.open());
    QTRY_COMPARE(window.status(), QStringLiteral("The version 127.0.0.5:28910 runs is unknown: "
                                                 "the server-directory library cannot ask a server directly."));
    QCOMPARE(window->TextServer->text(), QStringLiteral("127.0.0.5:28910"));
    QCOMPARE(window->ComboVer->currentText(), QStringLiteral("Classic 2.10"));
    const QString report = window->StatusBar1->toolTip();
    QVERIFY2(report.contains(QCoreApplication::applicationDirPath() + QStringLiteral("/liblobbydir.so"))
                 && report.endsWith(QStringLiteral(" has no GetServerListEx, which a newer liblobbydir has.")),
             qPrintable(report));
}

QTEST_MAIN(JoinWithoutExTest)
#include "tst_joinwithoutex.moc"
