#pragma once

#include "core/net/FileDownload.h"
#include "core/update/UpdateDownload.h"
#include "core/update/UpdateNotice.h"
#include "gui/ui/BasicControls.h"
#include "gui/ui/DialogControls.h"
#include "gui/ui/KavForm.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace rg_Kavel_ChengXu_ChuangKou_GengXin {

// The empty form that closing the update window opens when the update type is 假.
class rg_ZhuYaoChuangKouLei final : public CKavWinForm
{
public:
    rg_ZhuYaoChuangKouLei();
};

// The update window: the notice of the newer version, the full-version download, and the
// replacement of this program by the newest build, with progress and speed. Fetches and
// downloads run on a thread of their own, one at a time, so the window answers meanwhile;
// their progress reaches the controls on the GUI thread.
class rg_GengXinChuangKouLei final : public CKavWinForm
{
public:
    rg_GengXinChuangKouLei();
    ~rg_GengXinChuangKouLei() override;

    // The program file that "立即更新" replaces and "立即启动" starts with `arguments`
    // (default: this program and its arguments).
    void SetProgram(const QString &programFile, const QStringList &arguments);
    QString ProgramFile() const { return m_programFile; }

    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_AnNiu1 &FullVersionButton() { return m_fullButton; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_BiaoQian2 &NoticeLabel() { return m_noticeLabel; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_LieBiaoKuang1 &NoticeList() { return m_noticeList; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_AnNiu1 &UpdateButton() { return m_updateButton; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_BiaoQian2 &ProgressLabel() { return m_progressLabel; }
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_JinDuTiao1 &ProgressBar() { return m_progressBar; }
    rg_ZhuYaoChuangKouLei &EmptyForm() { return m_emptyForm; }

    // True while a fetch or download runs.
    bool IsBusy() const { return m_busy; }
    // Where the last full-version download went (empty before one succeeded).
    QString FullVersionFile() const { return m_fullVersionFile; }

    void DownloadFullVersion();
    // "立即更新" replaces the program; "立即启动" starts the new one and ends this process.
    void UpdateOrStart();
    // Progress of the running download: bytes done, bytes total (0 while unknown), percent.
    void ShowProgress(std::uint64_t done, std::uint64_t total, double percent);

protected:
    void CreateControls(QWidget *client) override;

private:
    void OnCreated();
    void OnClose();
    // Runs `work` on the worker thread, then `finished` with its result on the GUI thread.
    void RunInBackground(std::function<kw::UpdateFileResult()> work,
        std::function<void(const kw::UpdateFileResult &)> finished);
    void FinishDownload(const kw::UpdateFileResult &result);
    void ReportFailure(const QString &text);
    void StopWorker();

    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_AnNiu1 m_fullButton;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_BiaoQian2 m_noticeLabel;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_LieBiaoKuang1 m_noticeList;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_AnNiu1 m_updateButton;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_BiaoQian2 m_progressLabel;
    rg_Kavel_MFCJieMian_KuoZhanZuJian::rg_JinDuTiao1 m_progressBar;
    rg_ZhuYaoChuangKouLei m_emptyForm;

    rg_Kavel_Dravik::rg_WangLaoXiaZaiLei2_n m_download; // used by the worker thread only
    QElapsedTimer m_downloadStart;
    bool m_finishedShown = false;
    bool m_busy = false;
    QString m_programFile;
    QStringList m_arguments;
    // The build named by the version notice, kept from when the window was made: a later
    // full-version fetch replaces the record's address and checksum with the archive's.
    QString m_buildAddress;
    QString m_buildChecksum;
    QString m_fullVersionFile;

    std::thread m_worker;
    std::atomic<bool> m_abandon {false};
    // Calls from the worker are queued to this object; they are dropped once it is gone.
    std::unique_ptr<QObject> m_context;
};

} // namespace rg_Kavel_ChengXu_ChuangKou_GengXin
