/*
 * Wraps one iconv descriptor so it is closed once, on destruction. A failed iconv_open leaves
 * iconv_t(-1), which isOpen reports and the destructor skips.
 */
#pragma once

#include <iconv.h>

// Owns one iconv conversion descriptor.
class IconvConverter {
public:
    IconvConverter(const char *to, const char *from)
        : m_handle(iconv_open(to, from))
    {
    }
    ~IconvConverter()
    {
        if (isOpen())
            iconv_close(m_handle);
    }
    // Copies are deleted because two copies would both close the one descriptor.
    IconvConverter(const IconvConverter &) = delete;
    IconvConverter &operator=(const IconvConverter &) = delete;

    bool isOpen() const { return m_handle != iconv_t(-1); }
    iconv_t handle() const { return m_handle; }

private:
    iconv_t m_handle;
};
