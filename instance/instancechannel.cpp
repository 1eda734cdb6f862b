// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "instance/instancechannel.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const QByteArray ShowVerb = "SHOW";
const QByteArray LinkVerb = "LINK ";
const QByteArray AddressVerb = "CONNECT ";
// Before the request, on a line of its own.
const QByteArray TokenVerb = "TOKEN ";
const QByteArray Taken = "OK\n";

const char SocketName[] = "zarvo-launcher.socket";
const char LockName[] = "zarvo-launcher.lock";

// How long a later start waits for the lock and for the first launcher's
// answer, and how long the first listens to one peer before it drops it.
constexpr auto LockWait = 2s;
constexpr auto AnswerWait = 10s;
constexpr int PeerWaitMs = 5000;
constexpr int MaxPeers = 8;

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : fd(fd) {}
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FileDescriptor(FileDescriptor &&other) noexcept : fd(std::exchange(other.fd, -1)) {}
    FileDescriptor &operator=(FileDescriptor &&) = delete;

    int get() const { return fd; }
    bool valid() const { return fd >= 0; }

private:
    int fd;
};

QString systemError(const QString &what)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

sockaddr_un socketAddress(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return address;
}

bool peerIsThisUser(int fd)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == ::geteuid();
}

// The lock is held only while a launcher decides whether it is the first,
// which takes no waiting; a holder stopped in between costs LockWait.
bool lockWithin(int fd, Clock::duration wait)
{
    const auto deadline = Clock::now() + wait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK || Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

int millisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

bool waitFor(int fd, short events, Clock::time_point deadline)
{
    pollfd watched{.fd = fd, .events = events, .revents = 0};
    int ready;
    do
        ready = ::poll(&watched, 1, millisecondsLeft(deadline));
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// Sends the whole message, ends the sending side and waits for the first
// launcher's answer, all by the one deadline.
bool handOver(int fd, const QByteArray &message)
{
    const auto deadline = Clock::now() + AnswerWait;
    for (qsizetype sent = 0; sent < message.size();) {
        const ssize_t n = ::send(fd, message.constData() + sent, std::size_t(message.size() - sent), MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        else if (!waitFor(fd, POLLOUT, deadline))
            return false;
    }
    ::shutdown(fd, SHUT_WR);
    QByteArray answer;
    char buffer[16];
    while (answer.size() <= Taken.size()) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n == 0)
            break;
        if (n > 0)
            answer.append(buffer, n);
        else if (errno != EAGAIN && errno != EINTR)
            return false;
        else if (!waitFor(fd, POLLIN, deadline))
            return false;
    }
    return answer == Taken;
}

bool isActivationToken(QByteArrayView token)
{
    return !token.isEmpty() && token.size() <= ActivationTokenLimit
        && std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

// One peer of the listening socket: what it has said so far, and the time
// it has left to finish.
class Peer : public QObject
{
public:
    Peer(FileDescriptor connection, QObject *parent)
        : QObject(parent), fd(std::move(connection)), readable(fd.get(), QSocketNotifier::Read, this)
    {
        dawdling.setSingleShot(true);
        dawdling.start(PeerWaitMs);
    }

    FileDescriptor fd;
    QByteArray received;
    QSocketNotifier readable;
    QTimer dawdling{this};
};

} // namespace

QByteArray handoffMessage(const Handoff &handoff)
{
    const QByteArray token =
        isActivationToken(handoff.activationToken) ? TokenVerb + handoff.activationToken + '\n' : QByteArray();
    if (!handoff.join)
        return token + ShowVerb;
    const QByteArray verb = token + (handoff.join->form == JoinRequest::Form::Link ? LinkVerb : AddressVerb);
    QByteArray text = handoff.join->text.toUtf8();
    // Cut at the start of a character, never inside one.
    qsizetype room = HandoffLimit - verb.size();
    if (text.size() > room) {
        while (room > 0 && (text[room] & 0xC0) == 0x80)
            --room;
        text.truncate(room);
    }
    return verb + text;
}

std::optional<Handoff> readHandoffMessage(QByteArrayView message)
{
    if (message.size() > HandoffLimit)
        return std::nullopt;
    Handoff handoff;
    if (message.startsWith(TokenVerb)) {
        const qsizetype end = message.indexOf('\n');
        const QByteArrayView token = message.sliced(TokenVerb.size(), std::max<qsizetype>(end - TokenVerb.size(), 0));
        if (end < 0 || !isActivationToken(token))
            return std::nullopt;
        handoff.activationToken = token.toByteArray();
        message = message.sliced(end + 1);
    }
    if (message == ShowVerb)
        return handoff;
    for (const auto &[verb, form] : {std::pair{LinkVerb, JoinRequest::Form::Link},
                                     std::pair{AddressVerb, JoinRequest::Form::Address}}) {
        if (message.startsWith(verb)) {
            handoff.join = JoinRequest{.form = form, .text = QString::fromUtf8(message.sliced(verb.size()))};
            return handoff;
        }
    }
    return std::nullopt;
}

std::variant<QString, ChannelRefusal> channelSocketPath(const QString &runtimeDirectory)
{
    if (runtimeDirectory.isEmpty())
        return ChannelRefusal{};
    const auto refused = [&](const QString &why) {
        return ChannelRefusal{QStringLiteral("Each start opens a window of its own: the runtime directory %1 %2.")
                                  .arg(runtimeDirectory, why)};
    };
    if (!QDir::isAbsolutePath(runtimeDirectory))
        return refused(QStringLiteral("is not an absolute path"));
    struct stat status{};
    if (::stat(QFile::encodeName(runtimeDirectory).constData(), &status) != 0)
        return refused(systemError(QStringLiteral("cannot be used")));
    if (!S_ISDIR(status.st_mode))
        return refused(QStringLiteral("is not a folder"));
    if (status.st_uid != ::geteuid())
        return refused(QStringLiteral("belongs to another user"));
    if ((status.st_mode & 077) != 0)
        return refused(QStringLiteral("is open to other users"));
    const QString path = QDir(runtimeDirectory).filePath(QString::fromLatin1(SocketName));
    if (QFile::encodeName(path).size() >= qsizetype(sizeof(sockaddr_un::sun_path)))
        return refused(QStringLiteral("has too long a path for a socket"));
    return path;
}

class InstanceChannel::Listener
{
public:
    Listener(FileDescriptor listening, QByteArray path, const struct stat &bound, HandoffHandler handler)
        : socket(std::move(listening)), path(std::move(path)), device(bound.st_dev), inode(bound.st_ino),
          handler(std::move(handler)), acceptor(socket.get(), QSocketNotifier::Read)
    {
        QObject::connect(&acceptor, &QSocketNotifier::activated, &peers, [this] { acceptPeers(); });
    }

    ~Listener()
    {
        struct stat status{};
        if (::lstat(path.constData(), &status) == 0 && status.st_dev == device && status.st_ino == inode)
            ::unlink(path.constData());
    }

private:
    void acceptPeers()
    {
        for (;;) {
            FileDescriptor connection(::accept4(socket.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
            if (!connection.valid())
                return;
            if (openPeers >= MaxPeers || !peerIsThisUser(connection.get()))
                continue;
            auto *peer = new Peer(std::move(connection), &peers);
            ++openPeers;
            QObject::connect(&peer->readable, &QSocketNotifier::activated, peer, [this, peer] { readFrom(peer); });
            QObject::connect(&peer->dawdling, &QTimer::timeout, peer, [this, peer] { drop(peer); });
        }
    }

    // A peer says its request and ends its side; anything longer than a
    // request can be, or any failure, drops it unanswered.
    void readFrom(Peer *peer)
    {
        char buffer[HandoffLimit + 1];
        for (;;) {
            const ssize_t n = ::recv(peer->fd.get(), buffer, sizeof buffer, 0);
            if (n > 0) {
                peer->received.append(buffer, n);
                if (peer->received.size() > HandoffLimit)
                    return drop(peer);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                return;
            if (n < 0)
                return drop(peer);
            break;
        }
        const std::optional<Handoff> handoff = readHandoffMessage(peer->received);
        if (handoff)
            ::send(peer->fd.get(), Taken.constData(), std::size_t(Taken.size()), MSG_NOSIGNAL);
        drop(peer);
        // Heard once the peer is gone, from the event loop: the handler may
        // open a message box or wait for a server.
        if (handoff)
            QMetaObject::invokeMethod(&peers, [this, request = *handoff] { handler(request); }, Qt::QueuedConnection);
    }

    void drop(Peer *peer)
    {
        peer->readable.setEnabled(false);
        peer->dawdling.stop();
        peer->readable.disconnect();
        peer->dawdling.disconnect();
        ::shutdown(peer->fd.get(), SHUT_RDWR);
        --openPeers;
        peer->deleteLater();
    }

    FileDescriptor socket;
    QByteArray path;
    dev_t device;
    ino_t inode;
    HandoffHandler handler;
    // The parent of every peer, and the context of the handler's calls.
    QObject peers;
    QSocketNotifier acceptor;
    int openPeers = 0;
};

InstanceChannel::InstanceChannel() = default;
InstanceChannel::~InstanceChannel() = default;

InstanceChannel::Role InstanceChannel::claim(const QString &runtimeDirectory, const Handoff &handoff,
                                             HandoffHandler handler)
{
    const auto place = channelSocketPath(runtimeDirectory);
    if (const auto *refusal = std::get_if<ChannelRefusal>(&place)) {
        why = refusal->reason;
        return Role::Alone;
    }
    const QByteArray path = QFile::encodeName(std::get<QString>(place));
    const QByteArray lockPath = QFile::encodeName(QDir(runtimeDirectory).filePath(QString::fromLatin1(LockName)));
    const auto alone = [this](const QString &reason) {
        why = QStringLiteral("Each start opens a window of its own: ") + reason;
        return Role::Alone;
    };

    const FileDescriptor lock(::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock.valid())
        return alone(systemError(QString::fromLocal8Bit(lockPath)));
    if (!lockWithin(lock.get(), LockWait))
        return alone(QStringLiteral("another launcher holds %1.").arg(QString::fromLocal8Bit(lockPath)));

    const sockaddr_un address = socketAddress(path);
    const auto *generic = reinterpret_cast<const sockaddr *>(&address);
    FileDescriptor peer(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!peer.valid())
        return alone(systemError(QStringLiteral("no socket")));
    if (::connect(peer.get(), generic, sizeof address) == 0) {
        ::flock(lock.get(), LOCK_UN);
        if (!peerIsThisUser(peer.get()))
            return alone(QStringLiteral("%1 belongs to another user.").arg(QString::fromLocal8Bit(path)));
        if (!handOver(peer.get(), handoffMessage(handoff)))
            return alone(QStringLiteral("the running launcher did not answer on %1.").arg(QString::fromLocal8Bit(path)));
        return Role::HandedOver;
    }
    // Refused: a name without a listener, left by a launcher that was
    // killed. It is removed only when it is a socket.
    if (errno == ECONNREFUSED) {
        struct stat status{};
        if (::lstat(path.constData(), &status) == 0 && !S_ISSOCK(status.st_mode))
            return alone(QStringLiteral("%1 is not a socket.").arg(QString::fromLocal8Bit(path)));
        ::unlink(path.constData());
    } else if (errno != ENOENT) {
        return alone(systemError(QString::fromLocal8Bit(path)) + u'.');
    }

    FileDescriptor listening(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    struct stat bound{};
    if (!listening.valid() || ::bind(listening.get(), generic, sizeof address) != 0
        || ::listen(listening.get(), MaxPeers) != 0 || ::lstat(path.constData(), &bound) != 0)
        return alone(systemError(QString::fromLocal8Bit(path)) + u'.');
    listener = std::make_unique<Listener>(std::move(listening), path, bound, std::move(handler));
    return Role::First;
}
