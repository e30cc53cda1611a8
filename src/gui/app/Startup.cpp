/*
 * Starts the program and guards that start. Start loads the external functions and runs the update
 * check. It then creates and shows either the update window or the main window and records the
 * form it showed as the framework main window. GuardedEntry runs a start routine, shows any
 * escaped exception in a message box and then ends the process. DebuggerAttached reads the process
 * status file to decide whether that guard is skipped.
 */
#include "gui/app/Startup.h"

#include "core/runtime/ExternalFunctions.h"
#include "core/runtime/KavException.h"
#include "core/settings/Settings.h"
#include "core/update/UpdateNotice.h"
#include "gui/ui/CoreTextsShown.h"
#include "gui/ui/MessageBoxes.h"
#include "gui/ui/ProcessEnd.h"

#include <QCoreApplication>
#include <QFile>

namespace rg_Kavel_ChengXu {

rg_QiDongLei::rg_QiDongLei() = default;
rg_QiDongLei::~rg_QiDongLei() = default;

bool rg_QiDongLei::Start()
{
    // Throws CKavException when a library or function is missing; the guard reports it.
    kw::LoadExternalFunctions();

    // No notice document configured: nothing is asked, and no update is found.
    const kw::UpdateCheckResult check
        = kw::RunUpdateCheck(rg_Kavel_ChengXu_ChuangKou_GengXin::UpdateInformation());
    if (check.available) {
        // If Create fails, the framework main window stays null, yet Start still returns true.
        if (m_updateWindow.Create()) {
            m_frameworkMainWindow = &m_updateWindow;
            m_updateWindow.Show();
        }
        return true;
    }

    if (m_mainWindow.Create()) {
        m_frameworkMainWindow = &m_mainWindow;
        // The failure is shown only when a notice document is configured and could not be read, in
        // status pane 2.
        if (check.configured && !check.fetch.read)
            m_mainWindow.StatusBar().SetPaneText(2,
                QCoreApplication::translate("kwdesk", "检查更新失败：%1")
                    .arg(kw::gui::ShownCoreText(check.fetch.failure)));
        m_mainWindow.Show();
    }
    return true;
}

} // namespace rg_Kavel_ChengXu

namespace kw::gui {

bool DebuggerAttached()
{
    QFile status(QStringLiteral("/proc/self/status"));
    // Where the status file cannot be opened, no debugger is assumed.
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toLongLong() != 0;
    return false;
}

bool GuardedEntry(const std::function<bool()> &startRoutine)
{
    // Run without try/catch so that an exception reaches the debugger instead of the message box.
    if (DebuggerAttached())
        return startRoutine();
    const QString caption = QCoreApplication::translate("kwdesk", "运行时异常");
    try {
        return startRoutine();
    } catch (const CKavException &error) {
        ShowMessageBox(nullptr,
            {QCoreApplication::translate("kwdesk", "俘获到异常,代码值为: %1, 描述为: %2")
                    .arg(error.Code())
                    .arg(error.Description()),
                caption, QMessageBox::Ok, QMessageBox::Critical, 0});
    } catch (...) {
        ShowMessageBox(nullptr,
            {QCoreApplication::translate("kwdesk", "程序在运行时抛出了未被管理的异常"), caption,
                QMessageBox::Ok, QMessageBox::Critical, 0});
    }
    // Reached only after one of the message boxes, so every caught exception ends the process with
    // -1.
    EndProcess(-1);
    return false;
}

} // namespace kw::gui
