// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The one owner of an open file descriptor: it closes the descriptor when it
// goes, and hands it on only by a move, so a descriptor is closed exactly
// once.
#pragma once

#include <unistd.h>

#include <utility>

class FileDescriptor
{
public:
    FileDescriptor() = default;
    // Takes fd over; a negative fd (a failed open) owns nothing.
    explicit FileDescriptor(int fd) : fd(fd) {}
    FileDescriptor(FileDescriptor &&other) noexcept : fd(std::exchange(other.fd, -1)) {}
    FileDescriptor &operator=(FileDescriptor &&other) noexcept
    {
        if (this != &other) {
            close();
            fd = std::exchange(other.fd, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor() { close(); }

    int get() const { return fd; }
    bool isOpen() const { return fd >= 0; }

    // Closes the descriptor now; false when close reported an error (for a
    // file just written, that the bytes may not have reached it) or when
    // nothing was open.
    bool close()
    {
        if (fd < 0)
            return false;
        return ::close(std::exchange(fd, -1)) == 0;
    }

private:
    int fd = -1;
};
