#pragma once

#include "core/runtime/KavObject.h"
#include "gui/app/MainWindow.h"
#include "gui/update/UpdateWindow.h"

#include <functional>

// A program of the runtime: Start runs its start routine.
class CKavUserApp : public CKavObject
{
public:
    virtual bool Start() = 0;
};

namespace rg_Kavel_ChengXu {

// Program class.
class rg_ChengXuLei : public CKavUserApp
{
};

// Window program class: the hooks the application object calls while the program runs.
class rg_ChuangKouChengXuLei : public rg_ChengXuLei
{
public:
    // Milliseconds since idle processing began; answers whether more idle calls are wanted.
    virtual bool Idle(qint64 milliseconds)
    {
        Q_UNUSED(milliseconds);
        return false;
    }
    // Called once when the application exits.
    virtual void ExitNotification() { }
};

// The start-up class: holds the main window and update window objects and runs the start
// routine.
class rg_QiDongLei final : public rg_ChuangKouChengXuLei
{
public:
    rg_QiDongLei();
    ~rg_QiDongLei() override;

    // The start routine: the update check, then the update window when a newer version is
    // published, else the main window (whose status bar says so when the check failed).
    bool Start() override;

    rg_WoDeZhuChuangKou &MainWindow() { return m_mainWindow; }
    rg_Kavel_ChengXu_ChuangKou_GengXin::rg_GengXinChuangKouLei &UpdateWindow()
    {
        return m_updateWindow;
    }
    // The form that is the program's main window after Start, or null.
    CKavWinForm *FrameworkMainWindow() const { return m_frameworkMainWindow; }

private:
    rg_WoDeZhuChuangKou m_mainWindow;
    rg_Kavel_ChengXu_ChuangKou_GengXin::rg_GengXinChuangKouLei m_updateWindow;
    CKavWinForm *m_frameworkMainWindow = nullptr; // one of the forms above
};

} // namespace rg_Kavel_ChengXu

namespace kw::gui {

// Runs the start routine under the runtime-error guard: an escaped runtime error or other
// exception is shown in a message box ("运行时异常") and ends the process with -1. With a
// debugger attached the routine runs unguarded.
bool GuardedEntry(const std::function<bool()> &startRoutine);

// True when a debugger traces this process.
bool DebuggerAttached();

} // namespace kw::gui
