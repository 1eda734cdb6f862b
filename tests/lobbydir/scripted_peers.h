// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Scripted peers on loopback for the lobbydir tests: a UDP socket, game
// servers that answer getinfo, list and info datagrams, and the emulator.
#pragma once

#include "lobbydir/protocol.h"
#include "tools/emu_child.h"

#include <QtTest>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

namespace scripted {

using namespace std::chrono_literals;
using lobbydir::Endpoint;

inline constexpr auto kStartTimeout = 10s;

// A failed start ends the whole test program through qFatal, with the text that Start left in
// `error`, so callers use the returned process without checking it.
inline emu::EmulatorProcess StartEmulator(const QStringList& arguments)
{
    std::vector<std::string> list;
    for (const QString& argument : arguments)
        list.push_back(argument.toStdString());
    std::string error;
    auto process = emu::EmulatorProcess::Start(list, std::chrono::duration_cast<std::chrono::milliseconds>(kStartTimeout), error);
    if (!process)
        qFatal("zarvo-master-emu: %s", error.c_str());
    return std::move(*process);
}

// Sorting makes the result independent of the order in which answers arrived: S2 and S1 give
// "S1,S2". The order is by text, so "S10" comes before "S2"; comparisons hold because both sides
// are built here.
inline QString Joined(const QList<QByteArray>& texts)
{
    QStringList list;
    for (const QByteArray& text : texts)
        list << QString::fromUtf8(text);
    list.sort();
    return list.join(',');
}

// A UDP socket on loopback for the scripted peers.
class Peer {
public:
    // The port in `address` stays zero, so bind lets the kernel pick a free one and getsockname
    // must follow to learn which. `local_` keeps address and port in host byte order, which Send
    // and Record convert from.
    Peer() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        local_ = {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
    }
    ~Peer() { ::close(fd_); }
    // The destructor closes the descriptor, so a copy would close it twice. With no move either, a
    // vector of peers has to be built at its final size, as ScriptedServers does.
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    int Fd() const { return fd_; }
    const Endpoint& Local() const { return local_; }
    std::string PortText() const { return std::to_string(local_.port); }

    struct Message {
        Endpoint from;
        QByteArray bytes;
    };

    // Takes one datagram. A timeout and a failed poll or recvfrom both come back as no message; a
    // timeout of zero takes just what is already queued.
    std::optional<Message> Receive(std::chrono::milliseconds timeout) const
    {
        pollfd entry{fd_, POLLIN, 0};
        if (::poll(&entry, 1, int(timeout.count())) <= 0)
            return std::nullopt;
        char buffer[65536];
        sockaddr_in source{};
        socklen_t length = sizeof source;
        const ssize_t size = ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&source), &length);
        if (size < 0)
            return std::nullopt;
        return Message{{ntohl(source.sin_addr.s_addr), ntohs(source.sin_port)}, QByteArray(buffer, size)};
    }

    void Send(const Endpoint& to, const QByteArray& bytes) const
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(to.address);
        address.sin_port = htons(to.port);
        ::sendto(fd_, bytes.constData(), size_t(bytes.size()), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }

private:
    int fd_;
    Endpoint local_;
};

inline const QByteArray kListHeader("\xFF\xFF\xFF\xFFgetserversResponse");
// The length is given because the mark ends in three NULs, which a plain C string would lose.
inline const QByteArray kEndMark("\\EOT\0\0\0", 7);

inline QByteArray Record(const Endpoint& server)
{
    QByteArray record("\\");
    for (int shift = 24; shift >= 0; shift -= 8)
        record += char((server.address >> shift) & 0xFF);
    return record + char(server.port >> 8) + char(server.port & 0xFF);
}

inline QByteArray ChallengeOf(const QByteArray& getinfo)
{
    const QByteArray prefix = "\xFF\xFF\xFF\xFFgetinfo ";
    return getinfo.startsWith(prefix) ? getinfo.mid(prefix.size()) : QByteArray();
}

