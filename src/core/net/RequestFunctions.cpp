#include "core/net/RequestFunctions.h"

#include "core/net/NetworkAccess.h"

namespace kw {
namespace {

using rg_Kavel_ShiChuang_WangLao::rg_WangLaoFangWenLei;

enum Method { Get = 0, Post = 1 };

struct RawAnswer
{
    int status = 0;
    QByteArray body;
};

RawAnswer Request(const QString &url, int method, const QString &body, QStringView headerBlock,
    RequestOutcome *outcome)
{
    QStringList headerLines;
    QString encodings;
    if (!headerBlock.isEmpty()) {
        for (QStringView line : headerBlock.split(u"\r\n"))
            headerLines.append(line.toString());
        encodings = AnnouncedEncodings.toString();
    }
    rg_WangLaoFangWenLei access;
    const auto response = access.Send(url, method, body, headerLines, {}, encodings);
    if (outcome)
        *outcome = RequestOutcome::FromTransfer(access.TransferResult(), response.StatusCode());
    // A failed transfer (status 0) may have delivered part of a body: part of an answer is no
    // answer, however much of it would read as one.
    if (response.StatusCode() == 0)
        return {};
    return {response.StatusCode(), response.Body()};
}

} // namespace

QString DecodeUtf8Text(const QByteArray &bytes)
{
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
    const RawAnswer answer = Request(url, Get, {}, AnyHeaderBlock, nullptr);
    return {answer.status, DecodeUtf8Text(answer.body)};
}

QByteArray GetBytes(const QString &url, RequestOutcome *outcome)
{
    return Request(url, Get, {}, {}, outcome).body;
}

} // namespace kw
