/*
 * Runs the update window's two jobs: downloading the full version and replacing this program with
 * the newest build. The constructor binds the form's events and buttons, and OnCreated fills the
 * notice list and keeps the build's address and checksum. Each button hands its work to
 * RunInBackground, which runs it on m_worker one job at a time, guarded by m_busy. Progress and
 * results come back to the GUI thread through m_context. A result reaches its finishing step,
 * FinishDownload plus any extra step, only when m_abandon was not set meanwhile.
 */
#include "gui/update/UpdateWindow.h"

#include "core/net/RequestAbandon.h"
#include "core/runtime/Process.h"
#include "core/settings/Settings.h"
#include "core/update/ProgramReplacement.h"
#include "gui/ui/CoreTextsShown.h"
#include "gui/ui/GuiThread.h"
#include "gui/ui/MessageBoxes.h"
#include "gui/ui/ProcessEnd.h"
#include "gui/ui/Shell.h"

#include <QCoreApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace rg_Kavel_ChengXu_ChuangKou_GengXin {
namespace {

// The update button says what it does next.
QString UpdateCaption()
{
    // UpdateOrStart compares the button's text with these two translated captions, so the caption
    // itself records which action a click takes.
    return QCoreApplication::translate("kwdesk", "立即更新");
}

QString StartCaption()
{
    return QCoreApplication::translate("kwdesk", "立即启动");
}

} // namespace

rg_ZhuYaoChuangKouLei::rg_ZhuYaoChuangKouLei()
{
    SetCaption(QCoreApplication::translate("kwdesk", "主要窗口"));
}

// m_context is the target of every call the worker posts, so it exists before any binding that
// posts to it.
rg_GengXinChuangKouLei::rg_GengXinChuangKouLei()
    : m_context(std::make_unique<QObject>())
{
    SetCaption(QCoreApplication::translate("kwdesk", "软件更新"));
    SetDefaultClientSize({600, 345});
    SetSizable(false);
    SetMaximizeBox(false);
    // Without an application instance, the program file and arguments stay empty until SetProgram
    // is called.
    if (QCoreApplication::instance())
        SetProgram(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));

    Created.Bind([this](CKavObject *, CKavObject *, std::int64_t) { OnCreated(); });
    CloseRequested.Bind([this](CKavObject *, CKavObject *, std::int64_t) {
        OnClose();
        return false; // the close is never refused
    });
    m_fullButton.Clicked.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t) { DownloadFullVersion(); });
    m_updateButton.Clicked.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t) { UpdateOrStart(); });
    // Raised on the worker thread.
    m_download.Progress.Bind(
        [this](CKavObject *, CKavObject *, std::int64_t, std::uint64_t done, std::uint64_t total,
            double percent, std::uint32_t, const QString &) {
            // Only the numbers are copied across threads, and the last two arguments are ignored;
            // ShowProgress runs later on m_context's thread.
            kw::gui::PostToContext(m_context.get(),
                [this, done, total, percent] { ShowProgress(done, total, percent); });
        });
}

rg_GengXinChuangKouLei::~rg_GengXinChuangKouLei()
{
    // The flag is set before joining, so a running request watched through ScopedRequestAbandon is
    // asked to stop instead of being waited out.
    m_abandon = true;
    if (m_worker.joinable())
        m_worker.join();
}

void rg_GengXinChuangKouLei::SetProgram(const QString &programFile, const QStringList &arguments)
{
    m_programFile = programFile;
    m_arguments = arguments;
}

