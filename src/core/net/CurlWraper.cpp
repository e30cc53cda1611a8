/*
 * Implements the holder of one pooled easy handle. Handle and HandleFor take a handle only on
 * first use, and Held runs every recorded set-up on it. The destructor detaches and frees the
 * header list, then returns the handle to the pool, which reuses it unless cookies were kept.
 */
#include "core/net/CurlWraper.h"

#include "core/net/CurlSession.h"

namespace rg_Kavel_ShiChuang_WangLao {

CCurlWraper::~CCurlWraper()
{
    // Detaches the list before it is freed, so the handle never points at freed memory.
    if (m_handle)
        curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(m_headerList);
    kw::ReleaseEasyHandle(m_handle, !m_keepsCookies);
}

void CCurlWraper::AddSetUp(std::function<void(CURL *handle)> setUp)
{
    if (m_handle)
        setUp(m_handle);
    m_setUps.push_back(std::move(setUp));
}

CURL *CCurlWraper::Held(CURL *taken)
{
    m_handle = taken;
    if (m_handle)
        for (const auto &setUp : m_setUps)
            setUp(m_handle);
    return m_handle;
}

CURL *CCurlWraper::Handle()
{
    return m_handle ? m_handle : Held(kw::AcquireEasyHandle());
}

CURL *CCurlWraper::HandleFor(const QString &url)
{
    return m_handle ? m_handle : Held(kw::AcquireEasyHandle(url));
}

void CCurlWraper::SetHeaderList(curl_slist *list)
{
    // The new list is set before the old one is freed, for the same reason.
    curl_easy_setopt(Handle(), CURLOPT_HTTPHEADER, list);
    curl_slist_free_all(m_headerList);
    m_headerList = list;
}

} // namespace rg_Kavel_ShiChuang_WangLao
