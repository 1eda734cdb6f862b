// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The rules of the channel between the launchers of one session: where its
// socket may live, and what a later start says over it.
#include "instance/instancechannel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using Form = JoinRequest::Form;

// Checks the rules for the launcher channel without opening a socket. channelSocketPath is given
// real folders with chosen modes and owners and must return either a path or a refusal with its
// reason. handoffMessage and readHandoffMessage are tested as a pair, so what one writes the other
// must read back, apart from a token that does not fit and a link that is too long. Handwritten
// messages then go to the reader alone, which must return no value for them.
class InstanceChannelTest : public QObject
{
    Q_OBJECT

private slots:
    void socketLivesOnlyWhereThisUserAlone_data();
    void socketLivesOnlyWhereThisUserAlone();
    void requestReadsBackAsSent_data();
    void requestReadsBackAsSent();
    void unfitTokenStaysBehind_data();
    void unfitTokenStaysBehind();
    void longRequestIsCutWhole();
    void peersBytesThatAreNoRequest_data();
    void peersBytesThatAreNoRequest();
};

void InstanceChannelTest::socketLivesOnlyWhereThisUserAlone_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("own folder") << "own" << 0700 << QString();
    // The empty name selects the fixed relative path "run/user" in the test. Mode 0 means that
    // nothing is created, here and in the row for the missing folder.
    QTest::newRow("relative path") << "" << 0 << "is not an absolute path";
    QTest::newRow("others may read") << "open" << 0755 << "is open to other users";
    // 0701 grants others nothing but the execute bit, which on a folder is the right to pass
    // through it; that alone is enough for a refusal.
    QTest::newRow("others may enter") << "enter" << 0701 << "is open to other users";
    QTest::newRow("a file") << "file" << 0600 << "is not a folder";
    QTest::newRow("another user's folder") << "others" << 0700 << "belongs to another user";
    QTest::newRow("missing") << "missing" << 0 << "cannot be used: No such file or directory";
    // The 100 letters and the 22 characters of "/zarvo-launcher.socket" already make 122, more
    // than the 108 bytes Linux has for a socket's path, before the temporary folder's own path is
    // added.
    QTest::newRow("path too long for a socket") << QString(100, u'd') << 0700 << "has too long a path for a socket";
}

void InstanceChannelTest::socketLivesOnlyWhereThisUserAlone()
{
    QFETCH(QString, relative);
    QFETCH(int, mode);
    QFETCH(QString, refusal);

    QTemporaryDir top;
    const QString directory = relative.isEmpty() ? QStringLiteral("run/user") : top.filePath(relative);
    if (relative == QLatin1String("file"))
        QVERIFY(QFile(directory).open(QIODevice::WriteOnly));
    else if (mode != 0)
        QVERIFY(QDir().mkdir(directory));
    // The mode is set in a separate step because the permissions given by mkdir depend on the
    // umask of whoever runs the test.
    if (mode != 0)
        QCOMPARE(::chmod(QFile::encodeName(directory).constData(), mode_t(mode)), 0);
    // Only root can give a folder away.
    if (relative == QLatin1String("others") && ::chown(QFile::encodeName(directory).constData(), 65534, gid_t(-1)) != 0)
        QSKIP("the folder cannot be given to another user here");

    const auto place = channelSocketPath(directory);
    // An empty directory is also refused, but with an empty reason, unlike the refusals in the
    // table. std::get throws if the other alternative is held, so this checks the kind of result
    // as well.
    QVERIFY(std::get<ChannelRefusal>(channelSocketPath(QString())).reason.isEmpty());
    if (refusal.isEmpty()) {
        QCOMPARE(std::get<QString>(place), directory + QStringLiteral("/zarvo-launcher.socket"));
    } else {
        const QString reason = std::get<ChannelRefusal>(place).reason;
        // The reason has to name the folder as well as the cause, and a failing row prints the
        // whole reason.
        QVERIFY2(reason.contains(directory) && reason.contains(refusal), qPrintable(reason));
    }
}

void InstanceChannelTest::requestReadsBackAsSent_data()
{
    QTest::addColumn<Handoff>("handoff");

    QTest::newRow("bring forward") << Handoff{};
    QTest::newRow("link") << Handoff{.join = JoinRequest{.form = Form::Link, .text = "zarvo://h:1"}};
    QTest::newRow("address") << Handoff{.join = JoinRequest{.form = Form::Address, .text = "h:1"}};
    // An address that is present but empty must come back as a join request and not turn into a
    // plain request to bring the window forward.
    QTest::newRow("empty address") << Handoff{.join = JoinRequest{.form = Form::Address, .text = ""}};
    // The text contains a line break followed by a verb. It has to come back whole, as part of the
    // link, and not be read as a second request.
    QTest::newRow("link of other letters and lines")
        << Handoff{.join = JoinRequest{.form = Form::Link, .text = QString::fromUtf8("zarvo://b\u00fc\nSHOW:1")}};
    QTest::newRow("bring forward with a token") << Handoff{.activationToken = "kwin-1234_TIME5678"};
    QTest::newRow("link with a token")
        << Handoff{.join = JoinRequest{.form = Form::Link, .text = "zarvo://h:1"}, .activationToken = "t"};
    QTest::newRow("longest token") << Handoff{.activationToken = QByteArray(ActivationTokenLimit, 'a')};
}