void rg_GengXinChuangKouLei::CreateControls(QWidget *client)
{
    m_fullButton.SetText(QCoreApplication::translate("kwdesk", "下载完整版"));
    m_fullButton.Create(client, 499, 278, 88, 32, 101);
    m_noticeLabel.SetText(QCoreApplication::translate("kwdesk", "更新公告："));
    m_noticeLabel.Create(client, 13, 14, 80, 24, 102);
    m_noticeList.Create(client, 13, 38, 576, 216, 103);
    m_updateButton.SetText(UpdateCaption());
    m_updateButton.Create(client, 405, 278, 88, 32, 104);
    // The label starts with zeros in every field; ShowProgress replaces the whole text once a
    // download reports progress.
    m_progressLabel.SetText(
        QCoreApplication::translate("kwdesk", "进度：%1 MB / %2 MB  速度：%3 KB / S")
            .arg(0)
            .arg(0)
            .arg(0));
    m_progressLabel.Create(client, 4, 284, 401, 24, 105);
    m_progressBar.SetRange(0, 100);
    m_progressBar.Create(client, 2, 311, 595, 32, 106);
}

void rg_GengXinChuangKouLei::OnCreated()
{
    const rg_GengXinXinXiXing &information = UpdateInformation();
    for (const QString &line : kw::NoticeLines(information.notice))
        m_noticeList.AddItem(line, 0);
    // These are copied now because DownloadFullVersion later writes the archive's address and
    // checksum into the shared record; UpdateOrStart uses only these copies.
    m_buildAddress = information.downloadAddress;
    m_buildChecksum = information.checksum;
}

void rg_GengXinChuangKouLei::OnClose()
{
    m_abandon = true; // a running download ends; the window does not wait for it
    // Only the update type 假 opens the empty form and destroys this window; for any other type the
    // close goes on with nothing more done here.
    if (UpdateInformation().updateType == u"假") {
        m_emptyForm.Create();
        m_emptyForm.Show();
        // The window goes once its close has been handled.
        QTimer::singleShot(0, m_context.get(), [this] { Destroy(); });
    }
}

void rg_GengXinChuangKouLei::DownloadFullVersion()
{
    // m_busy stays true from RunInBackground until the worker's result is posted back, and clicks
    // in that time are ignored.
    if (m_busy)
        return;
    const QString document = kw::Settings::Current().Value(kw::Setting::FullNoticeUrl);
    if (document.isEmpty()) {
        ReportFailure(QCoreApplication::translate(
            "kwdesk", "没有设置完整版文档的地址（KWDESK_FULL_NOTICE_URL），无法下载完整版"));
        return;
    }
    const QString target = kw::Settings::Current().DataFilePath(kw::FullVersionFileName.toString());
    // The worker fetches into its own copy of the record, then posts that copy back to be written
    // into UpdateInformation on the GUI thread. This happens even when the read failed, and the
    // speed timer restarts there, so speed is measured from the download and not the fetch.
    RunInBackground(
        [this, document, target, record = UpdateInformation()]() mutable {
            const kw::NoticeFetchResult fetch = kw::FetchUpdateNotice(record, document);
            kw::gui::PostToContext(m_context.get(), [this, record] {
                UpdateInformation() = record; // the fetch replaces the record's values
                m_downloadStart.start();
            });
            // A failed read becomes a failed UpdateFileResult, so FinishDownload reports it the
            // same way as a failed download.
            if (!fetch.read)
                return kw::UpdateFileResult {false,
                    QCoreApplication::translate("kwdesk", "无法读取完整版文档：%1")
                        .arg(kw::gui::ShownCoreText(fetch.failure))};
            return kw::DownloadUpdateFile(
                m_download, record.downloadAddress, record.checksum, target);
        },
        [this, target](const kw::UpdateFileResult &result) {
            // The file's path is kept before FinishDownload runs, and the file is revealed only
            // after FinishDownload returns.
            if (result.ok)
                m_fullVersionFile = target;
            FinishDownload(result);
            if (result.ok)
                kw::gui::RevealInExplorer(target);
        });
}

