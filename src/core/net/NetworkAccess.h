#pragma once

#include "core/net/NetworkTransfer.h"
#include "core/net/WebResponse.h"
#include "core/runtime/EventBinding.h"
#include "core/runtime/KavObject.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace rg_Kavel_ShiChuang_WangLao {

// Builds and performs requests on the calling thread. Made for one request and destroyed after
// it; its handle then serves later requests to the same host through the process-wide pool.
class rg_WangLaoFangWenLei : public CKavObject
{
public:
    rg_WangLaoFangWenLei();
    rg_WangLaoFangWenLei(const rg_WangLaoFangWenLei &) = delete;
    rg_WangLaoFangWenLei &operator=(const rg_WangLaoFangWenLei &) = delete;

    // Method numbers: 0 GET, 1 POST, 2 HEAD (no body is read), 3 PUT, 4 OPTIONS, 5 DELETE,
    // 6 TRACE, 7 CONNECT, 8 PATCH; any other number GET. Redirects are followed (at most 50).
    // Never fails: a request that libcurl cannot complete gives status 0 and what arrived.
    rg_WangYeFangWenXiangYingLei Send(const QString &url, int method, const QString &body = {},
        const QStringList &headerLines = {}, const QString &cookie = {},
        const QString &acceptedEncodings = {}, const QString &proxy = {},
        const QString &proxyUserName = {}, const QString &proxyPassword = {});

    // Sets the cookie file and the cookie jar to the same path; an empty path unsets both.
    // The jar is written when this object goes.
    void SetCookieFile(const QString &path);
    // Sends later requests, and follows their redirects, over https only: a request to another
    // scheme fails without being made (TransferResult CURLE_UNSUPPORTED_PROTOCOL).
    void SetHttpsOnly(bool httpsOnly) { m_httpsOnly = httpsOnly; }

    static QString MethodName(int method);

    // libcurl's result of the last Send (CURLE_OK, 0, when it completed); tells how a request
    // with status 0 failed.
    int TransferResult() const { return m_transferResult; }

    rg_WangLaoChuanShuLei &Transfer() { return m_transfer; }

    // Download total, downloaded, upload total, uploaded; raised during Send on its thread.
    // The handler's answer is ignored.
    CKavEvent<int(std::int64_t, std::int64_t, std::int64_t, std::int64_t)> Progress;

private:
    rg_WangLaoChuanShuLei m_transfer;
    int m_transferResult = 0;
    bool m_httpsOnly = false;
};

} // namespace rg_Kavel_ShiChuang_WangLao
