#include "core/net/RequestOutcome.h"

#include <curl/curl.h>

#include <array>

using namespace Qt::StringLiterals;

namespace kw {

namespace {

struct FailureNames
{
    QStringView text; // for the user
    QStringView kind; // for scripts
};

// In the order of RequestFailure.
constexpr std::array<FailureNames, 7> Names {{
    {},
    {u"连接失败", u"connect"},
    {u"超时", u"timeout"},
    {u"证书无效", u"certificate"},
    {u"服务器错误 %1", u"status"},
    {u"答复无法读取", u"unreadable"},
    {u"已取消", u"abandoned"},
}};

} // namespace

QString RequestOutcome::Text() const
{
    const QString text = Names[std::size_t(failure)].text.toString();
    return failure == RequestFailure::HttpStatus ? text.arg(httpStatus) : text;
}

QString RequestOutcome::KindName() const
{
    return Names[std::size_t(failure)].kind.toString();
}

RequestOutcome RequestOutcome::FromTransfer(int curlResult, int httpStatus)
{
    RequestOutcome outcome;
    outcome.httpStatus = httpStatus;
    switch (CURLcode(curlResult)) {
    case CURLE_OK:
        if (httpStatus >= 400)
            outcome.failure = RequestFailure::HttpStatus;
        else if (httpStatus == 0)
            outcome.failure = RequestFailure::Connect; // nothing that speaks HTTP answered
        break;
    case CURLE_OPERATION_TIMEDOUT:
        outcome.failure = RequestFailure::Timeout;
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        outcome.failure = RequestFailure::Certificate;
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        outcome.failure = RequestFailure::Abandoned;
        break;
    default:
        // Name resolution, refused or broken connections, a transfer cut short, a failed TLS
        // handshake, a redirect loop: the answer did not come.
        outcome.failure = RequestFailure::Connect;
        break;
    }
    return outcome;
}

} // namespace kw
