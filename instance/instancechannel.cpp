// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "instance/instancechannel.h"

#include "common/filedescriptor.h"
#include "common/textdecoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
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
// Held for a moment, by a launcher that decides whether it is the first and
// by the first as it gives the channel up: under it, the first's lock is
// held exactly while its socket listens.
const char DecidingLockName[] = "zarvo-launcher.lock";
// Held by the first for as long as it serves; the system lets it go when
// the first ends, however it ends.
const char FirstLockName[] = "zarvo-launcher.first";

// The whole time a later start gives the running launcher, from its own
// start to the answer; the longest the first waits for the deciding lock as
// it gives the channel up; and how long it listens to one peer.
constexpr auto AnswerWait = 10s;
constexpr auto GiveUpWait = 2s;
constexpr int PeerWaitMs = 5000;
// Peers heard at once; more wait their turn in the listening queue.
constexpr int MaxPeers = 8;
constexpr int ListenQueue = 64;

struct ChannelText
{
    Q_DECLARE_TR_FUNCTIONS(InstanceChannel)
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

FileDescriptor openLockFile(const QByteArray &path)
{
    return FileDescriptor(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
}

// The deciding lock is held only for a few system calls; a holder stopped
// in between costs the time left.
bool lockBy(int fd, Clock::time_point deadline)
{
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

// Connects to the first's socket, waiting by the deadline while its
// listening queue is full; the connection it gives back does not block.
FileDescriptor connectBy(const QByteArray &path, Clock::time_point deadline)
{
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int left = millisecondsLeft(deadline);
    if (!fd.isOpen() || left == 0) {
        errno = EAGAIN;
        return FileDescriptor();
    }
    const timeval wait{.tv_sec = left / 1000, .tv_usec = (left % 1000) * 1000};
    const sockaddr_un address = socketAddress(path);
    if (::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait) != 0
        || ::connect(fd.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::fcntl(fd.get(), F_SETFL, O_NONBLOCK) != 0)
        return FileDescriptor();
    return fd;
}

enum class Answer {
    // The first took the request.
    Taken,
    // The connection ended unanswered: the first gave the channel up or ended.
    Refused,
    // No answer by the deadline; the first will never take the request.
    Withdrawn,
};

// Past the deadline the request is withdrawn: once this side no longer
// receives, no answer can be delivered, and the first takes a request only
// as its answer is delivered. An answer delivered before is still read.
Answer withdraw(int fd, QByteArray answer)
{
    ::shutdown(fd, SHUT_RDWR);
    char buffer[16];
    ssize_t n;
    while (answer.size() <= Taken.size() && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
        answer.append(buffer, n);
    return answer == Taken ? Answer::Taken : Answer::Withdrawn;
}

// Sends the whole message, ends the sending side and waits for the first
// launcher's answer, all by the one deadline.
Answer handOver(int fd, const QByteArray &message, Clock::time_point deadline)
{
    for (qsizetype sent = 0; sent < message.size();) {
        const ssize_t n = ::send(fd, message.constData() + sent, std::size_t(message.size() - sent), MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return Answer::Refused;
        else if (!waitFor(fd, POLLOUT, deadline))
            return withdraw(fd, {});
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
            return Answer::Refused;
        else if (!waitFor(fd, POLLIN, deadline))
            return withdraw(fd, answer);
    }
    return answer == Taken ? Answer::Taken : Answer::Refused;
}

struct ListeningSocket
{
    FileDescriptor fd;
    struct stat bound{};
};

// Binds the socket's name, taking over a name left by a launcher that was
// killed; it is removed only when it is a socket. Called by the first, under
// the deciding lock.
std::variant<ListeningSocket, QString> listenAt(const QByteArray &path)
{
    const QString name = QString::fromLocal8Bit(path);
    struct stat status{};
    if (::lstat(path.constData(), &status) == 0) {
        if (!S_ISSOCK(status.st_mode))
            return ChannelText::tr("%1 is not a socket.").arg(name);
        ::unlink(path.constData());
    } else if (errno != ENOENT) {
        return systemError(name) + u'.';
    }
    ListeningSocket listening{.fd = FileDescriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))};
    const sockaddr_un address = socketAddress(path);
    if (!listening.fd.isOpen()
        || ::bind(listening.fd.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(listening.fd.get(), ListenQueue) != 0 || ::lstat(path.constData(), &listening.bound) != 0)
        return systemError(name) + u'.';
    return listening;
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

// Calls back when the object it watches is about to close.
class CloseWatch : public QObject
{
public:
    CloseWatch(QObject *watched, std::function<void()> closing) : closing(std::move(closing))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            closing();
        return false;
    }

private:
    std::function<void()> closing;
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
    text.truncate(utf8PrefixLength(text, HandoffLimit - verb.size()));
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
        return ChannelRefusal{ChannelText::tr("Each start opens a window of its own: the runtime directory %1 %2.")
                                  .arg(runtimeDirectory, why)};
    };
    if (!QDir::isAbsolutePath(runtimeDirectory))
        return refused(ChannelText::tr("is not an absolute path"));
    struct stat status{};
    if (::stat(QFile::encodeName(runtimeDirectory).constData(), &status) != 0)
        return refused(systemError(ChannelText::tr("cannot be used")));
    if (!S_ISDIR(status.st_mode))
        return refused(ChannelText::tr("is not a folder"));
    if (status.st_uid != ::geteuid())
        return refused(ChannelText::tr("belongs to another user"));
    if ((status.st_mode & 077) != 0)
        return refused(ChannelText::tr("is open to other users"));
    const QString path = QDir(runtimeDirectory).filePath(QString::fromLatin1(SocketName));
    if (QFile::encodeName(path).size() >= qsizetype(sizeof(sockaddr_un::sun_path)))
        return refused(ChannelText::tr("has too long a path for a socket"));
    return path;
}

// The first's side: the socket it listens on, the lock it holds while it
// does, and the peers it hears.
class InstanceChannel::Listener
{
public:
    Listener(FileDescriptor firstLock, ListeningSocket listening, QByteArray path)
        : firstLock(std::move(firstLock)), socket(std::move(listening.fd)), path(std::move(path)),
          device(listening.bound.st_dev), inode(listening.bound.st_ino)
    {
    }

    // Removes the name unless another launcher has bound it meanwhile, then
    // closes the socket, which refuses every peer not yet heard.
    ~Listener()
    {
        struct stat status{};
        if (::lstat(path.constData(), &status) == 0 && status.st_dev == device && status.st_ino == inode)
            ::unlink(path.constData());
    }

    void serve(HandoffHandler handoffHandler)
    {
        handler = std::move(handoffHandler);
        acceptor = std::make_unique<QSocketNotifier>(socket.get(), QSocketNotifier::Read);
        QObject::connect(acceptor.get(), &QSocketNotifier::activated, &peers, [this] { acceptPeers(); });
    }

private:
    // Peers beyond MaxPeers stay in the listening queue until one is done.
    void acceptPeers()
    {
        while (openPeers < MaxPeers) {
            FileDescriptor connection(::accept4(socket.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
            if (!connection.isOpen())
                return;
            if (!peerIsThisUser(connection.get()))
                continue;
            auto *peer = new Peer(std::move(connection), &peers);
            ++openPeers;
            QObject::connect(&peer->readable, &QSocketNotifier::activated, peer, [this, peer] { readFrom(peer); });
            QObject::connect(&peer->dawdling, &QTimer::timeout, peer, [this, peer] { drop(peer); });
        }
        acceptor->setEnabled(false);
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
        // The answer is the taking: only an answer that reached the peer
        // makes the request the window's, which takes it at once, with
        // nothing run in between. A peer that has given up receives none.
        const bool answered = handoff
            && ::send(peer->fd.get(), Taken.constData(), std::size_t(Taken.size()), MSG_NOSIGNAL | MSG_DONTWAIT)
                == Taken.size();
        drop(peer);
        if (answered)
            handler(*handoff);
    }

    void drop(Peer *peer)
    {
        peer->readable.setEnabled(false);
        peer->dawdling.stop();
        peer->readable.disconnect();
        peer->dawdling.disconnect();
        ::shutdown(peer->fd.get(), SHUT_RDWR);
        --openPeers;
        acceptor->setEnabled(true);
        peer->deleteLater();
    }

    // Released last, once the name is gone and the socket closed.
    FileDescriptor firstLock;
    FileDescriptor socket;
    QByteArray path;
    dev_t device;
    ino_t inode;
    HandoffHandler handler;
    // The parent of every peer, and the context of the handler's calls.
    QObject peers;
    std::unique_ptr<QSocketNotifier> acceptor;
    int openPeers = 0;
};

InstanceChannel::InstanceChannel() = default;

InstanceChannel::~InstanceChannel()
{
    giveUp();
}

InstanceChannel::Role InstanceChannel::claim(const QString &runtimeDirectory, const Handoff &handoff)
{
    const auto deadline = Clock::now() + AnswerWait;
    const auto place = channelSocketPath(runtimeDirectory);
    if (const auto *refusal = std::get_if<ChannelRefusal>(&place)) {
        why = refusal->reason;
        return Role::Alone;
    }
    const QByteArray path = QFile::encodeName(std::get<QString>(place));
    const QDir folder(runtimeDirectory);
    decidingLock = QFile::encodeName(folder.filePath(QString::fromLatin1(DecidingLockName)));
    const QByteArray firstLockPath = QFile::encodeName(folder.filePath(QString::fromLatin1(FirstLockName)));
    const auto alone = [this](const QString &reason) {
        why = ChannelText::tr("Each start opens a window of its own: %1").arg(reason);
        return Role::Alone;
    };
    const auto unanswered = [this](const QString &reason) {
        why = ChannelText::tr("%1; this one ends without a window.").arg(reason);
        return Role::Unanswered;
    };

    const FileDescriptor deciding = openLockFile(decidingLock);
    FileDescriptor firstLock = openLockFile(firstLockPath);
    if (!deciding.isOpen() || !firstLock.isOpen())
        return alone(systemError(QString::fromLocal8Bit(deciding.isOpen() ? firstLockPath : decidingLock)));
    const QByteArray message = handoffMessage(handoff);
    for (;;) {
        if (!lockBy(deciding.get(), deadline))
            return unanswered(ChannelText::tr("another launcher of this session holds %1 and does not go on")
                                  .arg(QString::fromLocal8Bit(decidingLock)));
        if (::flock(firstLock.get(), LOCK_EX | LOCK_NB) == 0) {
            auto listening = listenAt(path);
            if (const auto *failure = std::get_if<QString>(&listening))
                return alone(*failure);
            listener = std::make_unique<Listener>(std::move(firstLock), std::get<ListeningSocket>(std::move(listening)), path);
            return Role::First;
        }
        const FileDescriptor peer = connectBy(path, deadline);
        const int connectError = errno;
        ::flock(deciding.get(), LOCK_UN);
        if (!peer.isOpen()) {
            errno = connectError;
            return unanswered(systemError(
                ChannelText::tr("the running launcher cannot be reached at %1").arg(QString::fromLocal8Bit(path))));
        }
        if (!peerIsThisUser(peer.get()))
            return alone(ChannelText::tr("%1 belongs to another user.").arg(QString::fromLocal8Bit(path)));
        switch (handOver(peer.get(), message, deadline)) {
        case Answer::Taken:
            return Role::HandedOver;
        case Answer::Withdrawn:
            return unanswered(ChannelText::tr("the running launcher did not take the request on %1 within %2 s, and "
                                              "will not act on it")
                                  .arg(QString::fromLocal8Bit(path),
                                       QString::number(std::chrono::seconds(AnswerWait).count())));
        case Answer::Refused:
            break;
        }
    }
}

void InstanceChannel::serve(QObject *window, HandoffHandler handler)
{
    if (!listener)
        return;
    listener->serve(std::move(handler));
    closeWatch = std::make_unique<CloseWatch>(window, [this] { giveUp(); });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, closeWatch.get(),
                     [this] { giveUp(); });
}

// Under the deciding lock, so that a later start sees the first's lock held
// only while its socket listens: the name goes, the socket closes (refusing
// every peer not yet answered), and the first's lock is let go, in one step.
void InstanceChannel::giveUp()
{
    if (!listener)
        return;
    const FileDescriptor deciding = openLockFile(decidingLock);
    if (deciding.isOpen())
        lockBy(deciding.get(), Clock::now() + GiveUpWait);
    listener.reset();
}
