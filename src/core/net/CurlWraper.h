#pragma once

#include <QString>

#include <curl/curl.h>

#include <functional>
#include <vector>

namespace rg_Kavel_ShiChuang_WangLao {

// Holds one libcurl easy handle and the request header list set on it. The handle comes from
// the process-wide pool when it is first needed and goes back to it when the holder goes (after
// the list is freed), so that its live connections serve the next request; a handle whose
// cookie engine was switched on is cleaned up instead, which also writes its cookie jar.
class CCurlWraper final
{
public:
    CCurlWraper() = default;
    ~CCurlWraper();
    CCurlWraper(const CCurlWraper &) = delete;
    CCurlWraper &operator=(const CCurlWraper &) = delete;

    // Options every handle this holder takes gets first (callbacks and their data); applied at
    // once when a handle is held already.
    void AddSetUp(std::function<void(CURL *handle)> setUp);
    // The easy handle; a pooled one is taken when none is held.
    CURL *Handle();
    // The same for a request to `url`: a handle taken now is one whose earlier requests went to
    // the same scheme, host and port where one waits in the pool, so that its connection
    // serves this request.
    CURL *HandleFor(const QString &url);
    // Takes ownership of the list and sets it as CURLOPT_HTTPHEADER, freeing the previous one.
    void SetHeaderList(curl_slist *list);
    // The handle has kept cookies (CURLOPT_COOKIEFILE or CURLOPT_COOKIEJAR was set): never pool it.
    void MarkCookiesKept() { m_keepsCookies = true; }

private:
    CURL *Held(CURL *taken);

    std::vector<std::function<void(CURL *)>> m_setUps;
    CURL *m_handle = nullptr;
    curl_slist *m_headerList = nullptr; // owned
    bool m_keepsCookies = false;
};

} // namespace rg_Kavel_ShiChuang_WangLao
