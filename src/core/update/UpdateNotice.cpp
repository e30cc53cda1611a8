/*
 * Reads the update notice in two https requests. The configured page yields a content id, and the
 * document service's content address with that id yields text whose paired markers hold the update
 * fields. Get makes each request and turns every way it can fail into the user's words.
 * FetchUpdateNotice copies the marked parts into the shared record, and RunUpdateCheck is the
 * start-up entry that also stamps this build's version.
 */
#include "core/update/UpdateNotice.h"

#include "core/net/NetworkAccess.h"
#include "core/net/RequestAbandon.h"
#include "core/net/RequestFunctions.h"
#include "core/settings/Settings.h"
#include "core/update/UpdateDownload.h"
#include "core/update/VersionCheck.h"

#include <curl/curl.h>

using namespace Qt::StringLiterals;

namespace rg_Kavel_ChengXu_ChuangKou_GengXin {

rg_GengXinXinXiXing &UpdateInformation()
{
    static rg_GengXinXinXiXing record;
    return record;
}

} // namespace rg_Kavel_ChengXu_ChuangKou_GengXin

namespace kw {
namespace {

constexpr QStringView ContentApiPath = u"/dop-api/opendoc?id=";
constexpr QStringView UserAgentLine
    = u"user-agent: Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
      u"Chrome/86.0.4240.198 Safari/537.36";

// One GET of the fetch, over https alone (redirects included): the page decides which document
// is read, and the document names the download and its checksum, so none of them may come
// through a channel that anyone on the way can change. The answer's text, or a failure in the
// user's words.
struct Answer
{
    QString text;
    QString failure;
};

Answer Get(const QString &url, const QStringList &headerLines, const QString &what,
    const QDeadlineTimer &deadline)
{
    if (!IsHttpsAddress(url))
        return {{}, u"%1的地址不是 https 地址，已拒绝：%2"_s.arg(what, url)};
    // The fetch's own scope also answers for its deadline.
    if (ScopedRequestAbandon::Abandoned())
        return {
            {}, deadline.hasExpired() ? u"读取%1超时"_s.arg(what) : u"读取%1已取消"_s.arg(what)};
    rg_Kavel_ShiChuang_WangLao::rg_WangLaoFangWenLei access;
    access.SetHttpsOnly(true);
    const auto response = access.Send(url, 0, {}, headerLines);
    const int status = response.StatusCode();
    // Status 0 means no HTTP answer arrived. An expired deadline is reported as a timeout whatever
    // the transfer code. With https-only access, CURLE_UNSUPPORTED_PROTOCOL means a redirect left
    // https.
    if (status == 0) {
        if (deadline.hasExpired())
            return {{}, u"读取%1超时"_s.arg(what)};
        if (access.TransferResult() == CURLE_UNSUPPORTED_PROTOCOL)
            return {{}, u"%1转向了不是 https 的地址，已拒绝"_s.arg(what)};
        // How the request ended: 连接失败, 超时, 证书无效.
        const QString how = RequestOutcome::FromTransfer(access.TransferResult(), 0).Text();
        return {{}, u"%1没有应答（%2）"_s.arg(what, how)};
    }
    // Any status from 1 to 399 counts as answered, and the body is decoded as UTF-8.
    if (status >= 400)
        return {{}, u"%1应答 HTTP %2"_s.arg(what).arg(status)};
    return {DecodeUtf8Text(response.Body()), {}};
}

QString ContentApiAddress()
{
    QString docs = Settings::Current().Value(Setting::DocsUrl);
    // Trailing slashes are removed so that ContentApiPath's leading slash is not doubled; a
    // DocsUrl ending in two slashes still yields a single one.
    while (docs.endsWith(u'/'))
        docs.chop(1);
    return docs.append(ContentApiPath);
}

} // namespace

QString TextBetween(const QString &text, const QString &left, const QString &right)
{
    if (text.isEmpty())
        return {};
    const qsizetype leftAt = text.indexOf(left);
    if (leftAt < 0)
        return {};
    const qsizetype start = leftAt + left.size();
    const qsizetype end = text.indexOf(right, start);
    // Example: "x版本头1.2版本尾y" gives "1.2". "x版本头1.2" also gives "1.2", because a missing right
    // marker runs to the end.
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

QStringList NoticeLines(const QString &notice)
{
    QStringList lines = notice.split(u"\\\\r"_s);
    // QString::split always yields at least one part, so last() has something to look at. A notice
    // ending in the separator loses only the empty trailing part.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

NoticeFetchResult FetchUpdateNotice(
    rg_GengXinXinXiXing &record, const QString &documentAddress, QDeadlineTimer deadline)
{
    // The guard's test is the deadline's expiry, and it lives until return, so both Get calls
    // share the same limit.
    const ScopedRequestAbandon abandon([deadline] { return deadline.hasExpired(); });
    NoticeFetchResult result;
    QString content;
    const Answer page = Get(documentAddress, {}, u"公告页面"_s, deadline);
    // The id is taken even when the page failed; the empty text then gives an empty id, and the
    // failure branch wins anyway.
    const QString id = TextBetween(page.text, ContentApiPath.toString(), u"\""_s);
    if (!page.failure.isEmpty()) {
        result.failure = page.failure;
    } else if (id.isEmpty()) {
        result.failure = u"公告页面中没有文档内容的编号"_s;
    } else {
        const Answer answer = Get(ContentApiAddress() + id,
            {u"referer: "_s + documentAddress, UserAgentLine.toString()}, u"公告内容"_s, deadline);
        result.failure = answer.failure;
        content = answer.text;
    }
    result.read = result.failure.isEmpty();

    // These assignments run on every outcome, so after a failure each field is reset to empty from
    // the empty content.
    record.updateType = TextBetween(content, u"类型头"_s, u"类型尾"_s);
    record.downloadAddress = TextBetween(content, u"地址头"_s, u"地址尾"_s);
    record.notice = TextBetween(content, u"公告头"_s, u"公告尾"_s);
    record.newestVersion = TextBetween(content, u"版本头"_s, u"版本尾"_s);
    record.checksum = TextBetween(content, u"校验头"_s, u"校验尾"_s);
    return result;
}

UpdateCheckResult RunUpdateCheck(rg_GengXinXinXiXing &record)
{
    UpdateCheckResult result;
    // The version is set before the NoticeUrl check, so even an unconfigured build reports its own
    // version.
    record.currentVersion = CurrentVersionText();
    const QString address = Settings::Current().Value(Setting::NoticeUrl);
    if (address.isEmpty())
        return result;
    result.configured = true;
    result.fetch = FetchUpdateNotice(record, address, QDeadlineTimer(StartupCheckTimeLimit));
    result.available = IsUpdateAvailable(record.currentVersion, record.newestVersion);
    return result;
}

} // namespace kw
