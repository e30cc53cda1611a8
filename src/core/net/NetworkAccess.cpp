#include "core/net/NetworkAccess.h"

#include "core/net/CurlSession.h"

#include <array>

namespace rg_Kavel_ShiChuang_WangLao {

rg_WangLaoFangWenLei::rg_WangLaoFangWenLei()
{
    m_transfer.AddHandleSetUp(
        [](CURL *handle) { curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L); });
    m_transfer.Progress.Bind(
        [](CKavObject *target, CKavObject *, std::int64_t, std::int64_t downloadTotal,
            std::int64_t downloaded, std::int64_t uploadTotal, std::int64_t uploaded) {
            auto *self = static_cast<rg_WangLaoFangWenLei *>(target);
            self->Progress.Raise(self, downloadTotal, downloaded, uploadTotal, uploaded);
            return 0;
        },
        this);
}

QString rg_WangLaoFangWenLei::MethodName(int method)
{
    static constexpr std::array<const char *, 9> names {
        "GET", "POST", "HEAD", "PUT", "OPTIONS", "DELETE", "TRACE", "CONNECT", "PATCH"};
    if (method < 0 || method >= int(names.size()))
        method = 0;
    return QString::fromLatin1(names[std::size_t(method)]);
}

rg_WangYeFangWenXiangYingLei rg_WangLaoFangWenLei::Send(const QString &url, int method,
    const QString &body, const QStringList &headerLines, const QString &cookie,
    const QString &acceptedEncodings, const QString &proxy, const QString &proxyUserName,
    const QString &proxyPassword)
{
    CURL *handle = m_transfer.HandleFor(url);
    curl_easy_setopt(handle, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(handle, CURLOPT_TCP_FASTOPEN, 1L);
    m_transfer.SetCustomRequest(MethodName(method));
    m_transfer.SetHeaderLines(headerLines);
    m_transfer.SetCookie(cookie);
    // The body is set even when empty (size 0, no data), so every method but HEAD goes out as
    // libcurl sends a form post: with "Content-Length: 0" and, unless the header lines name
    // one, "Content-Type: application/x-www-form-urlencoded".
    m_transfer.SetBody(body.toUtf8(), true);
    curl_easy_setopt(handle, CURLOPT_NOBODY, method == 2 ? 1L : 0L);
    m_transfer.SetAcceptEncoding(acceptedEncodings);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kw::MaxRedirects);
    m_transfer.SetProxy(proxy);
    m_transfer.SetProxyUserName(proxyUserName);
    m_transfer.SetProxyPassword(proxyPassword);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 0L);
    kw::ApplyTransferPolicy(handle);
    if (m_httpsOnly)
        kw::RestrictToHttps(handle);

    rg_WangYeFangWenXiangYingLei response;
    m_transfer.SetReceivers(&response.m_body, &response.m_headerLines);
    const CURLcode result = m_transfer.Perform();
    m_transferResult = int(result);
    m_transfer.SetReceivers(nullptr, nullptr);
    response.ReadHeaderLines();

    long redirectCount = 0;
    long statusCode = 0;
    curl_off_t totalTime = 0;
    curl_easy_getinfo(handle, CURLINFO_REDIRECT_COUNT, &redirectCount);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &statusCode);
    curl_easy_getinfo(handle, CURLINFO_TOTAL_TIME_T, &totalTime);
    response.m_redirectCount = std::int32_t(redirectCount);
    // A transfer that failed after an answer began (stalled, cut short) is no answer either: its
    // status would pass a truncated body off as a complete one.
    response.m_statusCode = result == CURLE_OK ? std::int32_t(statusCode) : 0;
    response.m_totalTime = totalTime;
    return response;
}

void rg_WangLaoFangWenLei::SetCookieFile(const QString &path)
{
    m_transfer.SetCookieFile(path);
    m_transfer.SetCookieJar(path);
}

} // namespace rg_Kavel_ShiChuang_WangLao
