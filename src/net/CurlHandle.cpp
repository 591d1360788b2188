#include "net/CurlHandle.h"

namespace {

// libcurl's global set-up is not safe to race with the first handle of another thread.
void initialiseCurlOnce()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

} // namespace

CurlHandle::CurlHandle()
{
    initialiseCurlOnce();
    m_handle = curl_easy_init();
}

CurlHandle::~CurlHandle()
{
    if (m_handle)
        curl_easy_cleanup(m_handle);
}