void InstanceChannelTest::requestReadsBackAsSent()
{
    QFETCH(Handoff, handoff);
    QCOMPARE(readHandoffMessage(handoffMessage(handoff)), std::optional<Handoff>(handoff));
}

// A link longer than any server's goes over cut, at a character's start,
// and is refused there all the same.
// A token the running launcher would not take stays behind.
void InstanceChannelTest::unfitTokenStaysBehind_data()
{
    QTest::addColumn<QByteArray>("token");

    QTest::newRow("blank") << QByteArray("a b");
    // If this token were sent as it stands, its second line would read like a request of its own.
    QTest::newRow("line end") << QByteArray("a\nLINK zarvo://evil:1");
    QTest::newRow("too long") << QByteArray(ActivationTokenLimit + 1, 'a');
}

void InstanceChannelTest::unfitTokenStaysBehind()
{
    QFETCH(QByteArray, token);
    const Handoff handoff{.join = JoinRequest{.form = Form::Address, .text = "h:1"}, .activationToken = token};
    // Only the token is dropped. The join request still arrives, so an unfit token does not cost
    // the user the action asked for.
    QCOMPARE(readHandoffMessage(handoffMessage(handoff)),
             std::optional<Handoff>(Handoff{.join = handoff.join}));
}

void InstanceChannelTest::longRequestIsCutWhole()
{
    // In UTF-8 each ü takes two bytes, so the link is 8 + 4000 + 2 = 4010 bytes long, and a cut at
    // an arbitrary byte could split a letter.
    const QString link = QStringLiteral("zarvo://") + QString(2000, QChar(0x00fc)) + QStringLiteral(":1");
    const QByteArray message = handoffMessage(
        {.join = JoinRequest{.form = Form::Link, .text = link}, .activationToken = QByteArray(ActivationTokenLimit, 't')});
    // The longest token is sent along, so the link has to be cut to the room that is left after
    // it.
    QVERIFY(message.size() <= HandoffLimit);
    const std::optional<Handoff> read = readHandoffMessage(message);
    QVERIFY(read && read->join);
    QCOMPARE(read->activationToken, QByteArray(ActivationTokenLimit, 't'));
    QVERIFY(link.startsWith(read->join->text));
    // Half a letter would decode to the replacement character, which the link itself does not
    // contain.
    QVERIFY(!read->join->text.contains(QChar::ReplacementCharacter));
    QVERIFY(std::holds_alternative<JoinRefusal>(readJoinRequest(*read->join)));
}

void InstanceChannelTest::peersBytesThatAreNoRequest_data()
{
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("unknown verb") << QByteArray("HELLO");
    QTest::newRow("verb in small letters") << QByteArray("show");
    QTest::newRow("show with more") << QByteArray("SHOW me");
    QTest::newRow("link without its blank") << QByteArray("LINKzarvo://h:1");
    // The five bytes of the verb and its blank put this message over the limit by exactly that
    // much.
    QTest::newRow("too long") << QByteArray("LINK ") + QByteArray(HandoffLimit, 'x');
    // A token line only precedes a request, so without a verb after it there is nothing to act on.
    QTest::newRow("token alone") << QByteArray("TOKEN abc\n");
    QTest::newRow("token without its line's end") << QByteArray("TOKEN abcSHOW");
    QTest::newRow("empty token") << QByteArray("TOKEN \nSHOW");
    QTest::newRow("token with a blank") << QByteArray("TOKEN a b\nSHOW");
    QTest::newRow("token with a control byte") << QByteArray("TOKEN a\x1b\nSHOW");
    QTest::newRow("token too long") << QByteArray("TOKEN ") + QByteArray(ActivationTokenLimit + 1, 'a') + "\nSHOW";
}

void InstanceChannelTest::peersBytesThatAreNoRequest()
{
    QFETCH(QByteArray, message);
    // std::nullopt differs from an empty Handoff, which is itself a valid request to bring the
    // window forward.
    QCOMPARE(readHandoffMessage(message), std::nullopt);
}

QTEST_APPLESS_MAIN(InstanceChannelTest)
#include "tst_instancechannel.moc"
