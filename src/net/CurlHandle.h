#pragma once

// One libcurl easy handle, owned; the library's global set-up runs before the first.

#include <curl/curl.h>

class CurlHandle {
public:
    CurlHandle();
    ~CurlHandle();
    CurlHandle(const CurlHandle &) = delete;
    CurlHandle &operator=(const CurlHandle &) = delete;

    // Null when libcurl could not make a handle.
    CURL *get() const { return m_handle; }

private:
    CURL *m_handle;
};
