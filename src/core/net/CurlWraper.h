#pragma once

#include <curl/curl.h>

namespace rg_Kavel_ShiChuang_WangLao {

// Holds one libcurl easy handle and the request header list set on it. The handle comes from
// the process-wide pool and goes back to it when the holder goes (after the list is freed), so
// that its live connections serve the next request; a handle whose cookie engine was switched
// on is cleaned up instead, which also writes its cookie jar.
class CCurlWraper final
{
public:
    CCurlWraper();
    ~CCurlWraper();
    CCurlWraper(const CCurlWraper &) = delete;
    CCurlWraper &operator=(const CCurlWraper &) = delete;

    // The easy handle; made anew when it is missing.
    CURL *Handle();
    // Takes ownership of the list and sets it as CURLOPT_HTTPHEADER, freeing the previous one.
    void SetHeaderList(curl_slist *list);
    // The handle has kept cookies (CURLOPT_COOKIEFILE or CURLOPT_COOKIEJAR was set): never pool it.
    void MarkCookiesKept() { m_keepsCookies = true; }

private:
    CURL *m_handle = nullptr;
    curl_slist *m_headerList = nullptr; // owned
    bool m_keepsCookies = false;
};

} // namespace rg_Kavel_ShiChuang_WangLao
