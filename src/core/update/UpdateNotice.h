#pragma once

#include "core/runtime/KavObject.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <chrono>

namespace rg_Kavel_ChengXu_ChuangKou_GengXin {

// What the update notice document says, and the version of this build. One process-wide
// record (UpdateInformation) is read and written on the thread that runs start-up and the
// update window.
class rg_GengXinXinXiXing final : public CKavObject
{
public:
    QString downloadAddress; // 地址头 ... 地址尾
    QString notice; // 公告头 ... 公告尾, escape sequences of the answer left in it
    QString newestVersion; // 版本头 ... 版本尾
    QString currentVersion = QStringLiteral("2022.06.27.01"); // start-up sets this build's
    QString updateType; // 类型头 ... 类型尾; "假" opens the empty form when the window closes
    QString checksum; // 校验头 ... 校验尾: the SHA-256 of the download, in hex
};

rg_GengXinXinXiXing &UpdateInformation();

} // namespace rg_Kavel_ChengXu_ChuangKou_GengXin

namespace kw {

using rg_Kavel_ChengXu_ChuangKou_GengXin::rg_GengXinXinXiXing;

// The marker rule: the text after the first `left` up to the next `right` (or to the end when
// no `right` follows), unchanged. Empty when `text` is empty or holds no `left`; an empty
// `left` counts as found at the start.
QString TextBetween(const QString &text, const QString &left, const QString &right);

// The lines of a notice as the update window lists them: the notice cut at every escaped
// carriage return of the service's answer (the three characters \\r), in order; the part after
// the last cut counts only when it is not empty.
QStringList NoticeLines(const QString &notice);

// How a fetch went: `read` when both requests were answered (status below 400) and the page
// named a document; otherwise `failure` says why, in the words the user is shown.
struct NoticeFetchResult
{
    bool read = false;
    QString failure;
};

// Reads a notice document through the document service of the DocsUrl setting: the page at
// `documentAddress`, the content id embedded in it, then the document's content, from which
// the update type, download address, notice, newest version and checksum replace those of
// `record` (empty where a marker is missing or a request failed). Both requests go over https
// alone, their redirects included: an address of another scheme is refused without a request.
// They run on the calling thread and end, as failed ones, when `deadline` expires or the
// thread's requests are abandoned.
NoticeFetchResult FetchUpdateNotice(rg_GengXinXinXiXing &record, const QString &documentAddress,
    QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

// The time the two requests of the start-up check may take together.
inline constexpr std::chrono::seconds StartupCheckTimeLimit {5};

// The check that start-up runs: the record's current version becomes this build's; with the
// NoticeUrl setting empty nothing is asked (`configured` false), otherwise the version notice
// is fetched into `record` within StartupCheckTimeLimit and compared.
struct UpdateCheckResult
{
    bool configured = false;
    NoticeFetchResult fetch;
    bool available = false; // a newer version than this build is published
};
UpdateCheckResult RunUpdateCheck(rg_GengXinXinXiXing &record);

} // namespace kw