void rg_GengXinChuangKouLei::UpdateOrStart()
{
    if (m_busy)
        return;
    if (m_updateButton.Text() == StartCaption()) {
        // Starting the new program ends this process with code 0; if it cannot start, the window
        // stays open and shows why.
        if (kw::RunProcess(m_programFile, m_arguments)) {
            kw::gui::EndProcess(0);
            return;
        }
        ReportFailure(
            QCoreApplication::translate("kwdesk", "无法启动新程序：%1").arg(m_programFile));
        return;
    }
    // Any other caption makes the click do nothing.
    if (m_updateButton.Text() != UpdateCaption())
        return;
    // This is checked on the GUI thread before any thread starts; a non-empty answer is the
    // reason, shown as it is.
    if (const QString refusal = kw::ProgramReplacementRefusal(m_programFile); !refusal.isEmpty()) {
        ReportFailure(refusal);
        return;
    }
    // Nothing is fetched first here, so the speed timer starts when the click does.
    m_downloadStart.start();
    RunInBackground(
        [this, program = m_programFile, address = m_buildAddress, checksum = m_buildChecksum] {
            return kw::ReplaceProgram(m_download, address, checksum, program);
        },
        [this](const kw::UpdateFileResult &result) {
            // After success the caption switches, so the next click takes the start branch.
            if (result.ok)
                m_updateButton.SetText(StartCaption());
            FinishDownload(result);
        });
}

void rg_GengXinChuangKouLei::ShowProgress(std::uint64_t done, std::uint64_t total, double percent)
{
    // If the timer has never started, elapsed time counts as 0.
    const qint64 elapsed = m_downloadStart.isValid() ? m_downloadStart.elapsed() : 0;
    m_progressLabel.SetText(kw::gui::ShownCoreText(kw::DownloadProgressText(done, total, elapsed)));
    m_progressBar.SetPosition(kw::ProgressPosition(percent));
}

void rg_GengXinChuangKouLei::RunInBackground(std::function<kw::UpdateFileResult()> work,
    std::function<void(const kw::UpdateFileResult &)> finished)
{
    if (m_worker.joinable())
        m_worker.join(); // the last one has finished: its result has been handled
    m_busy = true;
    // The flag is cleared here, so a new job is not abandoned because of an earlier close.
    m_abandon = false;
    m_progressBar.SetPosition(0); // a bar left full by the last download is no progress of this one
    m_fullButton.SetEnabled(false);
    m_updateButton.SetEnabled(false);
    m_worker = std::thread([this, work = std::move(work), finished = std::move(finished)] {
        kw::UpdateFileResult result;
        {
            // The abandon check covers only the call to work(); the block ends before the result
            // is posted.
            const kw::ScopedRequestAbandon abandon([this] { return m_abandon.load(); });
            result = work();
        }
        // The buttons are enabled again even for an abandoned job, but its finishing step is
        // skipped.
        kw::gui::PostToContext(m_context.get(), [this, finished, result] {
            m_busy = false;
            m_fullButton.SetEnabled(true);
            m_updateButton.SetEnabled(true);
            if (!m_abandon)
                finished(result);
        });
    });
}

void rg_GengXinChuangKouLei::FinishDownload(const kw::UpdateFileResult &result)
{
    if (!result.ok) {
        // Whatever arrived was thrown away: a full bar would say the file is there.
        m_progressBar.SetPosition(0);
        ReportFailure(result.failure);
        return;
    }
    // The message shows at most once in the window's life, and only when the bar has reached 100.
    if (m_progressBar.Position() == 100 && !m_finishedShown) {
        m_finishedShown = true;
        kw::gui::ShowMessageBox(Window(),
            {QCoreApplication::translate("kwdesk", "下载完毕"),
                QCoreApplication::translate("kwdesk", "信息:"), QMessageBox::Ok,
                QMessageBox::NoIcon, 0});
    }
}

void rg_GengXinChuangKouLei::ReportFailure(const QString &text)
{
    // The text goes through ShownCoreText, so failure texts from the core are shown in the
    // installed language.
    kw::gui::ShowMessageBox(Window(),
        {kw::gui::ShownCoreText(text), QCoreApplication::translate("kwdesk", "更新失败"),
            QMessageBox::Ok, QMessageBox::Warning, 0});
}

} // namespace rg_Kavel_ChengXu_ChuangKou_GengXin
