// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The binding over the stand-in libraries, without a window: built once
// into the folder of each stand-in, which LOBBYDIR_STANDIN names, so that
// the binding finds that library beside the program as it finds the real
// one.
#include "browser/lobbydirbinding.h"
#include "browser/fieldtext.h"
#include "tests/support/testkit.h"

#include <QTest>

using namespace Qt::StringLiterals;

class BindingStandInTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void answersAsItsLibraryCan();

private:
    std::shared_ptr<const LobbydirBinding> binding;
};

namespace {

const HostPort First{.host = u"127.0.0.11"_s, .port = 27950};
const HostPort Second{.host = u"127.0.0.12"_s, .port = 28910};
const HostPort Silent{.host = u"127.0.0.254"_s, .port = 28910};

} // namespace

void BindingStandInTest::initTestCase()
{
#if !defined(LOBBYDIR_STANDIN_FIRST_INTERFACE) && !defined(LOBBYDIR_STANDIN_ANSWERING)
    if (testkit::lobbydirOnSystemLibraryPath())
        QSKIP("the server-directory library is on the system's library path, so no binding can miss it");
#endif
    binding = LobbydirBinding::load();
}

#if defined(LOBBYDIR_STANDIN_FIRST_INTERFACE)
// GetServerList alone: the first master only, its host and port as the
// library was handed them; a master it refuses says so in the library's
// result, and no server can be asked directly.
void BindingStandInTest::answersAsItsLibraryCan()
{
    const DirectoryAnswer listed = binding->askDirectory({.masters = {First, Second}}, {});
    QCOMPARE(listed.result, 1);
    QVERIFY(!listed.asksServers);
    QCOMPARE(fieldText(listed.records[0].Name), u"127.0.0.11:27950"_s);
    QCOMPARE(listed.masters.size(), 1);
    QCOMPARE(listed.masters[0].master, u"127.0.0.11:27950"_s);
    QCOMPARE(listed.masters[0].failure, std::nullopt);

    const DirectoryAnswer refused = binding->askDirectory({.masters = {Silent}}, {});
    QCOMPARE(refused.result, LOBBYDIR_ERROR_REFUSED);
    QCOMPARE(refused.masters[0].failure, u"GetServerList returned -2."_s);

    const ServerAnswer server = binding->askServer({.host = u"127.0.0.1"_s, .port = 26001});
    QCOMPARE(server.version, std::nullopt);
    QCOMPARE(server.reason, u"the server-directory library cannot ask a server directly"_s);
}
#elif defined(LOBBYDIR_STANDIN_ANSWERING)
// Servers asked directly by their address and port, or by a name the
// library looks up itself, which the binding hands on as it is; the
// library's result and its own words come back as they are, and each record
// says which server of the request it answers for.
void BindingStandInTest::answersAsItsLibraryCan()
{
    const auto versionOf = [this](std::uint16_t port) { return binding->askServer({.host = u"127.0.0.1"_s, .port = port}); };
    QCOMPARE(versionOf(26001).version, u"3.17.33"_s);
    QCOMPARE(versionOf(26002).version, u"9.9.9"_s);
    QCOMPARE(versionOf(26003).reason, u"the server did not answer"_s);
    const ServerAnswer failed = versionOf(26004);
    QCOMPARE(failed.reason, u"the server could not be asked"_s);
    QVERIFY2(failed.report.endsWith(u"GetServerListEx returned -4. The stand-in fails this port."_s),
             qPrintable(failed.report));

    QCOMPARE(binding->askServer({.host = u"arena.example"_s, .port = 26002}).version, u"9.9.9"_s);

    const DirectoryAnswer listed = binding->askDirectory({.masters = {First}}, {});
    QVERIFY(listed.asksServers);
    QCOMPARE(listed.result, LOBBYDIR_ERROR_REFUSED);
    QCOMPARE(listed.masters[0].failure, u"The stand-in's master refused the query."_s);

    const DirectoryAnswer direct = binding->askDirectory(
        {.masters = {First},
         .servers = {{.host = u"127.0.0.1"_s, .port = 26003}, {.host = u"127.0.0.1"_s, .port = 26002},
                     {.host = u"arena.example"_s, .port = 26001}},
         .pinnedCount = 2},
        {});
    QCOMPARE(direct.result, 2);
    QCOMPARE(direct.resultDetails.size(), 2);
    QCOMPARE(direct.resultDetails[0].askedAs, 1);
    QCOMPARE(direct.resultDetails[0].group, LOBBYDIR_GROUP_PINNED);
    QCOMPARE(direct.resultDetails[1].askedAs, 2);
    QCOMPARE(direct.resultDetails[1].group, LOBBYDIR_GROUP_EMPTY);
    QCOMPARE(direct.answered, 2);
    QCOMPARE(direct.listed, 3);
    // Not waited for, as the servers gave every answer first: no failure.
    QVERIFY(direct.masters[0].notWaitedFor);
    QVERIFY(!listed.masters[0].notWaitedFor);
}
#else
// No library of the SONAME anywhere it is looked for: every master fails
// with the places tried, and the server cannot be asked.
void BindingStandInTest::answersAsItsLibraryCan()
{
    const DirectoryAnswer listed = binding->askDirectory({.masters = {First, Second}}, {});
    QCOMPARE(listed.result, -1);
    QCOMPARE(listed.masters.size(), 2);
    for (const MasterOutcome &master : listed.masters) {
        QVERIFY(master.failure);
        QVERIFY2(master.failure->startsWith(u"The server-directory library could not be loaded"_s),
                 qPrintable(*master.failure));
    }
    QCOMPARE(binding->askServer(First).reason, u"the server-directory library could not be loaded"_s);
}
#endif

QTEST_GUILESS_MAIN(BindingStandInTest)
#include "tst_bindingstandins.moc"
