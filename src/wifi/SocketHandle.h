/*
 * A negative descriptor, such as a failed socket() result, leaves the handle invalid and closes
 * nothing; deleted copies ensure each descriptor is closed once.
 */
#pragma once

#include <unistd.h>

// Owns one socket descriptor and closes it with itself.
class SocketHandle {
public:
    explicit SocketHandle(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    ~SocketHandle()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    SocketHandle(const SocketHandle &) = delete;
    SocketHandle &operator=(const SocketHandle &) = delete;

    bool isValid() const { return m_descriptor >= 0; }
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};
