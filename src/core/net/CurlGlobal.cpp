#include "core/net/CurlGlobal.h"

#include "core/net/CurlSession.h"

#include <curl/curl.h>

namespace kw {

CurlGlobal::CurlGlobal()
    : m_ok(curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK)
{ }

CurlGlobal::~CurlGlobal()
{
    if (!m_ok)
        return;
    ReleasePooledEasyHandles(); // no handle may outlive libcurl's global state
    curl_global_cleanup();
}

} // namespace kw
