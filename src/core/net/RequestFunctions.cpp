/*
 * Sends one HTTP request per public call through Request. Request splits the header block into
 * lines and looks up the thread's paced-request scope for a pacer. It then loops: wait for a turn,
 * send on a new access object, and, on a 429 or 503 within the retry limit, hold the pacer and try
 * again. The public functions differ only in method, header block and whether the body is decoded
 * as UTF-8. A transfer that ends with status 0 yields an empty body.
 */
#include "core/net/RequestFunctions.h"

#include "core/net/NetworkAccess.h"
#include "core/net/RequestPacer.h"

#include <optional>

namespace kw {
namespace {

using rg_Kavel_ShiChuang_WangLao::rg_WangLaoFangWenLei;

enum Method { Get = 0, Post = 1 };

struct RawAnswer
{
    int status = 0;
    QByteArray body;
};

// The value of the last Retry-After header line (of the last answer of a redirect chain).
std::optional<QByteArray> RetryAfterValue(const QStringList &headerLines)
{
    // The name with its colon, compared without regard to case; the value is the trimmed rest of
    // the line, so "Retry-After: 120\r\n" gives "120".
    static constexpr QLatin1StringView Name("retry-after:");
    std::optional<QByteArray> value;
    for (const QString &line : headerLines) {
        if (line.startsWith(u"HTTP/"))
            value.reset(); // the next answer's block
        else if (line.startsWith(Name, Qt::CaseInsensitive))
            value = line.sliced(Name.size()).trimmed().toLatin1();
    }
    return value;
}

bool IsRefusal(int status)
{
    return status == 429 || status == 503;
}

RawAnswer Request(const QString &url, int method, const QString &body, QStringView headerBlock,
    RequestOutcome *outcome)
{
    QStringList headerLines;
    QString encodings;
    // Without a header block, as GetBytes sends, no lines are passed and `encodings` stays empty,
    // so no content encoding is announced.
    if (!headerBlock.isEmpty()) {
        for (QStringView line : headerBlock.split(u"\r\n"))
            headerLines.append(line.toString());
        encodings = AnnouncedEncodings.toString();
    }
    // Paced work waits for its service's turn, and asks again when the service refuses.
    const std::shared_ptr<const PacedRequests> paced = ScopedPacedRequests::Current();
    RequestPacer *pacer = paced ? paced->PacerFor(url) : nullptr;
    // Unpaced requests get a default policy that is never read, since the retry branch below needs
    // a pacer.
    const RetryPolicy retries = pacer ? paced->Retries() : RetryPolicy {};
    // Ends only by a return: with the default policy of 3 retries, one call sends at most 4
    // requests.
    for (int retry = 0;; ++retry) {
        if (pacer && !pacer->WaitForTurn()) {
            if (outcome)
                *outcome = {RequestFailure::Abandoned, 0};
            return {};
        }
        // Constructed anew for each attempt, so a retry starts from a fresh access object.
        rg_WangLaoFangWenLei access;
        const auto response = access.Send(url, method, body, headerLines, {}, encodings);
        if (pacer && IsRefusal(response.StatusCode()) && retry < retries.maxRetries) {
            const auto asked = RetryAfterValue(response.HeaderLines());
            // retry + 1 numbers the coming retry from 1: without Retry-After and with the default
            // policy, the waits are 1 s, 2 s, then 4 s.
            const auto wait
                = RetryWait(retries, retry + 1, asked ? ParseRetryAfter(*asked) : std::nullopt);
            paced->Waiting(url, response.StatusCode(), wait, retry + 1);
            // The pacer is shared, so this hold delays the next turn of every thread that uses it
            // for this service, not only this one.
            pacer->HoldUntil(RequestPacer::Clock::now() + wait);
            continue;
        }
        if (outcome)
            *outcome = RequestOutcome::FromTransfer(access.TransferResult(), response.StatusCode());
        // A failed transfer (status 0) may have delivered part of a body: part of an answer is
        // no answer, however much of it would read as one.
        if (response.StatusCode() == 0)
            return {};
        return {response.StatusCode(), response.Body()};
    }
}

} // namespace

QString DecodeUtf8Text(const QByteArray &bytes)
{
    // The text ends at the first NUL byte, so the bytes "ab\0cd" decode as "ab".
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? QByteArrayView(bytes) : QByteArrayView(bytes).first(end));
}

QString PostFormText(const QString &url, const QString &body, RequestOutcome *outcome)
{
    return DecodeUtf8Text(Request(url, Post, body, FormHeaderBlock, outcome).body);
}

QString GetJsonText(const QString &url, RequestOutcome *outcome)
{
    return DecodeUtf8Text(Request(url, Get, {}, JsonHeaderBlock, outcome).body);
}

QString GetAnyText(const QString &url, RequestOutcome *outcome)
{
    return DecodeUtf8Text(Request(url, Get, {}, AnyHeaderBlock, outcome).body);
}

TextAnswer GetAnyAnswer(const QString &url)
{
    RequestOutcome outcome;
    // The status is 0 and the text empty when Request gave up or the transfer failed; the outcome
    // tells which.
    const RawAnswer answer = Request(url, Get, {}, AnyHeaderBlock, &outcome);
    return {answer.status, DecodeUtf8Text(answer.body), outcome};
}

QByteArray GetBytes(const QString &url, RequestOutcome *outcome)
{
    return Request(url, Get, {}, {}, outcome).body;
}

} // namespace kw