inline bool IsGetinfo(const QByteArray& datagram)
{
    return datagram.startsWith("\xFF\xFF\xFF\xFFgetinfo");
}

// The challenge goes last, so with an empty one the text ends in the bare key, 11 characters that
// a test can chop off to leave a response with no challenge.
inline QByteArray InfoResponse(const QByteArray& name, const QByteArray& challenge)
{
    return "\xFF\xFF\xFF\xFFinfoResponse\n\\hostname\\" + name + "\\version\\3.17.40\\clients\\1\\sv_maxclients\\8\\challenge\\"
        + challenge;
}

// A fake server that answers every getinfo at once with its name.
inline void AnswerGetinfo(const Peer& server, const QByteArray& name)
{
    if (const auto query = server.Receive(2000ms))
        server.Send(query->from, InfoResponse(name, ChallengeOf(query->bytes)));
}

// Scripted game servers "S1", "S2", ... on one thread. Each datagram is
// handed to `respond`, which by default answers a getinfo at once with the
// server's name; every getinfo a server receives is counted before it is handed on,
// and a test reads the counts once WaitForQueries has seen them all come,
// since the thread may still be on its way to a query the call has sent.
class ScriptedServers {
public:
    using Respond = std::function<void(ScriptedServers&, int server, const Peer::Message& query)>;

    explicit ScriptedServers(int count, Respond respond = Answer)
        : peers_(count), queries_(count), respond_(std::move(respond)), thread_([this] { Serve(); })
    {
    }
    ~ScriptedServers()
    {
        stop_ = true;
        thread_.join();
    }

    static void Answer(ScriptedServers& servers, int server, const Peer::Message& query)
    {
        if (IsGetinfo(query.bytes))
            servers[server].Send(query.from, InfoResponse(Name(server), ChallengeOf(query.bytes)));
    }
    static QByteArray Name(int server) { return "S" + QByteArray::number(server + 1); }

    const Peer& operator[](int server) const { return peers_[server]; }
    int Queries(int server) const
    {
        const std::lock_guard lock(mutex_);
        return queries_[server];
    }
    // Waits until the servers have received `total` getinfos in all. The
    // bound only ends a test whose call never sent them.
    bool WaitForQueries(int total) const
    {
        std::unique_lock lock(mutex_);
        return counted_.wait_for(lock, kStartTimeout,
            [&] { return std::accumulate(queries_.begin(), queries_.end(), 0) >= total; });
    }
    QByteArray Records() const
    {
        QByteArray records;
        for (const Peer& peer : peers_)
            records += Record(peer.Local());
        return records;
    }
    QString Names(int count) const
    {
        QList<QByteArray> names;
        for (int i = 0; i < count; ++i)
            names << Name(i);
        return Joined(names);
    }

private:
    void Serve()
    {
        std::vector<pollfd> watched;
        for (const Peer& peer : peers_)
            watched.push_back({peer.Fd(), POLLIN, 0});
        while (!stop_) {
            if (::poll(watched.data(), watched.size(), 20) <= 0)
                continue;
            for (std::size_t i = 0; i < watched.size(); ++i) {
                if (!watched[i].revents)
                    continue;
                if (const auto query = peers_[i].Receive(0ms)) {
                    {
                        const std::lock_guard lock(mutex_);
                        queries_[i] += IsGetinfo(query->bytes);
                    }
                    counted_.notify_all();
                    respond_(*this, int(i), *query);
                }
            }
        }
    }

    std::vector<Peer> peers_;
    mutable std::mutex mutex_;
    mutable std::condition_variable counted_;
    std::vector<int> queries_;
    Respond respond_;
    std::atomic<bool> stop_ = false;
    // Declared last: Serve starts as soon as this member is constructed and uses the ones above
    // it. The destructor joins before any of them goes away.
    std::thread thread_;
};

}  // namespace scripted
