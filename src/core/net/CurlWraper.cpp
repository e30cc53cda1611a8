#include "core/net/CurlWraper.h"

#include "core/net/CurlSession.h"

namespace rg_Kavel_ShiChuang_WangLao {

CCurlWraper::CCurlWraper()
    : m_handle(kw::AcquireEasyHandle())
{ }

CCurlWraper::~CCurlWraper()
{
    if (m_handle)
        curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(m_headerList);
    kw::ReleaseEasyHandle(m_handle, !m_keepsCookies);
}

CURL *CCurlWraper::Handle()
{
    if (!m_handle)
        m_handle = kw::AcquireEasyHandle();
    return m_handle;
}

void CCurlWraper::SetHeaderList(curl_slist *list)
{
    curl_easy_setopt(Handle(), CURLOPT_HTTPHEADER, list);
    curl_slist_free_all(m_headerList);
    m_headerList = list;
}

} // namespace rg_Kavel_ShiChuang_WangLao
