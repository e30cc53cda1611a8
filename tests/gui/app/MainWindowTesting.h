#pragma once

#include "core/research/KeywordQuery.h"
#include "gui/app/MainWindow.h"

#include <QTest>

#include <memory>

// The main window as the query tests use it: on screen, its query button pressed.
namespace kwtest {

// A main window created and shown (null when it did not come on screen).
inline std::unique_ptr<rg_Kavel_ChengXu::rg_WoDeZhuChuangKou> OpenMainWindow()
{
    auto window = std::make_unique<rg_Kavel_ChengXu::rg_WoDeZhuChuangKou>();
    if (!window->Create())
        return nullptr;
    window->Show();
    if (!QTest::qWaitForWindowExposed(window->Window()))
        return nullptr;
    return window;
}

inline void PressQuery(rg_Kavel_ChengXu::rg_WoDeZhuChuangKou &window, const QString &keyword)
{
    window.KeywordBox().SetText(keyword);
    QTest::mouseClick(window.QueryButton().Widget(), Qt::LeftButton);
}

// Waits until no query runs and the texts they posted have been shown.
inline bool SettleQueries()
{
    if (!QTest::qWaitFor([] { return kw::KeywordQuery::RunningCount() == 0; }, 60000))
        return false;
    QCoreApplication::processEvents();
    return true;
}

} // namespace kwtest
