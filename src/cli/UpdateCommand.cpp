/*
 * Implements `update check` and `update download`. RunUpdateCommand reads the command line and
 * answers 2 for anything it does not accept, printing nothing. The check fills a record through
 * RunUpdateCheck and prints its fields as one indented JSON document. The download reads the
 * notice address from the settings, fetches the notice into a record, makes DIR, and downloads the
 * named file to a fixed name through DownloadUpdateFile with the notice's checksum. Fail reports
 * on `err` with a "kwdesk-cli: " prefix and answers 1; Written answers whether `out` was written.
 */
#include "cli/UpdateCommand.h"

#include "core/net/FileDownload.h"
#include "core/settings/Settings.h"
#include "core/update/ProgramReplacement.h"
#include "core/update/UpdateDownload.h"
#include "core/update/UpdateNotice.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kw::cli {
namespace {

// The build's file name: the desktop program's.
constexpr QStringView BuildFileName = u"kwdesk";

int Fail(QTextStream &err, const QString &why)
{
    err << u"kwdesk-cli: "_s << why << Qt::endl;
    return 1;
}

// The flush comes first so that a write error still sitting in the buffer shows up in the stream's
// status.
int Written(QTextStream &out, QTextStream &err)
{
    out.flush();
    if (out.status() != QTextStream::Ok)
        return Fail(err, u"the result could not be written"_s);
    return 0;
}

} // namespace

int RunUpdateCheckCommand(QTextStream &out, QTextStream &err)
{
    rg_GengXinXinXiXing record;
    const UpdateCheckResult check = RunUpdateCheck(record);
    // A missing notice address is reported before a notice that could not be read; both answer 1
    // with a Chinese message.
    if (!check.configured)
        return Fail(err, u"没有设置更新公告的地址（KWDESK_NOTICE_URL）"_s);
    if (!check.fetch.read)
        return Fail(err, u"无法读取更新公告：%1"_s.arg(check.fetch.failure));
    // Every field comes from the record as RunUpdateCheck left it, with the notice text split by
    // NoticeLines into a JSON array of lines.
    const QJsonObject document {{u"current"_s, record.currentVersion},
        {u"newest"_s, record.newestVersion}, {u"available"_s, check.available},
        {u"type"_s, record.updateType}, {u"address"_s, record.downloadAddress},
        {u"sha256"_s, record.checksum},
        {u"notice"_s, QJsonArray::fromStringList(NoticeLines(record.notice))}};
    out << QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
    return Written(out, err);
}

int RunUpdateDownloadCommand(
    bool fullVersion, const QString &directory, QTextStream &out, QTextStream &err)
{
    // --full switches both the setting read and the wording of the messages. The environment
    // variable named in the message comes from Settings::Key, so it matches the setting that was
    // looked up.
    const Setting setting = fullVersion ? Setting::FullNoticeUrl : Setting::NoticeUrl;
    const QString document = Settings::Current().Value(setting);
    if (document.isEmpty())
        return Fail(err,
            u"没有设置%1的地址（%2）"_s.arg(fullVersion ? u"完整版文档"_s : u"更新公告"_s,
                QString::fromLatin1(Settings::Key(setting).environment)));
    rg_GengXinXinXiXing record;
    const NoticeFetchResult fetch = FetchUpdateNotice(record, document);
    if (!fetch.read)
        return Fail(err,
            u"无法读取%1：%2"_s.arg(fullVersion ? u"完整版文档"_s : u"更新公告"_s, fetch.failure));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(directory))
        return Fail(err, u"无法建立文件夹：%1"_s.arg(directory));
    // The target name is fixed, FullVersionFileName or "kwdesk", whatever the download address
    // ends in.
    const QString target = QDir(directory).absoluteFilePath(
        (fullVersion ? FullVersionFileName : BuildFileName).toString());
    rg_Kavel_Dravik::rg_WangLaoXiaZaiLei2_n download;
    const UpdateFileResult result
        = DownloadUpdateFile(download, record.downloadAddress, record.checksum, target);
    if (!result.ok)
        return Fail(err, result.failure);
    // Only the build is made executable; the full version is left as downloaded.
    if (!fullVersion)
        MakeExecutable(target);
    out << target << u'\n';
    return Written(out, err);
}

int RunUpdateCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // "check" is accepted only alone. "check --x" falls through and answers 2, because its first
    // word is not "download".
    if (arguments == QStringList {u"check"_s})
        return RunUpdateCheckCommand(out, err);
    if (arguments.value(0) != u"download")
        return 2;
    bool full = false;
    QString directory;
    // --full and --to may each appear once. A repeated option, a --to without a value, or any
    // other word answers 2.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--full" && !full)
            full = true;
        else if (arguments[i] == u"--to" && directory.isNull() && i + 1 < arguments.size())
            directory = arguments[++i];
        else
            return 2;
    }
    // A missing --to, or an empty DIR, answers 2.
    if (directory.isEmpty())
        return 2;
    return RunUpdateDownloadCommand(full, directory, out, err);
}

} // namespace kw::cli
