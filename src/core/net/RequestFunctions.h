#pragma once

#include "core/net/RequestOutcome.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace kw {

// The header blocks the services are sent: lines separated by "\r\n", no final line end. No
// request sets a User-Agent, Referer or Cookie.
inline constexpr QStringView JsonHeaderBlock
    = u"Accept: application/json, text/plain, */*\r\nAccept-Encoding: gzip, deflate, br\r\n"
      u"Accept-Language: zh-CN,zh;q=0.9\r\nConnection: keep-alive";
inline constexpr QStringView FormHeaderBlock
    = u"Accept: application/json, text/plain, */*\r\nAccept-Encoding: gzip, deflate, br\r\n"
      u"Accept-Language: zh-CN,zh;q=0.9\r\nConnection: keep-alive\r\n"
      u"Content-Type: application/x-www-form-urlencoded";
inline constexpr QStringView AnyHeaderBlock
    = u"accept: */*\r\naccept-encoding: gzip, deflate, br\r\naccept-language: zh-CN,zh;q=0.9";
// What the blocks announce, and so what libcurl decodes.
inline constexpr QStringView AnnouncedEncodings = u"gzip, deflate, br";

// One request each, on the calling thread. The text functions decode the body as UTF-8
// (DecodeUtf8Text). The answer does not depend on the HTTP status: an error page is given like
// any other answer. A request that fails (no connection, a transfer cut short or stalled) gives
// an empty answer, never the part of a body that arrived before the failure. `outcome`, when
// given, receives how the request ended (an error status counts as a failure there).
// Within a ScopedPacedRequests (RequestPacer.h) a request to a paced service first waits for
// its turn, and one refused with 429 or 503 asks again after the wait the service names.
QString PostFormText(const QString &url, const QString &body,
    RequestOutcome *outcome = nullptr); // POST, FormHeaderBlock
QString GetJsonText(const QString &url, RequestOutcome *outcome = nullptr); // GET, JsonHeaderBlock
QString GetAnyText(const QString &url, RequestOutcome *outcome = nullptr); // GET, AnyHeaderBlock
QByteArray GetBytes(const QString &url, RequestOutcome *outcome = nullptr); // GET, no header lines

// An answer with the HTTP status it came with, for callers that tell a failure from an
// answer: status 0 when none arrived (and then no text).
struct TextAnswer
{
    int status = 0;
    QString text;
    RequestOutcome outcome;
};
TextAnswer GetAnyAnswer(const QString &url); // GET, AnyHeaderBlock, as GetAnyText

// UTF-8 that never fails: ill-formed sequences become U+FFFD, and the text ends at the first
// NUL.
QString DecodeUtf8Text(const QByteArray &bytes);

} // namespace kw
