/*
 * Wraps one CCurlWraper with callbacks that collect a response. The constructor records a set-up,
 * so any handle taken later gets the body, header and progress callbacks, with this object as the
 * progress data. SetReceivers points the write and header data at the caller's buffers; it must be
 * called before Perform and cleared afterwards. NoticeProgress ends the transfer once the thread's
 * requests are abandoned, and otherwise lets Progress's answer decide whether to go on. String
 * options go through SetText, where an empty string unsets the option.
 */
#include "core/net/NetworkTransfer.h"

#include "core/net/RequestAbandon.h"

namespace rg_Kavel_ShiChuang_WangLao {
namespace {

std::size_t AppendBody(char *data, std::size_t size, std::size_t count, void *body)
{
    const std::size_t bytes = size * count;
    // With no receiver, bytes are dropped but still counted as taken, so the transfer goes on.
    if (body)
        static_cast<QByteArray *>(body)->append(data, qsizetype(bytes));
    return bytes;
}

std::size_t AppendHeaderLine(char *data, std::size_t size, std::size_t count, void *lines)
{
    const std::size_t bytes = size * count;
    if (lines)
        static_cast<QStringList *>(lines)->append(QString::fromUtf8(data, qsizetype(bytes)));
    return bytes;
}

int NoticeProgress(void *transfer, curl_off_t downloadTotal, curl_off_t downloaded,
    curl_off_t uploadTotal, curl_off_t uploaded)
{
    if (kw::ScopedRequestAbandon::Abandoned())
        return 1; // libcurl ends the transfer as aborted
    auto *self = static_cast<rg_WangLaoChuanShuLei *>(transfer);
    // A non-zero answer from the handlers ends the transfer as aborted.
    return self->Progress.Raise(self, downloadTotal, downloaded, uploadTotal, uploaded);
}

} // namespace

rg_WangLaoChuanShuLei::rg_WangLaoChuanShuLei()
{
    m_curl.AddSetUp([this](CURL *handle) {
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &AppendBody);
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &AppendHeaderLine);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &NoticeProgress);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
    });
}

void rg_WangLaoChuanShuLei::SetText(CURLoption option, const QString &text)
{
    if (text.isEmpty()) {
        curl_easy_setopt(Handle(), option, nullptr);
        return;
    }
    curl_easy_setopt(Handle(), option, text.toUtf8().constData()); // libcurl copies it
}

void rg_WangLaoChuanShuLei::SetProxy(const QString &proxy)
{
    SetText(CURLOPT_PROXY, proxy);
}

void rg_WangLaoChuanShuLei::SetProxyUserName(const QString &userName)
{
    SetText(CURLOPT_PROXYUSERNAME, userName);
}

void rg_WangLaoChuanShuLei::SetProxyPassword(const QString &password)
{
    SetText(CURLOPT_PROXYPASSWORD, password);
}

void rg_WangLaoChuanShuLei::SetAcceptEncoding(const QString &encodings)
{
    SetText(CURLOPT_ACCEPT_ENCODING, encodings);
}

void rg_WangLaoChuanShuLei::SetCookie(const QString &cookie)
{
    SetText(CURLOPT_COOKIE, cookie);
}

void rg_WangLaoChuanShuLei::SetCookieFile(const QString &path)
{
    // Marking is never undone, so clearing the path later still keeps the handle out of the pool.
    if (!path.isEmpty())
        m_curl.MarkCookiesKept();
    SetText(CURLOPT_COOKIEFILE, path);
}

void rg_WangLaoChuanShuLei::SetCookieJar(const QString &path)
{
    if (!path.isEmpty())
        m_curl.MarkCookiesKept();
    SetText(CURLOPT_COOKIEJAR, path);
}

void rg_WangLaoChuanShuLei::SetCustomRequest(const QString &method)
{
    SetText(CURLOPT_CUSTOMREQUEST, method);
}

void rg_WangLaoChuanShuLei::SetHeaderLines(const QStringList &lines)
{
    curl_slist *list = nullptr;
    for (const QString &line : lines) {
        // On failure curl_slist_append returns null and leaves `list` intact.
        curl_slist *longer = curl_slist_append(list, line.toUtf8().constData());
        if (!longer)
            break; // out of memory: send what the list holds
        list = longer;
    }
    m_curl.SetHeaderList(list);
}

void rg_WangLaoChuanShuLei::SetBody(const QByteArray &bytes, bool copy)
{
    CURL *handle = Handle();
    // The size is set first because COPYPOSTFIELDS copies that many bytes, so bytes after a zero
    // byte are copied too.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(bytes.size()));
    if (bytes.isEmpty()) {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, nullptr);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(0));
        m_body.clear();
    } else if (copy) {
        curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, bytes.constData());
        m_body.clear();
    } else {
        // libcurl only points at these bytes, so m_body keeps them alive until the next SetBody.
        m_body = bytes;
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, m_body.constData());
    }
}

void rg_WangLaoChuanShuLei::SetReceivers(QByteArray *body, QStringList *headerLines)
{
    // Null pointers here make the callbacks drop what arrives.
    curl_easy_setopt(Handle(), CURLOPT_WRITEDATA, body);
    curl_easy_setopt(Handle(), CURLOPT_HEADERDATA, headerLines);
}

CURLcode rg_WangLaoChuanShuLei::Perform()
{
    return curl_easy_perform(Handle());
}

} // namespace rg_Kavel_ShiChuang_WangLao
