#pragma once

#include "core/net/CurlWraper.h"
#include "core/runtime/EventBinding.h"
#include "core/runtime/KavObject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace rg_Kavel_ShiChuang_WangLao {

// One libcurl easy handle with the callbacks of the access class: the body is appended to a
// byte buffer, every header line to a text list, and progress raises the Progress event on the
// thread that runs the transfer. Text options are passed as UTF-8; an empty text passes a null
// pointer, which resets the option to libcurl's default. Options stay set between transfers.
class rg_WangLaoChuanShuLei : public CKavObject
{
public:
    rg_WangLaoChuanShuLei();
    rg_WangLaoChuanShuLei(const rg_WangLaoChuanShuLei &) = delete;
    rg_WangLaoChuanShuLei &operator=(const rg_WangLaoChuanShuLei &) = delete;

    CURL *Handle() { return m_curl.Handle(); }
    // The handle for a request to `url` (see CCurlWraper::HandleFor).
    CURL *HandleFor(const QString &url) { return m_curl.HandleFor(url); }
    // Options every handle of this transfer gets first (see CCurlWraper::AddSetUp).
    void AddHandleSetUp(std::function<void(CURL *handle)> setUp)
    {
        m_curl.AddSetUp(std::move(setUp));
    }

    void SetProxy(const QString &proxy);
    void SetProxyUserName(const QString &userName);
    void SetProxyPassword(const QString &password);
    void SetAcceptEncoding(const QString &encodings);
    void SetCookie(const QString &cookie);
    void SetCookieFile(const QString &path);
    void SetCookieJar(const QString &path);
    void SetCustomRequest(const QString &method);
    // Replaces the request header list; an empty line is passed as an empty string.
    void SetHeaderLines(const QStringList &lines);
    // The request body with its size. Copied by libcurl when `copy` is set, else kept by this
    // object until the next body. An empty body sets size 0 and no data.
    void SetBody(const QByteArray &bytes, bool copy);

    // Where the next transfers put the body and the header lines (null: nowhere); both must
    // outlive them.
    void SetReceivers(QByteArray *body, QStringList *headerLines);
    CURLcode Perform();

    // Download total, downloaded, upload total, uploaded. A non-zero answer stops the transfer.
    CKavEvent<int(std::int64_t, std::int64_t, std::int64_t, std::int64_t)> Progress;

private:
    void SetText(CURLoption option, const QString &text);

    CCurlWraper m_curl;
    QByteArray m_body; // the body handed to libcurl without a copy
};

} // namespace rg_Kavel_ShiChuang_WangLao
