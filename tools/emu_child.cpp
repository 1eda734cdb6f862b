// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tools/emu_child.h"

#include "tools/emu_report.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

// Handed to posix_spawn, so the child gets this process's environment.
extern char** environ;

namespace emu {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

}  // namespace

std::string EmulatorPath()
{
    if (const char* dir = std::getenv("ZARVO_TEST_BIN_DIR"))
        return std::string(dir) + "/zarvo-master-emu";
    // The link leads to the running program's own file, so the result does not depend on the
    // working directory.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zarvo-master-emu").string();
}

std::uint16_t UnusedLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    // The port stays 0 from the initialisation, which makes bind pick a free one; getsockname then
    // reads back which.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

std::optional<EmulatorProcess> EmulatorProcess::Start(const std::vector<std::string>& arguments,
    std::chrono::milliseconds timeout, std::string& error)
{
    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 makes on its
    // standard output does not carry the flag.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = "no pipe";
        return std::nullopt;
    }
    const std::string program = EmulatorPath();
    // The pointers borrow from `program` and `arguments`, which both outlive the spawn call.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        error = "cannot start " + program;
        return std::nullopt;
    }
    // From here the object owns the child and the read end, so an early return stops the child and
    // closes the pipe through the destructor.
    EmulatorProcess process(pid, pipeEnds[0]);
    if (!process.ReadUntilReady(timeout, error))
        return std::nullopt;
    return process;
}

// Leaves -1 in the source, so its destructor neither signals the child nor closes the pipe that
// now belong here.
EmulatorProcess::EmulatorProcess(EmulatorProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), output_(std::exchange(other.output_, -1)),
      master_(std::move(other.master_)), masterIPv6Port_(other.masterIPv6Port_), servers_(std::move(other.servers_))
{
}

EmulatorProcess::~EmulatorProcess()
{
    Stop();
}

bool EmulatorProcess::ReadUntilReady(std::chrono::milliseconds timeout, std::string& error)
{
    // Fixed once, so a child that keeps printing cannot extend the wait.
    const auto deadline = Clock::now() + timeout;
    std::string pending;
    for (;;) {
        // A read may end inside a line: from "a\nb\nre" two lines are taken and "re" waits for the
        // next chunk.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            if (TakeLine(std::string_view(pending).substr(0, end)))
                return true;
        }
        // Rounded up, so that 0.4 ms left still polls for 1 ms instead of counting as expired.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry{output_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
            error = "the emulator did not report ready in time";
            return false;
        }
        char chunk[4096];
        const ssize_t size = ::read(output_, chunk, sizeof chunk);
        // Start() closed this process's write end, so read returns 0 once the child has ended.
        if (size <= 0) {
            error = "the emulator ended before it was ready";
            return false;
        }
        pending.append(chunk, static_cast<std::size_t>(size));
    }
}

bool EmulatorProcess::TakeLine(std::string_view line)
{
    const ReportLine report = ReadReportLine(line);
    // Tested first, because a master line with an IPv6 port must not replace the endpoint in
    // `master_`.
    if (report.kind == ReportLine::Kind::Master && report.ipv6LoopbackPort)
        masterIPv6Port_ = report.ipv6LoopbackPort;
    else if (report.kind == ReportLine::Kind::Master)
        master_ = report.endpoint;
    else if (report.kind == ReportLine::Kind::Server && report.endpoint)
        servers_.push_back(*report.endpoint);
    return report.kind == ReportLine::Kind::Ready;
}

int EmulatorProcess::Stop()
{
    // A second call, or the destructor after an explicit Stop(), ends here.
    if (pid_ < 0)
        return -1;
    ::kill(pid_, SIGTERM);
    int status = -1;
    const auto deadline = Clock::now() + 3s;
    // WNOHANG gives 0 while the child runs, so this checks every 5 ms for about three seconds
    // before SIGKILL.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    // Once reaped, the number may be given to another process, so it must not be signalled again.
    pid_ = -1;
    ::close(output_);
    output_ = -1;
    return status;
}

bool EmulatorProcess::Signal(int signal) const
{
    // The test of `pid_` matters: kill with -1 would signal every process this user may signal.
    return pid_ >= 0 && ::kill(pid_, signal) == 0;
}

std::string EmulatorProcess::MasterPortText() const
{
    return master_ ? std::to_string(master_->port) : "";
}

}  // namespace emu
